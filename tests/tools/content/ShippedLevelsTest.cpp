// Reads the resources as a player meets them, with none of the code that made them.

#include "engine/data/Json.h"
#include "engine/storage/Resources.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>

namespace quorvel {
namespace {

using Words = std::vector<std::string>;

// One row of a shipped list. The number comes first here but second in the row, so ReadList swaps
// the first two columns when it fills this.
struct Puzzle {
    int number = 0;
    int placeInChapter = 0;
    /// Shorter first, then alphabetical.
    Words words;
    Words bonusWords;
    // These are among words too; CheckBoard expects them to be the words that cross no other.
    Words challengeWords;

    // Sorting the letters of the longest word makes wheels comparable: HOW and WHO both give HOW.
    // This needs at least one word and the order that ReadList sets up, where the longest word is
    // last.
    std::string Wheel() const
    {
        auto letters = words.back();
        std::ranges::sort(letters);
        return letters;
    }
};

// Splits at white space and drops the dashes, so "WHO - HOW" gives two words and an empty column
// gives none. A dash without spaces stays inside its word.
Words WordsIn(const std::string& text)
{
    std::istringstream stream(text);
    Words words{std::istream_iterator<std::string>(stream), {}};
    std::erase(words, "-");
    return words;
}

// Checks while reading that the levels are numbered 1, 2, 3 and so on, so callers can take
// path[level - 1] for a level.
std::vector<Puzzle> ReadList(const std::string& name)
{
    const auto text = Resources::LoadText(name).value();
    // The loop below would not notice a line break at the end, since getline yields no empty line
    // for it.
    EXPECT_FALSE(text.ends_with('\n')) << name;

    std::vector<Puzzle> puzzles;
    // Starts after the first line break, which skips the header.
    std::istringstream lines(text.substr(text.find('\n') + 1));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream stream(line);
        // The columns are new for each row, so those that a short row lacks stay empty and give
        // empty word lists.
        std::string columns[5];
        for (auto& column : columns)
            std::getline(stream, column, ',');
        auto& puzzle = puzzles.emplace_back(Puzzle{std::stoi(columns[1]), std::stoi(columns[0]), WordsIn(columns[2]),
                                                   WordsIn(columns[3]), WordsIn(columns[4])});
        // The boards refer to words by their index in this order, and Wheel and CheckWords rely on
        // the shortest word being first and the longest last.
        std::ranges::sort(puzzle.words, {}, [](const std::string& word) { return std::pair(word.size(), word); });
        EXPECT_EQ(puzzle.number, std::ssize(puzzles)) << name;
    }
    return puzzles;
}

std::string ListName(int set)
{
    return set == 0 ? "words1.0.26" : fmt::format("ABT_FTUE/set{}/words1.0.26", set);
}

/// SCOWL's words of those sizes, with the accents of "café" taken off, as the dictionary has them.
std::set<std::string> ScowlUpTo(std::initializer_list<int> sizes,
                                std::initializer_list<const char*> spellings = {"english", "american"})
{
    static const std::pair<std::string, std::string> accents[] = {
        {"\u00e0", "a"}, {"\u00e1", "a"}, {"\u00e2", "a"}, {"\u00e4", "a"}, {"\u00e7", "c"}, {"\u00e8", "e"},
        {"\u00e9", "e"}, {"\u00ea", "e"}, {"\u00eb", "e"}, {"\u00ee", "i"}, {"\u00ef", "i"}, {"\u00f1", "n"},
        {"\u00f3", "o"}, {"\u00f4", "o"}, {"\u00f6", "o"}, {"\u00fb", "u"}, {"\u00fc", "u"}};
    std::set<std::string> words;
    for (const char* spelling : spellings) {
        for (const int size : sizes) {
            // A file that cannot be opened adds no words and raises no error. Without the lists at
            // this path no answer would count as common, and CheckWords would fail.
            std::ifstream file(fmt::format("/usr/share/dict/scowl/{}-words.{}", spelling, size));
            for (std::string word; file >> word;) {
                for (const auto& [accented, plain] : accents) {
                    // Searching from the start again after a replacement also catches a second
                    // accent of the same kind, as in "résumé". It ends because no plain letter
                    // contains an accented one.
                    for (auto at = word.find(accented); at != word.npos; at = word.find(accented))
                        word.replace(at, accented.size(), plain);
                }
                words.insert(word);
            }
        }
    }
    return words;
}

// Shifts each character by the distance from 'A' to 'a', so it is right only for words of capitals
// A to Z.
std::string Lower(std::string word)
{
    std::ranges::transform(word, word.begin(), [](char letter) { return letter - 'A' + 'a'; });
    return word;
}

// Keeps a reference to the cells instead of a copy, so the parsed Json has to outlive the board.
struct Board {
    // "w" is read as the number of rows and "h" as the number of columns; Letter finds a cell at
    // row * columns + column.
    explicit Board(const Json& json)
        : rows(int(json["w"].AsInteger().value())),
          columns(int(json["h"].AsInteger().value())),
          cells(*json["b"].AsArray())
    {}

