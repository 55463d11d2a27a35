/*
 * Plays the word race through the whole game on a simulated device, from the home screen to the
 * paid prize. ReachRace brings the player to an active race, and Join or JoinAtHome enters it.
 * Points then come from levels played or straight from AddScore, and the tests look at the
 * screens, the coins and the race's record. Many steps finish some frames later, so tests wait for
 * a state before they check it. Dates matter: each race starts on a Thursday and ends on the
 * Monday after.
 */
#include "engine/audio/AudioSource.h"
#include "engine/canvas/Canvas.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "events/race/UIButtonWordRace.h"
#include "events/race/UIWordRace.h"
#include "events/race/UIWordRaceTutorial.h"
#include "events/race/UserWordRace.h"
#include "events/race/WordRaceConfig.h"
#include "events/race/WordRaceManager.h"
#include "events/race/WordRaceShortcuts.h"
#include "game/hubs/GameEvents.h"
#include "game/hubs/RemoteConfig.h"
#include "game/hubs/ServiceEvents.h"
#include "game/play/LevelStatistic.h"
#include "game/profile/UserProfile.h"
#include "support/driver/Autoplay.h"
#include "support/driver/GameTest.h"
#include "support/driver/PopupQueue.h"
#include "support/driver/Progress.h"
#include "support/driver/Sight.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Buttons.h"

namespace quorvel {
namespace {

/// A Friday, inside the week's race, which runs from Thursday to Monday.
const DateTime RaceFriday(2027, 1, 8, 10);

class WordRaceGameTest : public GameTest {
protected:
    WordRaceGameTest() : GameTest({540, 960}, RaceFriday) {}

    // Reads through the manager's pointer, so waits that may run before the manager exists test
    // Instance() first.
    static WordRaceManager& Race() { return *WordRaceManager::Instance(); }

    // Leaves the player on the home screen with the race active but not yet joined. The higher
    // level has to be set before the return to the main menu is announced, because the race is
    // looked for from there.
    void ReachRace(int level = 25)
    {
        ReachLevel(player, level);
        UserProfile::Instance()->SetHighestLevel(level);
        GameE().OnUserBackToMainMenu();
        player.WaitUntil([] { return WordRaceManager::Instance() && Race().IsActive(); }, "the race is on");
        // A new race introduces itself.
        player.Expect("Start race");
        player.Tap("Close");
    }

    /// Joins while staying on the home screen.
    void JoinAtHome()
    {
        // Returns before the player has joined. The race is joined once its racers have come,
        // hence the wait.
        Race().StartNewRace({});
        player.WaitUntil([] { return Race().HasJoinedRace(); }, "the player joins the race");
    }

