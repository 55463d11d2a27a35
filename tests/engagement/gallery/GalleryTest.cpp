/*
 * Drives the daily gallery and the puzzle's star bar in a running game, and checks what the player
 * is paid, what is shown and what outlives a restart. The reward tests write star, picture or
 * bonus-word counts straight into the profile, raise the win event, open the gallery and step the
 * clock to the moment of interest. Five stars complete a picture and pay 25 coins, so the tests
 * that unlock one start at three or four stars. Many waits are tuned to a stage of an animation,
 * and changing one changes what is being checked.
 */
#include "engagement/gallery/DailyChallengeGallery.h"
#include "engagement/gallery/DailyPlayerTest.h"
#include "engagement/gallery/ItemPictureGallery.h"
#include "engagement/gallery/PictureFullScreen.h"
#include "engagement/gallery/UIDailyChallenge.h"
#include "engine/canvas/Camera.h"
#include "engine/canvas/Canvas.h"
#include "engine/graphics/Image.h"
#include "engine/input/InputHold.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Saves.h"
#include "game/PlayerPrefKey.h"
#include "game/hubs/GameEvents.h"
#include "game/play/GameCore.h"
#include "game/profile/UserProfile.h"
#include "support/driver/Autoplay.h"
#include "support/driver/GameTest.h"
#include "support/driver/Sight.h"
#include "ui/coins/CoinDisplayState.h"
#include "ui/coins/CoinIncrease.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Buttons.h"
#include "ui/kit/Frames.h"
#include "ui/kit/Groups.h"

#include <fmt/format.h>

namespace quorvel {
namespace {

class GalleryTest : public DailyPlayerTest {
protected:
    // Looks the view up at each call, which also works once the gallery has closed: several tests
    // read its objects after leaving it.
    static Ref<DailyChallengeGallery> Gallery()
    {
        return UIWrapper::GetUI<DailyChallengeGallery>(UIType::DailyChallengeGallery);
    }

    /// Home, whether it leads there or to the next classic level.
    void LeaveGallery()
    {
        // Calls the handler directly instead of tapping, so it works while flights are still under
        // way. An offer may follow and has to be declined before the Home button can be looked
        // for.
        Gallery()->HandleBtnXClick();
        device.Wait(3);
        DeclineOffer(player);
        if (Sight().Find("Home"))
            player.Tap("Home");
        device.Wait(3);
    }

