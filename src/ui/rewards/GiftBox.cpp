/*
 * Assembles a present from layered surfaces and two particle bursts, and plays it through two
 * animator states. Show resets it to the closed look, and OpenBox plays "Open", which calls
 * OnBoxOpen partway through to light the glow, start the bursts and tell the listener. Scale and
 * fade tweens run outside the animator, so Show has to stop them itself.
 */
#include "ui/rewards/GiftBox.h"

#include "ui/kit/Kit.h"

namespace quorvel {

GiftBox& GiftBox::Build(SceneObject& object, theme::GiftColor color)
{
    using namespace kit;
    auto& box = object.Add<GiftBox>();
    box.Group = object.Add<CanvasGroup>();
    // Parts and bursts are measured from the width, so the object needs its size before Build. For
    // a side of 200, the glow's margin of -100 makes it 400 wide, and the shadow's top margin of
    // 170 leaves a strip 30 high.
    const float side = object.SizeDelta().x;
    Compose(
        object, kit::Screen{},
        Surface{
            .into = &box.Light, .shape = theme::Art::Glow(), .color = theme::Honey, .margin = Insets::All(-side / 2)},
        Surface{.into = &box.Shadow, .shape = theme::Disc(), .color = theme::Shadow, .margin = {.top = side * 0.85f}},
        Surface{.into = &box.Body, .shape = theme::Art::GiftBase(color)},
        Surface{.into = &box.Top, .shape = theme::Art::GiftLid(color)});

    box.FireflyParticle = object.AddChild<Particles>("Fireflies", ParticleOptions{.sprite = theme::Art::Sparkle(),
                                                                                  .burst = 14,
                                                                                  .lifetime = {0.6f, 1.2f},
                                                                                  .speed = {side, 2 * side},
                                                                                  .size = {side / 12, side / 6},
                                                                                  .drag = 2});
    box.CoinParticle = object.AddChild<Particles>("Coins", ParticleOptions{.sprite = theme::Emoji::Coin(),
                                                                           .burst = 8,
                                                                           .speed = {2 * side, 3 * side},
                                                                           .direction = {60, 120},
                                                                           .size = {side / 5},
                                                                           .spin = {-240, 240},
                                                                           .gravity = {0, -6 * side}});
    // Comes after the parts are bound, since playing "BaseAnim" at once uses the light and the
    // lid.
    box.DefineStates();
    box.BoxAnim->Play("BaseAnim");
    return box;
}

void GiftBox::DefineStates()
{
    BoxAnim = Object().Add<Animator>();
    BoxAnim->Define("BaseAnim", {.build = [this](const Sequence&) {
                        // Undoes what "Open" leaves behind: the lit glow and a lid that is faded,
                        // moved and turned.
                        Light->SetActive(false);
                        Top->Tint.a = 1;
                        Top->Object().SetAnchoredPosition({}).SetLocalRotation(0);
                    }});
    BoxAnim->Define("Open", {.build = [this](const Sequence& timeline) {
                        SceneObject& lid = Top->Object();
                        // The lid shakes for 0.25 s, the callback fires, and then move, turn and
                        // fade run together for 0.35 s, 0.6 s in all. On a box of 200 the lid ends
                        // 60 across and 140 up.
                        timeline.Append(Tweens::PunchRotation(lid, 6, 0.25f, 16))
                            .AppendCallback([this] { OnBoxOpen(); })
                            .Append(Tweens::MoveAnchored(lid, Object().Size() * Vec2{0.3f, 0.7f}, 0.35f))
                            .Join(Tweens::Rotate(lid, -30, 0.35f))
                            .Join(Tweens::Fade(*Top, 0, 0.35f).SetEase(Ease::InQuad));
                    }});
}

void GiftBox::Show()
{
    Object().SetActive(true);
    for (SceneObject* part : {Body.Get(), &Top->Object()}) {
        // A swell still running would otherwise overwrite the scale set next.
        Tweens::Kill(*part);
        part->SetLocalScale(1);
    }
    BoxAnim->Play("BaseAnim");
    // Likewise stops a fade begun by Close, which would pull the alpha down again.
    Tweens::Kill(*Group);
    Group->Alpha = 1;
    Shadow->SetActive(true);
    // Drops particles left from an earlier opening, so that they don't appear around the closed
    // box.
    FireflyParticle->Live.clear();
    CoinParticle->Live.clear();
}

void GiftBox::Hide()
{
    Object().SetActive(false);
}

void GiftBox::HideShadow()
{
    Shadow->SetActive(false);
}

void GiftBox::OpenBox()
{
    // "BaseAnim" doesn't bring the shadow back; only Show does.
    HideShadow();
    BoxAnim->Play("Open");
}

void GiftBox::Swell(float baseScale, float lidScale, float seconds)
{
    Tweens::Scale(*Body, baseScale, seconds).SetEase(Ease::OutBack);
    Tweens::Scale(Top->Object(), lidScale, seconds).SetEase(Ease::OutBack);
}

Vec2 GiftBox::Swelling() const
{
    return {Body->LocalScale().x, Top->Object().LocalScale().x};
}

void GiftBox::Close()
{
    // A repeated call replaces the running fade and goes on from the present alpha. The object
    // stays active afterwards.
    Tweens::Kill(*Group);
    Tweens::Fade(*Group, 0, 0.5f);
}

float GiftBox::Shown() const
{
    // Hide leaves the alpha as it was, so the active state has to be asked first.
    return Object().IsActive() ? Group->Alpha : 0;
}

void GiftBox::OnBoxOpen()
{
    Light->SetActive(true);
    FireflyParticle->Play();
    CoinParticle->Play();
    // Comes last, so the listener finds the light on and both bursts started.
    Run(OnGiftBoxOpen);
}

} // namespace quorvel
