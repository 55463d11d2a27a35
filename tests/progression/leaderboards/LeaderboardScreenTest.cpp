#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "game/PlayerPrefKey.h"
#include "game/profile/UserProfile.h"
#include "progression/decoration/DecorationManager.h"
#include "progression/decoration/DecorationSetting.h"
#include "progression/leaderboards/LeaderboardManager.h"
#include "progression/leaderboards/UIButtonLeaderboard.h"
#include "progression/leaderboards/UILeaderboard.h"
#include "progression/leaderboards/UILeaderboardTutorial.h"
#include "support/driver/Autoplay.h"
#include "support/driver/GameTest.h"
#include "support/driver/Progress.h"
#include "support/driver/Sight.h"
#include "ui/coins/CoinDisplayState.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/framework/UIWrapper.h"
#include "ui/screens/level_complete/ClassicLevelClearPopupHelperNew.h"

#include <algorithm>
#include <functional>

namespace quorvel {
namespace {

TEST(LeaderboardCountdown, CountsToTheStartOfTheNextUtcMonth)
{
    struct Case {
        DateTime utcNow;
        const char* text;
    };
    for (const Case& c : {Case{DateTime(2027, 1, 31, 23, 59, 30), "RESET IN: 0 days 0 hrs 0 mins 30 secs"},
                          Case{DateTime(2028, 2, 1), "RESET IN: 29 days 0 hrs 0 mins 0 secs"},
                          Case{DateTime(2027, 2, 1), "RESET IN: 28 days 0 hrs 0 mins 0 secs"},
                          Case{DateTime(2027, 4, 10, 13, 5, 1), "RESET IN: 20 days 10 hrs 54 mins 59 secs"}})
        EXPECT_EQ(UILeaderboard::CountdownText(UILeaderboard::SecondsToReset(c.utcNow)), c.text) << c.text;
    EXPECT_EQ(UILeaderboard::GetMonthDuration(DateTime(2027, 4, 30, 12)), 30 * 86400);
}

/// The first active object of that name, if one is.
Ref<SceneObject> ShownObject(std::string_view name)
{
    Ref<SceneObject> found;
    const std::function<void(SceneObject&)> visit = [&](SceneObject& object) {
        if (!object.IsActive() || found)
            return;
        if (object.Name() == name)
            found = Ref<SceneObject>(object);
        for (int i = 0; i < object.ChildCount(); ++i)
            visit(object.Child(i));
    };
    visit(Scene::Root());
    return found;
}

/// The leaderboard button that is in the scene and shows.
Ref<UIButtonLeaderboard> ShownLessonButton()
{
    Ref<UIButtonLeaderboard> found;
    const std::function<void(SceneObject&)> visit = [&](SceneObject& object) {
        if (!object.IsActive() || found)
            return;
        if (const Ref<UIButtonLeaderboard> button = object.Get<UIButtonLeaderboard>();
            button && button->BtnLeaderboard->Object().IsActive())
            found = button;
        for (int i = 0; i < object.ChildCount(); ++i)
            visit(object.Child(i));
    };
    visit(Scene::Root());
    return found;
}

class LeaderboardScreenTest : public GameTest {
protected:
    static UILeaderboard& Screen() { return *UIWrapper::GetUI<UILeaderboard>(UIType::UILeaderboard); }

    /// Pushes the rows up by most of the list's height.
    void ScrollDown()
    {
        const Vec2 middle = Screen().Scroller->Object().Position();
        const std::array<Vec2, 3> stroke{middle + Vec2{0, -2.5f}, middle + Vec2{0, 0}, middle + Vec2{0, 2.5f}};
        player.Stroke(stroke, 4);
        device.Wait(1);
    }

