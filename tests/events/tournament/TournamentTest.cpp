/*
 * Plays the weekly tournament in the running game, from the join through levels and the end of the
 * week to the prize, and compares coins, saved records and open screens on the way. The fixtures
 * act through the player's taps and the device's clock, then read the result from the manager. The
 * steps build on each other: points need a join, and a claim needs the end rank. Network loss,
 * kills and restarts are put between these steps to show that the prize is paid once and that the
 * popup queue is let go.
 */
#include "backend/BackendController.h"
#include "backend/downloads/FeatureDownloadManager.h"
#include "engine/canvas/Canvas.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/graphics/Image.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "engine/text/TextLabel.h"
#include "events/tournament/TournamentConfig.h"
#include "events/tournament/TournamentManager.h"
#include "events/tournament/TournamentViews.h"
#include "events/tournament/UIButtonTournament.h"
#include "events/weekly/BoardPieces.h"
#include "game/hubs/GameEvents.h"
#include "game/profile/UserProfile.h"
#include "platform/Platform.h"
#include "platform/local/LocalReachability.h"
#include "support/driver/Autoplay.h"
#include "support/driver/GameTest.h"
#include "support/driver/PopupQueue.h"
#include "support/driver/Progress.h"
#include "support/driver/Sight.h"
#include "ui/coins/CoinEffect.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/framework/UIWrapper.h"
#include "utils/files/LiveopsUtils.h"

namespace quorvel {
namespace {

// An empty component, there to give the download manager in CachePictures an owner in the scene.
class Placeholder final : public Component {};

using STATE = TournamentManager::STATE;

/// 2027-01-05 is a Tuesday: the week's tournament began on Monday and ends on Thursday at midnight.
class TournamentTest : public GameTest {
protected:
    // The instance is looked up at each call, so the helper also serves after a restart. It must
    // exist by then, which is why waits that may run early test Instance() first.
    static TournamentManager& Manager() { return *TournamentManager::Instance(); }
    static int Coins() { return UserProfile::Instance()->Coin(); }

    static void SetReachable(bool reachable)
    {
        // Only a LocalReachability can be switched by hand, so the platform must hold one here.
        std::dynamic_pointer_cast<LocalReachability>(Platform().reachability)->SetReachable(reachable);
    }

    /// The pictures of the week's type, as an earlier run left them in the cache.
    void CachePictures()
    {
        const auto types = Manager().TimelineConfig.GetIEventTypes();
        const auto type = std::ranges::find_if(types, [](const auto* t) { return t->EventTypeId() == "tnm_a"; });
        // A failed ASSERT leaves this helper alone, and the calling test goes on.
        ASSERT_NE(type, types.end());
        SceneObject& object = Scene::Root().AddChild("EarlierRun");
        FeatureDownloadManager<TournamentAsset> pictures(object.Add<Placeholder>(), TournamentConfig::ImagesCachePath,
                                                         {TournamentAsset::banner, TournamentAsset::icon,
                                                          TournamentAsset::item, TournamentAsset::tutorial_1,
                                                          TournamentAsset::tutorial_2, TournamentAsset::tutorial_3});
        static_cast<void>(pictures.StartDownload(**type, false, 0, nullptr, false, 0));
        // Done only says that the check is over, so whether the pictures are usable is asserted on
        // its own below.
        player.WaitUntil([&] { return pictures.IsDoneCheckDownloadAsset("tnm_a"); }, "the pictures come", 30);
        ASSERT_TRUE(pictures.IsAssetReady("tnm_a"));
        object.Destroy();
    }

    void Joined()
    {
        player.WaitUntil([] { return TournamentManager::Instance() && Manager().HasJoinedTournament(); },
                         "the tournament joined", 30);
    }

