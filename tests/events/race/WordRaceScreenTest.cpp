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
#include "ui/coins/CoinDisplayState.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Frames.h"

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
    EXPECT_FALSE(UIWrapper::GetCoinDisplayState()->Object().IsActiveSelf()) << "the coin counter steps aside";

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

    UIWrapper::CloseUI(UIType::UIWordRace);
    device.Wait(1);
    EXPECT_TRUE(UIWrapper::GetCoinDisplayState()->Object().IsActiveSelf()) << "and comes back as the race closes";
}

/// A window's size, and the figures that the board takes there: the phone's at 16:9 or taller, the tablet's at 4:3,
/// and at 2:3 the values five eighths of the way from the one to the other.
struct RaceShape {
    Vec2 size;
    float panelTopInset;
    float descriptionY;
    int listBottomSpacing;
    float continueY;
    /// The board's scale before it is fitted: 1.16, times the canvas's widening past 16:9.
    float boardScale;
    /// Whether the board keeps that scale in the window.
    bool keepsScale;
};

class RaceBoardSizes : public GameTest, public ::testing::WithParamInterface<RaceShape> {
protected:
    RaceBoardSizes() : GameTest(GetParam().size, DateTime(2027, 1, 8, 10)) {}

    /// The race screen, opened from the home screen's intro.
    Ref<UIWordRace> OpenRace()
    {
        ReachLevel(player, 25);
        UserProfile::Instance()->SetHighestLevel(25);
        GameE().OnUserBackToMainMenu();
        player.WaitUntil([] { return WordRaceManager::Instance() && WordRaceManager::Instance()->IsActive(); },
                         "the race is on");
        player.Tap("Start race");
        player.Expect("Beat 12 levels");
        device.Wait(1);
        return UIWrapper::GetUI<UIWordRace>(UIType::UIWordRace);
    }
};

INSTANTIATE_TEST_SUITE_P(, RaceBoardSizes,
                         ::testing::Values(RaceShape{{360, 640}, 0, -78, 20, 220, 1.16f, false},
                                           RaceShape{{540, 960}, 0, -78, 20, 220, 1.16f, false},
                                           RaceShape{{1080, 2340}, 0, -78, 20, 220, 1.16f, true},
                                           RaceShape{{768, 1024}, 120, -38, -20, 230, 1.16f * 4 / 3, false},
                                           RaceShape{{600, 900}, 75, -53, -5, 226.25f, 1.16f * 16 / 9 * 2 / 3, false}),
                         [](const auto& shape) {
                             return std::to_string(int(shape.param.size.x)) + "x" +
                                    std::to_string(int(shape.param.size.y));
                         });

TEST_P(RaceBoardSizes, TheBoardTakesTheFiguresOfTheWindowsShapeAndShrinksOnlyWhereTheyWouldRunPastTheWindow)
{
    const RaceShape& shape = GetParam();
    const Ref<UIWordRace> screen = OpenRace();
    ASSERT_TRUE(screen);
    const RaceBoardLayout& figures = screen->layout;
    EXPECT_NEAR(figures.panelTopInset, shape.panelTopInset, 0.01f);
    EXPECT_NEAR(figures.descriptionY, shape.descriptionY, 0.01f);
    EXPECT_EQ(figures.listBottomSpacing, shape.listBottomSpacing);
    EXPECT_NEAR(figures.continueY, shape.continueY, 0.01f);
    if (shape.keepsScale)
        EXPECT_NEAR(figures.boardScale, shape.boardScale, 0.001f);
    else
        EXPECT_LT(figures.boardScale, shape.boardScale) << "the board as its figures ask would run past the window";

    // As drawn: the board at its scale, the time left and the description at their own size, the panel as tall as
    // the scaled board less its figure, the lanes' column ending its figure below the last lane, and the continue
    // button's middle its figure above the card's bottom.
    const Ref<SceneObject> card = screen->Object().Find("Card");
    ASSERT_TRUE(card);
    const Rect cardRect = card->WorldRect();
    const float unit = cardRect.Width() / card->SizeDelta().x;
    const Rect board = screen->racingBoardParent->WorldRect();
    EXPECT_NEAR(board.Width() / unit, screen->racingBoardParent->SizeDelta().x * figures.boardScale, 0.5f);
    EXPECT_NEAR(screen->descriptionTxt->Object().WorldRect().Height() / unit, 150, 0.5f);
    EXPECT_NEAR(screen->middlePanelTransform->WorldRect().Height() / unit,
                board.Height() / unit - figures.panelTopInset, 0.5f);
    EXPECT_EQ(screen->usersVerticalLayoutGroup->Options().padding.bottom, float(figures.listBottomSpacing));
    // The continue button stands beside the info button, and shows only once the lanes have run.
    const Rect button = screen->Object().Find("Race info")->WorldRect();
    EXPECT_NEAR((button.Center().y - cardRect.min.y) / unit, figures.continueY, 0.5f);

    // The card and the board inside it stay in the window, and clear of the top bar.
    const Rect view = Camera::View();
    EXPECT_GE(cardRect.min.y, view.min.y);
    EXPECT_LE(cardRect.max.y, view.max.y + kit::TopBarY * unit);
    EXPECT_GE(board.min.x, cardRect.min.x);
    EXPECT_LE(board.max.x, cardRect.max.x);
}

TEST_P(RaceBoardSizes, TheBoardsTitleIsWholeAndItsButtonsStandAboveTheBanner)
{
    const Ref<UIWordRace> screen = OpenRace();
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
