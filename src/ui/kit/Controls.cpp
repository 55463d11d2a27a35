/*
 * Builds the kit's switch, tab row, progress bar and text field out of simpler pieces, and keeps
 * their look in step with their value. The build functions set the first state before they add the
 * caller's handler, so handlers hear of later changes and not of the build itself. Select and
 * SetFraction then restyle what was built, through the handles stored at that time.
 */
#include "ui/kit/Controls.h"

#include "engine/motion/Tween.h"
#include "ui/kit/Groups.h"
#include "ui/widgets/MyStyledInputField.h"

namespace quorvel::kit {

SceneObject& Toggle::Build(SceneObject& parent) const
{
    // The knob's centre moves from -42 to 42. With its half width of 42 it reaches 84, which is 12
    // short of the end of the 192 wide switch.
    constexpr float Travel = 42;
    auto& toggle = parent.AddChild<quorvel::Toggle>(name);
    toggle.SetOn(on);
    SceneObject& look = MakePressable(toggle, {.sound = sound, .repeats = true});

    Ref<Image> track;
    Surface{.into = &track, .shape = theme::Pill(), .margin = Insets::Symmetric(0, 6)}.Build(look);
    const Ref knob = Picture{.sprite = theme::Disc(), .size = {84, 84}, .tint = theme::Paper}.Build(look);

    // Captures the handles by value, since the handler below outlives this call.
    const auto show = [track, knob](bool isOn, float seconds) {
        track->Tint = isOn ? theme::Leaf : theme::PaperEdge;
        // A quick second tap comes while the knob still slides; without this, two tweens would
        // move it in opposite directions.
        Tweens::Kill(*knob);
        Tweens::MoveAnchoredX(*knob, isOn ? Travel : -Travel, seconds);
    };
    show(on, 0);
    toggle.OnValueChanged.Add(toggle, [show](bool isOn) { show(isOn, 0.12f); });
    if (onChange)
        toggle.OnValueChanged.Add(toggle, onChange);
    return into(toggle).SetSizeDelta({192, 120});
}

void TabBar::Select(int index)
{
    // Stores the new index before OnSelected is raised, so a handler that asks Selected() gets the
    // new tab. The initial -1 lets the first Select(0) through.
    if (std::exchange(selected, index) == index)
        return;
    for (int i = 0; i < std::ssize(tabs); ++i)
        tabs[i]->SetStyle(i == index ? Secondary : Quiet);
    OnSelected(index);
}

SceneObject& Tabs::Build(SceneObject& parent) const
{
    auto& bar = (Row() | Spacing(Step) | Named("Tabs")).Build(parent).Add<TabBar>();
    for (int i = 0; i < std::ssize(titles); ++i) {
        // The handle points into the vector, and the next emplace_back may move its elements. Each
        // tab must therefore be built within its own turn of the loop.
        const Button tab{.into = &bar.tabs.emplace_back(), .text = titles[i], .size = Small, .onClick = [&bar, i] {
                             bar.Select(i);
                         }};
        (tab | Grow()).Build(bar.Object());
    }
    // Comes before onSelect is added, so the caller is not told of the first tab.
    bar.Select(0);
    if (onSelect)
        bar.OnSelected.Add(bar, onSelect);
    return into(bar);
}

void ProgressView::SetFraction(float value)
{
    fraction = Clamp01(value);
    // The fill starts as a disc and stretches from there, so that its ends are always round.
    SceneObject& bar = fill->Object();
    // The width is the fraction of the groove plus disc * (1 - fraction). In a groove 500 wide and
    // 56 high, 0.25 gives 125 + 42 = 167, and 1 gives exactly 500. At 0 a whole disc would remain,
    // so the fill is hidden.
    const float disc = bar.Size().y;
    bar.SetActive(fraction > 0).SetAnchors({0, 0}, {fraction, 1}).SetOffsets({.right = -disc * (1 - fraction)});
}

SceneObject& ProgressBar::Build(SceneObject& parent) const
{
    auto& view = parent.AddChild<ProgressView>("ProgressBar");
    SceneObject& bar = view.Object().SetSizeDelta(size);
    bar.Add<Image>(theme::Pill(), theme::Ink.WithAlpha(0.85f));
    Surface{.into = &view.fill, .shape = theme::Pill(), .color = theme::Honey}.Build(
        bar.AddChild("Groove").Fill(Insets::All(8)));

    TextStyle style = theme::OneLine(theme::OnPaper(theme::TextSize::Small, theme::White));
    style.outlineWidth = 4;
    style.outlineColor = theme::Ink;
    (Text{.into = &view.Label, .text = text, .style = style} | Fill()).Build(bar);

    // Needs the fill handle, which the Surface above has set.
    view.SetFraction(fraction);
    return into(view);
}

SceneObject& TextField::Build(SceneObject& parent) const
{
    constexpr float LineHeight = 60;
    const Insets margin = Insets::Symmetric(3 * Step, 2 * Step);
    TextStyle style = theme::Aligned(theme::OnPaper(46), Align::Start);
    style.vertical = lines > 1 ? Align::Start : Align::Center;
    style.wrap = lines > 1;

    // One line more than asked for makes room for the margins: 120 for one line, 240 for three.
    SceneObject& field = parent.AddChild(name).SetSizeDelta({0, LineHeight * static_cast<float>(lines + 1)});
    field.Add<Image>(theme::RoundedBox(3 * Step), theme::Sand).BlocksPointer = true;
    Ref<TextLabel> display;
    (Text{.into = &display, .style = style} | Fill(margin)).Build(field);
    // The display has been built with the full colour by now; only the hint turns pale.
    style.color = theme::Ink.WithAlpha(0.5f);
    SceneObject& hint = (Text{.text = placeholder, .style = style} | Fill(margin)).Build(field);

    auto& input = field.Add<MyStyledInputField>(display, hint);
    input.Multiline = lines > 1;
    input.CharacterLimit = characterLimit;
    input.Masked = masked;
    return into(input);
}

} // namespace quorvel::kit