    /// From a running occurrence to the morning after its end, with its end rank fetched.
    void ToTheEnd()
    {
        // Three days from Tuesday is Friday, past the end on Thursday at midnight. A due claim is
        // not enough to go on: HasSentEndEvent tells that the server has given the final rank, and
        // the prize depends on that rank.
        device.SkipDays(3);
        player.WaitUntil([] { return Manager().IsClaim() && Manager().TournamentDataIns->HasSentEndEvent; },
                         "the prize is due", 30);
    }

    /// Claims through the home screen's button, as a player does, and closes the final table.
    void Claim()
    {
        // The first tap opens the prize popup, the second collects, and the third closes the final
        // table that follows. The end rank must be there already, or the button shows a notice
        // about the connection instead.
        player.Tap("Tournament");
        player.Tap("Collect");
        player.Tap("Close");
        device.Wait(3);
    }
};

TEST_F(TournamentTest, APlayerAloneJoinsClimbsAndIsPaidTheirRanksPrizeOnce)
{
    ReachLevel(player, 25);
    Joined();
    EXPECT_EQ(Manager().State(), STATE::ACTIVE);
    EXPECT_EQ(Manager().ListUserTournament.size(), std::size_t(TournamentConfig::MaxUserNumber));
    EXPECT_EQ(Manager().PlayerRank(), 80) << "no points, the last row";

    PlayLevels(player, 3);
    device.Wait(3);
    EXPECT_GT(Manager().Score(), 0);
    const int rankAfterPlay = Manager().PlayerRank();
    EXPECT_LT(rankAfterPlay, 80);
    // The score is kept in the preferences under a key of its own, besides the record read from
    // the file below.
    EXPECT_EQ(Preferences::GetInt(TournamentConfig::TournamentScoreKey), Manager().Score());

    // The saved record holds every field, the bots with their seven days.
    device.SetBackground(true);
    device.SetBackground(false);
    const auto text = LiveopsUtils::LoadDataFromFile(TournamentConfig::TournamentDataLocal);
    ASSERT_TRUE(text);
    const Result<Json> saved = Json::Parse(*text);
    ASSERT_TRUE(saved);
    for (const char* field :
         {"TournamentScore", "Rank", "NeedClaimTournamentPrize", "HasJoinedTournament", "TournamentStartDate",
          "UserIDs", "TournamentBotDataIns", "OpenMainScreenCount", "ScoreMilestoneIndex", "HasSentEndEvent"})
        EXPECT_FALSE((*saved)[field].IsNull()) << field;
    EXPECT_EQ((*saved)["TournamentScore"].AsInteger(), Manager().Score());
    // The pointer is tested before use, so a missing date fails the comparison as an empty text
    // and does not crash the test. The date is the Monday on which the tournament began, not the
    // Tuesday of the join.
    EXPECT_EQ((*saved)["TournamentStartDate"].AsText() ? *(*saved)["TournamentStartDate"].AsText() : "", "2027/01/04");
    EXPECT_EQ((*saved)["TournamentBotDataIns"]["TournamentBotData"].AsArray()->size(), 80u);

    ToTheEnd();
    // Prize and coins are read before the claim, because claiming resets the tournament and with
    // it the rank that the prize comes from.
    const int prize = Manager().GetPlayerReward();
    EXPECT_GT(prize, 0);
    const int before = Coins();
    int resets = 0;
    // Resets are counted by their log line, since the state afterwards would look the same after
    // one reset or two.
    Log::OnLine().Add(owner, [&](Log::Channel, std::string_view line) {
        resets += line.find("Reset: ResetTournament()...") != line.npos ? 1 : 0;
    });
    Claim();
    EXPECT_EQ(Coins(), before + prize);
    EXPECT_FALSE(Manager().IsClaim());
    EXPECT_FALSE(Manager().HasJoinedTournament());
    EXPECT_EQ(resets, 1);
    // Friday: the next occurrence is not yet in its notice, so the schedule leaves the button hidden.
    EXPECT_EQ(Manager().State(), STATE::OVER);
    EXPECT_FALSE(Sight().Find("Tournament"));
    int again = 0;
    Action pay;
    EXPECT_FALSE(Manager().ClaimPrize(again, pay)) << "a settled prize is not offered again";

    // Nothing offers it again, after a restart either.
    device.Close();
    device.Launch();
    device.Wait(8);
    EXPECT_FALSE(TournamentManager::Instance()->IsClaim());
    EXPECT_EQ(Coins(), before + prize);
}

TEST_F(TournamentTest, TheBoardOpenedWhileAnotherFlowHoldsTheQueueLeavesThatFlowAndNoClaimBehindWhenItCloses)
{
    ReachLevel(player, 25);
    Joined();
    // The queue has to be free at this point: with another popup still in it, the flow opened next
    // would wait and the assertion after it would fail.
    Settle(player);
    SequenceFunctionMgr& flows = *SequenceFunctionMgr::Instance();
    flows.OpenFunction(SeqFuncType::BattlePass);
    ASSERT_TRUE(flows.IsRunningFunc(SeqFuncType::BattlePass));
    // The board's claim on the tournament's flow waits behind the other feature's, and goes with the board.
    UIWrapper::OpenTournamentMainScreen(true, false, {});
    device.Wait(1);
    ASSERT_TRUE(UIWrapper::IsUIOpening(UIType::UITournament));
    UIWrapper::CloseUI(UIType::UITournament);
    device.Wait(1);
    EXPECT_TRUE(flows.IsRunningFunc(SeqFuncType::BattlePass)) << "the board ended another feature's flow";
    // With the other feature's flow ended, the queue moves on. A claim left behind by the closed
    // board would now be the running one, so NONE shows that it went with the board.
    SequenceFunctionMgr::CloseFunctionOf(SeqFuncType::BattlePass);
    device.Wait(1);
    EXPECT_TRUE(flows.IsRunningFunc(SeqFuncType::NONE))
        << "the board's flow holds the queue with no board on the screen";
}

TEST_F(TournamentTest, AKillDuringTheClaimNeitherLosesNorDoublesThePrize)
{
    ReachLevel(player, 25);
    Joined();
    PlayLevels(player, 2);
    ToTheEnd();
    const int prize = Manager().GetPlayerReward();
    const int before = Coins();
    player.Tap("Tournament");
    player.Tap("Collect");
    // The coins are still in the air.
    device.Kill();
    device.Launch();
    device.Wait(8);
    // A new day: its login reward comes first.
    PassDailyReward(player);
    player.WaitUntil([] { return TournamentManager::Instance() && TournamentManager::Instance()->IsCheckedTimeline(); },
                     "the tournament looked at the schedule");
    // The kill may fall on either side of the payment. Before it, the claim is still due and the
    // coins are unchanged, so the prize is collected now. After it, no claim is left and the coins
    // are already there. Both ways end at the same sum, checked below.
    if (Manager().IsClaim()) {
        EXPECT_EQ(Coins(), before) << "unpaid, the prize is still due";
        player.WaitUntil([] { return Manager().TournamentDataIns->HasSentEndEvent; }, "the end rank", 30);
        Claim();
    }
    EXPECT_EQ(Coins(), before + prize);
    EXPECT_FALSE(Manager().IsClaim());
}

TEST_F(TournamentTest, WithTheServerAwayAtTheJoinThePlayerStaysOutAndJoinsWhenItIsBack)
{
    ReachLevel(player, 10);
    // The configuration must be loaded first, as CachePictures looks up the week's type in it.
    player.WaitUntil([] { return TournamentManager::Instance() && Manager().IsLoadedConfig(); }, "configured", 30);
    // The pictures are fetched while the server can still be reached, so that the outage holds
    // back the join and not the pictures.
    CachePictures();
    SetReachable(false);
    ReachLevel(player, 25);
    device.Wait(10);
    EXPECT_EQ(Manager().State(), STATE::ACTIVE);
    EXPECT_FALSE(Manager().HasJoinedTournament());
    EXPECT_EQ(Manager().PlayerRank(), 1) << "no prize for a player who is not in";

    SetReachable(true);
    device.Wait(TournamentManager::CallTimeOut);
    Joined();
    EXPECT_EQ(Manager().ListUserTournament.size(), std::size_t(TournamentConfig::MaxUserNumber));
}

TEST_F(TournamentTest, PointsWonWhileTheServerIsAwayArePostedWhenItIsBack)
{
    ReachLevel(player, 25);
    Joined();
    // The connection goes only after the join, so the points are what the server misses.
    SetReachable(false);
    PlayLevels(player, 2);
    device.Wait(3);
    const int score = Manager().Score();
    EXPECT_GT(score, 0);

    SetReachable(true);
    // This level is played with the server back. The comparison at the end covers the whole score,
    // so the points won offline have to be in it too.
    PlayLevels(player, 1);
    device.Wait(3);
    // The server's rows carry what was posted: the player's own row shows no less than the points won.
    std::optional<bool> fetched;
    // The optional stays empty until the answer comes, which keeps "no answer yet" apart from
    // "failed".
    Manager().RequestTournamentData([&](bool isSuccess) { fetched = isSuccess; });
    player.WaitUntil([&] { return fetched.has_value(); }, "the rows come");
    EXPECT_TRUE(*fetched);
    EXPECT_EQ(Manager().Player.Brilliance, Manager().Score());
    EXPECT_GT(Manager().Score(), score);
}

TEST_F(TournamentTest, TheRecordGoesOnAcrossARestartAndADayAndUploadsAsTheGamePauses)
{
    ReachLevel(player, 25);
    Joined();
    PlayLevels(player, 2);
    device.Wait(3);
    const int score = Manager().Score();
    // The ids are copied, because the restart below replaces the manager and its record.
    const std::vector<std::string> ids = Manager().TournamentDataIns->UserIDs;

    device.SetBackground(true);
    device.SetBackground(false);
    std::optional<Result<UserDataMap>> read;
    BackendController::Instance()->GetDataUserFromCloud({"TournamentData"},
                                                        [&](const Result<UserDataMap>& data) { read = data; });
    player.WaitUntil([&] { return read.has_value(); }, "the cloud's record is read");
    ASSERT_TRUE(*read) << read->Message();
    const auto uploaded = (*read)->find("TournamentData");
    ASSERT_NE(uploaded, (*read)->end()) << "the record went up as the game paused";
    const Result<Json> record = Json::Parse(uploaded->second);
    ASSERT_TRUE(record);
    // In the cloud the record sits one level deeper, under TournamentDataIns, while the local file
    // has its fields at the top.
    EXPECT_EQ((*record)["TournamentDataIns"]["TournamentScore"].AsInteger(), score);

    device.Close();
    // The day passes while the game is closed. It is Wednesday at the launch, so the same
    // tournament is still running.
    device.SkipDays(1);
    device.Launch();
    Joined();
    // The join is known from the saved record, but the rows are not there with it, so the wait
    // also asks for a filled list.
    player.WaitUntil([] { return Manager().IsActive() && !Manager().ListUserTournament.empty(); },
                     "the board is fetched again after the restart", 30);
    EXPECT_EQ(Manager().Score(), score);
    EXPECT_EQ(Manager().TournamentDataIns->UserIDs, ids) << "the same group";
    PlayLevels(player, 1);
    device.Wait(3);
    EXPECT_GT(Manager().Score(), score);
}

TEST_F(TournamentTest, WithTheServerAwayAtTheEndThePrizeWaitsForItsRankAndIsPaidOnce)
{
    ReachLevel(player, 25);
    Joined();
    PlayLevels(player, 1);
    device.Wait(3);
    SetReachable(false);
    device.SkipDays(3);
    device.Wait(15);
    EXPECT_TRUE(Manager().IsClaim());
    EXPECT_FALSE(Manager().TournamentDataIns->HasSentEndEvent) << "no rank is final before the server gives it";
    player.Tap("Tournament");
    player.Expect("connect");
    // The notice has to be closed, or it would stand in the way of the taps in Claim.
    player.Tap("OK");

    SetReachable(true);
    player.WaitUntil([] { return Manager().TournamentDataIns->HasSentEndEvent; }, "the end rank", 60);
    // The prize is read only now, since before the end rank its amount was not final.
    const int prize = Manager().GetPlayerReward();
    const int before = Coins();
    Claim();
    EXPECT_EQ(Coins(), before + prize);
}

TEST_F(TournamentTest, ThePrizesCoinsLeaveOneByOneAndThePopupGoesWithThePrizeAsTheFirstLands)
{
    ReachLevel(player, 25);
    Joined();
    PlayLevels(player, 1);
    device.Wait(3);
    ToTheEnd();
    const int prize = Manager().GetPlayerReward();
    ASSERT_GT(prize, 0);
    const int before = Coins();
    // Counts the effect's active children, so coins that are switched off do not count as flying.
    const auto flying = [] {
        const auto coins = CoinEffect::Instance()->Object().Children();
        return std::ranges::count_if(coins, [](const auto& coin) { return coin->IsActiveSelf(); });
    };
    player.Tap("Tournament");
    player.Expect("Claim your prizes");
    player.Tap("Collect");
    EXPECT_LE(flying(), 2) << "a stream, not a burst";
    EXPECT_TRUE(UIWrapper::IsUIOpening(UIType::UITournamentComplete));
    // Five coins out after 0.42 seconds is about one every tenth of a second, and none of them has
    // landed yet.
    device.Wait(0.42f);
    EXPECT_EQ(flying(), 5);
    EXPECT_EQ(Coins(), before) << "the prize lands with the first coin";
    EXPECT_TRUE(UIWrapper::IsUIOpening(UIType::UITournamentComplete));
    player.WaitUntil([] { return !UIWrapper::IsUIOpening(UIType::UITournamentComplete); }, "the popup goes", 2);
    // Checked with no wait in between: once the popup has gone, the whole prize must be in, though
    // coins may still be flying.
    EXPECT_EQ(Coins(), before + prize);
    player.Expect("Tournament");
    player.Tap("Close");
}

TEST_F(TournamentTest, AWordsItemShowsItsNumberBesideTheItemAndRisesAUnitInASecondAfterItsDelay)
{
    ReachLevel(player, 25);
    Joined();
    SceneObject& board = Scene::Root().AddChild("Board");
    Manager().CreateTokenPool(board);
    // The token starts at height 3 with a delay of 0.5 seconds. At 0.45 it has not moved, at 1.0
    // it is half a second into its rise and between 3.2 and 4, and at 1.6 the rise, over at 1.5,
    // has ended and the token is switched off.
    Manager().CollectToken({2, 3}, 1, 3, 0.5f);
    const std::vector<Ref<Token>> tokens = board.GetAllInChildren<Token>();
    ASSERT_EQ(tokens.size(), 1u);
    const Token& token = *tokens.front();
    EXPECT_EQ(token.TxtNumberToken->Text(), " +3");
    EXPECT_EQ(token.itemSpriteRenderer->Picture, Manager().GetSprite(TournamentAsset::item));
    EXPECT_TRUE(token.transformToken->IsActive());
    device.Wait(0.45f);
    EXPECT_NEAR(token.transformToken->Position().y, 3, 0.01f) << "it waits its delay";
    device.Wait(0.55f);
    EXPECT_GT(token.transformToken->Position().y, 3.2f) << "on its way up";
    EXPECT_LT(token.transformToken->Position().y, 4);
    device.Wait(0.6f);
    EXPECT_FALSE(token.transformToken->IsActive());

    // Two words at once take two tokens; a token that has gone up is taken again.
    Manager().CollectToken({0, 0}, 1, 1, 1);
    // The first call takes the token that has gone up, and the second finds it busy and needs a
    // new one. That makes two in all, where a pool without reuse would hold three.
    Manager().CollectToken({1, 0}, 1, 1, 1);
    EXPECT_EQ(board.GetAllInChildren<Token>().size(), 2u);
}

/// The first tutorial of a running tournament, as the popup queue shows it, with another automatic popup behind it.
class TournamentPointerTest : public TournamentTest {
protected:
    // Set by the popup queued behind the tutorial, so it turns true only when the queue has moved
    // past the tournament's flow.
    bool laterPopupRan = false;

