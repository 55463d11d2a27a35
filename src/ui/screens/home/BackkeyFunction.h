#pragma once

#include "ui/framework/Backkey.h"

namespace quorvel {

/// The back key on the home screen: it offers to quit.
class BackkeyFunction : public IBackkeyItem {
public:
    void OnBackkeyPress() override;
};

} // namespace quorvel
