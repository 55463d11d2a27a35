#pragma once

#include "game/profile/ShopItemData.h"
#include "ui/kit/Buttons.h"
#include "ui/kit/Texts.h"
#include "ui/widgets/lists/ListCell.h"

#include <functional>
#include <string>

namespace quorvel {

class Image;
class TextLabel;

/// Product icons by the catalogue's Icon names. A name it lacks logs "no image found :" and gives nothing.
struct ShopSprites {
    std::optional<Sprite> Find(const std::string& name) const;
};

/// "LIMITED TIME: {0} hrs {1} mins {2} secs".
std::string LimitedTimeText(std::int64_t seconds);

/// A cell of the shop's list: one product, its price, and a tap that asks to buy it. Each kind fills what it shows.
class ShopItemView : public ListCell {
public:
    using Purchase = std::function<void(const ShopItemData&)>;

    /// Builds the cell of each kind onto an empty object.
    enum class Kind {
        Coin,
        RemoveAds,
        RemoveAdsSale,
        Bundle,
        LoopBundle,
        HolidayOffer,
        Bees,
        SpecialBundle,
        Milestone
    };
    static ShopItemView& Build(SceneObject& object, Kind kind);
    static float Height(Kind kind);

    /// Fills the cell for `product`; `onTimeout` runs once, when its offer runs out.
    void SetShopItemViewData(const ShopItemData& product, const ShopSprites& sprites, Purchase onPurchase,
                             Action onTimeout);
    void OnClick() const;

protected:
    void OnUpdate() override;
    /// What the kind shows of its product.
    virtual void Fill(const ShopItemData& product, const ShopSprites& sprites) {}
    /// Seconds left of the offer, or nothing for a cell without a count-down.
    virtual std::optional<std::int64_t> RemainingSeconds() const { return std::nullopt; }
    /// Whether a count-down at exactly 0 still shows.
    virtual bool KeepsZero() const { return false; }
    virtual bool RefreshesEverySecond() const { return false; }
    /// The count-down's text for the seconds left.
    virtual std::string TimerText(std::int64_t seconds) const { return LimitedTimeText(seconds); }
    /// Whether the name and price stay as the template has them.
    virtual bool KeepsTemplateTexts() const { return false; }

    void SetIcon(const ShopItemData& product, const ShopSprites& sprites, bool hideWhenMissing);
    void SetCaption(const std::string& text);
    void SetAmounts(int coins, int hints, int bullseyes, int firecrackers, int bees);
    void RefreshTimer(bool atSetUp);

    ShopItemData data;
    Purchase action;
    Action timeoutAction;

    Ref<Image> Icon;
    /// A picture behind the whole cell, with a veil that keeps its texts readable; hidden unless the kind shows one.
    Ref<Image> Background;
    Ref<SceneObject> Veil;
    Ref<TextLabel> Title;
    Ref<TextLabel> Caption;
    Ref<TextLabel> Timer;
    Ref<kit::TagView> Badge;
    Ref<kit::PillButton> BtnPrice;
    std::array<Ref<SceneObject>, 5> Amounts;
    std::array<Ref<TextLabel>, 5> AmountTexts;

private:
    bool timedOut = false;
    float secondCountdown = 0;
};

} // namespace quorvel
