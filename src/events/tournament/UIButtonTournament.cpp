#include "events/tournament/UIButtonTournament.h"

#include "engine/motion/Tween.h"
#include "events/tournament/TournamentManager.h"
#include "game/hubs/GameEvents.h"
#include "game/play/GameCore.h"
#include "ui/kit/Kit.h"
#include "ui/rewards/effects/UIEventRewardFlyItemController.h"
#include "ui/screens/popups/PopupMessage.h"

namespace quorvel {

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
    // The points stand over the button's lower left, the rank or the countdown along its bottom.
    (Tag{.into = &button.TagPoints, .color = theme::Honey} | At(Anchor::TopLeft, {6, -12}) | Named("TournamentPoints"))
        .Build(pressable);
    button.TxtTournamentScore = button.TagPoints->Label;
    button.UITimerIns = pressable.Add<UITimer>();
    button.UITimerIns->txtTimer = button.BtnTournament->Caption->Label;
    button.WarningAnim = UIButtonMissionAnim::Attach(pressable, button.BtnTournament->Badge->Object());
    // The first-time pointer, from below and to the right.
    button.ObjArrow = (Picture{.sprite = theme::Art::Hand(), .size = {120, 120}} | At(Anchor::BottomRight, {36, -36}) |
                       Named("TournamentPointer") | Hidden())
                          .Build(pressable);
    object.SetActive(host != ButtonHost::Gameplay);
    pressable.SetActive(false);
    return button;
}

void UIButtonTournament::OnCreated()
{
    GameE().OnTournamentStateChanged.Add(*this, [this] { EnableButton(); });
    GameE().OnTournamentDataChanged.Add(*this, [this] { EnableButton(); });
    GameE().OnTournamentTutorialTriggeredFirstTime.Add(*this, &UIButtonTournament::SetupTutorial);
}

bool UIButtonTournament::IsEnable() const
{
    return Object().IsActive() && BtnTournament->Object().IsActive() && BtnTournament->IsInteractable();
}

void UIButtonTournament::ShowScore(int score)
{
    TagPoints->SetText(std::to_string(score));
}

void UIButtonTournament::EnableButton()
{
    const Ref<TournamentManager> manager = TournamentManager::Instance();
    if (!manager)
        return;
    if (!manager->IsEnableTournamentButton()) {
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
    TagPoints->Object().SetActive(manager->IsActive() || manager->IsClaim());

    const bool showNotice = manager->IsClaim() || UIWrapper::IsNoInternet();
    BtnTournament->Badge->SetText(showNotice ? "!" : "");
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
    BtnTournament->Icon->Picture = manager->GetSprite(TournamentAsset::icon);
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
    CloseTutorial();
    GameE().ButtonTap("btn_tournament");
    if (const Ref<TournamentManager> manager = TournamentManager::Instance())
        manager->OnTournamentButtonPressed();
}

void UIButtonTournament::SetupTutorial()
{
    if (!IsEnable())
        return;
    isTutorial = true;
    BtnTournament->SetInteractable(false);
    Tweens::After(*this, 0.9f, [this] {
        BtnTournament->SetInteractable(true);
        ObjArrow->SetActive(true);
        const Vec2 rest = ObjArrow->LocalPosition();
        Tweens::MoveLocal(*ObjArrow, rest + Vec2{-18, 18}, 0.45f).SetLoops(Tween::Forever, LoopType::Yoyo);
    });
}

void UIButtonTournament::CloseTutorial()
{
    if (!std::exchange(isTutorial, false))
        return;
    Tweens::Kill(*this);
    Tweens::Kill(*ObjArrow, Complete::Yes);
    ObjArrow->SetActive(false);
    BtnTournament->SetInteractable(true);
}

} // namespace quorvel
