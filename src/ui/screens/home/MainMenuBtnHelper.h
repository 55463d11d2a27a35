#pragma once

#include "engine/input/InputHold.h"
#include "game/ports/HomeScreenPort.h"
#include "ui/framework/FeatureButton.h"
#include "ui/framework/UIViewBase.h"
#include "ui/screens/home/HomeMotion.h"

#include <optional>
#include <string>

namespace quorvel {

class Animator;
class BackkeyFunction;
class BeeButton;
class CanvasValidator;
class CloseButtonHelper;
class TextLabel;

/// The home screen. It covers the board, and keeps the level paused for as long as it shows.
class MainMenuBtnHelper : public UIViewBase, public HomeScreenPort {
public:
    // The states of AnimatorMainMenu
    static constexpr auto BackToHomeState = "BackToHome";
    static constexpr auto GoToGamePlayState = "GoToGamePlay";

    void Build() override;

    /// Leaves for the current classic level.
    void GamePlay();
    /// Shows the profile anew, after cloud data was applied.
    void UpdatePlayerInfo();
    static void TrackingButtonTap(const std::string& buttonId);

    void SetupNewObj(bool isActive) override;
    void SetBackKeyHome(bool isActive) override;

    /// These lift the gallery's collection button above the tutorial's veil, and drop it again.
    void SetupLayerBtnCollectionDCGallery() const;
    void ResetLayerBtnCollectionDCGallery() const;

    /// The screen's animations neither move nor show these two, so the tutorial may. The daily button starts hidden
    /// while there is no gallery, and must then stay so.
    Ref<SceneObject> BtnDailyChallenge;
    Ref<SceneObject> BtnGamePlay;

    Ref<Animator> AnimatorMainMenu;
    Ref<BackkeyFunction> MenuBackKeyFix;
    FeatureButtons Buttons{ButtonHost::Home};

private:
    kit::Piece TopBar();
    kit::Piece Actions();
    void DefineAnimations();

    void AddListener() override;
    void OnEnabled() override;
    void OnStart() override;
    void OnDisabled() override { isStarted = true; }

    Routine FinishStart();
    void SetupUserInfo();
    void ShowLevel();
    void RefreshFeatureButtons();
    void HandleInitMissionDone();

    void Play();
    void PlayDailyChallenge();
    static void OnButtonSaveProgressClick();

    void HandleGoToGamePlay();
    void GoToActionPhase();
    void GoToDailyPuzzle();
    void LoadClassicLevel();
    void UncoverLevel();

    void LoadDailyChallengeGallery();
    void HandleDailyChallengeWin(int numberStar) { DCNumberStar = numberStar; }
    void HandleDailyChallengeBack(bool isGoToAP);

    Ref<CloseButtonHelper> BtnChapter;
    Ref<CloseButtonHelper> BtnSetting;
    Ref<BeeButton> BeeButtonIns;
    Ref<CanvasValidator> CanvasValidatorInstance;
    Ref<SceneObject> NewObj;
    Ref<SceneObject> MissionTag;
    Ref<SceneObject> UserAgreement;
    Ref<TextLabel> TxtStage;
    Ref<TextLabel> TxtBrilliance;
    HomeMotion motion;
    /// From a tap on Play until the level is set up.
    InputHold leavingHold;

    bool isInit = false;
    /// It has been hidden at least once.
    bool isStarted = false;
    /// The daily challenge's first tutorial step was asked for at the last refresh.
    bool isOverlappedTutorialDC = false;
    /// The stars of a daily win that the gallery has yet to show.
    std::optional<int> DCNumberStar;
    /// A classic level has been in sight since the screen last came in.
    bool isOverLevel = false;
};

namespace UIWrapper {

Ref<MainMenuBtnHelper> GetMainMenuBtnHelper();

} // namespace UIWrapper

} // namespace quorvel
