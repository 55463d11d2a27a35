/*
 * Lays words out four to a row for a recycling scroller and draws them all in one type size.
 * ShowWords cuts the words into rows and forgets the old measurement; the cells then ask the list
 * for the size, which it measures with a hidden label and remembers. The two controllers differ
 * only in where their words come from and when they reload.
 */
#include "ui/screens/gameplay/bonus/BonusWordLists.h"

#include "game/play/GameCore.h"
#include "game/profile/UserProfile.h"
#include "ui/kit/Kit.h"

#include <algorithm>

namespace quorvel {

namespace {

constexpr std::size_t PerRow = std::tuple_size_v<BonusWordLogItem>;

TextStyle WordStyle()
{
    return theme::OneLine(theme::OnPaper(theme::TextSize::Body));
}

} // namespace

BonusWordLogCell& BonusWordLogCell::Build(SceneObject& object, BonusWordList& list)
{
    using namespace kit;
    auto& cell = object.Add<BonusWordLogCell>();
    cell.list = list;
    for (std::size_t i = 0; i < PerRow; ++i) {
        SceneObject& place = Surface{.shape = theme::RoundedBox(2 * Step), .color = theme::Sand}.Build(object);
        // Each place takes a quarter of the row, less 6 at either side: the second one spans 0.25
        // to 0.5 of the width.
        place.SetAnchors({float(i) / PerRow, 0}, {float(i + 1) / PerRow, 1}).SetOffsets(Insets::Symmetric(6, 0));
        (Text{.into = &cell.words[i], .style = WordStyle()} | Fill(Insets::Symmetric(6, 0))).Build(place);
    }
    return cell;
}

void BonusWordLogCell::UpdateContent(const BonusWordLogItem& item)
{
    for (std::size_t i = 0; i < PerRow; ++i) {
        words[i]->SetText(EscapeMarkup(item[i]));
        // The label's parent is its background, so a spare place disappears completely instead of
        // leaving an empty box.
        words[i]->Object().Parent()->SetActive(!item[i].empty());
    }
    MatchTypeSize();
}

void BonusWordLogCell::MatchTypeSize()
{
    TextStyle style = WordStyle();
    style.size = list->TypeSize(*words[0], style);
    // This runs on every update, so the labels are touched only when the size has really changed.
    // They are always styled together, so the first one speaks for all.
    if (words[0]->Style() == style)
        return;
    for (const Ref<TextLabel>& word : words)
        word->SetStyle(style);
}

BonusWordList::BonusWordList()
{
    cellObject = [this](SceneObject& object) -> ReuseScroller::BaseCell<BonusWordLogItem>& {
        return BonusWordLogCell::Build(object, *this);
    };
    defaultCellSize = 8 * kit::Step;
    spacing = kit::Step;
}

float BonusWordList::TypeSize(const TextLabel& sample, const TextStyle& style)
{
    const Vec2 size = sample.Object().Size();
    // Every visible cell asks on each update. Measuring all words again is needed only after new
    // words or a new label size or style.
    if (measured && measured->size == size && measured->style == style)
        return measured->typeSize;
    if (!probe)
        probe = Object().AddChild("Probe").SetActive(false).Add<TextLabel>();
    probe->Object().SetSizeDelta(size);
    probe->SetStyle(style);
    // Starting from the normal size means that words can only shrink, and that an empty list keeps
    // the normal size.
    float least = style.size;
    for (const std::string& word : shown) {
        probe->SetText(EscapeMarkup(word));
        least = std::min(least, probe->FittedSize());
    }
    measured = Measured{size, style, least};
    return least;
}

void BonusWordList::ShowWords(std::span<const std::string> words)
{
    shown.assign(words.begin(), words.end());
    measured.reset();
    // Rounds up: 9 words give (9 + 3) / 4 = 3 rows, the last with one word and three empty places.
    // Word 5 goes to row 1, column 1, counted from zero.
    std::vector<BonusWordLogItem> rows((words.size() + PerRow - 1) / PerRow);
    for (std::size_t i = 0; i < words.size(); ++i)
        rows[i / PerRow][i % PerRow] = words[i];
    SetCellData(std::move(rows));
}

void BonusWordLogController::Refresh()
{
    const auto& log = UserProfile::Instance()->FoundBonusWordsLog();
    // Only the number of words is compared, and the new number is stored in the same step. If it
    // is unchanged, the rows are not set again, which keeps the scroll position.
    if (std::exchange(ListLength, log.size()) != log.size())
        ShowWords(log);
}

void BonusWordCurrentController::Refresh()
{
    ShowWords(GameCore::Instance()->FoundBonusWords());
}

} // namespace quorvel
