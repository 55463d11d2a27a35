/*
 * Lays out a level's words as panels of hidden letter boxes, reveals them, and scrolls the list.
 * SetDisplayLevel sorts the words by length, sizes the boxes and places everything; boxes and
 * panels are kept and reused by the next level. wordIndex maps a word to its first box, from which
 * RevealWord and RevealCharacter find the rest. A reveal only sets CurrentRevealedPosition and
 * NeedToScroll on the display; CompetitionViewSwipe reads them each frame and does the moving. The
 * swipe needs its View, Handle and DisplayController set before it starts, and holds
 * GameSettings::InputLocked during a drag.
 */
#include "tools/challenge/CompetitionModeDisplay.h"

#include "engine/canvas/Camera.h"
#include "engine/canvas/Canvas.h"
#include "engine/core/Log.h"
#include "engine/graphics/Image.h"
#include "engine/input/Collider.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/TextLabel.h"
#include "game/GameSettings.h"
#include "theme/Palette.h"
#include "theme/Shapes.h"
#include "ui/widgets/SubViewHelper.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace quorvel {

namespace {

// The two layers have to differ, because the swipe asks for each one separately to tell a touch on
// the list from a touch on the knot.
constexpr int TouchAreaLayer = 7;
constexpr int KnotLayer = 8;

} // namespace

void CompetitionLetterBox::SetText(const std::string& letter)
{
    Letter->SetText(letter);
}

// Only the label is switched off, so the empty box stays in view. isShown has to change together
// with the label, as the reveal methods go by the flag alone.
void CompetitionLetterBox::HideCharacter()
{
    isShown = false;
    Letter->Object().SetActive(false);
}

void CompetitionLetterBox::ShowCharacter()
{
    isShown = true;
    Letter->Object().SetActive(true);
}

// The knot's rail is a sibling of the mask and not its child, so Clip doesn't cut the knot off.
// The list's collider sits on the mask, which stays put, rather than on the content that scrolls;
// the touch area therefore stays the same wherever the list is.
void CompetitionModeDisplay::OnCreated()
{
    ViewPort = Object().AddChild("ViewPort");
    ViewPort->Add<Image>(theme::RoundedBox(0.3f), theme::Night.WithAlpha(0.6f));
    Mask = Object().AddChild("Mask");
    Mask->Add<Clip>();
    Parent = Mask->AddChild("Content");
    // The knot hangs from the viewport's top edge and travels down its right side.
    KnotRail = Object().AddChild("KnotRail");
    Knot = KnotRail->AddChild("Knot");
    Knot->SetSizeDelta({0.35f, 1.2f});
    Knot->Add<Image>(theme::Pill(), theme::Honey);
    Knot->Add<Collider>(KnotLayer);
    Mask->Add<Collider>(TouchAreaLayer);
}

void CompetitionModeDisplay::OnStart()
{
    InitDisplay();
}

// Both OnStart and SetDisplayLevel come here, in either order, and the flag lets only the first
// call measure the camera. Doubling view.max gives the full size for a view centred on the origin.
// With a maximum of {5, 10} the screen is 10 by 20, the panel 9.6 by 7.4, and the list area, after
// the margins come off, 8.4 by 6.7.
void CompetitionModeDisplay::InitDisplay()
{
    if (inited)
        return;
    inited = true;
    const Rect view = Camera::View();
    screenSize = view.max * 2;
    ViewPortSize = {screenSize.x * viewPortPercent.x, screenSize.y * viewPortPercent.y};
    ViewPort->SetSizeDelta(ViewPortSize);
    ViewPortSize = ViewPortSize - Vec2{1.2f, 0.7f};
    Mask->SetSizeDelta(ViewPortSize).SetLocalPosition({-0.3f, -0.3f});
    // The list's panels are centred in the mask, and begin at its top.
    ViewPortTopLeft = {0.3f, ViewPortSize.y / 2};
    // With its rail at the top edge, the knot's local y is 0 there and negative further down,
    // which is what the swipe's limits count on.
    KnotRail->SetLocalPosition({0, ViewPortSize.y / 2});
    Knot->SetLocalPosition({ViewPortSize.x / 1.97f, 0});
    leftPaddingForSubView = 0.3f;
}

