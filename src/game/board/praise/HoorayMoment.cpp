/*
 * Shows a word of praise that pops up, rests, then rises and fades. Build makes the parts and
 * defines the animation once; each PlayAnim fills in the word and starts that animation after a
 * short wait. The animation's end tells the listeners and hides the object again, ready for the
 * next word.
 */
#include "game/board/praise/HoorayMoment.h"

#include "engine/canvas/Canvas.h"
#include "game/GameSettings.h"
#include "game/board/effects/Props.h"
#include "game/play/GameCore.h"
#include "theme/Palette.h"
#include "theme/Shapes.h"
#include "utils/math/WeightedChoice.h"

namespace quorvel {
namespace {

constexpr auto State = "hurahword";
constexpr auto colorHurrahWordDC = "#2E6DF6";

// The last number is the weight. They add up to 15, so "WELL DONE!" comes up in 3 of 15 draws.
const std::vector<Acknowledgments> acknowledgments{
    {"AWESOME!", 0xFF6F18, 1},    {"BRILLIANT!", 0x66D898, 1}, {"EXCELLENT!", 0xF602F9, 1}, {"GREAT!", 0x0A70FB, 2},
    {"IMPRESSIVE!", 0xFF00C5, 2}, {"MARVELOUS!", 0x009300, 1}, {"NICE!", 0x54DB0A, 2},      {"PERFECT!", 0x0000FF, 1},
    {"SPECTACULAR", 0x761DAF, 1}, {"WELL DONE!", 0x005377, 3},
};

/// Outlined, because some chapters' colours are too light for white.
TextStyle WordStyle()
{
    return {.size = 0.68f, .wrap = false, .outlineWidth = 0.045f, .outlineColor = theme::Ink};
}

Color BackgroundColor()
{
    using GameSettings::ColorHurrahWord;
    const GameCore& core = *GameCore::Instance();
    const bool isClassic = core.Mode() == GameMode::Classic;
    // The remainder keeps the index inside the list, so later chapters go through the same colours
    // again.
    const char* text =
        isClassic ? ColorHurrahWord[core.GetCurrentChapter() % ColorHurrahWord.size()] : colorHurrahWordDC;
    // Text that can't be parsed as a colour gives plain blue.
    return Color::Parse(text).value_or(Color{0, 0, 1, 1});
}

} // namespace

HoorayMoment& HoorayMoment::Build(SceneObject& object)
{
    HoorayMoment& popup = object.SetLocalScale(1.5f).Add<HoorayMoment>();
    popup.sparks = AddSparks(object.AddChild("Sparks").SetSizeDelta({4, 0.6f}), {.colors = {theme::White, theme::Honey},
                                                                                 .burst = 18,
                                                                                 .lifetime = {0.5f, 0.9f},
                                                                                 .speed = {2, 4.5f},
                                                                                 .size = {0.2f, 0.45f},
                                                                                 .drag = 3,
                                                                                 .endScale = 0.3f});
    SceneObject& pill = object.AddChild("Pill");
    // Lets Animate fade the pill and its word as one.
    pill.Add<CanvasGroup>();
    popup.SpriteBG = pill.Add<Image>(theme::Pill());
    popup.TextHurrah = pill.AddChild<TextLabel>("Word", "", WordStyle());
    popup.SpriteBG->SortingOrder = popup.TextHurrah->SortingOrder = theme::Order::Praise;
    popup.AnimHurah = object.Add<Animator>();
    popup.AnimHurah->Define(State, {.build = [&popup](const Sequence& timeline) { popup.Animate(timeline); },
                                    .onEnd = [&popup] { popup.OnAnimationCompleted(); }});
    object.SetActive(false);
    return popup;
}

void HoorayMoment::PlayAnim()
{
    // With nothing chosen, nothing is shown and OnCompleted does not run.
    if (const auto chosen = WeightedRandomization::Choose(acknowledgments))
        PlayAnim(*chosen);
}

void HoorayMoment::PlayAnim(const Acknowledgments& type)
{
    SetupContent(type);
    Object().SetActive(true);
    // The object is active during the wait, but the pill stays hidden until Animate turns it on,
    // so the last run's pill does not flash up.
    SpriteBG->Object().SetActive(false);
    Tweens::After(*this, 0.2f, [this] { AnimHurah->Play(State); });
}

void HoorayMoment::SetupContent(const Acknowledgments& type)
{
    const auto length = static_cast<float>(type.Name.size());
    TextHurrah->SetText(type.Name);
    SpriteBG->Tint = BackgroundColor();
    // Short words get more room per letter: "NICE!" is 0.64 * 5 + 1 = 4.2 wide, "GREAT!" 0.5 * 6 +
    // 1 = 4.
    SpriteBG->Object().SetSizeDelta({(length < 6 ? 0.64f : 0.5f) * length + 1, 1});
}

void HoorayMoment::Animate(const Sequence& timeline)
{
    // The last run left the pill raised and transparent, so place, scale and alpha all start
    // afresh.
    SceneObject& pill = SpriteBG->Object().SetLocalPosition({}).SetLocalScale(0).SetActive(true);
    CanvasGroup& group = *pill.Get<CanvasGroup>();
    group.Alpha = 1;
    sparks->Play();
    // The fade is joined to the rise, so the whole takes 0.3 + 0.6 + 0.25 = 1.15 seconds.
    timeline.Append(Tweens::Scale(pill, 1, 0.3f).SetEase(Ease::OutBack))
        .AppendInterval(0.6f)
        .Append(Tweens::MoveLocalY(pill, 0.5f, 0.25f).SetEase(Ease::InQuad))
        .Join(Tweens::Fade(group, 0, 0.25f));
}

void HoorayMoment::OnAnimationCompleted()
{
    OnCompleted();
    Object().SetActive(false);
}

Color HoorayMoment::GetDisplayColor(int code)
{
    // Shifts first, then masks: for 0xFF6F18 a shift of 8 leaves 0x6F, which is 111 / 256 or about
    // 0.43.
    const auto channel = [&](int shift) { return float(code >> shift & 255) / 256; };
    return {channel(16), channel(8), channel(0)};
}

} // namespace quorvel
