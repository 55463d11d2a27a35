#include "engagement/gallery/UIDailyChallenge.h"

#include "engine/canvas/Canvas.h"
#include "engine/motion/Tween.h"
#include "game/hubs/GameEvents.h"
#include "game/ports/SoundPort.h"
#include "ui/kit/Kit.h"

#include <fmt/format.h>

#include <cmath>

namespace quorvel {

namespace {

constexpr float BarWidth = 330;
/// Of the pill that holds the count, the bar and the stars. It fits on the top bar between the dictionary button
/// and the coin counter of the narrowest screen: 462 units there.
constexpr float PanelWidth = 444;
constexpr float PanelHeight = 96;
/// The butterfly count sits in the pill's left cap, and the bar starts one step right of it.
constexpr float CountX = -PanelWidth / 2 + PanelHeight / 2;
constexpr float CountSize = 84;
constexpr float BarX = CountX + CountSize / 2 + kit::Step + BarWidth / 2;
/// Of the panel's centre, from the top of the screen: at rest on the top bar, where a classic level has its title,
/// midway between the dictionary button and the coin counter, and out of sight.
constexpr float RestY = kit::TopBarY;
constexpr float RestX = -42;
constexpr float HiddenY = 200;
constexpr float SlideSeconds = 0.3f;
constexpr float FadeSeconds = 0.5f;
constexpr float StarSize = 76;

float MarkX(int index)
{
    return BarX - BarWidth / 2 + BarWidth * 0.25f * float(index + 1);
}

} // namespace

std::array<int, 3> StarValues(int totalWords)
{
    std::array<int, 3> values{};
    for (int i = 0; i < 3; ++i)
        // In the default rounding mode: halves go to the even neighbour.
        values.at(i) = static_cast<int>(std::nearbyint(static_cast<float>(totalWords) * 0.25f * float(i + 1)));
    return values;
}

void UIDailyChallenge::Build()
{
    using namespace kit;
    using namespace theme;
    const auto star = [this](int i) {
        return Stack(Picture{.into = &ImageStars.at(i), .sprite = Art::StarEmpty(), .size = {StarSize, StarSize}},
                     Text{.into = &TxtStars.at(i), .style = OneLine(OnScenery(TextSize::Small))} |
                         At(Anchor::Center, {0, -66})) |
               Size({StarSize, StarSize}) | Into(&TransformStars.at(i)) | At(Anchor::Center, {MarkX(i), 0});
    };
    const auto count = Stack(Picture{.sprite = Emoji::Butterfly(), .size = {72, 72}},
                             Text{.into = &TxtCurrentStar, .style = OneLine(OnScenery(TextSize::Small))} |
                                 At(Anchor::Center, {0, -66}));
    const auto panel =
        Stack(Surface{.shape = Pill(), .color = Shade},
              count | Size({CountSize, CountSize}) | At(Anchor::Center, {CountX, 0}),
              kit::ProgressBar{.into = &ProgressBar, .size = {BarWidth, 40}} | At(Anchor::Center, {BarX, 0}), star(0),
              star(1), star(2),
              Picture{.into = &ImgCircle, .sprite = RoundedRim(60, 10), .size = {120, 120}, .tint = Honey} | Hidden(),
              Picture{.into = &ImageStarParticle, .sprite = Art::Glow(), .size = {160, 160}, .tint = Sunlight},
              Sparkles{.into = &ParticleExplore, .size = {200, 200}} | Hidden());
    Compose(Screen{}, panel | Size({PanelWidth, PanelHeight}) | Named("StarBar") | With<CanvasGroup>(&group) |
                          Into(&PanelMove) | At(Anchor::Top, {RestX, RestY}));
    ImageStarParticle->Tint.a = 0;
    group->BlocksPointer = false;
    Bind<StarBarPort>(*this);
}

void UIDailyChallenge::AddListener()
{
    GameE().OnShopOpened.Add(*this, [this] { PanelMove->SetActive(false); });
    GameE().OnShopClosed.Add(*this, [this] { PanelMove->SetActive(true); });
}

void UIDailyChallenge::SetActive(bool isActive)
{
    SceneObject& panel = *PanelMove;
    Tweens::Kill(panel);
    if (isActive) {
        Object().SetActive(true);
        panel.SetAnchoredPosition({RestX, HiddenY});
        Tweens::MoveAnchoredY(panel, RestY, SlideSeconds);
    } else if (Object().IsActive()) {
        Tweens::MoveAnchoredY(panel, HiddenY, SlideSeconds).SetId(*this).OnComplete([this] {
            Object().SetActive(false);
        });
    }
}

void UIDailyChallenge::FadeOutAnimation(Action callBack)
{
    TxtCurrentStar->SetText(" ");
    Tweens::Fade(*group, 0, FadeSeconds).SetId(*this).OnComplete([this, callBack = std::move(callBack)] {
        Run(callBack);
        Object().SetActive(false);
    });
}

void UIDailyChallenge::InitDataDailyChallenge(int totalWords, int numberButterflyInLevel)
{
    Tweens::Fade(*group, 1, FadeSeconds);
    const int caught = numberButterflyInLevel;
    currentValue = static_cast<float>(caught);
    ImgCircle->Object().SetActive(false);

    starValues = StarValues(totalWords);
    for (int i = 0; i < 3; ++i) {
        TxtStars.at(i)->SetText(std::to_string(starValues.at(i)));
        ImageStars.at(i)->Picture = theme::Art::StarEmpty();
        TransformStars.at(i)->SetLocalScale(1);
    }
    maxValueCal = static_cast<float>(std::max(totalWords, 1));
    ProgressBar->SetFraction(Fraction());
    TxtCurrentStar->SetText(caught <= 0 ? " " : std::to_string(caught));

    totalStarCollect = 0;
    for (int i = 0; i < 3; ++i)
        if (caught >= starValues.at(i))
            UpdateStatusStar(i);
}

void UIDailyChallenge::UpdateProgressBar()
{
    currentValue += 1;
    const float from = ProgressBar->Fraction();
    Tweens::Value(*this, from, Fraction(), FadeSeconds, [this](float value) { ProgressBar->SetFraction(value); });
    TxtCurrentStar->SetText(fmt::format("{}", static_cast<int>(currentValue)));

    const auto reached = std::ranges::find(starValues, static_cast<int>(currentValue));
    if (reached == starValues.end()) {
        Sound().PlaySfxBfPlayed();
        return;
    }
    const int index = static_cast<int>(reached - starValues.begin());
    totalStarCollect = index + 1;
    SetupEffectStar(index, [this, index] { UpdateStatusStar(index); });
    Sound().PlaySfxBfPlayedFill();
}

void UIDailyChallenge::UpdateStatusStar(int indexStar)
{
    TxtStars.at(indexStar)->SetText(" ");
    ImageStars.at(indexStar)->Picture = theme::Art::Star();
    TransformStars.at(indexStar)->SetLocalScale(1);
    totalStarCollect = indexStar + 1;
}

void UIDailyChallenge::SetupEffectStar(int indexStar, Action callBack)
{
    SceneObject& flash = ImageStarParticle->Object();
    SceneObject& ring = ImgCircle->Object();
    SceneObject& star = *TransformStars.at(indexStar);
    const Vec2 mark = star.AnchoredPosition();
    ImageStarParticle->Tint.a = 0.9f;
    flash.SetAnchoredPosition(mark).SetLocalScale(2);
    star.SetLocalScale(0.6f);

    Tweens::NewSequence(*this)
        .Append(Tweens::Scale(flash, 1, 0.15f))
        .Join(Tweens::Fade(*ImageStarParticle, 0, 0.15f))
        .Join(Tweens::Scale(star, 1.25f, 0.15f))
        .AppendCallback([this, &ring, mark] {
            ImageStarParticle->Tint.a = 1;
            ring.SetAnchoredPosition(mark).SetLocalScale(0).SetActive(true);
            ImgCircle->Tint.a = 1;
            ParticleExplore->Object().SetAnchoredPosition(mark).SetActive(true);
            ParticleExplore->Play();
        })
        .Append(Tweens::Scale(ring, 3, 0.25f))
        .Join(Tweens::Fade(*ImgCircle, 0, 0.5f))
        .Join(Tweens::Scale(flash, 2.5f, 0.25f))
        .Join(Tweens::Fade(*ImageStarParticle, 0.5f, 0.25f))
        .Join(Tweens::Scale(star, 1, 0.25f))
        .Append(Tweens::Fade(*ImageStarParticle, 0, 0.1f))
        .AppendCallback(std::move(callBack));
}

float UIDailyChallenge::Fraction() const
{
    return currentValue / maxValueCal;
}

Vec2 UIDailyChallenge::GetPositionCurrentStar() const
{
    const Rect bar = ProgressBar->Object().WorldRect();
    return {bar.min.x + bar.Width() * std::clamp(Fraction(), 0.f, 1.f), bar.Center().y};
}

std::array<Vec2, 3> UIDailyChallenge::GetPositionStar() const
{
    return {TransformStars[0]->Position(), TransformStars[1]->Position(), TransformStars[2]->Position()};
}

} // namespace quorvel
