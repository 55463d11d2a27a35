#include "events/tournament/UIButtonTournament.h"

#include "engine/motion/Tween.h"
#include "events/tournament/TournamentManager.h"
#include "game/hubs/GameEvents.h"
#include "game/play/GameCore.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Kit.h"
#include "ui/rewards/effects/UIEventRewardFlyItemController.h"
#include "ui/screens/popups/PopupMessage.h"
#include "ui/tutorial/ButtonPointer.h"

namespace quorvel {
namespace {

/// The button whose pointer shows.
Ref<UIButtonTournament>& PointingButton()
{
    static Ref<UIButtonTournament> pointing;
    return pointing;
}

constexpr Vec2 ItemSize{44, 44};
/// How far into the button the tags over its upper left are centred, so that a wide count stays on the screen.
constexpr float PointsInset = 40;

} // namespace

FeatureButton& UIButtonTournament::Build(SceneObject& object, ButtonHost host)
{
    using namespace kit;
    auto& button = object.Add<UIButtonTournament>();
    object.Add<LinearLayout>(LayoutOptions{});
    const IconButton look{.into = &button.BtnTournament,
                          .name = "Tournament",
                          .icon = theme::Emoji::Trophy(),
                          .onClick = [&button] { button.OpenTournamentUI(); },
                          .sound = Silent};
    SceneObject& pressable = look.Build(object);
    button.IconImage = button.BtnTournament->Icon;
    button.ObjNotif = button.BtnTournament->Badge->Object();
    button.BtnTournament->Badge->SetText("!");
    button.ObjNotif->SetActive(false);
    // The points, after the type's item, stand over the button's upper left; the rank or the countdown along its
    // bottom. While the prize waits, a claim tag takes the points' place.
    (Tag{.into = &button.TagPoints, .color = theme::Honey} | At(Anchor::TopLeft, {PointsInset, -12}) |
     Named("TournamentPoints"))
        .Build(pressable);
    button.ObjProgress = button.TagPoints->Object();
    button.TxtTournamentScore = button.TagPoints->Label;
    Ref<Image> item;
    Picture{.into = &item, .size = ItemSize}.Build(*button.ObjProgress).SetSiblingIndex(0);
    item->Type = ImageType::Contain;
    button.ItemImages.push_back(item);
    (Tag{.into = &button.TagClaim, .text = "Claim", .color = theme::Berry} | At(Anchor::TopLeft, {PointsInset, -12}) |
     Named("TournamentClaim") | Hidden())
        .Build(pressable);
    button.ObjClaim = button.TagClaim->Object();
    button.TxtRank = button.BtnTournament->Caption->Label;
    button.UITimerIns = pressable.Add<UITimer>();
    button.UITimerIns->txtTimer = button.TxtRank;
    button.WarningAnim = UIButtonMissionAnim::Attach(pressable, *button.ObjNotif);
    ButtonPointerPanel(&button.PanelArrow, &button.ObjArrow).Build(object);
    object.SetActive(host != ButtonHost::Gameplay);
    pressable.SetActive(false);
    return button;
}

Ref<UIButtonTournament> UIButtonTournament::Pointing()
{
    return PointingButton();
}

void UIButtonTournament::OnCreated()
{
    GameE().OnTournamentStateChanged.Add(*this, [this] { EnableButton(); });
    GameE().OnTournamentDataChanged.Add(*this, [this] { EnableButton(); });
    GameE().OnTournamentTutorialTriggeredFirstTime.Add(*this, &UIButtonTournament::SetupTutorial);
}

void UIButtonTournament::OnDestroyed()
{
    // A flow left waiting on a pointer that is gone would hold every later popup.
    if (holdsPopupFlow)
        EndPopupFlow();
}

bool UIButtonTournament::IsEnable() const
{
    return Object().IsActive() && BtnTournament->Object().IsActive() && BtnTournament->IsInteractable();
}

void UIButtonTournament::ShowScore(int score)
{
    TagPoints->Label->SetText(std::to_string(score));
}

void UIButtonTournament::EnableButton()
{
    const Ref<TournamentManager> manager = TournamentManager::Instance();
    if (!manager)
        return;
    if (!manager->IsEnableTournamentButton()) {
        // A pointer at a hidden button would leave its dark panel up with nothing to press, and the queue held.
        CloseTutorial();
        if (holdsPopupFlow)
            EndPopupFlow();
        BtnTournament->Object().SetActive(false);
        UITimerIns->StopCountTime();
        GameE().OnEventButtonUpdated();
        return;
    }
    BtnTournament->Object().SetActive(true);
    int score = manager->Score();
    if (manager->IsRunAnimAddScore)
        if (const Ref<GameCore> core = GameCore::Instance())
            score -= core->GetTotalTournamentScoreInLevel();
    ShowScore(std::max(score, 0));

    ObjNotif->SetActive(manager->IsClaim() || UIWrapper::IsNoInternet());
    ObjProgress->SetActive(manager->IsActive());
    ObjClaim->SetActive(manager->IsClaim());
    if (manager->IsClaim())
        WarningAnim->SetupAnimationWarning(0);

    auto& caption = *BtnTournament->Caption;
    if (manager->IsCountDown()) {
        UITimerIns->SetTimerCountdown(float(manager->TotalSecondCountdown()));
        caption.SetText(UITimer::Format(manager->TotalSecondCountdown(), true));
    } else {
        UITimerIns->StopCountTime();
        if (manager->IsActive() || manager->IsClaim())
            caption.SetText("#" + std::to_string(manager->PlayerRank()));
        else
            caption.SetText("");
    }
    const Sprite itemPicture = manager->GetSprite(TournamentAsset::item);
    for (const Ref<Image>& image : ItemImages)
        image->Picture = itemPicture;
    IconImage->Picture = manager->GetSprite(TournamentAsset::icon);
    GameE().OnEventButtonUpdated();
}

void UIButtonTournament::RunScoreAnim()
{
    const Ref<TournamentManager> manager = TournamentManager::Instance();
    if (!manager || !manager->IsRunAnimAddScore)
        return;
    manager->IsRunAnimAddScore = false;
    const Ref<GameCore> core = GameCore::Instance();
    const int amount = core ? core->GetTotalTournamentScoreInLevel() : 0;
    const int end = manager->Score();
    const int start = std::max(end - amount, 0);
    ShowScore(start);
    if (const Ref<UIEventRewardFlyItemController> fly = UIEventRewardFlyItemController::Instance(); fly && amount > 0)
        fly->AnimateFlyMiniItems({{.Sprite = manager->GetSprite(TournamentAsset::icon), .Scale = 0.8f}}, amount,
                                 BtnTournament->Object().Position(), Object());
    SceneObject& text = TxtTournamentScore->Object();
    Tweens::NewSequence(*this)
        .AppendInterval(1.2f)
        .AppendCallback([this] { IsDisableClick = true; })
        .Append(Tweens::Scale(text, 1.5f, 0.2f))
        .Append(Tweens::Value(*this, float(start), float(end), 0.5f,
                              [this](float value) { ShowScore(int(std::lround(value))); }))
        .Append(Tweens::Scale(text, 1.f, 0.1f))
        .AppendCallback([this] {
            IsDisableClick = false;
            if (const Ref<TournamentManager> owner = TournamentManager::Instance())
                owner->RecalculateLeaderboardRank();
        });
}

void UIButtonTournament::OpenTournamentUI()
{
    if (IsDisableClick)
        return;
    const bool heldFlow = std::exchange(holdsPopupFlow, false);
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
    if (!IsEnable() || PointingButton())
        return;
    PointingButton() = *this;
    isTutorial = true;
    pointerDelay = ShowButtonPointer(*this, *BtnTournament, *PanelArrow, *ObjArrow);
}

void UIButtonTournament::CloseTutorial()
{
    if (!std::exchange(isTutorial, false))
        return;
    if (PointingButton().Get() == this)
        PointingButton() = nullptr;
    pointerDelay.Kill();
    HideButtonPointer(*BtnTournament, *PanelArrow, *ObjArrow);
}

void UIButtonTournament::EndPopupFlow()
{
    holdsPopupFlow = false;
    SequenceFunctionMgr::CloseFunctionOf(SeqFuncType::Tournament);
}

} // namespace quorvel
