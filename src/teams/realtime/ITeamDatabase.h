#pragma once

#include "engine/data/Json.h"
#include "teams/records/TeamRecords.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quorvel {

class ITeamFeature;

/// Runs when a request has succeeded.
using TeamDone = std::function<void()>;
/// Why a request failed; nothing when a read found no record, which the callers take to mean that it is absent.
using TeamFallback = std::function<void(const std::optional<std::string>& error)>;
/// One write of a chain: it calls `next` when it succeeded, and nothing otherwise, which ends the chain.
using TeamStep = std::function<void(TeamDone next)>;

/// Runs the steps one after the other, then `done`.
void RunInOrder(std::vector<TeamStep> steps, TeamDone done);

/// The teams of a list query by id, in the query's order.
using TeamGroups = std::vector<std::pair<std::string, GroupDatabaseData>>;

/// The team feature's door to the realtime tree: users/, groups/, messages/, servertime and
/// teamTournamentLeaderboard/. Every request waits until the tree is ready and answers on the main thread, through
/// its callback on success and its fallback otherwise; a missing callback or fallback is skipped.
class ITeamDatabase {
public:
    virtual ~ITeamDatabase() = default;

    virtual void Init(ITeamFeature& teamFeature) = 0;
    /// Once a frame: lets waiting requests go on once the tree is ready.
    virtual void Tick() {}
    /// The own team user id, or nothing before Init.
    virtual std::string GetUserId() const = 0;
    /// The current user record, held here; null before sign-in.
    virtual User* GetUser() = 0;
    virtual void SetUser(std::optional<User> user) = 0;
    /// A copy of the current team record; nothing while the player has no team.
    virtual std::optional<GroupDatabaseData> GetGroupData() const = 0;
    virtual void SetGroupData(std::optional<GroupDatabaseData> group) = 0;

    // Messages. Without a group id, the current user's team.
    virtual void PostMessage(const Message& message, TeamDone callback, TeamFallback fallback,
                             std::optional<std::string> groupId = {}) = 0;
    virtual void EditMessage(const std::string& messageId, const std::string& newText, TeamDone callback,
                             TeamFallback fallback) = 0;
    /// Rewrites a message's text from its stored value in one transaction: `change` gives the new text, or nothing to
    /// leave it. `callback` hears whether a new text was written.
    virtual void ChangeMessageText(const std::string& messageId,
                                   std::function<std::optional<std::string>(const std::string& stored)> change,
                                   std::function<void(bool changed)> callback, TeamFallback fallback) = 0;
    virtual void DeleteMessage(const std::string& messageId, TeamDone callback, TeamFallback fallback) = 0;
    virtual void ListenForNewMessages(std::function<void(const Message&, const std::string& messageId)> callback,
                                      TeamFallback fallback, std::optional<std::string> groupId = {}) = 0;
    virtual void ListenForEditedMessages(
        std::function<void(const std::string& messageId, const std::optional<std::string>& text)> callback,
        TeamFallback fallback) = 0;
    virtual void ListenForDeletedMessages(std::function<void(const std::string& messageId)> callback,
                                          TeamFallback fallback) = 0;
    virtual void StopListeningForMessages(const std::string& groupId) = 0;

    // Users. Without another user id, the own record; nothing happens for an empty or anonymous id.
    virtual void PostUser(const User& user, TeamDone callback, TeamFallback fallback,
                          std::optional<std::string> otherUserId = {}) = 0;
    /// Writes only the named fields of `user`, each as its own child, so that what others wrote meanwhile stays.
    virtual void PostUserFields(const User& user, std::vector<std::string> fields, TeamDone callback,
                                TeamFallback fallback, std::optional<std::string> otherUserId = {}) = 0;
    /// Adds `add` (when not there yet) to, and takes `remove` out of, one text list of a user record, in one
    /// transaction on the stored list.
    virtual void ChangeUserList(const std::string& userId, const std::string& field, std::vector<std::string> add,
                                std::vector<std::string> remove, TeamDone callback, TeamFallback fallback) = 0;
    virtual void GetUser(std::function<void(User)> callback, TeamFallback fallback,
                         std::optional<std::string> otherUserId = {}) = 0;

