/*
 * Runs the decoration screen, its item cells and the button that opens it. A choice of tab or
 * group ends in OnClickMiddleBtn, which updates the marks and has the scroller build a list and
 * fill one DecorObject per item. A tap on a store cell opens a confirmation popup, while a tap in
 * the collection equips the item through DecorationManager. The manager also holds the sale and
 * the tutorial step, and both change what cells, banner and button show. The tab and the last
 * group are the screen's shared state and must be set before the grid is filled.
 */
#include "progression/decoration/UIDecoration.h"

#include "engine/canvas/Canvas.h"
#include "engine/motion/Tween.h"
#include "engine/scene/Scene.h"
#include "game/hubs/GameEvents.h"
#include "game/play/GameCore.h"
#include "game/play/PauseGameWhenActive.h"
#include "game/ports/SoundPort.h"
#include "game/profile/UserProfile.h"
#include "progression/decoration/DecorationManager.h"
#include "progression/decoration/DecorationSetting.h"
#include "progression/decoration/UIDecorationTutorial.h"
#include "progression/decoration/UIPopupConfirmDecor.h"
#include "progression/leaderboards/LeaderboardManager.h"
#include "theme/Order.h"
#include "theme/Sprites.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Kit.h"
#include "ui/tutorial/ButtonPointer.h"
#include "utils/dates/TimeFormats.h"
#include "utils/timing/PerformanceUtils.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace quorvel {
namespace {

/// Three cells and the two gaps between them fit inside the dialog's list, whose mask would cut the outer ones.
constexpr Vec2 CellSize{288, 380};
constexpr float CellGap = 2 * kit::Step;
/// With the player's card, the tabs and a sale's banner, the dialog stays clear of the top bar in a 9:16 window.
constexpr float GridHeight = 860;
/// Of the tile view, as the daily gift shows a tile.
constexpr Vec2 TileViewSize{168, 168};
/// The sale's banner, unless its type gives a height.
constexpr Vec2 BannerSize{1000, 180};
/// The chosen group's segment and the two others, with the gaps between them, fill the dialog's width.
constexpr float SegmentMaxWidth = 450;
// One wide segment and two narrow ones take 450 + 2 * 240 = 930; the rest of the width goes to the
// gaps.
constexpr float SegmentMinWidth = 240;
// Used wherever all segments are treated alike. A new group has to be added here, in the switches
// of Equipped, Segment, LandingPoint and OnClick, and in the range check of HandleClickPlayerCard.
constexpr std::array AllGroups{DecorGroup::Background, DecorGroup::Tile, DecorGroup::Avatar};

Ref<DecorationManager> Decoration()
{
    return DecorationManager::Instance();
}

int Equipped(const DecorationManager& decoration, DecorGroup group)
{
    switch (group) {
    case DecorGroup::Background: return decoration.CurrentBG();
    case DecorGroup::Tile: return decoration.CurrentTile();
    case DecorGroup::Avatar: return decoration.CurrentAvatar();
    }
    // Reached only with a value that is none of the groups.
    return -1;
}

/// Moves the items that only a sale offers to the front.
void SaleItemsFirst(std::vector<DecorationData>& items)
{
    // Stable, so both halves keep their order: with B and D as sale items, A B C D becomes B D A
    // C.
    std::ranges::stable_partition(items, &DecorationData::IsDecorSaleItem);
}

} // namespace

// Describes an empty cell whose widgets are reachable through its fields. The pointer is written
// when the piece is built and not when this returns, so it must stay valid until then. SetData
// fills the cell afterwards.
kit::Piece DecorObject::Template(Ref<DecorObject>* into)
{
    using namespace kit;
    using namespace theme;
    return Custom{
        "DecorObject", [into](SceneObject& object) {
            DecorObject& cell = *(*into = object.Add<DecorObject>());
            object.SetSizeDelta(CellSize);
            const auto small = OneLine(OnPaper(TextSize::Small));
            // Names run longer than prices.
            const auto name = OneLine(OnPaper(TextSize::Caption));
            const auto look = Stack(
                Raised{.shape = RoundedBox(3 * Step), .finish = Plain},
                Stack(Picture{.into = &cell.ImgItem, .size = {216, 216}},
                      Text{.into = &cell.TxtW, .text = "W", .style = OneLine(OnPaper(TextSize::Heading))}) |
                    Size({216, 216}) | At(Anchor::Top, {0, -138}),
                Text{.into = &cell.TxtId, .style = name} | Width(CellSize.x) | At(Anchor::Bottom, {0, 126}),
                Row(Picture{.sprite = Emoji::Coin(), .size = {48, 48}}, Text{.into = &cell.TxtGold, .style = small},
                    Stack(Text{.into = &cell.TxtGoldBeforeSale, .style = OneLine(OnPaper(TextSize::Caption))},
                          Surface{.shape = Pill(), .color = Berry, .margin = Insets::Symmetric(-Step / 2, 20)}) |
                        Size({84, 48}) | Into(&cell.ObjGoldBeforeSale) | Hidden()) |
                    Spacing(Step) | Into(&cell.PriceObj) | At(Anchor::Bottom, {0, 54}),
                Stack(Surface{.shape = Disc(), .color = Leaf},
                      Picture{.sprite = Icon::Tick(), .size = {48, 48}, .tint = White}) |
                    Size({72, 72}) | Into(&cell.TickTransf) | At(Anchor::BottomRight, {-42, 54}) | Hidden(),
                Tag{.into = &cell.ObjNewTag, .color = Berry} | At(Anchor::TopRight, {-54, -36}),
                // The cut in a sale, on two lines, where the "new" tag stands otherwise.
                Stack(Surface{.shape = Disc(), .color = Berry},
                      Text{.into = &cell.TxtSaleTag, .style = OnPaper(TextSize::Caption, White)}) |
                    Size({120, 120}) | Into(&cell.ObjSaleTag) | At(Anchor::TopRight, {-66, -60}) | Hidden());
            // Everything visible hangs under this one pressable object. Hiding it empties the
            // cell, while the cell itself keeps its size in the row.
            SceneObject& details =
                Pressable{.name = "DecorObject", .look = look | Fill(), .onClick = [&cell] { cell.OnClick(); }}.Build(
                    object);
            details.Fill();
            cell.ObjectDetails = details;
        }};
}

