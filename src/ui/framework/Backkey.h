#pragma once

#include "engine/scene/Component.h"
#include "engine/widgets/Button.h"

#include <vector>

namespace quorvel {

/// A component that can take the back key. It is registered while it is enabled.
class IBackkeyItem : public Component {
public:
    virtual void OnBackkeyPress() = 0;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
};

/// Hands the back key to the item that was registered last, which is the one in front, and to no other.
class BackkeyMgr : public Component {
public:
    static Ref<BackkeyMgr> Instance() { return instance; }

    void Register(IBackkeyItem& item);
    /// Removes every registration of it.
    void Unregister(IBackkeyItem& item);

private:
    void OnCreated() override;
    void OnUpdate() override;

    static inline Ref<BackkeyMgr> instance;
    std::vector<Ref<IBackkeyItem>> Items;
};

/// Presses the first of its buttons that is shown, unless a tutorial is running.
class BackkeyPressButton : public IBackkeyItem {
public:
    void OnBackkeyPress() override;

    std::vector<Ref<Button>> Btn;
};

} // namespace quorvel
