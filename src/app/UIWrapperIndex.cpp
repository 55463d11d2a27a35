// Everything that UIWrapper offers, in one list. The facade is one namespace that each floor reopens in the header of
// the view it opens, since a lower floor cannot name a view of a higher one; this file names every part of it, so that
// one that goes missing, or was never built, fails the build here rather than going unseen.

#include "backend/PopupCompensate.h"
#include "backend/cloud/AccountPopups.h"
#include "engagement/quests/QuestShortcuts.h"
#include "engagement/quests/UITutorialMissionVarB.h"
#include "events/race/WordRaceShortcuts.h"
#include "events/tournament/TournamentScreens.h"
#include "events/tournament/TournamentViews.h"
#include "events/weekly/WEScreens.h"
#include "monetization/ads/PopupAdsBreakLoading.h"
#include "monetization/offers/OfferPopups.h"
#include "monetization/piggy/UIPiggyBank.h"
#include "monetization/shop/ShopDisplayNew.h"
#include "progression/decoration/DecorationPopups.h"
#include "progression/decoration/UIDecoration.h"
#include "progression/decoration/UIDecorationTutorial.h"
#include "progression/decoration/UIPopupConfirmDecor.h"
#include "progression/leaderboards/UILeaderboard.h"
#include "progression/leaderboards/UILeaderboardTutorial.h"
#include "teams/TeamGetters.h"
#include "teams/TeamShortcuts.h"
#include "teams/button/UITeamTutorial.h"
#include "teams/tournament/TeamTournamentScreens.h"
#include "ui/coins/CoinDisplayState.h"
#include "ui/framework/UIWrapper.h"
#include "ui/rewards/Reward.h"
#include "ui/rewards/UIPopupReward.h"
#include "ui/rewards/UIPopupRewardAllGame.h"
#include "ui/screens/gameplay/GameplayUI.h"
#include "ui/screens/gameplay/TopNotify.h"
#include "ui/screens/home/MainMenuBtnHelper.h"
#include "ui/screens/level_complete/ClassicLevelClearPopupHelperNew.h"
#include "ui/screens/loading/UILoading.h"
#include "ui/screens/meanings/DictionaryUI.h"
#include "ui/screens/popups/PopupAction.h"
#include "ui/screens/popups/PopupMessage.h"
#include "ui/screens/settings/SettingPopupMgr.h"
#include "ui/tutorial/ButtonPointer.h"
#include "ui/tutorial/UIPanelTutorial.h"

