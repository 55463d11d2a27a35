/*
 * Exercises the UIWrapper shortcuts in a running game: typed getters, loading covers, the quest
 * panel and the tutorial arrows. The getters, covers and arrows are each laid out as a table of
 * functions, and one loop puts every row through the same checks. Where a getter or an arrow
 * shortcut has opened a view, the loop closes it and waits a second before the next row, so that
 * rows don't meet each other's views.
 */
#include "ui/framework/UIWrapper.h"

#include "engagement/quests/MissionTables.h"
#include "engagement/quests/QuestShortcuts.h"
#include "engagement/quests/UITutorialMissionVarB.h"
#include "engine/storage/Preferences.h"
#include "events/tournament/TournamentScreens.h"
#include "events/tournament/TournamentViews.h"
#include "events/weekly/WEScreens.h"
#include "monetization/shop/ShopDisplayNew.h"
#include "progression/decoration/UIDecoration.h"
#include "progression/decoration/UIPopupConfirmDecor.h"
#include "progression/leaderboards/UILeaderboard.h"
#include "progression/leaderboards/UILeaderboardTutorial.h"
#include "support/driver/GameTest.h"
#include "teams/TeamGetters.h"
#include "teams/button/UITeamTutorial.h"
#include "teams/chat/UITeamChat.h"
#include "teams/find/UITeamGroup.h"
#include "teams/tournament/TeamTournamentScreens.h"
#include "ui/screens/meanings/DictionaryUI.h"
#include "ui/tutorial/UIPanelTutorial.h"