// Shows one item and sets up its tags, price, tick and, where it applies, the tutorial's
// highlight. Picture and name need no manager; the rest is left out when there is none. The store
// and the collection use the same cell, and isStoreTab decides which parts show.
void DecorObject::SetData(bool isStoreTab, DecorGroup group, const Sprite& icon, const DecorationData& data)
{
    // Kept for OnClick, which needs the item again long after the grid was filled.
    itemIcon = icon;
    itemGroup = group;
    isItemInStoreTab = isStoreTab;
    itemData = data;
    ImgItem->Picture = icon;
    ImgItem->Object().SetLocalScale(group == DecorGroup::Avatar ? 1 : 0.9f);
    // A background fills the square and loses what sticks out; tiles and avatars are shown as they
    // are.
    ImgItem->Type = group == DecorGroup::Background ? ImageType::Cover : ImageType::Simple;
    TxtW->Object().SetActive(group == DecorGroup::Tile);
    // Reads the id from itemData, so it has to come after the item is stored.
    SetupColorTextTile();
    TxtId->SetText(data.Name);
    ObjectDetails->SetName("Decor" + data.Name);

    const Ref<DecorationManager> decoration = Decoration();
    if (!decoration)
        return;
    const DecorationConfig& config = decoration->DecorConfigIns;
    // In a sale every item of the store carries a tag: "NEW" on the sale's own items, the cut on the others.
    const bool sale = isStoreTab && decoration->IsEventWorking();
    // Rounded and not cut off: a fraction such as 0.53 can be stored slightly too low and would
    // then read 52.
    const int percent = int(std::lround(config.GetSalePercent(group, data.Type) * 100));
    const std::vector<int> fresh = decoration->GetNewItemStatus(group);
    // True for ordinary store items during a sale. Such a cell shows the cut and never "NEW", even
    // if the item is fresh.
    const bool showsCut = sale && !decoration->IsDecorItemInCurrentEventSale(group, data.Id);
    // An item type without a cut gets no tag, so "0% OFF" is never seen.
    ObjSaleTag->SetActive(showsCut && percent > 0);
    TxtSaleTag->SetText(fmt::format("{}%\nOFF", percent));
    // Three cases: an item of the running sale reads "NEW" in the store; an ordinary item during a
    // sale leaves this tag empty; in the collection, or with no sale, "NEW" depends on the list of
    // fresh ids.
    ObjNewTag->SetText(!showsCut && (sale || std::ranges::find(fresh, data.Id) != fresh.end()) ? "NEW" : "");

    PriceObj->SetActive(isStoreTab);
    // The highlights belong to the collection, which is why the screen opens on that tab in the
    // tutorial.
    if (!isStoreTab) {
        const DecorTutorialStep step = decoration->TutStep();
        if (group == DecorGroup::Background && step == DecorTutorialStep::Step3 &&
            data.Id == DecorationSetting::BGFreeTutorialId) {
            // The grid may be filled again before the delay is over or the highlight is pressed,
            // so the cell is held by a reference that is tested before each use.
            const Ref<DecorObject> self(*this);
            Tweens::After(*this, 0.1f, [self] {
                if (self && self->ObjectDetails)
                    UIWrapper::SetupLayerDecorTutorial(*self->ObjectDetails, [self] {
                        if (self)
                            self->OnClick();
                    });
            });
        } else if (group == DecorGroup::Tile && step == DecorTutorialStep::Step5 &&
                   data.Id == DecorationSetting::TileFreeTutorialId) {
            // The tile is lifted at once, without the delay of the background. OnClickMiddleBtn
            // has already moved the tutorial to step 5 by the time this cell is made.
            const Ref<DecorObject> self(*this);
            UIWrapper::SetupLayerDecorTutorial(*ObjectDetails, [self] {
                if (self)
                    self->OnClick();
            });
        }
    }
    // The tick is a matter of the collection, since the store lists only items that are not owned
    // yet.
    isIdEquipped = !isStoreTab && Equipped(*decoration, group) == data.Id;
    TickTransf->SetActive(isIdEquipped);
    if (isStoreTab) {
        const int price = config.GetPrice(group, data.Type);
        const int normal = config.GetNormalPrice(group, data.Type);
        TxtGold->SetText(std::to_string(price));
        TxtGoldBeforeSale->SetText(std::to_string(normal));
        // The struck-out price shows only if it says something: 800 against a normal 1000 shows
        // both, while equal prices leave the old one hidden.
        ObjGoldBeforeSale->SetActive(sale && price < normal);
    }
}

