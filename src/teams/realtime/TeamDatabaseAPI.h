/*
 * Reaches users, groups, messages and tournament scores in the realtime tree, and answers through
 * the callback or fallback that the caller passes in. Single requests finish with that answer,
 * while the listening methods have handlers and listening handles stored in the object, with stop
 * methods beside them. WhenReady and the waiting list hold back steps until the tree can be used,
 * so Tick has to keep being called for early requests to go on. The object also carries a local
 * user and group, which their setters replace without touching the tree.
 */
#pragma once

#include "engine/core/Lifetime.h"
#include "platform/RealtimeDatabase.h"
#include "teams/realtime/ITeamDatabase.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quorvel {

/// The team paths of the realtime tree. Requests made before the tree is ready wait, in order, and go on by
/// themselves once it is; Tick looks, once a frame.
class TeamDatabaseAPI : public ITeamDatabase, public Lifetime {
public:
    // Also the starting value of messageWindowCount, so changing it changes the size of the first
    // message window as well.
    static constexpr int MaxMessageCount = 500;
    static constexpr int MaxGroupCount = 50;
    static constexpr int MaxSearchCount = 50;
    static constexpr int MaxSearchTnmCount = 500;

    /// Ready, by default, as soon as the platform's services are.
    explicit TeamDatabaseAPI(std::function<bool()> isReady = {});

    void Init(ITeamFeature& teamFeature) override;
    void Tick() override;
    bool IsInited() const { return isInited; }

    std::string GetUserId() const override;
    // Points into the stored optional and gives null while no user is set. Don't keep the pointer
    // across SetUser: setting none destroys the user it points to, and setting another user
    // overwrites that same object in place. The overload with a callback is the one that asks the
    // tree.
    User* GetUser() override { return user ? &*user : nullptr; }
    // Passing none clears the local user, after which GetUser() gives null.
    void SetUser(std::optional<User> newUser) override { user = std::move(newUser); }
    // Gives a copy, so edits to the result are lost unless they go back through SetGroupData.
    std::optional<GroupDatabaseData> GetGroupData() const override { return groupDatabaseData; }
    void SetGroupData(std::optional<GroupDatabaseData> group) override { groupDatabaseData = std::move(group); }

    // A default argument is chosen by the static type of the call, so a call through ITeamDatabase
    // does not use the default written here. The same holds for the other overrides with defaults.
    void PostMessage(const Message& message, TeamDone callback, TeamFallback fallback,
                     std::optional<std::string> groupId = {}) override;
    void EditMessage(const std::string& messageId, const std::string& newText, TeamDone callback,
                     TeamFallback fallback) override;
    // Unlike EditMessage, which takes finished text, the new text is worked out from the stored
    // one: a function that appends "!" turns a stored "hi" into "hi!". Returning none offers no
    // new text, and the callback's bool tells whether the message changed.
    void ChangeMessageText(const std::string& messageId,
                           std::function<std::optional<std::string>(const std::string& stored)> change,
                           std::function<void(bool changed)> callback, TeamFallback fallback) override;
    void DeleteMessage(const std::string& messageId, TeamDone callback, TeamFallback fallback) override;
    void ListenForNewMessages(std::function<void(const Message&, const std::string& messageId)> callback,
                              TeamFallback fallback, std::optional<std::string> groupId = {}) override;
    // The text can be none, so a handler must test it before reading it.
    void ListenForEditedMessages(
        std::function<void(const std::string& messageId, const std::optional<std::string>& text)> callback,
        TeamFallback fallback) override;
    void ListenForDeletedMessages(std::function<void(const std::string& messageId)> callback,
                                  TeamFallback fallback) override;
    void StopListeningForMessages(const std::string& groupId) override;

    void PostUser(const User& user, TeamDone callback, TeamFallback fallback,
                  std::optional<std::string> otherUserId = {}) override;
    void PostUserFields(const User& user, std::vector<std::string> fields, TeamDone callback, TeamFallback fallback,
                        std::optional<std::string> otherUserId = {}) override;
    // The user id is required here, with no default that falls back to the own id. The caller
    // names only the entries to add and remove, so it needs no copy of the whole list.
    void ChangeUserList(const std::string& userId, const std::string& field, std::vector<std::string> add,
                        std::vector<std::string> remove, TeamDone callback, TeamFallback fallback) override;
    void GetUser(std::function<void(User)> callback, TeamFallback fallback,
                 std::optional<std::string> otherUserId = {}) override;

    void PostGroup(const GroupDatabaseData& groupData, TeamDone callback, TeamFallback fallback) override;
    void GetGroup(const std::string& groupId, std::function<void(GroupDatabaseData)> callback,
                  TeamFallback fallback) override;
    void UpdateGroupProperty(const std::string& groupId, const std::string& propertyName, Json value, TeamDone callback,
                             TeamFallback fallback) override;
    // Has neither callback nor fallback, so the caller gets no word of the outcome from this call.
    // Use UpdateGroupPropertyAwait when a later step depends on the write.
    void UpdateGroupPropertyNonAwait(const std::string& groupId, const std::string& propertyName, Json value) override;
    void UpdateGroupPropertyAwait(const std::string& groupId, const std::string& propertyName, Json value,
                                  TeamDone callback, TeamFallback fallback) override;
    void ChangeGroupList(const std::string& groupId, const std::string& propertyName, std::vector<std::string> add,
                         std::vector<std::string> remove, TeamDone callback, TeamFallback fallback) override;
    void RaiseGroupNumber(const std::string& groupId, const std::string& propertyName, std::int64_t value,
                          TeamDone callback, TeamFallback fallback) override;
    void CreateGroupPropertyIfAbsent(const std::string& groupId, const std::string& propertyName, Json value,
                                     std::function<void(bool created)> callback, TeamFallback fallback) override;
    void DeleteGroup(const std::string& groupId, TeamDone callback, TeamFallback fallback) override;
    void ClearGroupMessages(const std::string& groupId, TeamDone callback, TeamFallback fallback) override;

