/*
 * Writes the running level to the preferences and rebuilds it on the board. Both directions pick
 * their keys by the level's own mode, so a classic and a daily save can lie side by side. Saving
 * first asks whether the level is under way and owns its save. Restoring reads the presence key,
 * then puts back whole words and after them single letters. What is saved and restored lives in
 * GameCore's level and levelData, which have to agree with what the board shows.
 */
#include "game/play/CoreSaving.h"

#include "engine/storage/Preferences.h"
#include "game/board/ResultDisplay.h"
#include "game/play/GameCore.h"
#include "game/ports/TutorialPort.h"
#include "game/profile/UserProfile.h"

namespace quorvel {

namespace {

struct Keys {
    /// Says that there is a save: the classic level's number, or 1.
    const char* presence;
    const char* letters;
    const char* booked;
};

Keys KeysOf(const RunningLevel& level)
{
    if (level.IsDaily()) {
        return {UserProfile::IS_RESUME_DAILY_CHALLENGE, UserProfile::DAILY_CHALLENGE_SAVE_REVEAL_CHARACTERS,
                "DAILY_CHALLENGE_SAVE_BOOKED"};
    }
    return {UserProfile::CLASSIC_SAVE_LEVEL, UserProfile::CLASSIC_SAVE_REVEAL_CHARACTERS, "CLASSIC_SAVE_BOOKED"};
}

} // namespace

bool CoreSaving::OwnsSave() const
{
    // Replaying classic level 12 while the highest is 40 gives false, so the save of level 40 is
    // neither overwritten nor dropped.
    return core.level.IsDaily() ? core.IsLevelOfToday() : core.PlayingLevel() == core.GetHighestLevel();
}

void CoreSaving::SaveRunningLevel()
{
    const RunningLevel& level = core.level;
    if (!level.IsUnderWay() || !OwnsSave())
        return;
    const Keys keys = KeysOf(level);
    // Classic stores the number because LoadClassicGame compares it with the level being played: a
    // save of level 40 is not resumed on level 41.
    Preferences::SetInt(keys.presence, level.IsDaily() ? 1 : core.PlayingLevel());
    Preferences::SetInt(keys.booked, level.isBooked);
    UserProfile::SaveRevealedWords(level.revealedWords, level.IsDaily());
    UserProfile::SaveDict_StrIntArray_ToPlayPrefs(keys.letters, level.revealedCharacter);

    // A copy, so that the adjustments below reach the preferences but not the running counts. With
    // 2 butterflies counted and 1 in flight, a daily level stores 3 while levelData still holds 2.
    LevelStatistic statistics = core.levelData;
    statistics.Mode = level.mode;
    statistics.NumberButterFlyInLevel += level.butterfliesInFlight;
    statistics.Save();
}

void CoreSaving::SaveClassicGame()
{
    if (!core.level.IsDaily())
        SaveRunningLevel();
}

void CoreSaving::SaveDailyChallenge()
{
    if (core.level.IsDaily())
        SaveRunningLevel();
}

std::vector<std::string>& CoreSaving::SavedBonusWords() const
{
    UserProfile& profile = core.Profile();
    return core.level.IsDaily() ? profile.BonusWordFoundedDailyChallenge() : profile.BonusWordFounded();
}

void CoreSaving::SaveFoundBonusWords()
{
    // Looser than OwnsSave: a replayed classic level also hands over its bonus words, as
    // IsLevelOfToday holds for every classic level.
    if (core.level.IsUnderWay() && core.IsLevelOfToday())
        SavedBonusWords() = core.level.foundBonusWord;
}

void CoreSaving::DropSavedLevel()
{
    if (!OwnsSave())
        return;
    const Keys keys = KeysOf(core.level);
    Preferences::SetInt(keys.presence, 0);
    Preferences::SetInt(keys.booked, 0);
    UserProfile::ResetRevealedWordsAndCharacters(core.level.IsDaily());
}

void CoreSaving::RestoreLevel()
{
    // Bonus words come from the profile, so they return even when there is no level to resume.
    LoadFoundBonusWord();
    if (core.level.IsDaily())
        LoadDailyChallenge();
    else
        LoadClassicGame();
}

void CoreSaving::LoadFoundBonusWord()
{
    core.level.foundBonusWord = SavedBonusWords();
    core.Counters().BonusWordFound = static_cast<int>(core.level.foundBonusWord.size());
    core.SetupObjectsEffectBonusWord();
}

void CoreSaving::LoadClassicGame()
{
    core.levelData.IsResume = Preferences::GetInt(UserProfile::CLASSIC_SAVE_LEVEL) == core.PlayingLevel();
    if (!core.levelData.IsResume)
        return;
    RestoreFinds();
    // A second pass over the letters that RestoreFinds has just loaded; before that call there
    // would be no saved marks to find.
    ShowLetters(LetterState::Marked);
}

void CoreSaving::LoadDailyChallenge()
{
    LevelStatistic& statistics = core.levelData;
    statistics.IsResume = isResumeDailyChallenge = Preferences::GetInt(UserProfile::IS_RESUME_DAILY_CHALLENGE) > 0;
    if (!isResumeDailyChallenge)
        return GiveFirstLetter();

    // Load comes first because it brings back the two butterfly indexes. The butterfly is placed
    // only if this board has a box at that position.
    statistics.Load();
    if (core.Board().GetBoxComponent(statistics.IndexWordBF, statistics.IndexCharBF))
        core.Board().SetButterfly(statistics.IndexWordBF, statistics.IndexCharBF);
    RestoreFinds();
}

// A fresh daily level opens with the first letter of one word shown and the butterfly on the
// second. The word is the tutorial's if that is due, otherwise a random one.
void CoreSaving::GiveFirstLetter()
{
    ResultDisplay& board = core.Board();
    TutorialPort& tutorial = Port<TutorialPort>();
    const bool isTutorial = tutorial.IsShowTutorialDaily2();
    const int w = isTutorial ? board.GetDailyChallengeTutorialIndexWord() : Random().Range(0, core.level.WordCount());
    if (isTutorial) {
        bool isShowInTop = false;
        // Also fills isShowInTop, which the tutorial set-up on the next line needs.
        core.WordRevealsTutorialDaily = board.GetWordFromIndex(w, isShowInTop);
        tutorial.SetupTutorialDaily2(isShowInTop, core.WordRevealsTutorialDaily);
    }

    board.RevealCharacter(w, 0, false);
    board.SetButterfly(w, 1);
    // The board call alone would not be remembered; the level's own state is what gets saved.
    core.level.Letter(w, 0) = LetterState::Shown;
    core.levelData.IndexWordBF = w;
    core.levelData.IndexCharBF = 1;
}

void CoreSaving::RestoreFinds()
{
    RunningLevel& level = core.level;
    ResultDisplay& board = core.Board();
    const Keys keys = KeysOf(level);
    level.Restore(UserProfile::GetRevealedWords(level.IsDaily()),
                  UserProfile::LoadDict_StrIntArray_FromPlayPrefs(keys.letters));
    for (const std::string& word : level.FoundWords())
        board.RevealWord(word, false, 0, false, false);
    board.CheckSetupLastWordAnim();
    ShowLetters(LetterState::Shown);
    // Has to come last, since it asks the board whether the words show, and they do so only after
    // the steps above.
    level.isBooked = Preferences::GetInt(keys.booked) > 0 && board.IsAllWordIsShow2();
}

void CoreSaving::ShowLetters(int state)
{
    for (int w = 0; w < core.level.WordCount(); ++w) {
        for (int c = 0; c < std::ssize(core.level.Word(w)); ++c) {
            if (core.level.Letter(w, c) != state)
                continue;
            if (state == LetterState::Marked)
                core.Board().Starred(w, c);
            else
                core.Board().RevealCharacter(w, c, false);
        }
    }
}

} // namespace quorvel
