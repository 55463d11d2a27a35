/*
 * Runs the tournament's button: it refreshes from the manager when the state or the data changes,
 * plays the score animation, and opens the tournament when pressed. It can also carry the
 * first-time pointer, whose owner is kept in one place shared by the buttons, so that one of them
 * points at a time. While it points it may hold the popup queue's flow, which a press hands over
 * to the leaderboard and which hiding or disabling the button releases.
 */
#include "events/tournament/UIButtonTournament.h"

#include "events/tournament/TournamentManager.h"
#include "game/hubs/GameEvents.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Kit.h"

#include <limits>

namespace quorvel {
namespace {

/// The button whose pointer shows.
Ref<UIButtonTournament>& PointingButton()
{
    // Shared by all buttons of this type, on whichever screen they stand.
    static Ref<UIButtonTournament> pointing;
    return pointing;
}

constexpr Vec2 ItemSize{44, 44};

} // namespace

FeatureButton& UIButtonTournament::Build(SceneObject& object, ButtonHost host)
{
    auto& button = object.Add<UIButtonTournament>();
    button.BuildBody(object, host,
                     {.name = "Tournament", .icon = theme::Emoji::Trophy(), .flow = SeqFuncType::Tournament},
                     &button.BtnTournament);
    // The type's item leads the points.
    Ref<Image> item;
    kit::Picture{.into = &item, .size = ItemSize}.Build(*button.ObjProgress).SetSiblingIndex(0);
    item->Type = ImageType::Contain;
    button.ItemImages.push_back(item);
    return button;
}

Ref<UIButtonTournament> UIButtonTournament::Pointing()
{
    return PointingButton();
}

void UIButtonTournament::OnCreated()
{
    // State and data changes take the same path: EnableButton brings the whole button up to date.
    GameE().OnTournamentStateChanged.Add(*this, [this] { EnableButton(); });
    GameE().OnTournamentDataChanged.Add(*this, [this] { EnableButton(); });
    GameE().OnTournamentTutorialTriggeredFirstTime.Add(*this, &UIButtonTournament::SetupTutorial);
}

std::optional<TournamentButtonBody::Record> UIButtonTournament::Read() const
{
    const Ref<TournamentManager> manager = TournamentManager::Instance();
    // No record means there is nothing to show without a manager.
    if (!manager)
        return std::nullopt;
    return RecordOf(
        *manager,
        {.isEnabled = manager->IsEnableTournamentButton(), .score = manager->Score(), .rank = manager->PlayerRank()});
}

void UIButtonTournament::OnHidden()
{
    // A pointer at a hidden button would leave its dark panel up with nothing to press, and the queue held.
    CloseTutorial();
    ReleasePopupFlow();
}

void UIButtonTournament::OnShown(const Record&)
{
    // Not tested for null: OnShown takes a record, and Read makes none without a manager.
    const Ref<TournamentManager> manager = TournamentManager::Instance();
    const Sprite itemPicture = manager->GetSprite(TournamentAsset::item);
    for (const Ref<Image>& image : ItemImages)
        image->Picture = itemPicture;
    IconImage->Picture = manager->GetSprite(TournamentAsset::icon);
}

void UIButtonTournament::RunScoreAnim()
{
    const Ref<TournamentManager> manager = TournamentManager::Instance();
    if (!manager || !manager->IsRunAnimAddScore)
        return;
    // The flag lives on the manager and is cleared before the animation starts, so another button
    // asked meanwhile does not play the same points again.
    manager->IsRunAnimAddScore = false;
    PlayScoreAnim(manager->Score(), manager->GetSprite(TournamentAsset::icon), std::numeric_limits<int>::max(), [] {
        if (const Ref<TournamentManager> owner = TournamentManager::Instance())
            owner->RecalculateLeaderboardRank();
    });
}

void UIButtonTournament::OpenTournamentUI()
{
    if (IsDisableClick)
        return;
    // Taken before the press is handled, since the answer decides below whether the flow must be
    // ended here.
    const bool heldFlow = HandOverPopupFlow();
    CloseTutorial();
    GameE().ButtonTap("btn_tournament");
    if (const Ref<TournamentManager> manager = TournamentManager::Instance())
        manager->OnTournamentButtonPressed();
    // The leaderboard ends the flow when it closes; a press that opens it not (offline, say) lets the queue go on.
    if (heldFlow && !UIWrapper::IsUIOpening(UIType::UITournament))
        EndPopupFlow();
}

void UIButtonTournament::SetupTutorial()
{
    // A button that is off cannot be pressed through the pointer, and a second button leaves the
    // first one pointing.
    if (!IsEnable() || PointingButton())
        return;
    PointingButton() = *this;
    ShowPointer();
}

void UIButtonTournament::CloseTutorial()
{
    if (!HidePointer())
        return;
    // The shared entry is cleared by its owner alone, so closing one button's pointer does not
    // unregister another's.
    if (PointingButton().Get() == this)
        PointingButton() = nullptr;
}

} // namespace quorvel
