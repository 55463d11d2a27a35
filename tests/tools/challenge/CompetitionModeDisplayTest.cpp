/*
 * Checks the word list of the competition mode: rows and panels by word length, the counter on
 * each panel, the scroll to a revealed word and the drag that interrupts it. The fixture puts the
 * display and its swipe on one scene object and links them. Each test first calls SetDisplayLevel,
 * which builds the panels and the word index that the helpers read.
 */
#include "tools/challenge/CompetitionModeDisplay.h"

#include "engine/canvas/Camera.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/sdl/Screenshot.h"
#include "support/ContactSheet.h"
#include "support/EngineTest.h"
#include "ui/widgets/SubViewHelper.h"

#include <algorithm>
#include <array>
#include <string>

namespace quorvel {
namespace {

class CompetitionModeDisplayTest : public EngineTest {
protected:
    CompetitionModeDisplayTest()
    {
        SceneObject& object = Scene::Root().AddChild("Competition");
        display = object.Add<CompetitionModeDisplay>();
        swipe = object.Add<CompetitionViewSwipe>();
        // The swipe moves the display's own view and knot, and it needs the display itself to end
        // a running scroll. All three links are set before the first frame.
        swipe->View = display->Parent;
        swipe->Handle = display->Knot;
        swipe->DisplayController = display;
        Step();
    }

    float YOf(const std::string& word)
    {
        // The index leads to the word's first letter; the other letters follow it, so adding 1
        // gives the second. A word that is not in the level makes at() throw.
        return display->wordGO[display->wordIndex.at(word)]->Object().LocalPosition().y;
    }
    /// What the digits of that length's counter read, as "6 2/4": the length, then the found and the total words.
    std::string Counter(int length)
    {
        // The length must have a panel, since the entry of a missing length is empty.
        const SubViewHelper& counter = *display->subViewDirectory[length];
        const auto read = [](const Ref<Image>& digit, const std::array<Sprite, 10>& digits) -> std::string {
            // A hidden digit reads as nothing, so a number of one digit leaves no gap in the text.
            if (!digit->Object().IsActiveSelf())
                return "";
            // The place of the picture among the ten digit sprites is the digit itself. A picture
            // that is not one of them reads as "?".
            const auto at = std::ranges::find(digits, digit->Picture);
            return at == digits.end() ? "?" : std::to_string(at - digits.begin());
        };
        const auto& yellow = counter.YellowNumbers;
        return read(counter.LetterNumber, counter.WhiteNumber) + " " + read(counter.Number1, yellow) +
               read(counter.Number2, yellow) + (counter.Slash->Object().IsActiveSelf() ? "/" : "") +
               read(counter.Number3, yellow) + read(counter.Number4, yellow);
    }
    int ShownPanels() const
    {
        return int(
            std::ranges::count_if(display->SubViewHelpers, [](const auto& view) { return view->IsActiveSelf(); }));
    }

    Ref<CompetitionModeDisplay> display;
    Ref<CompetitionViewSwipe> swipe;
};

TEST_F(CompetitionModeDisplayTest, WordsAreLaidOutByLengthAndAMissingLengthHasNoPanel)
{
    display->SetDisplayLevel({"AT", "BE", "DO", "GO", "HI", "CAT", "DOG", "EAT", "OWL", "STARE", "TONES", "THRONE"});
    // Four of two letters to a row, three of three, two of five, one of six.
    EXPECT_EQ(YOf("AT"), YOf("GO"));
    // Y grows upwards, so a word in a lower row has the smaller value.
    EXPECT_GT(YOf("GO"), YOf("HI"));
    EXPECT_EQ(YOf("CAT"), YOf("EAT"));
    EXPECT_GT(YOf("EAT"), YOf("OWL"));
    EXPECT_EQ(YOf("STARE"), YOf("TONES"));
    EXPECT_EQ(ShownPanels(), 4);
    // No words of four letters: the panel of five follows the one of three directly.
    EXPECT_FALSE(display->subViewDirectory[4]);
    EXPECT_EQ(display->subViewDirectory[5]->Object().Parent()->LocalPosition().y, display->subViewPositions[3]);
    // Every letter has a place of its own: 10 + 12 + 10 + 6 = 38.
    EXPECT_EQ(display->totalChars, 5 * 2 + 4 * 3 + 2 * 5 + 6);
    EXPECT_FALSE(display->wordGO[display->wordIndex.at("CAT")]->isShown);

    // A second level replaces the first. Panels left over from it would make the count more than
    // 2.
    display->SetDisplayLevel({"AT", "TEA"});
    EXPECT_EQ(ShownPanels(), 2);
}

TEST_F(CompetitionModeDisplayTest, RevealingCountsEachTimeAndScrollsToTheWord)
{
    display->SetDisplayLevel({"AT", "BE", "CAT", "DOG", "STARE", "THRONE", "TONES", "ASTERN", "STONES", "ORATES"});
    display->RevealWord("THRONE");
    // The same word is revealed twice on purpose: each call counts, so two of the four words of
    // six letters read as found.
    display->RevealWord("THRONE");
    EXPECT_EQ(Counter(6), "6 2/4");
    EXPECT_TRUE(display->wordGO[display->wordIndex.at("THRONE")]->isShown);
    EXPECT_TRUE(display->NeedToScroll);
    RunFor(3);
    // Three seconds are enough for the scroll to reach the word and end by itself.
    EXPECT_FALSE(display->NeedToScroll);
    EXPECT_GT(display->Parent->LocalPosition().y, 0);

    // A word outside the level is ignored, and its length's counter stays at 0 of 2.
    display->RevealWord("ZEBRA");
    EXPECT_EQ(Counter(5), "5 0/2");
    // Positions count from 0, so 1 is the A of CAT. A single letter does not make the word count
    // as found.
    display->RevealCharacter("CAT", 1);
    EXPECT_TRUE(display->wordGO[display->wordIndex.at("CAT") + 1]->isShown);
    EXPECT_FALSE(display->wordGO[display->wordIndex.at("CAT")]->isShown);
    EXPECT_EQ(Counter(3), "3 0/2");

    Bitmap shot = TakeScreenshot();
    ASSERT_TRUE(SavePng(shot, ViewsFolder() / "challenge-list.png"));
}

TEST_F(CompetitionModeDisplayTest, ADragOnTheKnotEndsTheScrollToARevealedWord)
{
    display->SetDisplayLevel({"AT", "BE", "CAT", "DOG", "STARE", "THRONE", "TONES", "ASTERN", "STONES", "ORATES"});
    display->RevealWord("ORATES");
    // One frame lets the scroll begin, so that the drag has something to stop.
    Step();
    ASSERT_TRUE(display->NeedToScroll);
    // The pointer is placed on the knot before the press, because the press has to land there to
    // begin a slide.
    InputFeed::MovePointer(Camera::WorldToScreen(display->Knot->Position()));
    InputFeed::SetPointerPressed(true);
    Step();
    EXPECT_FALSE(display->NeedToScroll);
    EXPECT_TRUE(swipe->knotSlide);
    InputFeed::SetPointerPressed(false);
    Step(2);
    EXPECT_FALSE(swipe->knotSlide);
}

} // namespace
} // namespace quorvel
