/*
 * Keeps one table of the game's views and turns it into an enum, so that a view's number, name,
 * holding and layer all come from a single row. The list takes another macro as its argument and
 * applies it to each row. UIType is made by keeping the first column alone; the other two are
 * spelled like the enumerators of HeldAs and UILayer, so that another expansion can use them.
 * InfoOf gives a row back at run time as a UITypeInfo. RegisterView takes a view's layer from
 * there, and its name for the error about a second registration.
 */
#pragma once

#include <string_view>

// Every view: its name, whether it stands in the scene from the start or is made on first open, and its layer. The
// position in this list is the stored value, so add at the end only.
#define QUORVEL_UI_TYPES(X)                                                                                            \
    X(Loading, SceneView, AlwaysOnTop)                                                                                 \
    X(Setting, SceneView, Popup)                                                                                       \
    X(MainMenuBtnHelper, SceneView, Hub)                                                                               \
    X(GameplayUI, SceneView, Hub)                                                                                      \
    X(PopupOneTimeOffer, Template, Popup)                                                                              \
    X(PopupLoopBundle, Template, Popup)                                                                                \
    X(PopupDataCloud, Template, Popup)                                                                                 \
    X(UISaveProgress, Template, Popup)                                                                                 \
    X(UISyncDone, Template, Popup)                                                                                     \
    X(UILogout, Template, Popup)                                                                                       \
    X(HolidayOffer, Template, Popup)                                                                                   \
    X(UIMissionPanelVarA, Template, Popup)                                                                             \
    X(UIMissionDetailsVarA, Template, Popup)                                                                           \
    X(UIPopupRewards, Template, Popup)                                                                                 \
    X(UIMissionPanelVarB, Template, Popup)                                                                             \
    X(UIPopupRewardsAllGame, Template, Popup)                                                                          \
    X(UIPopupTutWEVer2, Template, Popup)                                                                               \
    X(UILuckyWheel, Template, Popup)                                                                                   \
    X(UIPopupBlockTutorial, Template, Popup)                                                                           \
    X(PopupWinMore, Template, Popup)                                                                                   \
    X(UIBlockEvent, Template, Popup)                                                                                   \
    X(PopupReceiveGift, Template, Popup)                                                                               \
    X(WeeklyEventTutorial, Template, Popup)                                                                            \
    X(UIBackgroudWeeklyEvent, SceneView, Background)                                                                   \
    X(DecorationUI, Template, Popup)                                                                                   \
    X(PopupInvalid, Template, Popup)                                                                                   \
    X(UIPopupConfirmDecor, Template, Popup)                                                                            \
    X(UIDecorTutorial, Template, Popup)                                                                                \
    X(UIDecorSalePopUp, Template, Popup)                                                                               \
    X(DecorFreeGift, Template, Popup)                                                                                  \
    X(UIPopupDecorEffect, Template, Popup)                                                                             \
    X(UILeaderboard, Template, Popup)                                                                                  \
    X(UILeaderboardTutorial, Template, Popup)                                                                          \
    X(PopupMessage, SceneView, Popup)                                                                                  \
    X(PopupAction, SceneView, Popup)                                                                                   \
    X(UIPiggyBank, Template, Popup)                                                                                    \
    X(PiggyBankInfo, Template, Popup)                                                                                  \
    X(PopupUserSurvey, Template, Popup)                                                                                \
    X(CoinDisplayState, SceneView, Hub)                                                                                \
    X(ClassicLevelClearPopupHelperNew, SceneView, Hub)                                                                 \
    X(TopNotify, SceneView, Hub)                                                                                       \
    X(PopupQuitGame, Template, Popup)                                                                                  \
    X(PopupSpecialBundle, SceneView, Popup)                                                                            \
    X(PopupRateGame, Template, Popup)                                                                                  \
    X(UIDailyRewardV1, SceneView, Popup)                                                                               \
    X(UIDailyRewardV2Gift, SceneView, Popup)                                                                           \
    X(UIDailyRewardV2Panel, SceneView, Popup)                                                                          \
    X(UIDailyRewardV2Info, SceneView, Popup)                                                                           \
    X(PopupRewardedAds, SceneView, Popup)                                                                              \
    X(TutorialMissionVarB, Template, Popup)                                                                            \
    X(PanelTutorial, Template, Tutorial)                                                                               \
    X(ShopDisplayNew, SceneView, Popup)                                                                                \
    X(ChapterScroller, SceneView, Popup)                                                                               \
    X(UIDailyChallenge, Template, Hub)                                                                                 \
    X(DailyChallengeGallery, Template, Hub)                                                                            \
    X(PreventClick, SceneView, AlwaysOnTop)                                                                            \
    X(UIDictionary, Template, Popup)                                                                                   \
    X(UIFirstTimeReward, Template, Popup)                                                                              \
    X(UIAdsBreakLoading, Template, AlwaysOnTop)                                                                        \
    X(UITournament, Template, Popup)                                                                                   \
    X(UITournamentTutorial, Template, Popup)                                                                           \
    X(UITournamentComplete, Template, Popup)                                                                           \
    X(UIWordRace, Template, Popup)                                                                                     \
    X(UIWordRaceTutorial, Template, Popup)                                                                             \
    X(UIWordRaceComplete, Template, Popup)                                                                             \
    X(UIBattlePass, Template, Popup)                                                                                   \
    X(UIBattlePassBuyOrIntroducePopUp, Template, Popup)                                                                \
    X(UIBattlePassInfo, Template, Popup)                                                                               \
    X(UIBattlePassPostBPRewards, Template, Popup)                                                                      \
    X(UIBattlePassEnded, Template, Popup)                                                                              \
    X(CheatTool, Template, AlwaysOnTop)                                                                                \
    X(UITeamChat, Template, Popup)                                                                                     \
    X(UITeamGroup, Template, Popup)                                                                                    \
    X(PopupTeamInfo, Template, Popup)                                                                                  \
    X(PopupDesignBadge, Template, Popup)                                                                               \
    X(UITeamTutorial, Template, Popup)                                                                                 \
    X(PopupEditTeam, Template, Popup)                                                                                  \
    X(UITeamTournament, Template, Popup)                                                                               \
    X(UITeamTournamentTutorial, Template, Popup)                                                                       \
    X(UITeamTournamentComplete, Template, Popup)                                                                       \
    X(PopupLeaveTeam, Template, Popup)                                                                                 \
    X(UISoftPNPermission, Template, Popup)                                                                             \
    X(PopupCompensate, Template, AlwaysOnTop)                                                                          \
    X(PopupSignIn, Template, Popup)                                                                                    \
    X(PurchaseSheet, Template, AlwaysOnTop)                                                                            \
    X(HouseAdBanner, Template, AlwaysOnTop)                                                                            \
    X(HouseAdCard, Template, AlwaysOnTop)

