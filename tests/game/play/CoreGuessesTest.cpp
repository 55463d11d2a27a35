/*
 * Feeds single guesses to the core and checks how each is judged: answer, bonus word, repeat,
 * mistake or tutorial step. What is compared is mostly the exact order in which quests,
 * tournaments and hub are told, together with the counters and streaks that later make up the
 * score. Swipe enters a word as a player would, while UpdateGame hands over words directly,
 * whatever letters the level has. Bonus counter and notices arrive with a delay, hence RunFor
 * before they are read.
 */
#include "PlayTest.h"

namespace quorvel {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Guesses = PlayTest;

TEST_F(Guesses, AWordTellsTheQuestsThenTheTournamentsThenTheHub)
{
    Play(4);
    features.Take();
    Swipe("LEAD");
    EXPECT_THAT(features.Take(), ElementsAre("Quests.Answer(LEAD)", "Quests.AllLetters()", "Tournament.Token()",
                                             "TeamTournament.Token()", "Hub.OnCorrectWord(LEAD, false)"));

    // Raising the highest level above 4 turns the running level into a replay without loading it
    // again.
    Profile().SetHighestLevel(5);
    Swipe("LED");
    EXPECT_THAT(features.Take(), ElementsAre("Quests.Answer(LED)", "Hub.OnCorrectWord(LED, false)"))
        << "A replay earns no tokens";
    // LEAD was found first but is listed second, so the result does not follow the order of the
    // guesses.
    EXPECT_THAT(Core().GetRevealedWords(), ElementsAre("LED", "LEAD"));
}

TEST_F(Guesses, TheDailyChallengeCountsOnlyForTheOverlappingQuests)
{
    Play(GameMode::DailyChallenge);
    const std::string bonus = BonusWord();
    features.Take();
    Swipe(bonus);
    EXPECT_THAT(features.Take(), ElementsAre("Quests.DailyWord()", "Quests.BonusWord(" + bonus + ")",
                                             "Hub.OnCorrectWord(" + bonus + ", true)"));

    features.missions = MissionType::Var_A_Consecutive;
    Swipe(Words().back());
    EXPECT_EQ(features.Count("Quests."), 0);
    EXPECT_EQ(features.Count("Hub.OnCorrectWord"), 1);
}

TEST_F(Guesses, ABonusWordCountsOnceAndItsSecondRepeatShowsTheNotice)
{
    Play(3);
    features.Take();
    // This makes one find and two repeats. The first repeat only fails, and the second puts the
    // notice in front of its own fail line.
    for (int time = 0; time < 3; ++time)
        Swipe("NOW");
    RunFor(2);

    EXPECT_THAT(features.Take(), ElementsAre("Quests.BonusWord(NOW)", "Hub.OnCorrectWord(NOW, true)",
                                             "Hub.OnFailWord(1)", "Notice.BonusWord()", "Hub.OnFailWord(1)"));
    EXPECT_THAT(Profile().BonusWordFounded(), ElementsAre("NOW"));
    EXPECT_THAT(Profile().FoundBonusWordsLog(), ElementsAre("NOW"));
    EXPECT_EQ(features.bonusCounter, "1");
}

TEST_F(Guesses, EveryKindOfMistakeIsCountedAndEndsTheRun)
{
    Play(4);
    Swipe("LED");
    Swipe("DEAL");
    features.Take();
    // One guess is too short, one is already found and one is no word. A single one of them
    // reaches the hub, yet all three count as mistakes.
    for (const char* mistake : {"L", "LED", "DLA"})
        Swipe(mistake);

    EXPECT_THAT(features.Take(), ElementsAre("Hub.OnFailWord(2)"));
    EXPECT_EQ(Core().GetLevelStatistic().InCorrectWordCount, 3);
    // The run of 2 is closed and an empty one begun. The further mistakes add no more zeros,
    // because the new run is still empty.
    EXPECT_THAT(Core().GetCorrectStreak(), ElementsAre(2, 0));

    WinLevel();
    EXPECT_EQ(features.Count("Quests.NoMistake"), 0);
    const LevelReader& tables = Core().Levels();
    // Three answers were found in runs of 2 and 1: LED and DEAL before the mistakes, LEAD after
    // them. The sum is three answer points plus the streak points for 2 and for 1.
    EXPECT_EQ(Core().GetTotalBrilliantScoreInLevel(),
              tables.GetAnswerPoint(3) + tables.GetStreakPoint(2) + tables.GetStreakPoint(1));
}

TEST_F(Guesses, AnOffensiveWordIsNoWordAndTheCounterStopsAtTen)
{
    Play(4);
    ASSERT_TRUE(GameCore::IsBonusWord("SHIT"));
    features.Take();
    Core().UpdateGame("SHIT", true, false);
    EXPECT_THAT(features.Take(), ElementsAre("Hub.OnFailWord(2)"));

    // Nine different words bring the counter to 9, which also shows that the offensive word was
    // not counted. The tenth turns the text into MAX.
    for (const char* word : {"CAT", "DOG", "PIG", "COW", "HEN", "FOX", "OWL", "BEE", "ANT"})
        Core().UpdateGame(word, true, false);
    RunFor(2);
    EXPECT_EQ(features.bonusCounter, "9");
    Core().UpdateGame("ELK", true, false);
    RunFor(2);
    EXPECT_EQ(features.bonusCounter, "MAX");
}

TEST_F(Guesses, ThreeLettersShowTheNoticeWhereNoWordIsThatShort)
{
    int level = 100;
    // The minimum in this order is the shortest word, so the search stops at the first level from
    // 100 on whose words all have at least four letters.
    while (std::ranges::min(Core().Levels().GetLevel(level).value().Words, ShorterThenAlphabetical).size() < 4)
        ++level;
    Play(level);
    features.Take();
    Core().UpdateGame("AT", true, false);
    EXPECT_THAT(features.Take(), IsEmpty());
    Core().UpdateGame("CAT", true, false);
    EXPECT_THAT(features.Take(), ElementsAre("Notice.No3Letters()"));
}

TEST_F(Guesses, TheFirstTutorialTakesItsWordsInItsOrder)
{
    Play(1);
    features.tutorialStep = TutorialStep::STEP1_CAT;
    Swipe("HOW");
    EXPECT_THAT(Core().GetRevealedWords(), IsEmpty());
    Swipe("WHO");
    EXPECT_EQ(features.tutorialStep, TutorialStep::STEP1_ACT);
    Swipe("HOW");
    EXPECT_EQ(features.tutorialStep, TutorialStep::NONE);
}

TEST_F(Guesses, AWordCompletedByACrossingCountsOnceAndSilently)
{
    Play(1);
    // Opens the letters of HOW that no other word shares. The crossed ones stay hidden until WHO
    // is swiped, which then completes both words: two found and a run of 2, but one line to the
    // hub.
    for (int c = 0; c < 3; ++c) {
        if (!Board().IsCrossedLetter(0, c))
            Board().RevealCharacter(0, c, false);
    }
    Swipe("WHO");

    EXPECT_EQ(features.Count("Quests.Answer(HOW)"), 1);
    EXPECT_EQ(features.Count("Hub.OnCorrectWord"), 1);
    EXPECT_EQ(Core().GetNumberWordFoundClassic(), 2);
    EXPECT_THAT(Core().GetCorrectStreak(), ElementsAre(2));
}

} // namespace
} // namespace quorvel