namespace quorvel::UIWrapperIndex {

// Views by type (ui/framework/UIWrapper.h).
using UIWrapper::CheckUIOpeningAndClose;
using UIWrapper::CloseUI;
using UIWrapper::GetUI;
using UIWrapper::GetUILayerChildCount;
using UIWrapper::IsOpeningPopupOrTutorial;
using UIWrapper::IsUIOpening;
using UIWrapper::IsUIOpeningInLayer;
using UIWrapper::OpenUI;

// Each view of its type, from the header of the view.
using UIWrapper::GetCoinDisplayState;
using UIWrapper::GetDictionaryUI;
using UIWrapper::GetGameplayUI;
using UIWrapper::GetMainMenuBtnHelper;
using UIWrapper::GetShopDisplayNew;
using UIWrapper::GetTopNotify;
using UIWrapper::GetUIBackgroudWeeklyEvent;
using UIWrapper::GetUIDecoration;
using UIWrapper::GetUILeaderboard;
using UIWrapper::GetUILevelClear;
using UIWrapper::GetUILoading;
using UIWrapper::GetUIPanelTutorial;
using UIWrapper::GetUIPopupConfirmDecor;
using UIWrapper::GetUISetting;
using UIWrapper::GetUITeamChat;
using UIWrapper::GetUITeamGroup;
using UIWrapper::GetUITeamTournament;
using UIWrapper::GetUITournament;
using UIWrapper::GetUITutorialMissionVarB;

// Messages and questions (ui/screens/popups/).
using UIWrapper::IsNoInternet;
using UIWrapper::IsNoInternetAndShowPopup;
using UIWrapper::OpenPopupAction;
using UIWrapper::OpenPopupMesEndGame;
using UIWrapper::OpenPopupMessage;
using UIWrapper::OpenPopupNoAdAvailable;
using UIWrapper::OpenPopupRestorePurchasedSuccess;
using UIWrapper::ShowNoInternetConnectionPopup;

// The loading cover (ui/screens/loading/).
using UIWrapper::CloseUILoading;
using UIWrapper::OpenCloseUILoading;
using UIWrapper::OpenUILoading;

// The account (backend/).
using UIWrapper::OpenUICloudData;
using UIWrapper::OpenUICompensate;
using UIWrapper::OpenUILogoutIns;
using UIWrapper::OpenUISyncDataCloudDone;

// The shop, the offers, the piggy bank and the ads (monetization/).
using UIWrapper::OpenAdsBreakLoading;
using UIWrapper::OpenHolidayOffer;
using UIWrapper::OpenLoopBundleV2;
using UIWrapper::OpenOneTimeOffer;
using UIWrapper::UpdateUIPiggyBank;

// The weekly event (events/weekly/).
using UIWrapper::EnableWeeklyEventBG;
using UIWrapper::IsUsedBGEvent;
using UIWrapper::OpenPopupBlockTutorial;
using UIWrapper::OpenUIPopupTutWEVer2;

// The leaderboards and the decoration (progression/).
using UIWrapper::FinishTutorial;
using UIWrapper::HandleDecorationMark;
using UIWrapper::OpenDecoration;
using UIWrapper::OpenDecorFreeGift;
using UIWrapper::OpenPopupConfirmDecor;
using UIWrapper::OpenPopupDecorEffect;
using UIWrapper::ReloadUIDecoration;
using UIWrapper::RemoveLayerDecorTutorial;
using UIWrapper::SetupArrowPositionTutorialLeaderboard;
using UIWrapper::SetupLayerDecorTutorial;
using UIWrapper::SetupTickObject;
using UIWrapper::ShowLoadingLeaderboard;
using UIWrapper::UIDecorSetupTutorial;

// The quests (engagement/quests/).
using UIWrapper::OpenUIMissionFullVarB;
using UIWrapper::OpenUIMissionPanelVarA;

// Rewards (ui/rewards/).
using UIWrapper::GetRewardString;
using UIWrapper::GetTokenIconString;
using UIWrapper::OpenItemsIAPPuchased;
using UIWrapper::OpenUIPopupRewards;
using UIWrapper::OpenUIPopupRewardsAllGame;

// The tournament and the word race (events/).
using UIWrapper::OpenPopupTournamentTutorial;
using UIWrapper::OpenTournamentMainScreen;
using UIWrapper::OpenUIPopupTutWordRace;
using UIWrapper::SetupArrowPositionTutorialTournament;
using UIWrapper::ShowLoadingTournament;

// The teams (teams/).
using UIWrapper::OpenPopupEditTeam;
using UIWrapper::OpenPopupLeaveTeam;
using UIWrapper::OpenPopupTeamInfo;
using UIWrapper::OpenPopupTeamTournamentTutorial;
using UIWrapper::OpenPopupTeamTutorial;
using UIWrapper::OpenTeamTournamentCompleteScreen;
using UIWrapper::OpenTeamTournamentMainScreen;
using UIWrapper::OpenUITeamChat;
using UIWrapper::OpenUITeamGroup;
using UIWrapper::SetupArrowPositionTutorialTeamFeature;
using UIWrapper::SetupArrowPositionTutorialTeamTournament;
using UIWrapper::ShowLoadingTeamTournament;

// Beyond those, the game's own: HasView and IsPopupShowing (ui/framework/), OpenLevelClear, ShowTopNotify and
// SetupLayerTutorial (ui/), the team messages of teams/TeamShortcuts.h.
using UIWrapper::HasView;
using UIWrapper::IsPopupShowing;
using UIWrapper::OpenLevelClear;
using UIWrapper::SetupLayerTutorial;
using UIWrapper::ShowTopNotify;

} // namespace quorvel::UIWrapperIndex
