#pragma once

#include "engine/canvas/Canvas.h"
#include "engine/scene/SceneObject.h"

#include <vector>

namespace quorvel {

/// Layouts keep the bottom of the screen free for a banner. Until the player reaches the banner's level, these two
/// stretch them down over that strip; they refit at every GameEvents::OnRefreshLayout.
class BannerAdapter : public Component {
public:
    /// The strip, as a fraction of the screen's height.
    static constexpr float bringBottomDownP = 0.07f;

    virtual void RefreshUI(bool showAds) = 0;

protected:
    void OnCreated() override;
};

/// Fits a full-screen rectangle to the safe area.
class SafeAreaCanvas : public BannerAdapter {
public:
    /// A bottom inset of up to this many pixels is ignored by SafeAreaWorldScale.
    static constexpr float BringUp = 35;

    void RefreshUI(bool showAds) override;

private:
    void OnUpdate() override;
};

/// Fits the camera and the main canvas to the screen's shape, and moves objects of the world to match.
class CompatibleScript : public BannerAdapter {
public:
    /// Maps positions from the 9:16 design onto the screen as it is.
    class ScaleFator {
    public:
        ScaleFator(Vec2 referenceSize, bool showAds);

        /// The screen is narrower than the design.
        bool IsScaleHeight() const { return isScaleHeight; }
        Vec2 GetNewPosition(Vec2 pos) const;

    private:
        float drop;
        float newCameraSize;
        bool isScaleHeight;
    };

    CompatibleScript(Ref<CanvasScaler> mainCanvasScale, std::vector<Ref<SceneObject>> translatePosition);

    void RefreshUI(bool showAds) override;

private:
    void OnCreated() override;

    Ref<CanvasScaler> MainCanvasScale;
    std::vector<Ref<SceneObject>> TranslatePosition;
    std::vector<Vec2> defaultPosition;
};

} // namespace quorvel