// Colours the sample letter for this cell's own tile, whichever tile is equipped.
void DecorObject::SetupColorTextTile()
{
    if (const Ref<DecorationManager> decoration = Decoration())
        TxtW->Tint = decoration->GetColorTextCurrentTile(itemData.Id);
}

// In the store a tap only opens a popup and changes nothing; in the collection it equips the item,
// moves the tutorial on and clears the item's "new" state.
void DecorObject::OnClick()
{
    const Ref<DecorationManager> decoration = Decoration();
    if (!decoration)
        return;
    Sound().PlaySfxButton();
    const int price = decoration->DecorConfigIns.GetPrice(itemGroup, itemData.Type);
    if (isItemInStoreTab) {
        // Having exactly the price is enough: 500 coins for an item of 500 leads to the
        // confirmation.
        const PopupDecorType kind =
            UserProfile::Instance()->Coin() < price ? PopupDecorType::NotEnoughCoin : PopupDecorType::Confirm;
        UIWrapper::OpenPopupConfirmDecor(kind, itemGroup, itemIcon, itemData, OpenUIPopupConfirmDecorFrom::Decoration);
        return;
    }
    // Read once before the item changes, so the tests below go by the step that held at the tap.
    const DecorTutorialStep step = decoration->TutStep();
    switch (itemGroup) {
    case DecorGroup::Background:
        if (step == DecorTutorialStep::Step3) {
            // The highlight and the tutorial's screen go before the background changes. The next
            // highlight, on the tile segment, comes from HandleChangeBackground.
            UIWrapper::RemoveLayerDecorTutorial(*ObjectDetails);
            UIWrapper::CloseUI(UIType::UIDecorTutorial);
        }
        decoration->GetBackground(itemData.Id, false);
        break;
    case DecorGroup::Tile:
        decoration->ChangeTile(itemData.Id);
        if (step == DecorTutorialStep::Step5) {
            // This cell's lift is taken down before step 6 begins, where the highlight moves to
            // the name on the player's card.
            UIWrapper::RemoveLayerDecorTutorial(*ObjectDetails);
            decoration->SetupTutorial(DecorTutorialStep::Step6);
        }
        break;
    case DecorGroup::Avatar: decoration->ChangeAvatar(itemData.Id); break;
    }
    // The item's state is cleared first and the marks are worked out again after it; the other way
    // round, tabs and segments would still count this item.
    decoration->SetNewItemStatus(itemGroup, false, itemData.Id);
    UIWrapper::HandleDecorationMark();
    // The grid is not filled again after a tap, so this cell's tags are cleared by hand.
    ObjNewTag->SetText("");
    ObjSaleTag->SetActive(false);
    // Goes through the open screen, which also takes the tick off the cell that had it.
    UIWrapper::SetupTickObject(Object());
}

// Picks the items of one tab and group in the order in which they are shown. The store offers what
// is not bought yet, and the collection shows what is. Without a manager the list is empty.
std::vector<DecorationData> DecorationScroller::BuildList(bool isStore, DecorGroup group)
{
    const Ref<DecorationManager> decoration = Decoration();
    if (!decoration)
        return {};
    std::vector<DecorationData> items;
    if (isStore) {
        for (const DecorationData& item : decoration->GetDecorationData(group))
            // An item that only a sale offers is not in the store outside its sale.
            if (!decoration->IsDecorItemBought(group, item.Id) &&
                (!item.IsDecorSaleItem || decoration->IsDecorItemInCurrentEventSale(group, item.Id)))
                items.push_back(item);
    } else {
        // Most recent purchase first; an id that this catalogue does not have yet is left out.
        for (const int id : decoration->GetBoughtDecorItemIds(group))
            if (const std::optional<DecorationData> item = decoration->FindDecorationData(group, id))
                items.push_back(*item);
    }
    // Applies to both tabs, so the collection is in order of purchase within the sale items and
    // again within the others.
    SaleItemsFirst(items);
    return items;
}

// Empties the grid and cancels a pending fill. It serves a refill as well as the closing of the
// screen.
void DecorationScroller::Clear()
{
    // A grid that was still to come comes no more.
    Tweens::Kill(*FadeGroup);
    // Counts down, so that removing a child cannot shift one that is still to be visited.
    for (int i = Content->ChildCount() - 1; i >= 0; --i)
        Content->Child(i).Destroy();
    // Dropped along with the objects, so that SetupPositionTick does not walk over cells that are
    // gone.
    cells.clear();
    listDecorDatas.clear();
}

// Replaces the grid in two stages: the old cells go now, and the new ones are made after a short
// wait.
void DecorationScroller::Init(bool isStore, DecorGroup group)
{
    Clear();
    // The grid goes at once, and comes back with the new items.
    FadeGroup->Alpha = 0;
    // No press is taken until the new grid is made.
    FadeGroup->BlocksPointer = false;
    // The alpha is 0 already, so this fade serves only as the wait before the fill. A further
    // choice within that time calls Clear, which kills it, and only the group chosen last gets
    // built.
    Tweens::Fade(*FadeGroup, 0, FadeOutSeconds).SetId(*this).OnComplete([this, isStore, group] {
        FadeGroup->BlocksPointer = true;
        Tweens::Fade(*FadeGroup, 1, FadeInSeconds).SetId(*this);
        FillList(isStore, group);
    });
}