void CompetitionModeDisplay::SetDisplayLevel(std::vector<std::string> levelWords)
{
    // The layout below needs ViewPortSize, and a level may be set before OnStart has run.
    InitDisplay();
    words = std::move(levelWords);
    for (auto& list : seperatedWordList)
        list.clear();
    totalChars = 0;
    for (const std::string& word : words) {
        // Words longer than the list shows have no panel.
        if (word.size() <= std::size_t(MAX_WORD_LENGTH))
            seperatedWordList[word.size()].push_back(word);
        // Counts the letters of words of any length, including those that get no panel.
        totalChars += int(word.size());
    }

    // One box size has to fit every word length, so the length with the most boxes side by side
    // decides. Two words of five letters make 10, more than the 9 of three words of three letters,
    // so widest is 10 and widestLength 6. For a list 8.4 wide, side is (8.4 - 0.252) / 10 = 0.815
    // and a box 0.733. None of this depends on the level's words, so boxes kept from an earlier
    // level still have the right size.
    int widest = 0, widestLength = 0;
    for (int length = 0; length <= MAX_WORD_LENGTH; ++length) {
        if (maxColByWordLength[length] * length > widest) {
            widest = maxColByWordLength[length] * length;
            widestLength = length + 1;
        }
    }
    const float side = (ViewPortSize.x - ViewPortSize.x * widestLength * minColPaddingPercent) / widest;
    boxSize = {0.9f * side, 0.9f * side};
    boxScalar = {std::min(boxSize.x, boxSize.y) / 2.057484f, std::min(boxSize.x, boxSize.y) / 2.057484f};
    subViewTemplateSize = {ViewPortSize.x, SubViewTemplateHeight};
    subViewTitleHeight = SubViewTemplateHeight * subViewTitleHeightPercent;
    subViewBottomHeight = SubViewTemplateHeight * subViewBottomPercent;
    rowSpacing = rowPaddingPercent * boxSize.y;
    generateAllBlock();
}

// Returns a kept box or makes one more at the end of the pool. Indices must be asked for in order
// from 0, since a new box is appended wherever the caller is. Size and style are set only at
// creation, so boxSize must be known before the first call.
CompetitionLetterBox& CompetitionModeDisplay::Box(int index)
{
    if (index < std::ssize(wordGO))
        return *wordGO[index];
    SceneObject& object = Parent->AddChild("LetterBox");
    object.SetSizeDelta(boxSize);
    object.Add<Image>(theme::RoundedBox(0.12f), theme::Paper);
    CompetitionLetterBox& box = object.Add<CompetitionLetterBox>();
    TextStyle style{.size = 0.6f * boxSize.y, .color = theme::Ink, .wrap = false};
    box.Letter = object.AddChild<TextLabel>("Letter", "", style);
    box.Letter->Object().Fill();
    wordGO.push_back(box);
    return box;
}

SceneObject& CompetitionModeDisplay::SubView(int index)
{
    if (index < std::ssize(SubViewHelpers))
        return *SubViewHelpers[index];
    SceneObject& object = Parent->AddChild("SubView");
    // The pivot at the top middle lets a panel take its top edge as its position and grow
    // downwards with its rows.
    object.SetPivot({0.5f, 1});
    object.Add<Image>(theme::RoundedBox(0.25f), theme::Sky.WithAlpha(0.5f));
    SceneObject& title = object.AddChild("Title");
    title.Place(Anchor::Top, {0, -subViewTitleHeight / 2});
    title.Add<SubViewHelper>();
    // Keeps the letters over their panel.
    object.SetSiblingIndex(0);
    SubViewHelpers.push_back(object);
    return object;
}