    // Teams.
    virtual void PostGroup(const GroupDatabaseData& groupData, TeamDone callback, TeamFallback fallback) = 0;
    virtual void GetGroup(const std::string& groupId, std::function<void(GroupDatabaseData)> callback,
                          TeamFallback fallback) = 0;
    /// A transaction that sets the property to `value`; null deletes it.
    virtual void UpdateGroupProperty(const std::string& groupId, const std::string& propertyName, Json value,
                                     TeamDone callback, TeamFallback fallback) = 0;
    virtual void UpdateGroupPropertyNonAwait(const std::string& groupId, const std::string& propertyName,
                                             Json value) = 0;
    virtual void UpdateGroupPropertyAwait(const std::string& groupId, const std::string& propertyName, Json value,
                                          TeamDone callback, TeamFallback fallback) = 0;
    /// Adds and removes entries of one text list of a team, in one transaction on the stored list.
    virtual void ChangeGroupList(const std::string& groupId, const std::string& propertyName,
                                 std::vector<std::string> add, std::vector<std::string> remove, TeamDone callback,
                                 TeamFallback fallback) = 0;
    /// Raises a number property to `value` in one transaction; a larger stored value stays.
    virtual void RaiseGroupNumber(const std::string& groupId, const std::string& propertyName, std::int64_t value,
                                  TeamDone callback, TeamFallback fallback) = 0;
    /// Writes the property only where it is absent; `callback` hears whether this call wrote it.
    virtual void CreateGroupPropertyIfAbsent(const std::string& groupId, const std::string& propertyName, Json value,
                                             std::function<void(bool created)> callback, TeamFallback fallback) = 0;
    /// The team first, then its messages.
    virtual void DeleteGroup(const std::string& groupId, TeamDone callback, TeamFallback fallback) = 0;
    virtual void ClearGroupMessages(const std::string& groupId, TeamDone callback, TeamFallback fallback) = 0;

    // List queries: at most one runs, and it reports the whole list again after each change.
    virtual void SearchGroup(const std::string& groupName, std::function<void(const TeamGroups&)> callback,
                             TeamFallback fallback) = 0;
    virtual void GetAllGroups(std::function<void(const TeamGroups&)> callback, TeamFallback fallback) = 0;
    virtual void StopSearchGroup() = 0;

    // The team list: a window of teams from a random starting character.
    virtual void ListenForNewGroups(std::function<void(const GroupDatabaseData&, const std::string& groupId)> callback,
                                    TeamFallback fallback) = 0;
    virtual void
    ListenForEditedGroup(std::function<void(const std::string& groupId, const GroupDatabaseData&)> callback,
                         TeamFallback fallback) = 0;
    virtual void ListenForDeletedGroup(std::function<void(const std::string& groupId)> callback,
                                       TeamFallback fallback) = 0;
    /// The own team, property by property: added, changed and removed ones each give a changed copy.
    virtual void ListenForEditedUserGroup(std::function<void(const GroupDatabaseData&)> callback,
                                          TeamFallback fallback) = 0;
    virtual void StopListeningForGroups() = 0;

    virtual void ListenForEditedUser(std::function<void(const std::string& userId, const User&)> callback,
                                     TeamFallback fallback) = 0;
    virtual void StopListeningForUser() = 0;

    virtual void SendServerTimeRequest(TeamDone callback, TeamFallback fallback) = 0;
    virtual void ListenForServerTime(std::function<void(std::int64_t milliseconds)> callback,
                                     TeamFallback fallback) = 0;
    virtual void StopListeningForServerTime() = 0;

    virtual void PostTeamTournamentLeaderboard(const std::string& tournamentEventName,
                                               const std::pair<std::string, int>& data, TeamDone callback,
                                               TeamFallback fallback) = 0;
    /// One read of a bracket's list, lowest values first: it shares nothing with the list queries.
    virtual void
    SearchTeamTournamentLeaderboard(const std::string& branchName,
                                    std::function<void(const std::vector<std::pair<std::string, int>>&)> callback,
                                    TeamFallback fallback) = 0;
};

} // namespace quorvel