// Builds the rows of the chosen list. With three cells to a row, seven items start rows at 0, 3
// and 6, and the last row holds one item and two empty cells.
void DecorationScroller::FillList(bool isStore, DecorGroup group)
{
    isStoreTab = isStore;
    currentGroup = group;
    listDecorDatas = BuildList(isStore, group);
    // The note speaks of owning everything, so an empty collection does not show it.
    NoItemTextObj->SetActive(isStore && listDecorDatas.empty());

    SceneObject& content = *Content;
    const Ref<DecorationManager> decoration = Decoration();
    for (std::size_t first = 0; first < listDecorDatas.size(); first += ItemsPerRow) {
        SceneObject& row = (kit::Row() | kit::Spacing(CellGap)).Build(content);
        for (std::size_t k = first; k < first + ItemsPerRow; ++k) {
            Ref<DecorObject> cell;
            DecorObject::Template(&cell).Build(row);
            // Empty cells are listed too; SetupPositionTick passes over them because their details
            // are inactive.
            cells.push_back(cell);
            if (k >= listDecorDatas.size()) {
                // The last row keeps its width: the cells that have no item show nothing.
                cell->ObjectDetails->SetActive(false);
                continue;
            }
            const DecorationData& item = listDecorDatas[k];
            // The sprite is looked up here and handed over, so that the cell can pass the same
            // picture on to the confirmation popup.
            cell->SetData(isStore, group, decoration ? decoration->GetSpriteRef(group, item.Id) : Sprite{}, item);
        }
    }
}

// Builds the dialog from top to bottom: the player's card, the tabs, the group segments, the sale
// banner, the note and the grid. Composing fills the widget references, so whatever is wired by
// hand follows it.
void UIDecoration::Build()
{
    using namespace kit;
    Ref<ScrollView> scroll;
    Ref<TextLabel> empty;
    // Each segment's action captures its own group, so all three share OnClickMiddleBtn.
    const auto segment = [this](Ref<UIDecorationSegment>* into, DecorGroup group, const char* title, const char* icon) {
        return UIDecorationSegment::Piece(into, {.name = title,
                                                 .title = title,
                                                 .icon = Sprite::Emoji(icon),
                                                 .maxWidth = SegmentMaxWidth,
                                                 .minWidth = SegmentMinWidth,
                                                 .onClick = [this, group] { OnClickMiddleBtn(group); }});
    };
    Compose(Dialog{.heading = "Decoration", .onClose = [this] { CloseView(false); }}, PlayerCard::Piece(&Card),
            Tabs{.into = &TopTabs,
                 .titles = {"Store", "Collection"},
                 .onSelect =
                     [this](int index) {
                         // A choice that matches the present state is ignored. OnClickTopBtn and
                         // HandleClickPlayerCard set isStoreTab before they select a tab, so their
                         // own selection does not fill the grid twice.
                         if ((index == 0) != isStoreTab)
                             OnClickTopBtn(index == 0);
                     }},
            Row(segment(&SegmentBackgroundOn, DecorGroup::Background, "Backgrounds", "🏞️"),
                segment(&SegmentTileOn, DecorGroup::Tile, "Tiles", "🔤"),
                segment(&SegmentAvatarOn, DecorGroup::Avatar, "Avatars", "🙂")) |
                Spacing(Step),
            Stack(Picture{.into = &DecorSaleBannerImage, .size = BannerSize} | Fill(),
                  Column(Text{.into = &BannerText, .style = theme::OneLine(theme::OnScenery(theme::TextSize::Body))},
                         Text{.into = &DecorSaleTimeText,
                              .style = theme::OneLine(theme::OnScenery(theme::TextSize::Small))}) |
                      Spacing(0)) |
                Size(BannerSize) | Into(&DecorSaleBannerObject) | Hidden(),
            Note{.into = &empty, .text = "You own every item here!"} | Hidden(),
            Scroll{.into = &scroll, .height = GridHeight});
    DecorSaleBannerImage->Type = ImageType::Cover;
    // The scroller is a component of the scroll view's object and is given its parts here; its
    // Clear and Init need Content and FadeGroup.
    DecorScroller = scroll->Object().Add<DecorationScroller>();
    DecorScroller->Content = scroll->Content();
    DecorScroller->NoItemTextObj = empty->Object();
    DecorScroller->FadeGroup = scroll->Object().Add<CanvasGroup>();
    // Drawn behind the store's pill, and lifted with it.
    SceneObject& store = TopTabs->Tab(0)->Object();
    ObjStoreBg = (Picture{.sprite = theme::Art::Glow(), .size = {560, 360}} | At(Anchor::Center) | Named("ObjStoreBg") |
                  Hidden())
                     .Build(store);
    // As first child the glow is drawn before the tab's other children and stays behind them.
    ObjStoreBg->SetSiblingIndex(0);
    Object().Add<PauseGameWhenActive>();
}

