/*
 * Offers the team operations as asynchronous calls: the public methods return nothing and take a
 * Reply for the outcome. Two private helpers take a Reply as well, one for typed requests and one
 * for functions called by name with Json parameters. Init has to come before any call that needs
 * the player's id, since it supplies the feature that is asked for it.
 */
#pragma once

#include "engine/core/Lifetime.h"
#include "teams/backend/ITeamBackend.h"

namespace quorvel {

/// The groups service through the game's backend client. It keeps nothing but the manager, which it asks for the
/// player's id.
class TeamBackendAPI : public ITeamBackend, public Lifetime {
public:
    // Keeps a bare pointer and takes no ownership, so the feature must outlive its use here. A
    // second call replaces the first pointer.
    void Init(ITeamFeature& teamFeature) override { _teamFeatureIns = &teamFeature; }
    void CreateGroup(const std::string& groupName, Reply reply) override;
    void GetUserGroups(Reply reply) override;
    void GetGroupUsers(const std::string& groupId, Reply reply) override;
    void DeleteGroup(const std::string& groupId, Reply reply) override;
    void RequestToJoinGroup(const std::string& groupId, Reply reply) override;
    void ListGroupApplications(const std::string& groupId, Reply reply) override;
    void AcceptMemberJoinGroup(const std::string& groupId, const std::string& userEntityId, Reply reply) override;
    void RemoveGroupApplication(const std::string& groupId, const std::string& userId, Reply reply) override;
    void RequestRemoveUserInGroup(const std::string& groupId, const std::string& userId, Reply reply) override;
    // The new role stands before the previous one. All four ids are strings, so the compiler does
    // not notice swapped arguments.
    void ChangeMemberRole(const std::string& groupId, const std::string& userId, const std::string& roleId,
                          const std::string& prevRoleId, Reply reply) override;
    void SetGroupDataObjects(const std::string& groupId, const std::string& data, Reply reply) override;
    void GetGroupDataObjects(const std::string& groupId, Reply reply) override;
    void IsMember(const std::string& groupId, Reply reply) override;
    void AddMembers(const std::string& groupId, const std::string& userIds, Reply reply) override;
    void ChangeMemberRoleCloud(const std::string& groupId, const std::string& userIds, const std::string& roleId,
                               const std::string& prevRoleId, Reply reply) override;
    void DeleteGroupCloud(const std::string& groupId, Reply reply) override;
    void UpdateGroup(const std::string& groupId, const std::string& groupName, Reply reply) override;

private:
    // Has no body here, so the definition must be visible wherever it is instantiated.
    template <class Request>
    void Send(const Request& request, Reply reply);
    void CallFunction(const std::string& name, Json parameters, Reply reply);

    // Null until Init.
    ITeamFeature* _teamFeatureIns = nullptr;
};

} // namespace quorvel
