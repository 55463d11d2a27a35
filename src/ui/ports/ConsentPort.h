#pragma once

#include "game/ports/Port.h"

namespace quorvel {

enum class ConsentFlowType { NotDetermined, Standard, Detailed };

/// The privacy consent that the ads ask for.
struct ConsentPort {
    virtual ~ConsentPort() = default;

    virtual ConsentFlowType FlowType() const { return ConsentFlowType::NotDetermined; }
    virtual void ShowConsentFlow(Action onCompleted) { Run(onCompleted); }
};

} // namespace quorvel
