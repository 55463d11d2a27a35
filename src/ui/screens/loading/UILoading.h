#pragma once

#include "ui/framework/UIViewBase.h"
#include "ui/screens/loading/UILoadingType.h"

#include <set>

namespace quorvel {

/// Covers the screen while any reason to wait is open, and gives up 20 seconds after the latest was raised. While the
/// start-up screen shows, it stays hidden and hands each reason on as an estimate.
class UILoading : public UIViewBase {
public:
    void Build() override;

    void SetupLoading(UILoadingType type, bool useUILoadingEntranceOnly, bool forceTimeout,
                      float timeoutForEntranceLoading);
    /// A reason that is not open is ignored.
    void EndLoading(UILoadingType type);
    /// Forgets every reason, without hiding.
    void ClearLoading() { openingTypes.clear(); }

private:
    static constexpr float timeOut = 20;

    void OnUpdate() override;

    float timeCount = 0;
    std::set<UILoadingType> openingTypes;
};

namespace UIWrapper {

Ref<UILoading> GetUILoading();
void OpenUILoading(UILoadingType type, bool useUILoadingEntranceOnly = false, bool forceTimeout = false,
                   float timeoutForEntranceLoading = 2);
void CloseUILoading(UILoadingType type);
void OpenCloseUILoading(bool openUI, UILoadingType type, bool useUILoadingEntranceOnly = false,
                        bool forceTimeout = false, float timeoutForEntranceLoading = 2);

} // namespace UIWrapper

} // namespace quorvel
