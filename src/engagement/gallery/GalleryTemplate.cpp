// The gallery's look: the month's title and four cells over the daily landscape, its buttons, and the popups that
// open over it.

#include "engagement/gallery/DailyChallengeGallery.h"
#include "engagement/gallery/ItemPictureGallery.h"
#include "engagement/gallery/PictureFullScreen.h"
#include "engine/canvas/Canvas.h"
#include "theme/Landscapes.h"
#include "ui/kit/Kit.h"
#include "ui/tutorial/GameSettingsTutorial.h"

namespace quorvel {

namespace {

// Shared by the four cells and by the hidden ImgPictureMove, so the moving picture has exactly a
// cell's size. With the gap, the grid measures 948 by 1236 units.
constexpr Vec2 CellSize{456, 600};
constexpr float CellGap = 36;
// Lifts the grid's middle above the screen's centre: the rows' centres stand at 72 + 318 = 390 and
// 72 - 318 = -246.
constexpr float GridY = 72;
/// Of the two buttons' middle line, above the banner.
constexpr float ButtonsY = kit::BannerHeight + 150;
// One place for both the Photos button and the bonus word count, which therefore cover each other
// if both are shown.
constexpr float CollectionX = 480;

} // namespace

// Composing a piece also fills the members whose addresses it was given. Anything that reads such
// a member, like the calls on TxtHiddenWords and on the scroll view, has to come after the Compose
// that creates it.
void DailyChallengeGallery::Build()
{
    using namespace kit;
    using namespace theme;
    // Cells run left to right, then down. Half a column step is (456 + 36) / 2 = 246, so cell 0 is
    // centred at (-246, 390), cell 1 at (246, 390), cell 2 at (-246, -246) and cell 3 at (246,
    // -246).
    const auto cell = [this](int i) {
        const Vec2 at{(i % 2 == 0 ? -1 : 1) * (CellSize.x + CellGap) / 2,
                      GridY + (i < 2 ? 1 : -1) * (CellSize.y + CellGap) / 2};
        return ItemPictureGallery::Template(&ListItemPictureGallery.at(i), CellSize) | At(Anchor::Center, at);
    };
    const auto calendar = Stack(
        Raised{.shape = RoundedBox(2 * Step), .finish = Plain, .depth = 8},
        Text{.into = &TxtMonthCalendar, .style = OneLine(OnPaper(TextSize::Small, Berry))} | At(Anchor::Top, {0, -30}),
        Text{.into = &TxtDayCalendar, .style = OneLine(OnPaper(TextSize::Heading))} | At(Anchor::Center, {0, -14}),
        Stack(Surface{.shape = Disc(), .color = Leaf},
              Picture{.sprite = Icon::Tick(), .size = {48, 48}, .tint = White}) |
            Size({72, 72}) | Into(&TickCompletedDailyChallengeToday) | At(Anchor::BottomRight, {-6, 6}));
    const auto bonusWords =
        Row(Surface{.shape = Pill(), .color = Shade},
            RewardChip{.icon = Emoji::BonusWord(), .amountInto = &TxtHiddenWords, .style = OnScenery(TextSize::Body)}) |
        Padding(Insets::Symmetric(3 * Step, Step));
    // The three stars start hidden with no place of their own. They share the flying reward order
    // with ImgPictureMove; the full-screen viewer gets one more than that, to open above them.
    const auto stars = [this](int i) {
        return Picture{.into = &StarObj.at(i), .sprite = Art::Star(), .size = {120, 120}} |
               kit::Order(theme::Order::FlyingReward) | Hidden();
    };

    // Play and Next stand on the same spot, and Next starts hidden, as does the bonus word count
    // over the Photos button. Code that shows one of a pair has to hide the other.
    Compose(Screen{}, Backdrop{.into = &Landscape, .picture = DailyLandscape()},
            IconButton{.name = "Close", .drawing = Icon::Close(), .onClick = [this] { HandleBtnXClick(); }} |
                At(Anchor::TopLeft, {CornerX, TopBarY}) | OnBackKey(),
            calendar | Size({168, 180}) | At(Anchor::Top, {0, TopBarY - 36}),
            Text{.into = &TxtMonthTitle, .style = OneLine(OnScenery(TextSize::Title))} | At(Anchor::Top, {0, -336}),
            cell(0), cell(1), cell(2), cell(3),
            kit::Button{.into = &BtnPlay,
                        .name = "DailyPlay",
                        .text = "Play",
                        .size = Large,
                        .onClick = [this] { HandlePlayDailyChallenge(-1); }} |
                At(Anchor::Bottom, {0, ButtonsY}),
            kit::Button{.into = &BtnNext,
                        .name = "GalleryNext",
                        .text = "Next",
                        .size = Large,
                        .onClick = [this] { HandleGoToAP(); }} |
                At(Anchor::Bottom, {0, ButtonsY}) | Hidden(),
            IconButton{.into = &BtnCollection,
                       .name = "Collection",
                       .icon = Emoji::Picture(),
                       .caption = "Photos",
                       .onClick = [this] { HandleBtnCollectionClick(); }} |
                With<Canvas>() | At(Anchor::Bottom, {CollectionX, ButtonsY}),
            bonusWords | Into(&HiddenWordsObj) | At(Anchor::Bottom, {CollectionX, ButtonsY}) | Hidden(), stars(0),
            stars(1), stars(2),
            Picture{.into = &ImgPictureMove, .size = CellSize} | kit::Order(theme::Order::FlyingReward) | Hidden());
    TxtHiddenWords->SetInlineSprites(InlineSprites());
    Bind<GalleryUiPort>(*this);

    // Each popup is a child of its own that fills the gallery, is built while active and is then
    // switched off. Showing it later needs only SetActive on the kept reference.
    SceneObject& info = Object().AddChild("PanelPopupInfo");
    info.Fill();
    kit::Compose(
        info, Dialog{.heading = "Daily Puzzle", .onClose = [this] { HandleClosePopupInfo(); }, .card = &PopupInfoFrame},
        Body{.into = &TxtContentPopup},
        kit::Button{.name = "OK", .text = "OK", .onClick = [this] { HandleClosePopupInfo(); }});
    PanelPopupInfo = info.SetActive(false);

    SceneObject& collection = Object().AddChild("CollectionPanel");
    collection.Fill();
    // Needed only while building: the content and the scroll's object are taken from it below and
    // kept in members.
    Ref<ScrollView> scroll;
    kit::Compose(
        collection,
        Dialog{.heading = "Your Photos", .onClose = [this] { HandleBtnXCollectionClick(); }, .card = &CollectionFrame},
        Note{.into = &TxtCollectionEmpty}, Scroll{.into = &scroll, .height = 3.5f * sizeItemPicture});
    // Made two rows high; a third shows below them, and more make it grow.
    ParentCollection = scroll->Content().SetSizeDelta({0, 2 * sizeItemPicture});
    CollectionScroll = scroll->Object();
    CollectionPanel = collection.SetActive(false);

    (PictureFullScreen::Template(&PictureFullScreenInstance) | kit::Order(theme::Order::FlyingReward + 1))
        .Build(Object());
}

// Lifts the button just above the tutorial's layer. It can be lifted alone because Build gave it a
// canvas of its own; GetOrAdd finds that one again.
void DailyChallengeGallery::SetupLayerTutorialBtnCollection()
{
    Canvas& canvas = BtnCollection->Object().GetOrAdd<Canvas>();
    canvas.SortingOrder = GameSettingsTutorial::LAYER_TUTORIAL + 1;
    // While lifted, the button is only to be seen: its canvas takes no hits.
    canvas.HitTest = false;
}

// Undoes both changes of SetupLayerTutorialBtnCollection. Resetting the order alone would leave
// the button deaf to taps.
void DailyChallengeGallery::ResetLayerTutorialBtnCollection()
{
    Canvas& canvas = BtnCollection->Object().GetOrAdd<Canvas>();
    // Emptied, not set to zero: a zero would still be an explicit order.
    canvas.SortingOrder.reset();
    canvas.HitTest = true;
}

} // namespace quorvel