    void SearchGroup(const std::string& groupName, std::function<void(const TeamGroups&)> callback,
                     TeamFallback fallback) override;
    void GetAllGroups(std::function<void(const TeamGroups&)> callback, TeamFallback fallback) override;
    void StopSearchGroup() override;

    void ListenForNewGroups(std::function<void(const GroupDatabaseData&, const std::string& groupId)> callback,
                            TeamFallback fallback) override;
    void ListenForEditedGroup(std::function<void(const std::string& groupId, const GroupDatabaseData&)> callback,
                              TeamFallback fallback) override;
    void ListenForDeletedGroup(std::function<void(const std::string& groupId)> callback,
                               TeamFallback fallback) override;
    // The handler gets the group's data without an id, unlike ListenForEditedGroup, and this
    // listening has its own handle, userGroupRef.
    void ListenForEditedUserGroup(std::function<void(const GroupDatabaseData&)> callback,
                                  TeamFallback fallback) override;
    void StopListeningForGroups() override;

    void ListenForEditedUser(std::function<void(const std::string& userId, const User&)> callback,
                             TeamFallback fallback) override;
    void StopListeningForUser() override;

    void SendServerTimeRequest(TeamDone callback, TeamFallback fallback) override;
    // Milliseconds need the 64 bits: a signed 32-bit count would overflow after 2,147,483,647 ms,
    // about 24.8 days.
    void ListenForServerTime(std::function<void(std::int64_t milliseconds)> callback, TeamFallback fallback) override;
    void StopListeningForServerTime() override;

    void PostTeamTournamentLeaderboard(const std::string& tournamentEventName, const std::pair<std::string, int>& data,
                                       TeamDone callback, TeamFallback fallback) override;
    void SearchTeamTournamentLeaderboard(const std::string& branchName,
                                         std::function<void(const std::vector<std::pair<std::string, int>>&)> callback,
                                         TeamFallback fallback) override;

    /// The character that the team list's window starts at, for the tests.
    const std::string& GroupWindowStart() const { return groupWindowStart; }

private:
    // Each kind of event has its own fallback, so one kind can fail without its error going to
    // another's caller. A handler nobody has set is an empty std::function, which throws
    // std::bad_function_call when called, so test it first. Note the argument order: added takes
    // the data and then the id, changed takes the id and then the data.
    struct GroupListHandlers {
        std::function<void(const GroupDatabaseData&, const std::string&)> added;
        std::function<void(const std::string&, const GroupDatabaseData&)> changed;
        std::function<void(const std::string&)> removed;
        TeamFallback addedFallback, changedFallback, removedFallback;
    };
    struct MessageHandlers {
        std::function<void(const Message&, const std::string&)> added;
        std::function<void(const std::string&, const std::optional<std::string>&)> changed;
        std::function<void(const std::string&)> removed;
        TeamFallback addedFallback, changedFallback, removedFallback;
    };

    RealtimeDatabase& Tree() const;
    // A step may run frames after the request was made, so it must own copies of what the public
    // methods receive by reference. std::function also needs the step to be copyable, which rules
    // out a lambda that captures a std::unique_ptr.
    void WhenReady(std::function<void()> step);
    /// A change that also sets a flag of what it did, which the callback is given once the write is made.
    using FlaggedChange = std::function<std::optional<Json>(const Json& stored, bool& flag)>;
    // The change returns the new value and reports through the flag separately, so the callback
    // can learn what was done without comparing the stored data before and after.
    void Transact(const std::string& path, FlaggedChange change, std::function<void(bool)> callback,
                  TeamFallback fallback);
    /// The own id when `otherUserId` is none; nothing for an id that stands for no record.
    std::optional<std::string> UserIdFor(const std::optional<std::string>& otherUserId) const;
    std::string CurrentGroupId() const;
    void EnsureMessageWindow(const std::string& groupId);
    void EnsureGroupWindow();
    void ListenToList(RealtimeDatabase::Query query, std::function<void(const Json& node)> onValue,
                      TeamFallback fallback);

    // Not owned, and null until it is set, so the feature must outlive every use made of it here.
    ITeamFeature* _teamFeatureIns = nullptr;
    std::optional<User> user;
    std::optional<GroupDatabaseData> groupDatabaseData;
    // The constructor's default argument is an empty function, which cannot be called as it is.
    std::function<bool()> isReady;
    bool isInited = false;
    // Order matters: a later step may rely on what an earlier one wrote, so add at the end and run
    // from the front.
    std::vector<std::function<void()>> waiting;

    RealtimeDatabase::Listening groupRef;
    /// The team list wraps: the teams before the window's start, read from the first one.
    RealtimeDatabase::Listening groupWrapRef;
    // Splits the team list between two listenings. With "m" as the start, groupRef covers the
    // names from "m" onward and groupWrapRef those before it, so both must be set up from the same
    // value.
    std::string groupWindowStart;
    RealtimeDatabase::Listening userGroupRef;
    RealtimeDatabase::Listening messageRef;
    /// The newest messages that the window asks for: fewer once a window could not be read.
    int messageWindowCount = MaxMessageCount;
    RealtimeDatabase::Listening userRef;
    RealtimeDatabase::Listening searchGroupQuery;
    RealtimeDatabase::Listening serverTimeRef;
    GroupListHandlers groupHandlers;
    MessageHandlers messageHandlers;
};

} // namespace quorvel
