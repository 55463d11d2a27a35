/*
 * Drives the gameplay screen as a player would and checks the parts around the board: boosters,
 * the ways home, bonus words, notices, quests and the bee button. The fixture enters one level
 * before each test body, so a test starts with the gameplay UI already there. Tests tap, swipe or
 * raise game events, let the simulated device's time run by an explicit wait, and then compare
 * what can be pressed or read. The order of action, wait and check matters, because many
 * expectations hold only at a certain moment of an animation or countdown.
 */
#include "app/screens/HomeScreenTest.h"
#include "app/screens/LevelSetups.h"
#include "game/board/ResultDisplay.h"
#include "game/hubs/GameEvents.h"
#include "game/ports/QuestPort.h"
#include "support/driver/Autoplay.h"
#include "support/driver/Sight.h"
#include "theme/Type.h"
#include "ui/framework/SceneTranslate.h"
#include "ui/screens/gameplay/GameplayUI.h"
#include "ui/screens/gameplay/TopNotify.h"
#include "ui/screens/gameplay/bonus/BonusWordEffect.h"
#include "ui/screens/gameplay/bonus/BonusWordLists.h"
#include "ui/screens/gameplay/boosters/BeeButton.h"
#include "ui/tutorial/TutorialManager.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>

namespace quorvel {
namespace {

struct Gameplay : HomeScreenTest {
    Gameplay()
    {
        Profile().SetCoin(1000);
        EnterLevel(player, 1987);
        device.Wait(0.5f);
    }

    // Dereferences the wrapper's pointer unchecked, so it needs the level that the constructor has
    // entered.
    static GameplayUI& View() { return *UIWrapper::GetGameplayUI(); }
    static bool IsHome() { return UIWrapper::IsUIOpening(UIType::MainMenuBtnHelper); }

    using Names = std::set<std::string>;
    // A set makes the comparison independent of screen order, and two buttons of one name count
    // once.
    static Names LiveButtons()
    {
        Names names;
        for (const Target& target : Sight().Pressables())
            names.insert(target.Object->Name());
        return names;
    }