void UIDecoration::AddListener()
{
    GameE().TutorialDecorationStep.Add(*this, [this](DecorTutorialStep step) { HandleDecorTutorialStep(step); });
    GameE().OnChangedBackground.Add(*this, [this](const Sprite& sprite) { HandleChangeBackground(sprite); });
}

void UIDecoration::OnEnabled()
{
    // Popups that come by themselves wait while the screen shows.
    SequenceFunctionMgr::Instance()->OpenFunction(SeqFuncType::Decoration);
}

void UIDecoration::OnDisabled()
{
    // Only the screen's own entry, running or still waiting: another flow that runs meanwhile goes on.
    SequenceFunctionMgr::EndFunctionOf(SeqFuncType::Decoration);
    if (const Ref<DecorationManager> decoration = Decoration())
        decoration->ClosingDecorUI();
    // The grid is filled again when the screen opens: closed, it keeps none of its items' pictures.
    DecorScroller->Clear();
}

void UIDecoration::OpenView(const UIData& data)
{
    UIViewBase::OpenView(data);
    // The first parameter, packed by UIWrapper::OpenDecoration, says whether the tutorial is
    // opening the screen; without it, the screen opens as usual.
    InitDecoration(ParamOr<bool>(data, 0, false));
}

// Brings the whole screen up to date, both when it opens and when it is reloaded. The grid's
// height comes first and the fill last, in OnClickTopBtn, which is why the first call is told not
// to refill. In the tutorial the collection is shown, as the highlighted items are there.
void UIDecoration::InitDecoration(bool isTutorial)
{
    CheckModifyUIForDecorSale(false);
    RefreshPlayerCard();
    OnClickTopBtn(!isTutorial);
}

void UIDecoration::RefreshPlayerCard()
{
    const Ref<DecorationManager> decoration = Decoration();
    if (!decoration)
        return;
    const Ref<LeaderboardManager> boards = LeaderboardManager::Instance();
    const UserInfoData& profile = decoration->UserInfoDataIns;
    // The row is put together from the decoration profile and the user profile. The rank is -1
    // while there is no leaderboard manager.
    const UserLeaderboardData row{.Name = profile.Name,
                                  .Rank = boards ? boards->UserRankTemp : -1,
                                  .AvatarId = profile.CurrentAvatar,
                                  .TileId = profile.CurrentTile,
                                  .BGId = profile.CurrentBG,
                                  .Level = UserProfile::Instance()->HighestLevel(),
                                  .Brilliance = UserProfile::Instance()->BrilliancePoint()};
    // One action serves all three pictures, since the card passes the group's number along.
    const auto open = [this](int group) { HandleClickPlayerCard(group); };
    Card->Init(row, open, open, open);
}

// Switches between store and collection and keeps the group. At step 7 of the tutorial, choosing
// the store also ends the highlight on its tab and opens the last overlay, whose action finishes
// the tutorial.
void UIDecoration::OnClickTopBtn(bool isStore)
{
    // Set before the tab is selected and the grid filled, because both go by it.
    isStoreTab = isStore;
    TopTabs->Select(isStore ? 0 : 1);
    OnClickMiddleBtn(lastGroup);
    const Ref<DecorationManager> decoration = Decoration();
    if (isStore && decoration && decoration->TutStep() == DecorTutorialStep::Step7) {
        decoration->SetupTutorial(DecorTutorialStep::Step8);
        if (const Ref<kit::PillButton> store = TopTabs->Tab(0))
            UIWrapper::RemoveLayerDecorTutorial(store->Object());
        ObjStoreBg->SetActive(false);
        UIWrapper::UIDecorSetupTutorial({0, 0}, [] { UIWrapper::FinishTutorial(); });
    }
}

// Gives the place of the card's picture for a group, passed as the number of a DecorGroup. A
// number that is no group leads to the Collection tab, and without that tab to the screen's own
// position.
Vec2 UIDecoration::LandingPoint(int typeIndex) const
{
    switch (typeIndex) {
    case int(DecorGroup::Background): return Card->ImgBackground->Object().Position();
    case int(DecorGroup::Tile): return Card->ImgTile->Object().Position();
    case int(DecorGroup::Avatar): return Card->ImgAvatar->Object().Position();
    default: break;
    }
    const Ref<kit::PillButton> collection = TopTabs->Tab(1);
    return collection ? collection->Object().Position() : Object().Position();
}

void UIDecoration::HandleChangeBackground(const Sprite&)
{
    const Ref<DecorationManager> decoration = Decoration();
    // Backgrounds also change outside the tutorial; only at step 4 does the change lead on to the
    // tiles.
    if (!decoration || decoration->TutStep() != DecorTutorialStep::Step4)
        return;
    // Pressing the segment opens the tiles, which moves the tutorial to step 5, and the answer to
    // that step takes this highlight down.
    UIWrapper::SetupLayerDecorTutorial(SegmentTileOn->Object(), [this] { OnClickMiddleBtn(DecorGroup::Tile); });
}

