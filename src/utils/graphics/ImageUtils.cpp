/*
 * Changes what an image shows and how it is drawn. The sprite and texture setters meet in Show,
 * which refuses an empty picture, and ShowPlaced adds a position and a scale on top of it. The
 * image setters hand back the Ref they were given, for chaining.
 */
#include "utils/graphics/ImageUtils.h"

#include "engine/canvas/Canvas.h"
#include "utils/animation/TweenUtils.h"
#include "utils/graphics/StyledTextUtils.h"
#include "utils/logging/LogUtils.h"
#include "utils/scene/Tree.h"

namespace quorvel::CustomUtils::ImageUtils {
namespace {

void Fill(Image& image, FillFrom origin, float amount)
{
    image.FillOrigin = origin;
    // The callers' percent is a fraction: 0.25 fills a quarter, while 25 is clamped to 1 and fills
    // the whole image.
    image.FillAmount = Clamp01(amount);
}

void Complain(const Ref<Image>& image, std::string_view complaint)
{
    if (QuickSceneObjectUtils::IsActiveSelfAndEnable(image))
        LogUtils::LogError(LogUtils::LogStringError(complaint));
}

enum class NativeSize { No, Yes };

// The complaint comes from the caller, so that the log names the function that was called and not
// this helper.
Ref<Image> Show(Ref<Image> image, const Sprite& picture, NativeSize nativeSize, std::string_view complaint)
{
    if (!picture) {
        Complain(image, complaint);
        return image;
    }
    // The picture goes in before the native size is set, since that size depends on the picture.
    image->Picture = picture;
    if (nativeSize == NativeSize::Yes)
        image->SetNativeSize();
    return image;
}

Ref<Image> ShowPlaced(const Ref<Image>& image, const std::optional<TextureSpritePositionData>& data,
                      std::string_view withoutData, std::string_view withoutPicture)
{
    // Missing data is passed on as an empty sprite, so Show does the refusing and the logging in
    // both cases. The last argument only picks which of the two texts is logged.
    Show(image, data ? data->Sprite : Sprite(), NativeSize::Yes, data ? withoutPicture : withoutData);
    // The position and scale belong to the new picture. Without this check, data that lacks a
    // sprite would move the image while it still showed the old one.
    if (data && data->Sprite)
        image->Object().SetAnchoredPosition(data->Position).SetLocalScale(data->Scale);
    return image;
}

} // namespace

void SliceX(const Ref<Image>& image, float percent)
{
    Fill(*image, FillFrom::Left, percent);
}

void SliceY(const Ref<Image>& image, float percent)
{
    Fill(*image, FillFrom::Bottom, percent);
}

Ref<Image> SetType(Ref<Image> image, ImageType type)
{
    image->Type = type;
    return image;
}

Ref<Image> SetSprite(Ref<Image> image, const Sprite& sprite)
{
    return Show(std::move(image), sprite, NativeSize::No, "Image.SetSprite a null sprite");
}

Ref<Image> SetSpriteAndNativeSize(Ref<Image> image, const Sprite& sprite)
{
    return Show(std::move(image), sprite, NativeSize::Yes, "Image.SetSpriteAndNativeSize a null sprite");
}

Ref<Image> SetSpriteAndNativeSize(Ref<Image> image, const std::optional<TextureSpritePositionData>& data)
{
    return ShowPlaced(image, data, "Image.SetSpriteAndNativeSize a null TextureSpritePositionData",
                      "Image.SetSpriteAndNativeSize a null TextureSpritePositionData.Sprite");
}

Ref<Image> SetTexture(Ref<Image> image, const Texture2D& texture)
{
    return Show(std::move(image), texture, NativeSize::No, "Image.SetTexture a null texture");
}

Ref<Image> SetTextureAndNativeSize(Ref<Image> image, const Texture2D& texture, bool setActiveDeactive)
{
    // This has to come before Show. A missing texture then hides the image first, and Complain
    // stays silent about an image that is not active.
    if (setActiveDeactive)
        QuickSceneObjectUtils::SetActive(image, bool(texture));
    return Show(std::move(image), texture, NativeSize::Yes, "Image.SetTextureAndNativeSize a null texture");
}

Ref<Image> SetTextureAndNativeSize(Ref<Image> image, const std::optional<TextureSpritePositionData>& data)
{
    return ShowPlaced(image, data, "Image.SetTextureAndNativeSize a null textureSpritePositionData",
                      "Image.SetTextureAndNativeSize a null textureSpritePositionData.Texture2D");
}

Ref<Image> CheckMaterial(Ref<Image> image, bool condition, Material material,
                         const std::function<void(bool)>& extraAction)
{
    // `material` points to one of the image's bool fields. std::exchange writes the condition and
    // returns the old value, so going from false to true runs extraAction(true), and a second true
    // runs nothing. An empty std::function is skipped, because calling it would throw.
    if (std::exchange((*image).*material, condition) != condition && extraAction)
        extraAction(condition);
    return image;
}

Ref<Image> SetAlpha(Ref<Image> image, float alpha)
{
    // Taken as given, with no clamping here. The other parts of the tint stay.
    image->Tint.a = alpha;
    return image;
}

Ref<CanvasGroup> SetAlpha(Ref<CanvasGroup> group, float alpha)
{
    group->Alpha = alpha;
    return group;
}

Tween DOAlpha(const Ref<CanvasGroup>& group, float fromAlpha, float toAlpha, float time)
{
    // The lambda captures its own copy of the Ref, because the tween calls it after this function
    // has returned.
    return TweenUtils::DOFloat(
        *group, [group](float alpha) { group->Alpha = alpha; }, fromAlpha, toAlpha, time);
}

Sprite GenerateSprite(const Texture2D& texture, std::optional<Insets> border)
{
    return texture.WithBorder(border.value_or(Insets{}));
}

Insets CreateBorder(int left, int bottom, int right, int top)
{
    return {static_cast<float>(left), static_cast<float>(bottom), static_cast<float>(right), static_cast<float>(top)};
}

// The target must carry an image or a label. When it has both, only the image gets the shadow.
Graphic& AddShadow(Target target, Color color, float x, float y)
{
    if (const auto image = target->Get<Image>()) {
        image->ShadowColor = color;
        image->ShadowOffset = {x, y};
        return *image;
    }
    // A label's shadow is part of its style, so it goes through Restyle, which also keeps the
    // current tint.
    return *StyledTextUtils::Restyle(target->Get<TextLabel>(), [&](TextStyle& style) {
        style.shadowColor = color;
        style.shadowOffset = {x, y};
    });
}

} // namespace quorvel::CustomUtils::ImageUtils
