#include "engine/canvas/Camera.h"
#include "engine/canvas/Canvas.h"
#include "engine/core/Clock.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Saves.h"
#include "engine/text/TextLabel.h"
#include "game/hubs/GameEvents.h"
#include "game/profile/UserProfile.h"
#include "progression/decoration/DecorationManager.h"
#include "progression/decoration/DecorationSetting.h"
#include "progression/leaderboards/LeaderboardManager.h"
#include "progression/pass/BattlePassManager.h"
#include "progression/pass/BattlePassScreens.h"
#include "progression/pass/BattlePassSettings.h"
#include "progression/pass/UIBattlePass.h"
#include "progression/pass/UIBattlePassButton.h"
#include "support/driver/Autoplay.h"
#include "support/driver/CloudSave.h"
#include "support/driver/GameTest.h"
#include "support/driver/Progress.h"
#include "support/driver/Sight.h"
#include "theme/Order.h"
#include "ui/coins/CoinDisplayState.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Buttons.h"
#include "ui/kit/Controls.h"

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>

namespace quorvel {
namespace {

using namespace CustomUtils::BattlePass;

BattlePassManager& Pass()
{
    return *BattlePassManager::Instance();
}

UserProfile& Profile()
{
    return *UserProfile::Instance();
}

/// A Tuesday morning, on the first day of the pass that runs from that midnight for thirteen days.
class BattlePassGameTest : public GameTest {
protected:
    BattlePassGameTest() : GameTest({540, 960}, DateTime(2027, 1, 5, 10)) {}

    /// The pictures come once the pass is open to the player; a level won asks for them as well.
    void OpenThePass(const char* shown);
    void CollectAndKillAfter(int frames);

    void WaitForPass()
    {
        player.WaitUntil([] { return bool(BattlePassManager::Instance()); }, "the pass's manager");
        Pass().RefreshSchedules();
        player.WaitUntil([] { return Pass().IsDataAndEventTypeAndAssetReady(); }, "the pass and its pictures are ready",
                         60);
    }

    /// From the second level won in this run at level 52, a level-complete popup introduces the pass; the player closes
    /// it, and the lesson points at the pass's button.
    void MeetThePass()
    {
        ReachLevel(player, 52);
        // Decoration and the leaderboards, which open at about the same level, have taught themselves already.
        Preferences::SetInt(DecorationSetting::DecorTutFinishedKey, 1);
        DecorationManager::Instance()->IsFinishedTutorialFlag = true;
        LeaderboardManager::Instance()->IsFinishedTutorialFlag = true;
        WaitForPass();
        PlayLevels(player, 1);
        device.Wait(2);
        EXPECT_FALSE(Pass().IsIntroduced()) << "not after the first level of the run";
        player.Tap("Next");
        PlayLevels(player, 1);
        // The introduction follows the Next button's entrance.
        device.Wait(2);
        ASSERT_TRUE(Pass().IsIntroduced());
        // Unless the player's round of answers closed it already.
        if (Sight().Shows("Purchase now and unlock these bonuses immediately"))
            player.Tap("Close");
    }

    /// From the pointer at the pass's button, through the lesson of its main screen, which stays open.
    void LearnThePass()
    {
        player.Tap("BattlePass");
        player.Expect("Here is your first reward");
        player.Tap("Collect");
        player.Expect("Beat levels to collect tickets");
        player.Tap("OK");
        player.Expect("How it works");
        player.Tap("OK");
        player.Expect("will give access to special rewards");
        player.Tap("PremiumItem");
        player.Expect("Purchase now and unlock these bonuses immediately");
        player.Tap("Close");
    }

    /// What the player owns of the pass's items.
    struct Owned {
        int coins = Profile().Coin();
        int hints = Profile().NumberHintFree();
        int bullseyes = Profile().NumberBulleyesFree();
        int firecrackers = Profile().NumberFirecrackFree();
        int bees = Profile().NumberBeesFree();

