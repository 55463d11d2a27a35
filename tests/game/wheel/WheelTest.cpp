/*
 * Plays the letter wheel with a simulated pointer and checks where letters stand, which of them a
 * stroke takes and how they are drawn. Aim only moves the pointer; PressAt, Stroke and Release
 * also run a frame, and the wheel's answer is read from the guess text, the revealed words or the
 * recorded sounds. Several cases put many pointer moves into one frame, because a fast finger does
 * the same. Tests that replace the letters ask for positions again, since those belong to the
 * current wheel.
 */
#include "engine/canvas/Camera.h"
#include "engine/canvas/Graphic.h"
#include "engine/graphics/Image.h"
#include "engine/input/Input.h"
#include "game/GameSettings.h"
#include "game/WorldLayout.h"
#include "game/board/BoardTest.h"
#include "game/ports/GameplayScreenPort.h"
#include "game/wheel/BoxGenerator.h"
#include "game/wheel/BoxGeneratorChapter.h"
#include "game/wheel/ShakeBooster.h"
#include "game/wheel/SwipeInput.h"
#include "theme/Palette.h"

#include <cmath>

namespace quorvel {
namespace {

using testing::ElementsAre;

float Contrast(Color a, Color b)
{
    // The weights add up to 1, so white has luminance 1 and black 0.
    const auto luminance = [](Color c) {
        return 0.2126f * std::pow(c.r, 2.2f) + 0.7152f * std::pow(c.g, 2.2f) + 0.0722f * std::pow(c.b, 2.2f);
    };
    const auto [dark, light] = std::minmax(luminance(a), luminance(b));
    return (light + 0.05f) / (dark + 0.05f);
}

/// The topmost opaque graphic drawn under the middle of a letter's label.
const Graphic* Beneath(const TextLabel& label)
{
    std::vector<PlacedGraphic> placed;
    PlaceGraphics(placed);
    const auto drawn = std::ranges::find(placed, &label, &PlacedGraphic::graphic);
    const Vec2 middle = label.Object().WorldRect().Center();
    // The reverse iterator starts at the graphic drawn just before the label, so the first match
    // is the nearest one beneath it. Alpha and tint are multiplied, and a layer of half strength
    // or less is looked through.
    for (auto below = std::make_reverse_iterator(drawn); below != placed.rend(); ++below) {
        if (below->alpha * below->graphic->Tint.a > 0.5f && below->toWorld.Apply(below->rect).Contains(middle))
            return below->graphic;
    }
    return nullptr;
}

struct WheelTest : BoardTest {
    static BoxGenerator& Wheel() { return Core().Wheel(); }
    static TextDisplayUI& Guess() { return Core().Swipe().GuessText(); }
    // Pointer and length make a one-letter word without a terminator. A letter that the wheel
    // lacks would give Vec2{}, the same as the middle of the world.
    static Vec2 At(char letter) { return Wheel().GetPositionToMakeString({&letter, 1}).front(); }
    static void Aim(Vec2 point) { InputFeed::MovePointer(Camera::WorldToScreen(point)); }

    void PressAt(Vec2 point)
    {
        // Aimed first, so the press begins at this point.
        Aim(point);
        InputFeed::SetPointerPressed(true);
        Step();
    }

    /// Presses the first letter, and passes all the others within one frame.
    void Stroke(std::string_view letters)
    {
        PressAt(At(letters.front()));
        for (const char letter : letters.substr(1))
            Aim(At(letter));
        // The pointer is still down afterwards, so a test can look at the unfinished guess before
        // it calls Release.
        Step();
    }

