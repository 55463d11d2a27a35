#pragma once

#include "engine/canvas/Canvas.h"
#include "engine/graphics/Image.h"
#include "engine/motion/Routine.h"
#include "engine/text/TextLabel.h"
#include "progression/decoration/DecorationRecords.h"
#include "progression/decoration/PlayerCard.h"
#include "progression/decoration/UIDecorationSegment.h"
#include "ui/framework/FeatureButton.h"
#include "ui/framework/UIViewBase.h"
#include "ui/kit/Controls.h"
#include "ui/kit/Texts.h"

#include <array>
#include <vector>

namespace quorvel {

/// One item cell of the grid: its picture, name and, in the store, its price.
class DecorObject : public Component {
public:
    static kit::Piece Template(Ref<DecorObject>* into);

    void SetData(bool isStoreTab, DecorGroup group, const Sprite& icon, const DecorationData& data);
    /// In the store it offers the item; in the collection it puts it on.
    void OnClick();
    void SetupColorTextTile();

    Ref<SceneObject> ObjectDetails;
    Ref<Image> ImgItem;
    Ref<TextLabel> TxtW;
    Ref<TextLabel> TxtId;
    Ref<kit::TagView> ObjNewTag;
    /// In a sale, the cut off an item that the store has at other times too.
    Ref<SceneObject> ObjSaleTag;
    Ref<TextLabel> TxtSaleTag;
    Ref<SceneObject> PriceObj;
    Ref<TextLabel> TxtGold;
    /// In a sale, the normal price, struck through, beside the sale price.
    Ref<SceneObject> ObjGoldBeforeSale;
    Ref<TextLabel> TxtGoldBeforeSale;
    Ref<SceneObject> TickTransf;

    Sprite itemIcon;
    DecorGroup itemGroup = DecorGroup::Background;
    bool isItemInStoreTab = true;
    bool isIdEquipped = false;
    DecorationData itemData;
};

/// The grid of one group's items, three to a row: in the store those not owned, in the collection those owned.
class DecorationScroller : public Component {
public:
    static constexpr int ItemsPerRow = 3;

    /// Takes the grid away at once, and brings it back with the group's items, fading in.
    void Init(bool isStore, DecorGroup group);
    /// Empties the grid, so that a closed screen holds none of its cells and pictures.
    void Clear();

    static constexpr float FadeOutSeconds = 0.1f;
    static constexpr float FadeInSeconds = 0.5f;
    /// The items that the grid shows, in their order.
    static std::vector<DecorationData> BuildList(bool isStore, DecorGroup group);

    Ref<SceneObject> Content;
    Ref<SceneObject> NoItemTextObj;
    /// The whole grid's alpha.
    Ref<CanvasGroup> FadeGroup;
    std::vector<DecorationData> listDecorDatas;
    std::vector<Ref<DecorObject>> cells;
    bool isStoreTab = true;
    DecorGroup currentGroup = DecorGroup::Background;

private:
    void FillList(bool isStore, DecorGroup group);
};

/// Where the player buys and puts on their background, letter tile and avatar. Their own card stands on top.
class UIDecoration : public UIViewBase {
public:
    void Build() override;
    void OpenView(const UIData& data) override;

    void InitDecoration(bool isTutorial);
    void OnClickTopBtn(bool isStore);
    /// Shows the group's items in the tab that is open, and turns the segments to it.
    void OnClickMiddleBtn(DecorGroup group);
    /// Closes the segments, except the one already shown when it stays, and 0.2 seconds later opens the group's.
    Routine HandleMiddleButton(DecorGroup group);
    Ref<UIDecorationSegment> Segment(DecorGroup group) const;
    void HandleClickPlayerCard(int group);
    /// Shows the sale's banner while a sale works, and with `reinitDecorScroller` fills the grid again.
    void CheckModifyUIForDecorSale(bool reinitDecorScroller);
    void HandleNotificationMark();
    /// The tick stands on the cell of the item that is worn now, and on no other.
    void SetupPositionTick(const SceneObject& item);
    /// Where the purchase's flight lands for a group: the card's picture of it, or the collection's tab.
    Vec2 LandingPoint(int typeIndex) const;
    void HandleDecorTutorialStep(DecorTutorialStep step);
    void HandleChangeBackground(const Sprite& sprite);
    void SetLastGroup(DecorGroup group) { lastGroup = group; }
    bool IsStoreTab() const { return isStoreTab; }
    DecorGroup LastGroup() const { return lastGroup; }

    Ref<PlayerCard> Card;
    Ref<kit::TabBar> TopTabs;
    Ref<UIDecorationSegment> SegmentBackgroundOn;
    Ref<UIDecorationSegment> SegmentTileOn;
    Ref<UIDecorationSegment> SegmentAvatarOn;
    /// Behind the store's tab while the tutorial points at it.
    Ref<SceneObject> ObjStoreBg;
    Ref<DecorationScroller> DecorScroller;
    Ref<SceneObject> DecorSaleBannerObject;
    Ref<Image> DecorSaleBannerImage;
    Ref<TextLabel> BannerText;
    Ref<TextLabel> DecorSaleTimeText;

private:
    void AddListener() override;
    void OnEnabled() override;
    void OnUpdate() override;
    void OnDisabled() override;
    void RefreshPlayerCard();

    bool isStoreTab = true;
    DecorGroup lastGroup = DecorGroup::Background;
    /// The group whose segment stands open.
    DecorGroup shownGroup = DecorGroup::Background;
    float bannerCountdown = 0;
};

/// The decoration screen's button on the home screen and on the level-complete popup, shown while decoration is on.
class UIButtonDecoration : public FeatureButton {
public:
    static FeatureButton& Build(SceneObject& object, ButtonHost host);

    using FeatureButton::EnableButton;
    void EnableButton() override;
    void OpenDecorationUI();
    /// The sale's tag and the time it has left, while a sale works.
    void CheckDecorSale();
    void SetupLock(bool isShow);
    void SetupLayerBtnDecoration(DecorTutorialStep step);
    void SetupTutorialStep2();
    /// Where the button that started last stands, for the free gift to fly to.
    static Vec2 GetBtnDecorPosition();

    Ref<kit::RoundButton> ButtonObj;
    /// Hidden, over everything while it shows: the view of a tile won elsewhere, which flies into the button. It goes
    /// with the button.
    Ref<Image> Tile;
    bool isAlreaySetupLayer = false;
    /// The home screen's button, which shows locked before the store opens.
    bool IsMainMenu = false;

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroyed() override;

    static Ref<UIButtonDecoration>& Instance();
    float countdown = 0;
};

namespace UIWrapper {
/// Opens the decoration screen: on its collection in the tutorial, else on its store.
void OpenDecoration(bool isTutorial, bool isFromDecorSalePopUp);
/// Builds the open screen again, on its store.
void ReloadUIDecoration();
/// The screen, if it was ever opened.
Ref<UIDecoration> GetUIDecoration();
/// These act on the screen only while it shows.
void SetupTickObject(const SceneObject& item);
void HandleDecorationMark();
} // namespace UIWrapper

} // namespace quorvel