namespace quorvel {
namespace {

using UIWrapperTest = GameTest;

/// A typed getter: the view of its type, made and shown first where it opens.
struct Getter {
    UIType type;
    std::function<Ref<UIViewBase>()> get;
    // True where a plain get makes and shows a view that was not there yet. Where it is false, the
    // answer may be null until something else has made the view.
    bool opens;
};

TEST_F(UIWrapperTest, EachTypedGetterAnswersTheViewOfItsTypeMadeWhereItOpens)
{
    device.Wait(5);
    using namespace UIWrapper;
    // The getters return references to different view types. Each lambda converts its result to
    // the common base, so that one table and one loop can serve them all.
    const std::vector<Getter> getters = {
        {UIType::UILeaderboard, [] { return GetUILeaderboard().As<UIViewBase>(); }, true},
        {UIType::PanelTutorial, [] { return GetUIPanelTutorial().As<UIViewBase>(); }, true},
        {UIType::UIDictionary, [] { return GetDictionaryUI().As<UIViewBase>(); }, true},
        {UIType::TutorialMissionVarB, [] { return GetUITutorialMissionVarB().As<UIViewBase>(); }, true},
        {UIType::UITournament, [] { return GetUITournament().As<UIViewBase>(); }, true},
        {UIType::UITeamTournament, [] { return GetUITeamTournament().As<UIViewBase>(); }, true},
        {UIType::UITeamChat, [] { return GetUITeamChat().As<UIViewBase>(); }, true},
        {UIType::UITeamGroup, [] { return GetUITeamGroup().As<UIViewBase>(); }, true},
        {UIType::ShopDisplayNew, [] { return GetShopDisplayNew().As<UIViewBase>(); }, false},
        {UIType::UIBackgroudWeeklyEvent, [] { return GetUIBackgroudWeeklyEvent().As<UIViewBase>(); }, false},
        {UIType::DecorationUI, [] { return GetUIDecoration().As<UIViewBase>(); }, false},
        {UIType::UIPopupConfirmDecor, [] { return GetUIPopupConfirmDecor(false).As<UIViewBase>(); }, false},
    };
    for (const Getter& getter : getters) {
        SCOPED_TRACE(std::string(InfoOf(getter.type).Name));
        const Ref<UIViewBase> view = getter.get();
        // A view held by the scene is answered even by a getter that opens nothing. The other rows
        // with opens set to false must answer null here, since nothing has made their views yet.
        const bool isSceneView = InfoOf(getter.type).Held == HeldAs::SceneView;
        EXPECT_EQ(bool(view), getter.opens || isSceneView);
        // Comparing the bare pointers covers both outcomes: the same view on both sides, or null
        // on both.
        EXPECT_EQ(view.Get(), GetUI(getter.type, false).Get());
        if (getter.opens) {
            EXPECT_TRUE(IsUIOpening(getter.type)) << "a view never made is made and shown";
            CloseUI(getter.type);
            device.Wait(1);
        }
    }
    // One that does not open answers the view once it is made.
    ASSERT_TRUE(GetUIPopupConfirmDecor(true));
    EXPECT_TRUE(IsUIOpening(UIType::UIPopupConfirmDecor));
}

TEST_F(UIWrapperTest, TheLoadingShortcutsShowAndEndEachScreensCoverWithoutAMessage)
{
    device.Wait(5);
    using namespace UIWrapper;
    struct Cover {
        const char* name;
        std::function<void(bool)> show;
        // A function rather than a stored reference, because these getters open a view that isn't
        // made yet. Building the table thus opens nothing, and the cover is looked up after show
        // has run.
        std::function<Ref<SceneObject>()> cover;
    };
    const std::vector<Cover> covers = {
        {"leaderboard", ShowLoadingLeaderboard, [] { return GetUILeaderboard()->Loading; }},
        {"tournament", ShowLoadingTournament, [] { return GetUITournament()->Loading; }},
        {"team tournament", ShowLoadingTeamTournament, [] { return GetUITeamTournament()->Loading; }},
    };
    for (const Cover& cover : covers) {
        SCOPED_TRACE(cover.name);
        cover.show(true);
        EXPECT_TRUE(cover.cover()->IsActiveSelf());
        cover.show(false);
        EXPECT_FALSE(cover.cover()->IsActiveSelf());
        // Gives a message that the ending might have raised a second to appear, since a check made
        // at once could miss it.
        device.Wait(1);
        EXPECT_FALSE(IsUIOpening(UIType::PopupMessage)) << "an end that is no time-out says nothing";
    }
}

TEST_F(UIWrapperTest, TheQuestsOfVariantBReportTheirStartOnceAtTheFirstOpening)
{
    device.Wait(5);
    // Set to 1 first, so that the 0 read at the end must have been written by the opening.
    Preferences::SetInt(MissionConfig::MissionTrackingResetKey, 1);
    UIWrapper::OpenUIMissionFullVarB();
    EXPECT_TRUE(UIWrapper::IsUIOpening(UIType::UIMissionPanelVarB));
    EXPECT_EQ(Preferences::GetInt(MissionConfig::MissionTrackingResetKey), 0);
}

TEST_F(UIWrapperTest, EachArrowShortcutOpensItsLessonAndPointsJustRightOfThePoint)
{
    device.Wait(5);
    using namespace UIWrapper;
    struct Pointer {
        UIType type;
        std::function<void(Vec2)> point;
        // Called after the point shortcut, when the lesson is open and its arrow can be reached.
        std::function<Ref<SceneObject>()> arrow;
    };
    const std::vector<Pointer> pointers = {
        {UIType::UILeaderboardTutorial, SetupArrowPositionTutorialLeaderboard,
         [] { return GetUI<UILeaderboardTutorial>(UIType::UILeaderboardTutorial)->TransformArrow; }},
        {UIType::UITournamentTutorial, SetupArrowPositionTutorialTournament,
         [] { return GetUI<UITournamentTutorial>(UIType::UITournamentTutorial)->TransformArrow; }},
        {UIType::UITeamTutorial, SetupArrowPositionTutorialTeamFeature,
         [] { return GetUI<UITeamTutorial>(UIType::UITeamTutorial)->TransformArrow; }},
        {UIType::UITeamTournamentTutorial, SetupArrowPositionTutorialTeamTournament,
         [] { return GetUI<UITeamTournamentTutorial>(UIType::UITeamTournamentTutorial)->TransformArrow; }},
    };
    const Vec2 button{-3, 4.5f};
    for (const Pointer& pointer : pointers) {
        SCOPED_TRACE(std::string(InfoOf(pointer.type).Name));
        pointer.point(button);
        ASSERT_TRUE(IsUIOpening(pointer.type));
        // This reference is kept through the close and the reopening, so the final check looks at
        // the same arrow object that was shown before.
        const Ref<SceneObject> arrow = pointer.arrow();
        EXPECT_TRUE(arrow->IsActive());
        // The button stands at (-3, 4.5), so the arrow belongs at (-0.5, 4.5): 2.5 to the right,
        // at the same height. The tolerance is there for float rounding.
        EXPECT_NEAR(arrow->Position().x, button.x + 2.5f, 1e-4f);
        EXPECT_NEAR(arrow->Position().y, button.y, 1e-4f);
        CloseUI(pointer.type);
        device.Wait(1);
        // Opened directly this time, without a point. An arrow left active by the earlier call
        // would show up here.
        OpenUI(pointer.type);
        EXPECT_FALSE(arrow->IsActiveSelf()) << "an opening of its own shows no arrow";
        CloseUI(pointer.type);
        device.Wait(1);
    }
}

} // namespace
} // namespace quorvel
