/*
 * Builds and runs the mole event's lucky wheel, the panels that take its place, the mole intro,
 * and the registration of the weekly views. The manager owns tokens, spins and prizes: a tap is
 * passed to it, and the view changes when its signals, hooked up in AddListener, come back. A spin
 * goes from InitUISpinningAnimation through OnWheelStopped to initUIAfterDoneSpin, which shows the
 * prize; skipping or hiding the wheel enters the same ending early. isSpinning gates taps, closing
 * and the button row, so it has to change before RedrawTokens is called. ShowOnly keeps the five
 * panels exclusive, and ads go through a wait flag that lets one request run at a time.
 */
#include "engine/canvas/Canvas.h"
#include "engine/core/Time.h"
#include "events/ads/RewardedAdWait.h"
#include "events/ports/RewardedAdsPort.h"
#include "events/weekly/BoardPieces.h"
#include "events/weekly/WEScreens.h"
#include "game/AdsPlacement.h"
#include "game/GameSettings.h"
#include "game/hubs/GameEvents.h"
#include "game/ports/SoundPort.h"
#include "game/profile/UserProfile.h"
#include "ui/coins/CoinEffect.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/framework/UIWrapper.h"
#include "ui/framework/ViewRegistry.h"
#include "ui/kit/Kit.h"
#include "ui/screens/popups/PopupMessage.h"
#include "ui/sound/SoundManager.h"

#include <cmath>

