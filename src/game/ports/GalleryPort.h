#pragma once

#include "game/ports/Port.h"

namespace quorvel {

/// The daily challenge's picture gallery.
struct GalleryPort {
    virtual ~GalleryPort() = default;

    /// Which set of four pictures this month shows.
    virtual int GetDCSetMonthIndex() const { return 0; }
};

} // namespace quorvel