    /// As the home screen does after a daily win.
    void OpenAfterWin(int stars)
    {
        // The flag has to be set before the tap: with today's puzzle done, "Daily" opens the
        // gallery, otherwise it opens the puzzle itself. The win event hands over the stars that
        // the gallery then sends flying.
        GameCore::Instance()->IsDoneDailyChallengeToday = true;
        GameE().OnDailyChallengeWin(stars);
        player.Tap("Daily");
    }
};

// With 4 stars in hand and 3 won the total is 7: five go into the first picture, which pays 25
// coins, and 2 remain. The totals are read right after the gallery is left, with no wait, so they
// must be settled in that same call.
TEST_F(GalleryTest, StarsStillInFlightCountWhenThePlayerLeaves)
{
    Profile().NumberStarCollection() = 4;
    const int coins = Profile().Coin();
    OpenAfterWin(3);
    // Long enough for the stars to set off, too short for them to land.
    device.Wait(0.2f);
    Gallery()->HandleGoToAP();
    EXPECT_FALSE(UIWrapper::IsUIOpening(UIType::DailyChallengeGallery));
    EXPECT_EQ(Profile().CurrentPictureCollection(), 1);
    EXPECT_EQ(Profile().NumberStarCollection(), 2);
    EXPECT_EQ(Profile().Coin(), coins + 25);

    // The flights end on a hidden screen, and pay nothing twice.
    device.Wait(8);
    EXPECT_EQ(Profile().NumberStarCollection(), 2);
    EXPECT_EQ(Profile().Coin(), coins + 25);
}

// The same sum as above, 4 + 3 = 7, but the game is closed in mid-flight and the numbers are read
// after a relaunch, so they must have reached the save and not just the running profile.
TEST_F(GalleryTest, StarsStillInFlightCountWhenTheGameQuits)
{
    Profile().NumberStarCollection() = 4;
    const int coins = Profile().Coin();
    OpenAfterWin(3);
    device.Wait(0.2f);
    device.Close();
    device.Launch();
    device.Wait(5);
    EXPECT_EQ(Profile().CurrentPictureCollection(), 1);
    EXPECT_EQ(Profile().NumberStarCollection(), 2);
    EXPECT_EQ(Profile().Coin(), coins + 25);
}

TEST_F(GalleryTest, FlightsCutShortByLeavingLandNowhere)
{
    // A star on its way to the picture that it unlocks.
    Profile().NumberStarCollection() = 4;
    OpenAfterWin(1);
    device.Wait(1.2f);
    LeaveGallery();
    // The star was counted in the profile, but its flight was cut, so the first cell must keep the
    // type it had before; a flight that went on behind the closed gallery would change it.
    EXPECT_EQ(Gallery()->ListItemPictureGallery[0]->CurrentItemPicType(), ItemPictureType::CURRENT);

    // The unlocked picture on its way to the collection.
    Profile().NumberStarCollection() = 4;
    // The first half has already unlocked a picture. Without this reset the wait below would be
    // satisfied at once, before the second picture had set off.
    Profile().CurrentPictureCollection() = 0;
    OpenAfterWin(1);
    player.WaitUntil([] { return Profile().CurrentPictureCollection() == 1; }, "the picture unlocks");
    device.Wait(1.5f);
    ASSERT_TRUE(Gallery()->ImgPictureMove->Object().IsActive());
    LeaveGallery();
    // Asks for the object's own flag: with the gallery closed the image is out of sight anyway,
    // and only its own flag tells whether it was put away or would reappear at the next opening.
    EXPECT_FALSE(Gallery()->ImgPictureMove->Object().IsActiveSelf());
}

// With all four pictures of the month done there is nothing left to fill, so a star is worth 5
// coins: 3 stars give 15. The gallery is closed while they fly, and the sum must still arrive.
TEST_F(GalleryTest, CoinsInFlightOutliveTheGallery)
{
    // A finished month: each star flies off as coins.
    Profile().CurrentPictureCollection() = 4;
    const int coins = Profile().Coin();
    OpenAfterWin(3);
    device.Wait(1.2f);
    UIWrapper::CloseUI(UIType::DailyChallengeGallery, true);
    device.Wait(3);
    EXPECT_EQ(Profile().Coin(), coins + 15);
}

// 3 + 2 stars make exactly five, so the picture unlocks and nothing is left over. The coins are
// compared once after the landing and again after closing, because leaving also settles stars and
// must not pay for those that have landed.
TEST_F(GalleryTest, StarsThatLandArePaidOnce)
{
    Profile().NumberStarCollection() = 3;
    const int coins = Profile().Coin();
    OpenAfterWin(2);
    device.Wait(10);
    EXPECT_EQ(Profile().CurrentPictureCollection(), 1);
    EXPECT_EQ(Profile().NumberStarCollection(), 0);
    EXPECT_EQ(Profile().Coin(), coins + 25);
    // The month's name made way for the stars, and comes back with the next opening.
    EXPECT_FALSE(Gallery()->TxtMonthTitle->Object().IsActive());
    player.Tap("Close");
    EXPECT_EQ(Profile().Coin(), coins + 25);
    device.Wait(3);
    DeclineOffer(player);
    if (Sight().Find("Home"))
        player.Tap("Home");
    device.Wait(3);
    player.Tap("Daily");
    device.Wait(1);
    EXPECT_TRUE(Gallery()->TxtMonthTitle->Object().IsActive());
}

// The fixture marks this lesson as seen, so its key is set back to 0 for the lesson to run.
TEST_F(GalleryTest, TheCollectionLessonPointsAtItsButtonAsTheFirstPictureSetsOff)
{
    Preferences::SetInt(PlayerPrefKey::TutDaily5, 0);
    Profile().NumberStarCollection() = 4;
    // Stays empty until step 5 is announced, which keeps "not announced yet" apart from "announced
    // while the picture was not moving". The state is taken inside the event, since the picture
    // may have moved on by the time the wait returns.
    std::optional<bool> pictureOnItsWay;
    GameE().TutorialDailyStep.Add(owner, [&](int step, const auto&) {
        if (step == 5)
            pictureOnItsWay = Gallery()->ImgPictureMove->Object().IsActive();
    });
    OpenAfterWin(1);
    player.WaitUntil([&] { return pictureOnItsWay.has_value(); }, "the collection lesson");
    EXPECT_TRUE(*pictureOnItsWay);
}

TEST_F(GalleryTest, PlayLeavesTheGalleryAtTheTapAndBringsTodaysPuzzle)
{
    // Today's puzzle is not done here, so tapping "Daily" would go straight to the puzzle. The
    // gallery is therefore opened by hand and filled with a separate call.
    UIWrapper::OpenUI(UIType::DailyChallengeGallery);
    Gallery()->SetDataGallery(false);
    device.Wait(1);
    player.Tap("DailyPlay");
    // Checked with no wait after the tap: the gallery must be gone and input held within the tap
    // itself. Three seconds later the hold must have been released, or the puzzle could not be
    // played.
    EXPECT_FALSE(Gallery()->Object().IsActive());
    EXPECT_TRUE(InputHolds::IsAnyHeld()) << "no tap while the puzzle loads";
    device.Wait(3);
    EXPECT_EQ(GameCore::Instance()->Mode(), GameMode::DailyChallenge);
    EXPECT_TRUE(UIWrapper::IsUIOpening(UIType::UIDailyChallenge));
    EXPECT_FALSE(InputHolds::IsAnyHeld()) << InputHolds::Describe();
}

TEST_F(GalleryTest, NothingOfThePuzzleLastPlayedShowsWhileTheNextLoads)
{
    // Won yesterday, and the gallery still up when the day turns: its Play brings the new day's puzzle.
    ASSERT_EQ(PlayDailies(player, 1), 1);
    device.Wait(10);
    device.SkipDays(1);
    device.Wait(3);
    ASSERT_TRUE(Gallery()->Object().IsActive());
    player.Tap("DailyPlay");
    EXPECT_FALSE(Gallery()->Object().IsActive());
    // What each frame shows, from the tap until the puzzle is well under way, is all of today's puzzle.
    std::vector<std::vector<std::string>> frames;
    // Today's words are not known yet, so the labels of each frame are only collected here and
    // compared afterwards with those of the settled puzzle. A label that shows for a single frame
    // is enough to fail.
    for (float seconds = 0; seconds < 2; seconds += Device::FrameSeconds) {
        frames.push_back(Sight().Labels());
        device.Wait(Device::FrameSeconds);
    }
    const std::vector<std::string> today = Sight().Labels();
    // Makes sure that the reference was taken from a puzzle with its letters on the wheel; labels
    // of a half-loaded screen would prove nothing.
    ASSERT_NE(Sight().WheelLetters(), "");
    for (std::size_t frame = 0; frame < frames.size(); ++frame)
        for (const std::string& label : frames[frame])
            ASSERT_TRUE(std::ranges::find(today, label) != today.end())
                << "\"" << label << "\" at frame " << frame
                << " after the tap is not of today's puzzle: " << fmt::format("{}", fmt::join(today, ", "));

    // Left half-way and taken up again from the gallery: the board as it was left does not stand shrunk on the
    // landscape until it comes back.
    device.Wait(3);
    // One found word leaves the puzzle half done, so the next Play resumes a board instead of
    // starting a new one.
    player.Swipe(NextWord(*GameCore::Instance()));
    device.Wait(2);
    player.Tap("Home");
    device.Wait(3);
    ASSERT_TRUE(Gallery()->Object().IsActive());
    player.Tap("DailyPlay");
    // For the first 0.3 s the wheel must be empty and "200" the only label on screen. The messages
    // give the time of the frame that broke this.
    for (float seconds = 0; seconds < 0.3f; seconds += Device::FrameSeconds) {
        const Sight sight;
        ASSERT_EQ(sight.WheelLetters(), "") << seconds << " s after the tap";
        ASSERT_EQ(sight.Labels(), std::vector<std::string>{"200"}) << seconds << " s after the tap";
        device.Wait(Device::FrameSeconds);
    }
    device.Wait(3);
    EXPECT_NE(Sight().WheelLetters(), "");
    EXPECT_EQ(GameCore::Instance()->Mode(), GameMode::DailyChallenge);
}

// Pictures stand three to a row. From three full rows on, the content is one row taller than its
// full rows: 9 pictures give 3 + 1 = 4 rows, 13 give 4 + 1 = 5, 30 give 10 + 1 = 11. Below that it
// keeps two rows. The last case goes back to 7 pictures and must still find 11 rows, so the order
// of the cases matters.
TEST_F(GalleryTest, TheCollectionGrowsARowBeyondItsFullRowsAndNeverShrinks)
{
    GameCore::Instance()->IsDoneDailyChallengeToday = true;
    player.Tap("Daily");
    const float row = DailyChallengeGallery::sizeItemPicture;
    Ref<ItemImgCollection> first;
    // Each count with the content's height: two rows as made, until a third row is full.
    for (const auto& [pictures, height] :
         {std::pair{3, 2 * row}, {7, 2 * row}, {9, 4 * row}, {13, 5 * row}, {30, 11 * row}, {7, 11 * row}}) {
        Profile().IndexImgCollection().clear();
        for (int k = 0; k < pictures; ++k)
            Profile().IndexImgCollection().push_back(k);
        Gallery()->HandleBtnCollectionClick();
        device.Wait(1);
        const SceneObject& content = *Gallery()->ParentCollection;
        // Seven pictures take up three rows while the content is two rows tall, which is why the
        // reach below also considers the height of the scroll window.
        EXPECT_EQ(content.Size().y, height) << pictures;
        // Every picture can be scrolled to: none lies below what the content or its window reaches.
        const float reach = std::max(content.Size().y, Gallery()->CollectionScroll->Size().y);
        const auto& cells = Gallery()->ListImgCollection;
        // Counts active cells instead of the length of the list, because cells are reused: when 7
        // pictures follow 30, the surplus cells stay in the list and must be hidden.
        const auto shown = std::ranges::count_if(cells, [](const auto& cell) { return cell->Object().IsActive(); });
        ASSERT_EQ(shown, pictures);
        const Rect last = cells.at(static_cast<std::size_t>(pictures) - 1)->Object().WorldRect();
        const Rect top = content.WorldRect();
        // World units per canvas unit, needed because the rectangles are in world space while the
        // reach is in canvas units.
        const float unit = top.Width() / content.Size().x;
        EXPECT_LE(top.max.y - last.min.y, reach * unit + 0.5f) << pictures;
        // Its cells are kept from one opening to the next.
        if (!first)
            first = cells.front();
        EXPECT_EQ(cells.front().Get(), first.Get());
        Gallery()->HandleBtnXCollectionClick();
        device.Wait(1);
    }
}

// 4 + 2 = 6 stars give one picture and leave 1. The checkpoint first stores the 4 stars, so a
// reward that was never saved would show after the relaunch as 4 stars and no picture. Kill is
// used instead of Close so that quitting gets no chance to save.
TEST_F(GalleryTest, StarsThatLandAreSavedAsTheyLand)
{
    Profile().NumberStarCollection() = 4;
    ASSERT_TRUE(Saves::Checkpoint());
    const int coins = Profile().Coin();
    OpenAfterWin(2);
    device.Wait(10);
    // Watched to the end, and left: the game then dies before it saves anything else.
    LeaveGallery();
    device.Kill();
    device.Launch();
    device.Wait(5);
    EXPECT_EQ(Profile().CurrentPictureCollection(), 1);
    EXPECT_EQ(Profile().NumberStarCollection(), 1);
    EXPECT_EQ(Profile().Coin(), coins + 25);
}

// Three words pay 3 coins, twelve pay only 10. The same word repeated counts each time, as the
// list's length is what matters. Wins of 0 stars keep star rewards out of the sum. For the replay
// the current level drops to 5 while the highest stays at 20.
TEST_F(GalleryTest, TheDaysBonusWordsPayACoinEachUpToTen)
{
    for (const auto& [words, paid] : {std::pair{3, 3}, {12, 10}}) {
        Profile().BonusWordFoundedDailyChallenge().assign(static_cast<std::size_t>(words), "WORD");
        const int coins = Profile().Coin();
        OpenAfterWin(0);
        EXPECT_TRUE(Gallery()->HiddenWordsObj->IsActive());
        device.Wait(5);
        EXPECT_EQ(Profile().Coin(), coins + paid);
        EXPECT_FALSE(Gallery()->HiddenWordsObj->IsActive());
        EXPECT_TRUE(Gallery()->BtnCollection->Object().IsActive());
        LeaveGallery();
    }
    // Nothing for a player replaying an old classic level.
    Profile().SetCurrentLevel(5);
    const int coins = Profile().Coin();
    OpenAfterWin(0);
    device.Wait(5);
    EXPECT_EQ(Profile().Coin(), coins);
}

TEST_F(GalleryTest, TheCoinCounterRunsOnceTheLastBonusCoinHasLeftTheBox)
{
    Profile().BonusWordFoundedDailyChallenge().assign(3, "WORD");
    const Ref<CoinIncrease> counter = UIWrapper::GetCoinDisplayState()->CoinTopLeft;
    // Taken before the gallery opens, as the value that the counter must hold on to while the
    // profile is already ahead of it.
    const int shown = counter->Target();
    OpenAfterWin(0);
    ASSERT_GT(Profile().Coin(), shown) << "the coins are the player's from the start";
    // The box counts its coins away as they leave; until the last has gone, the counter keeps what it showed, though
    // the first coin is already on its way.
    std::vector<std::string> counts{Gallery()->TxtHiddenWords->Text()};
    float seconds = 0;
    // Steps frame by frame and notes the box's text only when it changes, so three words must read
    // 3, 2, 1, 0 with no number skipped. The limit of 5 seconds turns a box that never empties
    // into a failed comparison instead of an endless loop.
    for (; counts.back() != "0" && seconds < 5; seconds += Device::FrameSeconds) {
        ASSERT_EQ(counter->Target(), shown) << seconds << " s, the box reads " << counts.back();
        device.Wait(Device::FrameSeconds);
        if (const std::string& count = Gallery()->TxtHiddenWords->Text(); count != counts.back())
            counts.push_back(count);
    }
    EXPECT_EQ(counts, (std::vector<std::string>{"3", "2", "1", "0"}));
    // The stream's coins take a second to fly; the counter does not wait for them to land.
    device.Wait(0.3f);
    EXPECT_EQ(counter->Target(), Profile().Coin());
    EXPECT_FALSE(Gallery()->HiddenWordsObj->IsActive());
    EXPECT_TRUE(Gallery()->BtnCollection->Object().IsActive());
}

// The checkpoint is made before the words are added, so it holds neither them nor their coins. The
// 4 coins found after the kill must come from a save made when they were paid.
TEST_F(GalleryTest, TheBonusWordsCoinsAreSavedAsTheyArePaid)
{
    ASSERT_TRUE(Saves::Checkpoint());
    const int coins = Profile().Coin();
    Profile().BonusWordFoundedDailyChallenge().assign(4, "WORD");
    OpenAfterWin(0);
    device.Wait(5);
    LeaveGallery();
    device.Kill();
    device.Launch();
    device.Wait(5);
    EXPECT_EQ(Profile().Coin(), coins + 4);
}

// The same gallery instance may be opened on a day that is done and again on one that is not, so
// each opening has to set both buttons: Next without Play first, then Play without Next and
// without the tick.
TEST_F(GalleryTest, EveryOpeningSetsItsButtons)
{
    OpenAfterWin(0);
    EXPECT_TRUE(Gallery()->BtnNext->Object().IsActive());
    EXPECT_FALSE(Gallery()->BtnPlay->Object().IsActive());
    Gallery()->HandleBtnXClick();
    device.Wait(3);

    // The next day, with its puzzle not yet played.
    device.SkipDays(1);
    device.Wait(3);
    // The flag was set by hand for the win, so the test clears it by hand for the new day as well.
    GameCore::Instance()->IsDoneDailyChallengeToday = false;
    UIWrapper::OpenUI(UIType::DailyChallengeGallery);
    Gallery()->SetDataGallery(false);
    EXPECT_TRUE(Gallery()->BtnPlay->Object().IsActive());
    EXPECT_FALSE(Gallery()->BtnNext->Object().IsActive());
    EXPECT_FALSE(Gallery()->TickCompletedDailyChallengeToday->IsActive());
}

// The gallery has been opened once, so it exists but is hidden when the two events are raised.
// Reacting to them must not make it close the puzzle's bar, which is open at that moment.
TEST_F(GalleryTest, AHiddenGalleryLeavesThePuzzlesStarBarAlone)
{
    OpenAfterWin(0);
    LeaveGallery();
    GameCore::Instance()->IsDoneDailyChallengeToday = false;
    player.Tap("Daily");
    device.Wait(3);
    ASSERT_TRUE(UIWrapper::IsUIOpening(UIType::UIDailyChallenge));
    GameE().OnDailyChallengeDataChanged();
    GameE().OnNewDate();
    device.Wait(1);
    EXPECT_TRUE(UIWrapper::IsUIOpening(UIType::UIDailyChallenge));
}

// Runs the fixture once for each screen shape. The date repeats the base's default only because
// the screen size comes after it; GoogleTest provides the parameter before the constructor runs.
class StarBarScreenTest : public DailyPlayerTest, public testing::WithParamInterface<Vec2> {
protected:
    StarBarScreenTest() : DailyPlayerTest({2027, 1, 5, 10}, GetParam()) {}
};

TEST_P(StarBarScreenTest, TheStarBarStandsCentredUnlessThatWouldTakeItOverTheCoinCounter)
{
    player.Tap("Daily");
    device.Wait(3);
    // A found word brings the dictionary's button onto the top bar beside the back button.
    player.Swipe(NextWord(*GameCore::Instance()));
    device.Wait(2);
    const Ref<UIDailyChallenge> bar = UIWrapper::GetUI<UIDailyChallenge>(UIType::UIDailyChallenge);
    ASSERT_TRUE(bar && bar->Object().IsActive());
    const Ref<SceneObject> panel = bar->Object().Find("StarBar");
    ASSERT_TRUE(panel);
    const Rect rect = panel->WorldRect();
    const Rect view = Camera::View();
    // Both corners are tested, so no edge of the bar may leave the screen.
    EXPECT_TRUE(view.Contains(rect.min) && view.Contains(rect.max));
    const Sight sight;
    for (const char* neighbour : {"Home", "Dictionary", "Coins"}) {
        const auto target = sight.Find(neighbour);
        ASSERT_TRUE(target) << neighbour << "\n" << sight.Describe();
        // An empty intersection means no overlap. The dictionary button is among the neighbours
        // only because a word was found above.
        EXPECT_TRUE(rect.Intersection(target->Object->WorldRect()).IsEmpty())
            << neighbour << " reaches " << target->Object->WorldRect().min.x << " to "
            << target->Object->WorldRect().max.x << ", the bar " << rect.min.x << " to " << rect.max.x;
    }

    // Where the screen is wide enough it stands in the middle; where it is not, it stops a step short of the coins.
    const float unit = rect.Width() / panel->Size().x;
    const Rect coins = sight.Find("Coins")->Object->WorldRect();
    // The bar may stand in the middle if half its width plus one step fits between the centre and
    // the coin counter's left edge. Otherwise its right edge must stop exactly one step before the
    // counter.
    const bool fits = coins.min.x - view.Center().x >= rect.Width() / 2 + kit::Step * unit;
    if (fits)
        EXPECT_NEAR(rect.Center().x, view.Center().x, 0.01f * unit);
    else
        EXPECT_NEAR(coins.min.x - rect.max.x, kit::Step * unit, 0.01f * unit);
    // Width over height is about 0.56 for 540x960 and 360x640, 0.46 for 1080x2340 and 0.75 for
    // 768x1024, so only the last passes 0.7. This keeps both branches above in use.
    EXPECT_EQ(fits, GetParam().x / GetParam().y > 0.7f) << "only the 3:4 screen has room in the middle";
}

// The size becomes part of the test's name, as in 768x1024, since GoogleTest allows only letters,
// digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Shapes, StarBarScreenTest,
                         testing::Values(Vec2{540, 960}, Vec2{360, 640}, Vec2{1080, 2340}, Vec2{768, 1024}),
                         [](const auto& info) { return fmt::format("{}x{}", int(info.param.x), int(info.param.y)); });

// The bar is 400 wide with its origin in the middle, so the head stands at -200 + 400 * caught /
// 12: 3 caught give -100, 6 give 0 and 12 give 200.
TEST_F(GalleryTest, AButterflyFliesToTheFillsHeadMeasuredFromTheBarsMiddle)
{
    const Ref<UIDailyChallenge> bar = UIWrapper::OpenUI<UIDailyChallenge>(UIType::UIDailyChallenge);
    ASSERT_TRUE(bar);
    bar->SetActive(true);
    device.Wait(0.5f);
    // Expected points are worked out in the bar's own space and then converted, because the
    // position returned is in world space.
    const Affine toWorld = bar->initStarTransform->LocalToWorld();
    // 12 words: 3, 6 and 9 butterflies put the head on the three marks; none, on the bar's left end.
    for (const auto& [caught, x] : {std::pair{0, -200.f}, {3, -100.f}, {6, 0.f}, {9, 100.f}, {12, 200.f}}) {
        bar->InitDataDailyChallenge(12, caught);
        const Vec2 head = bar->GetPositionCurrentStar();
        const Vec2 expected = toWorld.Apply(Vec2{x, 0});
        EXPECT_NEAR(head.x, expected.x, 1e-3f) << caught;
        EXPECT_NEAR(head.y, bar->initStarTransform->Position().y, 1e-3f) << caught;
    }
    // One more butterfly moves it at once by a twelfth of the bar, ahead of the fill's own tween.
    bar->InitDataDailyChallenge(12, 6);
    bar->UpdateProgressBar();
    // Read with no wait. Seven of twelve is -200 + 233.3 = 33.3, that is 400 / 12, so the position
    // must follow the new count and not the fill that is still moving.
    EXPECT_NEAR(bar->GetPositionCurrentStar().x, toWorld.Apply(Vec2{400.f / 12, 0}).x, 1e-3f);
}

TEST_F(GalleryTest, TheStarBarSlidesInAndAReachedStarRisesOnItsMarkAsItsRingSpreads)
{
    const Ref<UIDailyChallenge> bar = UIWrapper::OpenUI<UIDailyChallenge>(UIType::UIDailyChallenge);
    ASSERT_TRUE(bar);
    bar->SetActive(true);
    EXPECT_NEAR(bar->PanelMove->AnchoredPosition().y, kit::TopBarY + 238, 1e-3f) << "it comes from out of sight";
    device.Wait(0.5f);
    EXPECT_NEAR(bar->PanelMove->AnchoredPosition().y, kit::TopBarY, 1e-3f);

    // 12 words: marks at 3, 6 and 9, on a quarter, a half and three quarters of the bar.
    bar->InitDataDailyChallenge(12, 2);
    EXPECT_EQ(bar->ProgressBar->Object().SizeDelta().x, 400);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(bar->TransformStars[i]->AnchoredPosition(), (Vec2{-100.f + 100.f * float(i), 0})) << i;
        EXPECT_EQ(bar->TxtStars[i]->Text(), std::to_string(3 * (i + 1)));
    }
    bar->UpdateProgressBar();
    float ring = 0;
    float flash = 0;
    // Samples one second in steps of 0.02 s and keeps the largest scales seen, as the ring and the
    // flash are both gone by the end. The ring counts only while active, so a scale left on the
    // hidden object is not taken for its peak.
    for (int frame = 0; frame < 50; ++frame) {
        device.Wait(0.02f);
        if (bar->ImgCircle->Object().IsActive())
            ring = std::max(ring, bar->ImgCircle->Object().LocalScale().x);
        flash = std::max(flash, bar->ImageStarParticle->Object().LocalScale().x);
    }
    EXPECT_NEAR(ring, 6, 0.05f);
    EXPECT_NEAR(flash, 4, 0.05f);
    EXPECT_EQ(bar->TotalStarCollect(), 1);
    EXPECT_EQ(bar->TransformStars[0]->AnchoredPosition(), (Vec2{-100, 17})) << "a reached star rises from its mark";
    EXPECT_EQ(bar->TransformStars[0]->LocalScale().x, 1);
    // A reached star's number is replaced by a single space, not by an empty text; the comparisons
    // here rely on that.
    EXPECT_EQ(bar->TxtStars[0]->Text(), " ");
    EXPECT_EQ(bar->TransformStars[1]->AnchoredPosition(), (Vec2{0, 0}));
    EXPECT_LT(bar->TransformStars[1]->LocalScale().x, 1);