    // Joins with the Play button, as a player would, where JoinAtHome calls the manager directly.
    void Join()
    {
        player.Tap("Play");
        player.WaitUntil([] { return Race().HasJoinedRace(); }, "the player joins the race");
    }
};

TEST_F(WordRaceGameTest, APlayerAloneRacesTheServersPlayersAndTwoBots)
{
    ReachRace();
    Join();
    // This reference belongs to the running game. After the restart below the record is read
    // through Race() again.
    const WordRaceData& record = *Race().WordRaceDataIns;
    ASSERT_EQ(record.UserWordRaceDataArray.size(), 5U) << "the player, two of the server's players, two bots";
    // Just the server's two players are listed here. The player and the bots have no entry.
    EXPECT_EQ(record.UserIDs.size(), 2U);
    EXPECT_EQ(record.UserRaceFinishes, std::vector<int>(5, -1));
    EXPECT_EQ(record.EventStartDate, "2027/01/07");
    for (const auto& racer : record.UserWordRaceDataArray)
        EXPECT_EQ(racer.Brilliance, 0) << racer.Name << " starts at the line";

    PlayLevels(player, 3);
    EXPECT_EQ(record.Score, 3);
    bool refreshed = false;
    // The score is counted at once, but the player's entry among the racers is brought up to date
    // by this request, so the check waits for its callback.
    Race().RequestWordRaceData(
        false, [&] { refreshed = true; }, true);
    player.WaitUntil([&] { return refreshed; }, "the racers come");
    EXPECT_EQ(record.UserWordRaceDataArray.front().Brilliance, 3);

    // Hours later the others have moved on, and the race goes on after a restart.
    Clock::Skip(TimeSpan::FromHours(6));
    device.Close();
    device.Launch();
    player.WaitUntil([] { return WordRaceManager::Instance() && Race().IsLoadedConfig() && Race().HasJoinedRace(); },
                     "the race is back");
    EXPECT_EQ(Race().WordRaceDataIns->Score, 3);
    int others = 0;
    // Slot 0 is the player, whose 3 points would make the sum positive by themselves.
    for (std::size_t slot = 1; slot < Race().ListUserWordRace().size(); ++slot)
        others += Race().ListUserWordRace()[slot].Brilliance;
    EXPECT_GT(others, 0) << "the others raced while the game was closed";
}

TEST_F(WordRaceGameTest, TheRaceOpenedWhileAnotherFlowHoldsTheQueueLeavesNoClaimBehindWhenItCloses)
{
    ReachRace();
    JoinAtHome();
    Settle(player);
    // The race's claim on its flow waits behind the other feature's, and goes with the race.
    EXPECT_TRUE(QueueIsFreeAfterItsHeldWhile(device, [&] { OpenAndClose(device, UIType::UIWordRace); }))
        << "the race's flow holds the queue with no race on the screen";
}

TEST_F(WordRaceGameTest, TheRaceHandedToItsResultWhileAnotherFlowHoldsTheQueueLeavesNoClaimBehind)
{
    ReachRace();
    JoinAtHome();
    // Marks the claim hint as already shown, so it does not hold the player to the home button
    // during this test.
    Race().SetDoneClaimTutorial(true);
    // Reaches the goal without playing levels. Passing false leaves IsRunAnimAddScore alone, so no
    // point waits to be counted up on the button.
    for (int level = 0; level < WordRaceManager::LevelGoal(); ++level)
        Race().AddScore(1, false);
    // Tells the home screen that the score has changed. The wait after it gives the race time to
    // move on to its claim.
    GameE().OnWordRaceDataChanged();
    device.Wait(1.5f);
    ASSERT_TRUE(Race().IsClaim());
    Settle(player);
    // While the other flow holds the queue, the race hands over to its result, and that to the
    // offer of the next race. The queue must be free once the last of them is closed.
    EXPECT_TRUE(QueueIsFreeAfterItsHeldWhile(device, [&] {
        UIWrapper::OpenUI(UIType::UIWordRace);
        player.Expect("Congratulations!");
        player.Tap("Collect");
        player.Expect("Start race");
        player.Tap("Close");
    })) << "the race's flow holds the queue with no race on the screen";
}

TEST_F(WordRaceGameTest, AFinishedRaceIsClaimedFromItsScreenWithoutWaitingForTheTrains)
{
    ReachRace();
    JoinAtHome();
    Race().SetDoneClaimTutorial(true);
    Settle(player);
    UIWrapper::OpenUI(UIType::UIWordRace);
    // The same screen before the goal is reached offers Continue and no Claim, which shows that
    // the button below comes from the finished race.
    player.Expect("Continue");
    player.ExpectNo("Claim");
    player.Tap("Continue");
    player.WaitUntil([] { return !UIWrapper::IsUIOpening(UIType::UIWordRace); }, "the race screen closes");
    Settle(player);

    for (int level = 0; level < WordRaceManager::LevelGoal(); ++level)
        Race().AddScore(1, false);
    // Taken before the screen opens, so the measured time covers the opening, the tap and the
    // change to the result.
    const double opened = Time::Elapsed();
    UIWrapper::OpenUI(UIType::UIWordRace);
    // By itself the screen hands over only once the trains have run, a second at the least.
    player.Tap("Claim");
    player.WaitUntil([] { return UIWrapper::IsUIOpening(UIType::UIWordRaceComplete); }, "the result opens");
    // Below the one second the trains need at the least, so a claim that waited for them would
    // fail here.
    EXPECT_LT(Time::Elapsed() - opened, 0.8) << "the claim waits for the trains";
    EXPECT_FALSE(UIWrapper::IsUIOpening(UIType::UIWordRace));
    player.Expect("Congratulations!");
    // Long enough for the trains to have run out, in case the closed race screen still hands over
    // by itself.
    device.Wait(4);
    EXPECT_TRUE(UIWrapper::IsUIOpening(UIType::UIWordRaceComplete)) << "the result is opened a second time";
}

TEST_F(WordRaceGameTest, OnlyANewLevelWonInAJoinedRaceCounts)
{
    ReachRace();
    // A point added before joining is dropped.
    Race().AddScore(1, false);
    EXPECT_EQ(Race().WordRaceDataIns->Score, 0) << "not joined";
    Join();
    // A level played again.
    UserProfile::Instance()->SetHighestLevel(40);
    PlayLevels(player, 1);
    EXPECT_EQ(Race().WordRaceDataIns->Score, 0) << "a replay";
}

TEST_F(WordRaceGameTest, EveryRaceOfFourWeeksStartsEndsAndPays)
{
    ReachRace();
    // Sets of event ids, so an event seen on several days counts once.
    std::set<std::string> started;
    std::set<std::string> ended;
    std::set<std::string> paid;
    for (int day = 0; day < 28; ++day) {
        device.Wait(2);
        // The id of the event as it stands today. It is still that event's id on the days after
        // its end, so the four ended races give four different ids.
        const std::string id = Race().PlayingEvent ? Race().PlayingEvent->DataId() : "none";
        if (Race().IsActive()) {
            started.insert(id);
            // Races and claims once per event. On the event's later days it is active again with
            // its next race, which is left unplayed.
            if (!paid.contains(id)) {
                JoinAtHome();
                for (int level = 0; level < WordRaceManager::LevelGoal(); ++level)
                    Race().AddScore(1, false);
                // Read just before the claim, so that the sum below shows this prize alone: 400
                // coins for the first place.
                const int coins = UserProfile::Instance()->Coin();
                Race().OpenWordRace();
                player.Expect("Congratulations!");
                player.Tap("Collect");
                player.WaitUntil([&] { return UserProfile::Instance()->Coin() == coins + 400; }, "the prize is paid");
                paid.insert(id);
                device.Wait(2);
                // The next race of the same event is offered.
                if (Sight().Find("Start race"))
                    player.Tap("Close");
            }
        }
        if (Race().GetState() == WordRaceManager::STATE::OVER)
            ended.insert(id);
        // The days run from Friday, January 8th, to February 4th. Races begin on January 7th,
        // 14th, 21st and 28th and on February 4th, and the last of these is still on when the loop
        // ends.
        device.SkipDays(1);
    }
    // From Thursday, January 7th, to Thursday, February 4th.
    EXPECT_EQ(started.size(), 5U);
    EXPECT_EQ(paid, started);
    EXPECT_EQ(ended.size(), 4U) << "each but the last has ended";
}

TEST_F(WordRaceGameTest, TheFirstToTheGoalWinsThePrizeOnceEvenWhenKilledAtTheClaim)
{
    ReachRace();
    JoinAtHome();
    for (int level = 0; level < WordRaceManager::LevelGoal(); ++level)
        Race().AddScore(1, false);
    GameE().OnWordRaceDataChanged();
    const int coins = UserProfile::Instance()->Coin();
    // Opens the finished race from its button on the home screen, which leads to the result.
    player.Tap("Word race");
    player.Expect("Congratulations!");
    EXPECT_EQ(Race().GetState(), WordRaceManager::STATE::CLAIM);
    // Ranks count from 0, so this is the first place.
    EXPECT_EQ(Race().Player().Rank, 0);

    // Killed before the prize has landed: neither it nor its claim was saved, so it is offered again.
    player.Tap("Collect");
    // Long enough for the tap to be taken, but too short for the prize to land.
    device.Wait(0.3f);
    device.Kill();
    device.Launch();
    player.WaitUntil([] { return WordRaceManager::Instance() && Race().IsClaim(); }, "the race is still to claim");
    EXPECT_EQ(UserProfile::Instance()->Coin(), coins);
    player.Tap("Word race");
    player.Expect("Congratulations!");
    player.Tap("Collect");
    // Long enough for the prize to land and for the claim to be saved with it.
    device.Wait(3);
    EXPECT_EQ(UserProfile::Instance()->Coin(), coins + 400);
    EXPECT_FALSE(Race().HasJoinedRace());
    // Settling the claim has moved the record on to the next race of the same event, counted from
    // 0.
    EXPECT_EQ(Race().WordRaceDataIns->CurrentRace, 1);

    // Paid and settled together: after a kill now, nothing is offered again.
    device.Kill();
    device.Launch();
    player.WaitUntil([] { return WordRaceManager::Instance() && Race().IsLoadedConfig(); }, "the race is back");
    device.Wait(3);
    EXPECT_EQ(UserProfile::Instance()->Coin(), coins + 400);
    EXPECT_NE(Race().GetState(), WordRaceManager::STATE::CLAIM);
    EXPECT_EQ(Race().WordRaceDataIns->CurrentRace, 1);
}

TEST_F(WordRaceGameTest, AfterThePrizeTheNextRaceIsOffered)
{
    ReachRace();
    JoinAtHome();
    for (int level = 0; level < WordRaceManager::LevelGoal(); ++level)
        Race().AddScore(1, false);
    Race().OpenWordRace();
    player.Expect("Congratulations!");
    player.Tap("Collect");
    player.Expect("Start race");
    // The event goes on after the claim, so its state goes back from CLAIM to ACTIVE.
    EXPECT_EQ(Race().GetState(), WordRaceManager::STATE::ACTIVE);
    player.Tap("Start race");
    player.WaitUntil([] { return Race().HasJoinedRace(); }, "the second race is joined");
    // The 12 is the level goal of the race on the schedule, and the text has to change along with
    // it.
    player.Expect("Beat 12 levels");
    player.Expect("Continue");
}

TEST_F(WordRaceGameTest, ANewTournamentWindsUpAFinishedRaceWithoutItsPrize)
{
    ReachRace();
    JoinAtHome();
    // Sent while the race is unfinished, to show that a tournament by itself does not end it.
    GameE().OnTriggerNewSocialEvent(SocialEventType::Tournament);
    device.Wait(1);
    EXPECT_TRUE(Race().HasJoinedRace()) << "a race under way is left alone";

    for (int level = 0; level < WordRaceManager::LevelGoal(); ++level)
        Race().AddScore(1, false);
    // Moves the finished race to its claim without opening a screen, so the prize is open but not
    // yet taken.
    Race().CheckRaceCompleted();
    ASSERT_TRUE(Race().IsClaim());
    const int coins = UserProfile::Instance()->Coin();
    GameE().OnTriggerNewSocialEvent(SocialEventType::Tournament);
    device.Wait(1);
    EXPECT_FALSE(Race().HasJoinedRace());
    // The race is closed like a claimed one and the number goes up, but the coins stay as they
    // were.
    EXPECT_EQ(Race().WordRaceDataIns->CurrentRace, 1);
    EXPECT_EQ(UserProfile::Instance()->Coin(), coins);
}

TEST_F(WordRaceGameTest, AnEndedRaceThatComesBackWithTheCloudSaveIsLetGo)
{
    ReachRace();
    JoinAtHome();
    Race().AddScore(1, false);
    Race().AddScore(1, false);
    // A copy, not a reference, since the manager clears its own record once the race is over.
    const WordRaceData unfinished = *Race().WordRaceDataIns;
    // Tuesday: the race ended on Monday, unfinished.
    device.SkipDays(4);
    device.Wait(2);
    ASSERT_EQ(Race().GetState(), WordRaceManager::STATE::OVER);
    // An empty start date means that the record belongs to no event.
    ASSERT_TRUE(Race().WordRaceDataIns->EventStartDate.empty());

    // Another device signed in with the same player still holds the race: its record comes with the cloud save.
    Race().WordRaceDataIns = unfinished;
    Race().SetupDataChanged(true);
    GameE().BackendUpdateDataCloud();
    device.Wait(2);
    EXPECT_TRUE(Race().IsCheckedTimeline()) << "the check has come to its end";
    EXPECT_EQ(Race().GetState(), WordRaceManager::STATE::OVER);
    EXPECT_TRUE(Race().WordRaceDataIns->EventStartDate.empty());
    EXPECT_FALSE(Race().HasJoinedRace());
    EXPECT_EQ(Race().WordRaceDataIns->Score, 0);

    // And the next race still comes on Thursday.
    device.SkipDays(2);
    player.WaitUntil([] { return Race().IsActive() && Race().WordRaceDataIns->EventStartDate == "2027/01/14"; },
                     "the next race is on");
}

TEST_F(WordRaceGameTest, ANewJoinStartsWithNoneOfTheLastEventsRacers)
{
    ReachRace();
    JoinAtHome();
    Race().AddScore(1, false);
    // The race ends unfinished on Monday; next Thursday's is on.
    device.SkipDays(6);
    player.WaitUntil([] { return Race().IsActive() && Race().WordRaceDataIns->EventStartDate == "2027/01/14"; },
                     "the next race is on");
    ASSERT_FALSE(Race().HasJoinedRace());
    ASSERT_FALSE(Race().WordRaceDataIns->UserStartScores.empty()) << "the last event's racers are still on record";

    // Until the new race's racers come there is nothing to join with, so a set-up whose racers never come joins
    // nothing.
    Race().StartNewRace({});
    const WordRaceData& record = *Race().WordRaceDataIns;
    EXPECT_TRUE(record.UserStartScores.empty());
    EXPECT_TRUE(record.UserWordRaceDataArray.empty());
    EXPECT_TRUE(record.UserRaceFinishes.empty());
    player.WaitUntil([] { return Race().HasJoinedRace(); }, "the new race is joined");
    EXPECT_EQ(record.UserWordRaceDataArray.size(), 5U);
    EXPECT_EQ(record.UserRaceFinishes, std::vector<int>(5, -1));
    for (const auto& racer : record.UserWordRaceDataArray)
        EXPECT_EQ(racer.Brilliance, 0) << racer.Name << " starts at the line";
}

TEST_F(WordRaceGameTest, TheButtonCountsTheNewPointUpWithAPulseAfterTheIconFliesIn)
{
    ReachRace();
    JoinAtHome();
    // Passing true sets IsRunAnimAddScore, which marks the new point as still to be shown on the
    // button.
    Race().AddScore(1, true);
    ASSERT_TRUE(Race().IsRunAnimAddScore);
    Ref<UIButtonWordRace> button;
    // The scene may hold more than one of these buttons, and only an enabled one can show the
    // point.
    for (const Ref<UIButtonWordRace>& each : Scene::Root().GetAllInChildren<UIButtonWordRace>())
        if (each->IsEnable())
            button = each;
    ASSERT_TRUE(button);
    const std::string goal = std::to_string(WordRaceManager::LevelGoal());
    const SceneObject& text = button->btnMain->Caption->Object();

    button->RunScoreAnim();
    // The record already has the point, but the button starts one lower so that the player can see
    // it go up.
    EXPECT_EQ(button->btnMain->Caption->Label->Text(), "0/" + goal) << "the point before the level first";
    EXPECT_TRUE(button->IsDisableClick);
    // The checks follow the animation: "+1" is up after 0.3 seconds, the text is swollen but
    // unchanged at 1.35, and at 2.15 it shows the new count at its normal size and takes clicks
    // again.
    device.Wait(0.3f);
    player.Expect("+1");
    device.Wait(1.05f);
    EXPECT_GT(text.LocalScale().x, 1.3f) << "the text swells before it counts";
    EXPECT_EQ(button->btnMain->Caption->Label->Text(), "0/" + goal);
    device.Wait(0.8f);
    EXPECT_EQ(button->btnMain->Caption->Label->Text(), "1/" + goal);
    EXPECT_NEAR(text.LocalScale().x, 1, 1e-3f);
    EXPECT_FALSE(button->IsDisableClick);
    EXPECT_FALSE(Race().IsRunAnimAddScore);
}

TEST_F(WordRaceGameTest, TheClaimHintHoldsThePlayerToTheButtonAndTheQueueGoesOnAfterTheResult)
{
    // Only a positive number marks the hint as shown.
    Preferences::SetInt(WordRaceConfig::ClaimTutorialKey, -1);
    ReachRace();
    JoinAtHome();
    for (int level = 0; level < WordRaceManager::LevelGoal(); ++level)
        Race().AddScore(1, false);
    bool laterPopupRan = false;
    // Comes before the later popup is queued, so the race's flow stands ahead of it and the popup
    // has to wait.
    GameE().OnWordRaceDataChanged();
    QueueLaterPopup([&] { laterPopupRan = true; });
    device.Wait(1.5f);
    ASSERT_TRUE(Race().IsClaim());
    const auto hinting = ButtonsShowingTheirHint<UIButtonWordRace>();
    ASSERT_EQ(hinting.size(), 1U) << "one button shows the hint";
    const Ref<UIButtonWordRace> button = hinting.front();
    EXPECT_TRUE(button->panelArrow->IsActive());
    EXPECT_TRUE(button->btnMain->Object().Get<Canvas>()) << "the button is lifted over the panel";
    // The arrow points at the button from 2.5 units to its right, at the same height.
    EXPECT_LT((button->objArrow->Position() - button->btnMain->Object().Position() - Vec2{2.5f, 0}).Length(), 0.01f);
    EXPECT_FALSE(Sight().Find("Play")) << "the dark panel holds the player to the button";
    EXPECT_FALSE(laterPopupRan);

    player.Tap("Word race");
    // The tap on the button ends the hint, but the flow stays held until the result has been
    // collected.
    EXPECT_FALSE(button->isTutorial);
    player.Expect("Congratulations!");
    EXPECT_FALSE(laterPopupRan) << "the race and its result keep the flow";
    player.Tap("Collect");
    player.Expect("Start race");
    EXPECT_TRUE(laterPopupRan);
    EXPECT_FALSE(button->panelArrow->IsActiveSelf());
    // The button's extra Canvas goes with the hint, which puts it back at its usual depth.
    EXPECT_FALSE(button->btnMain->Object().Get<Canvas>());
    EXPECT_EQ(Preferences::GetInt(WordRaceConfig::ClaimTutorialKey), 1);
}

TEST_F(WordRaceGameTest, TheInfoIntroClosesByItsOkAloneAndTheCountdownIntroByItsCloseButton)
{
    ReachRace();
    // Looked up again at each use, because every opening below may bring another screen object.
    const auto intro = [] { return UIWrapper::GetUI<UIWordRaceTutorial>(UIType::UIWordRaceTutorial); };

    // From the race screen's info button: OK, with no close button; the back key presses OK.
    UIWrapper::OpenUIPopupTutWordRace(false, false, false);
    player.Expect("OK");
    ASSERT_TRUE(intro());
    EXPECT_FALSE(intro()->btnClose->IsActiveSelf());
    EXPECT_TRUE(intro()->btnOk->IsActiveSelf());
    player.Press(Key::Escape);
    player.WaitUntil([] { return !UIWrapper::IsUIOpening(UIType::UIWordRaceTutorial); }, "the back key closes it");

    // Before a race starts: the countdown and its close button, and no OK.
    UIWrapper::OpenUIPopupTutWordRace(true, false, false);
    player.Expect("The next race starts in");
    EXPECT_TRUE(intro()->btnClose->IsActiveSelf());
    EXPECT_FALSE(intro()->btnOk->IsActiveSelf());
    player.Tap("Close");

    // The start-race variant keeps its close button.
    UIWrapper::OpenUIPopupTutWordRace(false, false, true);
    player.Expect("Start race");
    EXPECT_TRUE(intro()->btnClose->IsActiveSelf());
}

TEST_F(WordRaceGameTest, TheRemoteValueSwitchesTheRaceOnForOneAndThreeAndNamesTheExperimentForTwoAndThree)
{
    ReachRace();
    std::vector<std::string> experiments;
    // Collects this race's experiment names, to be compared after each fetch.
    ServiceE().SetUserProperty.Add(owner, [&](const std::string& name, const std::string& value) {
        // Other features name their own experiments on the same fetch.
        if (name == "experiment_id" && value.starts_with("word_race"))
            experiments.push_back(value);
    });
    // Captured by reference below, so a fetch gets the value of the row being tested.
    int served = 0;
    // Every other key keeps its built-in default.
    ServiceE().FBGetRemoteConfigData.Add(owner, [&served](const std::string& key) {
        if (key == WordRaceConfig::RemoteConfigKey)
            return IConfigValue::Of(served);
        // A key without a built-in default is answered with 0.
        const auto found = RemoteDefaults().find(key);
        return found == RemoteDefaults().end() ? IConfigValue::Of(0) : found->second;
    });
    struct Case {
        int value;
        bool on;
        std::vector<std::string> experiment;
    };
    // The race is on for 1 and 3. The values 2 and 3 also name an experiment, with 2 as the group
    // that plays without the race.
    for (const Case& row : {Case{0, false, {}}, Case{1, true, {}}, Case{2, false, {"word_race_control"}},
                            Case{3, true, {"word_race_enabled"}}}) {
        served = row.value;
        // Every fetch has to name its experiment anew, so names from the row before must not
        // remain.
        experiments.clear();
        ServiceE().OnRemoteConfigFetched();
        EXPECT_EQ(Preferences::GetInt(WordRaceConfig::RemoteConfigEnableKey), row.value);
        EXPECT_EQ(Race().IsEnable(), row.on) << row.value;
        EXPECT_EQ(Race().IsRemoteEnable(), row.on) << row.value;
        EXPECT_EQ(experiments, row.experiment) << row.value;
        // The switch itself changes within the fetch, while the home button gets a second to
        // follow.
        device.Wait(1);
        EXPECT_EQ(Race().IsEnableButton(), row.on) << "the home button follows the switch, " << row.value;
    }
}

TEST_F(WordRaceGameTest, TheCardsShowThePlayerFirstAndTheOthersInAnOrderKeptUntilTheRacersChange)
{
    player.WaitUntil([] { return WordRaceManager::Instance() && Race().IsLoadedConfig(); }, "the race is loaded");
    WordRaceData& record = *Race().WordRaceDataIns;
    // Sets the racers directly, with the player in slot 0, so the test depends on neither the
    // server nor the bots.
    record.UserWordRaceDataArray = {{.Name = "P"}, {.Name = "A"}, {.Name = "B"}, {.Name = "C"}};
    record.UserPositionsOnUI.clear();
    const auto cards = [] {
        std::vector<std::string> names;
        for (const UserWordRaceData& card : Race().ListUserWordRaceForUI())
            names.push_back(card.Name);
        return names;
    };
    // Asking for the cards the first time also stores their order in UserPositionsOnUI, and later
    // calls read it from there.
    const std::vector<std::string> first = cards();
    ASSERT_EQ(first.size(), 4U);
    EXPECT_EQ(first.front(), "P") << "card 0 is the player";
    EXPECT_THAT(first, testing::UnorderedElementsAre("P", "A", "B", "C"));
    EXPECT_EQ(record.UserPositionsOnUI.size(), 4U);
    for (int again = 0; again < 3; ++again)
        EXPECT_EQ(cards(), first) << "the order stays";

    // Another racer comes: a new order of five.
    record.UserWordRaceDataArray.push_back({.Name = "D"});
    const std::vector<std::string> second = cards();
    EXPECT_EQ(second.front(), "P");
    EXPECT_THAT(second, testing::UnorderedElementsAre("P", "A", "B", "C", "D"));

    // A stored order that is not each racer once, the player first, is made again.
    record.UserPositionsOnUI = {1, 0, 2, 2, 4};
    const std::vector<std::string> third = cards();
    EXPECT_EQ(third.front(), "P");
    EXPECT_THAT(third, testing::UnorderedElementsAre("P", "A", "B", "C", "D"));
}

TEST_F(WordRaceGameTest, FinishingLevel19LooksAtTheScheduleOnlyWhileTheHighestLevelIsAtMost20)
{
    ReachRace();
    int checks = 0;
    // Counts the log lines in which the race states the outcome of a look at the schedule. This is
    // how the test sees a check that changes nothing else.
    Log::OnLine().Add(owner, [&checks](Log::Channel, std::string_view line) {
        for (const std::string_view said : {"Continuing event", "New event", "No event"})
            if (line.find(said) != std::string_view::npos && line.find("WordRace") != std::string_view::npos)
                ++checks;
    });
    struct Case {
        int level;
        int highest;
        bool checks;
    };
    UserProfile& profile = *UserProfile::Instance();
    // Just the first row meets both conditions. The second has too high a highest level, and the
    // last two finish the wrong level.
    for (const Case& row : {Case{19, 20, true}, Case{19, 25, false}, Case{18, 20, false}, Case{20, 20, false}}) {
        // Lets checks started by the row before run out, so that they are not counted for this
        // one.
        device.Wait(2);
        profile.SetHighestLevel(row.highest);
        checks = 0;
        GameE().GameOver(LevelStatistic{.Level = row.level});
        EXPECT_EQ(checks > 0, row.checks) << "level " << row.level << ", highest " << row.highest;
    }
}

TEST_F(WordRaceGameTest, ADisabledEventTypeIsNeverInTimeSoTheCheckSaysNoEventAndTheRaceIsOver)
{
    ReachRace();
    std::vector<std::string> lines;
    Log::OnLine().Add(owner, [&lines](Log::Channel, std::string_view line) { lines.emplace_back(line); });
    // Emptied first, so that no event type or date of the built-in schedule remains beside the one
    // below.
    Race().TimelineConfig = {};
    // The 96 hours from January 7th include the Friday on which the test runs, so the disabled
    // type is the only reason for there being no event.
    Race().TimelineConfig.FromJson(
        R"({"Schedules": [{"Date": "2027/01/07", "EventId": "race_off"}]})",
        {R"({"Configs": [{"EventId": "race_off", "Enable": false, "Duration": 96, "LevelGoal": 12}]})"});
    Race().CheckTimeline();
    device.Wait(1);
    EXPECT_EQ(Race().GetState(), WordRaceManager::STATE::OVER);
    EXPECT_TRUE(std::ranges::any_of(lines, [](const std::string& line) {
        return line.find("No event") != std::string::npos;
    })) << "the check says so";
    EXPECT_TRUE(Race().WordRaceDataIns->EventStartDate.empty()) << "the race is forgotten";
    EXPECT_FALSE(Race().IsEnableButton());
}

TEST_F(WordRaceGameTest, TheBoardSoundsAsItIsSetUpAndACrossingRacersTrophySparklesOnceItHasGrown)
{
    ReachRace();
    JoinAtHome();
    Settle(player);
    Ref<UIButtonWordRace> button;
    for (const Ref<UIButtonWordRace>& each : Scene::Root().GetAllInChildren<UIButtonWordRace>())
        if (each->IsEnable())
            button = each;
    ASSERT_TRUE(button);
    // Started by hand so that there is a twinkle for the tap to clear.
    button->sparkleFX->Play();
    ASSERT_FALSE(button->sparkleFX->Live.empty());

    std::vector<std::string> played;
    AudioSource::OnPlayed().Add(owner, [&played](std::string_view clip) { played.emplace_back(clip); });
    player.Tap("Word race");
    EXPECT_TRUE(button->sparkleFX->Live.empty()) << "the tap clears the button's twinkle";
    player.WaitUntil([] { return UIWrapper::IsUIOpening(UIType::UIWordRace); }, "the race opens");
    const Ref<UIWordRace> screen = UIWrapper::GetUI<UIWordRace>(UIType::UIWordRace);
    ASSERT_TRUE(screen);
    // Lets the opening of the screen and its sounds finish, so that the list cleared below gets
    // nothing but the sound of SetupBoard.
    device.Wait(5);
    played.clear();
    screen->SetupBoard(false, false, {});
    EXPECT_THAT(played, testing::ElementsAre("sound/button")) << "the board's own sound";

    // A racer on the podium at the goal, not yet latched: its train runs for a second, its trophy grows for half a
    // second, and only then does it twinkle.
    device.Wait(5);
    // Card 0 is the player, so this is the lane of another racer.
    UserWordRace& lane = *screen->userCards[1];
    ASSERT_TRUE(lane.display->IsActive());
    float wait = 0;
    // Rank 0 with the goal reached puts the racer on the podium. The callback hands back how long
    // the board should wait for this lane, here 3.5 seconds.
    lane.SetupData({.Name = "Ann", .Rank = 0, .Brilliance = WordRaceManager::LevelGoal()}, 9,
                   [&wait](float seconds) { wait = seconds; });
    EXPECT_FLOAT_EQ(wait, 3.5f);
    // At 1.2 seconds the train has arrived and the trophy is still growing. Half a second later,
    // at 1.7, it has passed the 1.5 seconds at which it is full size.
    device.Wait(1.2f);
    EXPECT_TRUE(lane.trunkIcon->Object().IsActiveSelf());
    EXPECT_TRUE(lane.sparkleFX->Live.empty()) << "not while the trophy grows";
    device.Wait(0.5f);
    EXPECT_FALSE(lane.sparkleFX->Live.empty()) << "once it has grown";
    screen->SetupBoard(false, false, {});
    EXPECT_TRUE(lane.sparkleFX->Live.empty()) << "a new layout starts without it";
}

TEST(WordRaceTexts, ARacersNameIsCutAfterSixCharactersAndTheHoursOfTheCountdownGrowPastTwoDigits)
{
    // Up to six characters a name stays whole, and a longer one keeps five and gets three dots.
    // Characters are counted, not bytes, so "Zoë Å" is five.
    const std::pair<std::string, std::string> names[] = {
        {"Abcdef", "Abcdef"}, {"Abcdefghi", "Abcde..."}, {"Zoë Ångström", "Zoë Å..."}, {"", ""}};
    for (const auto& [name, shown] : names)
        EXPECT_EQ(UserWordRace::ShortName(name), shown) << name;
    // The hours are not turned into days: 30 * 3600 + 61 seconds are 30:01:01. A time already past
    // shows as zero.
    const std::pair<std::int64_t, std::string> counts[] = {
        {0, "00:00:00"}, {59, "00:00:59"}, {30 * 3600 + 61, "30:01:01"}, {100 * 3600, "100:00:00"}, {-5, "00:00:00"}};
    for (const auto& [seconds, shown] : counts)
        EXPECT_EQ(UIWordRaceTutorial::FormatCountdown(seconds), shown) << seconds;
}

} // namespace
} // namespace quorvel
