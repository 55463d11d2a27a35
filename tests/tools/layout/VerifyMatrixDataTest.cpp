/*
 * Checks that a matrix is accepted only if it holds exactly the wanted words, properly numbered
 * and properly crossed. Each case lists words with their places, MatrixOf turns them into a
 * matrix, and the verifier's answer is compared together with what it adds to the log.
 */
#include "tools/layout/VerifyMatrixData.h"

#include "support/EngineTest.h"

namespace quorvel {
namespace {

using Texts = std::vector<std::string>;

// The index is the word number written into the cells. It need not match the letters, which is how
// the faulty boards are made.
struct Placed {
    std::string letters;
    int index;
    int x;
    int y;
    bool isDown = false;
};

MatrixBoxs MatrixOf(const std::vector<Placed>& words)
{
    MatrixBoxs matrix(8, 8);
    // Each entry is copied, because x and y move along with the letters and the case itself must
    // stay as it is.
    for (auto [letters, index, x, y, isDown] : words) {
        for (const char letter : letters) {
            ItemBox& cell = isDown ? matrix.At(x++, y) : matrix.At(x, y++);
            // This has to be asked before the letter is written, or each cell would seem taken. In
            // a taken cell the earlier word keeps indexWord and the later one becomes the crossing
            // word, so the order of the list matters.
            cell.isCrossed = !cell.IsEmpty();
            (cell.isCrossed ? cell.indexWordCross : cell.indexWord) = index;
            cell.value = letter;
        }
    }
    return matrix;
}

using VerifyMatrixDataTest = EngineTest;

TEST_F(VerifyMatrixDataTest, PassesOnlyACrosswordOfExactlyTheWords)
{
    struct Case {
        const char* name;
        std::vector<Placed> words;
        bool passes;
        // A null complaint means that the log must not grow, even where the board is refused.
        const char* complaint = nullptr;
    };
    const Placed act{"ACT", 0, 0, 0};
    // In the case of the wrong crossing, the top row still reads "ACT", but its A carries word 0
    // and the crossed C words 1 and 2, so the letters alone would not show the error.
    const Case cases[] = {
        {"crossed", {act, {"CAT", 1, 0, 1, true}}, true},
        {"apart", {act, {"CAT", 1, 2, 0}}, true},
        {"a word missing", {act}, false},
        {"a word twice", {act, {"CAT", 1, 2, 0}, {"CAT", 1, 4, 0}}, false},
        {"a word twice in place of another", {act, {"ACT", 0, 2, 0}}, false},
        {"a lone letter", {act, {"CAT", 1, 2, 0}, {"A", 0, 5, 5}}, false, "[INFO] false isDependenceWord!"},
        {"another word", {act, {"TAC", 1, 2, 0}}, false, "[INFO] false currentWord!"},
        {"side by side", {act, {"CAT", 1, 1, 0}}, false, "[INFO] false prev index != current index!"},
        {"a crossing of the wrong word",
         {{"CAT", 1, 0, 1, true}, {"A", 0, 0, 0}, {"CT", 2, 0, 1}},
         false,
         "[INFO] false  prev index != current indexWordCross!!"},
        {"the wrong word after a crossing",
         {act, {"A", 1, 0, 0}, {"AT", 2, 1, 0, true}},
         false,
         "[INFO] false pre cross index != current index!"},
    };
    for (const auto& [name, words, passes, complaint] : cases) {
        SCOPED_TRACE(name);
        // The log runs on from case to case, so only the entries after this count belong to the
        // current one.
        const auto before = std::ssize(Logged(Log::Channel::Error));
        // One wanted word is given in small letters and still has to match the capitals on the
        // board.
        EXPECT_EQ(VerifyMatrixData().VerifyData(MatrixOf(words), {"act", "CAT"}), passes);

        const auto log = Logged(Log::Channel::Error);
        if (complaint)
            EXPECT_THAT(Texts(log.begin() + before, log.end()), testing::Contains(complaint));
        else
            EXPECT_EQ(std::ssize(log), before);
    }
}

} // namespace
} // namespace quorvel
