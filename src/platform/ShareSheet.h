#pragma once

#include "engine/graphics/Bitmap.h"

#include <string>

namespace quorvel {

/// Hands a picture and a text to whatever the player shares with. The default shares nothing.
class ShareSheet {
public:
    virtual ~ShareSheet() = default;

    /// What was done with them, in a sentence for the player; empty when nothing was.
    virtual std::string Share(const Bitmap& picture, const std::string& subject, const std::string& text) { return {}; }
};

} // namespace quorvel