// Works downwards from the top of the list with y as the next panel's top edge. Lengths start at 2
// because shorter ones have 0 columns, which would divide by zero; such words get no boxes and no
// index entry. Lengths without words leave no gap. Found counts and the index start afresh, as
// they belong to the previous level.
void CompetitionModeDisplay::generateAllBlock()
{
    wordRevealCount.fill(0);
    wordIndex.clear();
    subViewDirectory.fill({});
    float y = ViewPortTopLeft.y;
    int boxes = 0, subViews = 0;
    for (int length = 2; length <= MAX_WORD_LENGTH; ++length) {
        const auto& list = seperatedWordList[length];
        const int count = std::ssize(list);
        if (count == 0)
            continue;
        const int columns = maxColByWordLength[length];
        // Rounds up: seven words of three letters in 3 columns give (7 + 2) / 3 = 3 rows, the last
        // with one word.
        const int rows = (count + columns - 1) / columns;
        const float x = ViewPortTopLeft.x - 0.3f;
        SceneObject& subView = SubView(subViews++);
        // Matches the rows placed below: the first one starts two spacings under the title, and
        // one spacing lies between rows, which makes rows + 1 spacings. What is left under the
        // last row is subViewBottomHeight.
        const float height = subViewBottomHeight + subViewTitleHeight + boxSize.y * rows + rowSpacing * (rows + 1);
        subView.SetActive(true).SetLocalScale(1).SetSizeDelta({ViewPortSize.x, height}).SetLocalPosition({x, y});
        subViewDirectory[length] = subView.Find("Title")->Get<SubViewHelper>();
        subViewDirectory[length]->SetDisplay(length, 0, count);

        float rowY = y - (subViewTitleHeight + 2 * rowSpacing) - boxSize.y / 2;
        for (int row = 0; row < rows; ++row) {
            // pen is the centre of the next box. It starts half a box inside the left edge, and
            // each word adds a gap before its first letter, so letters of one word touch while
            // words stand apart. The last gap, the one at the right edge, is why the free width is
            // divided by columns + 1.
            float pen = x - ViewPortSize.x / 2 + boxSize.x / 2;
            const float gap = (ViewPortSize.x - boxSize.x * length * columns) / (columns + 1);
            for (int at = row * columns; at < std::min(count, (row + 1) * columns); ++at) {
                pen += gap;
                // Stored before the letters advance the counter, so it names the word's first box;
                // the others follow without a break, which both reveal methods rely on. If a word
                // is listed twice, the later copy's box is the one kept.
                wordIndex[list[at]] = boxes;
                for (const char letter : list[at]) {
                    CompetitionLetterBox& box = Box(boxes++);
                    box.Object().SetActive(true).SetLocalScale(1).SetLocalPosition({pen, rowY});
                    box.SetText(std::string(1, letter));
                    // A reused box may still show its letter from the previous level.
                    box.HideCharacter();
                    pen += boxSize.x;
                }
            }
            rowY -= rowSpacing + boxSize.y;
        }
        y -= height;
        subViewPositions[length] = y;
    }
    // Boxes left over from a longer level are switched off and not removed, so a later level can
    // take them up again. The panels below are treated alike.
    for (int rest = boxes; rest < std::ssize(wordGO); ++rest)
        wordGO[rest]->Object().SetActive(false);
    for (int rest = subViews; rest < std::ssize(SubViewHelpers); ++rest)
        SubViewHelpers[rest]->SetActive(false);
    ContentHeight = y;
    MaxScrollHeight = y + ViewPortSize.y;
    Log::Info(fmt::format("Max scroll height : {}", MaxScrollHeight));
}

void CompetitionModeDisplay::ScrollTo(int firstBox)
{
    // Turns a box's place into the list's place. For a box at y -5 with a height of 0.8 the target
    // is 4.2, which brings the box to -0.8, one box height below the middle of the mask. The
    // target may lie outside the list's range, as SetListY clamps it.
    CurrentRevealedPosition = {0, -(wordGO[firstBox]->Object().LocalPosition().y + boxSize.y)};
    NeedToScroll = true;
}

// A word that isn't in the index changes nothing. Letters opened earlier by RevealCharacter are
// passed over, and that method leaves the found count alone. The count goes up with every call for
// a listed word, so a word is to be passed once per level.
void CompetitionModeDisplay::RevealWord(const std::string& word, bool)
{
    const auto found = wordIndex.find(word);
    if (found == wordIndex.end())
        return;
    for (int at = found->second; at < found->second + std::ssize(word); ++at)
        if (!wordGO[at]->isShown)
            wordGO[at]->ShowCharacter();
    ScrollTo(found->second);
    if (word.size() <= std::size_t(MAX_WORD_LENGTH) && subViewDirectory[word.size()])
        subViewDirectory[word.size()]->SetDisplayFoundWord(++wordRevealCount[word.size()]);
}

void CompetitionModeDisplay::RevealCharacter(const std::string& word, int i)
{
    const auto found = wordIndex.find(word);
    if (found == wordIndex.end() || i < 0 || i >= std::ssize(word))
        return;
    // Scrolls to the word's first box and not to the letter's own, and does so even if the letter
    // is already open.
    ScrollTo(found->second);
    if (!wordGO[found->second + i]->isShown)
        wordGO[found->second + i]->ShowCharacter();
}

void CompetitionViewSwipe::OnStart()
{
    handleHeight = -0.4f;
    Handle->SetLocalPosition({Handle->LocalPosition().x, -0.4f});
}

// The distance the knot covers between the list's two ends. It needs ViewPortSize from
// InitDisplay, and SetKnotY divides by it.
float CompetitionViewSwipe::Travel() const
{
    return 0.86f * DisplayController->ViewPortSize.y;
}

