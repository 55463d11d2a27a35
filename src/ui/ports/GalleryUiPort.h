#pragma once

#include "game/ports/Port.h"

namespace quorvel {

/// What the home screen asks of the gallery's view, UIType::DailyChallengeGallery, once it has opened it.
struct GalleryUiPort {
    virtual ~GalleryUiPort() = default;

    /// `isDCWin` says that HandleDailyChallengeWin follows.
    virtual void SetDataGallery(bool isDCWin) {}
    virtual void HandleDailyChallengeWin(int numberStar) {}

    virtual void SetupLayerTutorialBtnCollection() {}
    virtual void ResetLayerTutorialBtnCollection() {}
};

} // namespace quorvel
