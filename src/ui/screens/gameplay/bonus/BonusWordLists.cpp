#include "ui/screens/gameplay/bonus/BonusWordLists.h"

#include "game/play/GameCore.h"
#include "game/profile/UserProfile.h"
#include "ui/kit/Kit.h"

namespace quorvel {

namespace {

constexpr std::size_t PerRow = std::tuple_size_v<BonusWordLogItem>;

} // namespace

BonusWordLogCell& BonusWordLogCell::Build(SceneObject& object)
{
    using namespace kit;
    auto& cell = object.Add<BonusWordLogCell>();
    for (std::size_t i = 0; i < PerRow; ++i) {
        SceneObject& place = Surface{.shape = theme::RoundedBox(2 * Step), .color = theme::Sand}.Build(object);
        place.SetAnchors({float(i) / PerRow, 0}, {float(i + 1) / PerRow, 1}).SetOffsets(Insets::Symmetric(6, 0));
        (Text{.into = &cell.words[i], .style = theme::OneLine(theme::OnPaper(theme::TextSize::Body))} |
         Fill(Insets::Symmetric(6, 0)))
            .Build(place);
    }
    return cell;
}

void BonusWordLogCell::UpdateContent(const BonusWordLogItem& item)
{
    for (std::size_t i = 0; i < PerRow; ++i) {
        words[i]->SetText(EscapeMarkup(item[i]));
        words[i]->Object().Parent()->SetActive(!item[i].empty());
    }
}

BonusWordList::BonusWordList()
{
    cellObject = BonusWordLogCell::Build;
    defaultCellSize = 8 * kit::Step;
    spacing = kit::Step;
}

void BonusWordList::ShowWords(std::span<const std::string> words)
{
    std::vector<BonusWordLogItem> rows((words.size() + PerRow - 1) / PerRow);
    for (std::size_t i = 0; i < words.size(); ++i)
        rows[i / PerRow][i % PerRow] = words[i];
    SetCellData(std::move(rows));
}

void BonusWordLogController::Refresh()
{
    const auto& log = UserProfile::Instance()->FoundBonusWordsLog();
    if (std::exchange(ListLength, log.size()) != log.size())
        ShowWords(log);
}

void BonusWordCurrentController::Refresh()
{
    ShowWords(GameCore::Instance()->FoundBonusWords());
}

} // namespace quorvel
