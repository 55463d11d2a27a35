/*
 * Composes levels to fit their plans, from wheels that no recorded level uses. Compose asks
 * TryCompose for fewer and fewer words until it succeeds; TryCompose has MakeDraft price and pick
 * answers, and takes the cheapest draft of a batch that can be laid out as a board. The used
 * wheels and the levels of each answer are shared by all of this, so levels that exist already
 * must go through Add or Exclude before Compose is called.
 */
#include "tools/content/PathComposer.h"

#include "tools/content/BoardLayout.h"
#include "tools/content/LevelRules.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace quorvel {

namespace {

/// An answer never comes back within this many levels, and is unwelcome for a while after.
constexpr int RepeatGap = 5;
// An answer's cost for coming back shrinks with distance, and CostOf counts no distance beyond
// this.
constexpr int StaleLevels = 40;

/// One answer in a level of this many may be less common, which keeps the path's share of those under a tenth.
constexpr int WordsForUncommonOne = 8;

/// Taking the best of all wheels would leave the late levels with the worst.
constexpr std::size_t DraftsCompared = 12;

// Added for each inflected answer. DullWheelCost comes on top, once for a draft, when the word
// that uses the whole wheel is inflected.
constexpr int InflectedCost = 5;
constexpr int DullWheelCost = 12;

struct PricedAnswer {
    const Answer* answer;
    int cost;
};

// The longest answer uses every letter of its wheel, and sorting makes anagrams agree: "LISTEN"
// and "SILENT" both give "EILNST". The level must have at least one word.
std::string WheelOf(const WordLevelData& level)
{
    return LevelRules::SortedLetters(std::ranges::max(level.Words, ShorterThenAlphabetical));
}

/// From `offered`, cheapest first: one word that uses the whole wheel, then others until the plan is met, among them
/// a three-letter one when `needsShortWord`.
std::vector<PricedAnswer> Pick(std::vector<PricedAnswer> offered, const LevelPlan& plan, bool needsShortWord)
{
    const auto length = [](const PricedAnswer& priced) { return std::ssize(priced.answer->Word); };
    const auto wholeWheel = std::ranges::find(offered, plan.wheelLetters, length);
    if (wholeWheel == offered.end())
        return {};
    // A rotation moves this word to the front and leaves the others in order of cost, which a swap
    // would not.
    std::rotate(offered.begin(), wholeWheel, wholeWheel + 1);

    int uncommonLeft = !plan.isForBeginners && plan.words >= WordsForUncommonOne ? 1 : 0;
    // On a wheel of three or four letters the plan's limit on short words does not apply.
    int shortLeft = plan.wheelLetters <= 4 ? plan.words : plan.mostShortWords;
    std::vector<PricedAnswer> picked;
    for (const auto& priced : offered) {
        const bool isUncommon = !priced.answer->IsCommon();
        const bool isShort = length(priced) == LevelRules::ShortestWord;
        // The last place is kept for a three-letter word if none was picked before. With five
        // words planned and four longer ones picked, only a short one can be the fifth.
        const bool isLastPlace = std::ssize(picked) + 1 == plan.words;
        if ((isUncommon && uncommonLeft == 0) || (isShort && shortLeft == 0) ||
            (needsShortWord && isLastPlace && !isShort))
            continue;
        uncommonLeft -= isUncommon;
        shortLeft -= isShort;
        needsShortWord = needsShortWord && !isShort;
        picked.push_back(priced);
        // The word moved to the front may have been passed over as uncommon, so the first pick's
        // length is checked again.
        if (std::ssize(picked) == plan.words)
            return length(picked.front()) == plan.wheelLetters ? picked : std::vector<PricedAnswer>{};
    }
    return {};
}

} // namespace

void PathComposer::Add(const WordLevelData& level)
{
    usedWheels.insert(WheelOf(level));
    for (const auto& word : level.Words)
        levelsOfAnswer[word].push_back(level.NumericLevel);
}

// The answers are not recorded, so they stay free for levels nearby.
void PathComposer::Exclude(const WordLevelData& level)
{
    usedWheels.insert(WheelOf(level));
}

// The gap counts both ways and includes its end: an answer of level 20 is refused for levels 15 to
// 25 and welcome at 26. A level already added does not fit, since its own wheel is taken.
bool PathComposer::Fits(const WordLevelData& level) const
{
    const auto comesBackSoon = [&](const std::string& word) {
        const auto found = levelsOfAnswer.find(word);
        return found != levelsOfAnswer.end() && std::ranges::any_of(found->second, [&](int other) {
                   return std::abs(other - level.NumericLevel) <= RepeatGap;
               });
    };
    return !usedWheels.contains(WheelOf(level)) && std::ranges::none_of(level.Words, comesBackSoon);
}

