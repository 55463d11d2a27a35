/*
 * Helpers that bring a level into the state a screen test needs: one replays a tutorial step, the
 * other finds bonus words to swipe. Both work on the level that is currently loaded.
 */
#pragma once

#include "engine/storage/Preferences.h"
#include "game/hubs/GameEvents.h"
#include "game/levels/WordOffensiveClass.h"
#include "game/play/GameCore.h"
#include "game/profile/UserProfile.h"
#include "support/driver/Progress.h"
#include "ui/tutorial/TutorialManager.h"

namespace quorvel {

/// Enters the level, and has its start ask anew for the step of that key.
inline void MeetStep(Player& player, int level, const char* doneKey)
{
    EnterLevel(player, level);
    // Deleted after the entry, so that a mark set while entering is gone too when the setup looks
    // again.
    Preferences::DeleteKey(doneKey);
    TutorialManager::Instance()->SetupShowPopupTutorial();
}

/// Words that the wheel spells and the board lacks.
inline std::vector<std::string> BonusWordsOfLevel(std::size_t most)
{
    const std::vector<std::string>& onBoard = GameCore::Instance()->CurrentLevel().Words;
    // Needs at least one word on the board, as the minimum of an empty range is undefined.
    const std::size_t shortest = std::ranges::min(onBoard, {}, &std::string::size).size();
    std::string letters = GameCore::FindCharacterSet(onBoard);
    // Permutations have to start from sorted order, or the loop would miss those that come before
    // it.
    std::ranges::sort(letters);

    std::vector<std::string> words;
    do {
        // Tries the beginnings of each arrangement: with shortest 3, the letters ABCT give ABC and
        // ABCT. Different arrangements share beginnings, hence the check for duplicates.
        for (std::size_t length = shortest; length <= letters.size() && words.size() < most; ++length) {
            const std::string word = letters.substr(0, length);
            if (!std::ranges::count(words, word) && !std::ranges::count(onBoard, word) && GameCore::IsBonusWord(word) &&
                !WordOffensiveClass::Instance()->IsContainsWordOffensive(word))
                words.push_back(word);
        }
    } while (words.size() < most && std::ranges::next_permutation(letters).found);
    // May hold fewer than asked for when the permutations run out, so callers check the size.
    return words;
}

} // namespace quorvel