// Moves the highlight along as the tutorial's steps are announced. Steps not listed need nothing
// from the screen here: the cells see to the background and the tile, and OnClickTopBtn to the
// end.
void UIDecoration::HandleDecorTutorialStep(DecorTutorialStep step)
{
    switch (step) {
    case DecorTutorialStep::Step5: UIWrapper::RemoveLayerDecorTutorial(SegmentTileOn->Object()); break;
    case DecorTutorialStep::Step6: Card->SetupLayerTutorialStep6(); break;
    case DecorTutorialStep::Step7:
        // The card's highlights go before the store tab gets its own, so the two steps do not
        // overlap.
        Card->RemoveLayerTutorialStep6();
        if (const Ref<kit::PillButton> store = TopTabs->Tab(0))
            UIWrapper::SetupLayerDecorTutorial(store->Object(), [this] { OnClickTopBtn(true); });
        ObjStoreBg->SetActive(true);
        break;
    case DecorTutorialStep::None:
        // A tutorial skipped to its end leaves no highlight behind.
        ObjStoreBg->SetActive(false);
        break;
    default: break;
    }
}

// The common end of every choice of tab or group. It starts the movement of the segments, records
// the choice, updates marks and tutorial, and then has the grid filled for the present tab.
void UIDecoration::OnClickMiddleBtn(DecorGroup group)
{
    // Stops a movement still under way; otherwise an earlier tap could open its segment after the
    // later one.
    StopAllRoutines();
    StartRoutine(HandleMiddleButton(group));
    // The group shown is the one chosen from now: a tab tapped before the segments have moved keeps to it.
    lastGroup = group;
    if (const Ref<DecorationManager> decoration = Decoration()) {
        // Both calls act on the tab and group just opened, and come before the marks are drawn so
        // that the badges show the outcome.
        decoration->CheckApplyNotiMarkCollection(isStoreTab, group);
        decoration->CheckApplyNotiMarkDecorSale(isStoreTab, group);
        // Before the grid is filled, so that the tutorial's tile is lifted as its cell is made.
        if (group != DecorGroup::Background && decoration->TutStep() == DecorTutorialStep::Step4)
            decoration->SetupTutorial(DecorTutorialStep::Step5);
    }
    HandleNotificationMark();
    DecorScroller->Init(isStoreTab, group);
}

// Moves the segments in two steps. With Backgrounds open and Tiles tapped, all three close, and
// after 0.2 seconds Tiles opens. A tap on the group already shown leaves its segment open
// throughout.
Routine UIDecoration::HandleMiddleButton(DecorGroup group)
{
    // A change of group first closes all three.
    for (const DecorGroup each : AllGroups)
        Segment(each)->SetActive(each == shownGroup && group == shownGroup);
    co_await WaitSeconds{0.2f};
    for (const DecorGroup each : AllGroups)
        Segment(each)->SetActive(each == group);
    // Changed only after the wait, so it names the last group that really opened. Tapping Tiles
    // and then Backgrounds again within 0.2 seconds opens Backgrounds at once.
    shownGroup = group;
    lastGroup = group;
}

Ref<UIDecorationSegment> UIDecoration::Segment(DecorGroup group) const
{
    switch (group) {
    case DecorGroup::Background: return SegmentBackgroundOn;
    case DecorGroup::Tile: return SegmentTileOn;
    case DecorGroup::Avatar: return SegmentAvatarOn;
    }
    // A value that is no group gets the background segment, so callers can use the result
    // directly.
    return SegmentBackgroundOn;
}

// Shows or hides the sale's banner and fits the grid to it. The parameter asks for a refill as
// well, since a sale changes which items the store lists and how they are tagged.
void UIDecoration::CheckModifyUIForDecorSale(bool reinitDecorScroller)
{
    const Ref<DecorationManager> decoration = Decoration();
    const bool working = decoration && decoration->IsEventWorking();
    DecorSaleBannerObject->SetActive(working);
    if (working) {
        const float height = decoration->GetBannerHeight();
        // Only a height above 0 counts, and anything else means the usual 180. With 180 the grid
        // keeps 860 - 180 = 680; a banner of 240 leaves it 620.
        const Vec2 size{BannerSize.x, height > 0 ? height : BannerSize.y};
        DecorSaleBannerObject->SetSizeDelta(size);
        DecorSaleBannerImage->Picture = decoration->GetCurrentEventTexture(DecorSaleAsset::banner);
        DecorSaleBannerImage->Object().SetAnchoredPosition(decoration->GetBannerPos());
        BannerText->SetText(EscapeMarkup(decoration->GetBanner()));
        BannerText->Object().SetAnchoredPosition(decoration->GetBannerTextPos());
        DecorSaleTimeText->Object().SetAnchoredPosition(decoration->GetBannerTimePos());
        DecorSaleTimeText->SetText(TimeFormats::Medium(decoration->GetTimeLeft()));
        // The grid gives up the banner's height, so that the screen keeps its size.
        DecorScroller->Object().SetSizeDelta({DecorScroller->Object().Size().x, GridHeight - size.y});
    } else {
        BannerText->SetText("");
        DecorScroller->Object().SetSizeDelta({DecorScroller->Object().Size().x, GridHeight});
    }
    // Last, so that the new cells come into a grid of the right height.
    if (reinitDecorScroller)
        OnClickMiddleBtn(lastGroup);
}