        /// Adds what the rewards grant.
        Owned With(const RewardMap& rewards) const
        {
            Owned sum = *this;
            for (const auto& [name, amount] : rewards) {
                if (name == "Coins")
                    sum.coins += amount;
                else if (name == "Hints")
                    sum.hints += amount;
                else if (name == "Bullseye" || name == "Bullseyes")
                    sum.bullseyes += amount;
                else if (name == "Firecrackers")
                    sum.firecrackers += amount;
                else if (name == "Bees")
                    sum.bees += amount;
            }
            return sum;
        }
        bool operator==(const Owned&) const = default;
    };

    /// Taps the first of `answers` that is there to tap, if any is.
    void TapTheFirstOf(std::initializer_list<const char*> answers)
    {
        for (const char* answer : answers) {
            if (Sight().Find(answer)) {
                player.Tap(answer);
                break;
            }
        }
    }

    /// Answers what comes up first, with Collect, OK or Close, a look every three seconds, until `text` shows.
    void AnswerPopupsUntil(std::string_view text)
    {
        for (int popup = 0; popup < 8 && !Sight().Shows(text); ++popup) {
            device.Wait(3);
            if (Sight().Shows(text))
                break;
            TapTheFirstOf({"Collect", "OK", "Close"});
        }
    }

    /// Queues another feature's flow behind what shows; `queuedRan` once its turn has come.
    void QueueAnotherFlow()
    {
        SequenceFunctionMgr::Instance()->OpenFunction(SeqFuncType::Shop, [this] {
            queuedRan = true;
            SequenceFunctionMgr::CloseFunctionOf(SeqFuncType::Shop);
        });
    }

    /// Answers what was queued before the other feature's flow, with Collect or Close, until that flow has run.
    void AnswerPopupsUntilTheQueuedFlowRuns()
    {
        for (int popup = 0; popup < 6 && !queuedRan; ++popup) {
            device.Wait(2);
            TapTheFirstOf({"Collect", "Close"});
        }
    }

    bool queuedRan = false;

