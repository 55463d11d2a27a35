/*
 * Checks that a level comes back as it was left, and that a save is not overwritten by the wrong
 * level, the wrong mode or a board that was refused. The usual path is to play some words, end the
 * session with Relaunch or Kill, open the level again and compare Picture(), the board as text,
 * with the one taken before. Classic and daily progress are kept apart, so several tests switch
 * between them at awkward moments. Others write broken values straight into the preferences before
 * loading.
 */
#include "PlayTest.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Saves.h"
#include "game/PlayerPrefKey.h"

namespace quorvel {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

using Saving = PlayTest;

TEST_P(PlayInBothModes, ALevelIsResumedLetterForLetter)
{
    Play(GetParam());
    const std::string bonus = BonusWord();
    Swipe(Words().back());
    Swipe(Words().front());
    Swipe(bonus);
    // This repeat is the one mistake of the level, and the two counters added up below, one per
    // mode, must still give 1 after the resume.
    Swipe(Words().front());
    Core().OnBtnHintClick();
    Core().OnBtnHintClick();
    RunFor(3);
    const std::string picture = Picture();
    const std::vector<std::string> found = Core().GetRevealedWords();
    const LevelStatistic before = Core().GetLevelStatistic();
    const int score = Core().GetBrillianceScoreAP();
    const int coins = Profile().Coin();

    Relaunch();
    features.Take();
    Play(GetParam());

    EXPECT_EQ(Picture(), picture);
    EXPECT_EQ(Core().GetRevealedWords(), found);
    EXPECT_THAT(Core().FoundBonusWords(), ElementsAre(bonus));
    EXPECT_EQ(Core().GetBrillianceScoreAP(), score);
    EXPECT_EQ(Profile().Coin(), coins);
    const LevelStatistic& after = Core().GetLevelStatistic();
    EXPECT_TRUE(after.IsResume);
    EXPECT_EQ(after.InCorrectWordCount + after.DCInCorrectWordCount, 1);
    EXPECT_EQ(std::tie(after.IndexWordBF, after.IndexCharBF, after.NumberButterFlyInLevel),
              std::tie(before.IndexWordBF, before.IndexCharBF, before.NumberButterFlyInLevel));
    EXPECT_THAT(features.Take(), IsEmpty()) << "A resume is no new start, and finds nothing again";
    WinLevel();
}

TEST_P(PlayInBothModes, ACheckpointKeepsTheLevelAndIsNoPause)
{
    Play(GetParam());
    Swipe(Words().back());
    features.Take();
    ASSERT_TRUE(Saves::Checkpoint());
    EXPECT_THAT(features.Take(), IsEmpty());
    // The missing key shows that the checkpoint did not run the steps that belong to a pause.
    EXPECT_FALSE(Preferences::HasKey(PlayerPrefKey::LastSessionDay));

    const std::string picture = Picture();
    // This word comes after the checkpoint and Kill follows without a pause, so it is lost and the
    // picture from before it is the one expected.
    Swipe(Words().front());
    Kill();
    Play(GetParam());
    EXPECT_EQ(Picture(), picture);

    // Nor does it count as the save of a pause, which would then be skipped.
    ASSERT_TRUE(Saves::Checkpoint());
    Swipe(Words().front());
    const std::string paused = Picture();
    engine->SetPaused(true);
    Kill();
    Play(GetParam());
    EXPECT_EQ(Picture(), paused);
}

TEST_F(Saving, NothingIsSavedBeforeALevelIsLoaded)
{
    Play(GameMode::DailyChallenge);
    Swipe(BonusWord());
    Swipe(Words().back());
    const int score = Core().GetBrillianceScoreAP();
    Relaunch();

    // The mode is set but no level is loaded yet. A pause at this point must not write the empty
    // state over the saved puzzle.
    Core().SetMode(GameMode::DailyChallenge);
    PauseAndResume();
    Relaunch();
    Play(GameMode::DailyChallenge);
    EXPECT_EQ(Core().GetBrillianceScoreAP(), score);
    EXPECT_EQ(Core().GetLevelStatistic().DCWordFoundCount, 1);
}

TEST_F(Saving, ADailyLevelIsNeverWrittenOverTheClassicSave)
{
    // The classic level gets the same number as the daily one, so the two saves cannot be told
    // apart by level number.
    Play(Core().LevelDailyChallenge());
    Swipe(Words().back());
    PauseAndResume();
    const std::string classic = Picture();
    Play(GameMode::DailyChallenge);
    Swipe(Words().back());
    Swipe(BonusWord());
    const std::string daily = Picture();

    // Now the mode says classic while the daily board is still loaded. Saving in this state must
    // leave the classic save alone.
    Core().SetMode(GameMode::Classic);
    Core().SaveClassicGame();
    Relaunch();
    Play(GameMode::Classic);
    EXPECT_EQ(Picture(), classic);
    EXPECT_THAT(Core().FoundBonusWords(), IsEmpty());
    Play(GameMode::DailyChallenge);
    EXPECT_EQ(Picture(), daily);
}

TEST_F(Saving, AReplayLeavesTheNewestLevelAloneAndGivesItNoBonusWords)
{
    Play(4);
    Swipe("LED");
    PauseAndResume();
    const std::string picture = Picture();
    Play(3);
    Swipe("OWN");
    Swipe("NOW");
    PauseAndResume();

    // Level 4 is loaded again after NOW was found in level 3. That word must not turn up among the
    // bonus words here.
    Profile().SetCurrentLevel(4);
    Core().StartRoutine(Core().LoadLevelData(4));
    EXPECT_EQ(Picture(), picture);
    EXPECT_THAT(Core().FoundBonusWords(), IsEmpty());
}

TEST_F(Saving, SavedLettersThatDoNotFitAreIgnored)
{
    Preferences::SetInt(UserProfile::CLASSIC_SAVE_LEVEL, 4);
    Preferences::SetString(UserProfile::CLASSIC_SAVE_REVEAL_WORDS, "NOT - HERE");
    // Each entry is broken in its own way: LED has too few flags, DEAL has six for four letters,
    // LEAD has the right length but values such as 7 and -1, and OTHER is no word of this level.
    // Even the valid first flag of LEAD is not used, as all tiles stay hidden.
    UserProfile::SaveDict_StrIntArray_ToPlayPrefs(
        UserProfile::CLASSIC_SAVE_REVEAL_CHARACTERS,
        {{"LED", {1}}, {"DEAL", {1, 1, 1, 1, 1, 1}}, {"LEAD", {1, 7, -1, 0}}, {"OTHER", {1, 1, 1, 1, 1}}});
    Play(4);

    EXPECT_EQ(HiddenTiles(), Board().GetTotalCell());
    Core().OnBtnHintClick();
    WinLevel();
}

TEST_F(Saving, AButterflyOffTheBoardIsIgnored)
{
    // With the resume flag set, the stored butterfly position counts, and both of its indexes lie
    // outside the board.
    Preferences::SetInt(UserProfile::IS_RESUME_DAILY_CHALLENGE, 1);
    Preferences::SetInt("PlayerPref_BF_IndexWord", 99);
    Preferences::SetInt("PlayerPref_BF_IndexChar", -4);
    Play(GameMode::DailyChallenge);

    EXPECT_EQ(std::ranges::count(Board().AllTiles(), true, &BoxComponent::HasButterFly), 0);
    WinLevel();
}

TEST_F(Saving, ARefusedLevelLeavesAnEmptyBoardAndTheSaveAsItWas)
{
    Play(4);
    Swipe("LED");
    PauseAndResume();
    const std::string picture = Picture();
    WordLevelData misfit = Core().CurrentLevel();
    misfit.Words = {"CAT", "ACT"};

    // The first level has words that do not match its layout, the second is no level at all. After
    // either, a guess, a hint and a pause must find nothing to act on and nothing to save.
    for (const auto& level : {std::optional(misfit), std::optional<WordLevelData>()}) {
        Core().loadLevelData(level);
        Core().StartOrResumeLevel();
        Core().UpdateGame("CAT", true, false);
        Core().OnBtnHintClick();
        PauseAndResume();
        EXPECT_EQ(Picture(), "");
    }
    EXPECT_THAT(Logged(Log::Channel::Error), Not(IsEmpty()));
    Play(4);
    EXPECT_EQ(Picture(), picture);
}

} // namespace
} // namespace quorvel
