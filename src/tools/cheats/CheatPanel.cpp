/*
 * Holds what the debug panels share: showing and hiding, the dialog around their controls, and
 * factories for those controls. Compose runs once per panel and builds the derived class's pieces
 * into the dialog; after that, Show and Hide only switch the object and call the hooks. The
 * factories return pieces, so nothing exists in the scene until a piece is built.
 */
#include "tools/cheats/CheatPanel.h"

#include "engine/scene/SceneObject.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/TextInput.h"
#include "utils/text/NumberText.h"

namespace quorvel {

void CheatPanel::Show()
{
    Object().SetActive(true);
    // Runs on the already active object, at each showing, so a panel can refresh its state here.
    OnShown();
}

void CheatPanel::Hide()
{
    Object().SetActive(false);
    if (onHidden)
        onHidden();
}

bool CheatPanel::IsShown() const
{
    return Object().IsActive();
}

void CheatPanel::Compose(std::string heading)
{
    SceneObject& inside =
        kit::Dialog{.heading = std::move(heading), .onClose = [this] { Hide(); }, .closeButton = &BtnClose}.BuildAround(
            Object());
    for (const kit::Piece& piece : Build())
        piece.Build(inside);
}

namespace {

/// Wide enough for the longer names of the controls that have no effect, so that none is cut.
float WidthFor(std::string_view text)
{
    // 12 characters still get 330; 13 get 420.
    return text.size() > 12 ? 420 : 330;
}

} // namespace

// A Custom piece, because the button can be disabled only once it is built and its reference
// filled. The texts and the size are captured by value, since the piece may be built after this
// call has returned.
kit::Piece InertButton(std::string name, std::string text)
{
    const Vec2 size{WidthFor(text), ControlHeight};
    return kit::Custom{
        name, [name, text, size](SceneObject& object) {
            Ref<kit::PillButton> button;
            kit::Button{.into = &button, .name = name, .text = text, .style = kit::Quiet, .size = {size, 36}}.Build(
                object);
            button->SetInteractable(false);
            object.SetSizeDelta(size);
        }};
}

kit::Piece InertField(std::string name, std::string placeholder)
{
    // Measured before the placeholder is moved from in the next statement.
    const float width = WidthFor(placeholder);
    return kit::TextField{.name = std::move(name), .placeholder = std::move(placeholder)} |
           kit::Size({width, ControlHeight});
}

kit::Piece PanelButton(std::string name, std::string text, Action onClick, Ref<Button>* into)
{
    // Stays empty when the caller wants no reference to the button.
    kit::Out<kit::PillButton> out;
    if (into)
        out = into;
    return kit::Button{.into = out,
                       .name = std::move(name),
                       .text = std::move(text),
                       .style = kit::Secondary,
                       .size = {{330, ControlHeight}, 36},
                       .onClick = std::move(onClick),
                       .repeats = true};
}

kit::Piece FieldLabel(std::string text)
{
    return kit::Note{.text = std::move(text), .align = Align::Start};
}

std::optional<int> ReadInt(std::string_view text)
{
    int value = 0;
    return CustomUtils::StringUtils::TryParseInt(text, value) ? std::optional(value) : std::nullopt;
}

} // namespace quorvel
