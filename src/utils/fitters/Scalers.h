#pragma once

#include "engine/graphics/Image.h"
#include "engine/scene/SceneObject.h"

#include <optional>

// Both do nothing while their target is missing.

namespace quorvel::CustomUtils {

/// Scales its object to fit the target.
class RectTransformScaler : public Component {
public:
    explicit RectTransformScaler(Ref<SceneObject> target, float maxScale = 1)
        : target(std::move(target)), maxScale(maxScale)
    {}

    void ScaleToFitWidth();
    void ScaleToFitHeight();
    void ScaleToFit();

private:
    Ref<SceneObject> target;
    float maxScale;
};

/// Resizes its object to fit the target, keeping its shape.
class RectTransformFittingScaler : public Component {
public:
    struct Options {
        Ref<SceneObject> target;
        Ref<Image> image;
        /// Starts from the size of the image's picture, unless a call says otherwise.
        bool setNativeSize = false;
        /// Taken from the target's width.
        float extraWidth = 0;
        /// Added to the object's height.
        float extraHeight = 0;
        std::optional<float> maxScale;
    };

    explicit RectTransformFittingScaler(Options options) : options(std::move(options)) {}

    void ScaleToFitWidth(std::optional<bool> setNativeSize = {}) { Resize(Sides::Width, setNativeSize); }
    void ScaleToFitHeight(std::optional<bool> setNativeSize = {}) { Resize(Sides::Height, setNativeSize); }
    void ScaleToFit(std::optional<bool> setNativeSize = {}) { Resize(Sides::Both, setNativeSize); }

private:
    enum class Sides { Width, Height, Both };

    void Resize(Sides sides, std::optional<bool> setNativeSize);

    Options options;
};

} // namespace quorvel::CustomUtils