void CompetitionViewSwipe::SetListY(float y)
{
    // The list moves up from 0 by at most -MaxScrollHeight, what it holds beyond the viewport; a short one stays.
    const float highest = std::max(0.f, -DisplayController->MaxScrollHeight);
    View->SetLocalPosition({View->LocalPosition().x, std::clamp(y, 0.f, highest)});
    const float scroll = DisplayController->MaxScrollHeight;
    // MaxScrollHeight is negative for a list that scrolls, so the knot goes down as the list goes
    // up: at -10, a list moved up by 5 puts the knot halfway along its travel. A value of 0 would
    // divide by zero.
    if (scroll != 0)
        Handle->SetLocalPosition(
            {Handle->LocalPosition().x, handleHeight + View->LocalPosition().y / scroll * Travel()});
}

// The reverse of SetListY: the knot leads and the list follows. With MaxScrollHeight at -10 and a
// travel of 5, a knot 1 below its top place moves the list up by 2.
void CompetitionViewSwipe::SetKnotY(float y)
{
    const float knot = std::clamp(y, handleHeight - Travel(), handleHeight);
    Handle->SetLocalPosition({Handle->LocalPosition().x, knot});
    View->SetLocalPosition(
        {View->LocalPosition().x, DisplayController->MaxScrollHeight * (knot - handleHeight) / Travel()});
}

void CompetitionViewSwipe::OnUpdate()
{
    // A reference, so the assignments below change the shared lock itself. The lock is given back
    // here as soon as the pointer is up, and a new drag starts only while nobody holds it.
    auto& owner = GameSettings::InputLocked;
    if (InputType(owner) == InputType::CompetitionViewSwipe && !Pointer::IsPressed())
        owner = InputType::None;

    const Vec2 pointer = Pointer::WorldPosition();
    if (Pointer::WentDown() && InputType(owner) == InputType::None) {
        const bool onList = bool(Collider::At(pointer, TouchAreaLayer));
        const bool onKnot = bool(Collider::At(pointer, KnotLayer));
        if (onList || onKnot)
            lastTouchPos = pointer;
        // The knot wins where both areas are hit, so one touch never drags the list and the knot
        // together.
        isTouchDown = onList && !onKnot;
        knotSlide = onKnot;
        // Taking the knot ends a running fling or glide, which would otherwise pull the list away
        // from it.
        if (knotSlide) {
            speed = 0;
            DisplayController->NeedToScroll = false;
        }
        if (isTouchDown || knotSlide)
            owner = InputType::CompetitionViewSwipe;
    }

    if (Pointer::IsPressed() && (isTouchDown || knotSlide)) {
        delta = pointer - lastTouchPos;
        lastTouchPos = pointer;
        if (knotSlide)
            SetKnotY(Handle->LocalPosition().y + delta.y);
        else
            SetListY(View->LocalPosition().y + delta.y);
        // Kept for the frame of the release, which has no movement of its own to measure. A press
        // without movement stores 0 and so can't fling.
        cachedDeltaPos = delta;
        DisplayController->NeedToScroll = false;
    } else if (isTouchDown || knotSlide) {
        // Only the last step of the drag counts, and only its direction: 0.2 up gives a speed of
        // 3, 0.1 gives none. Letting go of the knot leaves the speed alone.
        if (isTouchDown)
            speed = cachedDeltaPos.y > thresHold ? 3.f : cachedDeltaPos.y < -thresHold ? -3.f : 0.f;
        isTouchDown = knotSlide = false;
        owner = InputType::None;
    }

    if (DisplayController->NeedToScroll) {
        if (speed > 0)
            speed = 0;
        const float target = DisplayController->CurrentRevealedPosition.y;
        const float y = View->LocalPosition().y;
        // Covers a twentieth of what is left in each frame, from 0 towards 4 by way of 0.2 and
        // 0.39. Such steps alone would not arrive, so the last 0.01 is taken at once.
        const float next = std::abs(target - y) < 0.01f ? target : y + (target - y) * 0.05f;
        SetListY(next);
        // The second test ends the glide when SetListY has clamped the step. Without it, a target
        // beyond the list's end would never be reached and NeedToScroll would stay set.
        if (next == target || View->LocalPosition().y != next)
            DisplayController->NeedToScroll = false;
    }
    // The fling is counted in frames, not in time. From a speed of 3 it lasts 26 frames and adds
    // up to just under 15 units, unless the list's end stops it sooner; the cut at 0.01 lets it
    // come to rest.
    if (speed != 0) {
        SetListY(View->LocalPosition().y + speed);
        speed *= 0.8f;
        if (std::abs(speed) < 0.01f)
            speed = 0;
    }
}

} // namespace quorvel
