#pragma once

#include "engine/core/PerRun.h"

namespace quorvel::CustomUtils {

/// The base of a plain class with one object for each run, made on first use.
template <class T>
class SingletonClass {
public:
    static T& Instance() { return PerRun<T>(); }
};

} // namespace quorvel::CustomUtils