    /// Brings the tutorial's intro up with a later popup queued behind it, and taps its OK.
    void TapTheIntrosOK()
    {
        ReachLevel(player, 25);
        Joined();
        // Clearing the saved mark makes SetupTutorial take the tutorial as not yet shown, whatever
        // happened on the way to the join. The later popup is queued after it, as the order in the
        // queue is what these tests look at.
        Preferences::SetInt(TournamentConfig::IsDoneShowTutorialKey, 0);
        Manager().SetupTutorial();
        QueueLaterPopup([this] { laterPopupRan = true; });
        player.Expect("Climb the board of 80 players.");
        player.Tap("OK");
    }

    // Gives null when no pointer came, and the callers assert on that. A fatal assertion cannot
    // stand in here, because gtest allows it only in functions that return void.
    Ref<UIButtonTournament> ClosePopupUnderPointer()
    {
        TapTheIntrosOK();
        device.Wait(1.5f);
        const Ref<UIButtonTournament> pointer = UIButtonTournament::Pointing();
        if (!pointer)
            return nullptr;
        EXPECT_TRUE(pointer->PanelArrow->IsActive());
        EXPECT_TRUE(pointer->ObjArrow->IsActive());
        // A Canvas of its own on the button is the sign of the lift, and it must be gone again
        // once the pointer ends.
        EXPECT_TRUE(pointer->BtnTournament->Object().Get<Canvas>()) << "the button is lifted over the panel";
        EXPECT_FALSE(Sight().Find("Play")) << "the dark panel holds the player to the button";
        EXPECT_FALSE(laterPopupRan) << "the queue waits while the pointer shows";
        return pointer;
    }
};

TEST_F(TournamentPointerTest, ThePointerHoldsThePlayerToTheButtonAndTheQueueGoesOnAfterTheLeaderboard)
{
    const Ref<UIButtonTournament> pointer = ClosePopupUnderPointer();
    ASSERT_TRUE(pointer);
    // The button shows the type's pictures: its icon, and its item beside the points.
    ASSERT_FALSE(pointer->ItemImages.empty());
    EXPECT_EQ(pointer->ItemImages.front()->Picture, Manager().GetSprite(TournamentAsset::item));
    EXPECT_EQ(pointer->IconImage->Picture, Manager().GetSprite(TournamentAsset::icon));
    EXPECT_TRUE(pointer->ObjProgress->IsActive());
    EXPECT_FALSE(pointer->ObjClaim->IsActive());

    player.Tap("Tournament");
    player.Expect("Ends in");
    // The press takes the panel down at once, but the flow passes to the leaderboard and ends only
    // when that closes.
    EXPECT_FALSE(pointer->PanelArrow->IsActiveSelf());
    EXPECT_FALSE(laterPopupRan) << "the leaderboard keeps the flow while it shows";
    player.Tap("Close");
    device.Wait(1);
    EXPECT_TRUE(laterPopupRan);
    EXPECT_FALSE(pointer->BtnTournament->Object().Get<Canvas>()) << "the lift is taken away";
    EXPECT_FALSE(UIButtonTournament::Pointing());
    EXPECT_TRUE(Sight().Find("Play"));
}

TEST_F(TournamentPointerTest, APressThatOpensNoLeaderboardLetsTheQueueGoOn)
{
    const Ref<UIButtonTournament> pointer = ClosePopupUnderPointer();
    ASSERT_TRUE(pointer);
    // The connection goes after the pointer is up, so only the press meets the outage.
    SetReachable(false);
    device.Wait(1);
    player.Tap("Tournament");
    device.Wait(1);
    EXPECT_FALSE(UIWrapper::IsUIOpening(UIType::UITournament));
    EXPECT_FALSE(pointer->PanelArrow->IsActiveSelf());
    EXPECT_TRUE(laterPopupRan) << "offline, nothing else would end the flow";
}

TEST_F(TournamentPointerTest, AButtonHiddenUnderItsPointerTakesThePanelDownAndLetsTheQueueGoOn)
{
    const Ref<UIButtonTournament> pointer = ClosePopupUnderPointer();
    ASSERT_TRUE(pointer);
    Manager().SetEnable(false);
    // The change is announced by hand, so that the button looks at the state again and hides.
    GameE().OnTournamentStateChanged();
    device.Wait(1);
    EXPECT_FALSE(pointer->BtnTournament->Object().IsActiveSelf());
    EXPECT_FALSE(pointer->PanelArrow->IsActiveSelf()) << "no dark panel is left with nothing to press";
    EXPECT_FALSE(UIButtonTournament::Pointing());
    EXPECT_TRUE(laterPopupRan);
    EXPECT_TRUE(Sight().Find("Play"));
}

TEST_F(TournamentPointerTest, PlayPressedAsThePointerComesLetsTheQueueGoOn)
{
    TapTheIntrosOK();
    // Before the dark panel is up, Play can still be pressed: the home screen goes, and its pointer with it.
    device.Wait(0.3f);
    player.Tap("Play");
    device.Wait(5);
    EXPECT_FALSE(UIButtonTournament::Pointing());
    EXPECT_TRUE(laterPopupRan) << "a pointer on a screen that went keeps the queue no longer";
}

TEST_F(TournamentTest, FourWeeksOfTheScheduleEachStartEndAndPay)
{
    ReachLevel(player, 25);
    // Coins and records carry over from week to week, so a reset that was missed would show in the
    // next round's join or prize.
    for (int week = 0; week < 4; ++week) {
        SCOPED_TRACE(week);
        Joined();
        EXPECT_EQ(Manager().PlayingEvent->StartDate.DayOfWeek(), DateTime(2027, 1, 4).DayOfWeek())
            << "each begins on a Monday: " << Manager().TournamentDataIns->TournamentStartDate;
        PlayLevels(player, 1);
        device.Wait(3);
        ToTheEnd();
        const int prize = Manager().GetPlayerReward();
        const int before = Coins();
        Claim();
        EXPECT_EQ(Coins(), before + prize);
        // From Friday to the next Tuesday.
        device.SkipDays(4);
        device.Wait(3);
    }
}

} // namespace
} // namespace quorvel

