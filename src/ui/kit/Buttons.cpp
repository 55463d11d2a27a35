/*
 * Builds the kit's buttons. MakePressable gives each its sound, its repeat guard and a child,
 * "Look", that holds what is drawn; Pressable, Button and IconButton then fill that child with
 * their own content and hand the button out through `into`. OneTypeSize works on finished
 * PillButtons: in its update it brings the labels of those directly under it down to a size that
 * fits them all.
 */
#include "ui/kit/Buttons.h"

#include "engine/canvas/Canvas.h"
#include "game/ports/SoundPort.h"
#include "ui/kit/Groups.h"
#include "ui/widgets/UIButtonTap.h"

namespace quorvel::kit {

namespace {

constexpr float DoubleTapSeconds = 0.35f;

// A sound other than Tap or Close plays nothing.
void Play(TapSound sound)
{
    if (sound == Tap)
        Sound().PlaySfxButton();
    else if (sound == Close)
        Sound().PlaySfxPopupClose();
}

} // namespace

SceneObject& MakePressable(quorvel::Button& button, const Tapping& tapping)
{
    SceneObject& object = button.Object();
    // Sits on the button and not on the look, so the area that takes the pointer does not depend
    // on what is drawn.
    object.Add<Image>().BlocksPointer = true;

    button.RepeatGuard = tapping.repeats ? 0 : DoubleTapSeconds;
    // Captures `tapping` by value, because the callers pass a temporary that is gone long before
    // the first tap.
    button.OnClick.Add(button, [tapping] {
        Play(tapping.sound);
        Run(tapping.onClick);
    });

    SceneObject& look = object.AddChild("Look").Fill();
    const Ref group = look.Add<CanvasGroup>();
    // Dims the whole look through its group, so a disabled button needs no second set of colours.
    button.OnInteractableChanged.Add(button, [group](bool interactable) { group->Alpha = interactable ? 1 : 0.5f; });
    object.Add<UIButtonTap>(look);
    return look;
}

SceneObject& Pressable::Build(SceneObject& parent) const
{
    auto& button = parent.AddChild<quorvel::Button>(name);
    SceneObject& inside = MakePressable(button, {onClick, sound, repeats});
    // Two nested layouts pass the look's size up to the button, and a size given to the button down to the look.
    for (SceneObject* object : {&button.Object(), &inside})
        object->Add<LinearLayout>(LayoutOptions{.across = Align::Stretch});
    Grow().apply(inside);
    (look | Grow()).Build(inside);
    return into(button);
}

// Needs the face, the edge and the label, so Build calls it once they are made. The type size is
// read back from the label, so a change of finish keeps it.
void PillButton::SetStyle(const Finish& style)
{
    face->Tint = style.face;
    edge->Tint = style.edge;
    const float size = Label->Style().size;
    Label->SetStyle(
        theme::OneLine(style.text == theme::White ? theme::OnScenery(size) : theme::OnPaper(size, style.text)));
}

SceneObject& Button::Build(SceneObject& parent) const
{
    auto& button = parent.AddChild<PillButton>(name);
    SceneObject& look = MakePressable(button, {onClick, sound, repeats});
    const float height = size.box.y;
    // A button 140 high gets a depth of 10, and an icon of 78.4.
    const float depth = height / 14;

    Raised{.shape = theme::Pill(), .depth = depth, .face = &button.face, .edge = &button.edge}.Build(look);
    const Insets gloss{height * 0.24f, height * 0.62f, height * 0.24f, height * 0.09f};
    Surface{.shape = theme::Pill(), .color = theme::White.WithAlpha(0.16f), .margin = gloss}.Build(look);

    SceneObject& content = (Row() | Spacing(2 * Step) | Fill({height * 0.26f, depth, height * 0.26f, 0})).Build(look);
    if (icon)
        Picture{.sprite = icon, .size = Vec2{height, height} * 0.56f}.Build(content);
    Text{.into = &button.Label, .text = text, .style = {.size = size.text}}.Build(content);
    (Tag{.into = &button.Badge, .color = theme::Berry} | At(Anchor::TopRight, {-48, 0})).Build(look);

    button.SetStyle(style);
    return into(button).SetSizeDelta(size.box);
}

void OneTypeSize::OnUpdate()
{
    std::vector<Ref<TextLabel>> labels;
    for (const Ref<SceneObject>& child : Object().Children()) {
        if (const Ref<PillButton> button = child->Get<PillButton>(); child->IsActiveSelf() && button && button->Label)
            labels.push_back(button->Label);
    }
    // Compares the labels, their texts and the width, so that fitting is done again only after one
    // of these changes.
    const auto unchanged = [&] {
        return labels.size() == matched.size() && width == Object().Size().x &&
               std::ranges::equal(labels, matched, [](const Ref<TextLabel>& label, const Matched& seen) {
                   return &*label == seen.label && label->Text() == seen.text;
               });
    };
    if (labels.size() < 2 || unchanged())
        return;

    std::vector<Matched> next;
    float least = 0;
    for (const Ref<TextLabel>& label : labels) {
        const auto seen = std::ranges::find(matched, &*label, &Matched::label);
        // A label seen before starts again from the size it had before matching. Starting from the
        // matched size, it could only shrink: one taken from 40 to 30 would stay at 30 after its
        // text got shorter.
        const float own = seen != matched.end() ? seen->size : label->Style().size;
        TextStyle style = label->Style();
        style.size = own;
        label->SetStyle(style);
        const float fitted = label->FittedSize();
        // The first label sets `least`; a minimum with the starting 0 would stay 0.
        least = next.empty() ? fitted : std::min(least, fitted);
        next.push_back({&*label, label->Text(), own});
    }
    for (const Ref<TextLabel>& label : labels) {
        TextStyle style = label->Style();
        // Labels of size 40 that fit at 40 and 28 both get 28. The minimum keeps a label from
        // growing beyond its own size.
        style.size = std::min(style.size, least);
        label->SetStyle(style);
    }
    matched = std::move(next);
    width = Object().Size().x;
}

SceneObject& IconButton::Build(SceneObject& parent) const
{
    auto& button = parent.AddChild<RoundButton>(name);
    SceneObject& look = MakePressable(button, {onClick, sound, repeats});
    // A size of 100 gives a depth of 5: the button is 100 by 105, and the picture is shifted by
    // 2.5, half the depth.
    const float depth = size / 20;

    Raised{.shape = theme::Disc(), .finish = style, .depth = depth}.Build(look);
    // A drawing goes before an icon and takes the style's text colour; an icon is tinted white,
    // which leaves its own colours.
    const Picture picture{.into = &button.Icon,
                          .sprite = drawing ? drawing : icon,
                          .size = Vec2{size, size} * 0.66f,
                          .tint = drawing ? style.text : theme::White};
    (picture | At(Anchor::Center, {0, depth / 2})).Build(look);
    (Tag{.into = &button.Caption, .text = caption} | At(Anchor::Bottom, {0, -Step})).Build(look);
    (Tag{.into = &button.Badge, .color = theme::Berry} | At(Anchor::TopRight, {-Step, -Step})).Build(look);

    return into(button).SetSizeDelta({size, size + depth});
}

} // namespace quorvel::kit