namespace quorvel {
namespace {

// Fetched afresh at each use rather than stored, and it can be null, so callers test it before
// they reach through it.
Ref<WEManager> Manager()
{
    return WEManager::Instance();
}

/// The prize's icon among the game's inline sprites: hints, bullseyes, firecrackers, coins, bees, tokens.
std::string PrizeIcon(int id)
{
    // Indexed by prize id and holding the position in the inline sprite sheet, whose order differs
    // from that of the ids: id 0 gives "<sprite=2>" and id 3 gives "<sprite=0>". A label shows the
    // icon once it has been given theme::InlineSprites(), as Build does for TxtValue.
    constexpr int sprites[] = {2, 4, 3, 0, 5, 1};
    // An id outside 0 to 5 falls back to the coin, as the default of PrizeSprite does, so the icon
    // and the big picture agree.
    return id >= 0 && id < 6 ? "<sprite=" + std::to_string(sprites[id]) + ">" : "<sprite=0>";
}

// The base of the wheel's layout: the decoration, bulbs, rays and pointer scale or shift with it,
// while SlotRadius, MoleSize and LowerBodySize are plain numbers to adjust by hand. At 760 the
// decoration comes to 893 and the bulbs' radius to 361.
constexpr float WheelSize = 760;
/// The decoration around the wheel, the mole beside it and the stand under it.
constexpr float DecorSize = WheelSize * 940 / 800;
constexpr Vec2 MoleSize{230, 230};
constexpr Vec2 LowerBodySize{480, 180};
constexpr float SlotRadius = 270;
/// The bulbs sit on the rim of the border's picture.
constexpr float BulbRadius = WheelSize * 0.475f;
constexpr Color BulbOn = Color::FromRgb(0xFFF3C9);
constexpr Color BulbOff = Color::FromRgb(0xB86F00);

/// The prizes' pictures by prize id: hints, bullseyes, firecrackers, coins, bees, tokens.
Sprite PrizeSprite(int id)
{
    // The ids have to keep the same meaning here, in PrizeIcon's table and in FlyPrize, which
    // tests for 3 as coins. Id 3 has no case of its own and reaches the coin through the default,
    // together with unknown and negative ids.
    switch (id) {
    case 0: return theme::Emoji::Hint();
    case 1: return theme::Emoji::Bullseye();
    case 2: return theme::Emoji::Firecracker();
    case 4: return theme::Emoji::Bee();
    case 5: return theme::Emoji::EventToken();
    default: return theme::Emoji::Coin();
    }
}

/// Where a point `radius` from the middle lies, `degrees` clockwise of the top.
Vec2 OnRim(float radius, float degrees)
{
    // Turns a clockwise angle from the top into the usual counterclockwise angle from the right.
    // With radius 300, 0 degrees gives (0, 300), 90 gives (300, 0), and slot 1 at 36 degrees gives
    // about (176, 243).
    const float radians = (90 - degrees) * 3.14159265f / 180;
    return {radius * std::cos(radians), radius * std::sin(radians)};
}

/// The quartic ease-out that the wheel slows down by.
float OutQuart(float t)
{
    // Maps 0 to 0 and 1 to 1 with most of the way made early: at t = 0.5 the rest is 0.5, its
    // fourth power 0.0625, and the result 0.9375. The wheel therefore spends the second half of
    // its time on the last sixteenth of the turn.
    const float rest = 1 - t;
    return 1 - rest * rest * rest * rest;
}

} // namespace

void PrepareLuckyWheel(float worldUnitsPerCanvasUnit)
{
    // Each picture is prepared only if the theme has it, so a type without pictures of its own
    // costs nothing here.
    if (const Sprite background = ThemeManager::GetThemeBackground())
        kit::PrepareBackdrop(background);
    if (const Sprite decor = ThemeManager::GetTopDecor())
        decor.Prepare(decor.Size() * worldUnitsPerCanvasUnit);
    // The wheel's own pictures, as they are drawn once it has grown in.
    const auto contained = [worldUnitsPerCanvasUnit](const Sprite& picture, Vec2 box) {
        // Repeats the fit of ImageType::Contain, so that the raster has the size that will be
        // drawn: a 400 by 200 picture in a 760 by 760 box is scaled by min(1.9, 3.8) = 1.9 to 760
        // by 380. The size test keeps the division away from zero.
        if (const Vec2 size = picture.Size(); picture && size.x > 0 && size.y > 0)
            picture.Prepare(size * std::min(box.x / size.x, box.y / size.y) * worldUnitsPerCanvasUnit);
    };
    // The boxes are the constants that BuildWheel also uses. A size changed in one place alone
    // would prepare a raster that doesn't match the drawing.
    contained(ThemeManager::GetSpriteWheelInner(), {WheelSize, WheelSize});
    contained(ThemeManager::GetSpriteWheelCircle(), {WheelSize, WheelSize});
    contained(ThemeManager::GetSpriteWheelDecor(), {DecorSize, DecorSize});
    contained(ThemeManager::GetSpriteWheelMole(), MoleSize);
    contained(ThemeManager::GetSpriteWheelLowerBody(), LowerBodySize);
}

// The bulbs.

void Bulb::ChanceBulbStatus(bool isOn)
{
    // Sets the tint at once and keeps no state; the alternation lives in the wheel's
    // TriggerWheelBorderEffect.
    for (const Ref<Image>& bulb : Bulbs)
        bulb->Tint = isOn ? BulbOn : BulbOff;
}

// Lays one bulb per slot, evenly around the rim. The wheel calls it with 0 and with half a slot,
// so the big bulbs stand at 0, 36, 72 degrees and the small ones between them at 18, 54, 90.
Bulb& Bulb::Build(SceneObject& parent, std::string name, float firstDegrees, float size)
{
    SceneObject& row = parent.AddChild(std::move(name));
    Bulb& bulbs = row.Add<Bulb>();
    for (int i = 0; i < UILuckyWheel::Slots; ++i) {
        Image& bulb = row.AddChild<Image>("Bulb", theme::Art::Glow(), BulbOff);
        bulb.Object()
            .SetSizeDelta({size, size})
            .SetLocalPosition(OnRim(BulbRadius, firstDegrees + float(i) * UILuckyWheel::SlotDegrees));
        bulbs.Bulbs.push_back(bulb);
    }
    return bulbs;
}

// The wheel.

void UILuckyWheel::BuildWheel(SceneObject& object)
{
    // The extra 120 is also part of the height that Build reserves for this piece in its column,
    // so the two have to change together.
    object.SetSizeDelta({WheelSize, WheelSize + 120});
    const auto picture = [](SceneObject& parent, const char* name, Vec2 size, Vec2 at = {}) -> Image& {
        Image& image = parent.AddChild<Image>(name);
        image.Type = ImageType::Contain;
        image.Object().SetSizeDelta(size).SetLocalPosition(at);
        return image;
    };
    // Children are added from back to front: the stand and the rays first, then the decoration,
    // the turning disc, the border, the bulbs and effects, and the pointer. Moving a block changes
    // what covers what.
    ImgWheelLowerBody = picture(object, "LowerBody", LowerBodySize, {0, -WheelSize / 2 + 10});
    // The light rays turn out from behind the wheel while it spins.
    SceneObject& light = object.AddChild("Light");
    // Twelve rays, 30 degrees apart, close the full circle. With its pivot at the bottom, each one
    // turns about the wheel's middle instead of its own centre.
    for (int i = 0; i < 12; ++i) {
        light.AddChild<Image>("Ray", theme::Art::Ray(), theme::Sunlight.WithAlpha(0.5f))
            .Object()
            .SetSizeDelta({WheelSize / 5, WheelSize * 0.75f})
            .SetPivot(Anchor::Bottom)
            .SetLocalRotation(30.f * float(i));
    }
    // The rays rest at scale zero, which hides them without deactivating them.
    // InitUISpinningAnimation grows them and initUIAfterDoneSpin sets them back to this.
    light.SetLocalScale({0, 0});
    LightTrans = light;
    ImgWheelDecor = picture(object, "Decor", {DecorSize, DecorSize});

    // The face, icons and amounts are children of the disc, so turning this one object carries
    // them all. The border, bulbs, highlight and pointer belong to the outer object and stay
    // still.
    SceneObject& disc = object.AddChild("Disc");
    disc.SetSizeDelta({WheelSize, WheelSize});
    ImgWheelInner = picture(disc, "Face", {WheelSize, WheelSize});
    for (int slot = 0; slot < Slots; ++slot) {
        // Slot i lies i steps clockwise of the top, so a turn of i steps brings it up.
        const float degrees = float(slot) * SlotDegrees;
        // Only the empty picture is made here; OpenView fills it from the held type, which may
        // differ from one opening to the next.
        Image& icon = disc.AddChild<Image>("SlotIcon" + std::to_string(slot));
        icon.Type = ImageType::Contain;
        // The icon sits at radius 300 and its amount at 200 on the same spoke. Both turn by minus
        // the slot's angle, so their tops point outward and they stand upright when their slot
        // reaches the top.
        icon.Object()
            .SetSizeDelta({96, 96})
            .SetLocalPosition(OnRim(SlotRadius + 30, degrees))
            .SetLocalRotation(-degrees);
        rewardIcons[slot] = icon;
        TextLabel& label = disc.AddChild<TextLabel>("Slot" + std::to_string(slot), "",
                                                    theme::OneLine(theme::OnPaper(theme::TextSize::Small)));
        label.Object()
            .SetSizeDelta({200, 70})
            .SetLocalPosition(OnRim(SlotRadius - 70, degrees))
            .SetLocalRotation(-degrees);
        rewardTexts[slot] = label;
    }
    Wheel = disc;
    ImgWheelBorder = picture(object, "Border", {WheelSize, WheelSize});
    BigBulbs = Bulb::Build(object, "BigBulbs", 0, 44);
    SmallBulbs = Bulb::Build(object, "SmallBulbs", SlotDegrees / 2, 28);

    Image& highlight = object.AddChild<Image>("Highlight", theme::Art::Glow(), theme::Sunlight.WithAlpha(0));
    // The highlight and the burst are fixed at the top of the wheel, where the pointer is, since
    // the winning slot always stops there.
    highlight.Object().SetSizeDelta({300, 300}).SetLocalPosition(OnRim(SlotRadius, 0));
    HighlighImg = highlight;
    Particles& burst =
        object.AddChild<Particles>("Burst", ParticleOptions{.sprite = theme::Art::Sparkle(),
                                                            .colors = {theme::Honey, theme::Paper, theme::Sunlight},
                                                            .burst = 24,
                                                            .lifetime = {0.6f, 1.1f},
                                                            .speed = {260, 620},
                                                            .size = {26, 46},
                                                            .spin = {-180, 180},
                                                            .drag = 1.5f,
                                                            .endScale = 0.3f});
    burst.Object().SetSizeDelta({120, 120}).SetLocalPosition(OnRim(SlotRadius, 0));
    ExplodeParticle = burst;
    // Starts with the resting lifetime and speed. OnUpdate rewrites lifetime, speed and rate on
    // every frame, so values changed here alone don't last. Speeds are kept in thousands of canvas
    // units: 0.06 becomes 60.
    Particles& rim =
        object.AddChild<Particles>("RimSparkles", ParticleOptions{.sprite = theme::Art::Sparkle(),
                                                                  .colors = {theme::Paper, theme::Sunlight},
                                                                  .lifetime = {stopLifeTime},
                                                                  .speed = {stopSpeed * 1000},
                                                                  .size = {14, 26},
                                                                  .endScale = 0.2f});
    rim.Object().SetSizeDelta({WheelSize * 0.9f, WheelSize * 0.9f});
    WheelParticle = rim;

    ImgWheelMole = picture(object, "Mole", MoleSize, {-WheelSize / 2 + 40, -WheelSize / 2 + 60});
    Image& arrow = object.AddChild<Image>("Pointer", theme::Art::Arrow(), theme::Berry);
    arrow.Object().SetSizeDelta({110, 130}).SetLocalPosition({0, WheelSize / 2 + 30});
    // The arrow picture is turned by half a circle at rest, so 180 is the pointer's neutral angle,
    // around which the ticking swings and to which each ending returns it.
    arrow.Object().SetLocalRotation(180);
    Arrow = arrow.Object();
    Image& pointer = object.AddChild<Image>("SpinHint", theme::Art::Hand());
    pointer.Object().SetSizeDelta({180, 180}).SetLocalPosition({240, -WheelSize / 2 - 40});
    ArrowTutorial = pointer.Object();
    pointer.Object().SetActive(false);
}

void UILuckyWheel::Build()
{
    using namespace kit;
    // Compose fills these locals through their addresses. They carry the pieces of the inner
    // panels to the components added further down, which keep them in fields of their own.
    Ref<Image> completed, endInner, endCircle, endTrophy;
    Ref<kit::ProgressView> winMoreBar;
    Ref<TextLabel> winMoreText;
    Ref<SceneObject> winMoreObject, endObject, chanceObject;
    std::vector<Ref<ChanceLine>> chanceRows;
    const auto small = theme::OneLine(theme::OnPaper(theme::TextSize::Small));
    // Each dot writes its image into ImgDots. All MaxDots are made once, and RedrawTokens shows as
    // many as the cycle has spins.
    std::vector<Piece> dots;
    for (int dot = 0; dot < MaxDots; ++dot)
        dots.push_back(Picture{.into = &ImgDots[dot], .sprite = theme::Art::Glow(), .size = {40, 40}});
    // Lays out all panels in one dialog, one after the other; ShowOnly later leaves one of them
    // active. The buttons of the inner panels reach their component through members that are set
    // only after this call, which works because the lambdas read them at the tap and not while
    // composing.
    Compose(
        Dialog{.heading = "Lucky Wheel", .onClose = [this] { HandleCloseUIWheel(); }, .closeButton = &BtnClose},
        Row(IconButton{.into = &BtnInfo,
                       .name = "WheelInfo",
                       .drawing = theme::Icon::Info(),
                       .size = 120,
                       .onClick = [this] { OpenPanelInfo(); }},
            Note{.text = "Ends in"}, Text{.into = &TimerTxt, .style = small},
            IconButton{.into = &BtnChance,
                       .name = "WheelChances",
                       .drawing = theme::Icon::Question(),
                       .size = 120,
                       .onClick = [this] { OpenChancePanel(); }}) |
            Spacing(Step),
        Column(Custom{"Wheel", [this](SceneObject& object) { BuildWheel(object); }} | Height(WheelSize + 120),
               Group{"Dots", LayoutOptions{.axis = Axis::Horizontal, .spacing = Step}, {}, dots},
               ProgressBar{.into = &ProgressSlider, .size = {600, 72}},
               Row(
                   kit::Button{
                       .into = &BtnSpin, .name = "Spin", .text = "SPIN", .onClick = [this] { HandleBtnSpinClick(); }},
                   kit::Button{.into = &BtnSkipSpin,
                               .name = "SkipSpin",
                               .text = "Skip",
                               .style = Quiet,
                               .onClick = [this] { HandleSkipSpin(); }},
                   kit::Button{.into = &BtnWatchAds,
                               .name = "TokenAd",
                               .text = "+Tokens",
                               .icon = theme::Emoji::Television(),
                               .style = Rewarding,
                               .size = Small,
                               .onClick = [this] { HandleBtnWatchAdsClick(); }})) |
            Into(&PanelUIWheel),
        Column(Stack(Rays{.radius = 320, .color = theme::Honey},
                     Picture{.into = &ImgReward, .sprite = theme::Emoji::Coin(), .size = {220, 220}}) |
                   Height(340),
               Text{.into = &TxtValue, .style = theme::OnPaper(theme::TextSize::Display)},
               Note{.into = &DoubleRewardTimesText},
               Row(kit::Button{.into = &BtnWatchDoubleReward,
                               .name = "DoublePrize",
                               .text = "Double it",
                               .icon = theme::Emoji::Television(),
                               .style = Rewarding,
                               .onClick = [this] { HandleWatchDoubleReward(); }},
                   kit::Button{.into = &BtnNoThank,
                               .name = "NoThanks",
                               .text = "No, thanks",
                               .style = Quiet,
                               .onClick = [this] { HandleNoThank(); }}) |
                   Into(&GroupWatchDoubleReward),
               kit::Button{.into = &BtnCollectReward,
                           .name = "CollectPrize",
                           .text = "Collect",
                           .onClick = [this] { HandleCollectReward(); }} |
                   Into(&GroupCollect),
               kit::Button{.into = &BtnCollectAfterX2Reward,
                           .name = "CollectDoubled",
                           .text = "Collect",
                           .onClick = [this] { HandleCollectAfterX2Reward(); }} |
                   Into(&GroupCollectAfterX2Reward)) |
            Into(&PanelReward),
        Column(Picture{.into = &completed, .sprite = theme::Emoji::Trophy(), .size = {300, 300}},
               ProgressBar{.into = &winMoreBar, .size = {600, 72}}, Body{.into = &winMoreText},
               Row(kit::Button{.name = "WinMoreClose",
                               .text = "Close",
                               .style = Quiet,
                               .onClick = [this] { UIPopupWinMoreWEVer2Ins->OnCancel(); }},
                   kit::Button{.name = "SpinMore",
                               .text = "Spin again",
                               .icon = theme::Emoji::Television(),
                               .style = Rewarding,
                               .onClick = [this] { UIPopupWinMoreWEVer2Ins->HandleBtnWatchAdsClick(); }})) |
            Into(&winMoreObject),
        Column(Stack(Picture{.into = &endInner, .size = {320, 320}}, Picture{.into = &endCircle, .size = {320, 320}},
                     Picture{.into = &endTrophy, .sprite = theme::Emoji::Trophy(), .size = {200, 200}}) |
                   Height(340),
               Body{.text = "You have made every spin of this event!"},
               kit::Button{.name = "PlayLevel",
                           .text = "Level",
                           .onClick = [this] { uiPopupEndEventWEVer2Ins->OnLevelBtn(); }} |
                   Named("EndLevel")) |
            Into(&endObject),
        Column(
            Text{.text = "Chances", .style = theme::OnPaper(theme::TextSize::Heading)},
            Custom{"ChanceRows", [&chanceRows](SceneObject& object) { BuildChanceRows(object, chanceRows); }},
            kit::Button{
                .name = "ChancesBack", .text = "Back", .style = Quiet, .onClick = [this] { objChance->OnClose(); }}) |
            Into(&chanceObject));
    // The three panels over the wheel, each with its own behaviour.
    UIPopupWinMoreWEVer2& winMore = winMoreObject->Add<UIPopupWinMoreWEVer2>();
    // The panels' components don't build anything themselves: they work on the pieces handed to
    // them here, and their methods use these fields without a test, so each field has to be set
    // before Open or Show is called.
    winMore.imgEventCompleted = completed;
    winMore.ProgressSlider = winMoreBar;
    winMore.TxtToken = winMoreBar->Label;
    winMore.TxtNumberSpinMore = winMoreText;
    UIPopupWinMoreWEVer2Ins = winMore;
    UIPopupEndEventWEVer2& end = endObject->Add<UIPopupEndEventWEVer2>();
    end.ImgWheelInner = endInner;
    end.ImgWheelCircle = endCircle;
    end.ImgTrophy = endTrophy;
    end.LevelTxt = endObject->Find("EndLevel")->GetAllInChildren<TextLabel>().front();
    uiPopupEndEventWEVer2Ins = end;
    UIPopupChanceWEVer2& chances = chanceObject->Add<UIPopupChanceWEVer2>();
    // The table gets its pictures through a function, because PrizeSprite is local to this source
    // file.
    chances.RewardSpr = PrizeSprite;
    // The rows were collected by the ChanceRows piece while Compose ran, so the vector may be
    // moved from only after it.
    chances.Reward = std::move(chanceRows);
    objChance = chances;
    // The spin tutorial's cover, under the spin button's own canvas and the hand.
    CanvasTutorial = BtnSpin->Object().Add<Canvas>();
    (Veil{} | Order(theme::Order::Tutorial) | Into(&BgTutorial)).Build(Object());
    BgTutorial->SetActive(false);
    // The hand gets a canvas with a fixed order, since it is seen only during the tutorial. The
    // spin button is used all the time, so its order is raised and released by InitUITutorial and
    // InitUIDoneTutorial.
    ArrowTutorial->GetOrAdd<Canvas>().SortingOrder = theme::Order::TutorialPointer;
    // These labels belong to controls that exist only once Compose has run, so they are picked up
    // here and not in the layout.
    TxtToken = ProgressSlider->Label;
    TxtButtonSpin = BtnSpin->Label;
    TxtTokenWatchAds = BtnWatchAds->Label;
    TxtValue->SetInlineSprites(theme::InlineSprites());
    TxtButtonSpin->SetInlineSprites(theme::InlineSprites());
    // The slot amounts, the prize text and the spin button each need the sprite sheet of their
    // own; a sprite tag in a label without it has no pictures to draw from.
    for (const Ref<TextLabel>& text : rewardTexts)
        text->SetInlineSprites(theme::InlineSprites());
    Timer = TimerTxt->Object().Add<UITimerStyled>();
    Timer->txtTimer = TimerTxt;
    Timer->isCompactFormat = false;
}

// Makes as many rows as the wheel has slots, still without data. Show fills them and hides those
// that the held type doesn't need.
void UILuckyWheel::BuildChanceRows(SceneObject& object, std::vector<Ref<ChanceLine>>& rows)
{
    object.Add<LinearLayout>(LayoutOptions{.axis = Axis::Vertical, .spacing = kit::Step / 2});
    for (int row = 0; row < Slots; ++row) {
        SceneObject& line = object.AddChild("Chance" + std::to_string(row));
        line.SetSizeDelta({720, 76});
        ChanceLine& chance = line.Add<ChanceLine>();
        Image& icon = line.AddChild<Image>("Prize");
        icon.Type = ImageType::Contain;
        icon.Object().SetSizeDelta({68, 68}).SetLocalPosition({-300, 0});
        chance.RewardImg = icon;
        chance.ValueTxt = line.AddChild<TextLabel>(
            "Value", "", theme::Aligned(theme::OneLine(theme::OnPaper(theme::TextSize::Body)), Align::Start));
        chance.ValueTxt->Object().SetSizeDelta({360, 70}).SetLocalPosition({-60, 0});
        chance.RateTxt = line.AddChild<TextLabel>(
            "Rate", "", theme::Aligned(theme::OneLine(theme::OnPaper(theme::TextSize::Body)), Align::End));
        chance.RateTxt->Object().SetSizeDelta({200, 70}).SetLocalPosition({250, 0});
        rows.push_back(chance);
    }
    // Ten rows of 76 and the nine gaps between them, so the height follows Slots.
    object.SetSizeDelta({720, Slots * 76 + (Slots - 1) * kit::Step / 2});
}

// Also turns the row on again, since an earlier showing with fewer prizes may have hidden it. The
// rate is printed as it comes: 15 becomes "15%", with no check that the rows add up to 100.
void ChanceLine::SetData(Sprite img, int value, int rate)
{
    RewardImg->Picture = std::move(img);
    ValueTxt->SetText(std::to_string(value));
    RateTxt->SetText(std::to_string(rate) + "%");
    Object().SetActive(true);
}

void UILuckyWheel::AddListener()
{
    const Ref<WEManager> manager = Manager();
    if (!manager)
        return;
    // The manager picks the slot and the reward before anything moves; the view only plays them.
    // While the wheel is hidden, the signal is ignored.
    manager->OnSpinStarted.Add(*this, [this](int slot, const RewardChance& reward) {
        if (Object().IsActive())
            InitUISpinningAnimation(slot, reward);
    });
    manager->OnWheelPanel.Add(*this, [this](WheelPanel panel) {
        if (Object().IsActive())
            ShowPanel(panel);
    });
    manager->OnPrizeDoubled.Add(*this, [this](const RewardChance& reward) {
        if (!Object().IsActive())
            return;
        // The prize text shows twice the reward's value, and the buttons change to the single
        // collect button of the doubled state.
        SetRewardTxt(reward, 2);
        RedrawTokens();
        InitUICollectX2RewardState();
    });
    // Unlike the signals above, this one is taken even while the wheel is inactive, so a hint can
    // also be withdrawn then.
    manager->OnWheelTutorialPointer.Add(*this,
                                        [this](bool isShown) { isShown ? InitUITutorial() : InitUIDoneTutorial(); });
}

void UILuckyWheel::OnEnabled()
{
    UIWrapper::EnableWeeklyEventBG(true);
    SetBulbStep(RestBulbStep);
    const Ref<SequenceFunctionMgr> flows = SequenceFunctionMgr::Instance();
    // Has to be asked before OpenFunction, which enters the weekly kind itself; afterwards the
    // answer could no longer tell the wheel's own claim from a flow that was queued earlier.
    claimsFlow = !flows->IsQueuedFunc(SeqFuncType::WE);
    flows->OpenFunction(SeqFuncType::WE);
}

void UILuckyWheel::OnDisabled()
{
    UIWrapper::EnableWeeklyEventBG(false);
    Timer->StopCountTime();
    ieBorder.Stop();
    // A wheel hidden in mid-spin runs the same ending as a finished one, so the flag is cleared
    // and the manager still hears that the spin is over.
    if (isSpinning)
        initUIAfterDoneSpin();
    // A claim that still waits behind another feature's flow is withdrawn: run once the wheel has gone, it would hold
    // the queue for good with nothing on the screen.
    if (SequenceFunctionMgr::Instance()->IsRunningFunc(SeqFuncType::WE))
        SequenceFunctionMgr::Instance()->CloseFunction();
    else if (claimsFlow)
        SequenceFunctionMgr::EndFunctionOf(SeqFuncType::WE);
    // Cleared so that the next showing decides anew whose entry it is.
    claimsFlow = false;
}

void UILuckyWheel::OpenView(const UIData& data)
{
    UIViewBase::OpenView(data);
    // Starts from rest, with lastRotation matching the wheel's angle, so that OnUpdate doesn't
    // take the reset for a fast turn and flare the sparkles.
    isSpinning = false;
    Wheel->SetLocalRotation(0);
    lastRotation = 0;
    const Ref<WEManager> manager = Manager();
    const std::shared_ptr<WEEventType> type = manager ? manager->HeldType() : nullptr;
    ImgWheelInner->Picture = Themed(ThemeManager::GetSpriteWheelInner(), theme::Art::WheelDisc());
    ImgWheelInner->Tint = ThemeManager::GetSpriteWheelInner() ? theme::White : theme::Honey;
    ImgWheelBorder->Picture = ThemeManager::GetSpriteWheelCircle();
    ImgWheelBorder->Object().SetActive(bool(ImgWheelBorder->Picture));
    ImgWheelDecor->Picture = ThemeManager::GetSpriteWheelDecor();
    ImgWheelDecor->Object().SetActive(bool(ImgWheelDecor->Picture));
    ImgWheelMole->Picture = ThemeManager::GetSpriteWheelMole();
    ImgWheelMole->Object().SetActive(bool(ImgWheelMole->Picture));
    ImgWheelLowerBody->Picture = ThemeManager::GetSpriteWheelLowerBody();
    ImgWheelLowerBody->Object().SetActive(bool(ImgWheelLowerBody->Picture));
    for (int slot = 0; slot < Slots; ++slot) {
        // A type with fewer than ten prizes leaves the remaining slots blank, entries past the
        // tenth aren't drawn, and without a held type all slots are empty. The test also guards
        // the indexing below.
        const bool exists = type && slot < int(type->RewardChanceData.size());
        rewardIcons[slot]->Picture = exists ? PrizeSprite(type->RewardChanceData[slot].Id) : Sprite();
        rewardIcons[slot]->Object().SetActive(exists);
        rewardTexts[slot]->SetText(exists ? std::to_string(type->RewardChanceData[slot].Value) : std::string());
    }
    if (manager && manager->PlayingEvent())
        Timer->SetTimerCountdown(manager->SecondsToEnd());
    // Out of spins, the view opens on the offer or the end panel, and the wheel panel and the
    // tutorial check are skipped, as there is nothing to spin.
    if (manager && manager->IsOutOfSpin())
        return manager->IsCanStillWatchForResetEvent() ? OpenWinMoreEventPanel() : OpenEndEventPanel();
    InitUIWheelPanel();
    // Asked last, when the wheel panel is already showing: the answer may come as
    // OnWheelTutorialPointer, which puts the cover and the hand over the spin button.
    if (manager)
        manager->CheckMoleTutorial();
}

void UILuckyWheel::CloseView(bool isDestroy)
{
    UIViewBase::CloseView(isDestroy);
    // Raised on each close, so that whatever shows the event's progress elsewhere can draw it
    // again after spins have used tokens.
    GameE().OnChangeBlockMilestone();
}

// Turns the manager's panel signal into a view change. The signal carries no reward, so Prize
// draws _spinnedReward, kept from the last spin that this view played.
void UILuckyWheel::ShowPanel(WheelPanel panel)
{
    switch (panel) {
    case WheelPanel::Wheel:
        // Back from the offer to spin again, or from a prize just collected.
        return UIPopupWinMoreWEVer2Ins->Object().IsActiveSelf() ? CloseWinMorePanel() : RefreshUIAfterEarnReward();
    case WheelPanel::Prize: return InitUICollectState();
    case WheelPanel::WinMore: return OpenWinMoreEventPanel();
    case WheelPanel::End: return OpenEndEventPanel();
    }
}

// Exactly the listed panel that equals the argument stays active, so a new panel has to be added
// to this list; otherwise showing it would hide the five known ones and leave it untouched.
void UILuckyWheel::ShowOnly(const Ref<SceneObject>& panel)
{
    for (const Ref<SceneObject>& each : {PanelUIWheel, PanelReward, Ref(UIPopupWinMoreWEVer2Ins->Object()),
                                         Ref(uiPopupEndEventWEVer2Ins->Object()), Ref(objChance->Object())})
        each->SetActive(each == panel);
}

// The common way back to the wheel. Tokens and spins may have changed while another panel was
// showing, so everything that depends on them is drawn again.
void UILuckyWheel::InitUIWheelPanel()
{
    ShowOnly(PanelUIWheel);
    RedrawTokens();
}

void UILuckyWheel::RefreshUIAfterEarnReward()
{
    HideUIReward();
    InitUIWheelPanel();
}

void UILuckyWheel::HideUIReward()
{
    PanelReward->SetActive(false);
}

void UILuckyWheel::CloseWinMorePanel()
{
    UIPopupWinMoreWEVer2Ins->CloseWinMore();
    InitUIWheelPanel();
}

// One of three exclusive button groups of the prize panel, set by hand here and in
// InitUICollectState. The prize can't be doubled twice, as the doubling button goes with its
// group.
void UILuckyWheel::InitUICollectX2RewardState()
{
    GroupWatchDoubleReward->SetActive(false);
    GroupCollect->SetActive(false);
    GroupCollectAfterX2Reward->SetActive(true);
    const Ref<WEManager> manager = Manager();
    // The doubling just made is one fewer left.
    DoubleRewardTimesText->SetText(
        manager ? std::to_string(manager->GetWatchDoubleRewardTimesRemaining()) + " doublings left" : "");
    BtnWatchAds->Object().SetActive(manager && manager->IsEnableButtonWatchAds());
}

void UILuckyWheel::InitUIAfterWatchAdsTokenSuccess()
{
    RedrawTokens();
    // Comes after RedrawTokens, which may just have shown the button again. It stays hidden until
    // the next redraw asks the manager once more.
    BtnWatchAds->Object().SetActive(false);
}

// Draws all that depends on tokens, spins and isSpinning, and changes no state, so it may be
// called at any time. It reads isSpinning, so a caller that changes the flag does so first.
// Without a manager, the last drawing stays.
void UILuckyWheel::RedrawTokens()
{
    const Ref<WEManager> manager = Manager();
    if (!manager)
        return;
    ProgressSlider->SetFraction(manager->GetTokenOverSpinCostProgress());
    TxtToken->SetText(manager->GetTokenOverSpinCostString());
    TxtButtonSpin->SetText(manager->IsEnoughTokenToSpin()
                               ? "SPIN <sprite=1> <color=yellow>" + std::to_string(manager->GetCurrentSpinCost())
                               : "COLLECT TOKEN");
    // Spin and skip share one place: exactly one of them is active. Closing and the token ad are
    // held back during a spin as well.
    BtnSpin->Object().SetActive(!isSpinning);
    BtnSkipSpin->Object().SetActive(isSpinning);
    BtnClose->SetInteractable(!isSpinning);
    BtnWatchAds->Object().SetActive(!isSpinning && manager->IsEnableButtonWatchAds());
    if (const std::shared_ptr<WEEventType> type = manager->HeldType())
        TxtTokenWatchAds->SetText("+" + std::to_string(type->NumberTokenPerWatchAds));
    // One dot per spin of the cycle: grey once spent, green while to come.
    const int spins = std::min(manager->GetSpinLength(), MaxDots);
    for (int dot = 0; dot < MaxDots; ++dot) {
        ImgDots[dot]->Object().SetActive(dot < spins);
        ImgDots[dot]->Tint = dot < manager->GetCurrentSpinIndex() ? Color(0.5f, 0.5f, 0.5f) : Color(0, 1, 0);
    }
}

// Starts no animation itself: it tells the manager, whose OnSpinStarted signal leads to
// InitUISpinningAnimation. The tap is passed on whatever the token count, also while the button
// reads "COLLECT TOKEN".
void UILuckyWheel::HandleBtnSpinClick()
{
    if (isSpinning)
        return;
    Sound().PlaySfxButton();
    if (const Ref<WEManager> manager = Manager())
        manager->OnClick_Spin();
}

void UILuckyWheel::SetBulbStep(float delta)
{
    // The old routine is stopped first, since it never ends by itself; two of them would set the
    // same bulbs at different paces.
    ieBorder.Stop();
    ieBorder = StartRoutine(TriggerWheelBorderEffect(delta));
}

// Sets the bulbs at once and then waits, so a change of pace shows immediately. The loop has no
// exit, and ieBorder is the handle that stops it.
Routine UILuckyWheel::TriggerWheelBorderEffect(float delta)
{
    // The bulbs take turns: big on with small off, then the other way round.
    for (bool isBigOn = true;; isBigOn = !isBigOn) {
        BigBulbs->ChanceBulbStatus(isBigOn);
        SmallBulbs->ChanceBulbStatus(!isBigOn);
        co_await WaitSeconds{delta};
    }
}

// Starts three timelines together. The wheel takes 1 + 6.5 = 7.5 seconds and the light 1.5 + 6 =
// 7.5, while the pointer settles after 6.8, shortly before the stop. Only the wheel's sequence
// carries the callback that leads on to the prize.
void UILuckyWheel::InitUISpinningAnimation(int spinIndex, const RewardChance& spinnedReward)
{
    if (isSpinning)
        return;
    // Set before RedrawTokens, which swaps the spin button for the skip button by this flag. The
    // reward is kept because the prize panel opens long after this call has returned.
    isSpinning = true;
    _spinnedReward = spinnedReward;
    RedrawTokens();
    Sound().PlaySfxSpinLuckyWheel();
    // Stopped without completing: completing an old wheel sequence would run OnWheelStopped and
    // bring up a prize in the middle of the new spin.
    KillSequences(Complete::No);

    // Back a little, then eight turns and the prize's slot, slowing down on a quartic curve.
    const float target = 2880 + SlotDegrees * float(std::max(spinIndex, 0));
    Wheel->SetLocalRotation(0);
    // The quartic ease-out is worked out here, so that the wheel may pass through many turns on its way.
    mySeq = Tweens::NewSequence(*this)
                .Append(Tweens::Rotate(*Wheel, -10, 1))
                .Append(Tweens::Value(
                            *this, 0, 1, 6.5f,
                            [this, target](float t) { Wheel->SetLocalRotation(-10 + (target + 10) * OutQuart(t)); })
                            .SetEase(Ease::Linear))
                .AppendCallback([this] { OnWheelStopped(); });

    // The pointer ticks against the pegs while the wheel is fast, and settles as it stops.
    Arrow->SetLocalRotation(180);
    Sequence pointer =
        Tweens::NewSequence(*this).AppendInterval(1).Append(Tweens::Rotate(*Arrow, 188, 0.3f)).AppendInterval(1);
    // Seven swings of 0.3 seconds between 192 and 188, that is 12 and 8 degrees off the resting
    // 180, starting and ending at 192.
    for (int step = 0; step < 7; ++step)
        pointer = pointer.Append(Tweens::Rotate(*Arrow, step % 2 == 0 ? 192 : 188, 0.3f));
    mySeq2 = pointer.AppendInterval(1.5f)
                 .Append(Tweens::Rotate(*Arrow, 175, 0.3f))
                 .Append(Tweens::Rotate(*Arrow, 182, 0.3f))
                 .Append(Tweens::Rotate(*Arrow, 180, 0.3f));

    // The light rays grow out from behind the wheel, then turn three times backwards against it.
    SetBulbStep(SpinBulbStep);
    LightTrans->SetLocalScale({1.f / 12, 1.f / 12});
    LightTrans->SetLocalRotation(0);
    mySeq3 = Tweens::NewSequence(*this)
                 .Append(Tweens::Scale(*LightTrans, 1, 1.5f))
                 .Append(Tweens::Rotate(*LightTrans, -1080, 6));
}

void UILuckyWheel::OnWheelStopped()
{
    // The slot under the pointer lights up and bursts, and the prize follows.
    HighlighImg->Tint = theme::Sunlight.WithAlpha(0.8f);
    // Three half-second passes fill the 1.5 seconds until the prize, so the pulse and the wait
    // below end together. A change to one calls for a change to the other.
    mySeq4 = Tweens::Fade(*HighlighImg, 0.7f, 0.5f).SetLoops(3, LoopType::Yoyo).SetId(*this);
    ExplodeParticle->Play();
    // The handle is kept so that a skip or a new spin can cancel the wait. Left running, it would
    // open the prize panel a second time.
    ieReward = Tweens::After(*this, 1.5f, [this] { initUIAfterDoneSpin(); });
}

// Covers all five handles of a spin, and handles that are idle or finished may be among them. With
// Complete::No, no callback runs, which both callers rely on.
void UILuckyWheel::KillSequences(Complete complete)
{
    for (const Tween& tween : {Tween(mySeq), Tween(mySeq2), mySeq3, mySeq4, ieReward})
        tween.Kill(complete);
}

void UILuckyWheel::HandleSkipSpin()
{
    if (!isSpinning)
        return;
    // Each animation jumps to its end and runs what it calls on the way: the wheel's stop lights its slot and starts
    // the burst, whose own pulse then ends too. The wait for the prize is cut short instead.
    mySeq.Kill(Complete::Yes);
    for (const Tween& tween : {Tween(mySeq2), mySeq3, mySeq4})
        tween.Kill(Complete::Yes);
    // Cancelled without completing, as its callback is initUIAfterDoneSpin, which this method
    // calls itself at the end.
    ieReward.Kill();
    ExplodeParticle->Stop();
    // Silences the long spin sound. It has to come before initUIAfterDoneSpin, which plays the
    // reward sound that would otherwise be cut off too.
    if (const Ref<SoundManager> sounds = SoundManager::Instance())
        sounds->StopAllSounds();
    initUIAfterDoneSpin();
}

// The one ending of a spin, reached from the wait after the stop, from a skip, or from hiding the
// view. It stops the animations first, since a tween still running would overwrite the resting
// values set below.
void UILuckyWheel::initUIAfterDoneSpin()
{
    KillSequences(Complete::No);
    // Cleared before the manager is told, so that a signal it raises in answer finds the wheel at
    // rest, and before RedrawTokens, which brings back the spin and close buttons.
    isSpinning = false;
    if (const Ref<WEManager> manager = Manager())
        manager->OnSpinAnimationEnded();
    Sound().PlaySfxSpinReward();
    RedrawTokens();
    Arrow->SetLocalRotation(180);
    // The wheel snaps back to slot 0 just as the prize panel replaces it. The next spin starts
    // from this angle too, so it begins without a jump.
    Wheel->SetLocalRotation(0);
    lastRotation = 0;
    BigBulbs->ChanceBulbStatus(false);
    SmallBulbs->ChanceBulbStatus(false);
    LightTrans->SetLocalScale({0, 0});
    LightTrans->SetLocalRotation(0);
    SetBulbStep(RestBulbStep);
    ExplodeParticle->Stop();
    HighlighImg->Tint = theme::Sunlight.WithAlpha(0);
    // Comes last, after the redraw, and leaves the prize panel showing in place of the wheel.
    InitUICollectState();
}

// Shows the undoubled prize with either the doubling choice or the plain collect button. Doubling
// is offered only when the manager allows it and the reward is a real one, with an id of 0 or
// more.
void UILuckyWheel::InitUICollectState()
{
    const Ref<WEManager> manager = Manager();
    ShowOnly(PanelReward);
    ImgReward->Picture = PrizeSprite(_spinnedReward.Id);
    SetRewardTxt(_spinnedReward, 1);
    const bool canDouble = manager && manager->IsCanWatchForDoubleReward() && _spinnedReward.Id >= 0;
    DoubleRewardTimesText->SetText(
        canDouble ? std::to_string(manager->GetWatchDoubleRewardTimesRemaining()) + " doublings left" : "");
    GroupWatchDoubleReward->SetActive(canDouble);
    GroupCollect->SetActive(!canDouble);
    GroupCollectAfterX2Reward->SetActive(false);
    // A pop still running from an earlier prize is stopped first, or it would fight the new one
    // over the scale. The picture then grows from 0.4 to full size, with OutBack carrying it
    // slightly past on the way.
    Tweens::Kill(ImgReward->Object());
    ImgReward->Object().SetLocalScale({0.4f, 0.4f});
    Tweens::Scale(ImgReward->Object(), 1, 0.4f).SetEase(Ease::OutBack);
}

// An id of 3 with a value of 50 and a modifier of 2 reads "<sprite=0> +100". A negative id, which
// stands for no prize, leaves the text empty.
void UILuckyWheel::SetRewardTxt(const RewardChance& reward, int uiValueModifier)
{
    TxtValue->SetText(reward.Id < 0 ? std::string()
                                    : PrizeIcon(reward.Id) + " +" + std::to_string(uiValueModifier * reward.Value));
}

void UILuckyWheel::FlyPrize()
{
    // Coins fly to the counter; any other prize rises from the panel into the player's stock.
    Sound().PlaySfxCollectCoin();
    // Read from the prize picture while its panel still shows, which is why the collect handlers
    // call this before they tell the manager.
    const Vec2 start = ImgReward->Object().Position();
    if (_spinnedReward.Id == 3) {
        // Without a coin effect nothing flies. The flight is only for show: its finishing callback
        // is empty, and nothing waits for it.
        if (const Ref<CoinEffect> coins = CoinEffect::Instance())
            coins->StartGroupCoinFly(start, 5, [] {});
        return;
    }
    // Made as a child of the view and not of the prize panel, so it goes on flying after the panel
    // has been hidden. Its own canvas lifts it above the rest.
    Image& flying = Object().AddChild<Image>("FlyingPrize", PrizeSprite(_spinnedReward.Id));
    flying.Object().SetSizeDelta({220, 220}).SetPosition(start);
    flying.Object().GetOrAdd<Canvas>().SortingOrder = theme::Order::FlyingReward;
    SceneObject& object = flying.Object();
    // Rises by 700 units while it shrinks and fades, all within the same 0.7 seconds, and then
    // destroys itself. The sequence belongs to the flying object, so the reference in the callback
    // is valid when it runs.
    Tweens::NewSequence(object)
        .Append(Tweens::MoveLocalY(object, object.LocalPosition().y + 700, 0.7f).SetEase(Ease::InBack))
        .Join(Tweens::Scale(object, 0.4f, 0.7f))
        .Join(Tweens::Fade(flying, 0, 0.7f))
        .AppendCallback([&object] { object.Destroy(); });
}

void UILuckyWheel::HandleCollectReward()
{
    const Ref<WEManager> manager = Manager();
    // The panel's own flag guards against a second tap: once the prize has been taken and the
    // panel left, collecting does nothing.
    if (!manager || !PanelReward->IsActiveSelf())
        return;
    FlyPrize();
    manager->OnClick_CollectX2();
}

void UILuckyWheel::HandleNoThank()
{
    HandleCollectReward();
}

void UILuckyWheel::HandleCollectAfterX2Reward()
{
    const Ref<WEManager> manager = Manager();
    if (!manager || !PanelReward->IsActiveSelf())
        return;
    FlyPrize();
    manager->OnClick_Collect();
}

// Checks the connection, loads the ad if it isn't ready, and shows it. placement is held as a bare
// pointer through the load, so it must point to text that outlives the wait, as the AdsPlacement
// constants passed by both callers do.
void UILuckyWheel::WatchAd(WatchAdsType type, const char* placement, std::string screenName)
{
    if (isWaitingForAd || UIWrapper::IsNoInternetAndShowPopup())
        return;
    RewardedAdsPort& ads = Port<RewardedAdsPort>();
    if (!ads.IsRewardedAdReady(placement)) {
        // The ad shows as soon as it has loaded.
        const Ref<UILuckyWheel> self(this);
        // isWaitingForAd is still false here, on purpose: the continuation calls WatchAd again,
        // and a flag set before the load would make that call return at once. self is tested
        // because the wheel may be gone or hidden by the time the ad has loaded.
        return RewardedAdWait::Begin(LoadingScreen, Object(), RewardedAdWait::OnFailedLoad::StopAndTell,
                                     [self, type, placement, screenName] {
                                         if (self && self->Object().IsActive())
                                             self->WatchAd(type, placement, screenName);
                                     });
    }
    isWaitingForAd = true;
    // Each request hears of its own ad only, once, and only while the wheel shows.
    ads.ShowRewardedAd(*this, type, placement, screenName, [this, type](bool isRewarded) {
        // Cleared before the result is looked at, so an ad that failed or was broken off doesn't
        // block the next request.
        isWaitingForAd = false;
        const Ref<WEManager> manager = Manager();
        if (!isRewarded || !manager || !Object().IsActive())
            return;
        // The token ad redraws the wheel here. For a doubled prize nothing is drawn in this place;
        // the prize panel changes through the OnPrizeDoubled listener.
        switch (type) {
        case WatchAdsType::Earn_Token_Mole:
            manager->ApplyWatchAdTokenSuccess();
            InitUIAfterWatchAdsTokenSuccess();
            break;
        case WatchAdsType::Weekly_Event_Ver2_X2_Reward: manager->ApplyWatchAdX2MoleRewardSuccess(); break;
        default: break;
        }
    });
}

void UILuckyWheel::HandleBtnWatchAdsClick()
{
    // Asked again at the tap, since the button was drawn earlier and the manager's answer may have
    // changed since.
    if (const Ref<WEManager> manager = Manager(); manager && manager->IsEnableButtonWatchAds())
        WatchAd(WatchAdsType::Earn_Token_Mole, AdsPlacement::RewardEventMoleToken,
                manager->ScreenNameOfTrackRewardedAdsFor_WatchToken());
}

void UILuckyWheel::HandleWatchDoubleReward()
{
    if (const Ref<WEManager> manager = Manager())
        WatchAd(WatchAdsType::Weekly_Event_Ver2_X2_Reward, AdsPlacement::RewardEventMoleX2,
                manager->ScreenNameOfTrackRewardedAdsFor_WatchX2());
}

void UILuckyWheel::OpenWinMoreEventPanel()
{
    // The offer is a panel of the same view, not a popup of its own: ShowOnly puts the others
    // away, and Open then fills in the numbers and the texts.
    ShowOnly(Ref(UIPopupWinMoreWEVer2Ins->Object()));
    UIPopupWinMoreWEVer2Ins->Open();
}

void UILuckyWheel::OpenEndEventPanel()
{
    ShowOnly(Ref(uiPopupEndEventWEVer2Ins->Object()));
    uiPopupEndEventWEVer2Ins->Open();
}

void UILuckyWheel::OpenChancePanel()
{
    // The table replaces the wheel panel, and with it the skip button, so it stays shut during a
    // spin.
    if (isSpinning)
        return;
    Sound().PlaySfxButton();
    ShowOnly(Ref(objChance->Object()));
    objChance->Show();
}

void UILuckyWheel::OpenPanelInfo()
{
    if (isSpinning)
        return;
    Sound().PlaySfxButton();
    if (const Ref<WEManager> manager = Manager())
        manager->OnGameWE_ShowInfo(false);
}

void UILuckyWheel::InitUITutorial()
{
    // The spin button stands alone over the cover, with the hand pointing at it.
    CanvasTutorial->SortingOrder = theme::Order::Tutorial + 1;
    BgTutorial->SetActive(true);
    ArrowTutorial->SetActive(true);
}

void UILuckyWheel::InitUIDoneTutorial()
{
    // Cleared, not set to a number, so that the button falls back to the order of the view around
    // it.
    CanvasTutorial->SortingOrder.reset();
    BgTutorial->SetActive(false);
    ArrowTutorial->SetActive(false);
}

// The flag is tested here as well as on the button, because the dialog's close action can also be
// called without a tap on BtnClose.
void UILuckyWheel::HandleCloseUIWheel()
{
    if (isSpinning)
        return;
    UIWrapper::CloseUI(UIType::UILuckyWheel);
}

void UILuckyWheel::OnUpdate()
{
    // The rim sparkles quicken with the wheel: c is the turn since the last frame over 27 degrees.
    const float rotation = Wheel->LocalRotation();
    // A turn of 13.5 degrees in one frame gives c = 0.5, hence a lifetime of 1.675 seconds, a
    // speed of 130 and a rate of 21. The clamp keeps a long frame, or the wheel's reset, from
    // going past the full-speed values.
    const float c = std::clamp(std::abs(rotation - lastRotation) / 27, 0.f, 1.f);
    lastRotation = rotation;
    WheelParticle->Options.lifetime = {stopLifeTime + (spinLifeTime - stopLifeTime) * c};
    WheelParticle->Options.speed = {(stopSpeed + (spinSpeed - stopSpeed) * c) * 1000};
    WheelParticle->Options.rate = stopEmission + (spinEmission - stopEmission) * c;

    // Runs the end check about once a second, on real time, so that slowed or paused game time
    // doesn't hold it up.
    _1SecUpdate -= Time::RealDelta();
    if (_1SecUpdate > 0)
        return;
    _1SecUpdate = 1;
    const Ref<WEManager> manager = Manager();
    const std::shared_ptr<WEEvent> event = manager ? manager->HeldEvent() : nullptr;
    // Closes the wheel when the event is over or no longer held, but neither during a spin nor
    // over a prize, so a reward already won can still be collected. A held event implies a
    // manager, which is why the second half may use it untested.
    if (!isSpinning && PanelUIWheel->IsActiveSelf() && (!event || manager->SecondsToEnd() <= 0))
        UIWrapper::CloseUI(UIType::UILuckyWheel);
}

// The panels over the wheel.

void UIPopupChanceWEVer2::Show()
{
    const Ref<WEManager> manager = Manager();
    const std::shared_ptr<WEEventType> type = manager ? manager->HeldType() : nullptr;
    // A copy, because the order of the type's own list is the order of the slots on the wheel;
    // sorting that list would make spins stop at the wrong prize.
    std::vector<RewardChance> slots = type ? type->RewardChanceData : std::vector<RewardChance>{};
    // The likeliest first; among equal rates the wheel's own order.
    std::ranges::stable_sort(slots, std::greater<>{}, &RewardChance::Rate);
    // Goes by the rows and not by the prizes, so extra prizes are left out and spare rows hidden.
    for (std::size_t row = 0; row < Reward.size(); ++row) {
        if (row < slots.size())
            Reward[row]->SetData(RewardSpr(slots[row].Id), slots[row].Value, slots[row].Rate);
        else
            Reward[row]->Object().SetActive(false);
    }
    Object().SetActive(true);
}

void UIPopupChanceWEVer2::OnClose()
{
    Sound().PlaySfxButton();
    Object().SetActive(false);
    // The table only hides itself; the wheel has to bring its own panel back, or the dialog would
    // stay empty.
    if (const Ref<UILuckyWheel> wheel = UIWrapper::GetUI<UILuckyWheel>(UIType::UILuckyWheel))
        wheel->InitUIWheelPanel();
}

// Shows the theme's picture of the wheel, or the trophy when it has no inner picture; the circle
// is decided separately. The level falls back to 1 without a profile.
void UIPopupEndEventWEVer2::Open()
{
    const Sprite inner = ThemeManager::GetSpriteWheelInner();
    ImgWheelInner->Picture = inner;
    ImgWheelInner->Object().SetActive(bool(inner));
    ImgWheelCircle->Picture = ThemeManager::GetSpriteWheelCircle();
    ImgWheelCircle->Object().SetActive(bool(ImgWheelCircle->Picture));
    ImgTrophy->Object().SetActive(!inner);
    const Ref<UserProfile> profile = UserProfile::Instance();
    LevelTxt->SetText("Level " + std::to_string(profile ? profile->CurrentLevel() : 1));
    Object().SetActive(true);
}

// Closes the whole view, not just this panel, before the game is sent to the level. The panel's
// own flag is cleared too, so it doesn't come back with the view.
void UIPopupEndEventWEVer2::OnLevelBtn()
{
    UIWrapper::CloseUI(UIType::UILuckyWheel);
    GameE().GoToActionPhase();
    Sound().PlaySfxButton();
    Object().SetActive(false);
}

void UIPopupWinMoreWEVer2::Open()
{
    const Ref<WEManager> manager = Manager();
    // Each opening starts without a pending request, so an ad that never answered can't leave the
    // button dead.
    isWaitingForAd = false;
    Object().SetActive(true);
    Sound().PlaySfxPopupOpen();
    imgEventCompleted->Picture = Themed(ThemeManager::GetSpriteEventCompleted(), theme::Emoji::Trophy());
    if (manager) {
        ProgressSlider->SetFraction(manager->GetTokenOverSpinCostProgress());
        TxtToken->SetText(manager->GetTokenOverSpinCostString());
    }
    TxtNumberSpinMore->SetText("You have reached the spin limit.\nGet another " +
                               std::to_string(manager ? manager->GetSpinLength() : 0) + " spins now");
}

void UIPopupWinMoreWEVer2::HandleBtnWatchAdsClick()
{
    const Ref<WEManager> manager = Manager();
    if (isWaitingForAd || !manager)
        return;
    Sound().PlaySfxButton();
    if (UIWrapper::IsNoInternetAndShowPopup())
        return;
    RewardedAdsPort& ads = Port<RewardedAdsPort>();
    const char* placement = AdsPlacement::RewardEventMoleReset;
    // The flag is set only below this point, so a tap made after the ad has loaded isn't turned
    // away.
    if (!ads.IsRewardedAdReady(placement))
        return RewardedAdWait::Begin(LoadingScreen, Object(), RewardedAdWait::OnFailedLoad::Stop);
    isWaitingForAd = true;
    // Only this request's answer counts, once, and only while the offer shows.
    ads.ShowRewardedAd(*this, WatchAdsType::Weekly_Event_Ver2_WinMore, placement,
                       manager->ScreenNameOfTrackRewardedAdsFor_WatchReset(), [this](bool isRewarded) {
                           // The waiting ends whatever the outcome, but the cycle starts again
                           // only for a rewarded ad while this panel is still showing. The way
                           // back to the wheel then comes as a panel signal, which ShowPanel turns
                           // into CloseWinMorePanel.
                           isWaitingForAd = false;
                           const Ref<WEManager> owner = Manager();
                           if (isRewarded && owner && Object().IsActive())
                               owner->ApplyWatchAdResetMoleEventSuccess();
                       });
}

// Declining the offer leaves the wheel altogether. The panel is hidden as well, because ShowPanel
// reads its active flag to tell a return from the offer from a return from a prize.
void UIPopupWinMoreWEVer2::OnCancel()
{
    UIWrapper::CloseUI(UIType::UILuckyWheel);
    Sound().PlaySfxButton();
    CloseWinMore();
}

// Hides only this panel. UILuckyWheel::CloseWinMorePanel calls it and then shows the wheel again.
void UIPopupWinMoreWEVer2::CloseWinMore()
{
    Object().SetActive(false);
}

// The mole intro.

void UIPopupTutorialWEVer2::Build()
{
    using namespace kit;
    // One row of the intro: a picture beside its text. The picture and tint given here are the
    // built-in ones, which Build reads back as the fallbacks.
    const auto step = [](Ref<Image>* picture, Sprite fallback, Color tint, const char* text) {
        return Row(Picture{.into = picture, .sprite = std::move(fallback), .size = {210, 150}, .tint = tint},
                   Body{.text = text} | Width(600));
    };
    Compose(Dialog{.heading = "Whack a Mole", .onClose = [this] { OnClose(); }, .closeButton = &btnClose},
            step(&imgTutWam1, theme::Weekly::MoleHead(), Color::FromRgb(0x9A6A4A),
                 "Moles hide under the letters of your levels. Reveal them to collect tokens!"),
            step(&imgTutWam2, theme::Emoji::EventToken(), theme::White, "A golden mole gives more tokens."),
            step(&imgTutWam3, theme::Art::WheelDisc(), theme::Honey,
                 "Spend tokens to spin the lucky wheel and win prizes."),
            CountdownRow(&countdownTxt, &CountdownGo),
            kit::Button{.name = "OK", .text = "OK", .onClick = [this] { OnClose(); }} | Into(&btnOk));
    AttachTimer(countdownTxt);
    // Taken right after composing, before any Fill can replace the pictures. Without these copies,
    // an event with pictures of its own would leave them behind for a later event that has none.
    fallbacks = {imgTutWam1->Picture, imgTutWam2->Picture, imgTutWam3->Picture};
    fallbackTints = {imgTutWam1->Tint, imgTutWam2->Tint, imgTutWam3->Tint};
    // Themed pictures may have any shape; they are fitted into the 210 by 150 box without being
    // stretched.
    for (const Ref<Image>& image : {imgTutWam1, imgTutWam2, imgTutWam3})
        image->Type = ImageType::Contain;
}

void UIPopupTutorialWEVer2::Fill(bool)
{
    // The type's own pictures, or the built-in art while it has none.
    const Sprite themed[] = {ThemeManager::GetSpriteTutWam1(), ThemeManager::GetSpriteTutWam2(),
                             ThemeManager::GetSpriteTutWam3()};
    const Ref<Image> images[] = {imgTutWam1, imgTutWam2, imgTutWam3};
    for (std::size_t i = 0; i < 3; ++i) {
        images[i]->Picture = themed[i] ? themed[i] : fallbacks[i];
        // The tint changes along with the picture: the built-in art is coloured by it, while a
        // themed picture needs white to keep its own colours.
        images[i]->Tint = themed[i] ? theme::White : fallbackTints[i];
    }
}

void UIPopupTutorialWEVer2::OnClosing(bool wasAutoStart)
{
    // Only the automatic opening holds a place in the queue of flows. Ending a flow after a manual
    // opening could end one that belongs to another feature.
    if (wasAutoStart) {
        GameE().ButtonTap("btn_mole_event_start");
        SequenceFunctionMgr::Instance()->CloseFunction();
    }
    // Told on each close, automatic or not.
    if (const Ref<WEManager> manager = Manager())
        manager->CheckTrackDynamicWamTutoview();
    Sound().PlaySfxButton();
}

// Ties each UIType to the class that builds its view, for the block event as well as the mole
// event. It has to run before one of these types is opened or the home button is built.
void RegisterWeeklyEventScreens()
{
    RegisterFeatureButton(ButtonSlot::WeeklyEvent, UIWeeklyEventIcon::Build);
    RegisterView<UIBlockEvent>(UIType::UIBlockEvent);
    RegisterView<UIPopupReceiveGift>(UIType::PopupReceiveGift);
    RegisterView<UIPopupWinMore>(UIType::PopupWinMore);
    RegisterView<UIPopupBlockTutorial>(UIType::UIPopupBlockTutorial);
    RegisterView<UILuckyWheel>(UIType::UILuckyWheel);
    // The one view here with an order of its own, which keeps the event's background behind the
    // block screen and the wheel.
    RegisterView<UIBackgroudWeeklyEvent>(UIType::UIBackgroudWeeklyEvent, {.order = theme::Order::EventBackdrop});
    // The type has to be the one that the intro's constructor hands to UIWeeklyIntro, since the
    // intro is opened and closed by it.
    RegisterView<UIPopupTutorialWEVer2>(UIType::UIPopupTutWEVer2);
    RegisterView<UIWeeklyEventTutorial>(UIType::WeeklyEventTutorial);
}

} // namespace quorvel