    // At the win the track fades, and the stars stay whole until the view goes.
    const auto shown = [](SceneObject& object) {
        float alpha = 1;
        for (Ref<SceneObject> at(object); at; at = at->Parent())
            if (const auto group = at->Get<CanvasGroup>())
                alpha *= group->Alpha;
        return alpha;
    };
    bool faded = false;
    bar->FadeOutAnimation([&faded] { faded = true; });
    device.Wait(0.3f);
    // Halfway through, the track must have lost some alpha while the star still has exactly 1, so
    // no group above the star may be fading. After 0.6 s in all, the callback has run and the view
    // is inactive.
    EXPECT_LT(shown(bar->ProgressBar->Object()), 0.9f);
    EXPECT_EQ(shown(*bar->TransformStars[0]), 1);
    device.Wait(0.3f);
    EXPECT_TRUE(faded);
    EXPECT_FALSE(bar->Object().IsActive());
}

// With 12 words the marks are 3, 6 and 9, so 9 caught give three stars, 5 give one and 0 give
// none. With 2 words a quarter is less than one and drops to 0, so the first star is reached with
// nothing caught. A count of zero is shown as a space.
TEST_F(GalleryTest, TheStarBarSetsUpFromTheButterfliesAlreadyCaughtAndHidesBehindTheShop)
{
    const Ref<UIDailyChallenge> bar = UIWrapper::OpenUI<UIDailyChallenge>(UIType::UIDailyChallenge);
    ASSERT_TRUE(bar);
    bar->SetActive(true);
    device.Wait(0.5f);
    struct Case {
        int words;
        int caught;
        int stars;
        const char* count;
    };
    // A resumed level, the next day's level with nothing caught yet, and two words, whose first mark is at none.
    for (const auto& [words, caught, stars, count] :
         {Case{12, 9, 3, "9"}, Case{12, 5, 1, "5"}, Case{12, 0, 0, " "}, Case{2, 0, 1, " "}}) {
        bar->InitDataDailyChallenge(words, caught);
        const std::string name = fmt::format("{} of {}", caught, words);
        EXPECT_EQ(bar->TotalStarCollect(), stars) << name;
        EXPECT_EQ(bar->TxtCurrentStar->Text(), count) << name;
        EXPECT_NEAR(bar->ProgressBar->Fraction(), float(caught) / float(words), 1e-5f) << name;
        // Exactly the stars already reached have lost their number: with one star the first is
        // blank and the other two still show theirs.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(bar->TxtStars[i]->Text() == " ", i < stars) << name << ", star " << i;
    }

    GameE().OnShopOpened();
    // The panel's own flag is checked, since it is the panel that hides behind the shop and
    // returns when the shop closes.
    EXPECT_FALSE(bar->PanelMove->IsActiveSelf()) << "the bar shows over the shop";
    GameE().OnShopClosed();
    EXPECT_TRUE(bar->PanelMove->IsActiveSelf());
}

