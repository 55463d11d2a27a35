#pragma once

#include "teams/records/TeamRecords.h"
#include "ui/framework/Popup.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

/// The team feature's fixed names, numbers and texts.
struct TeamFeatureConfig {
    static constexpr std::string_view GroupInfoKey = "GroupInformation";
    static constexpr std::string_view RoleMemberId = "members";
    static constexpr std::string_view RoleAdminId = "admins";
    static constexpr std::string_view EntityUserType = "title_player_account";
    static constexpr std::string_view EntityGroupType = "group";
    static constexpr int MaxGroupSize = 50;
    /// Seconds between two hint requests of one player.
    static constexpr int MaxRequestHintTime = 14400;
    static constexpr int UnlockLevel = 60;
    static constexpr int ShowButtonLevel = 12;
    static constexpr int MaxHelpCount = 5;
    static constexpr int MaxDisplayGroup = 15;
    /// Stands for a player who is not signed in: no record is read or written for it.
    static constexpr std::string_view AnonymousUserId = "anonymous";

    static constexpr std::string_view ShowTutorialKey = "TeamTutorialShowTutorialKey";
    static constexpr std::string_view IntroduceTeamKey = "TeamTutorialIntroduceTeamKey";
    static constexpr std::string_view JoinTeamKey = "TeamTutorialJoinTeamKey";
    static constexpr std::string_view IntroduceHintRequestKey = "TeamTutorialIntroduceHintRequestKey";
    static constexpr std::string_view IntroduceGiveHelpKey = "TeamTutorialIntroduceGiveHelpKey";
    static constexpr std::string_view SendMessageKey = "TeamTutorialSendMessageKey";
    static constexpr std::string_view CreateTeamKey = "TeamTutorialCreateTeamKey";
    /// Holds the team user id, which is the backend account's entity id.
    static constexpr std::string_view BackendUserTitleIdKey = "BackendUserTitleIdKey";

    static constexpr std::string_view param_team_give_help = "team_give_help";
    static constexpr std::string_view param_team_request_hint = "team_request_hint";
    static constexpr std::string_view param_give_help = "give_help";
    static constexpr std::string_view param_request_hint = "request_hint";
    static constexpr std::string_view param_collect_hint = "collect_hint";
    static constexpr std::string_view param_send_message = "send_message";
    static constexpr std::string_view param_introduce_team = "introduce_team";
    static constexpr std::string_view param_join_team = "join_team";
    static constexpr std::string_view param_introduce_hint_request = "introduce_hint_request";
    static constexpr std::string_view param_introduce_give_help = "introduce_give_help";
    static constexpr std::string_view param_create_team = "create_team";

    static constexpr std::string_view TutorialStep1Content = "Join a TEAM to connect with others and get FREE hints!";
    static constexpr std::string_view TutorialStep2Content = "Ask your team to help you get a FREE hint";
    static constexpr std::string_view TutorialStep3Content = "Earn a COIN each time you help a teammate";

    static constexpr std::string_view JoinTeamMessage = "<color=#F68E0B>{0}</color> joined the team";
    static constexpr std::string_view LeaveTeamMessage = "<color=#F68E0B>{0}</color> left the team";
    static constexpr std::string_view KickTeamMessage = "<color=#F68E0B>{0}</color> was kicked from the team";
    static constexpr std::string_view PromoteTeamLeaderMessage =
        "<color=#F68E0B>{0}</color> has become the team leader";
    static constexpr std::string_view EditTeamMessage = "<color=#F68E0B>{0}</color> has changed";

    /// Seconds after which a chat line is deleted when it is next loaded.
    static std::int64_t MessageExpiredTime();
    static void SetMessageExpiredTime(std::int64_t seconds);
    /// Seconds: the age at which a team made in advance would expire.
    static std::int64_t PreCreateGroupExpiredTime();
    static void SetPreCreateGroupExpiredTime(std::int64_t seconds);

    // Built once; whoever opens one attaches the actions it needs.
    static PopupInfo& RequestPopupInfo();
    static PopupInfo& NoSearchResultPopupInfo();
    static PopupInfo& InvalidNamePopupInfo();
    static PopupInfo& GroupFullPopupInfo();
    static PopupInfo& NameExistPopupInfo();
    static PopupInfo& InvalidSearchPopupInfo();
    static PopupInfo& LeavePopupInfo();
};

/// Fills "{0}" of an info format with a nickname, escaped so that it cannot add markup.
std::string FormatTeamInfo(std::string_view format, std::string_view nickname);

/// The texts inside request messages and inbox entries: parts separated by "|", the first a kind's name.
namespace team_texts {

std::vector<std::string> Split(std::string_view text);

/// A request without "|" is an old hint request whose text is its number of helps.
RequestType RequestKind(std::string_view text);

struct HintRequest {
    int helpCount = 0;
    /// Who helped, in order.
    std::vector<std::string> helperIds;
};
HintRequest ReadHintRequest(std::string_view text);
std::string WriteHintRequest(const HintRequest& request);

std::string JoinRequest(std::string_view userId);
/// The requester of a join request; empty when the text is none, or when its id could not be a key of the tree.
std::string JoinRequester(std::string_view text);

/// Whether an id read from a message text can name one node of the tree.
bool IsSafeId(std::string_view id);

inline constexpr std::string_view BecameLeaderText = "You have become the team leader";
std::string KickEntry();
std::string LeaderEntry();
MessageType InboxKind(std::string_view entry);
/// The text after the first "|".
std::string InboxText(std::string_view entry);

} // namespace team_texts

} // namespace quorvel
