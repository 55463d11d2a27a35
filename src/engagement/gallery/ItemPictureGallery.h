#pragma once

#include "engagement/gallery/GalleryCatalogue.h"
#include "engine/scene/Component.h"
#include "ui/kit/Controls.h"

namespace quorvel {

class Button;
class Image;
class TextLabel;

/// One of the month's four cells: locked with its coin prize, current with its star bar, or unlocked with its picture.
class ItemPictureGallery : public Component {
public:
    /// The cell, as a button that the gallery binds.
    static kit::Piece Template(Ref<ItemPictureGallery>* into, Vec2 size);

    void SetInfoPicture(const Sprite& image, int indexItem, int currentStar, ItemPictureType type);
    /// One more star on the bar.
    void UpdateProgressBar();
    /// Shows the picture and pays its prize, which five coins fly for; `callBack` follows the bar's last swell.
    void UnlockPicture(const Sprite& spriteUnlock, Action onPrize, Action callBack);
    /// Turns it into the current cell.
    void OpenLockPicture(const Sprite& spriteLock);

    ItemPictureType CurrentItemPicType() const { return type; }
    int CurrentStarPic() const { return currentStarPic; }
    const Sprite& Picture() const;

    Ref<SceneObject> TransformStar;
    Ref<quorvel::Button> BtnPlay;
    Ref<Image> ImgBG;
    Ref<Image> ImgPicture;
    Ref<SceneObject> QuestIcon;
    Ref<SceneObject> ProgressBarObj;
    Ref<kit::ProgressView> StarProgress;
    Ref<TextLabel> TxtCoinReward;

private:
    void ShowPrize();
    void ShowStars();

    int currentStarPic = 0;
    ItemPictureType type = ItemPictureType::NONE;
    int indexPic = 0;
};

} // namespace quorvel
