#pragma once

#include "game/profile/ShopItemData.h"
#include "monetization/shop/ShopItemView.h"
#include "ui/framework/UIViewBase.h"
#include "ui/ports/ShopPort.h"
#include "ui/widgets/lists/ListView.h"

#include <optional>
#include <vector>

namespace quorvel {

class TextLabel;

/// The shop: every product on sale now, in one recycling list, each drawn by the cell of its kind. A tap asks the
/// store layer to buy; what a purchase grants is the profile's to decide.
class ShopDisplayNew : public UIViewBase, public ListSource, public ShopPort {
public:
    void Build() override;

    /// Builds the rows; `init` is set for the first build, which the list loads by itself.
    void ConstructPackage(bool init);
    const std::vector<ShopItemData>& Rows() const { return packagesData; }

    void OnPurchase(const ShopItemData& product);
    void OnButtonClose();
    /// Pays the coins of a rewarded ad that the shop asked for.
    void OnRewardVideoRewarded();
    void Hide() override;

    bool IsAvaiable(const ShopItemData& product) const override;
    bool IsLoopBundleV2Active(const ShopItemData& product, int index) const override;
    bool IsWelcomeAndMilestoneBundleActive(const ShopItemData& product, const std::string& name) const override;
    bool IsHolidayOfferActive(const ShopItemData& product) const override;
    bool IsRemoveAdsSale299(const ShopItemData& product) const override;
    DateTime TimeStartBundle(const ShopItemData& product) const override;

    /// The cell kind of a product, or none for a product that has no cell.
    static std::optional<ShopItemView::Kind> KindOf(const ShopItemData& product);

private:
    void Init() override;
    void AddListener() override;
    void OnEnabled() override;
    void OnDisabled() override;

    int GetNumberOfCells() const override;
    float GetCellViewSize(int dataIndex) const override;
    ListCell& GetCellView(ListView& list, int dataIndex) override;

    Ref<TextLabel> TxtTile;
    Ref<ListView> Scroller;
    std::vector<ShopItemData> packagesData;
    ShopSprites sprites;
    bool inited = false;
};

namespace UIWrapper {
/// The view of the scene, shown or hidden.
Ref<ShopDisplayNew> GetShopDisplayNew();
} // namespace UIWrapper

} // namespace quorvel
