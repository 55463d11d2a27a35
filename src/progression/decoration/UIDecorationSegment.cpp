#include "progression/decoration/UIDecorationSegment.h"

#include "engine/motion/Tween.h"
#include "game/ports/SoundPort.h"
#include "ui/kit/Kit.h"

namespace quorvel {
namespace {

/// As tall as the kit's small buttons.
constexpr float SegmentHeight = kit::Small.box.y;
constexpr float Depth = SegmentHeight / 14;
constexpr float IconSize = 64;

} // namespace

kit::Piece UIDecorationSegment::Piece(Ref<UIDecorationSegment>* into, Options options)
{
    using namespace kit;
    using namespace theme;
    return Custom{
        options.name + "Segment", [into, options](SceneObject& object) {
            UIDecorationSegment& segment = *(*into = object.Add<UIDecorationSegment>());
            segment.MaxSegmentWidth = options.maxWidth;
            segment.MinSegmentWidth = options.minWidth;
            segment.onClick = options.onClick;
            const auto look = Stack(
                Raised{.shape = Pill(), .finish = Quiet, .depth = Depth, .face = &segment.face, .edge = &segment.edge},
                // Alone once the title has gone, the icon stands in the middle.
                Row(Picture{.sprite = options.icon, .size = {IconSize, IconSize}},
                    Text{.into = &segment.SegmentContent,
                         .text = options.title,
                         .style = OneLine(OnScenery(kit::Small.text))}) |
                    Spacing(Step) | Fill(Insets::Symmetric(2 * Step, Depth / 2)));
            // Silent: a tap that the segment takes makes its own sound, and one that it refuses none.
            (Pressable{.into = &segment.BtnSegment,
                       .name = options.name,
                       .look = look,
                       .onClick = [&segment] { segment.OnClick(); },
                       .sound = Silent} |
             Fill())
                .Build(object);
            (Tag{.into = &segment.ObjMark, .color = Berry} | At(Anchor::TopRight, {-3 * Step, 0})).Build(object);
            segment.SegmentContent->Tint.a = 0;
            segment.SegmentContent->Object().SetActive(false);
            object.SetSizeDelta({options.minWidth, SegmentHeight});
        }};
}

void UIDecorationSegment::OnClick()
{
    if (!interactable)
        return;
    Sound().PlaySfxButton();
    Run(onClick);
}

void UIDecorationSegment::SetWidth(float width)
{
    Object().SetSizeDelta({width, Object().SizeDelta().y});
}

void UIDecorationSegment::SetActive(bool value)
{
    isOn = value;
    // Only the chosen one refuses a tap: one that closes takes it at once, so that a quick second tap is not lost.
    interactable = !value;
    Tweens::Kill(*this);
    const kit::Finish& finish = value ? kit::Secondary : kit::Quiet;
    face->Tint = finish.face;
    edge->Tint = finish.edge;
    TextLabel& title = *SegmentContent;
    const float from = Object().SizeDelta().x;
    const auto width = [this](float shown) { SetWidth(shown); };
    if (value) {
        title.Object().SetActive(true);
        Tweens::Value(*this, from, MaxSegmentWidth, WidthSeconds, width);
        Tweens::Fade(title, 1, FadeSeconds).SetId(*this);
        return;
    }
    Tweens::Fade(title, 0, FadeSeconds).SetId(*this).OnComplete([this] { SegmentContent->Object().SetActive(false); });
    Tweens::Value(*this, from, MinSegmentWidth, WidthSeconds, width);
}

} // namespace quorvel
