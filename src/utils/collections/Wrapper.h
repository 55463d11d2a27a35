#pragma once

namespace quorvel::CustomUtils {

/// A box for a value that callbacks and tweens share, through a std::shared_ptr.
template <class T>
struct Wrapper {
    T Value{};
};

} // namespace quorvel::CustomUtils