    /// Taps every claim button of the track, scrolling down it as a player would.
    int ClaimAll()
    {
        for (int scrolls = 0; scrolls < 10; ++scrolls) {
            const Vec2 stroke[] = {{0, -1}, {0, -6}};
            player.Stroke(stroke, 6);
        }
        device.Wait(1.5f);
        int claimed = 0;
        for (int scrolls = 0; scrolls < 8 && claimed < 40;) {
            if (Sight().Find("Collect")) {
                player.Tap("Collect");
                device.Wait(1.2f);
                ++claimed;
                continue;
            }
            const Vec2 stroke[] = {{0, -2}, {0, 1}};
            player.Stroke(stroke, 6);
            device.Wait(1.5f);
            ++scrolls;
        }
        return claimed;
    }
};

/// Opens the pass's screen, which shows `shown`, and lets it settle.
void BattlePassGameTest::OpenThePass(const char* shown)
{
    player.Tap("BattlePass");
    player.Expect(shown);
    device.Wait(3);
}

/// Taps Collect and kills the game `frames` frames later; the game is launched again with its pass read.
void BattlePassGameTest::CollectAndKillAfter(int frames)
{
    player.Tap("Collect");
    for (int frame = 0; frame < frames; ++frame)
        device.Step();
    device.Kill();
    device.Launch();
    WaitForPass();
}

TEST_F(BattlePassGameTest, APlayerMeetsThePassAndLearnsIt)
{
    MeetThePass();
    // While the pointer shows, the coin counter is drawn over a pointer's dark panel, as the button is; the tap on the
    // button leaves it there.
    const Ref<Canvas> counter = UIWrapper::GetCoinDisplayState()->RaycastCoinSate;
    ASSERT_TRUE(counter);
    EXPECT_EQ(counter->SortingOrder, theme::Order::ButtonPointer + 1);
    player.Tap("BattlePass");
    EXPECT_EQ(counter->SortingOrder, theme::Order::ButtonPointer + 1);
    player.Expect("Here is your first reward");
    // The arrow over the key panel stands ready, its arrow hidden, while the row's pointer shows the first reward.
    const Ref<UIBattlePass> screen = UIBattlePass::Find();
    ASSERT_TRUE(screen);
    const Ref<SceneObject> keyPanel = screen->Object().Find("KeyPanel");
    // The first row is drawn in front, and kept to its own place: nothing of it reaches out over the header.
    const auto rows = screen->Object().GetAllInChildren<BattlePasses::UIRewardPair>();
    ASSERT_FALSE(rows.empty());
    const auto first = std::ranges::find(rows, 0, &BattlePasses::UIRewardPair::Level);
    ASSERT_NE(first, rows.end());
    SceneObject& row = (*first)->Object();
    ASSERT_TRUE(row.Get<Canvas>());
    EXPECT_EQ(row.Get<Canvas>()->SortingOrder, theme::Order::Tutorial + 1);
    EXPECT_TRUE(row.Get<Clip>());
    const Ref<SceneObject> topArrow = keyPanel->Find("TutorialArrow");
    const Ref<SceneObject> arrow = topArrow->Find("PointerArrow");
    EXPECT_TRUE(topArrow->IsActive());
    EXPECT_FALSE(arrow->IsActive());
    const int coins = Profile().Coin();
    player.Tap("Collect");
    player.WaitUntil([&] { return Profile().Coin() == coins + 50; }, "level 0's coins are paid");
    player.Expect("Beat levels to collect tickets");
    EXPECT_FALSE(row.Get<Canvas>()->SortingOrder) << "the first row is back in the list";
    // The key panel is drawn in front, with the arrow beside it ready and its own arrow hidden; the box hangs under
    // the panel.
    const Ref<SceneObject> panelArrow = keyPanel->Find("PanelArrow");
    ASSERT_TRUE(panelArrow);
    EXPECT_TRUE(panelArrow->IsActive());
    EXPECT_FALSE(panelArrow->Find("Arrow")->IsActive());
    ASSERT_TRUE(keyPanel->Get<Canvas>());
    EXPECT_EQ(keyPanel->Get<Canvas>()->SortingOrder, theme::Order::Tutorial + 1);
    const Ref<SceneObject> box = screen->Object().Find("LessonBox");
    ASSERT_TRUE(box);
    EXPECT_LT(box->WorldRect().max.y, keyPanel->WorldRect().min.y);
    // It points down at the key panel's ticket, its tip just above it, and hides no text.
    ASSERT_TRUE(arrow->IsActive());
    const Rect ticket = topArrow->Parent()->WorldRect();
    EXPECT_NEAR(arrow->WorldRotation(), -90, 0.1f);
    EXPECT_GT(arrow->Position().y, ticket.max.y);
    EXPECT_LT(arrow->Position().y, ticket.max.y + 0.5f);
    EXPECT_GT(arrow->Position().x, ticket.min.x);
    EXPECT_LT(arrow->Position().x, ticket.max.x);
    const Rect drawn = arrow->GetAllInChildren<Image>().front()->Object().WorldRect();
    for (const Ref<TextLabel>& label : screen->Object().GetAllInChildren<TextLabel>())
        if (label->Object().IsActive() && !label->PlainText().empty())
            if (const Rect inked = label->InkedRect(); !inked.IsEmpty()) {
                const Rect rect = label->Object().LocalRect();
                const Rect letters =
                    label->Object().LocalToWorld().Apply(Rect{rect.min + inked.min, rect.min + inked.max});
                EXPECT_TRUE(letters.Intersection(drawn).IsEmpty()) << label->PlainText();
            }
    player.Tap("OK");
    player.Expect("How it works");
    EXPECT_FALSE(topArrow->IsActive());
    EXPECT_FALSE(panelArrow->IsActive());
    EXPECT_FALSE(keyPanel->Get<Canvas>()->SortingOrder) << "the key panel is back in its place";
    player.Tap("OK");
    player.Expect("will give access to special rewards");
    EXPECT_TRUE(topArrow->IsActive());
    EXPECT_FALSE(arrow->IsActive());
    player.Tap("PremiumItem");
    player.Expect("Purchase now and unlock these bonuses immediately");
    player.Tap("Close");
    player.Tap("Close");
    EXPECT_TRUE(Pass().Data->Tutorial);
    EXPECT_TRUE(Pass().PlayingData().IsClaimed(0, false));
}

TEST_F(BattlePassGameTest, TheMainScreenShowsWholeOnTheShortestScreen)
{
    MeetThePass();
    LearnThePass();
    const Ref<UIBattlePass> screen = UIBattlePass::Find();
    ASSERT_TRUE(screen && screen->Object().IsActive());
    device.Wait(1);
    const Rect view = Camera::View();
    for (const char* part : {"Card", "Title"}) {
        const Ref<SceneObject> object = screen->Object().Find(part);
        ASSERT_TRUE(object) << part;
        const Rect rect = object->WorldRect();
        EXPECT_TRUE(view.Contains(rect.min) && view.Contains(rect.max))
            << part << " reaches " << rect.min.y << " to " << rect.max.y << " of " << view.min.y << " to "
            << view.max.y;
    }
    // The grand prize's button leaves each of the prize's amounts in view.
    const Ref<SceneObject> prize = screen->Object().Find("GrandPrize");
    const Ref<SceneObject> activate = screen->Object().Find("FinalActivate");
    ASSERT_TRUE(prize && activate && activate->IsActive());
    int amounts = 0;
    for (const Ref<TextLabel>& label : prize->GetAllInChildren<TextLabel>()) {
        // The bubble that lists them again is closed.
        if (!label->Object().IsActive() || !label->PlainText().starts_with("+"))
            continue;
        ++amounts;
        EXPECT_TRUE(label->Object().WorldRect().Intersection(activate->WorldRect()).IsEmpty()) << label->PlainText();
    }
    EXPECT_EQ(amounts, 5);
}

TEST_F(BattlePassGameTest, TheButtonsTimeLeftHangsClearOfItsBar)
{
    MeetThePass();
    const auto target = Sight().Find("BattlePass");
    ASSERT_TRUE(target);
    const Ref<kit::RoundButton> button = target->Object->Get<kit::RoundButton>();
    ASSERT_TRUE(button && button->Caption->Object().IsActive());
    const Rect caption = button->Caption->Object().WorldRect();
    const auto bars = target->Object->Parent()->GetAllInChildren<kit::ProgressView>();
    ASSERT_EQ(bars.size(), 1U);
    const Rect bar = bars.front()->Object().WorldRect();
    EXPECT_GT(caption.min.y, bar.max.y) << "the caption reaches down to " << caption.min.y << ", the bar up to "
                                        << bar.max.y;
}

TEST_F(BattlePassGameTest, TheLessonKeepsTheCellItPointsAtInView)
{
    MeetThePass();
    player.Tap("BattlePass");
    // The player drags the list towards its far end while it glides to the top, and again at the first reward.
    const Vec2 towardsTheEnd[] = {{0, -2}, {0, 2}};
    for (int stroke = 0; stroke < 3; ++stroke)
        player.Stroke(towardsTheEnd, 6);
    player.Expect("Here is your first reward");
    for (int stroke = 0; stroke < 4; ++stroke)
        player.Stroke(towardsTheEnd, 6);
    device.Wait(1);
    player.Tap("Collect");
    player.Expect("Beat levels to collect tickets");
}

TEST_F(BattlePassGameTest, APointerWhoseButtonIsNoLongerShownGivesTheQueueBack)
{
    MeetThePass();
    // The pointer at the pass's button holds the pass's turn of the popup queue, waiting for the player's tap.
    std::vector<Ref<UIBattlePassButton>> pointing;
    for (const Ref<UIBattlePassButton>& button : UIBattlePassButton::All())
        if (const Ref<SceneObject> pointer = button->Object().Find("PassPointer"); pointer && pointer->IsActive())
            pointing.push_back(button);
    ASSERT_EQ(pointing.size(), 1u);
    ASSERT_TRUE(SequenceFunctionMgr::Instance()->IsRunningFunc(SeqFuncType::BattlePass));
    // The button goes from the screen without being disabled, as when its screen shows and hides in one moment.
    pointing.front()->Object().Child(0).SetActive(false);
    player.WaitUntil([] { return !SequenceFunctionMgr::Instance()->IsRunningFunc(SeqFuncType::BattlePass); },
                     "the hidden pointer's turn ends", 3);
}

TEST_F(BattlePassGameTest, ALessonWhoseFirstRewardWasTakenGoesOnFromATapOnIt)
{
    MeetThePass();
    Pass().ApplyEarnReward(0, false, false);
    player.Tap("BattlePass");
    player.Expect("Here is your first reward");
    // The player taps the cell that the pointer shows, which has nothing left to claim.
    const Sight sight;
    const auto cells = sight.Pressables();
    const auto pointed = std::ranges::find_if(cells, [](const Target& cell) {
        const Ref<SceneObject> pointer = cell.Object->Parent() ? cell.Object->Parent()->Find("PointerArrow") : nullptr;
        return pointer && pointer->IsActiveSelf();
    });
    ASSERT_NE(pointed, cells.end()) << sight.Describe();
    player.TapAt(pointed->Point);
    player.Expect("Beat levels to collect tickets");
}

} // namespace
} // namespace quorvel

