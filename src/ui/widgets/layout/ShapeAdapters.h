#pragma once

#include "engine/scene/Component.h"

namespace quorvel {

// Each of these fits its object to the screen once, when it is first active.

/// Shrinks a part of the world that a large bottom inset would cut into.
class SafeAreaWorldScale : public Component {
    void OnCreated() override;
};

/// Moves its anchors outward until its image covers the rectangle without being distorted.
class ExpandBackground : public Component {
protected:
    /// Returns the factor that the rectangle grew by.
    float Expand();

private:
    void OnCreated() override { Expand(); }
};

/// The same, and its children grow with it.
class ExpandBackgroundAnimation : public ExpandBackground {
    void OnCreated() override;
};

/// Scales a popup a little toward the shape of its parent.
class PopupScaler : public Component {
    void OnCreated() override;
};

/// Scales its object up to its parent's width. A list inside keeps its height on screen and its margins.
class ScaleBaseOnParentWidth : public Component {
public:
    /// Pulls the anchors in, so that the scaled object covers what it did before.
    bool KeepTransformRect = false;

private:
    void OnCreated() override;
    void KeepListInPlace(float scale);
};

} // namespace quorvel
