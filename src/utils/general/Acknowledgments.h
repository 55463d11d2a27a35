#pragma once

#include <string>

namespace quorvel {

/// A word of praise, picked by WeightedRandomization::Choose.
struct Acknowledgments {
    std::string Name;
    /// 0xRRGGBB
    int HexColor = 0;
    int Weight = 0;
};

} // namespace quorvel
