#pragma once

#include "engine/graphics/Sprite.h"
#include "engine/scene/Component.h"
#include "ui/kit/Piece.h"

namespace quorvel {

class Image;

/// An unlocked picture over the whole screen, until it is tapped.
class PictureFullScreen : public Component {
public:
    static kit::Piece Template(Ref<PictureFullScreen>* into);

    void OpenPictureFullScreen(const Sprite& image);
    void HandlePictureClick();

    Ref<Image> ImgPictureFull;
    Ref<Image> BgImgFull;
};

/// One picture of the all-time collection, which opens the viewer.
class ItemImgCollection : public Component {
public:
    static kit::Piece Template(Ref<ItemImgCollection>* into, Ref<PictureFullScreen> viewer);

    void SetPicture(const Sprite& picture);
    void HandleOpenFullImg();

    Ref<Image> ImgCollection;
    Ref<PictureFullScreen> PictureFullScreenInstance;
};

} // namespace quorvel
