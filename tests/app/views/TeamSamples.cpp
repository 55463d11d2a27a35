/*
 * Stages the team and tournament screens, mostly over a tree of prepared team data that a sample
 * asks for with UseTree or UseTournamentTree as its last field. The body brings the player to
 * teams or to the tournament, opens the view and often waits for a name or text that belongs to
 * the data, so that the view is caught filled and not merely open. A last short wait lets it
 * settle. The new leader sample goes further and changes the tree while the chat is open, leaving
 * the game to react by itself.
 */
#include "app/views/ViewSample.h"
#include "game/hubs/GameEvents.h"
#include "game/profile/UserProfile.h"
#include "platform/Platform.h"
#include "support/driver/Progress.h"
#include "support/driver/Sight.h"
#include "teams/TeamShortcuts.h"
#include "teams/button/UITeamTutorial.h"
#include "teams/chat/UITeamChat.h"
#include "teams/edit/PopupDesignBadge.h"
#include "teams/records/TeamFeatureConfig.h"
#include "teams/support/TeamSeeds.h"
#include "teams/tournament/TeamTournamentScreens.h"
#include "teams/wrapper/TeamFeatureWrapper.h"
#include "ui/framework/UIWrapper.h"

namespace quorvel {
namespace {

const ViewSample Samples[] = {
    {UIType::UITeamTutorial, "team-intro", [](Player&) { UIWrapper::OpenPopupTeamTutorial(false); }},
    {UIType::PopupDesignBadge, "team-badge",
     [](Player& player) {
         UIWrapper::OpenUI(UIType::PopupDesignBadge);
         // The badge is set on the popup's own instance, so the popup has to be opened before
         // GetUI can fetch it.
         UIWrapper::GetUI<PopupDesignBadge>(UIType::PopupDesignBadge)
             ->SetupBadgeIcon({.iconId = 2, .patternId = 2, .backgroundId = 0, .colorId = 1});
         player.GetDevice().Wait(1);
     }},
    {UIType::UITeamGroup, "team-find",
     [](Player& player) {
         // The second argument is left out here, for a player still looking for a team; the
         // samples of the chat, the members and the edit popup pass true.
         ReachTeams(player);
         UIWrapper::OpenUITeamGroup();
         // A team's name, so seeing it shows that the list has its teams.
         player.ExpectReally("Word Wizards");
         player.GetDevice().Wait(1);
     },
     UseTree},
    {UIType::UITeamGroup, "team-create",
     [](Player& player) {
         ReachTeams(player);
         UIWrapper::OpenUITeamGroup();
         player.Tap("Create");
         player.GetDevice().Wait(1);
     },
     UseTree},
    {UIType::UITeamChat, "team-chat",
     [](Player& player) {
         ReachTeams(player, true);
         UIWrapper::OpenUITeamChat(false);
         player.ExpectReally("ASKING FOR HELP");
         player.GetDevice().Wait(1);
     },
     UseTree},
    // Writing a line: the field between the close cross and Send holds what is typed.
    {UIType::UITeamChat, "team-chat-typing",
     [](Player& player) {
         ReachTeams(player, true);
         UIWrapper::OpenUITeamChat(false);
         // Waiting for this text keeps the tap on the field from landing while the chat is still
         // filling.
         player.ExpectReally("ASKING FOR HELP");
         player.Tap("WriteChat");
         // The text goes to the field tapped just before, so the order of the two matters.
         player.Type("Who is up for the tournament tonight?");
         player.GetDevice().Wait(1);
     },
     UseTree},
    {UIType::UITeamChat, "team-members",
     [](Player& player) {
         ReachTeams(player, true);
         UIWrapper::OpenUITeamChat(false);
         player.ExpectReally("ASKING FOR HELP");
         player.Tap("Team");
         player.GetDevice().Wait(1);
     },
     UseTree},
    {UIType::PopupTeamInfo, "team-info",
     [](Player& player) {
         ReachTeams(player);
         // The popup is given only the team's id. Its name, awaited on the next line, has to be
         // looked up, so seeing it shows that the record has come.
         UIWrapper::OpenPopupTeamInfo("3K", true);
         player.ExpectReally("Team Brilliance");
         player.GetDevice().Wait(1);
     },
     UseTree},
    // In the team's chat when its leader leaves: the one who leaves hands the team on, and the player, next in line,
    // finds the news in the inbox, brought through the popup queue.
    {UIType::PopupAction, "team-new-leader",
     [](Player& player) {
         // Past the weekly event's intro, which the level of a team player brings first.
         SeeWeeklyEventIntro();
         ReachTeams(player, true, true);
         const std::string me = Team().GetUserId();
         // Another member leads at first, so that the later write is a real change of leader. Put
         // is given JSON text: the raw literal keeps the inner quotes that make u2 a JSON string,
         // as Dump does for the player's id below.
         Tree()->Put("groups/G1/groupAdminId", R"("u2")");
         UIWrapper::OpenUITeamChat(false);
         player.ExpectReally("ASKING FOR HELP");
         // The team names its new leader before the message about it is put in the inbox, so the
         // news is already true when it arrives.
         Tree()->Put("groups/G1/groupAdminId", Json(me).Dump());
         // The inbox is written as an array with this one entry.
         Tree()->Put("users/" + me + "/inboxMessages", Json(Json::Array{Json(team_texts::LeaderEntry())}).Dump());
         // Nothing here opens the popup; the sample waits for the game to do it. The last text
         // describes the failure, whereas the one given to WaitUntil names what is awaited.
         WaitReally(
             player, [] { return UIWrapper::IsUIOpening(UIType::PopupAction); }, "the inbox shows nothing");
         player.GetDevice().Wait(1);
     },
     UseTree},
    {UIType::PopupEditTeam, "team-edit",
     [](Player& player) {
         ReachTeams(player, true);
         UIWrapper::OpenPopupEditTeam();
         player.GetDevice().Wait(1);
     },
     UseTree},
    {UIType::MainMenuBtnHelper, "team-home",
     [](Player& player) {
         ReachTeams(player, true);
         player.GetDevice().Wait(2);
         // Closes up to three popups that come by themselves over the home screen, and stops early
         // once no OK is in sight. The wait after each tap gives the next one time to appear.
         for (int popup = 0; popup < 3 && Sight().Find("OK"); ++popup) {
             player.Tap("OK");
             player.GetDevice().Wait(1);
         }
         player.GetDevice().Wait(2);
     },
     UseTree},
    {UIType::UITeamTournament, "team-tournament-battle",
     [](Player& player) {
         ReachTeamTournament(player);
         UIWrapper::OpenTeamTournamentMainScreen(true, true, {});
         player.ExpectReally("Crossword Crew");
         player.GetDevice().Wait(1);
     },
     UseTournamentTree},
    {UIType::UITeamTournament, "team-tournament-mates",
     [](Player& player) {
         ReachTeamTournament(player);
         UIWrapper::OpenTeamTournamentMainScreen(true, true, {});
         player.ExpectReally("Crossword Crew");
         player.Tap("Teammates");
         // A teammate's name, which shows that the list behind the tab has been filled.
         player.ExpectReally("Barnaby");
         player.GetDevice().Wait(1);
     },
     UseTournamentTree},
    {UIType::UITeamTournamentTutorial, "team-tournament-intro",
     [](Player& player) {
         ReachTeamTournament(player);
         UIWrapper::OpenPopupTeamTournamentTutorial(false, false);
         player.GetDevice().Wait(1);
     },
     UseTournamentTree},
    {UIType::UITeamTournamentTutorial, "team-tournament-no-team",
     [](Player& player) {
         // The tournament's tree is in use but the player has no team, as the false says. That
         // alone sets this sample apart from the intro before it, since both open the popup with
         // the same arguments.
         ReachTeams(player, false, true);
         UIWrapper::OpenPopupTeamTournamentTutorial(false, false);
         player.GetDevice().Wait(1);
     },
     UseTournamentTree},
    {UIType::UITeamTournamentComplete, "team-tournament-prize",
     [](Player& player) {
         ReachTeamTournament(player);
         UIWrapper::OpenTeamTournamentCompleteScreen(true, {});
         player.GetDevice().Wait(1);
     },
     UseTournamentTree},
    // A team that was not among the fetched teams has no place, and no prize.
    {UIType::UITeamTournamentComplete, "team-tournament-unranked",
     [](Player& player) {
         ReachTeamTournament(player);
         // A rank of 0 means no place. It is set on the manager before the screen opens, because
         // the opening call does not carry a rank.
         TeamTournamentManager::Instance()->TeamRank = 0;
         UIWrapper::OpenTeamTournamentCompleteScreen(true, {});
         player.GetDevice().Wait(1);
     },
     UseTournamentTree},
    {UIType::PopupLeaveTeam, "team-tournament-change",
     [](Player& player) {
         ReachTeamTournament(player);
         // Only the team to change to is made up here; the one to leave is the player's own, taken
         // from the team data.
         GroupDatabaseData other;
         other.groupId = "3K";
         other.groupName = "Crossword Crew";
         other.teamBadge = {1, 1, 1, 2};
         UIWrapper::OpenPopupLeaveTeam(Team().GetGroupData(), other, {});
         player.GetDevice().Wait(1);
     },
     UseTournamentTree},
    {UIType::MainMenuBtnHelper, "team-tournament-pointer",
     [](Player& player) {
         ReachTeamTournament(player);
         // The popups with an OK are cleared before the step is marked as done, so that the
         // pointer comes up on a bare home screen.
         for (int popup = 0; popup < 3 && Sight().Find("OK"); ++popup) {
             player.Tap("OK");
             player.GetDevice().Wait(1);
         }
         // The intro's first step done: the button's pointer follows.
         TeamTournamentManager::SetDoneTutorialStep(1);
         player.GetDevice().Wait(2);
     },
     UseTournamentTree},
};

} // namespace
} // namespace quorvel
