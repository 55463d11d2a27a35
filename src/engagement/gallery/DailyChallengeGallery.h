#pragma once

#include "engagement/gallery/GalleryCatalogue.h"
#include "engagement/gallery/StarPayout.h"
#include "engine/input/InputHold.h"
#include "engine/motion/Routine.h"
#include "engine/motion/Tween.h"
#include "ui/framework/UIViewBase.h"
#include "ui/ports/GalleryUiPort.h"

#include <array>

namespace quorvel {

class Image;
class ItemImgCollection;
class ItemPictureGallery;
class PictureFullScreen;
class TextLabel;
namespace kit {
class PillButton;
class RoundButton;
} // namespace kit

/// The daily puzzle's screen: the month's four pictures, which its stars unlock, the way into today's puzzle and the
/// collection of every picture won. Only the home screen opens it, and keeps it.
class DailyChallengeGallery : public UIViewBase, public GalleryUiPort {
public:
    void Build() override;

    void SetDataGallery(bool isWin) override;
    void HandleDailyChallengeWin(int numberStar) override;
    /// Only while it shows: a hidden gallery is filled afresh at its next opening.
    void RefreshData();

    void SetupLayerTutorialBtnCollection() override;
    void ResetLayerTutorialBtnCollection() override;

    void HandlePlayDailyChallenge(int indexItem);
    void HandleBtnXClick();
    void HandleGoToAP();
    void HandleBtnCollectionClick();
    void HandleBtnXCollectionClick();
    void HandleClosePopupInfo();

    /// The height of a row of the collection.
    static constexpr float sizeItemPicture = 322;

    /// The daily landscape behind it all.
    Ref<Image> Landscape;
    std::array<Ref<ItemPictureGallery>, 4> ListItemPictureGallery;
    std::array<Ref<Image>, 3> StarObj;
    Ref<Image> ImgPictureMove;
    Ref<TextLabel> TxtMonthTitle;
    Ref<TextLabel> TxtMonthCalendar;
    Ref<TextLabel> TxtDayCalendar;
    Ref<TextLabel> TxtHiddenWords;
    Ref<SceneObject> HiddenWordsObj;
    Ref<SceneObject> TickCompletedDailyChallengeToday;
    Ref<kit::PillButton> BtnPlay;
    Ref<kit::PillButton> BtnNext;
    Ref<kit::RoundButton> BtnCollection;
    Ref<SceneObject> PanelPopupInfo;
    /// The panels' frames, which scale in and out.
    Ref<Image> PopupInfoFrame;
    Ref<TextLabel> TxtContentPopup;
    Ref<SceneObject> CollectionPanel;
    Ref<Image> CollectionFrame;
    Ref<SceneObject> ParentCollection;
    Ref<SceneObject> CollectionScroll;
    Ref<TextLabel> TxtCollectionEmpty;
    std::vector<Ref<ItemImgCollection>> ListImgCollection;
    Ref<PictureFullScreen> PictureFullScreenInstance;

private:
    void AddListener() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnAppPause(bool paused) override;
    void OnAppQuit() override;

    void DisableStarsObj();
    Routine WaitForStarMove(std::vector<StarFlight> flights);
    void LandStar(const StarFlight& flight);
    void SetupImgCollection(int index);
    void SetupBonusWordDC();
    Routine SetupBonusWords(int payout);
    /// Runs the coin counter to the bonus words' coins, which are already paid.
    void CountBonusCoins();
    /// `cover` keeps the puzzle last played out of sight until the next is ready.
    static Routine SetupGamePlayDailyChallenge(InputHold hold, Ref<SceneObject> cover);
    void OnGoToAP();
    void Leave(bool toGameplay);
    /// Makes whatever the stars of the win still owe, and saves it.
    void SettleStars();

    ItemPictureInMonth CurrentItemPicInMonth;
    StarPayout payout;
    bool isDailyChallengeTodayDone = false;
    int currentPic = 0;
    int numberStarWin = 0;
    bool firstTimeCompletedDC = false;
    int monthSet = 0;
    int uncountedCoins = 0;
    /// The panels' closing animations, while they run.
    Tween infoClosing;
    Tween collectionClosing;
};

} // namespace quorvel
