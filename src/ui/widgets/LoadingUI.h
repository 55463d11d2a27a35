#pragma once

#include "engine/graphics/Image.h"

#include <string>
#include <vector>

namespace quorvel {

/// The purchase spinner: a ring of dots that hides itself when the store answers, or after MaxAliveTime. Add it to an
/// empty object.
class LoadingUI : public Component {
public:
    void Show();
    /// When it shows.
    void Hide();

    // The store's answers hide it; a button may show it for a purchase or a restore.
    void OnPurchaseDone(const std::string& reason);
    void OnRestorePurchaseDone(const std::string& skus);
    void OnRestorePurchaseFail();
    void OnPurchasePackage(const std::string& sku);
    void OnRestorePurchase();

    float MaxAliveTime = 15;

private:
    static constexpr int Dots = 12;
    static constexpr float DelayAnim = 0.1f;

    void OnCreated() override;
    void OnUpdate() override;
    void ShadeDots();

    std::vector<Ref<Image>> Anim;
    float timeCounter = 0;
    float aliveTimeCounter = 0;
    int index = 0;
};

} // namespace quorvel
