#pragma once

#include "engine/core/Event.h"
#include "tools/layout/LayoutGenerator.h"

#include <functional>
#include <string>

namespace quorvel {

/// The level tool's ways of laying out a level by its number. With `isAllLevel`, as in a run over a whole chapter,
/// nothing is drawn and the words panel is left alone.
///
/// A level that cannot be read or laid out throws, except where a fallback is named.
class ToolLevelManager : public LayoutGenerator {
public:
    /// `levelString` gives a level's line of the word list, as LevelReader::GetLevelString does.
    explicit ToolLevelManager(std::function<std::string(int level)> levelString);

    int CurrentLevel = 1;
    /// The text of the words panel.
    std::string TxtAllWords;
    /// The drawn letters are out of date.
    Event<> OnReset;
    /// The matrix holds a new layout to draw.
    Event<> OnGenerated;

    /// The candidates of the last best layout that placed the most words, and the next of them to show.
    LayoutCandidates listBestWayAvailable;
    int indexBestWayAvailable = 0;
    bool isVerticalLongestWordWay = false;
    int currentGenerateWay = 0;
    /// The spine's length and its position among the words.
    int maxLength = 0;
    int indexMax = 0;

    /// Tries every word as the seed, both ways, and keeps the best.
    void AutoGenerateCrossWordsBestWay(int level, bool isAllLevel);
    ConditionCheckBestWay GetIndexBestWay(const LayoutCandidates& candidates);

    // These two fall back on the third spine layout.
    void AutoGenerateCrossWordsBestOtherWay(int level, bool isAllLevel, int indexGen, bool isVertical);
    void AutoGenerateCrossWordsLongestWordWay(int level, bool isAllLevel, bool isVertical);

    /// The spine across, with words down through it.
    void AutoGenerateCrossWordsWay1(int level, bool isAllLevel);
    /// The spine across, with words that begin or end on it.
    void AutoGenerateCrossWordsWay2(int level, bool isAllLevel);
    /// The spine down, with words across.
    void AutoGenerateCrossWordsWay3(int level, bool isAllLevel);
    /// The spine: the first of the longest words, or nothing for a level without words.
    std::string GetMaxWord();

    // The tool's buttons. Each lays out CurrentLevel; all but the first move on to another layout at every call.
    void ShowLevel() { AutoGenerateCrossWordsBestWay(CurrentLevel, false); }
    void GenerateOtherBestWays();
    void GenerateOtherLongestWordWays();
    void GenerateOtherWays();

    void Reset();

private:
    void LayOut(int level, bool isAllLevel, const Action& strategy);
    void LayOutOrFallBack(int level, bool isAllLevel, const Action& strategy);
    void LayOutSpine(int level, bool isAllLevel, bool isVertical, SpineCrossing crossing);

    std::function<std::string(int)> levelString;
};

} // namespace quorvel