WordLevelData PathComposer::Compose(const LevelPlan& plan)
{
    // Only the number of words goes down; the plan's other limits stay. A plan of 8 words with 5
    // as the fewest is tried with 8, 7, 6 and 5, and from 7 on it has no place for an uncommon
    // word.
    for (auto attempt = plan; attempt.words >= plan.fewestWords; --attempt.words) {
        if (const auto level = TryCompose(attempt)) {
            Add(*level);
            return *level;
        }
    }
    throw std::runtime_error(fmt::format("No wheel is left for level {}.", plan.number));
}

std::optional<WordLevelData> PathComposer::TryCompose(const LevelPlan& plan)
{
    std::vector<const Wheel*> open;
    for (const auto& wheel : wheels) {
        if (std::ssize(wheel.Letters) == plan.wheelLetters && !usedWheels.contains(wheel.Letters))
            open.push_back(&wheel);
    }
    random.Shuffle(open);

    // `next` runs on through both loops, so when no draft of a batch can be laid out, the
    // following batch starts at wheels not yet tried. Wheels that give no draft do not count
    // towards the batch.
    for (auto next = open.begin(); next != open.end();) {
        std::vector<Draft> drafts;
        for (; next != open.end() && drafts.size() < DraftsCompared; ++next) {
            if (auto draft = MakeDraft(**next, plan))
                drafts.push_back(std::move(*draft));
        }
        std::ranges::stable_sort(drafts, {}, &Draft::cost);
        for (const auto& draft : drafts) {
            if (LayOutBoard(draft.level))
                return draft.level;
        }
    }
    return std::nullopt;
}

std::optional<PathComposer::Draft> PathComposer::MakeDraft(const Wheel& wheel, const LevelPlan& plan)
{
    std::vector<PricedAnswer> offered;
    for (const auto& answer : wheel.Answers) {
        if (const auto cost = CostOf(answer, plan))
            offered.push_back({&answer, *cost});
    }
    std::ranges::stable_sort(offered, {}, &PricedAnswer::cost);
    // A short word is demanded only where the wheel spells one and the plan allows it.
    const auto picked = Pick(offered, plan, wheel.SpellsShortWord && plan.shortestWord == LevelRules::ShortestWord);
    if (picked.empty())
        return std::nullopt;

    Draft draft{{.LevelOfChapter = plan.placeInChapter, .NumericLevel = plan.number}};
    auto& level = draft.level;
    for (const auto& [answer, cost] : picked) {
        level.Words.push_back(answer->Word);
        draft.cost += cost;
    }
    PrepareWords(level);
    // The first prepared word serves as the shortest answer, so this must follow PrepareWords.
    // Words shorter than it are no bonus words. Answers that CostOf refused can still become some.
    for (const auto& answer : wheel.Answers) {
        if (answer.Word.size() >= level.Words.front().size() && std::ranges::count(level.Words, answer.Word) == 0)
            level.BonusWords.push_back(answer.Word);
    }
    std::ranges::sort(level.BonusWords, ShorterThenAlphabetical);
    if (plan.needsBonusWord && level.BonusWords.empty())
        return std::nullopt;
    // One of the longer words, but not the one that shows off the whole wheel.
    if (plan.hasChallengeWord)
        level.OneCoinWords = {level.Words[random.Range(plan.words / 2, plan.words - 1)]};

    // It is no fun to find word after word that is not on the board, and rich wheels are needed for large boards.
    draft.cost += 3 * std::max(static_cast<int>(level.BonusWords.size()) - plan.words / 2, 0);
    draft.cost += picked.front().answer->IsInflected ? DullWheelCost : 0;
    return draft;
}

std::optional<int> PathComposer::CostOf(const Answer& answer, const LevelPlan& plan)
{
    if (std::ssize(answer.Word) < plan.shortestWord)
        return std::nullopt;
    // Starting at the cap makes a word that was never an answer cost nothing for staleness.
    int distance = StaleLevels;
    for (const int level : levelsOfAnswer[answer.Word])
        distance = std::min(distance, std::abs(plan.number - level));
    if (distance <= RepeatGap)
        return std::nullopt;

    // Size 35 gives 3, or 6 for beginners. With a commonestWordCost of 6, size 10 gives 7, as much
    // as size 70.
    const int rarity =
        answer.Size / 10 * (plan.isForBeginners ? 2 : 1) + (answer.Size == 10 ? plan.commonestWordCost : 0);
    const int shortness = plan.wheelLetters - static_cast<int>(answer.Word.size());
    // For a later level, an uninflected word of size 35 with four letters, on a wheel of six and
    // last used 10 levels away, costs 3 + 2 + 6 = 11 before the random part. That part varies the
    // choice between answers of similar cost.
    return rarity + shortness + (StaleLevels - distance) / 5 + (answer.IsInflected ? InflectedCost : 0) +
           random.Range(0, 3);
}

} // namespace quorvel
