#pragma once

#include <string>
#include <vector>

namespace quorvel {

class GameCore;

/// Keeps the running level in the preferences, and puts it back on the board. Only the newest classic level and
/// today's challenge are kept, each under the mode that it was loaded in, and only from its start until it is paid.
class CoreSaving {
public:
    void SaveRunningLevel();
    // These two do nothing unless the running level is of their mode.
    void SaveClassicGame();
    void SaveDailyChallenge();

    /// Hands the bonus words found so far to the profile.
    void SaveFoundBonusWords();
    /// For a level that has been paid, which must not be won again.
    void DropSavedLevel();

    /// Shows the saved state of the level that has just been laid out, or prepares a fresh one.
    void RestoreLevel();
    bool IsResumeDailyChallenge() const { return isResumeDailyChallenge; }

protected:
    explicit CoreSaving(GameCore& core) : core(core) {}

private:
    bool OwnsSave() const;
    std::vector<std::string>& SavedBonusWords() const;
    void LoadFoundBonusWord();
    void LoadClassicGame();
    void LoadDailyChallenge();
    void GiveFirstLetter();
    void RestoreFinds();
    void ShowLetters(int state);

    GameCore& core;
    bool isResumeDailyChallenge = false;
};

} // namespace quorvel