// Draws the marks anew from the manager's state. The two tabs speak for all groups of their side,
// while the segments speak only for the tab that is open.
void UIDecoration::HandleNotificationMark()
{
    const Ref<DecorationManager> decoration = Decoration();
    if (!decoration)
        return;
    const auto mark = [](const Ref<kit::PillButton>& tab, bool shown) {
        // A tab without a badge is passed over.
        if (tab && tab->Badge)
            tab->Badge->SetText(shown ? "!" : "");
    };
    mark(TopTabs->Tab(0), decoration->CanShowNotiMarkAll());
    mark(TopTabs->Tab(1), decoration->CanShowCollectionNotiMarkAll());
    for (const DecorGroup group : AllGroups)
        Segment(group)->ObjMark->SetText(
            (isStoreTab ? decoration->CanShowNotiMark(group) : decoration->CanShowCollectionNotiMark(group)) ? "!"
                                                                                                             : "");
}

void UIDecoration::OnUpdate()
{
    // The timer is asked first, so it runs on while the banner is hidden.
    if (!CustomUtils::PerformanceUtils::IsCanUpdate1Second(bannerCountdown) || !DecorSaleBannerObject->IsActiveSelf())
        return;
    if (const Ref<DecorationManager> decoration = Decoration())
        DecorSaleTimeText->SetText(TimeFormats::Medium(decoration->GetTimeLeft()));
}

void UIDecoration::HandleClickPlayerCard(int group)
{
    // The numbers are those of DecorGroup, 0 to 2; any other is ignored before the cast.
    if (group < 0 || group > 2)
        return;
    if (isStoreTab) {
        // The card shows what the player wears, so its pictures lead to the collection. Set before
        // the selection, the flag keeps the tab's own handler from filling the grid a second time.
        isStoreTab = false;
        TopTabs->Select(1);
    }
    OnClickMiddleBtn(DecorGroup(group));
}

// Sets up the button on the home screen or elsewhere, hidden until EnableButton decides. It also
// makes the picture for a flying tile, which lies outside the button's own object.
FeatureButton& UIButtonDecoration::Build(SceneObject& object, ButtonHost host)
{
    using namespace kit;
    auto& button = object.Add<UIButtonDecoration>();
    button.IsMainMenu = host == ButtonHost::Home;
    object.Add<LinearLayout>(LayoutOptions{});
    (IconButton{.into = &button.ButtonObj,
                .name = "Decoration",
                .icon = theme::Emoji::Picture(),
                .caption = "Decor",
                .onClick = [&button] { button.OpenDecorationUI(); }} |
     Hidden())
        .Build(object);
    // Under the root, as flying rewards are, so that it shows over whatever the screen has over it meanwhile.
    SceneObject& tile = Scene::Root().AddChild("DecorationTile").SetSizeDelta(TileViewSize);
    // Presses go through the picture to whatever lies below it.
    tile.Add<Canvas>(theme::Order::FlyingReward).HitTest = false;
    button.Tile = tile.Add<Image>(Sprite{});
    tile.SetActive(false);
    // Decoration turns on and off as the remote value comes, and with the tutorial.
    GameE().DecorationInitDone.Add(button, [&button] { button.EnableButton(); });
    GameE().TutorialDecorationStep.Add(button,
                                       [&button](DecorTutorialStep step) { button.SetupLayerBtnDecoration(step); });
    // The event may have been sent before this button existed, so the state is also read once
    // here.
    button.EnableButton();
    return button;
}

// Holds the button that started last; it is empty when that one is destroyed.
Ref<UIButtonDecoration>& UIButtonDecoration::Instance()
{
    static Ref<UIButtonDecoration> instance;
    return instance;
}

void UIButtonDecoration::OnStart()
{
    Instance() = Ref<UIButtonDecoration>(*this);
}

void UIButtonDecoration::OnDestroyed()
{
    // The picture hangs under the scene's root and would outlive the button if it were not
    // destroyed here.
    if (Tile)
        Tile->Object().Destroy();
    // Another button may have registered since, and its entry must stay.
    if (Instance().Get() == this)
        Instance() = {};
}

Vec2 UIButtonDecoration::GetBtnDecorPosition()
{
    const Ref<UIButtonDecoration> button = Instance();
    // Without a button the caller gets the zero point.
    return button ? button->ButtonObj->Object().Position() : Vec2{};
}

// Decides whether the button shows, whether it is locked and whether the tutorial points at it.
// Visibility comes first, because SetupTutorialStep2 does nothing for a hidden button.
void UIButtonDecoration::EnableButton()
{
    const Ref<DecorationManager> decoration = Decoration();
    // The button is there once the store is open; the home screen's also shows the store to come, locked, from early
    // on.
    const Ref<UserProfile> profile = UserProfile::Instance();
    // Meant for the home screen alone, and the level has to be above the limit, not equal to it.
    const bool isComing = IsMainMenu && decoration && decoration->IsRemoteEnable() && profile &&
                          profile->HighestLevel() > DecorationSetting::LevelShowButtonDecoration;
    const bool isShown = isComing || (decoration && decoration->IsEnableDecoration());
    ButtonObj->Object().SetActive(isShown);
    if (!decoration)
        return;
    // The lock is set before the highlight, which removes it again, and before CheckDecorSale,
    // which leaves the badge alone until the tutorial is finished.
    SetupLock(!decoration->IsFinishedTutorial());
    // Catches up with a step 2 that was announced before the button was there; the flag keeps it
    // from being highlighted twice.
    if (!isAlreaySetupLayer && !decoration->IsFinishedTutorial() && decoration->IsEnableDecoration() &&
        decoration->TutStep() == DecorTutorialStep::Step2)
        SetupTutorialStep2();
    CheckDecorSale();
}

