#pragma once

#include "teams/records/TeamRecords.h"

#include <functional>
#include <string>

namespace quorvel {

class ITeamFeature;

/// The backend groups behind the teams: each request answers once, on the main thread, with a DataAPIResponse
/// whose Result is true exactly when the service agreed.
class ITeamBackend {
public:
    using Reply = std::function<void(const DataAPIResponse&)>;

    virtual ~ITeamBackend() = default;

    virtual void Init(ITeamFeature& teamFeature) = 0;
    virtual void CreateGroup(const std::string& groupName, Reply reply) = 0;
    virtual void GetUserGroups(Reply reply) = 0;
    virtual void GetGroupUsers(const std::string& groupId, Reply reply) = 0;
    /// Success carries the group id as text.
    virtual void DeleteGroup(const std::string& groupId, Reply reply) = 0;
    virtual void RequestToJoinGroup(const std::string& groupId, Reply reply) = 0;
    virtual void ListGroupApplications(const std::string& groupId, Reply reply) = 0;
    /// Success carries the sent wire::AcceptGroupApplication.
    virtual void AcceptMemberJoinGroup(const std::string& groupId, const std::string& userEntityId, Reply reply) = 0;
    virtual void RemoveGroupApplication(const std::string& groupId, const std::string& userId, Reply reply) = 0;
    virtual void RequestRemoveUserInGroup(const std::string& groupId, const std::string& userId, Reply reply) = 0;
    virtual void ChangeMemberRole(const std::string& groupId, const std::string& userId, const std::string& roleId,
                                  const std::string& prevRoleId, Reply reply) = 0;
    virtual void SetGroupDataObjects(const std::string& groupId, const std::string& data, Reply reply) = 0;
    virtual void GetGroupDataObjects(const std::string& groupId, Reply reply) = 0;
    virtual void IsMember(const std::string& groupId, Reply reply) = 0;
    // Server functions: a call that the backend ran succeeds, whatever it answered.
    virtual void AddMembers(const std::string& groupId, const std::string& userIds, Reply reply) = 0;
    virtual void ChangeMemberRoleCloud(const std::string& groupId, const std::string& userIds,
                                       const std::string& roleId, const std::string& prevRoleId, Reply reply) = 0;
    virtual void DeleteGroupCloud(const std::string& groupId, Reply reply) = 0;
    virtual void UpdateGroup(const std::string& groupId, const std::string& groupName, Reply reply) = 0;
};

} // namespace quorvel