namespace quorvel {
namespace {

TEST_F(BattlePassGameTest, APassIsPlayedThroughBothTracksAndEndsWithItsGrandPrize)
{
    MeetThePass();
    LearnThePass();
    player.Tap("Close");

    // Keys come with won levels.
    player.Tap("Next");
    PlayLevels(player, 3);
    const BattlePassPlayingData& playing = Pass().PlayingData();
    EXPECT_GT(playing.Key + playing.Level, 0) << "three levels won bring keys";
    Pass().AddEarnedKey(14);
    const int level = playing.Level;
    ASSERT_GE(level, 3);

    // The normal track up to the level reached.
    RewardMap normals;
    for (int i = 1; i <= level; ++i)
        for (const auto& [name, amount] : Pass().GetUnBoxedRewards(i, false, false))
            normals[name] += amount;
    const Owned beforeNormals;
    player.Tap("BattlePass");
    player.Expect("Activate");
    device.Wait(3);
    EXPECT_EQ(ClaimAll(), level) << "level 0 was claimed in the lesson";
    EXPECT_EQ(Owned{}, beforeNormals.With(normals));

    // Premium in the sandbox store opens the premium track up to the level at once.
    player.Tap("Activate");
    player.Tap("BuyPass");
    player.Expect("Nothing is charged");
    // The store's sheet calls the pass by its own name, as its screens do.
    player.ExpectNo("Premium Pass");
    player.Tap("Buy");
    player.WaitUntil([] { return Pass().IsPremiumBought(); }, "premium is bought");
    player.Expect("Activated");
    // The pass grants no items of its own at the purchase: no empty reward popup comes.
    device.Wait(1);
    EXPECT_FALSE(UIWrapper::IsUIOpening(UIType::UIPopupRewardsAllGame));
    const Owned beforePremiums;
    EXPECT_EQ(ClaimAll(), level + 1);
    RewardMap premiums;
    for (int i = 0; i <= level; ++i)
        for (const auto& [name, amount] : Pass().GetUnBoxedRewards(i, true, false))
            premiums[name] += amount;
    EXPECT_EQ(Owned{}, beforePremiums.With(premiums));
    for (int i = 0; i <= level; ++i)
        EXPECT_TRUE(playing.IsClaimed(i, true)) << i;
    player.Tap("Close");

    // The pass ends while the game is closed: the next start grants the grand prize.
    const RewardMap grand = Pass().UnboxFinalPremiumReward();
    device.Close();
    device.SkipDays(13);
    const Owned beforeEnd = [&] {
        device.Launch();
        player.WaitUntil([] { return bool(UserProfile::Instance()); }, "the profile");
        return Owned{};
    }();
    // The weekly event introduces itself first; the pass's flow waits its turn.
    for (int popup = 0; popup < 4 && !Sight().Shows("Tap anywhere to continue"); ++popup) {
        device.Wait(3);
        if (Sight().Find("OK"))
            player.Tap("OK");
    }
    player.Expect("Tap anywhere to continue");
    Owned afterEnd;
    const Owned expected = beforeEnd.With(grand);
    // A new day also refills the free bees, so they are counted apart.
    EXPECT_GE(afterEnd.bees, expected.bees);
    afterEnd.bees = expected.bees;
    EXPECT_EQ(afterEnd, expected);
    player.Tap("Close");
    player.WaitUntil([] { return !SequenceFunctionMgr::Instance()->IsRunningFunc(SeqFuncType::BattlePass); },
                     "the popup's close ends the pass's turn of the queue");
    EXPECT_TRUE(Pass().PlayingData().DataId.empty() || Pass().PlayingData().DataId != "bp_meadow_20270105");
}

} // namespace
} // namespace quorvel