// When unlocking, the badge is cleared only if it holds the lock, so a "SALE" already shown there
// stays.
void UIButtonDecoration::SetupLock(bool isShow)
{
    // The lock stands in the button's badge until the tutorial has taught the store.
    if (isShow)
        ButtonObj->Badge->SetText("🔒");
    else if (ButtonObj->Badge->Label->Text() == "🔒")
        ButtonObj->Badge->SetText("");
}

void UIButtonDecoration::SetupLayerBtnDecoration(DecorTutorialStep step)
{
    if (step == DecorTutorialStep::Step2 && !isAlreaySetupLayer)
        SetupTutorialStep2();
}

void UIButtonDecoration::SetupTutorialStep2()
{
    // Only the button that shows: the home screen's while it is in front.
    if (!ButtonObj->Object().IsActive())
        return;
    // Set only once the button is really highlighted, so a hidden button can still take its turn
    // later.
    isAlreaySetupLayer = true;
    UIWrapper::SetupLayerDecorTutorial(ButtonObj->Object(), [this] { OpenDecorationUI(); });
    SetupLock(false);
}

void UIButtonDecoration::OpenDecorationUI()
{
    const Ref<DecorationManager> decoration = Decoration();
    // The home screen also shows the button while the store is still to come; a press does nothing
    // then.
    if (IsDisableClick || !decoration || !decoration->IsEnableDecoration())
        return;
    GameE().ButtonTap("btn_decoration");
    if (decoration->TutStep() == DecorTutorialStep::Step2) {
        // The step moves on before the screen opens, because the cells look for step 3 when they
        // are filled.
        decoration->SetupTutorial(DecorTutorialStep::Step3);
        UIWrapper::RemoveLayerDecorTutorial(ButtonObj->Object());
        // The highlight is gone, so a later return to step 2 may set it up again.
        isAlreaySetupLayer = false;
        UIWrapper::OpenDecoration(true, false);
        return;
    }
    UIWrapper::OpenDecoration(false, false);
}

// Shows a sale on the button. Until the tutorial is finished the badge belongs to the lock, but
// the caption shows the time left in either case.
void UIButtonDecoration::CheckDecorSale()
{
    const Ref<DecorationManager> decoration = Decoration();
    const bool working = decoration && decoration->IsEventWorking();
    if (!decoration || decoration->IsFinishedTutorial())
        ButtonObj->Badge->SetText(working ? "SALE" : "");
    ButtonObj->Caption->SetText(working ? TimeFormats::Compact(decoration->GetTimeLeft()) : "Decor");
}

void UIButtonDecoration::OnUpdate()
{
    if (CustomUtils::PerformanceUtils::IsCanUpdate1Second(countdown) && ButtonObj->Object().IsActiveSelf())
        CheckDecorSale();
}

void UIWrapper::OpenDecoration(bool isTutorial, bool isFromDecorSalePopUp)
{
    // OpenView reads this value as its first parameter, so the type must stay bool.
    OpenUI(UIType::DecorationUI, std::vector<std::any>{isTutorial});
    if (const Ref<UIDecoration> screen = GetUI<UIDecoration>(UIType::DecorationUI); screen && !isTutorial)
        screen->SetLastGroup(DecorGroup::Background);
    if (const Ref<DecorationManager> decoration = Decoration())
        decoration->CheckDecorSaleTrackings(isFromDecorSalePopUp);
}

// Only an open screen is brought up to date, with its store tab in front; a closed one reads
// everything afresh when it opens.
void UIWrapper::ReloadUIDecoration()
{
    if (const Ref<UIDecoration> screen = GetUI<UIDecoration>(UIType::DecorationUI);
        screen && IsUIOpening(UIType::DecorationUI))
        screen->InitDecoration(false);
}

// Leaves one tick in the grid, on the cell whose object is the given one. Cells are compared by
// address, so the item has to be the cell's own object and not its details.
void UIDecoration::SetupPositionTick(const SceneObject& item)
{
    for (const Ref<DecorObject>& cell : DecorScroller->cells)
        if (cell && cell->ObjectDetails->IsActiveSelf())
            cell->TickTransf->SetActive(&cell->Object() == &item);
}

Ref<UIDecoration> UIWrapper::GetUIDecoration()
{
    return GetUI<UIDecoration>(UIType::DecorationUI);
}

void UIWrapper::SetupTickObject(const SceneObject& item)
{
    if (const Ref<UIDecoration> screen = GetUIDecoration(); screen && IsUIOpening(UIType::DecorationUI))
        screen->SetupPositionTick(item);
}

// Callers need not know whether the screen is open: a closed one is passed over, and it draws its
// marks when it opens.
void UIWrapper::HandleDecorationMark()
{
    if (const Ref<UIDecoration> screen = GetUIDecoration(); screen && IsUIOpening(UIType::DecorationUI))
        screen->HandleNotificationMark();
}

} // namespace quorvel
