/*
 * Lets the player compose a badge with four horizontal pickers under a preview. The preview's
 * BadgeIcon holds the working badge: the pickers read their selection from it and write to it
 * through SetField, so they keep no selection of their own. A click, a snap or a whole new badge
 * changes the preview first and then reloads the row, which moves the ring. OK passes the badge to
 * the team logic, while the dialog's close action only closes.
 */
#include "teams/edit/PopupDesignBadge.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "teams/wrapper/TeamFeatureWrapper.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Kit.h"

namespace quorvel {
namespace {

constexpr float CellSize = 156;
constexpr float ChoiceSize = 132;
constexpr float PreviewSize = 300;

// Returns a reference into the caller's badge, so that one function serves reading and writing:
// IdOf(badge, Field::Icon) = 5 sets badge.iconId. The reference is valid only as long as that
// badge.
int& IdOf(TeamBadge& badge, BadgeScroller::Field field)
{
    switch (field) {
    case BadgeScroller::Field::Icon: return badge.iconId;
    case BadgeScroller::Field::Pattern: return badge.patternId;
    case BadgeScroller::Field::Background: return badge.backgroundId;
    case BadgeScroller::Field::Color: break;
    }
    return badge.colorId;
}

// A row's index is itself the id, so this count bounds both: 12 icon sprites give the ids 0 to 11.
// A new field needs a case here and in IdOf, or it is taken for the colour.
int CountOf(BadgeScroller::Field field)
{
    const TeamBadgeRefConfig& art = BadgeArt();
    switch (field) {
    case BadgeScroller::Field::Icon: return int(art.iconSprites.size());
    case BadgeScroller::Field::Pattern: return int(art.patternSprites.size());
    case BadgeScroller::Field::Background: return int(art.backgroundSprites.size());
    case BadgeScroller::Field::Color: break;
    }
    return int(art.colors.size());
}

} // namespace

BadgeScrollerItem& BadgeScrollerItem::Build(SceneObject& object)
{
    using namespace kit;
    auto& cell = object.Add<BadgeScrollerItem>();
    // The full name is needed: `using namespace kit` also brings in kit::Button, which would make
    // a bare Button ambiguous.
    cell.button = object.Add<quorvel::Button>();
    // The handler looks up onClick at each click, so a cell taken again for another index runs its
    // newest action. Before one is set, a click does nothing.
    SceneObject& look = MakePressable(*cell.button, {.onClick = [&cell] {
        if (cell.onClick)
            cell.onClick();
    }});
    // A full disc; the paper disc over it, inset by Step, leaves only the rim in view as the ring.
    Surface{.into = &cell.ring, .shape = theme::Disc(), .color = theme::PaperEdge}.Build(look);
    Surface{.shape = theme::Disc(), .color = theme::Paper, .margin = Insets::All(Step)}.Build(look);
    (Picture{.into = &cell.image, .size = {ChoiceSize - 2 * Step, ChoiceSize - 2 * Step}} | At(Anchor::Center))
        .Build(look);
    cell.image->Type = ImageType::Contain;
    return cell;
}

void BadgeScrollerItem::SetSprite(const Sprite& sprite)
{
    image->Picture = sprite;
    // Clears the tint left by an earlier use of the cell, so a caller that wants ink must set it
    // after this call.
    image->Tint = {};
}

void BadgeScrollerItem::SetColor(Color color)
{
    image->Picture = theme::Disc();
    image->Tint = color;
}

void BadgeScrollerItem::SetSelected(bool isSelected)
{
    ring->Tint = isSelected ? theme::Sky : theme::PaperEdge;
}

void BadgeScrollerItem::SetButtonClickAction(Action action)
{
    onClick = std::move(action);
}

void BadgeScroller::OnCreated()
{
    badgeItemScroller.SetSource(*this);
}

void BadgeScroller::OnEnabled()
{
    badgeItemScroller.OnSnapped.Add(*this, [this](int dataIndex) { ScrollerSnapped(dataIndex); });
}

void BadgeScroller::OnDisabled()
{
    badgeItemScroller.OnSnapped.Remove(*this);
}

void BadgeScroller::ScrollerSnapped(int dataIndex)
{
    Log::Info("Snapped at index: " + std::to_string(dataIndex));
    // A snap on the current choice changes nothing, as when a glide ends on the index that
    // JumpToDataIndex has already set.
    if (dataIndex == Selected())
        return;
    popupDesignBadge.SetField(field, dataIndex);
    badgeItemScroller.ReloadInPlace();
}

int BadgeScroller::GetNumberOfCells() const
{
    return CountOf(field);
}

float BadgeScroller::GetCellViewSize(int) const
{
    return CellSize;
}

ListCell& BadgeScroller::GetCellView(ListView& list, int dataIndex)
{
    const TeamBadgeRefConfig& art = BadgeArt();
    auto& cell = list.TakeCell(field == Field::Color ? "Color" : "Badge", BadgeScrollerItem::Build);
    switch (field) {
    case Field::Icon:
        // White art on paper would not show: the choices of icons take ink.
        cell.SetSprite(art.GetIconSprite(dataIndex));
        cell.image->Tint = theme::Ink;
        break;
    case Field::Pattern:
        cell.SetSprite(art.GetPatternSprite(dataIndex));
        cell.image->Tint = theme::Ink;
        break;
    case Field::Background: cell.SetSprite(art.GetBackgroundSprite(dataIndex)); break;
    case Field::Color: cell.SetColor(art.GetColor(dataIndex)); break;
    }
    cell.SetSelected(dataIndex == Selected());
    cell.SetButtonClickAction([this, dataIndex] { JumpToDataIndex(dataIndex, true); });
    return cell;
}

int BadgeScroller::Selected() const
{
    // IdOf needs a badge it may modify, and GetTeamBadge returns a temporary, so the copy gets a
    // name first. The id is copied out before the local ends.
    TeamBadge badge = popupDesignBadge.GetBadgeIcon().GetTeamBadge();
    return IdOf(badge, field);
}

void BadgeScroller::JumpToDataIndex(int dataIndex, bool glide)
{
    // The two halves bring the middle of the cell to the middle of the row.
    badgeItemScroller.JumpToDataIndex(dataIndex, {.inViewport = 0.5f, .inCell = 0.5f, .glide = glide});
    // Set at once, without waiting for the glide to end. It must come before the reload, because
    // GetCellView asks Selected which cell gets the ring.
    popupDesignBadge.SetField(field, dataIndex);
    badgeItemScroller.ReloadInPlace();
}

void PopupDesignBadge::Build()
{
    using namespace kit;
    Compose(Dialog{.heading = "BADGE", .onClose = [] { UIWrapper::CloseUI(UIType::PopupDesignBadge); }},
            BadgeIcon::Template(&badgeIcon, PreviewSize),
            Picker(&badgeIconScroller, BadgeScroller::Field::Icon, "Icons"),
            Picker(&badgePatternScroller, BadgeScroller::Field::Pattern, "Patterns"),
            Picker(&badgeBackgroundScroller, BadgeScroller::Field::Background, "Backgrounds"),
            Picker(&badgeColorScroller, BadgeScroller::Field::Color, "Colors"),
            Row(kit::Button{.name = "Random",
                            .text = "Random",
                            .style = Quiet,
                            .onClick = [this] { OnRandomButtonClicked(); },
                            .repeats = true},
                kit::Button{.name = "OK", .text = "OK", .onClick = [this] { OnOkButtonClicked(); }}));
}

kit::Piece PopupDesignBadge::Picker(Ref<BadgeScroller>* into, BadgeScroller::Field field, std::string name)
{
    using namespace kit;
    const auto build = [this, into, field](SceneObject& object) {
        auto& list = object.Add<ListView>(
            ListOptions{.axis = Axis::Horizontal, .padding = Insets::All(Step), .paging = true, .centredEnds = true});
        *into = object.Add<BadgeScroller>(*this, list, field);
    };
    return Stack(Surface{.shape = theme::RoundedBox(4 * Step), .color = theme::Sand, .blocksPointer = true},
                 Custom{std::move(name), build} | Fill()) |
           Height(CellSize + 2 * Step);
}

std::vector<Ref<BadgeScroller>> PopupDesignBadge::Pickers() const
{
    return {badgeIconScroller, badgePatternScroller, badgeBackgroundScroller, badgeColorScroller};
}

void PopupDesignBadge::SetupBadgeIcon(const TeamBadge& badge)
{
    // The preview comes first, since each picker's Selected reads the badge from it. The rows then
    // jump without a glide, and each writes back the id that is already there.
    badgeIcon->Setup(badge);
    for (const Ref<BadgeScroller>& picker : Pickers())
        picker->JumpToDataIndex(picker->Selected(), false);
}

void PopupDesignBadge::SetField(BadgeScroller::Field field, int id)
{
    // Changes a copy and stores it whole through Setup, so the other three ids stay as they were.
    TeamBadge badge = badgeIcon->GetTeamBadge();
    IdOf(badge, field) = id;
    badgeIcon->Setup(badge);
}

void PopupDesignBadge::OnRandomButtonClicked()
{
    TeamBadge badge;
    for (const auto field : {BadgeScroller::Field::Icon, BadgeScroller::Field::Pattern,
                             BadgeScroller::Field::Background, BadgeScroller::Field::Color})
        IdOf(badge, field) = EffectsRandom().Range(0, CountOf(field));
    // Goes through SetupBadgeIcon so that the four rows move to the new choices along with the
    // preview.
    SetupBadgeIcon(badge);
}

void PopupDesignBadge::OnOkButtonClicked()
{
    // The badge is read before the popup closes, while the preview is still there.
    if (const Ref<TeamFeatureWrapper> wrapper = TeamFeatureWrapper::Instance())
        wrapper->OnBadgeDesignChanged(badgeIcon->GetTeamBadge());
    UIWrapper::CloseUI(UIType::PopupDesignBadge);
}

} // namespace quorvel
