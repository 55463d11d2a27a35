/*
 * Shows one picture over the whole screen, and builds the collection cells that open it. A tapped
 * cell hands its sprite to the viewer, which switches itself on, pops the picture up and fades a
 * veil in behind it. A tap on the picture or the back key plays this backwards and then switches
 * the viewer off. One viewer is built inactive and reused for each picture; cells receive a
 * reference to it when their template is made, so it has to be built first.
 */
#include "engagement/gallery/PictureFullScreen.h"

#include "engagement/gallery/GalleryCatalogue.h"
#include "engine/motion/Tween.h"
#include "ui/kit/Kit.h"

namespace quorvel {

namespace {

// Shared by the picture's scaling and the veil's fade, so that both end together.
constexpr float Seconds = 0.3f;

} // namespace

// The veil is built before the picture, so that the picture lies over it.
kit::Piece PictureFullScreen::Template(Ref<PictureFullScreen>* into)
{
    using namespace kit;
    return Custom{"PictureFullScreen", [into](SceneObject& object) {
                      PictureFullScreen& viewer = *(*into = object.Add<PictureFullScreen>());
                      object.Fill();
                      Veil{.into = &viewer.BgImgFull, .color = theme::Night}.Build(object);
                      const auto picture = Custom{"Full", [&viewer](SceneObject& full) {
                                                      viewer.ImgPictureFull =
                                                          full.Add<Image>(Sprite{}, Color{}, ImageType::Cover);
                                                  }};
                      // The whole picture is its close button. The back key puts it away before it reaches the
                      // screen behind.
                      (Pressable{.name = "Close",
                                 .look = picture | Fill(),
                                 .onClick = [&viewer] { viewer.HandlePictureClick(); },
                                 .sound = Close} |
                       OnBackKey())
                          .Build(object)
                          .Fill();
                      object.SetActive(false);
                  }};
}

void PictureFullScreen::OpenPictureFullScreen(const Sprite& image)
{
    Object().SetActive(true);
    // HandlePictureClick turns this off, so each opening has to turn it on again, or taps would go
    // through to the screen behind.
    BgImgFull->BlocksPointer = true;
    PrepareToCover(image, ImgPictureFull->Object().WorldRect().Size());
    ImgPictureFull->Picture = image;
    SceneObject& picture = ImgPictureFull->Object();
    // The shrinking of a close may still be running; left alive, it would pull against the scaling
    // that starts below.
    Tweens::Kill(picture);
    picture.SetLocalScale(0.6f);
    // OutBack goes a little past full size before it settles at 1.
    Tweens::Scale(picture, 1, Seconds).SetEase(Ease::OutBack);
    BgImgFull->Tint.a = 0;
    Tweens::Fade(*BgImgFull, 1, Seconds);
}

// The veil stops blocking at once, not at the end of the fade. The object itself is switched off
// only when the fade is complete, as doing it earlier would cut the animation short.
void PictureFullScreen::HandlePictureClick()
{
    BgImgFull->BlocksPointer = false;
    Tweens::Scale(ImgPictureFull->Object(), 0, Seconds);
    Tweens::Fade(*BgImgFull, 0, Seconds).SetId(*this).OnComplete([this] { Object().SetActive(false); });
}

// Here `into` may be null, for a caller that needs no reference to the cell. The viewer's
// reference is captured by value, so the piece can be built after the caller's own copy is gone.
kit::Piece ItemImgCollection::Template(Ref<ItemImgCollection>* into, Ref<PictureFullScreen> viewer)
{
    using namespace kit;
    return Custom{"CollectionCell", [into, viewer](SceneObject& object) {
                      ItemImgCollection& cell = object.Add<ItemImgCollection>();
                      if (into)
                          *into = cell;
                      cell.PictureFullScreenInstance = viewer;
                      const auto look = Stack(Raised{.shape = theme::RoundedBox(2 * Step), .finish = Plain, .depth = 8},
                                              Custom{"Photo",
                                                     [&cell](SceneObject& photo) {
                                                         cell.ImgCollection =
                                                             photo.Add<Image>(Sprite{}, Color{}, ImageType::Cover);
                                                     }} |
                                                  Fill(Insets::All(Step)));
                      Pressable{.name = "CollectionPicture",
                                .look = look | Fill(),
                                .onClick = [&cell] { cell.HandleOpenFullImg(); }}
                          .Build(object)
                          .Fill();
                  }};
}

// The cover is worked out from the photo's present rectangle, so the cell must have its final size
// before this is called.
void ItemImgCollection::SetPicture(const Sprite& picture)
{
    ImgCollection->Picture = picture;
    PrepareToCover(picture, ImgCollection->Object().WorldRect().Size());
}

// A cell made without a viewer ignores the tap.
void ItemImgCollection::HandleOpenFullImg()
{
    if (PictureFullScreenInstance)
        PictureFullScreenInstance->OpenPictureFullScreen(ImgCollection->Picture);
}

} // namespace quorvel