TEST_F(GalleryTest, AnEmptyCollectionSaysHowToFillIt)
{
    GameCore::Instance()->IsDoneDailyChallengeToday = true;
    player.Tap("Daily");
    player.Tap("Collection");
    player.Expect("Build up your photo collection");
    // The back key takes away just the collection; the Close tapped afterwards must still find the
    // gallery open.
    player.Press(Key::Escape);
    device.Wait(1);
    player.ExpectNo("Build up your photo collection");
    player.Tap("Close");
    EXPECT_FALSE(UIWrapper::IsUIOpening(UIType::DailyChallengeGallery));
}

TEST_F(GalleryTest, TheCollectionAndTheInfoPopupGrowPastTheirSizeAndShrinkAwayBeforeTheyHide)
{
    GameCore::Instance()->IsDoneDailyChallengeToday = true;
    player.Tap("Daily");
    device.Wait(1);
    // What the two popups differ in: how to open them, how far they overshoot, and their timings.
    // The collection peaks at 1.05 and takes 0.2 + 0.3 = 0.5 s to go, the info popup peaks at 1.1
    // and takes 0.1 + 0.2 = 0.3 s.
    struct Panel {
        Ref<SceneObject> panel;
        Ref<Image> frame;
        std::function<void()> open;
        float past;
        /// Seconds to grow past the size, and to settle or to go.
        float grow, settle;
    };
    const Ref<DailyChallengeGallery> gallery = Gallery();
    // An index of -1 opens the info popup, whereas 0 in a later test opens a picture.
    for (const Panel& each : {Panel{gallery->CollectionPanel, gallery->CollectionFrame,
                                    [&] { gallery->HandleBtnCollectionClick(); }, 1.05f, 0.2f, 0.3f},
                              Panel{gallery->PanelPopupInfo, gallery->PopupInfoFrame,
                                    [&] { gallery->HandlePlayDailyChallenge(-1); }, 1.1f, 0.1f, 0.2f}}) {
        SCOPED_TRACE(each.panel->Name());
        const auto scale = [&] { return each.frame->Object().LocalScale().x; };
        each.open();
        EXPECT_NEAR(scale(), 0, 0.01f) << "it starts from nothing";
        float peak = 0;
        for (int frame = 0; frame < 60; ++frame) {
            device.Step();
            peak = std::max(peak, scale());
        }
        EXPECT_NEAR(peak, each.past, 0.01f);
        EXPECT_FLOAT_EQ(scale(), 1);

        // Its close button, as the back key presses it.
        player.Press(Key::Escape);
        // Cleared so that the overshoot is measured afresh: on closing, the frame grows past its
        // size once more before it shrinks.
        peak = 0;
        float shown = 0;
        // Measures how long the panel stays active after the key, giving up at 2 s so that a panel
        // that never hides fails the comparison below.
        for (; each.panel->IsActiveSelf() && shown < 2; shown += Device::FrameSeconds) {
            peak = std::max(peak, scale());
            device.Step();
        }
        EXPECT_NEAR(peak, each.past, 0.01f);
        EXPECT_NEAR(shown, each.grow + each.settle, 0.05f) << "it hides once it has shrunk away";
    }
}

