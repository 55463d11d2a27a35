#pragma once

#include "game/ports/Port.h"

#include <string>

namespace quorvel {

struct ShopItemData;

enum class NotifContent { No3Letters, BonusWord, AdsBreak };

/// What the level-complete popup is told of a won level.
struct LevelClearData {
    std::string Chapter;
    /// How many levels the chapter has.
    int LevelInChapter = 0;
    /// The level's place in its chapter, from 1.
    int CurrentLevel = 0;
    /// For the first time; false for a replay.
    bool FinishedChapter = false;
    int BonusChapter = 0;
    bool IsShowGiftBox = false;
};

/// The popups and notices that the rules of the game ask for.
struct ViewsPort {
    virtual ~ViewsPort() = default;

    /// Ends the running flow of the popup queue.
    virtual void CloseFunction() {}

    virtual void ShowTopNotify(NotifContent content) {}
    virtual void OpenLevelClear(const LevelClearData& data) {}
    virtual void OpenPopupMesEndGame() {}
    virtual void QueueRatingPopup() {}
    virtual void OpenItemsIAPPuchased(const ShopItemData& item) {}
    virtual void ShowNoInternetConnectionPopup() {}

    /// Analytics that may come before anyone listens.
    virtual void AddTrackLater(Action track) { Run(track); }
};

} // namespace quorvel
