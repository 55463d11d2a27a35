#include "engine/canvas/Camera.h"
#include "engine/canvas/Graphic.h"
#include "engine/graphics/Image.h"
#include "events/race/UIWordRace.h"
#include "events/race/WordRaceManager.h"
#include "game/hubs/GameEvents.h"
#include "game/profile/UserProfile.h"
#include "support/driver/Autoplay.h"
#include "support/driver/GameTest.h"
#include "support/driver/Progress.h"
#include "ui/framework/UIWrapper.h"

#include <optional>

namespace quorvel {
namespace {

/// Where a graphic is drawn, in the world.
std::optional<Rect> DrawnAt(const Graphic& graphic)
{
    std::vector<PlacedGraphic> placed;
    PlaceGraphics(placed);
    for (const PlacedGraphic& item : placed) {
        if (item.graphic == &graphic)
            return item.toWorld.Apply(item.rect);
    }
    return std::nullopt;
}

/// The lane's card: the picture drawn under all of its row.
std::optional<Rect> CardOf(const UserWordRace& lane)
{
    const Ref<SceneObject> row = lane.display->Find("ListRow");
    const Ref<Image> card = row ? row->Get<Image>() : nullptr;
    return card ? DrawnAt(*card) : std::nullopt;
}

TEST_F(GameTest, TheRaceScreenKeepsItsLanesAlikeInsideTheBoardWithEachTrainWhereItsRacerStands)
{
    device.SkipDays(3); // to the Friday of a race week
    ReachLevel(player, 25);
    UserProfile::Instance()->SetHighestLevel(25);
    GameE().OnUserBackToMainMenu();
    player.WaitUntil([] { return WordRaceManager::Instance() && WordRaceManager::Instance()->IsActive(); },
                     "the race is on");
    player.Expect("Start race");
    player.Tap("Start race");
    player.Expect("Beat 12 levels");
    player.Tap("Continue");
    PlayLevels(player, 3);
    device.Wait(4);
    Settle(player);
    player.Tap("Word race");
    device.Wait(12);
    const Ref<UIWordRace> screen = UIWrapper::GetUI<UIWordRace>(UIType::UIWordRace);
    ASSERT_TRUE(screen);

    // The board and its field are drawn over their whole rectangles, never as a picture in their middle.
    for (const Image* board : {screen->racingBoardImage.Get(), screen->racingBoardInnerImage.Get()})
        EXPECT_EQ(board->Type, ImageType::Simple) << board->Object().Name();
    const std::optional<Rect> board = DrawnAt(*screen->racingBoardImage);
    ASSERT_TRUE(board);
    const float scale =
        screen->racingBoardImage->BorderScale * board->Height() / screen->racingBoardImage->Object().Size().y;
    const Insets border = screen->racingBoardImage->Picture.Border();

    std::optional<Rect> first;
    for (const Ref<UserWordRace>& lane : screen->userCards) {
        SCOPED_TRACE(lane->nameText->PlainText());
        const std::optional<Rect> card = CardOf(*lane);
        ASSERT_TRUE(card);
        first = first.value_or(*card);
        EXPECT_NEAR(card->Width(), first->Width(), 0.5f) << "every card is as large as the others";
        EXPECT_NEAR(card->Height(), first->Height(), 0.5f);
        EXPECT_LE(card->max.y, board->max.y - border.top * scale) << "below the board's garland";
        EXPECT_GE(card->min.y, board->min.y + border.bottom * scale - 0.01f) << "above its verge";
        const std::optional<Rect> name = DrawnAt(*lane->nameText);
        const std::optional<Rect> train = DrawnAt(*lane->trainImage);
        ASSERT_TRUE(name && train);
        EXPECT_GE(name->min.y, train->max.y - 0.01f) << "the name stands clear of the train";
    }

    // The player, 3 levels of 12 on, is a quarter of the way from the start, where the others wait.
    const float start = DrawnAt(*screen->userCards[1]->trainImage)->min.x;
    EXPECT_NEAR(start, DrawnAt(*screen->userCards[1]->loopRailImage)->min.x, 0.01f) << "the others wait at the start";
    const float track = DrawnAt(*screen->userCards[0]->loopRailImage)->Width();
    const float flag = DrawnAt(*screen->userCards[0]->finishFlagImage)->min.x;
    const float travel = flag - (start + DrawnAt(*screen->userCards[0]->trainImage)->Width());
    EXPECT_GT(travel, track / 3) << "the train has room to run";
    EXPECT_NEAR(DrawnAt(*screen->userCards[0]->trainImage)->min.x - start, travel / 4, travel / 20);
    EXPECT_LE(DrawnAt(*screen->userCards[0]->trainImage)->max.x, flag) << "short of the flag";
}

/// The race's board in a 9:16 window of each size.
class RaceBoardSizes : public GameTest, public ::testing::WithParamInterface<Vec2> {
protected:
    RaceBoardSizes() : GameTest(GetParam(), DateTime(2027, 1, 8, 10)) {}
};

INSTANTIATE_TEST_SUITE_P(, RaceBoardSizes, ::testing::Values(Vec2{360, 640}, Vec2{540, 960}, Vec2{1080, 2340}),
                         [](const auto& size) {
                             return std::to_string(int(size.param.x)) + "x" + std::to_string(int(size.param.y));
                         });

TEST_P(RaceBoardSizes, TheBoardsTitleIsWholeAndItsButtonsStandAboveTheBanner)
{
    ReachLevel(player, 25);
    UserProfile::Instance()->SetHighestLevel(25);
    GameE().OnUserBackToMainMenu();
    player.WaitUntil([] { return WordRaceManager::Instance() && WordRaceManager::Instance()->IsActive(); },
                     "the race is on");
    player.Tap("Start race");
    player.Expect("Beat 12 levels");
    device.Wait(1);
    const Ref<UIWordRace> screen = UIWrapper::GetUI<UIWordRace>(UIType::UIWordRace);
    ASSERT_TRUE(screen);
    const Rect view = Camera::View();
    // The bottom 7 % stays free for the banner.
    const float bannerTop = view.min.y + view.Height() * 0.07f;
    const Rect title = screen->title->Object().Parent()->WorldRect();
    EXPECT_LE(title.max.y, view.max.y) << "the title's pill is cut at the top";
    EXPECT_GE(title.min.y, view.min.y);
    for (const char* name : {"Race info", "Continue"}) {
        const Ref<SceneObject> button = screen->Object().Find(name);
        ASSERT_TRUE(button) << name;
        EXPECT_GE(button->WorldRect().min.y, bannerTop) << name << " runs under the banner";
    }
}

} // namespace
} // namespace quorvel
