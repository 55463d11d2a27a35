/*
 * Builds the rows that show one quest each, with its text, progress and coins, and fills them from
 * a mission item. The two Template functions return pieces that, when built, add the row component
 * and store Refs to its labels and bar; SetupQuest writes through those Refs, so a row must be
 * built before it is set up. Both kinds of row share RowPieces for the layout and the base
 * SetupQuest for the figures, and the overlapping kind adds a last cell that follows the quest's
 * status. ResetText stands apart and formats a countdown.
 */
#include "engagement/quests/UIQuestItem.h"

#include "engine/motion/Tween.h"
#include "theme/Sprites.h"
#include "ui/kit/Kit.h"

#include <fmt/format.h>

namespace quorvel {

namespace {

constexpr float DescriptionWidth = 456;
// The box also sizes the cell that holds the button, the tick and the lock, so the row keeps its
// layout whichever of them shows.
constexpr kit::ButtonSize CollectSize{{216, 120}, 44};

kit::Piece RowPieces(UIQuestItem& row, Ref<TextLabel>* des, Ref<kit::ProgressView>* bar, Ref<TextLabel>* process,
                     Ref<TextLabel>* reward, kit::Piece extra)
{
    using namespace kit;
    return ListRow(
        Column(Text{.into = des, .style = theme::Aligned(theme::OnPaper(theme::TextSize::Small), Align::Start)},
               Row(ProgressBar{.into = bar, .size = {300, 36}},
                   Text{.into = process, .style = theme::OneLine(theme::OnPaper(theme::TextSize::Small))}) |
                   Spacing(2 * Step) | Along(Align::Start)) |
            // Whatever the reward and the button beside it, the texts and the bars start at the row's left.
            Across(Align::Stretch) | Width(DescriptionWidth) | Grow(),
        RewardChip{.icon = theme::Emoji::Coin(), .amountInto = reward, .style = theme::OnPaper(theme::TextSize::Small)},
        extra);
}

} // namespace

kit::Piece UIQuestItem::Template(Ref<UIQuestItem>* into, kit::Piece extra)
{
    // The lambda does its work when the piece is built, not when Template returns, so `into` must
    // still point at a live Ref then.
    return kit::Custom{"Quest", [into, extra](SceneObject& object) {
                           auto& row = object.Add<UIQuestItem>();
                           *into = row;
                           object.Add<LinearLayout>(LayoutOptions{.across = Align::Stretch});
                           RowPieces(row, &row.TxtQuestDes, &row.ProcessBarQuest, &row.TxtProcess, &row.TxtReward,
                                     extra)
                               .Build(object);
                       }};
}

void UIQuestItem::SetupQuest(const MissionItem& missionItem, int indexCurrentQuest, MissionType variant)
{
    // An index out of range is clamped rather than read: -1 takes the first reward, and 7 takes
    // entry 4 for the overlapping variant or entry 6 otherwise.
    const int index = std::max(indexCurrentQuest, 0);
    const int reward = variant == MissionType::Var_B_Overlapping
                           ? MissionConfig::RewardsMissionVarB[std::size_t(std::min(index, 4))]
                           : MissionConfig::RewardsMissionVarA[std::size_t(std::min(index, 6))];
    TxtReward->SetText(fmt::format("+{}", reward));
    // A MaxValue of 0 gives an empty bar instead of a division by zero; 3 of 4 gives 0.75.
    const float end = missionItem.MaxValue > 0 ? float(missionItem.CurrentValue()) / float(missionItem.MaxValue) : 0.f;
    // A tween left from an earlier setup would go on overwriting the fraction set below.
    Tweens::Kill(*this);
    // The bar slides only forwards: from 0.25 to 0.75 it is animated, while an equal or lower
    // value is set at once.
    if (ProcessBarQuest->Fraction() >= end)
        ProcessBarQuest->SetFraction(end);
    else
        Tweens::Value(*this, ProcessBarQuest->Fraction(), end, 1,
                      [bar = ProcessBarQuest](float value) { bar->SetFraction(value); });
    TxtProcess->SetText(fmt::format("{}/{}", missionItem.CurrentValue(), missionItem.MaxValue));
    TxtQuestDes->SetText(missionItem.Text());
}

kit::Piece UIQuestItemVarB::Template(Ref<UIQuestItemVarB>* into, int indexCurrentQuest,
                                     std::function<void(UIQuestItemVarB&)> onCollect)
{
    using namespace kit;
    return Custom{"QuestVarB", [into, indexCurrentQuest, onCollect](SceneObject& object) {
                      // The button's click handler captures this reference, so the component must
                      // stay in place for as long as the button can be clicked.
                      auto& row = object.Add<UIQuestItemVarB>();
                      *into = row;
                      // Fixed when the row is built. SetupQuest does not change it, so pass the
                      // same index there, or the reward shown will belong to another place in the
                      // day.
                      row.IndexCurrentQuest = indexCurrentQuest;
                      object.Add<LinearLayout>(LayoutOptions{.across = Align::Stretch});
                      // The three pictures of the state lie on top of each other; SetupQuest
                      // chooses which one is seen.
                      const auto state =
                          Stack(kit::Button{.name = fmt::format("QuestCollect{}", indexCurrentQuest + 1),
                                            .text = "Collect",
                                            .style = Rewarding,
                                            .size = CollectSize,
                                            .onClick = [&row, onCollect] { onCollect(row); }} |
                                    Into(&row.BtnCollect),
                                Stack(Surface{.shape = theme::Disc(), .color = theme::Leaf},
                                      Picture{.sprite = theme::Icon::Tick(), .size = {60, 60}, .tint = theme::White}) |
                                    kit::Size({96, 96}) | Into(&row.CollectedMark),
                                Picture{.sprite = theme::Icon::Lock(), .size = {72, 72}, .tint = theme::PaperEdge} |
                                    Into(&row.ImgDisable)) |
                          kit::Size(CollectSize.box);
                      RowPieces(row, &row.TxtQuestDes, &row.ProcessBarQuest, &row.TxtProcess, &row.TxtReward, state)
                          .Build(object);
                  }};
}

void UIQuestItemVarB::SetupQuest(const MissionItem& missionItem, int indexCurrentQuest, MissionType variant)
{
    UIQuestItem::SetupQuest(missionItem, indexCurrentQuest, variant);
    // This is a pointer, not a copy, so the mission item must outlive the row or be replaced by
    // another setup.
    missionItemIns = &missionItem;
    BtnCollect->SetActive(missionItem.Status == MissionStatus::Done);
    CollectedMark->SetActive(missionItem.Status == MissionStatus::Collected);
    ImgDisable->SetActive(missionItem.Status == MissionStatus::Todo || missionItem.Status == MissionStatus::Inprocess);
}

std::string ResetText(std::int64_t seconds)
{
    // A moment already past counts as 0. For 3725 seconds, 3725 / 3600 gives 1 hour, the remaining
    // 125 / 60 gives 2 minutes, and 3725 % 60 gives 5 seconds.
    const std::int64_t s = std::max<std::int64_t>(seconds, 0);
    return fmt::format("RESET IN: {0} hrs {1} mins {2} secs", s / 3600, (s % 3600) / 60, s % 60);
}

} // namespace quorvel