    /// A player through the decoration tutorial at level 3, served decoration on, two levels later.
    void ServeTheBoardsAfterTheDecorationTutorial()
    {
        device.Wait(2);
        Preferences::SetInt(PlayerPrefKey::RemoteConfigEnableDecorLeaderboardKey, 3);
        Preferences::SetInt(DecorationSetting::DecorTutFinishedKey, 1);
        Preferences::SetInt(DecorationSetting::LevelFinishTutorialDecorKey, 1);
        UserProfile::Instance()->SetHighestLevel(14);
        DecorationManager::Instance()->IsFinishedTutorialFlag = true;
        DecorationManager::Instance()->HandleFetchedRemoteConfigDone();
    }
};

TEST_F(LeaderboardScreenTest, APlayerWithNoScoreSeesNotRankedAndPagesThroughTheResidents)
{
    device.Wait(3);
    UIWrapper::OpenUI(UIType::UILeaderboard);
    player.Expect("Leaderboard");
    player.Expect("N/A");
    const LeaderboardInfoGroup& board = LeaderboardManager::Instance()->Groups.Get(true, true);
    player.WaitUntil([&board] { return board.ListUser.size() == 15; }, "the first page");

    // Scrolled to the last row loaded, the next page comes, one after another.
    for (int scroll = 0; scroll < 30 && board.ListUser.size() < 45; ++scroll)
        ScrollDown();
    EXPECT_GE(board.ListUser.size(), 45U);
    // Each page grows the list where it stands: the row that asked for it stays in sight.
    device.Wait(1);
    const LeaderboardScroller& rows = *Screen().Scroller;
    EXPECT_GT(rows.Scroller().Offset() / (rows.defaultCellSize + rows.spacing), 20)
        << "the list went back to its start";
    for (std::size_t place = 0; place < board.ListUser.size(); ++place)
        ASSERT_EQ(board.ListUser[place].Rank, int(place) + 1);
    EXPECT_TRUE(Sight().Shows("Level"));

    // The boards count brilliance: the coin counter is away while they show.
    EXPECT_FALSE(UIWrapper::GetCoinDisplayState()->Object().IsActive());

    // The month's board, and back.
    player.Tap("Monthly");
    player.Expect("RESET IN:");
    player.Tap("All time");
    player.ExpectNo("RESET IN:");
    player.Tap("Close");
    player.ExpectNo("Leaderboard");
    EXPECT_TRUE(UIWrapper::GetCoinDisplayState()->Object().IsActive());
}

TEST_F(LeaderboardScreenTest, ATimeOutAfterTheCloseButtonTellsNothing)
{
    device.Wait(3);
    UIWrapper::OpenUI(UIType::UILeaderboard);
    player.Expect("Leaderboard");
    player.Tap("Close");
    player.ExpectNo("Leaderboard");
    // A page that was still awaited times out after the screen went: no notice of the connection.
    Screen().EndLoadingTimeOut(true);
    device.Wait(1);
    EXPECT_FALSE(UIWrapper::IsUIOpening(UIType::PopupMessage));

    // Opened again, a time-out is told.
    UIWrapper::OpenUI(UIType::UILeaderboard);
    player.Expect("Leaderboard");
    Screen().EndLoadingTimeOut(true);
    device.Wait(1);
    EXPECT_TRUE(UIWrapper::IsUIOpening(UIType::PopupMessage));
}

TEST_F(LeaderboardScreenTest, TheListStopsAtTheMostRowsABoardShows)
{
    device.Wait(3);
    UIWrapper::OpenUI(UIType::UILeaderboard);
    LeaderboardInfoGroup& board = LeaderboardManager::Instance()->Groups.Get(true, true);
    player.WaitUntil([&board] { return board.ListUser.size() == 15; }, "the first page");

    // The page asked for at rank 105 brings the rows up to rank 120.
    board.IndexLoad = 7;
    board.ListUser.clear();
    for (int rank = 1; rank <= 120; ++rank)
        board.ListUser.push_back({.Name = "Resident", .Rank = rank, .Brilliance = 1000 - rank});
    Screen().Scroller->Init(true, true);
    ASSERT_EQ(Screen().Scroller->CellData().size(), std::size_t(DecorationSetting::MaxNumberItemLeaderboard));
    EXPECT_EQ(Screen().Scroller->CellData().back().Rank, 110);
}

TEST_F(LeaderboardScreenTest, ThePlayersOwnCardShowsTheLevelReachedHere)
{
    device.Wait(3);
    UIWrapper::OpenUI(UIType::UILeaderboard);
    const LeaderboardInfoGroup& board = LeaderboardManager::Instance()->Groups.Get(true, true);
    player.WaitUntil([&board] { return board.Player.has_value(); }, "the first page");
    // The server knows the level of the last upload; the card tells the one reached on this device.
    UserProfile::Instance()->SetHighestLevel(37);
    Screen().RefreshPlayerCard();
    EXPECT_EQ(Screen().PlayerCard->TxtLevel->Text(), "Level 37");
    // Large figures are grouped by thousands, as everywhere else in the game.
    UserLeaderboard& other = *Screen().PlayerCard;
    other.SetupData({.Name = "Someone", .Rank = 1204, .Level = 640, .Brilliance = 1234567}, false, false);
    EXPECT_EQ(other.TxtBrilliance->Text(), "1,234,567");
    EXPECT_EQ(other.TxtRank->Text(), "1,204");
    Screen().RefreshPlayerCard();
    // Its tiles stand over its score, and both inside the card.
    device.Wait(1);
    const UserLeaderboard& card = *Screen().PlayerCard;
    const Rect whole = card.Object().WorldRect();
    for (const Ref<TextLabel>& part : {card.TxtBrilliance, card.TxtTile, card.TxtName}) {
        const Rect rect = part->Object().WorldRect();
        EXPECT_TRUE(whole.Contains(rect.min) && whole.Contains(rect.max))
            << part->Text() << " reaches " << rect.min.y << " to " << rect.max.y << " of " << whole.min.y << " to "
            << whole.max.y;
    }
}

TEST_F(LeaderboardScreenTest, ACardShowsATrophyAndATitleOnlyForAPlaceItHas)
{
    device.Wait(3);
    UIWrapper::OpenUI(UIType::UILeaderboard);
    UserLeaderboard& card = *Screen().PlayerCard;
    struct Row {
        int rank;
        int brilliance;
        const char* text;
        bool trophy;
        bool title;
    };
    // Each after a first place, as a reused row of the list is.
    for (const Row row : {Row{2, 500, "", true, true}, Row{4, 500, "4", false, true}, Row{0, 500, "0", false, false},
                          Row{1, 0, "N/A", false, false}, Row{-1, 500, "N/A", false, false}}) {
        card.SetupData({.Name = "First", .Rank = 1, .Brilliance = 900}, false, false);
        ASSERT_TRUE(card.ImgPlayerTitle->Object().IsActiveSelf());
        card.SetupData({.Name = "Row", .Rank = row.rank, .Brilliance = row.brilliance}, false, false);
        SCOPED_TRACE(row.rank);
        if (*row.text)
            EXPECT_EQ(card.TxtRank->Text(), row.text);
        EXPECT_EQ(card.ImgTrophy->Object().IsActiveSelf(), row.trophy);
        EXPECT_EQ(card.ImgPlayerTitle->Object().IsActiveSelf(), row.title);
    }
}

TEST_F(LeaderboardScreenTest, SetupPlayerCardShowsThePlayersRowOfTheBoardItNames)
{
    device.Wait(3);
    UIWrapper::OpenUI(UIType::UILeaderboard);
    LeaderboardManager& manager = *LeaderboardManager::Instance();
    player.WaitUntil([&manager] { return manager.Groups.Player(true, true).has_value(); }, "the first page");
    manager.Groups.SetPlayer(false, false, UserLeaderboardData{.Name = "On the board", .Rank = 7, .Brilliance = 420});
    UILeaderboard& screen = Screen();
    const UserLeaderboard& card = *screen.PlayerCard;
    screen.SetupPlayerCard(false, false);
    EXPECT_EQ(card.TxtRank->Text(), "7");
    EXPECT_EQ(card.TxtBrilliance->Text(), "420");
    // The name is the one the player gave on their own card.
    EXPECT_EQ(card.TxtName->Text(), DecorationManager::Instance()->UserInfoDataIns.Name);
    // The flags stay: what the player puts on shows on the card of that board.
    DecorationManager& decoration = *DecorationManager::Instance();
    decoration.ChangeTile(DecorationSetting::TileFreeTutorialId);
    EXPECT_EQ(card.ImgTile->Picture, decoration.GetSpriteRef(DecorGroup::Tile, DecorationSetting::TileFreeTutorialId));
    EXPECT_EQ(card.TxtRank->Text(), "7");
    // A board whose row of the player has not come shows their own profile without a rank, not another board's.
    manager.Groups.SetPlayer(false, true, std::nullopt);
    screen.SetupPlayerCard(false, true);
    EXPECT_EQ(card.TxtRank->Text(), "N/A");
    manager.Groups.SetPlayer(true, true, UserLeaderboardData{.Name = "On the board", .Rank = 12, .Brilliance = 900});
    screen.SetupPlayerCard(true, true);
    EXPECT_EQ(card.TxtRank->Text(), "12");
}

TEST_F(LeaderboardScreenTest, ThePlacesAreSegmentsAndTheMonthlyListMakesRoomForItsCountdown)
{
    device.Wait(3);
    UIWrapper::OpenUI(UIType::UILeaderboard);
    player.Expect("Leaderboard");
    device.Wait(1);
    UILeaderboard& screen = Screen();
    const float allTime = screen.ListRect->SizeDelta().y;
    const auto isChosen = [](const UIDecorationSegment& segment) {
        return segment.Object().SizeDelta().x == segment.MaxSegmentWidth &&
               segment.SegmentContent->Object().IsActiveSelf() && !segment.IsInteractable();
    };
    const auto isNarrow = [](const UIDecorationSegment& segment) {
        return segment.Object().SizeDelta().x == segment.MinSegmentWidth &&
               !segment.SegmentContent->Object().IsActiveSelf() && segment.IsInteractable();
    };
    EXPECT_TRUE(isChosen(*screen.WorldWideButton));
    EXPECT_TRUE(isNarrow(*screen.RegionalButton));

    player.Tap("Monthly");
    device.Wait(1);
    EXPECT_EQ(screen.ListRect->SizeDelta().y, allTime - UILeaderboard::CountdownRoom);
    player.Tap("Region");
    device.Wait(1);
    EXPECT_TRUE(isNarrow(*screen.WorldWideButton));
    EXPECT_TRUE(isChosen(*screen.RegionalButton));

    // Every opening starts on all time, in the place chosen last.
    player.Tap("Close");
    device.Wait(1);
    UIWrapper::OpenUI(UIType::UILeaderboard);
    device.Wait(1);
    EXPECT_EQ(screen.ListRect->SizeDelta().y, allTime);
    EXPECT_TRUE(isChosen(*screen.RegionalButton));
    player.Tap("World");
    device.Wait(1);
    EXPECT_TRUE(isChosen(*screen.WorldWideButton));
}

TEST_F(LeaderboardScreenTest, ACardsItemOpensThePopupForWhatItShows)
{
    device.Wait(3);
    UserProfile::Instance()->SetCoin(100);
    UIWrapper::OpenUI(UIType::UILeaderboard);
    device.Wait(1);
    UserLeaderboard& card = *Screen().PlayerCard;
    struct Case {
        DecorGroup group;
        int id;
        const char* title;
    };
    for (const Case& row :
         {Case{DecorGroup::Tile, 99, "SPECIAL ITEM"}, Case{DecorGroup::Background, -3, "SPECIAL ITEM"},
          Case{DecorGroup::Tile, 2, "NOT ENOUGH COINS"}, Case{DecorGroup::Tile, 13, "YOU OWN THIS ITEM"}}) {
        UserLeaderboardData shown{.Name = "Someone", .Rank = 4, .Brilliance = 10};
        (row.group == DecorGroup::Tile ? shown.TileId : shown.BGId) = row.id;
        card.SetupData(shown, false, false);
        card.onClickDecorItem(row.group);
        device.Wait(1);
        player.Expect(row.title);
        player.ExpectNo("Buy");
        if (std::string_view(row.title) == "YOU OWN THIS ITEM") {
            // From a card, the item goes on at once.
            player.Tap("UseNow");
            device.Wait(1);
            EXPECT_EQ(DecorationManager::Instance()->CurrentTile(), 13);
        } else {
            player.Tap("Close");
        }
        EXPECT_EQ(UserProfile::Instance()->Coin(), 100);
    }
}

TEST_F(LeaderboardScreenTest, TheLevelCompleteButtonPointsAtItselfOnceThenOpensTheBoards)
{
    ServeTheBoardsAfterTheDecorationTutorial();
    ASSERT_FALSE(LeaderboardManager::Instance()->IsFinishedTutorial());

    PlayLevels(player, 1);
    player.WaitUntil([] { return SequenceFunctionMgr::Instance()->IsRunningFunc(SeqFuncType::Leaderboard); },
                     "the leaderboard's tutorial");
    // The lesson's cover comes a little later, its arrow just right of the button that stands over it.
    device.Wait(2);
    const Ref<UILeaderboardTutorial> cover = UIWrapper::GetUI<UILeaderboardTutorial>(UIType::UILeaderboardTutorial);
    ASSERT_TRUE(cover && cover->Object().IsActive());
    const auto buttons = UIWrapper::GetUILevelClear()->Object().GetAllInChildren<UIButtonLeaderboard>();
    ASSERT_EQ(buttons.size(), 1U);
    const Vec2 button = buttons.front()->BtnLeaderboard->Object().Position();
    EXPECT_TRUE(cover->TransformArrow->IsActive());
    EXPECT_NEAR(cover->TransformArrow->Position().x, button.x + 2.5f, 1e-4f);
    EXPECT_NEAR(cover->TransformArrow->Position().y, button.y, 1e-4f);
    // The back key leaves the level-complete popup under it as it is.
    player.Press(Key::Escape);
    device.Wait(1);
    EXPECT_TRUE(cover->Object().IsActive());
    EXPECT_TRUE(UIWrapper::IsUIOpening(UIType::ClassicLevelClearPopupHelperNew));

    player.Tap("Leaderboard");
    player.Expect("All time");
    EXPECT_FALSE(UIWrapper::GetUI(UIType::UILeaderboardTutorial, false)) << "the cover goes for good";
    EXPECT_EQ(Preferences::GetInt(DecorationSetting::LeaderboardTutFinishedKey), 1);
    EXPECT_TRUE(LeaderboardManager::Instance()->IsFinishedTutorial());
    UIWrapper::CloseUI(UIType::UILeaderboard);
    device.Wait(1);
    EXPECT_FALSE(SequenceFunctionMgr::Instance()->IsQueuedFunc(SeqFuncType::Leaderboard));

    // From then on the button is there after every level, and opens the boards.
    player.Tap("Next");
    PlayLevels(player, 1);
    player.Tap("Leaderboard");
    player.Expect("All time");
}

TEST_F(LeaderboardScreenTest, ThePopupLeftBeforeTheLessonsCoverCameTakesItAlongAndBringsItBack)
{
    ServeTheBoardsAfterTheDecorationTutorial();
    PlayLevels(player, 1);
    player.WaitUntil([] { return SequenceFunctionMgr::Instance()->IsRunningFunc(SeqFuncType::Leaderboard); },
                     "the leaderboard's tutorial");
    player.Tap("Next");
    device.Wait(2);
    EXPECT_FALSE(UIWrapper::IsUIOpening(UIType::UILeaderboardTutorial)) << "the cover came over the next level";
    player.WaitUntil([] { return !Sight().WheelLetters().empty(); }, "the next level is covered");

    PlayLevels(player, 1);
    EXPECT_TRUE(UIWrapper::IsUIOpening(UIType::UILeaderboardTutorial));
    player.Tap("Leaderboard");
    player.Expect("All time");
    EXPECT_TRUE(LeaderboardManager::Instance()->IsFinishedTutorial());
}

TEST_F(LeaderboardScreenTest, TheLessonsButtonSlidesInForASecondThenPointsAtItselfWhereItRests)
{
    ServeTheBoardsAfterTheDecorationTutorial();
    PlayLevels(player, 1);
    player.WaitUntil([] { return SequenceFunctionMgr::Instance()->IsRunningFunc(SeqFuncType::Leaderboard); },
                     "the leaderboard's tutorial");
    const Ref<UIButtonLeaderboard> lesson = ShownLessonButton();
    ASSERT_TRUE(lesson && lesson->isTutorial);
    const Ref<SceneObject> button = lesson->BtnLeaderboard->Object();
    // Pressed once it is still, it ends the lesson; the lesson is then shown again from its start, to be timed.
    player.Tap("Leaderboard");
    player.Expect("All time");
    UIWrapper::CloseUI(UIType::UILeaderboard);
    device.Wait(1);
    ASSERT_FALSE(lesson->isTutorial);
    ASSERT_FALSE(ShownObject("PointerArrow"));
    EXPECT_EQ(button->AnchoredPosition().x, lesson->basePosX) << "the lesson's end puts the button in its place";
    lesson->SetupTutorial();

    // Sampled every twentieth of a second: it moves right, then stays, and only then does the pointer come.
    std::vector<float> xs;
    float restedAt = -1;
    float pointedAt = -1;
    for (float t = 0; t < 2.5f; t += 0.05f) {
        xs.push_back(button->AnchoredPosition().x);
        if (restedAt < 0 && xs.back() == lesson->basePosX)
            restedAt = t;
        if (pointedAt < 0 && ShownObject("PointerArrow"))
            pointedAt = t;
        device.Wait(0.05f);
    }
    ASSERT_GE(restedAt, 0) << "the button never reached its place";
    EXPECT_LT(xs.front(), lesson->basePosX - 300) << "it starts beyond the screen's edge";
    EXPECT_TRUE(std::ranges::is_sorted(xs));
    EXPECT_NEAR(restedAt, UIButtonLeaderboard::SlideSeconds, 0.15f);
    ASSERT_GE(pointedAt, 0) << "no pointer came";
    EXPECT_NEAR(pointedAt - restedAt, UIButtonLeaderboard::PointerDelaySeconds, 0.1f);
    const Ref<SceneObject> arrow = ShownObject("PointerArrow");
    EXPECT_NEAR(arrow->Position().x - button->Position().x, 2.5f, 0.01f) << "the arrow stands beside the button";

    player.Tap("Leaderboard");
    player.Expect("All time");
    EXPECT_FALSE(lesson->isTutorial);
}

TEST_F(LeaderboardScreenTest, APlayerWhoHasLearntTheBoardsFindsTheirButtonAfterTheFirstLevelOfARun)
{
    // The lessons were taken before this run; decoration comes on after the level-complete popup was made.
    ReachLevel(player, 52);
    PlayLevels(player, 1);
    player.Tap("Leaderboard");
    player.Expect("All time");
}

TEST_F(LeaderboardScreenTest, TheTutorialsTapEndsOnlyItsOwnQueueEntry)
{
    ServeTheBoardsAfterTheDecorationTutorial();

    PlayLevels(player, 1);
    SequenceFunctionMgr& flows = *SequenceFunctionMgr::Instance();
    player.WaitUntil([&flows] { return flows.IsRunningFunc(SeqFuncType::Leaderboard); }, "the leaderboard's tutorial");
    // Its entry has gone by the time of the tap, and another flow runs.
    SequenceFunctionMgr::CloseFunctionOf(SeqFuncType::Leaderboard);
    flows.OpenFunction(SeqFuncType::Shop);
    ASSERT_TRUE(flows.IsRunningFunc(SeqFuncType::Shop));
    player.Tap("Leaderboard");
    player.Expect("All time");
    EXPECT_TRUE(LeaderboardManager::Instance()->IsFinishedTutorial());
    UIWrapper::CloseUI(UIType::UILeaderboard);
    device.Wait(1);
    EXPECT_TRUE(flows.IsRunningFunc(SeqFuncType::Shop)) << "the tap ended another's flow";
}

} // namespace
} // namespace quorvel