    // Outside the board the answer is a blank, as for an empty cell. RunsOn can therefore look
    // before the first cell and walk past the last one without range checks of its own.
    char Letter(int row, int column) const
    {
        const bool isInside = row >= 0 && row < rows && column >= 0 && column < columns;
        return isInside ? cells.at(row * columns + column)["v"].AsText()->at(0) : ' ';
    }

    int rows;
    int columns;
    const Json::Array& cells;
};

/// The numbers of the cells that each run of two or more letters covers, by what it spells.
std::multimap<std::string, std::vector<int>> RunsOn(const Board& board)
{
    // A multimap keeps a second run with the same letters, so a word that stands on the board
    // twice is not overlooked in the comparison.
    std::multimap<std::string, std::vector<int>> runs;
    for (int start = 0; start < board.rows * board.columns; ++start) {
        for (const auto& [down, right] : {std::pair{0, 1}, {1, 0}}) {
            int row = start / board.columns, column = start % board.columns;
            // A letter just before this cell means that the run began earlier and has already been
            // collected from its first cell.
            if (board.Letter(row - down, column - right) != ' ')
                continue;
            std::pair<std::string, std::vector<int>> run;
            for (; board.Letter(row, column) != ' '; row += down, column += right) {
                run.first += board.Letter(row, column);
                run.second.push_back(row * board.columns + column);
            }
            // A blank start gives an empty run, and a letter that has neighbours only in the other
            // direction gives a run of one. Neither is a word.
            if (run.first.size() >= 2)
                runs.insert(run);
        }
    }
    return runs;
}

// Two neighbouring letters are enough, because CheckBoard has compared the runs with the puzzle's
// words before this is asked.
bool HasWordAcross(const Board& board)
{
    for (int row = 0; row < board.rows; ++row) {
        for (int column = 0; column + 1 < board.columns; ++column) {
            if (board.Letter(row, column) != ' ' && board.Letter(row, column + 1) != ' ')
                return true;
        }
    }
    return false;
}

// Reads the board in two ways, by its runs of letters and by the word indices stored in its cells,
// and expects the same words on the same cells. A stray run, a missing word and a wrong index all
// make the two differ. The crossings also sort the words into connected groups, which shows
// whether only the challenge words stand apart.
void CheckBoard(const Board& board, const Puzzle& puzzle)
{
    ASSERT_TRUE(board.rows <= 9 && board.columns <= 12 && std::ssize(board.cells) == board.rows * board.columns);

    std::multimap<std::string, std::vector<int>> claimed;
    std::vector<std::vector<int>> cellsOfWord(puzzle.words.size());
    // Each word starts as a group of its own, labelled with its index.
    std::vector<int> group(puzzle.words.size());
    std::iota(group.begin(), group.end(), 0);
    // Cells are visited in ascending order, so a word's cells are gathered in reading order, the
    // same order in which RunsOn lists them.
    for (int cell = 0; cell < std::ssize(board.cells); ++cell) {
        const Json& box = board.cells[cell];
        if (*box["v"].AsText() == " ")
            continue;
        // "i" is the index of the cell's word in puzzle.words. "iw" is that of a crossing word and
        // is used only where "ic" is true.
        const auto first = box["i"].AsInteger().value(), second = box["iw"].AsInteger().value();
        cellsOfWord.at(first).push_back(cell);
        if (box["ic"].AsBool().value()) {
            cellsOfWord.at(second).push_back(cell);
            // Gives the second word's whole group the label of the first: with labels 0 1 2, a
            // crossing of words 0 and 2 leaves 0 1 0. The int{} copies are needed because replace
            // takes its values by reference, and group[second] itself changes on the way.
            std::ranges::replace(group, int{group[second]}, int{group[first]});
        }
    }
    for (std::size_t word = 0; word < puzzle.words.size(); ++word)
        claimed.emplace(puzzle.words[word], cellsOfWord[word]);
    EXPECT_EQ(RunsOn(board), claimed);

    Words alone;
    for (std::size_t word = 0; word < group.size(); ++word) {
        // A label that occurs once belongs to a word that crosses nothing.
        if (std::ranges::count(group, group[word]) == 1)
            alone.push_back(puzzle.words[word]);
    }
    EXPECT_EQ(alone, puzzle.challengeWords);
    // All words that do not stand alone must share one group. Five words with one challenge word,
    // for example, make two groups.
    EXPECT_EQ(std::set(group.begin(), group.end()).size(), 1 + alone.size()) << "The board is in pieces.";
}

/// Daily puzzles also need a word across.
void CheckBoards(const std::string& file, std::span<const Puzzle> puzzles, bool isDaily = false)
{
    // Held in a variable for the whole loop, since boards and the cells of a Board refer into it.
    const Json json = *Json::Parse(Resources::LoadText(file).value());
    const auto& boards = *json["ListLevelsInChapter"].AsArray();
    // A file has at most 100 boards, while the span may run on to the end of the list. The 326
    // daily puzzles fill three files and leave 26 boards for the fourth.
    ASSERT_EQ(boards.size(), std::min<std::size_t>(puzzles.size(), 100)) << file;
    for (std::size_t index = 0; index < boards.size(); ++index) {
        SCOPED_TRACE(fmt::format("{}, level {}", file, puzzles[index].number));
        CheckBoard(Board(boards[index]), puzzles[index]);
        EXPECT_TRUE(!isDaily || HasWordAcross(Board(boards[index])));
    }
}

/// Words that nobody wants to meet as an answer, whichever of their forms.
bool IsGrim(const std::string& word)
{
    static const std::set<std::string> grim = {
        "army",    "bomb",   "bullet",  "bury",   "cancer", "corpse",  "crime", "dead", "deadly", "death",  "die",
        "disease", "drown",  "dying",   "famine", "fatal",  "funeral", "grave", "gun",  "kill",   "lethal", "murder",
        "perish",  "plague", "poverty", "rifle",  "riot",   "suicide", "thief", "tomb", "war",    "weapon", "widow"};
    // Each pair cuts off an ending and puts back what the stem lost before it: "buried" without
    // "ied" and with "y" is "bury", and "died" without "ed" and with "e" is "die". The empty pair
    // tests the word as it is.
    for (const auto& [ending, stemEnd] : {std::pair{"", ""},
                                          {"s", ""},
                                          {"ed", "e"},
                                          {"ed", ""},
                                          {"ied", "y"},
                                          {"ing", ""},
                                          {"er", ""},
                                          {"ing", "e"},
                                          {"ly", ""}}) {
        // Testing the ending first keeps the subtraction from wrapping around for a word shorter
        // than the ending.
        if (word.ends_with(ending) && grim.contains(word.substr(0, word.size() - std::strlen(ending)) + stemEnd))
            return true;
    }
    return false;
}

/// The other country's spelling of the word, when one of the two is in a list of one country's spellings.
std::optional<std::string> OtherSpelling(const std::string& word)
{
    static const auto oneCountrys = ScowlUpTo({10, 20, 35, 40, 50, 55, 60, 70},
                                              {"american", "british", "variant_1", "variant_2", "british_variant_1"});
    // A respelling counts only in the sizes up to 35, a narrower choice than the one for the word
    // itself.
    static const auto everydayOnes =
        ScowlUpTo({10, 20, 35}, {"american", "british", "variant_1", "variant_2", "british_variant_1"});
    // Here the result is the word itself and not its counterpart; the caller only tests whether
    // there is a result.
    if (oneCountrys.contains(word))
        return word;
    // Respelling goes from the left form to the right one only: "tire" is tried as "tyre", but
    // "tyre" is not turned back and depends on the list check above.
    for (const auto& [one, other] : {std::pair{"or", "our"},
                                     {"er", "re"},
                                     {"ize", "ise"},
                                     {"yze", "yse"},
                                     {"ense", "ence"},
                                     {"og", "ogue"},
                                     {"ck", "que"},
                                     {"m", "mme"},
                                     {"ire", "yre"},
                                     {"l", "ll"},
                                     {"ment", "ement"},
                                     {"ft", "ught"},
                                     {"ow", "ough"}}) {
        // Each occurrence is replaced alone in a fresh copy of the word, and the search goes on
        // one character further so that it does not find the same place again.
        for (auto at = word.find(one); at != word.npos; at = word.find(one, at + 1)) {
            const auto respelt = std::string(word).replace(at, std::strlen(one), other);
            if (everydayOnes.contains(respelt))
                return respelt;
        }
    }
    return std::nullopt;
}

// Compares counts, so a letter used twice must be on the wheel twice: "aest" spells "seat" but not
// "tease". Both arguments must be in the same case.
bool Spells(const std::string& wheel, const std::string& word)
{
    return std::ranges::all_of(
        word, [&](char letter) { return std::ranges::count(word, letter) <= std::ranges::count(wheel, letter); });
}

/// The rules that the classic paths and the daily list share.
void CheckWords(const std::vector<Puzzle>& path, int lastLevelOfCommonWords, bool hasLevelsWithoutShortWords = true)
{
    // Sizes 10 and 20 count as common and may be used anywhere; size 35 is allowed only after
    // lastLevelOfCommonWords. The lists are static so that the files are not read again for each
    // path.
    static const auto common = ScowlUpTo({10, 20});
    static const auto known = ScowlUpTo({35});
    static const auto shortWords = [] {
        std::vector<std::string> found;
        for (const auto& word : ScowlUpTo({10, 20}, {"english", "american", "british"})) {
            // Leaves out entries with an apostrophe or a capital, which could not be answers.
            if (word.size() == 3 &&
                std::ranges::all_of(word, [](char letter) { return letter >= 'a' && letter <= 'z'; }))
                found.push_back(word);
        }
        return found;
    }();
    const auto offensive = Resources::LoadText("WordOffensive").value();

    std::set<std::string> wheels;
    std::map<std::string, int> lastSeen;
    int lateAnswers = 0, uncommonAnswers = 0;
    for (const auto& puzzle : path) {
        SCOPED_TRACE(puzzle.number);
        const auto wheel = puzzle.Wheel();
        EXPECT_TRUE(wheels.insert(wheel).second) << wheel;
        EXPECT_TRUE(puzzle.words.size() >= 2 && puzzle.words.size() <= 12 && wheel.size() <= 8);

        // A three-letter guess is only refused where the level says that it has no three-letter answers.
        const bool hasShortAnswer = puzzle.words.front().size() == 3;
        // From level 300 on, each twelfth level (300, 312, 324) must have no three-letter answer.
        // The daily list passes false and falls under the rule below instead.
        if (hasLevelsWithoutShortWords && puzzle.number >= 300 && puzzle.number % 12 == 0) {
            EXPECT_FALSE(hasShortAnswer);
        } else if (!hasShortAnswer) {
            // An offensive word does not count as a missed answer. It is looked up with its
            // quotation marks, so that a short word is not found inside a longer entry.
            const auto spelled = std::ranges::find_if(shortWords, [&](const std::string& word) {
                return Spells(Lower(wheel), word) && offensive.find('"' + word + '"') == offensive.npos;
            });
            // The message, and with it *spelled, is evaluated only when the check fails, which is
            // when the iterator points to a word.
            EXPECT_EQ(spelled, shortWords.end()) << "no three-letter answer, but the wheel spells " << *spelled;
        }

        for (const auto& word : puzzle.words) {
            EXPECT_FALSE(IsGrim(Lower(word))) << word;
            EXPECT_EQ(OtherSpelling(Lower(word)), std::nullopt) << word;
            EXPECT_TRUE(word.size() >= 3 && word.size() <= 8 &&
                        std::ranges::all_of(word, [](char letter) { return letter >= 'A' && letter <= 'Z'; }))
                << word;
            auto letters = word;
            std::ranges::sort(letters);
            // Both sides must be sorted for includes, which also counts repeated letters.
            EXPECT_TRUE(std::ranges::includes(wheel, letters)) << word;
            // Neither plural may stand beside its word: no CATS with CAT and no BUSES with BUS.
            EXPECT_EQ(std::ranges::count(puzzle.words, word + "S") + std::ranges::count(puzzle.words, word + "ES"), 0);
            // A word used in level 10 may return in level 16 at the earliest, since 15 - 10 is not
            // more than 5.
            EXPECT_TRUE(!lastSeen.contains(word) || puzzle.number - lastSeen[word] > 5) << word;
            lastSeen[word] = puzzle.number;

            // The daily list passes 0 as the limit, so all its levels are late.
            const bool isLate = puzzle.number > lastLevelOfCommonWords;
            const bool isCommon = common.contains(Lower(word));
            EXPECT_TRUE(isCommon || (isLate && known.contains(Lower(word)))) << word;
            lateAnswers += isLate;
            uncommonAnswers += !isCommon;
        }
    }
    // At most one late answer in ten may be uncommon: with 300 late answers, 30 pass and 31 do
    // not. An uncommon answer in an early level has already failed above.
    EXPECT_LE(uncommonAnswers * 10, lateAnswers);
    // lastSeen has each answer once, however many levels use it.
    for (const auto& [word, level] : lastSeen)
        EXPECT_EQ(offensive.find('"' + Lower(word) + '"'), offensive.npos) << word;
}

TEST(ShippedLevelsTest, EveryBoardSpellsItsWordsAndNothingElse)
{
    const auto classic = ReadList(ListName(0)), daily = ReadList("dailychallenge");
    // Twenty files of 100 boards cover the 2000 levels.
    for (int file = 0; file < 20; ++file)
        CheckBoards(fmt::format("LevelsData/Final/chapter{}", file), std::span(classic).subspan(file * 100));
    for (int file = 0; file < 4; ++file)
        CheckBoards(fmt::format("LevelsData/DailyChallenge/dailychallenge{}", file),
                    std::span(daily).subspan(file * 100), true);
    for (int set = 1; set <= 7; ++set) {
        const auto path = ReadList(ListName(set));
        // The whole path is passed, but CheckBoards compares only the first 100 levels, the ones
        // that a set has to itself.
        CheckBoards(fmt::format("ABT_FTUE/set{}/chapter0", set), path);
        // From level 101 on, a set must have the same words as the classic list.
        EXPECT_TRUE(std::ranges::equal(std::span(path).subspan(100), std::span(classic).subspan(100), {},
                                       &Puzzle::words, &Puzzle::words));
        int borrowed = 0;
        // Level 1 is left out because it has the same words in all the lists.
        for (int level = 2; level <= 100; ++level)
            borrowed += path[level - 1].words == classic[level - 1].words;
        EXPECT_LT(borrowed, 10) << "Set " << set << " has too few levels of its own.";
    }
}

TEST(ShippedLevelsTest, EveryPathGrowsGentlyAndKeepsToEverydayWords)
{
    for (int set = 0; set <= 7; ++set) {
        SCOPED_TRACE(ListName(set));
        const auto path = ReadList(ListName(set));
        ASSERT_EQ(path.size(), 2000u);
        CheckWords(path, 100);

        // Turns a position into a level number counted from 1. If no level fits, the result is one
        // past the last, 2001, which is too late for the limits below.
        const auto firstWith = [&](auto isSo) { return std::ranges::find_if(path, isSo) - path.begin() + 1; };
        const auto firstWheelOf = [&](std::size_t letters) {
            return firstWith([&](const Puzzle& puzzle) { return puzzle.Wheel().size() >= letters; });
        };
        EXPECT_EQ(path[0].words, (Words{"HOW", "WHO"}));
        EXPECT_LE(firstWheelOf(4), 5);
        // The tolerance counts both ways: the first wheel of five letters must come in levels 13
        // to 17, neither earlier nor later.
        EXPECT_NEAR(firstWheelOf(5), 15, 2);
        EXPECT_NEAR(firstWheelOf(6), 60, 5);
        EXPECT_NEAR(firstWheelOf(7), 250, 10);
        EXPECT_NEAR(firstWheelOf(8), 800, 10);

        // The levels keep growing harder to the end: larger wheels, longer words and, among them, fewer of the
        // commonest ones.
        static const auto commonest = ScowlUpTo({10});
        // Starting values that the first block can beat; after it, each block is measured against
        // the one before.
        double wheelSize = 0, wordLength = 0, commonestShare = 1;
        // The index 400 is level 401, so the blocks run from levels 401 to 600 up to 1801 to 2000.
        for (std::size_t first = 400; first < path.size(); first += 200) {
            SCOPED_TRACE(fmt::format("levels {} to {}", first + 1, first + 200));
            int letters = 0, wheelLetters = 0, answers = 0, commonestAnswers = 0;
            for (const auto& puzzle : std::span(path).subspan(first, 200)) {
                wheelLetters += static_cast<int>(puzzle.Wheel().size());
                for (const auto& word : puzzle.words) {
                    letters += static_cast<int>(word.size());
                    commonestAnswers += commonest.contains(Lower(word));
                    ++answers;
                }
            }
            EXPECT_GT(wheelLetters / 200.0, wheelSize);
            EXPECT_GT(letters / double(answers), wordLength);
            EXPECT_LT(commonestAnswers / double(answers), commonestShare);
            // Makes this block's averages the mark for the next one, so it has to follow the three
            // checks.
            wheelSize = wheelLetters / 200.0, wordLength = letters / double(answers);
            commonestShare = commonestAnswers / double(answers);
        }
        static const auto everyday = ScowlUpTo({10, 20});
        // By level 4 at the latest, some bonus word must be an everyday one.
        EXPECT_LE(firstWith([](const Puzzle& puzzle) {
                      return std::ranges::any_of(
                          puzzle.bonusWords, [](const std::string& word) { return everyday.contains(Lower(word)); });
                  }),
                  4);
        // Once the wheels have grown, every chapter still has an easier level among its hard ones.
        for (std::size_t start = 60; start + 16 <= path.size(); start += 16) {
            const auto chapter = std::span(path).subspan(start, 16);
            const auto [smallest, largest] =
                std::ranges::minmax(chapter | std::views::transform([](const Puzzle& p) { return p.Wheel().size(); }));
            // Strictly smaller means that the sixteen wheels are not all of one size.
            EXPECT_LT(smallest, largest) << "levels " << start + 1 << " to " << start + 16;
        }

        const auto hasChallenge = [](const Puzzle& puzzle) { return !puzzle.challengeWords.empty(); };
        EXPECT_EQ(firstWith(hasChallenge), 10);
        // One level in five on average, with 360 to 440 accepted.
        EXPECT_NEAR(std::ranges::count_if(path, hasChallenge), 400, 40);
        // The first word is the shortest, so these levels have no three-letter answer. The rule
        // for each twelfth level already gives 142 of them, from 300 to 1992.
        EXPECT_GT(std::ranges::count_if(path, [](const Puzzle& puzzle) { return puzzle.words[0].size() > 3; }), 100);

        // The chapters grow from 4 levels (1, 5, 9) to 8 (from 13), 12 (from 21) and then 16 (from
        // 33 on). The last starts at 1985 and ends with level 2000.
        std::vector<int> starts, expectedStarts{1, 5, 9, 13, 21};
        for (int start = 33; start < 2000; start += 16)
            expectedStarts.push_back(start);
        for (const auto& puzzle : path) {
            if (puzzle.placeInChapter == 1)
                starts.push_back(puzzle.number);
        }
        EXPECT_EQ(starts, expectedStarts);
    }
}

TEST(ShippedLevelsTest, DailyPuzzlesHaveSixWordsOrMoreNoChallengeWordAndNoClassicWheel)
{
    const auto daily = ReadList("dailychallenge");
    ASSERT_EQ(daily.size(), 326u);
    // With 0 and false, uncommon words are allowed from the first puzzle, and no puzzle has to do
    // without three-letter answers.
    CheckWords(daily, 0, false);
    std::set<std::string> classicWheels;
    for (const auto& level : ReadList(ListName(0)))
        classicWheels.insert(level.Wheel());
    for (const auto& puzzle : daily) {
        EXPECT_TRUE(puzzle.words.size() >= 6 && puzzle.challengeWords.empty()) << puzzle.number;
        // Wheels are sorted letters, so a daily puzzle fails even if its longest word is only an
        // anagram of a classic one.
        EXPECT_FALSE(classicWheels.contains(puzzle.Wheel())) << puzzle.number;
    }
}

} // namespace
} // namespace quorvel
