/*
 * Types into a text field and reads back both its text and what its label shows, with the caret
 * drawn as "|". The fixture builds a box with a label and a placeholder and taps it, so each test
 * starts with the field in focus. Enter then feeds texts and keys in one ordered list, and the
 * frames after it let the field take them in.
 */
#include "engine/widgets/TextInput.h"

#include "engine/input/Input.h"
#include "engine/text/TextLabel.h"
#include "support/PointerTest.h"

namespace quorvel {
namespace {

struct TextInputTest : PointerTest {
    TextInputTest()
    {
        SceneObject& box = AddPanel(*canvas, {}, {600, 70});
        label = box.AddChild().Fill().Add<TextLabel>();
        placeholder = box.AddChild();
        field = box.Add<TextInput>(label, placeholder);
        TapAt({});
    }

    /// Texts and keys, all fed within one frame.
    void Enter(std::initializer_list<std::variant<std::string, Key>> strokes)
    {
        for (const auto& stroke : strokes) {
            if (const Key* key = std::get_if<Key>(&stroke))
                InputFeed::PressKey(*key);
            else
                InputFeed::Type(std::get<std::string>(stroke));
        }
        Step(int(strokes.size()));
    }

    Ref<TextLabel> label;
    Ref<SceneObject> placeholder;
    Ref<TextInput> field;
};

TEST_F(TextInputTest, EditsGoByWholeCharactersAndInTheOrderTyped)
{
    // Backspace removes the whole bee, "e" makes "née", two steps left and Delete take out the é,
    // and "in" makes "nine". Backspace at the very start does nothing, and "<b>" is kept as plain
    // text.
    Enter({"né🐝", Key::Backspace, "e", Key::Left, Key::Left, Key::Delete, "in", Key::Home, Key::Backspace, "<b>"});
    EXPECT_EQ(field->Text(), "<b>nine");
    EXPECT_EQ(label->PlainText(), "<b>|nine");
}

TEST_F(TextInputTest, TheLimitCountsCharactersAndControlsAreDropped)
{
    field->CharacterLimit = 3;
    int changes = 0;
    field->OnValueChanged.Add(owner, [&](const std::string&) { ++changes; });
    // The line break and the tab are dropped, which leaves "éé". Of the next two only one fits,
    // and the "x" finds the field full, so there are two changes.
    Enter({"é\n\té", Key::End, "éé", Key::Home, "x"});
    EXPECT_EQ(field->Text(), "ééé");
    EXPECT_EQ(changes, 2);
}

TEST_F(TextInputTest, EnterSubmitsOneLineAndBreaksMany)
{
    std::string submitted;
    field->OnSubmit.Add(owner, [&](const std::string& text) {
        // Clears the field before text is read, so the text handed to the handler must outlast the
        // field's own.
        field->SetText("");
        submitted = text;
    });
    // Submitting gives up the focus, so "late" goes nowhere.
    Enter({"owl", Key::Enter, "late"});
    EXPECT_EQ(submitted, "owl");
    EXPECT_EQ(field->Text(), "");
    EXPECT_TRUE(placeholder->IsActive());

    field->Multiline = true;
    // The submit above took the focus, so the field needs another tap.
    TapAt({});
    Enter({"a", Key::Enter, "b"});
    EXPECT_EQ(field->Text(), "a\nb");
    EXPECT_FALSE(placeholder->IsActive());
}

TEST_F(TextInputTest, FocusHoldsTheLetterKeysUntilAPressElsewhereAnotherFieldOrHiding)
{
    Enter({Key::X});
    EXPECT_FALSE(Keyboard::WentDown(Key::X));
    TapAt({0, 500});
    Enter({Key::X});
    EXPECT_TRUE(Keyboard::WentDown(Key::X));

    TapAt({});
    // This field has neither label nor placeholder. Taking the focus removes the caret from the
    // first one, whose label is then empty.
    canvas->AddChild().Add<TextInput>(nullptr, nullptr).SetFocus(true);
    EXPECT_EQ(label->PlainText(), "");

    TapAt({});
    ASSERT_TRUE(field->HasFocus());
    field->Object().SetActive(false);
    EXPECT_FALSE(field->HasFocus());
}

TEST_F(TextInputTest, ALongTextShowsItsEndWhileItIsTyped)
{
    // Far wider than the 600 of the box, so the label shows just the end of the text, with the
    // caret.
    Enter({std::string(200, 'm') + "end"});
    EXPECT_FALSE(label->Overflows());
    EXPECT_THAT(label->PlainText(), ::testing::EndsWith("mmmend|"));
}

} // namespace
} // namespace quorvel
