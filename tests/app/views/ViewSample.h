#pragma once

#include "support/driver/Player.h"
#include "ui/framework/UIType.h"

#include <functional>
#include <string>
#include <vector>

namespace quorvel {

/// One way that a view can look. Define samples at file scope; every registered view needs at least one.
class ViewSample {
public:
    /// `show` starts on a new player's home screen and leaves the view open. `beforeStart` runs before the game's
    /// first frame, for a sample that needs a feature of its own registered.
    ViewSample(UIType type, std::string name, std::function<void(Player&)> show, std::function<void()> beforeStart = {})
        : Type(type), Name(std::move(name)), Show(std::move(show)), BeforeStart(std::move(beforeStart))
    {
        All().push_back(*this);
    }

    static std::vector<ViewSample>& All()
    {
        static std::vector<ViewSample> samples;
        return samples;
    }

    /// None for something that is no view of its own.
    UIType Type;
    std::string Name;
    std::function<void(Player&)> Show;
    std::function<void()> BeforeStart;
};

} // namespace quorvel