    // Labels that are switched off are skipped, so a text that the widget merely keeps in reserve
    // does not count as shown.
    static Names TextsOn(const SceneObject& object)
    {
        Names texts;
        for (const auto& label : object.GetAllInChildren<TextLabel>()) {
            if (label->IsActiveAndEnabled())
                texts.insert(label->Text());
        }
        return texts;
    }
};

TEST_F(Gameplay, WhileTheBullseyePicksHomeOnlyLeavesTheMode)
{
    // Taken before the mode starts, to prove later that leaving it restores exactly these buttons.
    const Names atRest = LiveButtons();
    player.Tap("Bullseye");
    EXPECT_EQ(LiveButtons(), (Names{"Close", "Home"}));

    // This tap is spent on ending the mode. The back key below, pressed with the mode over, is
    // what goes home.
    player.Tap("Home");
    device.Wait(1);
    EXPECT_FALSE(IsHome());
    EXPECT_EQ(LiveButtons(), atRest);

    player.Press(Key::Escape);
    device.Wait(1);
    EXPECT_TRUE(IsHome());
}

TEST_F(Gameplay, HomeDoesNothingWhileALessonsHandShowsOrTheScreenChanges)
{
    TutorialManager::Instance()->IsHandWrapperActive = true;
    View().BackToHomeActionPhase();
    device.Wait(1);
    EXPECT_FALSE(IsHome()) << "under the lesson's hand";
    // Must be cleared again, or the last call of this test would be refused for the wrong reason.
    TutorialManager::Instance()->IsHandWrapperActive = false;

    {
        // The hold lasts until the end of this block, and its destruction there is what lets the
        // next call through.
        const InputHold changing = SceneTranslate::SetupSceneTranslateStart(owner);
        View().BackToHomeActionPhase();
        device.Wait(1);
        EXPECT_FALSE(IsHome()) << "during a change of screen";
    }
    // The same call without either obstacle, which shows that the two refusals above came from the
    // obstacles.
    View().BackToHomeActionPhase();
    device.Wait(1);
    EXPECT_TRUE(IsHome());
}

TEST_F(Gameplay, AShotOfTheBullseyeLeavesNoPickingBehindForAPopupToRestore)
{
    player.Tap("Bullseye");
    player.TapAt(GameCore::Instance()->Board().GetBoxComponent(0, 0)->Object().Position());
    // Picking has to be over as soon as the box is tapped, since the lock below is meant to arrive
    // after it.
    ASSERT_FALSE(GameCore::Instance()->IsUseBulleyes());

    // A popup that holds the input while it shows, as the meanings and the rewards do, opening during the shot.
    GameE().OnLockInput();
    GameE().OnReleaseInput();
    device.Wait(3);
    // A lock that had remembered the picking and put it back on release would leave a value other
    // than None here.
    EXPECT_EQ(InputType{GameSettings::InputLocked}, InputType::None);
}

TEST_F(Gameplay, TheFirecrackerSwitchesOffEveryButtonAndTheBackKeyUntilItHasLanded)
{
    const Names atRest = LiveButtons();
    player.Tap("Firecracker");
    // Stricter than the bullseye, which keeps Close and Home.
    EXPECT_EQ(LiveButtons(), Names{});
    player.Press(Key::Escape);

    // The key was pressed while the firecracker was under way. Checking home only after the wait
    // also catches a press that was kept and acted on late.
    device.Wait(4);
    EXPECT_FALSE(IsHome());
    // Both sets are sorted, as includes requires. Further buttons may have appeared, but none of
    // the earlier ones may be missing.
    EXPECT_TRUE(std::ranges::includes(LiveButtons(), atRest));
}

TEST_F(Gameplay, EveryEntranceEndsInALevelStart)
{
    int starts = 0;
    // Added after the fixture has entered its level, so that first start is not counted and visit
    // 1 expects a count of 1.
    GameE().LevelStart.Add(owner, [&](auto&&...) { ++starts; });
    for (int visit = 1; visit <= 2; ++visit) {
        player.Tap("Home");
        player.Tap("Play");
        player.WaitUntil([&] { return starts == visit; }, "the level did not start");
        DeclineOffer(player);
    }
}

TEST_F(Gameplay, ABoosterShowsItsPriceOnceTheFreeOnesAreUsed)
{
    Profile().NumberHintFree() = 1;
    // The count above is written through a reference, and this event tells the button to show it.
    GameE().OnChangeBoosterAmount();
    EXPECT_EQ(TextsOn(View().GetHintObj()), (Names{"1", "FREE"}));
    player.Tap("Hint");
    // The single free hint is used up by the tap, so both "1" and "FREE" give way to the price.
    EXPECT_EQ(TextsOn(View().GetHintObj()), Names{"100"});
}

TEST_F(Gameplay, TheBeeButtonCountsDownFromWhatThePlayerHad)
{
    Profile().SetNumberBeesFree(3);
    GameCore::Instance()->UseBees();
    // The checks fall at 0.5 s, 0.95 s and 2.95 s after the bees set off: still 3, then 2, then no
    // button at all.
    device.Wait(0.5f);
    EXPECT_EQ(TextsOn(View().GetBeeObj()), Names{"3"});
    device.Wait(0.45f);
    EXPECT_EQ(TextsOn(View().GetBeeObj()), Names{"2"});
    device.Wait(2);
    EXPECT_FALSE(View().GetBeeObj().IsActive());
}

TEST_F(Gameplay, OnlyVariantBOfTheQuestsKeepsItsButtonInADailyChallenge)
{
    struct Quests : Lifetime, QuestPort {
        // Read from the field at each call, so the lambda below can change the variant between
        // starts without binding again.
        MissionType CurrentMissionType() const override { return variant; }
        bool IsMissionRunning() const override { return true; }
        MissionType variant{};
    } quests;
    Bind<QuestPort>(quests);
    const auto shownAfterStart = [&](MissionType variant, GameMode mode) {
        quests.variant = variant;
        // Raises the event itself instead of entering a level, so only the variant and the mode
        // differ between the cases.
        GameE().LevelStart("", 1987, false, mode);
        return std::pair{View().BtnMissionVarA->Object().IsActive(), View().BtnMissionVarB->Object().IsActive()};
    };

    EXPECT_EQ(shownAfterStart(MissionType::Var_A_Consecutive, GameMode::Classic), std::pair(true, false));
    EXPECT_EQ(shownAfterStart(MissionType::Var_A_Consecutive, GameMode::DailyChallenge), std::pair(false, false));
    EXPECT_EQ(shownAfterStart(MissionType::Var_B_Overlapping, GameMode::DailyChallenge), std::pair(false, true));
}

TEST_F(Gameplay, TheBonusWordPanelPausesTheLevelAndScrollsFromElevenWords)
{
    const std::vector<std::string> words = BonusWordsOfLevel(11);
    // Stops the test here if there are too few words, because first(10) on a shorter span is
    // undefined.
    ASSERT_EQ(words.size(), 11);
    // Found words add up over the calls: the first swipes ten, the second just one more, which
    // makes eleven.
    const auto scrollsAfter = [&](std::span<const std::string> found) {
        for (const std::string& word : found)
            player.Swipe(word);
        EXPECT_EQ(GameCore::Instance()->FoundBonusWords().back(), found.back());
        player.Tap("BonusWords");
        EXPECT_EQ(GameCore::Instance()->State(), GameState::Pause);
        // Has to be read while the panel is open, and the search starts at the parent because the
        // panel is not looked for inside the gameplay view itself.
        const bool scrolls = View().Object().Parent()->Find("Words")->Get<ScrollView>()->IsEnabled();
        player.Tap("Close");
        device.Wait(0.5f);
        return scrolls;
    };
    EXPECT_FALSE(scrollsAfter(std::span(words).first(10)));
    EXPECT_TRUE(scrollsAfter(std::span(words).last(1)));
}

TEST_F(Gameplay, TheWordListsHoldFourWordsInARow)
{
    const std::vector<std::string> words = BonusWordsOfLevel(5);
    ASSERT_EQ(words.size(), 5);
    for (const std::string& word : words)
        player.Swipe(word);
    // Five words fill one row of four and leave one for the second row, in the order in which they
    // were found.
    const std::vector<BonusWordLogItem> rows{{words[0], words[1], words[2], words[3]}, {words[4]}};

    EXPECT_EQ(View().Object().AddChild().Fill().Add<BonusWordCurrentController>().CellData(), rows);
    EXPECT_EQ(View().Object().AddChild().Fill().Add<BonusWordLogController>().CellData(), rows);
}

TEST_F(Gameplay, TheWordsOfTheLogShareOneTypeSizeWhenOneIsLong)
{
    const std::vector<std::string> logged{"OWL", "MAMMOTHS", "YAK", "HERON", "NEWT"};
    for (const std::string& word : logged)
        Profile().LogFoundBonusWord(1, word);
    player.Tap("BonusWords");
    player.Tap("All levels");
    device.Wait(0.5f);

    std::map<std::string, float> sizes;
    // A std::function, because a lambda cannot call itself by name. An inactive object ends the
    // descent, so nothing below it is measured.
    const std::function<void(const SceneObject&)> collect = [&](const SceneObject& object) {
        if (!object.IsActive())
            return;
        if (const auto label = object.Get<TextLabel>();
            label && std::ranges::find(logged, label->Text()) != logged.end()) {
            EXPECT_FALSE(label->Overflows()) << label->Text();
            // Keyed by the text, so a word that is shown twice still counts once in the size check
            // below.
            sizes[label->Text()] = label->FittedSize();
        }
        for (const auto& child : object.Children())
            collect(*child);
    };
    collect(*View().Object().Parent());
    // Must hold before the loop: looking up a missing "MAMMOTHS" would insert it with size 0 and
    // compare the others with that.
    ASSERT_EQ(sizes.size(), logged.size());
    for (const auto& [word, size] : sizes)
        EXPECT_FLOAT_EQ(size, sizes["MAMMOTHS"]) << word;
    // The long word does not fit at the body size, so the others came down to its size.
    EXPECT_LT(sizes["MAMMOTHS"], theme::TextSize::Body);
}

TEST_F(Gameplay, BonusCoinsLeaveOneByOneAndTheCallbackComesWithTheLast)
{
    std::vector<int> counts;
    bool isDone = false;
    View().BWEffect->ShowAnimationBonusWords(
        3, [&] { isDone = true; }, {}, [&](int left) { counts.push_back(left); });
    // Of three coins two have left by 1.1 s, giving 2 and 1. The last leaves before 1.3 s, and
    // only then may the callback have run.
    device.Wait(1.1f);
    EXPECT_EQ(counts, (std::vector{2, 1}));
    EXPECT_FALSE(isDone);
    device.Wait(0.2f);
    EXPECT_EQ(counts, (std::vector{2, 1, 0}));
    EXPECT_TRUE(isDone);
}

TEST_F(Gameplay, AnAdBreakRunsItsLatestCallbackOnceTheCountdownAndTheSwipeAreOver)
{
    std::string ran;
    UIWrapper::ShowTopNotify(NotifContent::AdsBreak, [&] { ran += "first"; });
    // Waits until the first countdown is nearly over, so that the 00:03 seen below can only come
    // from a restart.
    player.Expect("Ads break in 00:01");
    UIWrapper::ShowTopNotify(NotifContent::AdsBreak, [&] { ran += "second"; });
    // Asked for during the ad countdown, this notice must not take its place.
    UIWrapper::ShowTopNotify(NotifContent::BonusWord);
    device.Wait(0.5f);
    EXPECT_TRUE(Sight().Shows("Ads break in 00:03"));

    // Keeps a swipe unfinished far beyond the countdown, so the callback is due but has to wait.
    GameCore::FinishSwipe = false;
    device.Wait(5);
    EXPECT_EQ(ran, "");
    GameCore::FinishSwipe = true;
    // One step is enough once the swipe is over. The result "second" also shows that the first
    // callback was replaced and not queued.
    device.Step();
    EXPECT_EQ(ran, "second");
}

TEST_F(Gameplay, ClosingTheNoticeDropsItsAdBreak)
{
    UIWrapper::ShowTopNotify(NotifContent::AdsBreak, [] { ADD_FAILURE() << "the ad break began"; });
    device.Wait(1);
    UIWrapper::CloseUI(UIType::TopNotify);
    // Opens the same notice again, where a countdown left over from the closed one could go on.
    UIWrapper::ShowTopNotify(NotifContent::No3Letters);
    player.Expect("No 3 letter words");
    // Longer than the countdown, which starts from 00:03, so a surviving callback would run within
    // it and fail the test.
    device.Wait(5);
}

TEST_F(Gameplay, TheBeeWidgetShowsTheLockTheCountOrThePeriod)
{
    Ref<BeeButton> bees;
    BeeButton::Piece(&bees).Build(View().Object());
    // Both profile values are set before the setup call, which is what brings the widget up to
    // date with them.
    const auto shows = [&](int highest, int count) {
        Profile().SetHighestLevel(highest);
        Profile().SetNumberBeesFree(count);
        bees->SetupBeeButtonGameover();
        return TextsOn(bees->Object());
    };
    // At highest level 48 the widget is hidden without bees and names level 49 with them. At 49 it
    // offers to add bees when there are none and otherwise shows their count.
    EXPECT_EQ(shows(48, 0), Names{});
    EXPECT_FALSE(bees->Object().IsActive());
    EXPECT_EQ(shows(48, 2), Names{"Level 49"});
    EXPECT_EQ(shows(49, 0), Names{});
    EXPECT_TRUE(Sight().Find("AddBees"));
    EXPECT_EQ(shows(49, 2), Names{"2"});
    // A running period goes before the lock: level 48 now shows the endless sign and the time left
    // instead of "Level 49".
    Profile().AddBeeTime(5);
    EXPECT_EQ(shows(48, 2), (Names{"∞", "0m 5s"}));

    // The home screen's widget stays hidden without a period, whatever bees come.
    bees->SetupBeeButtonMainMenu();
    // Outlasts the five seconds added above, so the period is over when the bees arrive.
    device.Wait(7);
    Profile().SetNumberBeesFree(3);
    EXPECT_FALSE(bees->Object().IsActive());
}

} // namespace
} // namespace quorvel
