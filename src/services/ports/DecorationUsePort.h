#pragma once

#include "game/ports/Port.h"

namespace quorvel {

/// What the analytics table asks of the decoration manager, to report the items in use each day. Off, decoration is
/// not enabled and nothing is reported.
struct DecorationUsePort {
    virtual ~DecorationUsePort() = default;

    virtual bool IsEnableDecoration() const { return false; }
    /// The ids of the background, tile and avatar in use.
    virtual int CurrentBG() const { return 0; }
    virtual int CurrentTile() const { return 0; }
    virtual int CurrentAvatar() const { return 0; }
};

} // namespace quorvel
