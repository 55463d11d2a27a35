#include "engine/input/Input.h"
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
#include "support/driver/Sight.h"
#include "ui/coins/CoinDisplayState.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/framework/UIWrapper.h"
#include "ui/screens/level_complete/ClassicLevelClearPopupHelperNew.h"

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
    device.Wait(1);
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
