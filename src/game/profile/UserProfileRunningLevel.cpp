/*
 * Keeps the progress of a game in Preferences: the words found so far, and a table from a string
 * to a list of integers with one JSON record per entry. Each is stored as a single joined string
 * that SplitWords takes apart again on reading. The flag picks between separate keys for the daily
 * challenge and the classic game.
 */
#include "engine/storage/Preferences.h"
#include "game/levels/WordText.h"
#include "game/profile/UserProfile.h"

namespace quorvel {

namespace {

struct Str_IntArray_Wrapper {
    std::string key;
    std::vector<int> value;
};
QUORVEL_RECORD(Str_IntArray_Wrapper, key, value)

const char* WordsKey(bool isDailyChallenge)
{
    return isDailyChallenge ? UserProfile::DAILY_CHALLENGE_SAVE_REVEAL_WORDS : UserProfile::CLASSIC_SAVE_REVEAL_WORDS;
}

} // namespace

std::vector<std::string> UserProfile::GetRevealedWords(bool isDailyChallenge)
{
    return SplitWords(Preferences::GetString(WordsKey(isDailyChallenge)));
}

void UserProfile::SaveRevealedWords(const WordTable& revealedWords, bool isDailyChallenge)
{
    // An empty table leaves the stored words as they were, whereas a table in which no word is
    // found yet overwrites them with an empty list.
    if (revealedWords.empty())
        return;
    std::vector<std::string> found;
    for (const auto& [word, isFound] : revealedWords) {
        if (isFound)
            found.push_back(word);
    }
    Preferences::SetString(WordsKey(isDailyChallenge), JoinWords(found));
}

UserProfile::LetterTable UserProfile::LoadDict_StrIntArray_FromPlayPrefs(std::string_view key)
{
    LetterTable table;
    for (const std::string& text : SplitWords(Preferences::GetString(key))) {
        // A piece that does not parse is skipped, and of two records with the same key the later
        // one wins.
        if (const auto entry = FromJson<Str_IntArray_Wrapper>(text))
            table[entry->key] = entry->value;
    }
    return table;
}

void UserProfile::SaveDict_StrIntArray_ToPlayPrefs(std::string_view key, const LetterTable& dict)
{
    if (dict.empty())
        return;
    std::string text;
    for (const auto& [word, letters] : dict)
        text.append(ToJson(Str_IntArray_Wrapper{word, letters})).append(WordSeparator);
    Preferences::SetString(key, text);
}

void UserProfile::ResetRevealedWordsAndCharacters(bool isDailyChallenge)
{
    Preferences::SetString(WordsKey(isDailyChallenge), "");
    Preferences::SetString(isDailyChallenge ? DAILY_CHALLENGE_SAVE_REVEAL_CHARACTERS : CLASSIC_SAVE_REVEAL_CHARACTERS,
                           "");
}

} // namespace quorvel