namespace quorvel {
namespace {

/// A minute before the Monday on which the week's tournament starts, in its notice.
class TournamentCountdownTest : public GameTest {
protected:
    // The clock starts on Sunday at 23:59, one minute before the start on Monday, 11 January.
    TournamentCountdownTest() : GameTest({540, 960}, DateTime(2027, 1, 10, 23, 59)) {}
};

TEST_F(TournamentCountdownTest, TheCountdownOpensTheBoardAtTheStartOnceThePlayerIsIn)
{
    ReachLevel(player, 25);
    player.WaitUntil([] { return TournamentManager::Instance() && TournamentManager::Instance()->IsCountDown(); },
                     "the tournament is announced", 30);
    EXPECT_FALSE(TournamentManager::Instance()->HasJoinedTournament());
    player.Tap("Tournament");
    player.Expect("Starts in");
    // Sixty seconds reach midnight even if no time had passed since the launch, and two more leave
    // room for the join. Nothing is tapped after this, so the countdown has to give way to the
    // board by itself.
    device.Wait(62);
    EXPECT_TRUE(TournamentManager::Instance()->IsActive());
    EXPECT_TRUE(TournamentManager::Instance()->HasJoinedTournament());
    player.Expect("Ends in");
    EXPECT_TRUE(UIWrapper::IsUIOpening(UIType::UITournament));
}

} // namespace
} // namespace quorvel