namespace quorvel {

// The values follow the rows: None is 0, Loading 1, Setting 2, MainMenuBtnHelper 3, and so on. A
// row put in between, moved or removed would shift the numbers after it, and a number kept from
// before would then mean another view. Renaming a row keeps its number. A std::map keyed by this
// type, such as RegisteredViews, is walked in the order of the rows.
enum class UIType {
    // Takes 0, so that a value-initialised UIType names no view. The table has no row for it, so
    // code that indexes an array built from the rows must subtract one or give None an entry of
    // its own: Loading is value 1 but row 0.
    None,
// Keeps the first column and drops the other two, so the row for Setting becomes just "Setting,".
// The comma in the replacement separates the enumerators, and C++ allows the one left after the
// last. Because the dropped words never reach the compiler proper, HeldAs and UILayer can be
// declared further down. A new column in the table needs a new parameter here and in any other
// macro that is passed to the list.
#define QUORVEL_NAME(name, heldAs, layer) name,
    // The same name in two rows fails to compile here, as an enum cannot hold an enumerator twice.
    // When a row is added at the end, the row before it needs a backslash, or the list stops
    // early. The helper is undefined right afterwards, since macros ignore namespaces and would
    // reach whoever includes this header; the list itself stays defined for other expansions.
    QUORVEL_UI_TYPES(QUORVEL_NAME)
#undef QUORVEL_NAME
};

// The layers count up from 0 without gaps, so Max is 7 and a layer below it can index an array of
// that length. WorldSpace is 8 and Undefine 9, both past the end of such an array, so they have to
// be dealt with before a layer is used as an index. A new canvas layer goes before Max, which then
// counts it by itself.
enum class UILayer {
    // The value 0, and so what a zeroed UILayer holds. An unset layer has to be written as
    // Undefine; it does not come about by value-initialising.
    Bottom,
    // UIBackgroudWeeklyEvent is the one row stored on this layer.
    Background,
    // A layer does not tell how its views are held: GameplayUI is a scene view and
    // UIDailyChallenge a template, and both are stored here. Nor does a view's name tell its
    // layer. ClassicLevelClearPopupHelperNew is a hub view, so while it stands on its stored layer
    // IsOpeningPopupOrTutorial does not ask about it.
    Hub,
    Menu,
    // The layer that most rows name. IsOpeningPopupOrTutorial asks about this one and Tutorial, so
    // moving a row from here to Hub or AlwaysOnTop also takes the view out of that check.
    Popup,
    // PanelTutorial is the one row stored here; tutorials such as UILeaderboardTutorial and
    // UIDecorTutorial are on Popup. IsPopupShowing passes over whatever is drawn at
    // theme::Order::Tutorial or above, so a veil at that order does not count as a popup.
    Tutorial,
    // The last layer with a canvas, value 6. IsOpeningPopupOrTutorial does not ask about it, so a
    // view stored here, such as PurchaseSheet or PopupCompensate, does not make that check true.
    AlwaysOnTop,
    /// The number of layer canvases.
    Max,
    /// Not on any canvas.
    WorldSpace,
    /// As an argument, the view's stored layer; as a result, a view that nobody registered.
    Undefine,
};

// The enumerators are spelled exactly as in the table's second column, so renaming one means
// changing its rows too. The choice also bears on registration: a scene view has to be registered
// before the UIManager is created, and ViewOptions::startsShown is meant for scene views alone.
enum class HeldAs { SceneView, Template };

// One row of the table as data. It is an aggregate whose fields stand in the order of the columns,
// so a braced row such as {"Setting", HeldAs::SceneView, UILayer::Popup} fills it directly.
// Changing the order of the fields would break initialisers of that kind.
struct UITypeInfo {
    // Refers to characters that it does not own, so they must outlive the info; a string literal
    // does. A string_view does not promise a terminating zero, so copy it into a std::string
    // before handing it to something that needs one.
    std::string_view Name;
    HeldAs Held;
    // RegisterView copies this into UIAssetInit::Layer, so the registry holds the layer as it was
    // at registration. A caller of OpenUI can still name another one.
    UILayer Layer;
};

// Must answer for a row whether or not its view is registered: RegisterView asks for the layer
// before it knows if the type is taken, and asks again for the name when it is.
const UITypeInfo& InfoOf(UIType type);

} // namespace quorvel
