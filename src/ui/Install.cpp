/*
 * Puts the interface together in three steps: the start-up screen with its queue, then the
 * managers and views, then the canvas that carries the UIManager. Managers are added to the scene
 * as objects at once, while views are registered as a type under a UIType, some with a drawing
 * order. Three of the managers are also bound to ports, so that callers can reach them through an
 * interface.
 */
#include "ui/Install.h"

#include "engine/canvas/Canvas.h"
#include "theme/Order.h"
#include "ui/CoreViews.h"
#include "ui/coins/CoinDisplayState.h"
#include "ui/coins/CoinEffect.h"
#include "ui/framework/Backkey.h"
#include "ui/framework/SceneTranslate.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/ViewRegistry.h"
#include "ui/rewards/UIFirstTimeReward.h"
#include "ui/rewards/UIPopupReward.h"
#include "ui/rewards/UIPopupRewardAllGame.h"
#include "ui/rewards/effects/RewardItemEffect.h"
#include "ui/rewards/effects/UIEventRewardFlyItemController.h"
#include "ui/screens/chapters/ChapterScroller.h"
#include "ui/screens/gameplay/GameplayUI.h"
#include "ui/screens/gameplay/TopNotify.h"
#include "ui/screens/home/MainMenuBtnHelper.h"
#include "ui/screens/level_complete/ChapterRewardManager.h"
#include "ui/screens/level_complete/ClassicLevelClearPopupHelperNew.h"
#include "ui/screens/loading/UILoading.h"
#include "ui/screens/meanings/DictionaryScreen.h"
#include "ui/screens/opinions/PopupRateGame.h"
#include "ui/screens/popups/PopupAction.h"
#include "ui/screens/popups/PopupMessage.h"
#include "ui/screens/popups/PopupQuitGame.h"
#include "ui/screens/settings/SettingPopupMgr.h"
#include "ui/screens/startup/UILoadingEntrance.h"
#include "ui/screens/survey/PopupUserSurvey.h"
#include "ui/screens/survey/UserSurveyBtn.h"
#include "ui/sound/SoundManager.h"
#include "ui/tutorial/TutorialManager.h"
#include "ui/tutorial/UIPanelTutorial.h"
#include "utils/timing/CustomStopwatch.h"

namespace quorvel {

void InstallStartUpScreen(SceneObject& root)
{
    root.AddChild<CustomUtils::CustomStopwatchManagerSingleton>("CustomStopwatchManager");
    root.AddChild<SequenceFunctionMgr>("SequenceFunctionMgr");
    // Takes a Build function where the lines above name a component type. CoreViews later reaches
    // this screen and the queue through Instance(), so both have to be in the scene before its
    // calls come in.
    root.Instantiate("UILoadingEntrance", UILoadingEntrance::Build);
}

void InstallUi(SceneObject& root)
{
    root.AddChild<SoundManager>("SoundManager");
    root.AddChild<BackkeyMgr>("BackkeyMgr");
    root.AddChild<SceneTranslate>("SceneTranslate");
    root.AddChild<ChapterRewardManager>("ChapterRewardManager");

    // CoinEffect makes its pool of coins in OnRegistered and the coin counter calls it through
    // Instance(), so it has to be here before the first coins fly.
    root.AddChild<CoinEffect>("CoinEffect");
    root.AddChild<RewardItemEffect>("RewardItemEffect");
    root.AddChild<UIEventRewardFlyItemController>("EventRewardFlyItems");
    RegisterFeatureButton(ButtonSlot::UserSurvey, UserSurveyBtn::Build);
    // AddChild returns the new component, which Bind then offers under the port's type. CoreViews,
    // for one, can be bound this way because it derives from ViewsPort.
    Bind<DictionaryScreenPort>(root.AddChild<DictionaryScreen>("DictionaryScreen"));
    Bind<ViewsPort>(root.AddChild<CoreViews>("CoreViews"));
    Bind<TutorialPort>(root.AddChild<TutorialManager>("TutorialManager"));

    RegisterView<PreventClick>(UIType::PreventClick);
    RegisterView<UILoading>(UIType::Loading);
    // This is only the counter's resting order: RefreshLayerCoin raises its canvas while coins fly
    // or while the shop or a rewarded ad is open.
    RegisterView<CoinDisplayState>(UIType::CoinDisplayState, {.order = theme::Order::CoinCounter});
    RegisterView<MainMenuBtnHelper>(UIType::MainMenuBtnHelper, {.order = theme::Order::Home});
    // The one view in this list that is marked to start shown.
    RegisterView<GameplayUI>(UIType::GameplayUI, {.order = theme::Order::GameplayScreen, .startsShown = true});
    RegisterView<TopNotify>(UIType::TopNotify, {.order = theme::Order::Notice});
    RegisterView<UIPanelTutorial>(UIType::PanelTutorial);
    RegisterView<ChapterScroller>(UIType::ChapterScroller);
    RegisterView<SettingPopupMgr>(UIType::Setting);
    RegisterView<DictionaryUI>(UIType::UIDictionary);
    // CoreViews::QueueRatingPopup checks for this view first and queues nothing without it.
    RegisterView<PopupRateGame>(UIType::PopupRateGame);
    RegisterView<PopupUserSurvey>(UIType::PopupUserSurvey);
    RegisterView<PopupMessage>(UIType::PopupMessage);
    RegisterView<PopupAction>(UIType::PopupAction);
    RegisterView<PopupQuitGame>(UIType::PopupQuitGame);
    RegisterView<ClassicLevelClearPopupHelperNew>(UIType::ClassicLevelClearPopupHelperNew,
                                                  {.order = theme::Order::LevelComplete});
    RegisterView<UIPopupReward>(UIType::UIPopupRewards);
    RegisterView<UIPopupRewardAllGame>(UIType::UIPopupRewardsAllGame);
    RegisterView<UIFirstTimeReward>(UIType::UIFirstTimeReward);
}

void AddMainCanvas(SceneObject& root)
{
    SceneObject& canvas = root.AddChild("MainCanvas");
    // The main canvas sorts at 0. The scaler and the UIManager go on the same object, with the
    // UIManager last, so the canvas is already there when it is added.
    canvas.Add<Canvas>(0);
    canvas.Add<CanvasScaler>();
    canvas.Add<UIManager>();
}

} // namespace quorvel
