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
    /// `show` starts on a new player's home screen and leaves the view open.
    ViewSample(UIType type, std::string name, std::function<void(Player&)> show)
        : Type(type), Name(std::move(name)), Show(std::move(show))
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
};

} // namespace quorvel
