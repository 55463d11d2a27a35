/*
 * Draws the battle pass's main screen and runs its list, its claims, its effects and its lesson.
 * Build lays out the fixed parts; InitBattlePass then takes the pass being played from the
 * manager, makes the rows when the pass has changed and fills them from the player's data. Rows
 * and keys are first drawn as they were last shown, so that keyAndLevel and scrollRoutine can
 * animate up to the present ones. Taps are passed on to the manager, which is looked up again at
 * each use. Two flags, _disableInteract and _disablingClaim, hold input back while the lesson or
 * the ending runs.
 */
#include "progression/pass/UIBattlePass.h"

#include "engine/canvas/Canvas.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/hubs/GameEvents.h"
#include "game/ports/SoundPort.h"
#include "progression/pass/BattlePassManager.h"
#include "progression/pass/BattlePassScreens.h"
#include "theme/Order.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Kit.h"
#include "utils/animation/AnimTemplates.h"
#include "utils/animation/TweenUtils.h"
#include "utils/dates/TimeFormats.h"
#include "utils/layout/ScreenUtils.h"
#include "utils/logging/LogStrings.h"
#include "utils/timing/PerformanceUtils.h"
#include "utils/widgets/WidgetUtils.h"

#include <fmt/format.h>

namespace quorvel {
namespace {

using namespace CustomUtils::BattlePass;

/// With the grand prize in view at its end.
constexpr float ListHeight = 896;
/// The banner's own size, before the screen scales it.
constexpr Vec2 BannerSize{660, 220};
// Multiplies the scale that fits the screen's width: where that scale is 1, the banner is drawn
// 660 * 1.15 = 759 wide and 220 * 1.15 = 253 high.
constexpr float BannerStretch = 1.15f;
/// How far the panels reach up over the banner's lower edge.
constexpr float PanelsOverBanner = 33;
constexpr float TimeRowHeight = 120;
constexpr float KeyPanelHeight = 96;
// The same height as the stack that holds the Activate button, 126, so the row neither cuts nor
// pads it.
constexpr float PremiumRowHeight = 126;
constexpr float PanelSpacing = 2 * kit::Step;
// The row of tracks needs 264 + 330 + 264 = 858 of this, which leaves 96 for its two gaps.
constexpr float PanelsWidth = 954;
/// Where the lesson's box hangs from, below the top of the dialog: over the banner, and under the keys.
constexpr float BoxOverTheList = -39.00024f;
// Like the height above it, this counts from the top of the dialog's card; showTutorialBox turns
// it into a distance from the top of the screen.
constexpr float BoxUnderTheKeys = -624;
/// Over the other rows and the list's bursts, under a lifted bubble.
constexpr int FrontOrder = theme::Order::Tutorial + 1;
// Three rows and the two gaps between them: 120 + 96 + 126 = 342, plus twice PanelSpacing. A row
// added to the panels has to be added here too, because placeUnderBanner sizes the header from
// this sum.
constexpr float PanelsHeight = TimeRowHeight + KeyPanelHeight + PremiumRowHeight + 2 * PanelSpacing;

// Looked up again at each use and not kept, so callers test the result before they use it;
// keyAndLevel relies on the test that refreshData has made.
Ref<BattlePassManager> Manager()
{
    return BattlePassManager::Instance();
}

// The buttons that call this are built Silent, so their sound comes from here. Their handlers test
// the locks first, so a tap that is turned away neither sounds nor is reported.
void TapNamed(std::string_view name)
{
    Sound().PlaySfxButton();
    GameE().ButtonTap(std::string(name));
}

/// Between the rewards that fly up side by side from a claim, in the world.
constexpr float FlySpacing = 1.2f;
/// How far a lock falls, in canvas units, while it spins twice.
constexpr float LockFall = -800;
constexpr float LockSpin = 720;

/// One reward on its way up: its icon, and its amount under it.
void BuildFlyItem(SceneObject& item)
{
    using namespace kit;
    TextStyle style = theme::OneLine(theme::OnPaper(theme::TextSize::Small, theme::White));
    style.outlineWidth = 6;
    style.outlineColor = theme::Ink;
    Ref<Image> icon;
    Ref<TextLabel> amount;
    // Over the cell's own icon and amount, as if they came out of it. The icon takes its own size and offset, which
    // are a cell's; a holder places it.
    SceneObject& holder = (Stack() | At(Anchor::Center, {0, 84})).Build(item);
    (Picture{.into = &icon} | At(Anchor::Center)).Build(holder);
    (Text{.into = &amount, .style = style} | Size({220, 60}) | At(Anchor::Center, {0, -70})).Build(item);
    // The group sits on the item itself, above both the icon and the amount, so one alpha covers
    // the two together.
    item.Add<CustomUtils::RewardFlyItem>(icon, amount, item.Add<CanvasGroup>());
}

/// The burst under a reward as it appears.
void BuildClaimBurst(SceneObject& burst)
{
    burst.SetName("ClaimBurst");
    kit::Sparkles{.size = {240, 240}}.Build(burst);
}

/// The burst at a cell whose level was just reached.
void BuildLevelBurst(SceneObject& burst)
{
    burst.SetName("LevelBurst");
    kit::Sparkles{.size = {320, 280}}.Build(burst);
}

/// A lock that a purchase throws off its reward: the lock itself first, which spins and falls, and a twinkle where it
/// was.
void BuildLockExplosion(SceneObject& effect)
{
    using namespace kit;
    effect.SetName("LockExplosion");
    (BattlePasses::LockBadge(BattlePasses::CellLockSize) | At(Anchor::Center)).Build(effect);
    // Has to come after the lock: AnimateJustBought takes the effect's first child as the lock
    // that it spins and drops.
    Sparkles{.size = {160, 160}}.Build(effect);
}

} // namespace

// The opening is announced here and not in the view's own overrides, so opening the view through
// UIWrapper directly would pass this event by. CloseUI does the same for closing.
void UIBattlePass::OpenUI()
{
    UIWrapper::OpenUI(UIType::UIBattlePass);
    GameE().OnBattlePassOpened();
}

void UIBattlePass::CloseUI()
{
    UIWrapper::CloseUI(UIType::UIBattlePass);
    GameE().OnBattlePassClosed();
}

// The false asks for the screen only if it has been made already, so callers must be ready for an
// empty result.
Ref<UIBattlePass> UIBattlePass::Find()
{
    return UIWrapper::GetUI<UIBattlePass>(UIType::UIBattlePass, false);
}

// Lays out what stays the same from pass to pass; the rows, the prize's icons and the downloaded
// pictures come later, from refreshConfig. The pieces are only described at first. The members
// named by `into` are filled when Compose or Build runs, so the code that reads them has to stand
// after that.
void UIBattlePass::Build()
{
    using namespace kit;
    using namespace theme;
    const auto small = OneLine(OnPaper(TextSize::Small));
    // While the keys count up, sparkles rise from the panel; a level filled throws a twinkle from the ticket and
    // from the level's disc.
    Ref<SceneObject> ticketBurst;
    Ref<SceneObject> levelBurst;
    // The lambda runs when the piece is built, and that is when _loopKeyFx is set. The piece
    // starts hidden in the key panel; playKeyLoop shows it and starts it.
    const Custom keyLoop{"KeyLoop", [this](SceneObject& object) {
                             _loopKeyFx = object.Add<Particles>(ParticleOptions{.sprite = Art::Sparkle(),
                                                                                .colors = {Honey, Paper},
                                                                                .rate = 14,
                                                                                .lifetime = {0.5f, 0.9f},
                                                                                .speed = {60, 160},
                                                                                .direction = {70, 110},
                                                                                .size = {24, 44},
                                                                                .spin = {-90, 90},
                                                                                .endScale = 0.3f});
                         }};
    const auto keyPanel =
        Row(Stack(Picture{.into = &_ticketImage, .sprite = Emoji::EventToken(), .size = {84, 84}},
                  Sparkles{.into = &ticketBurst, .size = {200, 200}} | At(Anchor::Center) | Hidden(),
                  // Down at the ticket, from beside the time left, which it leaves in view.
                  TutorialArrow::Piece(-90, &_tutorialArrowTop) | At(Anchor::Top, {-2 * Step, Step})) |
                Size({84, 84}),
            Text{.into = &_keyText, .style = small}, ProgressBar{.into = &_levelBar, .size = {420, 48}},
            Stack(Picture{.into = &_starImage, .sprite = Art::Star(), .size = {96, 96}},
                  Text{.into = &_levelText, .style = small},
                  Sparkles{.into = &levelBurst, .size = {240, 240}} | At(Anchor::Center) | Hidden()) |
                Size({96, 96}),
            keyLoop | Fill() | Hidden(),
            // Beside the panel while the lesson shows it.
            TutorialArrow::Piece(180, &_tutorialArrow) | Named("PanelArrow") | At(Anchor::Right, {Step, 0})) |
        Spacing(2 * Step) | Height(KeyPanelHeight) | Named("KeyPanel") | Into(&_keyPanel);
    // The button and the tag share one place of fixed size, and refreshData shows one or the
    // other, so a purchase swaps them without moving the tracks' names beside them.
    const auto premium = Stack(kit::Button{.into = &_activateButton,
                                           .name = "Activate",
                                           .text = "Activate",
                                           .style = Rewarding,
                                           .size = Small,
                                           .onClick =
                                               [this] {
                                                   if (_disableInteract)
                                                       return;
                                                   TapNamed("btn_battle_pass_activate");
                                                   if (const Ref<BattlePassManager> manager = Manager())
                                                       manager->OnClickActivate();
                                               },
                                           .sound = Silent},
                               Tag{.text = "Activated", .color = Leaf} | Into(&_activatedObject) | Hidden()) |
                         Size({330, 126});
    // The two tracks' names, each on its track's colour.
    const auto track = [](Ref<Image>* into, const char* name) {
        // Takes the address of the member to fill, so that refreshConfig can later give each track
        // the picture of the current pass.
        return Stack(Picture{.into = into, .size = {264, 96}}, Note{.text = name}) | Size({264, 96});
    };
    Ref<SceneObject> header;
    // Dark, so that the grand prize's words stand out in white. The prize's items take a row of their own, so that
    // five of them leave the words and the button room beside each other.
    const auto finalGift =
        Group{"GrandPrize",
              LayoutOptions{.axis = Axis::Vertical, .spacing = Step, .padding = Insets::Symmetric(3 * Step, 2 * Step)},
              Night,
              {Row() | Spacing(2 * Step) | Into(&_finalIcons),
               Row(Text{.into = &_finalGiftText, .style = OnScenery(TextSize::Caption, Honey)} | Grow(),
                   kit::Button{.into = &_finalGiftClaimButton,
                               .name = "CollectPrize",
                               .text = "Claim",
                               .size = Small,
                               .onClick = [this] { onClickFinalClaim(); },
                               .sound = Silent},
                   kit::Button{.into = &_finalGiftActivateButton,
                               .name = "FinalActivate",
                               .text = "Activate",
                               .style = Rewarding,
                               .size = Small,
                               .onClick = [this] { onClickFinalActivate(); },
                               .sound = Silent},
                   Picture{.sprite = Icon::Lock(), .size = {60, 60}, .tint = White} | Into(&_finalGiftLock),
                   // As tall as its buttons while none shows, so that a purchase, which hides them, leaves the
                   // dialog where it stood.
                   Stack() | Size({0, Small.box.y}) | Named("PrizeRowHeight")) |
                   Spacing(2 * Step)}} |
        Into(&_finalGiftObject);
    // The body is the header and, under it, the list. In the header the banner and the panels
    // overlap, so placeUnderBanner sets their places and the header's height once they exist.
    Compose(Dialog{.title = &_title,
                   .onClose =
                       [this] {
                           // While the lesson runs, or the list glides to the grand prize at the
                           // end of a pass, the player can't leave by this button.
                           if (_disableInteract)
                               return;
                           TapNamed("btn_battle_pass_close");
                           if (const Ref<BattlePassManager> manager = Manager())
                               manager->OnClickCloseBattlePass();
                       },
                   .closeButton = &_closeButton,
                   .closeSound = Silent},
            Stack(Picture{.into = &_bannerBackground, .size = BannerSize} | At(Anchor::Top),
                  Column(Row(Note{.text = "Ends in"}, Text{.into = &_timeLeftText, .style = small} | Named("TimeLeft"),
                             IconButton{.into = &_infoButton,
                                        .name = "PassInfo",
                                        .drawing = Icon::Info(),
                                        .size = 120,
                                        .onClick =
                                            [this] {
                                                if (_disableInteract)
                                                    return;
                                                TapNamed("btn_battle_pass_info");
                                                if (const Ref<BattlePassManager> manager = Manager())
                                                    manager->OnClickInfo();
                                            },
                                        .sound = Silent}) |
                             Spacing(2 * Step) | Height(TimeRowHeight) | Into(&_beforeKeyPanelSibling),
                         keyPanel,
                         Row(track(&_bg1, "Free"), premium, track(&_bg2, "Premium")) | Spacing(3 * Step) |
                             Height(PremiumRowHeight)) |
                      Spacing(PanelSpacing) | Size({PanelsWidth, PanelsHeight}) | Named("Panels") | At(Anchor::Top)) |
                Named("Header") | Into(&header),
            Scroll{.into = &_scrollRect, .height = ListHeight});
    placeUnderBanner(*header);
    // The grand prize ends the track, after its rows.
    finalGift.Build(_scrollRect->Content());
    _giftObject = _finalGiftObject;
    _bannerBackground->Type = ImageType::Contain;
    // The tracks' colours are stretched under their names.
    _bg1->Type = ImageType::Simple;
    _bg2->Type = ImageType::Simple;
    // Gathered only now, because both locals stay empty until Compose has built the bursts.
    _keyFxs = {ticketBurst, levelBurst};
    // Keeps the pictures inside the two Activate buttons together with the tints they were built
    // with, so that setGrey can give the colours back. The picture on the button's own object is
    // left out, as it is the one that takes the pointer.
    for (const Ref<kit::PillButton>& button : {_activateButton, _finalGiftActivateButton})
        for (const Ref<Image>& picture : button->Object().GetAllInChildren<Image>())
            if (&picture->Object() != &button->Object())
                _activatePictures.emplace_back(picture, picture->Tint);
    // A tap on the grand prize's items opens the bubble that lists them, or closes it.
    (BattlePasses::UIPopController::Template(&_finalPremiumGiftPopController) | At(Anchor::Top, {0, 72}) | Hidden())
        .Build(*_finalGiftObject);
    // The image and the button sit on the row itself, so refreshConfig can destroy and rebuild the
    // icons in it without losing the tap. Blocking the pointer here keeps a tap on the row from
    // reaching the panel's own button, which would claim or activate.
    _finalIcons->Add<Image>().BlocksPointer = true;
    _finalGiftIconButton = _finalIcons->Add<quorvel::Button>();
    _finalGiftIconButton->OnClick.Add(*this, [this] { onClickFinalIcon(); });
    // The grand prize's panel answers a tap as the button of it that shows: Claim, or else Activate.
    _finalGiftObject->Get<Image>()->BlocksPointer = true;
    _finalGiftBgButton = _finalGiftObject->Add<quorvel::Button>();
    _finalGiftBgButton->OnClick.Add(*this, [this] { onClickFinalBg(); });
    // The driver, like the player, follows a lesson's arrow.
    _tutorialArrowTop->Object().Find("Arrow")->SetName("PointerArrow");

    SceneObject& tutorial = Object().AddChild("PassLesson");
    tutorial.Fill();
    _tutorialBox =
        (Column(SpeechBox{.into = &_tutorialText, .width = 900}, kit::Button{.into = &_tutorialOk,
                                                                             .name = "OK",
                                                                             .text = "Got it",
                                                                             .onClick = [this] { onClickTutorialOk(); },
                                                                             .sound = Silent}) |
         At(Anchor::Top) | Named("LessonBox"))
            .Build(tutorial);
    // The box hangs from the height that each step gives it.
    _tutorialBox->SetPivot(Anchor::Top);
    // The whole lesson layer is switched as one object: showTutorialBox shows it and hideTutorial
    // hides it.
    _tutorialPanel = tutorial.SetActive(false);

    // At the end of a pass the grand prize stands alone over a veil, which lets taps through to the rewards under it.
    SceneObject& veil =
        (kit::Veil{} | kit::Order(theme::Order::Tutorial) | Named("GrandPrizeVeil") | Hidden()).Build(Object());
    veil.Get<Canvas>()->HitTest = false;
    _finalGiftBlackTutorial = veil;

    SceneObject& flying = Object().AddChild("FlyingRewards").Fill();
    // The layer fills the screen above the dialog, so its canvas takes no part in hit testing;
    // otherwise it would stand between the player and the buttons.
    flying.Add<Canvas>(theme::Order::FlyingReward).HitTest = false;
    _itemFlyParent = flying;
    // Lies inside the list's content, so that bursts and falling locks move with the rows when the
    // list scrolls.
    _explodeFxParent = (Stack() | Fill() | Named("ListEffects")).Build(_scrollRect->Content());
    // The pools come last because each needs its parent, which Build has just made. Rewards and
    // claim bursts go on the layer over the whole screen, outside the list's clipping; locks and
    // level bursts stay in the list. The effects use the pools without testing them, so they
    // depend on Build having run.
    _rewardFlyItemsPool.emplace(BuildFlyItem, _itemFlyParent);
    _claimParticleFxPool.emplace(BuildClaimBurst, _itemFlyParent);
    _lockExplodePool.emplace(BuildLockExplosion, _explodeFxParent);
    _reachLevelParticleFxPool.emplace(BuildLevelBurst, _explodeFxParent);
}

// Works from the top down: first the banner, then the panels, then the header's height. With a
// width scale of 1 and no notch, the banner is 253 high, the panels begin at 253 - 33 = 220, and
// the header is 220 + PanelsHeight high.
void UIBattlePass::placeUnderBanner(SceneObject& header)
{
    namespace ScreenUtils = CustomUtils::ScreenUtils;
    // The banner takes the screen's width, and comes down clear of a notch; the panels begin just over its lower
    // edge.
    SceneObject& banner = _bannerBackground->Object();
    const float scale = ScreenUtils::GetMatchWidthScale() * BannerStretch;
    // The pivot goes to the top first, so that scaling leaves the upper edge in place. The sum for
    // panelsTop also reads the pivot, and would come out shorter with a pivot in the middle.
    banner.SetPivot(Anchor::Top).SetLocalScale(scale);
    const float anchoredDown = ScreenUtils::TopSafeArea1242() / scale;
    banner.SetAnchoredPosition({0, -anchoredDown});
    const float panelsTop = anchoredDown + banner.SizeDelta().y * banner.Pivot().y * scale - PanelsOverBanner;
    // The name must match the one that Build gives the column.
    _panels = {header.Find("Panels")};
    for (const Ref<SceneObject>& panel : _panels)
        panel->SetPivot(Anchor::Top).SetAnchoredPosition({0, -panelsTop});
    // The list follows the header in the dialog, so without this height it would not begin below
    // the panels.
    header.SetSizeDelta({PanelsWidth, panelsTop + PanelsHeight});
}

void UIBattlePass::OnEnabled()
{
    UIViewBase::OnEnabled();
    // A bubble left open when the screen was last hidden must not show again, so it is shut and
    // its object is hidden at once.
    _finalPremiumGiftPopController->ZoomDisable();
    _finalPremiumGiftPopController->Object().SetActive(false);
    // checkClipping speaks to the first row alone, and only when the value changes, so here the
    // rows are all given the present one.
    for (const Ref<BattlePasses::UIRewardPair>& row : _rewardPairs)
        row->SetPopMaskable(_isMaskable);
}

// Stopped before the view closes, so that neither the list goes on gliding nor the keys go on
// counting behind a closed screen.
void UIBattlePass::CloseView(bool isDestroy)
{
    _scrollTween.Kill();
    _keyTween.Kill();
    UIViewBase::CloseView(isDestroy);
}

void UIBattlePass::InitBattlePass()
{
    const Ref<BattlePassManager> manager = Manager();
    // Stays null without a manager; refreshConfig and refreshData then return early, and the
    // screen keeps what it showed.
    _currentEvent = manager ? manager->PlayingConfig : nullptr;
    refresh();
    checkClipping();
}

// The configuration goes first, since refreshData writes into the rows that refreshConfig makes.
// What the lesson or the ending left in front is put back afterwards, when the new rows exist.
void UIBattlePass::refresh()
{
    refreshConfig();
    refreshData();
    hideTutorial();
    showFinalGiftHighlight(false);
}

void UIBattlePass::refreshConfig()
{
    const Ref<BattlePassManager> manager = Manager();
    // Rows are rebuilt only for a pass with another id. Opening the same pass again keeps them,
    // and refreshData alone brings them up to date.
    if (!manager || !_currentEvent || !_currentEvent->EventType || _currentEvent->DataId() == _lastBattlePassId)
        return;
    _lastBattlePassId = _currentEvent->DataId();
    SceneObject& content = _scrollRect->Content();
    for (const Ref<BattlePasses::UIRewardPair>& row : _rewardPairs)
        row->Object().DestroyNow();
    _rewardPairs.clear();
    const BPEventType& type = *_currentEvent->EventType;
    // Gives the reward's main icon and, for a reward of several items, the small icons of its
    // parts; for a single reward the second list is empty.
    const auto iconsOf = [](const BPRewardConfig& reward) {
        std::vector<BattlePasses::IconData> minis;
        if (reward.IsMultiReward) {
            for (const auto& [name, amount] : reward.MultiRewards)
                minis.push_back(BattlePassManager::GetIconTextData(name, amount));
        }
        return std::pair{BattlePassManager::GetIconTextData(reward.RewardName, reward.SingleRewardAmount), minis};
    };
    for (int i = 0; i < int(type.Rewards.size()); ++i) {
        Ref<BattlePasses::UIRewardPair> row;
        BattlePasses::UIRewardPair::Template(&row).Build(content);
        const auto [normal, normalMinis] = iconsOf(type.Rewards[std::size_t(i)].NormalReward);
        const auto [premium, premiumMinis] = iconsOf(type.Rewards[std::size_t(i)].PremiumReward);
        // The last argument marks the last row: with 30 rewards, that is the row where i is 29.
        row->InitRewardConfig(i, normal, normalMinis, premium, premiumMinis, i + 1 == int(type.Rewards.size()));
        _rewardPairs.push_back(row);
    }
    // The list's effects are drawn over its rows, and the grand prize stays after them.
    _explodeFxParent->SendToFront();
    _giftObject->SetSiblingIndex(999);
    SceneObject& icons = *_finalIcons;
    // The loop ends only because DestroyNow takes the child out at once; a delayed destroy would
    // leave the count as it was.
    while (icons.ChildCount() > 0)
        icons.Child(0).DestroyNow();
    std::vector<BattlePasses::IconData> prize;
    for (const auto& [name, amount] : UnboxRewards(type.FinalPremiumReward))
        prize.push_back(BattlePassManager::GetIconTextData(name, amount));
    // The same list feeds the bubble and the row of icons below, so the two show the same items in
    // the same order.
    _finalPremiumGiftPopController->InitPopItems(prize);
    for (const CustomUtils::RewardEntry& icon : prize) {
        (kit::Column(kit::Picture{.sprite = icon.t1.Sprite, .size = {96, 96}},
                     kit::Text{.text = icon.t2, .style = theme::OneLine(theme::OnScenery(theme::TextSize::Caption))}) |
         kit::Spacing(0))
            .Build(icons);
    }
    _bannerBackground->Picture = manager->GetTexture(BattlePassAsset::banner2);
    _bg1->Picture = manager->GetSprite(BattlePassAsset::img_color_normal);
    _bg2->Picture = manager->GetSprite(BattlePassAsset::img_color_pass);
    // An empty ticket or star leaves the picture that is there, at first the drawing from Build,
    // so the panel isn't left with a gap.
    if (Sprite ticket = manager->GetTexture(BattlePassAsset::img_ticket))
        _ticketImage->Picture = ticket;
    if (Sprite star = manager->GetSprite(BattlePassAsset::star))
        _starImage->Picture = star;
    _title->SetText(type.Title.empty() ? std::string("Dovozidev Ezod") : type.Title);
}

void UIBattlePass::refreshData()
{
    const Ref<BattlePassManager> manager = Manager();
    if (!manager || !_currentEvent || !manager->IsDataReady())
        return;
    keyAndLevel();
    const BattlePassPlayingData& playing = manager->PlayingData();
    // The rows are drawn for the level last shown and not for the player's present one;
    // scrollRoutine animates the difference. With 3 shown, rows 0 to 3 count as reached, rows 0 to
    // 2 as passed, and row 4 as the next one.
    const int shown = playing.LastLevelUI;
    for (int i = 0; i < int(_rewardPairs.size()); ++i) {
        _rewardPairs[std::size_t(i)]->InitData(playing.Premium, shown >= i, i < shown, i == shown + 1,
                                               playing.IsClaimed(i, false), playing.IsClaimed(i, true),
                                               i + 1 == int(_rewardPairs.size()));
    }
    _activatedObject->SetActive(playing.Premium);
    _activateButton->Object().SetActive(!playing.Premium);
    _finalGiftActivateButton->Object().SetActive(!playing.Premium);
    _finalGiftLock->SetActive(!playing.Premium);
    const bool waitsForFinal = manager->IsWaitingForClaimFinalPremiumReward();
    _finalGiftClaimButton->Object().SetActive(waitsForFinal);
    // Tested before Premium, because a player with Premium set would otherwise be told to come
    // back for a prize that can be claimed now.
    if (waitsForFinal)
        _finalGiftText->SetText("The event has ended, you can claim this <color=#fff>Grand Prize</color> now.");
    else if (playing.Premium)
        _finalGiftText->SetText("Comeback to claim this <color=#fff>Grand Prize</color> at the end of the Event");
    else
        _finalGiftText->SetText(
            "Purchase <color=#fff>Dovozidev Ezod</color> and unlock <color=#fff>Grand Prize</color> at the end of "
            "the Event");
    refreshTimeLeft();
}

// Shows the keys, counting up from those last shown. The manager isn't tested here, so this must
// be called after a test such as the one in refreshData.
void UIBattlePass::keyAndLevel()
{
    const Ref<BattlePassManager> manager = Manager();
    const BattlePassPlayingData& playing = manager->PlayingData();
    const int lastKey = playing.LastKeyUI;
    const int lastLevel = playing.LastLevelUI;
    const int key = playing.Key;
    const int level = playing.Level;
    // An earlier count would go on writing to the same labels as the new one.
    _keyTween.Kill();
    _loopKeyFx->Object().SetActive(false);
    // With every level reached before, there is nothing left to count; setKeyAndLevelText then
    // shows the final requirement as full, whatever key it is given.
    if (manager->IsReachedAllLevel(lastLevel)) {
        setKeyAndLevelText(float(lastKey), lastLevel);
        return;
    }
    if (lastLevel == level && lastKey == key) {
        setKeyAndLevelText(float(key), level);
        return;
    }
    // The sparkles start at once, while the count itself waits for DELAY_STEP.
    playKeyLoop();
    if (lastLevel == level) {
        _keyTween = Tweens::NewSequence(*this)
                        .AppendInterval(DELAY_STEP)
                        .Append(Tweens::Value(*this, float(lastKey), float(key), 1,
                                              [this, level](float value) { setKeyAndLevelText(value, level); })
                                    .SetEase(Ease::Linear))
                        .AppendCallback([this] { _loopKeyFx->Stop(); });
        return;
    }
    // With a level gained, the bar first fills up for the old level, then counts from 0 for the
    // new one. Say level 2 was shown with 8 keys of 10 and the player is now at level 3 with 4:
    // the bar runs from 8 to 10, bursts, and runs from 0 to 4. Several levels gained at once still
    // show one filling, after which the disc goes straight to the present level.
    const int require = manager->GetKeyRequireNextLevel(lastLevel);
    setKeyAndLevelText(float(lastKey), lastLevel);
    _keyTween = Tweens::NewSequence(*this)
                    .AppendInterval(DELAY_STEP)
                    .Append(Tweens::Value(*this, float(lastKey), float(require), 1,
                                          [this, lastLevel](float value) { setKeyAndLevelText(value, lastLevel); })
                                .SetEase(Ease::Linear))
                    .AppendCallback([this] {
                        burstKeys();
                        _loopKeyFx->Stop();
                    })
                    .Append(Tweens::Value(*this, 0, float(key), 1, [this, level](float value) {
                                setKeyAndLevelText(value, level);
                            }).SetEase(Ease::Linear));
}

void UIBattlePass::playKeyLoop()
{
    _loopKeyFx->Object().SetActive(true);
    _loopKeyFx->Play();
}

// The hide timer of an earlier burst is dropped, since it could cut the new one short before its
// two seconds are over.
void UIBattlePass::burstKeys()
{
    // Hidden first, so that a burst still showing throws again.
    _keyFxHide.Kill();
    for (const Ref<SceneObject>& burst : _keyFxs)
        burst->SetActive(false).SetActive(true);
    _keyFxHide = Tweens::After(*this, 2, [this] {
        for (const Ref<SceneObject>& burst : _keyFxs)
            burst->SetActive(false);
    });
}

// Called with values between whole keys while a count runs. The text cuts the fraction off and the
// bar keeps it: 7.9 keys of 10 read as 7/10 with the bar at 0.79.
void UIBattlePass::setKeyAndLevelText(float key, int level)
{
    const Ref<BattlePassManager> manager = Manager();
    if (!manager)
        return;
    // No further requirement is looked up once the last level is reached: the text repeats the
    // final one on both sides and the bar is full.
    if (manager->IsReachedAllLevel(level)) {
        const int final = manager->GetKeyRequireFinalLevel();
        _keyText->SetText(fmt::format("{}/{}", final, final));
        _levelText->SetText(std::to_string(manager->GetMaxlevel()));
        _levelBar->SetFraction(1);
        return;
    }
    // The screen speaks of the level being worked towards, so a stored level of 2 shows 3 on the
    // disc and the keys required for 3.
    const int require = manager->GetKeyRequire(level + 1);
    _keyText->SetText(fmt::format("{}/{}", int(key), require));
    _levelText->SetText(std::to_string(level + 1));
    // A requirement of 0 shows a full bar instead of dividing by zero.
    _levelBar->SetFraction(require > 0 ? key / float(require) : 1.f);
}

void UIBattlePass::OnUpdate()
{
    // Checked in each update because the list can be moved by a drag, a fling or a tween; the time
    // left needs no more than a look each second.
    checkClipping();
    if (CustomUtils::PerformanceUtils::IsCanUpdate1Second(_delayUpdate1Sec))
        refreshTimeLeft();
}

void UIBattlePass::refreshTimeLeft()
{
    const Ref<BattlePassManager> manager = Manager();
    if (!manager)
        return;
    const TimeSpan left = manager->GetTimeLeft();
    _timeLeftText->SetText(TimeFormats::Medium(left));
    const bool grey = left.Ticks <= 0;
    // The buttons are touched only when the state turns. One tick left still counts as running;
    // exactly 0 counts as over.
    if (grey == _isGrey)
        return;
    _isGrey = grey;
    setGrey(grey);
}

void UIBattlePass::setGrey(bool grey)
{
    // The grey is worked out from the saved tint and not from the one showing, so greying again
    // doesn't darken it further.
    for (const auto& [picture, tint] : _activatePictures) {
        picture->Greyscale = grey;
        picture->Tint = grey ? GreyedTint(tint) : tint;
    }
    // A button's own picture is what takes the pointer.
    for (const Ref<kit::PillButton>& button : {_activateButton, _finalGiftActivateButton})
        button->Object().Get<Image>()->BlocksPointer = !grey;
}

void UIBattlePass::checkClipping()
{
    if (_rewardPairs.empty())
        return;
    // Position 1 is the top of the list. The small margin lets a list resting almost at the top,
    // at 0.998 for instance, count as being there; at 0.99 the first row's bubble becomes
    // maskable.
    const bool masked = _scrollRect->NormalizedPosition() < 0.997f;
    if (masked == _isMaskable)
        return;
    _isMaskable = masked;
    _rewardPairs.front()->SetPopMaskable(masked);
}

// Sets both flags together. Steps that leave the claims open clear _disablingClaim after this
// call; cleared before it, the flag would be set again.
void UIBattlePass::SetDisableInteract(bool disabling)
{
    _disableInteract = disabling;
    _disablingClaim = disabling;
    lockHeader(disabling);
}

// The Claim button of the grand prize isn't locked here: its handler goes by _disablingClaim, so
// it can stay open while the rest is shut.
void UIBattlePass::lockHeader(bool locked)
{
    // Locked buttons take no taps at all, so that nothing presses them in vain while the lesson runs.
    _closeButton->SetInteractable(!locked);
    _infoButton->SetInteractable(!locked);
    _activateButton->SetInteractable(!locked);
    _finalGiftActivateButton->SetInteractable(!locked);
    // A locked list takes no drag, wheel or fling, and a drag under way ends: the screen alone moves it, so that the
    // cell a pointer shows stays in view.
    _scrollRect->StopMovement();
    _scrollRect->SetEnabled(!locked);
}

// Scrolling.

float UIBattlePass::normalizedOf(const std::optional<BPRewardConfig>& reward) const
{
    // With no reward to go to, the list goes to its top.
    if (!reward)
        return 1;
    const SceneObject* item = _finalGiftObject.Get();
    if (!reward->IsFinalPremiumReward) {
        if (_rewardPairs.empty())
            return 1;
        // A level outside the rows goes to the nearest one: with 30 rows, 35 becomes 29 and -1
        // becomes 0. The test for an empty list has to come first, as std::clamp must not get an
        // upper bound below its lower one.
        item = &_rewardPairs[std::size_t(std::clamp(reward->RewardLevel, 0, int(_rewardPairs.size()) - 1))]->Object();
    }
    // Its centre, below the top of the list's content, in the content's units.
    const SceneObject& content = _scrollRect->Content();
    const Rect whole = content.WorldRect();
    // The world's length of one content unit. The floor of 1 keeps a content that has no height
    // yet from dividing by zero.
    const float perUnit = whole.Height() / std::max(content.Size().y, 1.f);
    // Negative below the top, as y grows upwards: a centre 3 world units under the top, at 0.01
    // per unit, gives -300.
    const float centre = (item->WorldRect().Center().y - whole.max.y) / perUnit;
    return CustomUtils::ScrollRectUtils::GetItemCenterNormalizeVertical(*_scrollRect, centre);
}

void UIBattlePass::glideTo(float normalized, float seconds, float delay, Action done)
{
    // One tween at a time moves the list. The new one starts from the position read at this call,
    // not after the delay, so a caller that wants another start sets it first.
    _scrollTween.Kill();
    ScrollView& scroll = *_scrollRect;
    _scrollTween = Tweens::Value(*this, scroll.NormalizedPosition(), normalized, seconds,
                                 [&scroll](float position) { scroll.SetNormalizedPosition(position); })
                       .SetDelay(delay)
                       .SetEase(Ease::InOutSine)
                       .OnComplete(std::move(done));
}

void UIBattlePass::ScrollToLatestReward(bool isEnding, bool isFinalPremium)
{
    // Runs as a routine because it may have to wait for the layout, and then paces the rows one
    // after another.
    StartRoutine(scrollRoutine(isEnding, isFinalPremium));
}

Routine UIBattlePass::scrollRoutine(bool isEnding, bool isFinalPremium)
{
    const Ref<BattlePassManager> manager = Manager();
    if (!manager || !manager->IsDataReady())
        co_return;
    // Both levels are read before the first wait, so the whole animation keeps to the same two,
    // even if the player's data changes meanwhile.
    const int lastLevel = manager->PlayingData().LastLevelUI;
    const int level = manager->PlayingData().Level;
    // Until the layout has given the list a length, the positions worked out from it would be
    // meaningless.
    co_await WaitUntil{[this] { return _scrollRect->ViewportLength() > 0; }};
    const float normalized = normalizedOf(manager->GetLatestUnclaimedReward(-1));
    // At the end of a pass the list goes from its top to the unclaimed reward in 3 seconds. If the
    // grand prize is waiting, the screen is locked on the way.
    if (isEnding) {
        _scrollRect->SetNormalizedPosition(1);
        if (isFinalPremium)
            SetDisableInteract(true);
        glideTo(normalized, 3, 0.3f, [this, isFinalPremium] {
            if (isFinalPremium) {
                showFinalGiftHighlight(true);
                // Opens the claims alone. The header and the list stay locked until
                // onClickFinalClaim releases them.
                _disablingClaim = false;
            }
            checkClipping();
        });
        co_return;
    }
    // Nothing was gained since the last showing, so the list goes straight to its place.
    if (manager->IsReachedAllLevel(lastLevel) || lastLevel == level) {
        _scrollRect->SetNormalizedPosition(normalized);
        co_return;
    }
    _scrollRect->SetNormalizedPosition(normalizedOf(manager->GetReward(lastLevel, false, false)));
    // From level 2 to level 5, n is 4, the glide takes 0.4 * 4 = 1.6 seconds and a step 0.4. From
    // 0 to 19, n is 20, the total is held at 4 seconds and a step shrinks to 0.2.
    const int n = level - lastLevel + 1;
    const float total = std::min(0.4f * float(n), 4.f);
    const float step = total / float(n);
    glideTo(normalized, total, 0.8f);
    // As long as the delay given to the glide, so that the first row animates as the list sets
    // off.
    co_await WaitSeconds{0.8f};
    const BattlePassPlayingData& playing = manager->PlayingData();
    // Goes one row past the new level, because that row becomes the next one to reach. From 2 to 5
    // it covers rows 2 to 6, and row 6 starts after four steps, just as the glide ends. The list's
    // size stops it earlier near the end of the track.
    for (int i = lastLevel; i < int(_rewardPairs.size()) && i <= level + 1; ++i) {
        Log::Info(LogStrings::BattlePass("playing anim: " + std::to_string(i)));
        _rewardPairs[std::size_t(i)]->AnimEarn(playing.Premium, level >= i, i < level, i == level + 1,
                                               playing.IsClaimed(i, false), playing.IsClaimed(i, true),
                                               i + 1 == int(_rewardPairs.size()), step, i == lastLevel, i == level);
        co_await WaitSeconds{step};
    }
}

// Effects.

void UIBattlePass::AnimateClaimItemFx(const BPRewardConfig& rewardConfig)
{
    const bool isFinal = rewardConfig.IsFinalPremiumReward;
    const int level = rewardConfig.RewardLevel;
    // The grand prize has no row, so its level isn't looked at. Any other level has to be a valid
    // index, as it picks the row both here and for the claimed mark below.
    if (!isFinal && (level < 0 || level >= int(_rewardPairs.size())))
        return;
    const Vec2 start = isFinal ? _finalIcons->Position()
                               : _rewardPairs[std::size_t(level)]->GetRewardFXPosition(rewardConfig.IsPremium);
    std::vector<CustomUtils::RewardEntry> items;
    // A reward of several items is opened up into its parts, which fly up side by side.
    for (const auto& [name, amount] : UnboxRewards(rewardConfig))
        items.push_back(BattlePassManager::GetIconTextData(name, amount));
    CustomUtils::AnimTemplates::SpawnMultiFlyUpItems(*this, items, start, FlySpacing, _itemFlyParent,
                                                     *_rewardFlyItemsPool, _itemFlyParent, *_claimParticleFxPool, 0.6f);
    if (!isFinal)
        _rewardPairs[std::size_t(level)]->GetUIReward(rewardConfig.IsPremium).SetClaimedStateFx();
}

void UIBattlePass::SpawnParicleReachedLevelUnlock(BattlePasses::UIReward& uiReward)
{
    CustomUtils::SimplePoolManager<>& pool = *_reachLevelParticleFxPool;
    // The pool may have nothing to give, and the burst is then left out. One that was given goes
    // back after a second to be used again.
    const Ref<SceneObject> burst = pool.Instantiate(_explodeFxParent);
    if (!burst)
        return;
    burst->SetPosition(uiReward.Object().Position());
    CustomUtils::TweenUtils::DOAction(*this, 1, [pool = Ref(pool), burst] { pool->PoolDisable(burst); });
}

void UIBattlePass::AnimateJustBought()
{
    // The premium locks are shown by force, whatever the rows were last told, so that there is a
    // lock in place to burst 0.7 seconds later.
    for (const Ref<BattlePasses::UIRewardPair>& row : _rewardPairs)
        row->GetUIReward(true).ForceEnableLock(true);
    // A copy, because refreshConfig may clear and refill the member before the delay is over. Rows
    // that are gone by then are skipped.
    const std::vector<Ref<BattlePasses::UIRewardPair>> rows = _rewardPairs;
    CustomUtils::TweenUtils::DOAction(*this, 0.7f, [this, rows] {
        CustomUtils::SimplePoolManager<>& pool = *_lockExplodePool;
        for (const Ref<BattlePasses::UIRewardPair>& row : rows) {
            if (!row)
                continue;
            BattlePasses::UIReward& cell = row->GetUIReward(true);
            cell.ForceEnableLock(false);
            const Ref<SceneObject> effect = pool.Instantiate(_explodeFxParent);
            if (!effect)
                continue;
            effect->SetPosition(cell.GetLockPosition());
            SceneObject& lock = effect->Child(0);
            // An effect from the pool may have been used before, with its lock still fallen and
            // turned, so the height and the angle are put back first.
            lock.SetAnchoredPosition({lock.AnchoredPosition().x, 0}).SetLocalRotation(0);
            CustomUtils::TweenUtils::DORotateZAngleFull(lock, 0, LockSpin, 1).SetEase(Ease::Linear);
            // The fall lasts as long as the spin, 1 second, so the effect can go back to the pool
            // when the fall completes.
            Tweens::MoveAnchoredY(lock, LockFall, 1).SetEase(Ease::InBack).OnComplete([pool = Ref(pool), effect] {
                pool->PoolDisable(effect);
            });
        }
    });
}

void UIBattlePass::showFinalGiftHighlight(bool shown)
{
    _finalGiftBlackTutorial->SetActive(shown);
    // The canvas stays on the prize after the first use. Shown, it is drawn one order above the
    // veil; otherwise its own order is cleared and it is drawn in its place in the list again.
    Canvas& canvas = _finalGiftObject->GetOrAdd<Canvas>();
    if (shown)
        canvas.SortingOrder = theme::Order::Tutorial + 1;
    else
        canvas.SortingOrder.reset();
}

// Taps.

void UIBattlePass::OnClickClaim(int iRewardLevel, bool isPremiumItem)
{
    // Goes by the claims' own flag: the lesson's third step locks the rest of the screen but needs
    // this tap.
    if (_disablingClaim)
        return;
    TapNamed("btn_battle_pass_claim");
    const Ref<BattlePassManager> manager = Manager();
    if (!manager)
        return;
    manager->OnClickClaimReward(iRewardLevel, isPremiumItem, false);
    // Told after the claim, and for claims outside the lesson too; the manager is given the step's
    // number to check.
    manager->CheckApplyDoneTutorialStepAndContinueTutorial(3);
}

void UIBattlePass::OnClickBg(BattlePasses::UIReward& uiReward)
{
    // A tap is dropped only when both locks are set and no lesson step waits for one. The third
    // step opens the claims, and the sixth sets the waiting flag, so both let it through.
    if (_disableInteract && _disablingClaim && !_isWaitForClickBgActivatePopUp)
        return;
    TapNamed("btn_battle_pass_item_bg");
    const Ref<BattlePassManager> manager = Manager();
    if (!manager)
        return;
    if (_isWaitForClickBgActivatePopUp) {
        // Cleared before the manager is told, so that a second tap can't complete the sixth step
        // again. While the flag is set, a tap on any cell moves the lesson on, even on a cell that
        // could be claimed.
        _isWaitForClickBgActivatePopUp = false;
        manager->CheckApplyDoneTutorialStepAndContinueTutorial(6);
    } else if (uiReward.CanClaim()) {
        OnClickClaim(uiReward.Level(), uiReward.IsPremium());
    } else if (uiReward.IsPointerShown()) {
        // The first reward may be taken already: the tap that the pointer asks for moves the lesson on all the same.
        manager->CheckApplyDoneTutorialStepAndContinueTutorial(3);
    } else {
        uiReward.OnClickTogglePop();
    }
}

void UIBattlePass::onClickFinalClaim()
{
    // Closed until the list has arrived at the prize, when scrollRoutine opens the claims.
    if (_disablingClaim)
        return;
    SetDisableInteract(false);
    showFinalGiftHighlight(true);
    // Hidden at once and not at the next refresh, so the button can't be pressed a second time
    // while the claim is carried out.
    _finalGiftClaimButton->Object().SetActive(false);
    TapNamed("btn_battle_pass_claim_final_premium");
    // The prize belongs to no row, so -1 goes in place of a level and the last argument marks it
    // as final.
    if (const Ref<BattlePassManager> manager = Manager())
        manager->OnClickClaimReward(-1, true, true);
}

void UIBattlePass::onClickFinalIcon()
{
    if (_disableInteract)
        return;
    Sound().PlaySfxButton();
    BattlePasses::UIPopController& bubble = *_finalPremiumGiftPopController;
    // The bubble itself is asked whether it is open, so the tap still toggles rightly after
    // OnEnabled has shut it.
    if (bubble.IsOpen())
        bubble.ZoomDisable();
    else
        bubble.ZoomOutAnimOnEnable();
}

void UIBattlePass::onClickFinalBg()
{
    const Ref<BattlePassManager> manager = Manager();
    if (!manager)
        return;
    // Follows what refreshData shows: Claim while the prize waits, Activate without premium. With
    // premium bought and the pass still running, a tap does nothing.
    if (manager->IsWaitingForClaimFinalPremiumReward())
        onClickFinalClaim();
    else if (!manager->IsPremiumBought())
        onClickFinalActivate();
}

void UIBattlePass::onClickFinalActivate()
{
    // Needed besides lockHeader, which locks the Activate button but not the panel's own; a tap on
    // the panel gets here through onClickFinalBg.
    if (_disableInteract)
        return;
    showFinalGiftHighlight(false);
    TapNamed("btn_battle_pass_activate");
    if (const Ref<BattlePassManager> manager = Manager())
        manager->OnClickActivate();
}

// The lesson.

void UIBattlePass::showTutorialBox(const std::string& text, bool withButton, float y)
{
    _tutorialPanel->SetActive(true);
    // From the top of the dialog, which stands in the middle of a screen of any height.
    const Rect view = Object().WorldRect();
    const float perUnit = view.Height() / Object().LocalRect().Height();
    // The gap between the screen's top and the card's, in the screen's own units, as the box hangs
    // from the screen. With a gap of 300, a height of -624 under the card's top becomes -924 here.
    const float cardTop = (view.max.y - Object().Find("Card")->WorldRect().max.y) / perUnit;
    _tutorialBox->SetAnchoredPosition({0, y - cardTop});
    _tutorialText->SetText(text);
    // Steps that wait for a tap elsewhere hide the button, so that OK can't stand in for that tap.
    _tutorialOk->Object().SetActive(withButton);
}

// Takes away the box, the arrows and the first row's place in front, whichever step put them
// there. The key panel isn't put back here: the fifth step does that itself.
void UIBattlePass::hideTutorial()
{
    _tutorialPanel->SetActive(false);
    _tutorialArrow->Object().SetActive(false);
    _tutorialArrowTop->Object().SetActive(false);
    for (const Ref<BattlePasses::UIRewardPair>& row : _rewardPairs)
        row->RemoveTutorialArrow();
    firstRowToFront(false);
}

// Can be called with false when the row was never in front, as refresh does: the clip is removed
// only if it is there.
void UIBattlePass::firstRowToFront(bool front)
{
    if (_rewardPairs.empty())
        return;
    BattlePasses::UIRewardPair& row = *_rewardPairs.front();
    BattlePasses::AAATEMP::SendToFrontUseCanvasOverriding(row, front, FrontOrder);
    // In front it leaves the list's clipping, which cut its track's bar off at the list's top: it keeps to its own
    // place instead.
    if (front)
        row.Object().GetOrAdd<Clip>();
    else if (const Ref<Clip> clip = row.Object().Get<Clip>())
        clip->DestroyComponent();
}

void UIBattlePass::keyPanelToFront(bool front)
{
    // Drawn over the rest of the screen on a canvas of its own, in its place in the panels.
    if (front) {
        // Only the order is set and later cleared; the canvas itself stays on the panel, and
        // GetOrAdd finds it the next time.
        _keyPanel->GetOrAdd<Canvas>().SortingOrder = FrontOrder;
        return;
    }
    if (const Ref<Canvas> canvas = _keyPanel->Get<Canvas>())
        canvas->SortingOrder.reset();
    // Puts the panel directly after the row with the time left: if that row is at index 0, the
    // panel goes to 1.
    _keyPanel->SetSiblingIndex(_beforeKeyPanelSibling->SiblingIndex() + 1);
}

void UIBattlePass::onClickTutorialOk()
{
    // Read and cleared in one go, so a second tap on OK reports nothing. 0 means that no step
    // waits for the button.
    const int step = std::exchange(_tutorialOkStep, 0);
    Sound().PlaySfxButton();
    if (step != 0)
        if (const Ref<BattlePassManager> manager = Manager())
            manager->CheckApplyDoneTutorialStepAndContinueTutorial(step);
}

void UIBattlePass::SetUpTutorialStep2_Scrolling()
{
    SetDisableInteract(true);
    // Starts at the bottom and glides up to the top, so the player sees the whole track go by. The
    // step counts as done only when the glide completes.
    _scrollRect->SetNormalizedPosition(0);
    glideTo(1, 3, DELAY_STEP, [] {
        if (const Ref<BattlePassManager> manager = Manager())
            manager->CheckApplyDoneTutorialStepAndContinueTutorial(2);
    });
}

void UIBattlePass::SetUpTutorialStep3_ArrowAtFreeReward()
{
    _scrollRect->SetNormalizedPosition(1);
    SetDisableInteract(true);
    // Has to follow SetDisableInteract, which sets this flag too. The first reward can then be
    // claimed while the rest stays locked.
    _disablingClaim = false;
    firstRowToFront(true);
    if (!_rewardPairs.empty())
        _rewardPairs.front()->SetUpTutorialArrow(false);
    _tutorialArrowTop->SetActiveWithArrowEnable(false);
    showTutorialBox("Welcome to the Dovozidev Ezod! Here is your first reward", false, BoxOverTheList);
}

void UIBattlePass::SetUpTutorialStep4_ArrowToKey()
{
    _scrollRect->SetNormalizedPosition(1);
    SetDisableInteract(true);
    // Clears what the third step showed right away; the box and the arrows for the keys appear
    // only after the delay.
    hideTutorial();
    Tweens::After(*this, 1.3f, [this] {
        keyPanelToFront(true);
        _tutorialArrow->SetActiveWithArrowEnable(false);
        _tutorialArrowTop->SetActiveWithArrowEnable(true);
        // Names the step that OK completes. Without it the button would sound but the lesson would
        // stand still.
        _tutorialOkStep = 4;
        showTutorialBox("Beat levels to collect tickets and unlock rewards!", true, BoxUnderTheKeys);
    });
}

void UIBattlePass::SetUpTutorialStep5_ShowInfo()
{
    _scrollRect->SetNormalizedPosition(1);
    SetDisableInteract(true);
    // Undoes what the fourth step did to the panel, which hideTutorial leaves alone.
    keyPanelToFront(false);
    hideTutorial();
    Tweens::After(*this, DELAY_STEP, [] {
        const Ref<BattlePassManager> manager = Manager();
        if (!manager)
            return;
        // GetUI makes the popup if it was never made, so there is an object to take the step's
        // number before the manager is asked to show it. Closing it then completes step 5.
        if (const Ref<UIBattlePassInfo> info = UIBattlePassInfo::GetUI())
            info->SetUpTutorialStep(5);
        manager->OnBattlePassInfo();
    });
}

void UIBattlePass::SetUpTutorialStep6_ArrowToPremiumReward()
{
    _scrollRect->SetNormalizedPosition(1);
    SetDisableInteract(true);
    hideTutorial();
    Tweens::After(*this, DELAY_STEP, [this] {
        firstRowToFront(true);
        if (!_rewardPairs.empty())
            _rewardPairs.front()->SetUpTutorialArrow(true);
        _tutorialArrowTop->SetActiveWithArrowEnable(false);
        showTutorialBox("Activating <b>Dovozidev ezod</b> will give access to special rewards!", false, BoxOverTheList);
        // Set only when the arrow and the box are up. Until then both locks are on, so an early
        // tap can't skip the step.
        _isWaitForClickBgActivatePopUp = true;
    });
}

void UIBattlePass::SetUpTutorialStep7_ShowBuyPopUp()
{
    const Ref<BattlePassManager> manager = Manager();
    if (!manager)
        return;
    manager->OnBattlePassBuyPopUp(false);
    // The last step hands the screen back: buttons, claims and scrolling work again. The step is
    // reported at once, without waiting for the purchase popup to close.
    SetDisableInteract(false);
    hideTutorial();
    manager->CheckApplyDoneTutorialStepAndContinueTutorial(7);
}

} // namespace quorvel