// 999 and -3 have no picture, so only 5 and 6 get a cell. The unknown numbers must not leave empty
// cells behind, and a remaining picture must still open.
TEST_F(GalleryTest, TheCollectionSkipsNumbersItHasNoPictureFor)
{
    Profile().IndexImgCollection() = {999, 5, -3, 6};
    GameCore::Instance()->IsDoneDailyChallengeToday = true;
    player.Tap("Daily");
    player.Tap("Collection");
    EXPECT_EQ(Gallery()->ListImgCollection.size(), 2u);
    player.Tap("CollectionPicture");
    device.Wait(1);
    EXPECT_TRUE(Gallery()->PictureFullScreenInstance->Object().IsActive());
}

TEST_F(GalleryTest, TheBackKeyPutsAnOpenPictureAwayFirst)
{
    Profile().CurrentPictureCollection() = 1;
    Profile().IndexImgCollection() = {0};
    GameCore::Instance()->IsDoneDailyChallengeToday = true;
    player.Tap("Daily");
    // Two ways to the same full-screen picture: from the gallery itself and from the collection.
    // The collection comes last because it stays open under the picture, and the check after the
    // loop needs it there.
    const std::function<void()> openings[] = {[] { Gallery()->HandlePlayDailyChallenge(0); },
                                              [this] {
                                                  player.Tap("Collection");
                                                  player.Tap("CollectionPicture");
                                              }};
    for (const auto& open : openings) {
        open();
        device.Wait(1);
        ASSERT_TRUE(Gallery()->PictureFullScreenInstance->Object().IsActive());
        player.Press(Key::Escape);
        device.Wait(1);
        EXPECT_FALSE(Gallery()->PictureFullScreenInstance->Object().IsActive());
        EXPECT_TRUE(UIWrapper::IsUIOpening(UIType::DailyChallengeGallery));
    }
    // Then the collection goes, and the gallery stays.
    player.Press(Key::Escape);
    device.Wait(1);
    EXPECT_FALSE(Gallery()->CollectionPanel->IsActive());
    EXPECT_TRUE(UIWrapper::IsUIOpening(UIType::DailyChallengeGallery));
}

// The picture, the collection and the gallery lie on top of one another when the automatic play
// starts, and it must get past all three. Level 20 is the current level set by the fixture.
TEST_F(GalleryTest, PlayGoesOnFromAPictureShownWhole)
{
    Profile().IndexImgCollection() = {5};
    GameCore::Instance()->IsDoneDailyChallengeToday = true;
    player.Tap("Daily");
    player.Tap("Collection");
    player.Tap("CollectionPicture");
    device.Wait(1);
    EXPECT_NO_THROW(PlayLevels(player, 1));
    player.Expect("LEVEL 20 COMPLETE");
}

} // namespace
} // namespace quorvel
