/*
 * Collects the meanings of all dictionary words of a playable length, checks that the answers of
 * all lists are covered, and ships the result as an SQLite database. ShipMeanings fills a map
 * keyed by lower-case word, RequireMeanings holds the lists against it, and Serialized turns it
 * into bytes. The checks come before the shipping, so a missing or unfit meaning leaves nothing
 * written.
 */
#include "tools/content/ShipMeanings.h"

#include "game/levels/LevelResources.h"
#include "game/levels/WordText.h"
#include "tools/content/LevelFile.h"
#include "tools/content/LevelRules.h"
#include "tools/content/Meanings.h"
#include "tools/content/ProgressLine.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <map>
#include <memory>
#include <optional>

namespace quorvel {

namespace {

using MeaningsByWord = std::map<std::string, std::vector<std::string>>;

// The deleter is the type of a lambda without captures, so a handle needs no deleter passed in.
// unique_ptr does not call it for null.
template <class T, auto Free>
using Owned = std::unique_ptr<T, decltype([](T* handle) { Free(handle); })>;

/// What is wrong with the meaning of an answer, if anything.
std::optional<std::string> FaultOf(std::string text, const std::string& word)
{
    if (text.size() > Meanings::LongestMeaning)
        return fmt::format("is longer than {} characters", Meanings::LongestMeaning);
    if (text.find('`') != text.npos || text.find("' is ") != text.npos)
        return "has a usage note";
    // "(n) a rodent" becomes " a rodent". Without a match, npos + 1 wraps to 0 and nothing is
    // erased. The text is a parameter by value, so the stored meaning keeps its prefix.
    text.erase(0, text.find(") ") + 1); // The part of speech.
    if (Meanings::Names(text, word))
        return "explains the word by itself";
    return std::nullopt;
}

void RequireMeanings(const LevelFile& file, const MeaningsByWord& meanings)
{
    for (const auto& level : file.Levels) {
        for (const auto& word : level.Words) {
            const auto found = meanings.find(LowerCaseWord(word));
            if (found == meanings.end())
                file.Fail(level.NumericLevel, fmt::format("{} has no meaning: write one in meanings.txt", word));
            // One unfit meaning is enough to fail the level, even when the word has others.
            for (const auto& text : found->second) {
                if (const auto fault = FaultOf(text, found->first))
                    file.Fail(level.NumericLevel, fmt::format("the meaning \"{}\" of {} {}: write one in meanings.txt",
                                                              text, word, *fault));
            }
        }
    }
}

/// The bytes of the database file, built in memory so that a failure leaves no half-made one behind.
std::string Serialized(const MeaningsByWord& meanings)
{
    sqlite3* opened = nullptr;
    const int openStatus = sqlite3_open(":memory:", &opened);
    // Owned before the status is checked, since sqlite3_open can hand out a handle even when it
    // fails. The statement below is declared later and so is finalized first, as sqlite3_close
    // refuses while statements are open.
    const Owned<sqlite3, sqlite3_close> database(opened);
    const auto check = [&](int status) {
        if (status != SQLITE_OK && status != SQLITE_DONE)
            throw std::runtime_error(fmt::format("Cannot store the meanings: {}", sqlite3_errstr(status)));
    };
    check(openStatus);
    check(sqlite3_exec(opened,
                       "CREATE TABLE meanings(word TEXT, position INTEGER, text TEXT, PRIMARY KEY(word, position))"
                       " WITHOUT ROWID; BEGIN",
                       nullptr, nullptr, nullptr));

    sqlite3_stmt* prepared = nullptr;
    // The position is used twice, as part of the key and as a prefix: the second meaning "(v) to
    // run" is stored as "2.(v) to run".
    check(sqlite3_prepare_v2(opened, "INSERT INTO meanings VALUES(?1, ?2, ?2 || '.' || ?3)", -1, &prepared, nullptr));
    const Owned<sqlite3_stmt, sqlite3_finalize> insert(prepared);
    for (const auto& [word, texts] : meanings) {
        for (int position = 0; const auto& text : texts) {
            // SQLITE_STATIC makes SQLite keep the pointer without copying. That holds because the
            // strings belong to the map, which outlives the statement.
            check(sqlite3_bind_text(prepared, 1, word.c_str(), -1, SQLITE_STATIC));
            check(sqlite3_bind_int(prepared, 2, ++position));
            check(sqlite3_bind_text(prepared, 3, text.c_str(), -1, SQLITE_STATIC));
            check(sqlite3_step(prepared));
            // A statement that has been stepped must be reset before it can be bound again.
            check(sqlite3_reset(prepared));
        }
    }
    check(sqlite3_exec(opened, "COMMIT", nullptr, nullptr, nullptr));

    sqlite3_int64 size = 0;
    const Owned<unsigned char, sqlite3_free> bytes(sqlite3_serialize(opened, "main", &size, 0));
    check(bytes ? SQLITE_OK : SQLITE_NOMEM);
    // Copied by its length, because a database image contains zero bytes.
    return {bytes.get(), bytes.get() + size};
}

} // namespace

void ShipMeanings(const ContentFolders& folders)
{
    const auto dictionary = ReadDictionary(folders);
    const Meanings source(folders, FindOffensiveWords(folders, dictionary));

    MeaningsByWord meanings;
    ProgressLine progress("Looking up meanings", dictionary.size());
    for (const auto& word : dictionary) {
        // Counted before the length test, so that skipped words move the line on too.
        progress.Advance();
        if (std::ssize(word) < LevelRules::ShortestWord || std::ssize(word) > LevelRules::LargestWheel)
            continue;
        if (auto texts = source.Of(word); !texts.empty())
            meanings.emplace(word, std::move(texts));
    }

    for (int set = 0; set <= LevelResources::MaxLevelSet; ++set)
        RequireMeanings(LevelFile::Read(folders.ClassicList(set)), meanings);
    RequireMeanings(LevelFile::Read(folders.DailyList()), meanings);
    folders.Ship("meanings", ".sqlite", Serialized(meanings));
}

} // namespace quorvel
