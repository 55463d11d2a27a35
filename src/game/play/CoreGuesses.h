#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace quorvel {

class GameCore;
struct BoxInfo;

/// Answers every guess, swiped or completed by a booster, and keeps the runs and the scores.
class CoreGuesses {
public:
    /// Ignored unless a level is being played. `crossWord` changes nothing.
    void UpdateGame(const std::string& guess, bool isShowAnimTextFlyToBox, bool isUseBooster,
                    const std::optional<std::string>& crossWord = {});
    /// Records a letter that a booster has opened. True when it completed a word.
    bool CrossCheckToRevealCharacter(int w_index, int c_index, bool isUseBooster);
    /// A tutorial step is asking for another word.
    bool IsTutorialWrong(const std::string& guess) const;
    static bool IsBonusWord(const std::string& guess);

    /// In the level's order.
    std::vector<std::string> GetRevealedWords() const;
    std::vector<std::string> GetRevealedBonusWords() const { return FoundBonusWords(); }
    const std::vector<std::string>& FoundBonusWords() const;
    bool IsWordRevealed(const std::string& word) const;
    int GetTotalWordsInLevel() const;
    /// Words that are complete on the board.
    int GetTotalWordUnlocked() const;
    int GetNumberWordFoundClassic() const;
    std::optional<std::string> FindFirstUnrevealWord() const;
    /// Always false.
    bool SetWordRevealed(const std::string& word);
    void ResetRevealWord();

    const std::vector<int>& GetCorrectStreak() const;
    int GetTotalBrilliantScoreInLevel() const;
    /// The brilliance of what has been found so far.
    int GetBrillianceScoreAP() const;
    int GetTotalTournamentScoreInLevel() const;

    /// The words that are completed from here on, by whatever means, go to the running run...
    void BeginCountingWords() { previousWordUnlock = GetTotalWordUnlocked(); }
    /// ...here.
    void AddCountedWords();

    void SetupObjectsEffectBonusWord() const;
    void SetupBtnDictionaryStatus() const;

protected:
    explicit CoreGuesses(GameCore& core) : core(core) {}

private:
    void updateClassic(const std::string& guess, bool isShowAnimTextFlyToBox, bool isUseBooster);
    void RejectEarly(const std::string& guess);
    void RejectNonWord();
    void RejectRepeatedWord(const std::string& word);
    void RejectRepeatedBonusWord(const std::string& word);
    void CountMistake();
    void AcceptBonusWord(const std::string& word);
    /// Whether it hit a mole.
    bool AcceptWord(const std::string& word, bool isShowAnimTextFlyToBox, bool isUseBooster);
    void CatchButterfly();

    std::optional<std::string> GetCrossWord(const BoxInfo& boxInfo) const;
    std::vector<std::string> FindUnrevealedWords() const;
    void CheckUnrevealedWords(const std::vector<std::string>& words);
    void CollectTokens(const std::string& word);

    GameCore& core;
    /// Bonus words that were entered again, in any level since the app started.
    std::set<std::string> numberBonusWordFounded;
    int previousWordUnlock = 0;
};

} // namespace quorvel
