#pragma once

#include "engine/core/Color.h"
#include "engine/core/DateTime.h"
#include "engine/graphics/Sprite.h"
#include "game/ports/Port.h"
#include "theme/Palette.h"

namespace quorvel {

/// The cosmetics in use. Off, everything has its default look.
struct DecorationPort {
    virtual ~DecorationPort() = default;

    /// Whether a decoration sale starts on the calendar day of `date`, for the notification plan.
    virtual bool CanPushNotif(DateTime date) const { return false; }

    virtual void ChangeLevel(int level) {}
    /// After the cloud's progress was applied: takes up the restored tutorial state and the equipped items again.
    virtual void SetupBackendUpdateDataCloud() {}
    /// Tells the board the equipped tile again.
    virtual void RefreshTile() {}

    /// 0 is the default, for both.
    virtual int CurrentTile() const { return 0; }
    virtual int CurrentBG() const { return 0; }

    /// Empty for the default tile.
    virtual Sprite GetCurrentTileSprite() const { return {}; }
    /// The full-size picture of the background in use; empty for the default, which follows the chapter.
    virtual Sprite GetCurrentBackgroundSprite() const { return {}; }
    virtual bool IsLetterBoxLight() const { return false; }

    virtual Color GetColorDefaultBGAndTile() const { return Color::FromRgb(0x48281A); }
    /// An id of -1 stands for the one in use, in both.
    virtual Color GetColorTextCurrentTile(int tileId) const { return GetColorDefaultBGAndTile(); }
    virtual Color GetColorTextCurrentBackground(int bgId) const { return theme::White; }
};

} // namespace quorvel
