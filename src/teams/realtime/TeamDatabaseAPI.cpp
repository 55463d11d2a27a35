/*
 * Turns team requests into reads, writes, transactions and listeners on the realtime tree, and
 * turns the answers into the caller's callback or fallback. Requests normally pass through
 * WhenReady, which queues them until Tick finds the tree ready; two of the property writes do not
 * wait and are dropped or refused before that. Ids are checked before they become part of a path,
 * and user and team records are parsed leniently on the way back. The listen calls for messages
 * and for the team list store their handlers in a shared struct and open the window behind it if
 * none is open. The held user record supplies the team id where a call names none, so it has to be
 * set before such a step runs.
 */
#include "teams/realtime/TeamDatabaseAPI.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/ports/Port.h"
#include "game/ports/ServicesPort.h"
#include "platform/Platform.h"
#include "teams/manager/ITeamFeature.h"
#include "teams/records/TeamFeatureConfig.h"
#include "wire/Groups.h"
#include "wire/Realtime.h"

#include <algorithm>
#include <cctype>
#include <memory>

namespace quorvel {
namespace {

// Texts for the fallback when an argument is refused before anything is sent. They say null or
// empty, but also stand for an id that is no valid key or a path that does not parse.
constexpr auto GroupIdEmpty = "groupId is null or empty";
constexpr auto MessageIdEmpty = "messageId is null";
constexpr auto GroupDataEmpty = "groupData is null";
constexpr auto PropertyEmpty = "groupId or propertyName is null";
constexpr auto GroupIdNull = "groupId is null";
constexpr auto EventNameEmpty = "tournamentEventName is null";
// The leading space is needed because the team's key is put in front: the key "abc" gives "abc
// team record is invalid".
constexpr auto InvalidTeamRecord = " team record is invalid";
constexpr auto InvalidOwnTeam = "the team record is invalid";

// Passes an absent error on as it is, so that a read that found no record stays distinct from one
// that failed with a text.
void Fail(const TeamFallback& fallback, std::optional<std::string> error)
{
    if (fallback)
        fallback(error);
}

// Joins a callback and a fallback into the one handler a write wants; one answer runs exactly one
// of the two. Both are owned by the closure, since the answer can come after the caller has
// returned.
RealtimeDatabase::Done Written(TeamDone callback, TeamFallback fallback)
{
    return [callback = std::move(callback), fallback = std::move(fallback)](const Status& written) {
        if (written)
            Run(callback);
        else
            Fail(fallback, written.Message());
    };
}

/// Each segment must name one node: an id with "/" or ".." in it never becomes a path.
bool IsSegment(std::string_view id)
{
    return wire::realtime::IsValidKey(id);
}

/// A path below the root, or nothing when it does not parse.
std::optional<std::string> Checked(const std::string& path)
{
    // Tests the joined path as a whole, where IsSegment tests a single id. It is used where a
    // property, field or event name goes into the path along with the id.
    return wire::realtime::Path::Parse(path) ? std::optional(path) : std::nullopt;
}

Json AsJson(const auto& record)
{
    // Goes through the record's text form. The result is dereferenced unchecked, so ToJson has to
    // give text that parses for every record type used here.
    return *Json::Parse(ToJson(record));
}

/// A record as far as it can be read: a property that is not of its field's kind is left out, keeping the default,
/// and a list stored as a map (children pushed under keys of their own), or holding items of another kind, keeps its
/// items that fit, in order. Others write into a player's record (the inbox), and one such entry must not make the
/// whole record unreadable. A record that keeps a list of what could not be read (`unreadable`) is told so.
template <class T>
Result<T> ReadLeniently(const Json& node)
{
    // A record that parses whole is returned as it is, so the slower way below is taken only for a
    // broken one. A node that is no object cannot be taken apart and keeps its first error.
    Result<T> whole = FromJsonValue<T>(node);
    const Json::Object* members = node.AsObject();
    if (whole || !members)
        return whole;
    Json::Object kept;
    std::vector<std::string> dropped;
    for (const auto& [key, value] : *members) {
        // Tries one member alone, as a record of just that property, so the record type's own
        // rules decide what fits. This needs a type that accepts a record with its other members
        // absent.
        const auto fits = [&key](Json candidate) {
            return bool(FromJsonValue<T>(Json(Json::Object{{key, std::move(candidate)}})));
        };
        if (fits(value)) {
            kept.emplace_back(key, value);
            continue;
        }
        // For a text list stored as {"k1": "a", "k2": 5}, the map does not fit as it stands. Its
        // child "a" fits as a list of one and 5 does not, so the field becomes ["a"].
        Json::Array items;
        for (const auto& [index, item] : wire::realtime::ChildrenOf(value))
            if (fits(Json(Json::Array{item})))
                items.push_back(item);
        // The rebuilt list is tested once more as a whole before it is kept. With no fitting item
        // the key counts as dropped, rather than giving an empty list that would look as if it had
        // been read.
        if (!items.empty() && fits(Json(items)))
            kept.emplace_back(key, Json(std::move(items)));
        else
            dropped.push_back(key);
    }
    Result<T> record = FromJsonValue<T>(Json(std::move(kept)));
    // Decided at compile time, so a record type without such a member needs nothing extra. A
    // record that parsed whole has already returned above and does not get its list set here.
    if constexpr (requires(T& read) { read.unreadable.Value = dropped; }) {
        if (record) {
            T read = *std::move(record);
            read.unreadable.Value = std::move(dropped);
            return read;
        }
    }
    return record;
}

// Sorts the answer of a single read into three outcomes: a failed request, an absent record and a
// record. Only the first and a record beyond repair give the fallback a text.
template <class T>
void ReadRecord(const Result<Json>& node, const std::function<void(T)>& callback, const TeamFallback& fallback)
{
    if (!node)
        return Fail(fallback, node.Message());
    // Has to come before the parse: a failure there carries an error text, and the caller would
    // take an absent record for a failed read.
    if (node->IsNull())
        return Fail(fallback, std::nullopt);
    Result<T> record = ReadLeniently<T>(*node);
    if (!record)
        return Fail(fallback, record.Message());
    if (callback)
        callback(*std::move(record));
}

// A node that is no array, such as the null of a list not stored yet, gives an empty list, so a
// first entry can be added to it. Empty texts and items of another kind are passed over.
std::vector<std::string> TextsOf(const Json& node)
{
    std::vector<std::string> texts;
    if (const Json::Array* items = node.AsArray())
        for (const Json& item : *items)
            if (const std::string* text = item.AsText(); text && !text->empty())
                texts.push_back(*text);
    return texts;
}

/// The stored list with `remove` taken out and `add` appended where missing, each entry once.
Json ChangedList(const Json& stored, const std::vector<std::string>& add, const std::vector<std::string>& remove)
{
    // With ["a", "b", "a"] stored, add ["c", "b"] and remove ["b"], the first loop leaves ["a"]
    // and the second gives ["a", "c", "b"]. An entry named in both lists therefore stays, but
    // moves to the end.
    std::vector<std::string> texts;
    for (std::string& text : TextsOf(stored))
        if (std::ranges::find(texts, text) == texts.end() && std::ranges::find(remove, text) == remove.end())
            texts.push_back(std::move(text));
    for (const std::string& text : add)
        if (!text.empty() && std::ranges::find(texts, text) == texts.end())
            texts.push_back(text);
    Json::Array items;
    for (std::string& text : texts)
        items.emplace_back(std::move(text));
    return Json(std::move(items));
}

std::string Lower(std::string text)
{
    // Works byte by byte. The parameter is an unsigned char because std::tolower is undefined for
    // negative values, which the bytes of a non-ASCII letter are where char is signed.
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

std::string Upper(std::string text)
{
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return text;
}

/// Valid teams of a list, in its order; each broken one goes to the fallback.
TeamGroups ValidGroups(const Json& node, const TeamFallback& fallback,
                       const std::function<bool(const GroupDatabaseData&)>& keep)
{
    // A broken team does not end the pass: the fallback may run several times, and the caller
    // still gets the remaining teams afterwards. The fallback is thus no sign that the query has
    // ended.
    TeamGroups groups;
    for (const auto& [key, child] : wire::realtime::ChildrenOf(node)) {
        Result<GroupDatabaseData> group = ReadLeniently<GroupDatabaseData>(child);
        if (!group || !group->IsValidData()) {
            Fail(fallback, key + InvalidTeamRecord);
            continue;
        }
        // An empty filter keeps every valid team, which is how GetAllGroups uses it.
        if (!keep || keep(*group))
            groups.emplace_back(key, *std::move(group));
    }
    return groups;
}

// Hands each step a `next` that starts the following one. With two steps the index goes 0, 1, 2,
// and at 2 `done` runs; with no steps it runs at once. The closures share ownership of the steps,
// so the chain lives as long as a step still holds its `next`, and is released when a step drops
// it unused.
void RunFrom(const std::shared_ptr<std::vector<TeamStep>>& steps, std::size_t index, const TeamDone& done)
{
    if (index == steps->size())
        return Run(done);
    (*steps)[index]([steps, index, done] { RunFrom(steps, index + 1, done); });
}

} // namespace

void RunInOrder(std::vector<TeamStep> steps, TeamDone done)
{
    // The steps move to shared storage because a step may call `next` long after this function has
    // returned.
    RunFrom(std::make_shared<std::vector<TeamStep>>(std::move(steps)), 0, done);
}

// A predicate passed in replaces the default check altogether. In the body `this->` is needed: the
// parameter has the same name and has already been moved from.
TeamDatabaseAPI::TeamDatabaseAPI(std::function<bool()> isReady) : isReady(std::move(isReady))
{
    // The tree answers a request sent before the login with a refusal: it is ready once the connection is signed in.
    if (!this->isReady)
        this->isReady = [] {
            // Asked again on each Tick until it holds. The backend pointer is tested before it is
            // used, as the check may run before a backend exists.
            return Port<ServicesPort>().IsReadyCloud() && Platform().backend && Platform().backend->IsLoggedIn();
        };
}

RealtimeDatabase& TeamDatabaseAPI::Tree() const
{
    // Looked up for each request instead of being held. The platform must have its database by the
    // time the first step runs.
    return *Platform().database;
}

void TeamDatabaseAPI::Init(ITeamFeature& teamFeature)
{
    // From here on GetUserId can answer, even while the tree is not ready. The Tick that follows
    // spares the waiting requests a frame when the tree is ready already.
    _teamFeatureIns = &teamFeature;
    Tick();
}

void TeamDatabaseAPI::Tick()
{
    // The change to ready happens once: nothing here sets isInited back, so a later loss of the
    // login does not make requests wait again.
    if (isInited || !_teamFeatureIns || !isReady())
        return;
    // Set before the loop, so that a request made from inside a waiting step runs at once within
    // that step, ahead of the steps still in the queue.
    isInited = true;
    // A step may queue another: run them by index.
    for (std::size_t index = 0; index < waiting.size(); ++index)
        waiting[index]();
    waiting.clear();
}

// A step may run many frames after the call, so callers capture their arguments by value. What a
// step reads from members, such as the current team id, is the value at the time it runs, not at
// the time of the call.
void TeamDatabaseAPI::WhenReady(std::function<void()> step)
{
    if (isInited)
        step();
    else
        waiting.push_back(std::move(step));
}

std::string TeamDatabaseAPI::GetUserId() const
{
    return _teamFeatureIns ? _teamFeatureIns->GetBackendUserTitleId() : std::string();
}

std::optional<std::string> TeamDatabaseAPI::UserIdFor(const std::optional<std::string>& otherUserId) const
{
    // Only an absent id falls back to the own one. An empty text that was passed in stays empty
    // and gives nothing, so a lost id cannot lead to a write on the player's own record.
    std::string id = otherUserId ? *otherUserId : GetUserId();
    if (id.empty() || id == TeamFeatureConfig::AnonymousUserId || !IsSegment(id))
        return std::nullopt;
    return id;
}

std::string TeamDatabaseAPI::CurrentGroupId() const
{
    // Taken from the user record, not from the held team record. It is empty before sign-in as
    // well as without a team, and the callers treat both alike.
    return user ? user->groupId : std::string();
}

// Messages.

void TeamDatabaseAPI::PostMessage(const Message& message, TeamDone callback, TeamFallback fallback,
                                  std::optional<std::string> groupId)
{
    WhenReady([this, message, callback = std::move(callback), fallback = std::move(fallback), groupId] {
        // Read when the step runs: a message posted before the tree is ready goes to the team the
        // user has by then.
        const std::string gid = groupId ? *groupId : CurrentGroupId();
        if (gid.empty() || !IsSegment(gid))
            return Fail(fallback, GroupIdEmpty);
        // The stored message carries a timestamp placeholder where a time from the device would
        // otherwise stand.
        const ServerTimeMessage posted = ServerTimeMessage::From(message, ServerTimestampPlaceholder());
        // The answer holds the key of the new child, but the caller is told only that it worked.
        Tree().Push(*this, "messages/" + gid, AsJson(posted), [callback, fallback](const Result<std::string>& key) {
            if (key)
                Run(callback);
            else
                Fail(fallback, key.Message());
        });
    });
}

void TeamDatabaseAPI::EditMessage(const std::string& messageId, const std::string& newText, TeamDone callback,
                                  TeamFallback fallback)
{
    // Drops the flag, so the callback also runs when the new text equals the stored one and
    // nothing was written.
    ChangeMessageText(
        messageId, [newText](const std::string&) { return std::optional(newText); },
        [callback = std::move(callback)](bool) { Run(callback); }, std::move(fallback));
}

void TeamDatabaseAPI::ChangeMessageText(const std::string& messageId,
                                        std::function<std::optional<std::string>(const std::string& stored)> change,
                                        std::function<void(bool changed)> callback, TeamFallback fallback)
{
    // The message id is checked within the call, so this fallback can run before the function
    // returns. The team id can only be checked in the step, when the user record is known.
    if (messageId.empty() || !IsSegment(messageId))
        return Fail(fallback, MessageIdEmpty);
    WhenReady(
        [this, messageId, change = std::move(change), callback = std::move(callback), fallback = std::move(fallback)] {
            const std::string gid = CurrentGroupId();
            if (gid.empty() || !IsSegment(gid))
                return Fail(fallback, GroupIdEmpty);
            // Works on the text child alone, so the other fields of the message stay as they are.
            Transact(
                "messages/" + gid + "/" + messageId + "/text",
                [change](const Json& stored, bool& changed) -> std::optional<Json> {
                    // A message that is gone is not made again by an edit.
                    const std::string* text = stored.AsText();
                    if (!text)
                        return std::nullopt;
                    // The transaction may be tried again with a newer stored text, so `change` can
                    // run more than once and should depend on nothing but its argument.
                    std::optional<std::string> next = change(*text);
                    if (!next || *next == *text)
                        return std::nullopt;
                    // Set after both early returns, so that a message that is gone and a text that
                    // stays the same both report false.
                    changed = true;
                    return Json(*std::move(next));
                },
                callback, fallback);
        });
}

void TeamDatabaseAPI::Transact(const std::string& path, FlaggedChange change, std::function<void(bool)> callback,
                               TeamFallback fallback)
{
    // The flag is the last run's: a transaction that is tried again starts it afresh.
    auto flag = std::make_shared<bool>(false);
    // Both closures share the flag. If a first run sets it to true and a second one finds nothing
    // to change, the reset at the start of the second makes the callback hear false.
    Tree().RunTransaction(
        *this, path,
        [change = std::move(change), flag](const Json& stored) {
            *flag = false;
            return change(stored, *flag);
        },
        [callback = std::move(callback), fallback = std::move(fallback), flag](const Status& written) {
            if (!written)
                return Fail(fallback, written.Message());
            if (callback)
                callback(*flag);
        });
}

void TeamDatabaseAPI::DeleteMessage(const std::string& messageId, TeamDone callback, TeamFallback fallback)
{
    if (messageId.empty() || !IsSegment(messageId))
        return Fail(fallback, MessageIdEmpty);
    WhenReady([this, messageId, callback = std::move(callback), fallback = std::move(fallback)] {
        const std::string gid = CurrentGroupId();
        if (gid.empty() || !IsSegment(gid))
            return Fail(fallback, GroupIdEmpty);
        // Json() is null, and writing null removes the node.
        Tree().Set(*this, "messages/" + gid + "/" + messageId, Json(), Written(callback, fallback));
    });
}

void TeamDatabaseAPI::EnsureMessageWindow(const std::string& groupId)
{
    // An open window stays on its team: a call with another team id leaves it as it is. To move to
    // another team, StopListeningForMessages has to come first.
    if (messageRef || groupId.empty() || !IsSegment(groupId))
        return;
    RealtimeDatabase::Handlers handlers;
    // The handlers look into messageHandlers when an event arrives, so a listen call can swap a
    // callback without a new listener. An event whose callback is missing is dropped and not kept
    // for later.
    handlers.onChildAdded = [this](const std::string& key, const Json& child) {
        // Parsed strictly, unlike users and teams. One broken message goes to the fallback, and
        // the listener goes on with the next.
        Result<Message> message = FromJsonValue<Message>(child);
        if (!message)
            return Fail(messageHandlers.addedFallback, message.Message());
        if (messageHandlers.added)
            messageHandlers.added(*message, key);
    };
    handlers.onChildChanged = [this](const std::string& key, const Json& child) {
        if (!messageHandlers.changed)
            return;
        // Only the text is passed on. A changed message without a readable text gives nothing
        // instead of an empty text, so the receiver can tell the two apart.
        const std::string* text = child["text"].AsText();
        messageHandlers.changed(key, text ? std::optional(*text) : std::nullopt);
    };
    handlers.onChildRemoved = [this](const std::string& key) {
        if (messageHandlers.removed)
            messageHandlers.removed(key);
    };
    handlers.onError = [this, groupId](const std::string& error) {
        // A window that could not be read, one larger than a frame say, is asked for again half as long: the chat
        // shows the newest messages that can be read rather than none.
        if (messageWindowCount > 1) {
            // Starting at 100, say, the counts asked for would be 50, 25, 12, 6, 3 and 1. An error
            // at 1 ends the retries and goes to the fallbacks below.
            Log::Warning("The team's messages could not be read (" + error + "): the newest " +
                         std::to_string(messageWindowCount / 2) + " are asked for");
            messageWindowCount /= 2;
            // Without this the check at the top would see an open window and return, and no
            // shorter one would be asked for.
            messageRef.Reset();
            return EnsureMessageWindow(groupId);
        }
        // One window serves three listen calls, so an error that ends it is told to each of their
        // fallbacks.
        for (const TeamFallback* fallback :
             {&messageHandlers.addedFallback, &messageHandlers.changedFallback, &messageHandlers.removedFallback})
            Fail(*fallback, error);
    };
    RealtimeDatabase::Query window;
    window.LimitToLast = messageWindowCount;
    messageRef = Tree().Listen(*this, "messages/" + groupId, window, std::move(handlers));
}

void TeamDatabaseAPI::ListenForNewMessages(std::function<void(const Message&, const std::string& messageId)> callback,
                                           TeamFallback fallback, std::optional<std::string> groupId)
{
    WhenReady([this, callback = std::move(callback), fallback = std::move(fallback), groupId] {
        // The handlers are stored before the window opens, so that messages delivered as soon as
        // it does already find them.
        messageHandlers.added = callback;
        messageHandlers.addedFallback = fallback;
        // The other two message listeners open the window on the current user's team. For a
        // different team, this call has to be the one that opens it.
        EnsureMessageWindow(groupId ? *groupId : CurrentGroupId());
    });
}

void TeamDatabaseAPI::ListenForEditedMessages(
    std::function<void(const std::string& messageId, const std::optional<std::string>& text)> callback,
    TeamFallback fallback)
{
    // There is one handler for each kind of event, so a second call replaces the first one's
    // callback and fallback.
    WhenReady([this, callback = std::move(callback), fallback = std::move(fallback)] {
        messageHandlers.changed = callback;
        messageHandlers.changedFallback = fallback;
        EnsureMessageWindow(CurrentGroupId());
    });
}

void TeamDatabaseAPI::ListenForDeletedMessages(std::function<void(const std::string& messageId)> callback,
                                               TeamFallback fallback)
{
    WhenReady([this, callback = std::move(callback), fallback = std::move(fallback)] {
        messageHandlers.removed = callback;
        messageHandlers.removedFallback = fallback;
        EnsureMessageWindow(CurrentGroupId());
    });
}

// The id is not looked at, as there is a single message window to close.
void TeamDatabaseAPI::StopListeningForMessages(const std::string&)
{
    WhenReady([this] {
        messageRef.Reset();
        messageHandlers = {};
        // Undoes any halving after an error. Otherwise the next chat would start with the
        // shortened window of the last one.
        messageWindowCount = MaxMessageCount;
    });
}

// Users.

void TeamDatabaseAPI::PostUser(const User& record, TeamDone callback, TeamFallback fallback,
                               std::optional<std::string> otherUserId)
{
    WhenReady([this, record, callback = std::move(callback), fallback = std::move(fallback), otherUserId] {
        // Replaces the whole record, including what others wrote to it meanwhile; PostUserFields
        // is the way to keep that. Without a usable id neither callback nor fallback runs, so a
        // chain that contains this step ends here.
        if (const auto uid = UserIdFor(otherUserId))
            Tree().Set(*this, "users/" + *uid, AsJson(record), Written(callback, fallback));
    });
}

void TeamDatabaseAPI::PostUserFields(const User& record, std::vector<std::string> fields, TeamDone callback,
                                     TeamFallback fallback, std::optional<std::string> otherUserId)
{
    // The record becomes Json during the call, so later changes to it do not reach a write that is
    // still waiting.
    WhenReady([this, whole = AsJson(record), fields = std::move(fields), callback = std::move(callback),
               fallback = std::move(fallback), otherUserId] {
        const auto uid = UserIdFor(otherUserId);
        if (!uid)
            return;
        Json::Object children;
        // The names have to be those of the record's Json form, since they are both looked up in
        // it and used as the child keys of the update.
        for (const std::string& field : fields)
            children.emplace_back(field, whole[field]);
        Tree().Update(*this, "users/" + *uid, std::move(children), Written(callback, fallback));
    });
}

void TeamDatabaseAPI::ChangeUserList(const std::string& userId, const std::string& field, std::vector<std::string> add,
                                     std::vector<std::string> remove, TeamDone callback, TeamFallback fallback)
{
    WhenReady([=, this] {
        const auto uid = UserIdFor(userId);
        // The user id is checked as one segment first, then the whole path, because the field name
        // comes from the caller too.
        const auto path = uid ? Checked("users/" + *uid + "/" + field) : std::nullopt;
        if (!path)
            return;
        // The list is worked out from the stored value on each run, so two devices that add an
        // entry at the same time both keep theirs. A list that comes out unchanged is written
        // again all the same.
        Tree().RunTransaction(
            *this, *path, [add, remove](const Json& stored) { return std::optional(ChangedList(stored, add, remove)); },
            Written(callback, fallback));
    });
}

void TeamDatabaseAPI::GetUser(std::function<void(User)> callback, TeamFallback fallback,
                              std::optional<std::string> otherUserId)
{
    WhenReady([this, callback = std::move(callback), fallback = std::move(fallback), otherUserId] {
        // An unusable id gives no answer at all, whereas a record that does not exist runs the
        // fallback with no error text.
        if (const auto uid = UserIdFor(otherUserId))
            Tree().ReadOnce(*this, "users/" + *uid,
                            [callback, fallback](const Result<Json>& node) { ReadRecord(node, callback, fallback); });
    });
}

// Teams.

void TeamDatabaseAPI::PostGroup(const GroupDatabaseData& groupData, TeamDone callback, TeamFallback fallback)
{
    if (groupData.groupId.empty() || !IsSegment(groupData.groupId))
        return Fail(fallback, GroupDataEmpty);
    WhenReady([this, groupData, callback = std::move(callback), fallback = std::move(fallback)] {
        // Replaces everything stored under the team. Changes to one property of an existing team
        // go through the property calls, which leave the rest alone.
        Tree().Set(*this, "groups/" + groupData.groupId, AsJson(groupData), Written(callback, fallback));
    });
}

void TeamDatabaseAPI::GetGroup(const std::string& groupId, std::function<void(GroupDatabaseData)> callback,
                               TeamFallback fallback)
{
    WhenReady([this, groupId, callback = std::move(callback), fallback = std::move(fallback)] {
        // Checked inside the step, so the refusal comes once the tree is ready and not during the
        // call, as it does in PostGroup.
        if (groupId.empty() || !IsSegment(groupId))
            return Fail(fallback, GroupIdNull);
        Tree().ReadOnce(*this, "groups/" + groupId,
                        [callback, fallback](const Result<Json>& node) { ReadRecord(node, callback, fallback); });
    });
}

void TeamDatabaseAPI::UpdateGroupProperty(const std::string& groupId, const std::string& propertyName, Json value,
                                          TeamDone callback, TeamFallback fallback)
{
    // An empty property name is refused by itself, since the path would then end at the team and
    // not at one of its properties.
    const auto path =
        IsSegment(groupId) && !propertyName.empty() ? Checked("groups/" + groupId + "/" + propertyName) : std::nullopt;
    if (!path)
        return Fail(fallback, PropertyEmpty);
    WhenReady(
        [this, path = *path, value = std::move(value), callback = std::move(callback), fallback = std::move(fallback)] {
            // The stored value plays no part in the result. The new one is copied out on each run
            // because a transaction may call the closure again.
            Tree().RunTransaction(
                *this, path, [value](const Json&) { return std::optional(value); }, Written(callback, fallback));
        });
}

void TeamDatabaseAPI::UpdateGroupPropertyNonAwait(const std::string& groupId, const std::string& propertyName,
                                                  Json value)
{
    // Does not queue: before the tree is ready the write is dropped, and a later failure only
    // reaches the log. It suits values whose loss does no harm.
    if (!isInited || groupId.empty() || propertyName.empty() || !IsSegment(groupId))
        return;
    if (const auto path = Checked("groups/" + groupId + "/" + propertyName))
        Tree().Set(*this, *path, std::move(value), [path = *path](const Status& written) {
            if (!written)
                Log::Warning("Team write to " + path + " failed: " + written.Message());
        });
}

void TeamDatabaseAPI::UpdateGroupPropertyAwait(const std::string& groupId, const std::string& propertyName, Json value,
                                               TeamDone callback, TeamFallback fallback)
{
    // An empty argument ends the call without an answer, while one that is present but makes no
    // valid path runs the fallback.
    if (groupId.empty() || propertyName.empty())
        return;
    const auto path = IsSegment(groupId) ? Checked("groups/" + groupId + "/" + propertyName) : std::nullopt;
    if (!path)
        return Fail(fallback, PropertyEmpty);
    // Refuses where the other requests would wait, so the caller learns at once that nothing was
    // sent and no old value is written later.
    if (!isInited)
        return Fail(fallback, "the team database is not ready");
    Tree().Set(*this, *path, std::move(value), Written(std::move(callback), std::move(fallback)));
}

void TeamDatabaseAPI::ChangeGroupList(const std::string& groupId, const std::string& propertyName,
                                      std::vector<std::string> add, std::vector<std::string> remove, TeamDone callback,
                                      TeamFallback fallback)
{
    const auto path =
        IsSegment(groupId) && !propertyName.empty() ? Checked("groups/" + groupId + "/" + propertyName) : std::nullopt;
    if (!path)
        return Fail(fallback, PropertyEmpty);
    WhenReady([=, this] {
        // Starts from the list as stored, not from the held team record, so entries that other
        // members added meanwhile survive.
        Tree().RunTransaction(
            *this, *path, [add, remove](const Json& stored) { return std::optional(ChangedList(stored, add, remove)); },
            Written(callback, fallback));
    });
}

void TeamDatabaseAPI::RaiseGroupNumber(const std::string& groupId, const std::string& propertyName, std::int64_t value,
                                       TeamDone callback, TeamFallback fallback)
{
    const auto path =
        IsSegment(groupId) && !propertyName.empty() ? Checked("groups/" + groupId + "/" + propertyName) : std::nullopt;
    if (!path)
        return Fail(fallback, PropertyEmpty);
    WhenReady([=, this] {
        Tree().RunTransaction(
            *this, *path,
            [value](const Json& stored) -> std::optional<Json> {
                // An absent or non-integer value counts as 0. With 5 stored, 3 leaves it alone and
                // 8 replaces it; with nothing stored, 0 writes nothing. The callback is not told
                // which case it was.
                if (stored.AsInteger().value_or(0) >= value)
                    return std::nullopt;
                return Json(value);
            },
            Written(callback, fallback));
    });
}

void TeamDatabaseAPI::CreateGroupPropertyIfAbsent(const std::string& groupId, const std::string& propertyName,
                                                  Json value, std::function<void(bool created)> callback,
                                                  TeamFallback fallback)
{
    const auto path =
        IsSegment(groupId) && !propertyName.empty() ? Checked("groups/" + groupId + "/" + propertyName) : std::nullopt;
    if (!path)
        return Fail(fallback, PropertyEmpty);
    WhenReady([=, this] {
        Transact(
            *path,
            [value](const Json& stored, bool& created) -> std::optional<Json> {
                // Set anew on each run. If two devices try at once, the later one is run again,
                // finds the other's value and reports false.
                created = stored.IsNull();
                return created ? std::optional(value) : std::nullopt;
            },
            callback, fallback);
    });
}

void TeamDatabaseAPI::DeleteGroup(const std::string& groupId, TeamDone callback, TeamFallback fallback)
{
    if (groupId.empty() || !IsSegment(groupId))
        return Fail(fallback, GroupIdNull);
    WhenReady([this, groupId, callback = std::move(callback), fallback = std::move(fallback)] {
        // The team goes first and the messages are cleared from its answer, which keeps the order
        // fixed.
        Tree().Set(*this, "groups/" + groupId, Json(), [this, groupId, callback, fallback](const Status& written) {
            // The caller hears about the team alone, and possibly while the messages are still
            // there. A failure to clear them is only logged.
            Written(callback, fallback)(written);
            // The messages go whether or not the team did.
            Tree().Set(*this, "messages/" + groupId, Json(), [groupId](const Status& cleared) {
                if (!cleared)
                    Log::Warning("The messages of team " + groupId + " stay: " + cleared.Message());
            });
        });
    });
}

void TeamDatabaseAPI::ClearGroupMessages(const std::string& groupId, TeamDone callback, TeamFallback fallback)
{
    if (groupId.empty() || !IsSegment(groupId))
        return Fail(fallback, GroupIdNull);
    WhenReady([this, groupId, callback = std::move(callback), fallback = std::move(fallback)] {
        Tree().Set(*this, "messages/" + groupId, Json(), Written(callback, fallback));
    });
}

// List queries.

void TeamDatabaseAPI::ListenToList(RealtimeDatabase::Query query, std::function<void(const Json& node)> onValue,
                                   TeamFallback fallback)
{
    // Closes the query before it, so that a search and a full list share this one slot and the
    // older callback stops hearing of changes.
    searchGroupQuery.Reset();
    RealtimeDatabase::Handlers handlers;
    handlers.onValue = std::move(onValue);
    handlers.onError = [fallback](const std::string& error) { Fail(fallback, error); };
    searchGroupQuery = Tree().Listen(*this, "groups", query, std::move(handlers));
}

void TeamDatabaseAPI::SearchGroup(const std::string& groupName, std::function<void(const TeamGroups&)> callback,
                                  TeamFallback fallback)
{
    WhenReady([this, groupName, callback = std::move(callback), fallback = std::move(fallback)] {
        RealtimeDatabase::Query query;
        query.OrderBy = "groupName";
        // Capitals sort before small letters. For "Ab" the range runs from "AB" to "ab" plus a
        // suffix that sorts after any ASCII letter, which takes in "AB", "Ab", "ab" and "abc". It
        // also takes in unrelated names such as "Zoo", hence the filter below.
        query.StartAt = Json(Upper(groupName));
        query.EndAt = Json(Lower(groupName) + "\xEF\xA3\xBF");
        // Counts the teams in the range before they are filtered, so fewer than this many may come
        // out although more would match.
        query.LimitToFirst = MaxSearchCount;
        const std::string wanted = Lower(groupName);
        ListenToList(
            query,
            [callback, fallback, wanted](const Json& node) {
                // Compares in lower case and anywhere in the name: for "ab", "Zoo" is dropped
                // while "Crab" stays. It can only narrow what the range let through.
                const TeamGroups found = ValidGroups(node, fallback, [&](const GroupDatabaseData& group) {
                    return Lower(group.groupName).find(wanted) != std::string::npos;
                });
                if (callback)
                    callback(found);
            },
            fallback);
    });
}

void TeamDatabaseAPI::GetAllGroups(std::function<void(const TeamGroups&)> callback, TeamFallback fallback)
{
    WhenReady([this, callback = std::move(callback), fallback = std::move(fallback)] {
        RealtimeDatabase::Query query;
        query.LimitToFirst = MaxGroupCount;
        // Takes the same slot as SearchGroup, so a full list ends a running search and the other
        // way round.
        ListenToList(
            query,
            [callback, fallback](const Json& node) {
                const TeamGroups found = ValidGroups(node, fallback, {});
                if (callback)
                    callback(found);
            },
            fallback);
    });
}

void TeamDatabaseAPI::StopSearchGroup()
{
    // Queued like the search itself: a stop called before the tree is ready then runs after the
    // waiting search and closes it, instead of finding nothing to close.
    WhenReady([this] { searchGroupQuery.Reset(); });
}

// The team list.

void TeamDatabaseAPI::EnsureGroupWindow()
{
    // groupRef stands for both windows, since they are opened together here and closed together in
    // StopListeningForGroups.
    if (groupRef)
        return;
    const std::string_view starts = wire::GroupIdFirstCharacters;
    // The upper bound has to be one that Range leaves out, as the result is used as an index. The
    // character is picked again each time the windows are reopened.
    groupWindowStart = std::string(1, starts[Random().Range(0, int(starts.size()))]);

    // Builds a fresh set of handlers for each of the two windows, because Listen takes them over.
    // Both sets report to the same groupHandlers.
    const auto listen = [this](RealtimeDatabase::Query query) {
        RealtimeDatabase::Handlers handlers;
        const auto read = [](const std::string& key, const Json& child,
                             const TeamFallback& fallback) -> std::optional<GroupDatabaseData> {
            Result<GroupDatabaseData> group = ReadLeniently<GroupDatabaseData>(child);
            if (!group || !group->IsValidData()) {
                Fail(fallback, key + InvalidTeamRecord);
                return std::nullopt;
            }
            return *std::move(group);
        };
        // The record is read before the callback is looked for, so a broken team reaches the
        // fallback even when no callback is set.
        handlers.onChildAdded = [this, read](const std::string& key, const Json& child) {
            if (const auto group = read(key, child, groupHandlers.addedFallback); group && groupHandlers.added)
                groupHandlers.added(*group, key);
        };
        handlers.onChildChanged = [this, read](const std::string& key, const Json& child) {
            if (const auto group = read(key, child, groupHandlers.changedFallback); group && groupHandlers.changed)
                groupHandlers.changed(key, *group);
        };
        handlers.onChildRemoved = [this](const std::string& key) {
            if (groupHandlers.removed)
                groupHandlers.removed(key);
        };
        // Each window can fail on its own, so the fallbacks may hear of one error while the other
        // window goes on, or of two.
        handlers.onError = [this](const std::string& error) {
            for (const TeamFallback* fallback :
                 {&groupHandlers.addedFallback, &groupHandlers.changedFallback, &groupHandlers.removedFallback})
                Fail(*fallback, error);
        };
        return Tree().Listen(*this, "groups", query, std::move(handlers));
    };

    // With the start "m", an id such as "m4x" or "z9" falls into this window and "a7" into the
    // second one.
    RealtimeDatabase::Query window;
    window.OrderBy = "groupId";
    window.StartAt = Json(groupWindowStart);
    window.LimitToFirst = MaxGroupCount;
    groupRef = listen(window);
    // The teams that sort before the start follow, so that a start near the end still shows a full list. Ids never
    // equal one character, so ending at the start character leaves out every team of the first window.
    RealtimeDatabase::Query wrap;
    wrap.OrderBy = "groupId";
    wrap.EndAt = Json(groupWindowStart);
    // The limit holds for each window by itself, so the two together can report up to twice this
    // many teams.
    wrap.LimitToFirst = MaxGroupCount;
    groupWrapRef = listen(wrap);
}

void TeamDatabaseAPI::ListenForNewGroups(
    std::function<void(const GroupDatabaseData&, const std::string& groupId)> callback, TeamFallback fallback)
{
    WhenReady([this, callback = std::move(callback), fallback = std::move(fallback)] {
        groupHandlers.added = callback;
        groupHandlers.addedFallback = fallback;
        // The first of the three listen calls opens the windows and later ones only swap handlers.
        // Teams reported before a handler was set are not reported again, so this call belongs
        // before the other two.
        EnsureGroupWindow();
    });
}

void TeamDatabaseAPI::ListenForEditedGroup(
    std::function<void(const std::string& groupId, const GroupDatabaseData&)> callback, TeamFallback fallback)
{
    WhenReady([this, callback = std::move(callback), fallback = std::move(fallback)] {
        groupHandlers.changed = callback;
        groupHandlers.changedFallback = fallback;
        EnsureGroupWindow();
    });
}

void TeamDatabaseAPI::ListenForDeletedGroup(std::function<void(const std::string& groupId)> callback,
                                            TeamFallback fallback)
{
    WhenReady([this, callback = std::move(callback), fallback = std::move(fallback)] {
        groupHandlers.removed = callback;
        groupHandlers.removedFallback = fallback;
        EnsureGroupWindow();
    });
}

void TeamDatabaseAPI::ListenForEditedUserGroup(std::function<void(const GroupDatabaseData&)> callback,
                                               TeamFallback fallback)
{
    WhenReady([this, callback = std::move(callback), fallback = std::move(fallback)] {
        const std::string gid = CurrentGroupId();
        // Without a team there is nothing to listen to, and neither callback nor fallback runs.
        // The call has to be made again once the user has joined one.
        if (gid.empty() || !IsSegment(gid))
            return;
        // A property that appears counts as a change: the first join request and the first presence key arrive so,
        // and a request missing from the held record would have its message taken for stale and deleted. A property
        // that goes (a map losing its last entry) is not told: the held record keeps it until the team is read again.
        const auto apply = [this, callback, fallback](const std::string& key, const Json& value) {
            // The held team record can be cleared while the listener is still open, so it is
            // looked up on every event.
            if (!groupDatabaseData)
                return Fail(fallback, InvalidOwnTeam);
            // The held record itself is not touched. The caller has to store the copy with
            // SetGroupData, because the next change starts from the held record again and would
            // lack this one.
            GroupDatabaseData copy = groupDatabaseData->Clone();
            // Compared as text, so a property that arrives with the value already held is not
            // reported.
            const std::string before = ToJson(copy);
            copy.CheckAndApplyChanges(key, value);
            if (ToJson(copy) != before && callback)
                callback(copy);
        };
        RealtimeDatabase::Handlers handlers;
        handlers.onChildAdded = apply;
        handlers.onChildChanged = apply;
        handlers.onError = [fallback](const std::string& error) { Fail(fallback, error); };
        // Assigned without a check, so a new call replaces the listener of an earlier one, which
        // is what a change of team needs.
        userGroupRef = Tree().Listen(*this, "groups/" + gid, std::nullopt, std::move(handlers));
    });
}

void TeamDatabaseAPI::StopListeningForGroups()
{
    // Closes everything that listens below groups/, a running search and the own team included.
    // Message, user and time listeners stay open.
    WhenReady([this] {
        groupRef.Reset();
        groupWrapRef.Reset();
        groupHandlers = {};
        searchGroupQuery.Reset();
        userGroupRef.Reset();
    });
}

// The own user, the clock and the team tournament.

void TeamDatabaseAPI::ListenForEditedUser(std::function<void(const std::string& userId, const User&)> callback,
                                          TeamFallback fallback)
{
    WhenReady([this, callback = std::move(callback), fallback = std::move(fallback)] {
        const auto uid = UserIdFor(std::nullopt);
        if (!uid)
            return;
        RealtimeDatabase::Handlers handlers;
        handlers.onValue = [callback, fallback, uid = *uid](const Json& node) {
            // A record that is not there gives no event at all, whereas GetUser tells its fallback
            // about it.
            if (node.IsNull())
                return;
            Result<User> record = ReadLeniently<User>(node);
            if (!record)
                return Fail(fallback, record.Message());
            // The id is the one found when the listener was opened, so it names the node the
            // record came from even if the own id changes later.
            if (callback)
                callback(uid, *record);
        };
        handlers.onError = [fallback](const std::string& error) { Fail(fallback, error); };
        userRef = Tree().Listen(*this, "users/" + *uid, std::nullopt, std::move(handlers));
    });
}

void TeamDatabaseAPI::StopListeningForUser()
{
    WhenReady([this] { userRef.Reset(); });
}

void TeamDatabaseAPI::SendServerTimeRequest(TeamDone callback, TeamFallback fallback)
{
    WhenReady([this, callback = std::move(callback), fallback = std::move(fallback)] {
        // The callback tells only that the write went through. The time itself arrives through
        // ListenForServerTime, which listens to this same node.
        Tree().Set(*this, "servertime", RealtimeDatabase::ServerTimestamp(), Written(callback, fallback));
    });
}

void TeamDatabaseAPI::ListenForServerTime(std::function<void(std::int64_t milliseconds)> callback,
                                          TeamFallback fallback)
{
    WhenReady([this, callback = std::move(callback), fallback = std::move(fallback)] {
        RealtimeDatabase::Handlers handlers;
        handlers.onValue = [callback](const Json& node) {
            // A value that is no integer, such as the null of a node not written yet, is passed
            // over without a word to the fallback.
            if (const auto milliseconds = node.AsInteger(); milliseconds && callback)
                callback(*milliseconds);
        };
        handlers.onError = [fallback](const std::string& error) { Fail(fallback, error); };
        serverTimeRef = Tree().Listen(*this, "servertime", std::nullopt, std::move(handlers));
    });
}

void TeamDatabaseAPI::StopListeningForServerTime()
{
    WhenReady([this] { serverTimeRef.Reset(); });
}

void TeamDatabaseAPI::PostTeamTournamentLeaderboard(const std::string& tournamentEventName,
                                                    const std::pair<std::string, int>& data, TeamDone callback,
                                                    TeamFallback fallback)
{
    if (tournamentEventName.empty())
        return Fail(fallback, EventNameEmpty);
    // The first part of the pair becomes the last segment of the path and the second the value
    // stored there, so posting again for the same key replaces its number.
    const auto path = IsSegment(data.first)
                          ? Checked("teamTournamentLeaderboard/" + tournamentEventName + "/" + data.first)
                          : std::nullopt;
    if (!path)
        return Fail(fallback, GroupIdEmpty);
    WhenReady([this, path = *path, value = data.second, callback = std::move(callback),
               fallback = std::move(fallback)] { Tree().Set(*this, path, Json(value), Written(callback, fallback)); });
}

void TeamDatabaseAPI::SearchTeamTournamentLeaderboard(
    const std::string& branchName, std::function<void(const std::vector<std::pair<std::string, int>>&)> callback,
    TeamFallback fallback)
{
    const auto path = IsSegment(branchName) ? Checked("teamTournamentLeaderboard/" + branchName) : std::nullopt;
    if (!path)
        return Fail(fallback, EventNameEmpty);
    WhenReady([this, path = *path, callback = std::move(callback), fallback = std::move(fallback)] {
        RealtimeDatabase::Query query;
        // Sorts by the children's own values, which works because each entry is stored as a bare
        // number. The limit below then keeps the lowest ones.
        query.OrderBy = "$value";
        query.LimitToFirst = MaxSearchTnmCount;
        Tree().ReadOnce(*this, path, query, [callback, fallback](const Result<Json>& node) {
            // Only a failed read reaches the fallback. A null node is not singled out as it is in
            // ReadRecord.
            if (!node)
                return Fail(fallback, node.Message());
            std::vector<std::pair<std::string, int>> scores;
            // Keeps the order in which the children come. An entry that is no integer stays in the
            // list with 0.
            for (const auto& [key, child] : wire::realtime::ChildrenOf(*node))
                scores.emplace_back(key, int(child.AsInteger().value_or(0)));
            if (callback)
                callback(scores);
        });
    });
}

} // namespace quorvel
