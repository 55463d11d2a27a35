#pragma once

#include "engine/graphics/Image.h"
#include "engine/motion/Tween.h"
#include "utils/scene/Target.h"

#include <optional>

namespace quorvel::CustomUtils {

/// A picture, with the anchored position and the scale that it is shown at.
struct TextureSpritePositionData {
    quorvel::Sprite Sprite;
    Vec2 Position;
    float Scale = 1;
};

// A texture is a sprite here, and one kind of image shows both.
using Texture2D = Sprite;
using TexturePositionData = TextureSpritePositionData;
using SpritePositionData = TextureSpritePositionData;

/// One of an image's special ways of drawing.
using Material = bool Image::*;
inline constexpr Material GreyscaleMaterial = &Image::Greyscale;

namespace ImageUtils {

/// Shows that fraction of the image, from the left or from the bottom.
void SliceX(const Ref<Image>& image, float percent);
void SliceY(const Ref<Image>& image, float percent);
Ref<Image> SetType(Ref<Image> image, ImageType type);

// A missing picture changes nothing. It is logged, if the image is shown.
Ref<Image> SetSprite(Ref<Image> image, const Sprite& sprite);
Ref<Image> SetSpriteAndNativeSize(Ref<Image> image, const Sprite& sprite);
Ref<Image> SetSpriteAndNativeSize(Ref<Image> image, const std::optional<TextureSpritePositionData>& data);
Ref<Image> SetTexture(Ref<Image> image, const Texture2D& texture);
/// With `setActiveDeactive`, the image is shown if there is a texture and hidden if not.
Ref<Image> SetTextureAndNativeSize(Ref<Image> image, const Texture2D& texture, bool setActiveDeactive = false);
Ref<Image> SetTextureAndNativeSize(Ref<Image> image, const std::optional<TextureSpritePositionData>& data);

/// Turns the material on or off. `extraAction` runs only when that is a change.
Ref<Image> CheckMaterial(Ref<Image> image, bool condition, Material material,
                         const std::function<void(bool)>& extraAction = {});

Ref<Image> SetAlpha(Ref<Image> image, float alpha);
Ref<CanvasGroup> SetAlpha(Ref<CanvasGroup> group, float alpha);
Tween DOAlpha(const Ref<CanvasGroup>& group, float fromAlpha, float toAlpha, float time);

Sprite GenerateSprite(const Texture2D& texture, std::optional<Insets> border = {});
Insets CreateBorder(int left, int bottom, int right, int top);

/// Gives the target's image, or else its label, a drop shadow, and returns which.
Graphic& AddShadow(Target target, Color color, float x, float y);

} // namespace ImageUtils
} // namespace quorvel::CustomUtils
