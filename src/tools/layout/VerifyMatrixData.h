#pragma once

#include "tools/layout/MatrixBoxs.h"

#include <string>
#include <vector>

namespace quorvel {

/// Checks that a matrix reads as a crossword of exactly the given words. What is wrong goes to the error log.
class VerifyMatrixData {
public:
    using Words = std::vector<std::string>;

    /// The runs of letters that the last check found to be words of the level.
    int totalWordsInLevel = 0;

    /// Every run of two or more letters is one of the words, and each word stands exactly once. A run that reaches the
    /// last row or column is not seen, so the matrix must leave those empty.
    bool VerifyData(const MatrixBoxs& matrix, const Words& words);

    bool VerifyDataHorizontal(const MatrixBoxs& matrix, const Words& words) { return Scan(matrix, words, true); }
    bool VerifyMapVertical(const MatrixBoxs& matrix, const Words& words) { return Scan(matrix, words, false); }

    /// The cell has no letter beside, above or below it.
    static bool isDependenceWord(const MatrixBoxs& matrix, int i, int j);
    /// Counts the run when it is one of the words, in upper case.
    bool IsWordInLevel(const std::string& run, const Words& words);

private:
    bool Scan(const MatrixBoxs& matrix, const Words& words, bool isHorizontal);
    bool IsRunSound(const MatrixBoxs& matrix, const std::string& run, const ItemBox& last, const Words& words);

    std::vector<std::string> found;
};

} // namespace quorvel