namespace quorvel {
namespace {

TEST_F(BattlePassGameTest, TheEndedPopupEndsItsTurnOfThePopupQueue)
{
    MeetThePass();
    LearnThePass();
    player.Tap("Close");
    ASSERT_FALSE(Pass().IsContainsAnyUnclaimedRewards(true, -1)) << "nothing left to claim without premium";

    // The pass runs out while the level-complete popup shows its button.
    device.SkipDays(13);
    // The tournament that ended too pays out first and shows its next one, and a new week introduces itself.
    AnswerPopupsUntil("has ended");
    player.Expect("has ended");
    QueueAnotherFlow();
    EXPECT_FALSE(queuedRan) << "it waits for the ended popup";
    player.Tap("OK");
    EXPECT_FALSE(SequenceFunctionMgr::Instance()->IsRunningFunc(SeqFuncType::BattlePass));
    // What was queued before goes first.
    AnswerPopupsUntilTheQueuedFlowRuns();
    EXPECT_TRUE(queuedRan) << "the queue goes on once the popup closes";
    EXPECT_TRUE(Pass().PlayingData().DataId.empty() || Pass().PlayingData().DataId != "bp_meadow_20270105");
}

TEST_F(BattlePassGameTest, TheReminderEndsItsTurnOfThePopupQueue)
{
    MeetThePass();
    LearnThePass();
    player.Tap("Close");
    ASSERT_FALSE(Pass().IsPremiumBought());

    // A week on, past the pass's first reminder day, the player comes back twice in one day.
    device.Close();
    device.SkipDays(7);
    device.Launch();
    player.WaitUntil([] { return bool(UserProfile::Instance()); }, "the profile");
    device.Wait(5);
    device.Close();
    device.Launch();
    player.WaitUntil([] { return bool(UserProfile::Instance()); }, "the profile");
    // What else comes up at the start goes first; the reminder waits its turn.
    constexpr const char* Reminder = "Purchase now and unlock these bonuses immediately";
    AnswerPopupsUntil(Reminder);
    player.Expect(Reminder);
    QueueAnotherFlow();
    EXPECT_FALSE(queuedRan) << "it waits for the reminder";
    player.Tap("Close");
    player.WaitUntil([] { return !SequenceFunctionMgr::Instance()->IsRunningFunc(SeqFuncType::BattlePass); },
                     "the reminder's close ends the pass's turn of the queue");
    AnswerPopupsUntilTheQueuedFlowRuns();
    EXPECT_TRUE(queuedRan) << "the queue goes on once the reminder closes";
    EXPECT_EQ(Pass().PlayingData().RemindedDay, 7);
}

TEST_F(BattlePassGameTest, APassThatLeavesTheScheduleEndsWithItsRewardsKept)
{
    MeetThePass();
    LearnThePass();
    player.Tap("Close");
    Pass().AddEarnedKey(6);
    ASSERT_EQ(Pass().PlayingData().Level, 2);
    const std::string dataId = Pass().PlayingData().DataId;

    // A new schedule no longer lists the pass.
    device.Wait(1);
    Pass().TimelineConfig.ManualSetNewSchedules({});
    Pass().RefreshSchedules();
    ASSERT_TRUE(Pass().PlayingConfig);
    EXPECT_EQ(Pass().PlayingConfig->DataId(), dataId);
    EXPECT_TRUE(Pass().IsWaitingForClaimOldRewards());
    EXPECT_TRUE(Pass().IsButtonAvailable()) << "its button stays for the claim";

    const Owned before;
    const RewardMap left = Pass().GetAllUnclaimedUnboxedRewards();
    EXPECT_EQ(left, (RewardMap{{"Hints", 1}, {"Coins", 60}}));
    Pass().CheckTriggerFlow(false, true, true, false, false);
    player.Expect("Tap anywhere to continue");
    EXPECT_EQ(Owned{}, before.With(left));
    player.Tap("Close");
    EXPECT_TRUE(Pass().PlayingData().DataId.empty()) << "nothing is left of the pass";
}

TEST_F(BattlePassGameTest, GoingToTheBackgroundUploadsThePassWithoutALinkedAccount)
{
    MeetThePass();
    LearnThePass();
    player.Tap("Close");
    WaitForCloudCheck(player);
    GoToTheBackgroundAndBack(device);
    const std::optional<std::string> cloud = ReadCloud(player, BattlePassSettings::CloudKey);
    ASSERT_TRUE(cloud);
    EXPECT_NE(cloud->find(R"("ClaimedNormals":[1])"), std::string::npos) << *cloud;
    EXPECT_NE(cloud->find(R"("Tutorial":true)"), std::string::npos) << *cloud;
}

TEST_F(BattlePassGameTest, AKillAtAClaimNeitherLosesNorDoublesIt)
{
    MeetThePass();
    LearnThePass();
    player.Tap("Close");
    Pass().AddEarnedKey(3);
    Pass().SaveBattlePassData();
    device.Wait(1);
    for (const int frames : {0, 1, 4, 30}) {
        SCOPED_TRACE(frames);
        const int hints = Profile().NumberHintFree();
        OpenThePass("Activate");
        ASSERT_FALSE(Pass().PlayingData().IsClaimed(1, false));
        CollectAndKillAfter(frames);
        const bool claimed = Pass().PlayingData().IsClaimed(1, false);
        EXPECT_EQ(Profile().NumberHintFree(), hints + (claimed ? 1 : 0)) << "the claim and its hint go together";
        if (!claimed)
            continue;
        // Claimed for good: undo it on this device for the next round.
        Pass().PlayingData().ClaimedNormals[1] = 0;
        Profile().NumberHintFree() -= 1;
        Pass().SaveBattlePassData();
        device.Wait(1);
        ReachLevel(player, 53);
    }
}

TEST_F(BattlePassGameTest, AKillAtAPremiumClaimNeitherLosesNorDoublesIt)
{
    MeetThePass();
    LearnThePass();
    player.Tap("Close");
    Pass().AddEarnedKey(3);
    Pass().ApplyPremium();
    // Only level 1's premium reward is left, so that the track shows one claim button.
    Pass().ApplyEarnReward(0, true, false);
    Pass().ApplyEarnReward(1, false, false);
    Pass().SaveBattlePassData();
    device.Wait(1);
    const RewardMap reward = Pass().GetUnBoxedRewards(1, true, false);
    ASSERT_FALSE(reward.empty());
    for (const int frames : {0, 1, 4, 30}) {
        SCOPED_TRACE(frames);
        const Owned before;
        OpenThePass("Activated");
        ASSERT_FALSE(Pass().PlayingData().IsClaimed(1, true));
        CollectAndKillAfter(frames);
        ASSERT_TRUE(Pass().IsPremiumBought()) << "premium outlives the kill";
        const bool claimed = Pass().PlayingData().IsClaimed(1, true);
        EXPECT_EQ(Owned{}, claimed ? before.With(reward) : before) << "the claim and its reward go together";
        if (!claimed)
            continue;
        // Claimed for good: clear its mark on this device for the next round, which pays it anew.
        Pass().PlayingData().ClaimedPremiums[1] = 0;
        Pass().SaveBattlePassData();
        device.Wait(1);
        ReachLevel(player, 53);
    }
}

TEST_F(BattlePassGameTest, AKillAtTheEndOfPassClaimNeitherLosesNorDoublesIt)
{
    MeetThePass();
    LearnThePass();
    player.Tap("Close");
    Pass().AddEarnedKey(3);
    Pass().ApplyPremium();
    Pass().SaveBattlePassData();
    device.Wait(1);
    // Both tracks' level 1 and premium's level 0 are left, with the grand prize.
    const RewardMap left = Pass().GetAllUnclaimedUnboxedRewards();
    RewardMap expectedLeft = Pass().UnboxFinalPremiumReward();
    for (const auto& [level, isPremium] : {std::pair{0, true}, {1, false}, {1, true}})
        for (const auto& [name, amount] : Pass().GetUnBoxedRewards(level, isPremium, false))
            expectedLeft[name] += amount;
    ASSERT_EQ(left, expectedLeft);
    const std::string dataId = Pass().PlayingData().DataId;

    // The pass ends while the game is closed; the next start pays what is left and says so. The game dies in the
    // frame that pays, and, if that claim was lost whole, again once the popup shows.
    device.Close();
    device.SkipDays(13);
    /// A new day also refills the free bees, so they are counted apart.
    auto withoutBees = [](Owned owned) {
        owned.bees = 0;
        return owned;
    };
    std::optional<Owned> start;
    auto launch = [&] {
        start.reset();
        device.Launch();
        player.WaitUntil([] { return UserProfile::Instance() && BattlePassManager::Instance() && Pass().Data; },
                         "the profile and the pass's record");
        start = withoutBees(Owned{});
    };
    // The game dies at the end of the frame that pays.
    device.WatchFrames([&] { return start && UserProfile::Instance() && withoutBees(Owned{}) != *start; });
    /// Answers what comes up at the start until the end-of-pass popup shows; false if it does not come.
    auto reachThePopup = [&] {
        for (int popup = 0; popup < 6 && !Sight().Shows("Tap anywhere to continue"); ++popup) {
            device.Wait(3);
            if (Sight().Shows("Tap anywhere to continue"))
                break;
            if (Sight().Find("OK"))
                player.Tap("OK");
        }
        return Sight().Shows("Tap anywhere to continue");
    };
    launch();
    const Owned expected = withoutBees(start->With(left));
    EXPECT_THROW(reachThePopup(), Killed);
    device.WatchFrames({});

    launch();
    if (Pass().PlayingData().DataId == dataId) {
        // The kill came before the claim was saved: nothing was kept, and the popup comes again.
        ASSERT_TRUE(reachThePopup());
        EXPECT_EQ(withoutBees(Owned{}), expected);
        device.Kill();
        launch();
    }
    // Paid once, and never again.
    EXPECT_NE(Pass().PlayingData().DataId, dataId) << "nothing is left of the pass";
    EXPECT_FALSE(reachThePopup());
    EXPECT_EQ(withoutBees(Owned{}), expected);
}

TEST_F(BattlePassGameTest, TheSavedFileHoldsTheRecord)
{
    MeetThePass();
    LearnThePass();
    player.Tap("Close");
    device.Close();
    std::ifstream file(folder.Path() / BattlePassSettings::LocalDataPath);
    const std::string text{std::istreambuf_iterator<char>(file), {}};
    const Result<BattlePassData> read = FromJson<BattlePassData>(text);
    ASSERT_TRUE(read) << text;
    EXPECT_TRUE(read->Tutorial);
    EXPECT_EQ(read->TutorialSteps, std::vector<int>(7, 1));
    EXPECT_EQ(read->PlayingData.DataId, "bp_meadow_20270105");
    EXPECT_TRUE(read->PlayingData.Introduced);
    EXPECT_EQ(read->PlayingData.ClaimedNormals, std::vector<int>{1});
    EXPECT_EQ(read->PlayingData.FirstTimeCollectRewardDay, 0);
    for (const char* key : {"LastKeyUI", "LastLevelBtn", "RemindedDay", "BubbleClosedDay", "FinalClaimed",
                            "IsWaitingForClaimFinalPremiumReward"})
        EXPECT_NE(text.find(key), std::string::npos) << key;
}

TEST_F(BattlePassGameTest, ARecordUnderTheOlderFormOfItsIdKeepsThePassThatStartedThatDay)
{
    MeetThePass();
    LearnThePass();
    player.Tap("Close");
    device.Close();
    // The older form names the pass's start as yyMMdd between two underscores.
    const std::filesystem::path path = folder.Path() / BattlePassSettings::LocalDataPath;
    std::string text;
    {
        std::ifstream file(path);
        text.assign(std::istreambuf_iterator<char>(file), {});
    }
    const std::string current = "bp_meadow_20270105";
    ASSERT_NE(text.find(current), std::string::npos);
    text.replace(text.find(current), current.size(), "bp_270105_2");
    std::ofstream(path, std::ios::trunc) << text;
    std::filesystem::remove(path.string() + ".bak");

    device.Launch();
    WaitForPass();
    EXPECT_EQ(Pass().PlayingData().DataId, current);
    EXPECT_TRUE(Pass().PlayingData().IsClaimed(0, false)) << "the pass's progress is kept";
}

} // namespace
} // namespace quorvel