    void Release()
    {
        InputFeed::SetPointerPressed(false);
        Step();
    }
};

TEST_F(WheelTest, LettersStandCounterClockwiseFromTheTop)
{
    const auto offsetOf = [](char letter) {
        // Dividing by the radius puts the letters on a unit circle, where H is at 90 degrees, O at
        // 210 and W at 330.
        return (At(letter) - WorldLayout::WheelCenter) / WorldLayout::LetterRadius;
    };
    EXPECT_LT(Distance(offsetOf('H'), {0, 1}), 1e-3f);
    EXPECT_LT(Distance(offsetOf('O'), {-0.866f, -0.5f}), 1e-3f);
    EXPECT_LT(Distance(offsetOf('W'), {0.866f, -0.5f}), 1e-3f);
    // The wheel has one O, and a letter is not used twice, so the second O gets the empty
    // position.
    EXPECT_THAT(Wheel().GetPositionToMakeString("WOO"), ElementsAre(At('W'), At('O'), Vec2{}));
}

TEST_F(WheelTest, RefusesMoreLettersThanItHolds)
{
    EXPECT_FALSE(Wheel().CreateSelectBox("ABCDEFGHIJKLM", 0));
    // A refused call leaves the three old letters standing.
    EXPECT_EQ(Wheel().Letters().size(), 3);
    EXPECT_TRUE(Wheel().CreateSelectBox("ABCDEFGHIJKL", 0));
    // More letters are drawn smaller: at twelve the scale is 0.9 to the sixth power.
    EXPECT_NEAR(Wheel().Letters().front()->Object().LocalScale().x, 0.531441f, 1e-5f);
}

TEST_F(WheelTest, AShuffleAlwaysMovesALetterAndOneLetterIsLeftAlone)
{
    Wheel().CreateSelectBox("AB", 0);
    for (int round = 0; round < 8; ++round) {
        const Vec2 other = At('B');
        Wheel().ShuffleCharacter();
        RunFor(0.1f);
        // Letters cannot be hit while they move; their colliders are back once the shuffle is
        // over.
        EXPECT_FALSE(Collider::At(At('A'), PlayableCharacter));
        RunFor(0.3f);
        // Two letters have one other arrangement, so a shuffle that must change something has to
        // swap them.
        EXPECT_EQ(At('A'), other);
        EXPECT_TRUE(Collider::At(At('A'), PlayableCharacter));
    }
    Wheel().CreateSelectBox("A", 0);
    Wheel().ShuffleCharacter();
    // No time passes before this check: with a single letter no move begins, so its collider stays
    // on.
    EXPECT_TRUE(Collider::At(At('A'), PlayableCharacter));
}

TEST_F(WheelTest, ANewLevelEndsAShuffle)
{
    const Vec2 top = At('H');
    Wheel().ShuffleCharacter();
    RunFor(0.1f);
    Wheel().CreateSelectBox("ABCDE", 0);
    // Longer than the 0.4 seconds a shuffle takes, so a leftover of the old one would have moved
    // or disabled something by now.
    RunFor(0.5f);
    EXPECT_LT(Distance(At('A'), top), 1e-4f);
    EXPECT_TRUE(Collider::At(top, PlayableCharacter));
}

TEST_F(WheelTest, AStraightStrokeBetweenAnyTwoLettersTakesNoThird)
{
    for (std::size_t count = 3; count <= BoxGenerator::maxCharacters; ++count) {
        const std::string letters = std::string("ABCDEFGHIJKL").substr(0, count);
        Wheel().CreateSelectBox(letters, 0);
        // Shuffling varies which letters are neighbours, and the loop then joins A to each of the
        // others. A line that touched a third letter would put it into the guess.
        Wheel().ShuffleCharacter();
        RunFor(0.4f);
        for (const char to : letters.substr(1)) {
            const std::string pair{'A', to};
            Stroke(pair);
            EXPECT_EQ(Guess().Text(), pair) << count;
            Release();
        }
    }
}

TEST_F(WheelTest, AFlickMissesNothingAndCountsWhenItEndsOutsideTheWindow)
{
    PressAt(At('W'));
    Aim(At('H'));
    // Four times the way from H to O runs through O and far beyond it. No frame passes until the
    // release, so H and O have to be found along the path.
    Aim(Lerp(At('H'), At('O'), 4));
    Release();
    EXPECT_THAT(Core().GetRevealedWords(), ElementsAre("WHO"));
    EXPECT_EQ(GameSettings::InputLocked, InputType::None);
    EXPECT_EQ(Guess().Text(), "WHO");
    // The word stays readable for a moment after it is judged and is cleared within this time.
    RunFor(0.6f);
    EXPECT_EQ(Guess().Text(), "");
}

TEST_F(WheelTest, OnlyTheLetterBeforeTheLastTakesOneOff)
{
    Wheel().CreateSelectBox("ABCDE", 0);
    // With A, B and C taken, going to A changes nothing, as A is not the letter before the last,
    // and C is the last already.
    Stroke("ABCAC");
    EXPECT_EQ(Guess().Text(), "ABC");
    // Now B is the letter before the last, so touching it removes C; after that A removes B.
    Stroke("BA");
    EXPECT_EQ(Guess().Text(), "A");
    // A removal sounds with the index of the letter that is now last: -1 when C goes, -0 when B
    // goes.
    EXPECT_THAT(sounds.letters, ElementsAre("+0", "+1", "+2", "-1", "-0"));
}

TEST_F(WheelTest, ALetterIsWhiteOnItsOwnDiscAndBrownOnTheHighlightAboveTheVeilToo)
{
    const auto expectLetter = [](char letter, std::string_view disc, Color ink) {
        SCOPED_TRACE(std::string(1, letter));
        const SceneObject& object =
            (*std::ranges::find(Wheel().Letters(), std::string(1, letter), &BoxConnectComponent::GetText))->Object();
        const TextLabel& label = *object.Find("Letter")->Get<TextLabel>();
        EXPECT_EQ(label.Tint, ink);
        const Graphic* under = Beneath(label);
        ASSERT_NE(under, nullptr);
        // Compared by address, so a graphic of the same colour from another object would not pass.
        EXPECT_EQ(under, object.Find(disc)->Get<Image>().Get());
        EXPECT_GE(Contrast(label.Tint, under->Tint), 4.5f);
    };
    const Color brown = Color::FromBytes(72, 40, 26, 255);
    // The second round lifts the wheel above the tutorial veil, which changes the drawing order
    // and could put something else beneath the letters.
    for (const bool lifted : {false, true}) {
        SCOPED_TRACE(lifted ? "over the veil" : "at rest");
        if (lifted)
            Wheel().SetLayerTutorial();
        expectLetter('O', "Disc", theme::White);
        Stroke("WH");
        expectLetter('W', "Highlight", brown);
        expectLetter('O', "Disc", theme::White);
        Release();
        expectLetter('W', "Disc", theme::White);
    }
    Wheel().ResetLayerTutorial();
}

TEST_F(WheelTest, TheLineReachesTheFingerInTheSameFrame)
{
    // Held by reference, so each check below sees the points as the latest frame left them.
    const auto& line = Core().Swipe().Object().Get<Polyline>()->Points;
    Stroke("WH");
    // With the finger on H itself there is no third point; one is added once the finger is away
    // from the letters.
    EXPECT_THAT(line, ElementsAre(At('W'), At('H')));
    Aim({3, 3});
    Step();
    ASSERT_EQ(line.size(), 3);
    EXPECT_LT(Distance(line.back(), {3, 3}), 1e-3f);
    Release();
    EXPECT_TRUE(line.empty());
}

TEST_F(WheelTest, ALockedWheelTakesNothingAndAPauseSubmits)
{
    for (const InputType holder : {InputType::Locked, InputType::BulleyesBooster}) {
        GameSettings::InputLocked = holder;
        Stroke("WHO");
        Release();
    }
    // Taking a letter makes a sound, so an empty list shows that neither lock let one through.
    EXPECT_TRUE(sounds.letters.empty());

    GameSettings::InputLocked = InputType::None;
    Stroke("WHO");
    // There is no release here: the pause itself submits the word and clears the guess.
    Core().CountPauseGame();
    Step();
    EXPECT_THAT(Core().GetRevealedWords(), ElementsAre("WHO"));
    EXPECT_EQ(Guess().Text(), "");
}

TEST_F(WheelTest, TheLastVerdictDoesNotWipeTheNextSwipe)
{
    Stroke("WHO");
    // The bar follows the guess: 275 for WHO and 210 for HO, so a width left over from the first
    // word would show below.
    EXPECT_EQ(Guess().Object().Find("Bar")->Size().x, 95 + 75 + 75 + 30);
    Release();
    Stroke("HO");
    // Long enough for the first word's delayed clearing to fall due while HO is still held.
    RunFor(1);
    EXPECT_EQ(Guess().Text(), "HO");
    EXPECT_EQ(Guess().Object().Find("Bar")->Size().x, 75 + 75 + 60);
}

TEST_F(WheelTest, AMinuteWithoutAPressShakesAFreeBooster)
{
    struct Screen : Lifetime, GameplayScreenPort {
        void ShakeBoosterButton(ItemType booster) override { shaken.push_back(booster); }
        std::vector<ItemType> shaken;
    } screen;
    Bind<GameplayScreenPort>(screen);
    // Leaving one kind of booster in stock makes the choice certain.
    Core().Profile().NumberHintFree() = Core().Profile().NumberFirecrackFree() = 0;
    Core().Profile().NumberBulleyesFree() = 1;
    Scene::Root().AddChild<ShakeBooster>("Nudge");
    RunFor(59);
    // The tap starts the minute again. Without it the shake would come during the next 59 seconds;
    // with it, 61 seconds pass before the check at the end.
    Tap({0, 12});
    RunFor(59);
    EXPECT_TRUE(screen.shaken.empty());
    RunFor(2);
    EXPECT_THAT(screen.shaken, ElementsAre(ItemType::BULLEYES));
}

TEST_F(WheelTest, AChapterRowReusesItsLabels)
{
    auto& row = Scene::Root().AddChild<BoxGeneratorChapter>("Row", TextStyle{});
    row.CreateTextLevel("plane");
    row.CreateTextLevel("cat");
    std::string shown;
    for (const auto& label : row.Object().GetAllInChildren<TextLabel>())
        shown += label->IsActiveAndEnabled() ? label->Text() : "-";
    // The five labels made for "plane" stay: three show the new word in capitals and two are
    // switched off.
    EXPECT_EQ(shown, "CAT--");
    EXPECT_EQ(row.Object().Child(0).LocalPosition(), (Vec2{0, 60}));
}

} // namespace
} // namespace quorvel
