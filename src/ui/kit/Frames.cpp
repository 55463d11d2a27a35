/*
 * Builds the frames that views put their pieces in, and the motion and back key handling that go
 * with them. BuildAround dresses the root and returns the object that takes the pieces: the paper
 * card for a dialog, the root itself for a screen. A dialog's opening and closing hang on its root
 * being enabled and disabled, so views need no calls for them.
 */
#include "ui/kit/Frames.h"

#include "engine/canvas/Canvas.h"
#include "engine/motion/Tween.h"
#include "game/ports/SoundPort.h"
#include "theme/Sprites.h"
#include "ui/framework/Backkey.h"
#include "ui/kit/Afterimage.h"
#include "ui/kit/Groups.h"

namespace quorvel::kit {

namespace {

constexpr float CardWidth = 1098;
constexpr Vec2 TitleSize{660, 156};

class DialogMotion : public Component {
public:
    DialogMotion(Ref<SceneObject> card, Ref<CanvasGroup> group, bool isSilent, bool springs)
        : card(std::move(card)), group(std::move(group)), isSilent(isSilent), springs(springs)
    {}

private:
    void OnEnabled() override
    {
        if (!isSilent)
            Sound().PlaySfxPopupOpen();
        // Both tweens below carry this component as their id, so one call stops the fade and the
        // spring of an earlier opening.
        Tweens::Kill(*this);
        group->Alpha = 0;
        Tweens::Fade(*group, 1, 0.12f).SetId(*this);
        // Without the spring the card's scale is left untouched, free for the view's own motion.
        if (springs)
            Tweens::Scale(card->SetLocalScale(0.8f), 1, 0.3f).SetEase(Ease::OutBack).SetId(*this);
    }

    void OnDisabled() override
    {
        // Not when it goes with its whole scene.
        if (!Object().IsActiveSelf())
            LeaveAfterimage(Object());
    }

    Ref<SceneObject> card;
    Ref<CanvasGroup> group;
    bool isSilent;
    bool springs;
};

/// Shows a graphic's backing exactly as long as its own object shows.
class Backed : public Component {
public:
    // Hides the backing at once, so that it stays away if its graphic is never shown.
    explicit Backed(SceneObject& backing) : backing(backing.SetActive(false)) {}

private:
    void OnEnabled() override { backing->SetActive(true); }
    void OnDisabled() override
    {
        // On teardown the backing may be gone before this component.
        if (backing)
            backing->SetActive(false);
    }

    Ref<SceneObject> backing;
};

void AddTitle(SceneObject& card, const Dialog& dialog)
{
    // Centred 6 below the card's top edge, the 156 tall title stands out 78 - 6 = 72 above it.
    SceneObject& title = (Stack() | Size(TitleSize) | At(Anchor::Top, {0, -6}) | Named("Title")).Build(card);
    // Built before the text to lie behind it. As a sibling it would not hide with the label, hence
    // Backed.
    SceneObject& pill = Raised{.shape = theme::Pill(), .finish = Secondary}.Build(title);
    const Text text{dialog.title, dialog.heading, theme::OneLine(theme::OnScenery(theme::TextSize::Title))};
    (text | Fill({48, 12, 48, 0})).Build(title).Add<Backed>(pill);
}

} // namespace

SceneObject& Dialog::BuildAround(SceneObject& root) const
{
    Veil{}.Build(root);
    const auto column = Column() | Spacing(4 * Step) | Padding({72, 72, 72, 132}) | Width(CardWidth) | Named("Card");
    SceneObject& paper = column.Build(root);
    card(paper.Add<Image>(theme::RoundedBox(72), theme::Paper));
    // A handle without a heading also counts, for a view that sets its title later.
    if (title || !heading.empty())
        AddTitle(paper, *this);

    // Added even without a close button: with its list empty, it keeps the back key from what lies
    // below.
    auto& backKey = root.Add<BackkeyPressButton>();
    if (onClose) {
        const IconButton close{.into = closeButton,
                               .name = "Close",
                               .drawing = theme::Icon::Close(),
                               .size = 120,
                               .onClick = onClose,
                               .sound = closeSound};
        backKey.Btn.push_back((close | At(Anchor::TopRight, {-36, -36})).Build(paper).Get<RoundButton>());
    }
    // The group is on the root, so veil and card fade together, while only the card springs.
    root.Add<DialogMotion>(paper, root.GetOrAdd<CanvasGroup>(), opensSilently, !popsInItself);
    return paper;
}

SceneObject& Screen::BuildAround(SceneObject& root) const
{
    if (backdrop)
        Backdrop{.picture = backdrop}.Build(root);
    return root;
}

Modifier OnBackKey()
{
    // The button must be on the piece's own object, not on a child.
    return {[](SceneObject& object) { object.Add<BackkeyPressButton>().Btn = {object.Get<quorvel::Button>()}; }};
}

} // namespace quorvel::kit
