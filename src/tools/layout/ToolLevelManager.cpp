/*
 * Lays out a level's words as a crossword by one of several strategies. Each strategy runs inside
 * LayOut, which first loads and sorts the words, so a strategy must read levelData when it runs
 * and not before. The best-way run leaves its strongest candidates in listBestWayAvailable, and
 * later calls step through them in a circle. Reset and OnGenerated frame a run for the screen and
 * are left out when isAllLevel is set.
 */
#include "tools/layout/ToolLevelManager.h"

#include "engine/core/Log.h"
#include "game/levels/WordList.h"
#include "game/levels/WordText.h"

#include <fmt/format.h>

#include <algorithm>

namespace quorvel {

ToolLevelManager::ToolLevelManager(std::function<std::string(int)> levelString) : levelString(std::move(levelString)) {}

void ToolLevelManager::AutoGenerateCrossWordsBestWay(int level, bool isAllLevel)
{
    // Cleared before the level is read, so a run that throws leaves no candidates of an earlier
    // level to step through.
    indexBestWayAvailable = 0;
    listBestWayAvailable.clear();
    LayOut(level, isAllLevel, [this] {
        LayoutCandidates candidates;
        // Each word is tried as the seed across and down, so five words give ten entries to choose
        // from.
        for (int seed = 0; seed < std::ssize(levelData.Words); ++seed) {
            for (const bool isVertical : {false, true})
                candidates.push_back(GetAllListWayCanGenerate(seed, isVertical));
        }
        const auto best = GetIndexBestWay(candidates);
        GenerateLevel(best.indexCheck, best.isVertical);
    });
}

ConditionCheckBestWay ToolLevelManager::GetIndexBestWay(const LayoutCandidates& candidates)
{
    // Appends without clearing, so a caller other than AutoGenerateCrossWordsBestWay has to empty
    // the list first.
    std::ranges::copy(WithMostWords(candidates), std::back_inserter(listBestWayAvailable));
    return ChooseLayout(candidates, Random());
}

void ToolLevelManager::AutoGenerateCrossWordsBestOtherWay(int level, bool isAllLevel, int indexGen, bool isVertical)
{
    LayOutOrFallBack(level, isAllLevel, [&] { GenerateLevel(indexGen, isVertical); });
}

void ToolLevelManager::AutoGenerateCrossWordsLongestWordWay(int level, bool isAllLevel, bool isVertical)
{
    // The word count is read when the strategy runs, after LayOut has loaded this level; taken
    // outside the lambda it would belong to the level laid out before.
    LayOutOrFallBack(level, isAllLevel,
                     [&] { GenerateLevel(static_cast<int>(levelData.Words.size()) - 1, isVertical); });
}

void ToolLevelManager::AutoGenerateCrossWordsWay1(int level, bool isAllLevel)
{
    LayOutSpine(level, isAllLevel, false, SpineCrossing::AnyLetter);
}

void ToolLevelManager::AutoGenerateCrossWordsWay2(int level, bool isAllLevel)
{
    LayOutSpine(level, isAllLevel, false, SpineCrossing::FirstOrLastLetter);
}

void ToolLevelManager::AutoGenerateCrossWordsWay3(int level, bool isAllLevel)
{
    LayOutSpine(level, isAllLevel, true, SpineCrossing::AnyLetter);
}

std::string ToolLevelManager::GetMaxWord()
{
    const auto& words = levelData.Words;
    // Equal lengths give the first of them. An empty list gives the end, which leaves indexMax and
    // maxLength at 0.
    const auto longest = std::ranges::max_element(words, {}, [](const std::string& word) { return word.size(); });
    auto spine = longest == words.end() ? std::string() : *longest;
    indexMax = static_cast<int>(longest - words.begin());
    maxLength = static_cast<int>(spine.size());
    return spine;
}

void ToolLevelManager::GenerateOtherBestWays()
{
    Log::Info(fmt::format("listBestWayAvailable: {}", listBestWayAvailable.size()));
    if (listBestWayAvailable.empty())
        return;
    Log::Info(fmt::format("indexBestWayAvailable: {}", indexBestWayAvailable));
    const auto way = listBestWayAvailable[indexBestWayAvailable];
    AutoGenerateCrossWordsBestOtherWay(CurrentLevel, false, way.indexCheck, way.isVertical);
    // Moves on after laying out, so three candidates come as 0, 1, 2 and then 0 again.
    indexBestWayAvailable = (indexBestWayAvailable + 1) % static_cast<int>(listBestWayAvailable.size());
}

void ToolLevelManager::GenerateOtherLongestWordWays()
{
    AutoGenerateCrossWordsLongestWordWay(CurrentLevel, false, isVerticalLongestWordWay);
    isVerticalLongestWordWay = !isVerticalLongestWordWay;
}

void ToolLevelManager::GenerateOtherWays()
{
    // Moves on before laying out, so from 0 the calls give 1, 2, 0, which run Way2, Way3 and Way1.
    currentGenerateWay = (currentGenerateWay + 1) % 3;
    Log::Info(fmt::format("<color=green> Way {} </color>", currentGenerateWay));
    switch (currentGenerateWay) {
    case 0: return AutoGenerateCrossWordsWay1(CurrentLevel, false);
    case 1: return AutoGenerateCrossWordsWay2(CurrentLevel, false);
    default: return AutoGenerateCrossWordsWay3(CurrentLevel, false);
    }
}

void ToolLevelManager::Reset()
{
    TxtAllWords = "---All words In level---\n";
    OnReset();
}

void ToolLevelManager::LayOut(int level, bool isAllLevel, const Action& strategy)
{
    if (!isAllLevel)
        Reset();
    maxLength = 0;
    levelData = *WordList::ParseLine(levelString(level));
    SortLevelDataIncrease(levelData);
    if (!isAllLevel)
        TxtAllWords = fmt::format("---LEVEL {}---\n{}", level, JoinWords(levelData.Words));
    strategy();
    if (!isAllLevel)
        OnGenerated();
}

void ToolLevelManager::LayOutOrFallBack(int level, bool isAllLevel, const Action& strategy)
{
    try {
        LayOut(level, isAllLevel, strategy);
    } catch (const std::exception&) {
        // Starts over through LayOut, which loads and sorts the words again. What this second
        // layout throws goes on to the caller.
        AutoGenerateCrossWordsWay3(level, isAllLevel);
        Log::Error(fmt::format("[INFOR] generate bestways not work! Level: {}", level));
    }
}

void ToolLevelManager::LayOutSpine(int level, bool isAllLevel, bool isVertical, SpineCrossing crossing)
{
    LayOut(level, isAllLevel, [&] {
        // Sets indexMax for the next line, as a position in the words after sorting.
        GetMaxWord();
        GenerateFromSpine(indexMax, isVertical, crossing);
    });
}

} // namespace quorvel
