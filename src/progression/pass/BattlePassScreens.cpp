/*
 * Builds and runs four popups of the pass: the one that sells premium or introduces the pass, the
 * explanation of how it works, the notice that it has ended, and the rewards handed out
 * afterwards. Each lays out its parts in Build, fills in pictures and texts when it is enabled or
 * opened, and takes them from the pass's manager, which may be absent and is tested before use.
 * The first and the third close by shrinking their card and share the helpers and the flag for it.
 * Where a popup holds a turn in the sequence manager, its closing also ends that turn.
 */
#include "progression/pass/BattlePassScreens.h"

#include "engine/canvas/Canvas.h"
#include "game/hubs/GameEvents.h"
#include "game/ports/SoundPort.h"
#include "progression/pass/BattlePassManager.h"
#include "progression/pass/UIBattlePass.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Kit.h"
#include "ui/widgets/UIItemReward.h"
#include "utils/dates/TimeFormats.h"
#include "utils/layout/ScreenUtils.h"
#include "utils/timing/PerformanceUtils.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

namespace quorvel {
namespace {

constexpr Vec2 BannerSize{840, 280};
// A starting size; the rewards popup scales it to the screen's width after building.
constexpr Vec2 PostBannerSize{660, 220};
/// From the end-of-pass banner's lower edge down to the top of the panel under it.
constexpr float PanelUnderBanner = 308;
/// Between the pieces of a dialog's card.
constexpr float CardSpacing = 4 * kit::Step;

Ref<BattlePassManager> Manager()
{
    return BattlePassManager::Instance();
}

Sprite PassPicture(BattlePassAsset asset)
{
    const Ref<BattlePassManager> manager = Manager();
    // Without a manager this is an empty sprite, so callers can assign the result directly.
    return manager ? manager->GetTexture(asset) : Sprite();
}

std::string PassTitle()
{
    const Ref<BattlePassManager> manager = Manager();
    const std::string title = manager ? manager->Title() : std::string();
    // The fixed name stands in both when there is no manager and when its title is empty.
    return title.empty() ? "Dovozidev Ezod" : title;
}

/// How much darker than its grey a picture goes.
constexpr Color GreyTint{0.8f, 0.8f, 0.8f, 1};

// The popups' buttons are built silent, so the sound played here is the one the tap makes.
void TapNamed(std::string_view name)
{
    Sound().PlaySfxButton();
    GameE().ButtonTap(std::string(name));
}

/// The closing motion of a popup: its card shrinks to a tenth, and the view hides at the end.
Ref<Disable_ZoomIn> ZoomInOnClose(UIViewBase& view)
{
    // Call it once the dialog is composed, because the card is looked up by name right here.
    auto& zoom = view.Object().Add<Disable_ZoomIn>();
    zoom.TargetTransform = view.Object().Find("Card");
    return zoom;
}

/// Plays `zoom` for a shown view, once while `closing`; false when the view is to close at once instead.
bool ZoomedAway(UIViewBase& view, Disable_ZoomIn& zoom, bool isDestroy, bool& closing)
{
    // A view that is being destroyed or is already hidden has no motion to show, so the caller
    // closes it through the base class.
    if (isDestroy || !view.Object().IsActiveSelf())
        return false;
    // A second call during the motion still answers true but starts nothing, so a double tap
    // doesn't restart the shrinking.
    if (!closing) {
        closing = true;
        // Holds a reference to the caller's flag, which therefore has to be a member of the view
        // and not a local. Clearing it at the end lets the view close with the motion again after
        // its next opening.
        zoom.DoAnim([&closing] { closing = false; });
    }
    return true;
}

void EndTurn()
{
    SequenceFunctionMgr::CloseFunctionOf(SeqFuncType::BattlePass);
}

} // namespace

// Weighs the channels by how bright they look to the eye, then darkens the grey to 0.8 of itself
// and keeps the alpha. Pure red has a light of 0.3 and becomes 0.24 in each channel; white becomes
// 0.8.
Color GreyedTint(Color tint)
{
    const float light = 0.3f * tint.r + 0.59f * tint.g + 0.11f * tint.b;
    return Color{light, light, light, tint.a} * GreyTint;
}

// The purchase and introduction popup.

void UIBattlePassBuyOrIntroducePopUp::Build()
{
    using namespace kit;
    using namespace theme;
    // Both large buttons are built, and the Init calls choose which one shows. The "$" only holds
    // the place until OnEnabled puts in the price.
    Compose(Dialog{.title = &_title, .onClose = [this] { onClickClose(); }, .closeSound = Silent},
            kit::Picture{.into = &_banner, .size = BannerSize},
            Row(Note{.text = "Ends in"}, Text{.into = &_timeText, .style = OneLine(OnPaper(TextSize::Small))}) |
                Spacing(2 * Step),
            Row() | Spacing(3 * Step) | Into(&_iconFitter), Body{.into = &_belowDescriptionText},
            kit::Button{.into = &_buyButton,
                        .name = "BuyPass",
                        .text = "$",
                        .style = Rewarding,
                        .size = Large,
                        .onClick = [this] { onClickBuy(); },
                        .sound = Silent},
            kit::Button{.into = &_viewButton,
                        .name = "ViewPass",
                        .text = "View",
                        .size = Large,
                        .onClick = [this] { onClickView(); },
                        .sound = Silent});
    _banner->Type = ImageType::Contain;
    _disable_zoomIn = ZoomInOnClose(*this);
    // Keeps the built tint of each picture inside the buy button, so that setGrey can bring it
    // back exactly. The picture on the button's own object is left out.
    for (const Ref<Image>& picture : _buyButton->Object().GetAllInChildren<Image>())
        if (&picture->Object() != &_buyButton->Object())
            _buyPictures.emplace_back(picture, picture->Tint);
}

void UIBattlePassBuyOrIntroducePopUp::setGrey(bool grey)
{
    _isGrey = grey;
    for (const auto& [picture, tint] : _buyPictures) {
        picture->Greyscale = grey;
        // Worked out from the tint kept at build time and not from the current one, so greying
        // twice doesn't darken twice.
        picture->Tint = grey ? GreyedTint(tint) : tint;
    }
    _buyButton->SetInteractable(!grey);
}

void UIBattlePassBuyOrIntroducePopUp::CloseView(bool isDestroy)
{
    // While the card shrinks the base close is left out, since the zoom hides the view when it
    // ends.
    if (!ZoomedAway(*this, *_disable_zoomIn, isDestroy, _closing))
        UIViewBase::CloseView(isDestroy);
}

void UIBattlePassBuyOrIntroducePopUp::OnEnabled()
{
    UIViewBase::OnEnabled();
    const Ref<BattlePassManager> manager = Manager();
    // A cost of "4.99" reads "$4.99"; without a manager or a cost it reads "$--".
    _buyButton->Label->SetText("$" + (manager && !manager->Cost.empty() ? manager->Cost : std::string("--")));
    _banner->Picture = PassPicture(BattlePassAsset::img_banner_popup);
    _title->SetText(PassTitle());
    // Each showing starts with the button usable; OnUpdate greys it if the time has run out.
    setGrey(false);
}

void UIBattlePassBuyOrIntroducePopUp::resetRewards()
{
    SceneObject& icons = *_iconFitter;
    // Comes before the test for the manager, so the icons of an earlier showing go even when there
    // are no new ones to put in.
    while (icons.ChildCount() > 0)
        icons.Child(0).DestroyNow();
    const Ref<BattlePassManager> manager = Manager();
    if (!manager)
        return;
    for (const auto& [name, amount] : manager->GetUnBoxedRewards(0, true, false)) {
        const CustomUtils::RewardEntry icon = BattlePassManager::GetIconTextData(name, amount);
        (kit::Column(kit::Picture{.sprite = icon.t1.Sprite, .size = {120, 120}},
                     kit::Text{.text = icon.t2, .style = theme::OneLine(theme::OnPaper(theme::TextSize::Small))}) |
         kit::Spacing(0))
            .Build(icons);
    }
    _belowDescriptionText->SetText("Purchase now and unlock these bonuses immediately");
}

// `endsTurn` is kept until Close, which then ends the sequence manager's turn along with the
// popup.
void UIBattlePassBuyOrIntroducePopUp::InitBuyPopUp(bool endsTurn)
{
    resetRewards();
    _buyButton->Object().SetActive(true);
    _viewButton->Object().SetActive(false);
    _buyPopUpElseIntroduce = true;
    // onClickBuy ignores taps until this is set.
    _triggerBuy = true;
    _endsTurn = endsTurn;
}

// The introduction offers View in place of the purchase. Its close button goes through the manager
// and not through Close, so no turn is marked to be ended here.
void UIBattlePassBuyOrIntroducePopUp::InitIntroducePopUp()
{
    resetRewards();
    _buyButton->Object().SetActive(false);
    _viewButton->Object().SetActive(true);
    _buyPopUpElseIntroduce = false;
    _endsTurn = false;
}

void UIBattlePassBuyOrIntroducePopUp::OnUpdate()
{
    // The countdown needs no update on every frame, so the rest waits for the one-second timer.
    if (!CustomUtils::PerformanceUtils::IsCanUpdate1Second(_delayUpdate1Sec))
        return;
    const Ref<BattlePassManager> manager = Manager();
    if (!manager)
        return;
    const TimeSpan left = manager->GetTimeLeft();
    _timeText->SetText(TimeFormats::Medium(left));
    const bool grey = left.Ticks <= 0;
    // Repaints the button only when the state changes. It turns grey as the time left reaches zero
    // and comes back if the time is positive again.
    if (grey != _isGrey)
        setGrey(grey);
}

// Hands the purchase to the manager and leaves the popup open.
void UIBattlePassBuyOrIntroducePopUp::onClickBuy()
{
    if (!_triggerBuy)
        return;
    Sound().PlaySfxButton();
    if (const Ref<BattlePassManager> manager = Manager())
        manager->OnClickPurchasePremium();
}

void UIBattlePassBuyOrIntroducePopUp::onClickView()
{
    TapNamed("btn_battle_pass_intoduce_view");
    // Closes before the manager is told, so the manager acts with this popup already on its way
    // out.
    CloseUI();
    if (const Ref<BattlePassManager> manager = Manager())
        manager->OnClickViewFromIntroduce();
}

void UIBattlePassBuyOrIntroducePopUp::onClickClose()
{
    // The introduction leaves its closing to the manager and closes itself only when there is
    // none.
    if (!_buyPopUpElseIntroduce) {
        TapNamed("btn_battle_pass_intoduce_close");
        if (const Ref<BattlePassManager> manager = Manager())
            manager->OnClickCloseFromIntroduce();
        else
            CloseUI();
        return;
    }
    Close();
}

void UIBattlePassBuyOrIntroducePopUp::Close(bool tapped)
{
    // Only a close by the player's tap is sounded and reported; one made by code passes quietly.
    if (tapped)
        TapNamed("btn_battle_pass_buy_pop_up_close");
    CloseUI();
    // Reads and clears the flag in one go, so closing a second time doesn't end the turn again.
    if (std::exchange(_endsTurn, false))
        EndTurn();
}

// The information popup.

void UIBattlePassInfo::Build()
{
    using namespace kit;
    using namespace theme;
    // A page is a picture beside its text. The picture stays empty here and is filled in by
    // OpenView.
    const auto page = [](Ref<Image>* into, const char* text) {
        return Row(kit::Picture{.into = into, .size = {360, 240}}, Body{.text = text} | Grow()) | Spacing(2 * Step);
    };
    Compose(Dialog{.heading = "How it works", .onClose = [this] { CloseView(false); }, .closeSound = Silent},
            page(&tut1Img, "Beat levels to collect tickets."), page(&tut2Img, "Tickets unlock a reward at each level."),
            page(&tut3Img, "Activate the premium track for more rewards and the Grand Prize."),
            kit::Button{.name = "OK", .text = "OK", .onClick = [this] { CloseView(false); }, .sound = Silent});
    for (const Ref<Image>& image : {tut1Img, tut2Img, tut3Img})
        image->Type = ImageType::Contain;
}

void UIBattlePassInfo::OpenView(const UIData& data)
{
    UIViewBase::OpenView(data);
    // Fetched at each opening and not in Build, so the pages show what the manager holds at that
    // time.
    tut1Img->Picture = PassPicture(BattlePassAsset::tutorial_1);
    tut2Img->Picture = PassPicture(BattlePassAsset::tutorial_2);
    tut3Img->Picture = PassPicture(BattlePassAsset::tutorial_3);
}

// The OK button, the close button and a close made by code all come through here, so the manager
// hears of each one.
void UIBattlePassInfo::CloseView(bool isDestroy)
{
    UIViewBase::CloseView(isDestroy);
    const Ref<BattlePassManager> manager = Manager();
    if (!manager)
        return;
    manager->OnClickCloseFromInfo();
    // -1 means that no lesson is waiting. The step is taken out as it is read, so the lesson moves
    // on once and a later closing doesn't repeat it.
    if (const int step = std::exchange(_tutorialStep, -1); step != -1)
        manager->CheckApplyDoneTutorialStepAndContinueTutorial(step);
}

// The ended popup.

void UIBattlePassEnded::Build()
{
    using namespace kit;
    Compose(Dialog{.heading = "Dovozidev Ezod", .onClose = [this] { CloseView(false); }, .closeSound = Silent},
            kit::Picture{.into = &_banner, .size = BannerSize},
            Body{.text = "This Dovozidev Ezod has ended. A new one is coming soon!"},
            kit::Button{.name = "OK", .text = "OK", .onClick = [this] { CloseView(false); }, .sound = Silent});
    _banner->Type = ImageType::Contain;
    _disable_zoomIn = ZoomInOnClose(*this);
}

void UIBattlePassEnded::OpenView(const UIData& data)
{
    UIViewBase::OpenView(data);
    _banner->Picture = PassPicture(BattlePassAsset::img_banner_popup);
}

void UIBattlePassEnded::CloseView(bool isDestroy)
{
    // Read before ZoomedAway, which sets the flag: false here means that this call is the one that
    // starts the closing.
    const bool wasClosing = _closing;
    if (!ZoomedAway(*this, *_disable_zoomIn, isDestroy, _closing)) {
        // This way out neither reports a tap nor ends the turn; both belong to the closing with
        // the motion.
        UIViewBase::CloseView(isDestroy);
        return;
    }
    // A further call while the card shrinks stops here, so the tap is reported and the turn ended
    // once per closing.
    if (wasClosing)
        return;
    TapNamed("btn_battle_pass_ended_close");
    EndTurn();
}

// The end-of-pass rewards.

Ref<UIBattlePassPostBPRewards> UIBattlePassPostBPRewards::OpenUI(const std::vector<Reward>& rewards)
{
    // The whole list travels as one parameter, the one OpenView reads back at index 0.
    UIWrapper::OpenUI(UIType::UIBattlePassPostBPRewards, std::vector<std::any>{rewards});
    return UIWrapper::GetUI<UIBattlePassPostBPRewards>(UIType::UIBattlePassPostBPRewards, false);
}

void UIBattlePassPostBPRewards::Build()
{
    using namespace kit;
    using namespace theme;
    // Has to come first: the description and its card, used just below, are the base popup's.
    UIPopupRewardAllGame::Build();
    SceneObject& description = TxtDescription->Object();
    SceneObject& card = *description.Parent();
    // The other places count from here. With `at` at 2 and enough pieces in the card, the banner
    // takes 2 and moves the description to 3, and the groups go in at 5 and 6; the gap then takes
    // 4 and pushes the groups to 6 and 7.
    const int at = description.SiblingIndex();
    SceneObject& banner = Picture{.into = &_bannerImage, .size = PostBannerSize}.Build(card);
    banner.SetSiblingIndex(at);
    _bannerImage->Type = ImageType::Contain;
    // The banner takes the screen's width, as the pass's own screen's does.
    banner.SetSizeDelta(PostBannerSize * (CustomUtils::ScreenUtils::GetMatchWidthScale() * 1.15f));

    std::array<Ref<UIItemReward>, 6> small;
    const auto slot = [&small](std::size_t index) {
        return UIItemReward::Piece(&small[index], 168, TextSize::Body) | Width(276);
    };
    Ref<UIItemReward> wide;
    // The one wide slot leads the first group, over its small slots.
    (Column(UIItemReward::Piece(&wide, 220, TextSize::Title) | Width(900) | Named("WideReward"),
            Row(slot(0), slot(1), slot(2)) | Across(Align::Start)) |
     Named("Group1") | Into(&_group31))
        .Build(card)
        .SetSiblingIndex(at + 3);
    (Row(slot(3), slot(4), slot(5)) | Across(Align::Start) | Named("Group2") | Into(&_group32))
        .Build(card)
        .SetSiblingIndex(at + 4);
    // The slot refs are filled only when the groups are built, so they are copied to the members
    // after that.
    _longItemReward = wide;
    _smallItemRewards.assign(small.begin(), small.end());

    // What lies under the banner and its line of text forms one panel, whose top edge stands a fixed distance below
    // the banner's lower edge.
    const Gap band{PanelUnderBanner - 2 * CardSpacing};
    band.Build(card).SetSiblingIndex(at + 2);
    (Column() | Spacing(CardSpacing) | Named("Panel") | Into(&_panel)).Build(card);
    // Loops over a copy of the list, because giving a child a new parent changes the card's own
    // list.
    const std::vector<Ref<SceneObject>> children = card.Children();
    for (std::size_t index = at + 3; index < children.size(); ++index) {
        const Ref<LayoutItem> item = children[index]->Get<LayoutItem>();
        // The panel can't go into itself, and items that the layout ignores stay on the card.
        if (children[index] != _panel && !(item && item->Settings.ignored))
            children[index]->SetParent(_panel);
    }
}

// Picks the slots by the number of rewards and returns them in the order they are to be used. An
// empty result stands for a single reward or none, and both groups stay hidden then.
std::vector<Ref<UIItemReward>> UIBattlePassPostBPRewards::ChooseSlots(const std::vector<Reward>& rewards)
{
    // Everything goes off first, so no slot from an earlier opening stays on show.
    _longItemReward->Object().SetActive(false);
    for (const Ref<UIItemReward>& slot : _smallItemRewards)
        slot->Object().SetActive(false);
    _group31->SetActive(false);
    _group32->SetActive(false);
    const std::size_t n = rewards.size();
    // One reward shows alone, in the base popup's own place for it.
    if (n <= 1)
        return {};
    const auto smalls = [this](std::initializer_list<std::size_t> indexes) {
        std::vector<Ref<UIItemReward>> chosen;
        for (const std::size_t index : indexes)
            chosen.push_back(_smallItemRewards[index]);
        return chosen;
    };
    std::vector<Ref<UIItemReward>> chosen;
    _group31->SetActive(true);
    if (n <= 3) {
        // For two or three rewards the kind matters: a single one of these types, wherever it
        // stands in the list, brings in the wide slot.
        const bool leads = std::ranges::any_of(rewards, [](const Reward& reward) {
            return reward.Type == RewardType::BEE_TIME || reward.Type == RewardType::BEES ||
                   reward.Type == RewardType::COIN;
        });
        if (leads) {
            // Two small slots follow the wide one, which is put at the front. The list has three
            // slots even for two rewards.
            chosen = smalls({0, 1});
            chosen.insert(chosen.begin(), _longItemReward);
        } else {
            chosen = smalls({0, 1, 2});
        }
    } else if (n == 4) {
        chosen = smalls({0, 1, 2});
        // Four rewards use the wide slot and the three small ones under it, whatever their types.
        chosen.insert(chosen.begin(), _longItemReward);
    } else {
        _group32->SetActive(true);
        // Five rewards go two in the first row and three in the second, leaving out the slot at
        // index 2; six fill both rows.
        chosen = n == 5 ? smalls({0, 1, 3, 4, 5}) : _smallItemRewards;
    }
    // The first group's row of small slots shows only with one of them in it.
    SceneObject& firstRow = *_smallItemRewards[0]->Object().Parent();
    firstRow.SetActive(std::ranges::any_of(
        chosen, [&firstRow](const Ref<UIItemReward>& slot) { return slot->Object().Parent().Get() == &firstRow; }));
    // The chosen slots are still switched off at this point; only their groups have been shown.
    return chosen;
}

void UIBattlePassPostBPRewards::OpenView(const UIData& data)
{
    ClaimPopup::OpenView(data);
    std::vector<Reward> rewards = ParamOr(data, 0, std::vector<Reward>{});
    // Done before OpenReward, since the list is moved away in that call and can't be read
    // afterwards.
    ChosenSlots = ChooseSlots(rewards);
    _bannerImage->Picture = PassPicture(BattlePassAsset::img_finish_banner);
    const Ref<UIBattlePassPostBPRewards> self(this);
    // The callback runs later than this method, so it tests the popup's ref before using it.
    OpenReward(RewardFrom::BattlePass, std::move(rewards), "", [self] {
        if (self)
            self->OnClosed();
    });
}

// Called back by the reward opening above; it reports the close and then gives up the pass's turn.
void UIBattlePassPostBPRewards::OnClosed()
{
    GameE().ButtonTap("btn_battle_pass_close_rewards");
    EndTurn();
}

} // namespace quorvel
