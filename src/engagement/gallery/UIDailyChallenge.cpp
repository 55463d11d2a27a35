#include "engagement/gallery/UIDailyChallenge.h"

#include "engine/canvas/Canvas.h"
#include "engine/motion/Tween.h"
#include "game/hubs/GameEvents.h"
#include "game/ports/SoundPort.h"
#include "ui/coins/CoinDisplayState.h"
#include "ui/kit/Kit.h"

#include <fmt/format.h>

#include <cmath>

namespace quorvel {

namespace {

constexpr float BarWidth = 400;
/// Of the pill behind the bar. It fits on the top bar between the dictionary button and the coin counter of the
/// narrowest screen: 462 units there.
constexpr float PanelWidth = 444;
constexpr float PanelHeight = 96;
/// The butterfly and its count stand at the bar's left end, where the fill starts, as each star stands on its mark
/// with its number under it.
constexpr float BarX = 0;
constexpr float CountX = BarX - BarWidth / 2;
constexpr float CountSize = 52;
/// Of the panel's centre, from the top of the screen: at rest on the top bar, where a classic level has its title; and
/// 238 units higher, out of sight.
constexpr float RestY = kit::TopBarY;
constexpr float HiddenY = RestY + 238;
constexpr float SlideSeconds = 0.3f;
constexpr float FadeSeconds = 0.5f;
constexpr float StarSize = 76;
/// A star waits on the bar's line, a little smaller, and rises 17 units to its full size once reached.
constexpr float StarWaitingScale = 0.8f;
constexpr float StarRise = 17;
/// The flash and the ring of a star's reaching, at scale 1.
constexpr float FlashSize = 72;
constexpr float RingSize = 56;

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
    const auto count = Stack(Picture{.sprite = Emoji::Butterfly(), .size = {CountSize, CountSize}},
                             Text{.into = &TxtCurrentStar, .style = OneLine(OnScenery(TextSize::Small))} |
                                 At(Anchor::Center, {0, -66}));
    // What fades at the win; the stars stay until the gallery's own take their places.
    const auto bar =
        Stack(Surface{.shape = Pill(), .color = Shade},
              kit::ProgressBar{.into = &ProgressBar, .size = {BarWidth, 40}} | At(Anchor::Center, {BarX, 0}),
              count | Size({CountSize, CountSize}) | At(Anchor::Center, {CountX, 0})) |
        Fill() | With<CanvasGroup>(&group);
    const auto panel = Stack(
        bar, Stack() | Into(&initStarTransform) | At(Anchor::Center, {BarX, 0}), star(0), star(1), star(2),
        Picture{
            .into = &ImgCircle, .sprite = RoundedRim(RingSize / 2, 6), .size = {RingSize, RingSize}, .tint = Honey} |
            Hidden(),
        Picture{.into = &ImageStarParticle, .sprite = Art::Glow(), .size = {FlashSize, FlashSize}, .tint = Sunlight},
        Sparkles{.into = &ParticleExplore, .size = {200, 200}} | Hidden());
    Compose(Screen{}, panel | Size({PanelWidth, PanelHeight}) | Named("StarBar") | Into(&PanelMove) |
                          At(Anchor::Top, {0, RestY}));
    ImageStarParticle->Tint.a = 0;
    group->BlocksPointer = false;
    Bind<StarBarPort>(*this);
}

void UIDailyChallenge::AddListener()
{
    GameE().OnShopOpened.Add(*this, [this] { PanelMove->SetActive(false); });
    GameE().OnShopClosed.Add(*this, [this] { PanelMove->SetActive(true); });
}

float UIDailyChallenge::RestX() const
{
    // Centred, unless the screen is too narrow for the bar to stand clear of the coin counter there: then just far
    // enough to the left to leave a step between them.
    const float screenWidth = Object().Size().x;
    const float counterLeft = screenWidth / 2 - CoinDisplayState::TopBarReach();
    return std::min(0.f, counterLeft - kit::Step - PanelWidth / 2);
}

void UIDailyChallenge::OnUpdate()
{
    // The window can change its shape under a level in play.
    SceneObject& panel = *PanelMove;
    if (const float x = RestX(); panel.AnchoredPosition().x != x)
        panel.SetAnchoredPosition({x, panel.AnchoredPosition().y});
}

void UIDailyChallenge::SetActive(bool isActive)
{
    SceneObject& panel = *PanelMove;
    Tweens::Kill(panel);
    if (isActive) {
        Object().SetActive(true);
        panel.SetAnchoredPosition({RestX(), HiddenY});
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
        Tweens::Kill(*TransformStars.at(i));
        TransformStars.at(i)->SetAnchoredPosition({MarkX(i), 0}).SetLocalScale(StarWaitingScale);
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
    TransformStars.at(indexStar)->SetAnchoredPosition({MarkX(indexStar), StarRise}).SetLocalScale(1);
    totalStarCollect = indexStar + 1;
}

void UIDailyChallenge::SetupEffectStar(int indexStar, Action callBack)
{
    SceneObject& flash = ImageStarParticle->Object();
    SceneObject& ring = ImgCircle->Object();
    SceneObject& star = *TransformStars.at(indexStar);
    ImageStarParticle->Tint.a = 0.9f;
    flash.SetAnchoredPosition(star.AnchoredPosition()).SetLocalScale(2);

    // The flash shrinks onto the star as both rise to the reached height; then a ring spreads from there and the
    // flash flares and dies away.
    Tweens::NewSequence(*this)
        .Append(Tweens::Scale(flash, 1, 0.15f))
        .Join(Tweens::MoveAnchoredY(flash, StarRise, 0.15f))
        .Join(Tweens::Fade(*ImageStarParticle, 0, 0.15f))
        .Join(Tweens::Scale(star, 1, 0.15f))
        .Join(Tweens::MoveAnchoredY(star, StarRise, 0.15f))
        .AppendCallback([this] { ImageStarParticle->Tint.a = 1; })
        .AppendCallback([this, &flash, &ring] {
            ring.SetAnchoredPosition(flash.AnchoredPosition()).SetLocalScale(0).SetActive(true);
            ImgCircle->Tint.a = 1;
            ParticleExplore->Object().SetAnchoredPosition(flash.AnchoredPosition()).SetActive(true);
            ParticleExplore->Play();
        })
        .Append(Tweens::Scale(ring, 6, 0.25f))
        .Join(Tweens::Fade(*ImgCircle, 0, 0.5f))
        .Join(Tweens::Scale(flash, 4, 0.25f))
        .Join(Tweens::Fade(*ImageStarParticle, 0.5f, 0.25f))
        .Append(Tweens::Fade(*ImageStarParticle, 0, 0.1f))
        .AppendCallback(std::move(callBack));
}

float UIDailyChallenge::Fraction() const
{
    return currentValue / maxValueCal;
}

Vec2 UIDailyChallenge::GetPositionCurrentStar() const
{
    // From the bar's middle mark, by the share of its width that the fill has passed or has yet to reach.
    Vec2 head = initStarTransform->Position();
    head.x += initStarTransform->LocalToWorld().ApplyToVector({(Fraction() - 0.5f) * sizeWidthProgressBar, 0}).x;
    return head;
}

std::array<Vec2, 3> UIDailyChallenge::GetPositionStar() const
{
    return {TransformStars[0]->Position(), TransformStars[1]->Position(), TransformStars[2]->Position()};
}

} // namespace quorvel
