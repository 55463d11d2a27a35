/*
 * Edits text from the keyboard and shows it with a caret while it has the focus. The text is held
 * as UTF-32, so the caret moves by whole code points, and Replace, through which all edits go,
 * brings the UTF-8 copy up to date. Whether the field has focus is asked of Keyboard, not stored
 * here. Changes of caret, focus or text end in Show.
 */
#include "engine/widgets/TextInput.h"

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/TextLabel.h"
#include "engine/text/Utf8.h"

#include <algorithm>

namespace quorvel {
namespace {

bool IsControl(char32_t character)
{
    return character < U' ' || (character >= 0x7F && character < 0xA0);
}

std::string Markup(std::u32string_view characters, bool masked)
{
    if (masked)
        return std::string(characters.size(), '*');
    return EscapeMarkup(EncodeUtf8(characters));
}

} // namespace

TextInput::TextInput(Ref<TextLabel> display, Ref<SceneObject> placeholder)
    : display(std::move(display)), placeholder(std::move(placeholder))
{}

const std::string& TextInput::Text() const
{
    return encoded;
}

void TextInput::SetText(std::string text)
{
    Replace(0, characters.size(), text);
}

bool TextInput::HasFocus() const
{
    return Keyboard::Focus().Get() == this;
}

void TextInput::SetFocus(bool focus)
{
    if (focus == HasFocus() || (focus && !IsActiveAndEnabled()))
        return;
    // The other field must give up the focus while it still holds it; afterwards its SetFocus
    // would return early and leave its caret on screen.
    if (const auto other = Keyboard::Focus().As<TextInput>(); focus && other)
        other->SetFocus(false);
    Keyboard::SetFocus(focus ? this : nullptr);
    // Also redraws, so it has to come after the focus has changed.
    MoveCaret(characters.size());
}

void TextInput::OnPointerDown(Vec2 /*point*/)
{
    // Lets OnUpdate tell a press on this field from one elsewhere, which takes the focus away.
    wasPressed = true;
}

void TextInput::OnPointerClick()
{
    SetFocus(true);
}

void TextInput::Submit()
{
    // Comes before OnSubmit, so a handler may take the focus back.
    SetFocus(false);
    // A copy, since a handler is likely to clear the field.
    OnSubmit(std::string(encoded));
}

void TextInput::OnEnabled()
{
    Show();
}

void TextInput::OnUpdate()
{
    // Applied before the press is looked at, so what was typed in the frame that ends the focus is
    // not lost.
    if (HasFocus() && !Keyboard::Typed().empty())
        Replace(caret, caret, Keyboard::Typed());
    if (const bool pressedHere = std::exchange(wasPressed, false); Pointer::WentDown() && !pressedHere)
        SetFocus(false);
    if (!HasFocus())
        return;

    // Taken after the typed text has moved the caret. At either end the range is empty, so
    // Backspace or Delete there changes nothing and raises no event.
    const std::size_t before = caret > 0 ? caret - 1 : 0;
    const std::size_t after = std::min(caret + 1, characters.size());
    if (Keyboard::WentDown(Key::Backspace))
        Replace(before, caret, {});
    else if (Keyboard::WentDown(Key::Delete))
        Replace(caret, after, {});
    else if (Keyboard::WentDown(Key::Left))
        MoveCaret(before);
    else if (Keyboard::WentDown(Key::Right))
        MoveCaret(after);
    else if (Keyboard::WentDown(Key::Home))
        MoveCaret(0);
    else if (Keyboard::WentDown(Key::End))
        MoveCaret(characters.size());
    else if (Keyboard::WentDown(Key::Enter) && Multiline)
        Replace(caret, caret, "\n");
    else if (Keyboard::WentDown(Key::Enter))
        Submit();
}

void TextInput::OnDisabled()
{
    SetFocus(false);
}

void TextInput::Replace(std::size_t from, std::size_t to, std::string_view text)
{
    std::u32string added = DecodeUtf8(text);
    std::erase_if(added, [this](char32_t each) { return IsControl(each) && !(Multiline && each == U'\n'); });
    // Erased before the limit is applied, so the replaced characters make room: with a limit of
    // 10, replacing 3 of 8 characters lets 5 in. Text already over the limit takes in none.
    characters.erase(from, to - from);
    if (CharacterLimit > 0)
        added = added.substr(0, std::size_t(std::max(CharacterLimit - int(characters.size()), 0)));
    characters.insert(from, added);
    MoveCaret(from + added.size());

    const std::string changed = EncodeUtf8(characters);
    // Handlers get the local copy, since one that sets the text again would change `encoded` under
    // them.
    if (std::exchange(encoded, changed) != changed)
        OnValueChanged(changed);
}

void TextInput::MoveCaret(std::size_t to)
{
    caret = to;
    Show();
}

void TextInput::Show()
{
    // MarkupUpToCaret writes trial texts into the label as it measures; this call replaces them.
    if (display)
        display->SetText(HasFocus() ? MarkupUpToCaret() + Markup(std::u32string_view(characters).substr(caret), Masked)
                                    : Markup(characters, Masked));
    if (placeholder)
        placeholder->SetActive(characters.empty() && !HasFocus());
}

std::string TextInput::MarkupUpToCaret()
{
    const auto markupFrom = [this](const char32_t& first) {
        // With the caret at the end, `characters[caret]` is the string's terminator, which may be
        // referred to, so an empty text works too.
        return Markup({&first, &characters[caret]}, Masked) + "|";
    };
    const auto overflowsFrom = [&](const char32_t& first) {
        display->SetText(markupFrom(first));
        return display->Overflows();
    };
    // A binary search for the earliest start from which the text up to the caret fits. It relies
    // on a shorter text not overflowing where a longer one fits. If nothing fits, the caret alone
    // is left.
    return markupFrom(*std::partition_point(&characters[0], &characters[caret], overflowsFrom));
}

} // namespace quorvel
