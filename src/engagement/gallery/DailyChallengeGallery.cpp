/*
 * Runs the daily puzzle's screen: SetDataGallery fills it from the profile, and after a win
 * HandleDailyChallengeWin sends the earned stars to the pictures or turns them into coins. The
 * payout plans those flights, and each landing pays its own part through Land; SettleStars makes
 * good the rest when the screen is hidden or the app pauses or quits. The win uses the month set
 * and pictures that the last fill stored, so the fill has to come first. The way into the puzzle
 * runs on GameCore, since the gallery closes as it begins.
 */
#include "engagement/gallery/DailyChallengeGallery.h"

#include "engagement/gallery/DailyChallengeCalendar.h"
#include "engagement/gallery/ItemPictureGallery.h"
#include "engagement/gallery/PictureFullScreen.h"
#include "engine/canvas/Canvas.h"
#include "engine/core/Time.h"
#include "engine/motion/Tween.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "game/GameSettings.h"
#include "game/PlayerPrefKey.h"
#include "game/board/ResultDisplay.h"
#include "game/hubs/GameEvents.h"
#include "game/play/CoreAdsBreak.h"
#include "game/play/GameCore.h"
#include "game/ports/DecorationPort.h"
#include "game/ports/SoundPort.h"
#include "game/profile/UserProfile.h"
#include "ui/coins/CoinEffect.h"
#include "ui/framework/SceneTranslate.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Afterimage.h"
#include "ui/kit/Kit.h"
#include "ui/ports/StarBarPort.h"
#include "ui/screens/gameplay/GameplayUI.h"
#include "ui/screens/gameplay/bonus/BonusWordEffect.h"
#include "ui/tutorial/GameSettingsTutorial.h"
#include "ui/tutorial/TutorialManager.h"

#include <cctype>

namespace quorvel {

namespace {

// The month's cells and pictures are arrays of four read with at(), which throws past the end, so
// this number and those sizes change together.
constexpr int PicturesPerMonth = 4;
constexpr int PicturesPerRow = 3;
/// A row of the collection is as high as a cell and the space below it.
constexpr Vec2 CollectionCell{212, DailyChallengeGallery::sizeItemPicture - 2 * kit::Step};

/// A panel's frame grows a little past its size and settles; it leaves the same way, to nothing.
struct PanelScale {
    float past;
    float toPast;
    float back;
};
constexpr PanelScale CollectionScale{.past = 1.05f, .toPast = 0.2f, .back = 0.3f};

void ScaleIn(SceneObject& frame, PanelScale scale)
{
    // In place of the dialog's own spring.
    Tweens::Kill(frame);
    // Starting from nothing plays every opening in full: with CollectionScale the frame reaches
    // 1.05 in 0.2 s, then settles at 1 in another 0.3 s.
    frame.SetLocalScale(0);
    Tweens::NewSequence(frame)
        .Append(Tweens::Scale(frame, scale.past, scale.toPast))
        .Append(Tweens::Scale(frame, 1, scale.back));
}

/// Hides `panel` once its frame is gone. A close under way goes on as it is.
void ScaleOut(SceneObject& frame, PanelScale scale, const Ref<SceneObject>& panel, Tween& closing)
{
    // A hidden panel has nothing to close, and a second tap during the close must not start the
    // shrinking over.
    if (!panel->IsActiveSelf() || closing)
        return;
    // Ends an opening still under way, which would pull the scale towards 1 while this sequence
    // pulls it to 0.
    Tweens::Kill(frame);
    closing = Tweens::NewSequence(frame)
                  .Append(Tweens::Scale(frame, scale.past, scale.toPast))
                  .Append(Tweens::Scale(frame, 0, scale.back))
                  .AppendCallback([panel] {
                      if (panel)
                          panel->SetActive(false);
                  });
}

std::string Upper(std::string text)
{
    // std::toupper is undefined for negative values other than EOF, and a plain char may be
    // negative for bytes above 127; hence the unsigned char.
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

void Tap(const char* name)
{
    GameE().ButtonTap(name);
}

} // namespace

void DailyChallengeGallery::AddListener()
{
    GameE().OnNewDate.Add(*this, &DailyChallengeGallery::RefreshData);
    GameE().OnDailyChallengeDataChanged.Add(*this, &DailyChallengeGallery::RefreshData);
    for (int i = 0; i < PicturesPerMonth; ++i)
        ListItemPictureGallery.at(i)->BtnPlay->OnClick.Add(*this, [this, i] { HandlePlayDailyChallenge(i); });
}

void DailyChallengeGallery::RefreshData()
{
    // Hidden, it would slide away the star bar of a puzzle being played.
    if (Object().IsActive())
        SetDataGallery(false);
}

void DailyChallengeGallery::OnEnabled()
{
    GameE().ScreenView("scr_collection");
    GameE().OnDaillyChallengeGalleryOpen();
}

void DailyChallengeGallery::OnDisabled()
{
    // The order matters: what the stars owe is paid before the flights that would have paid it are
    // killed.
    SettleStars();
    // Settled, the flights still on their way would only land on a screen that is gone, with their prize's coins and
    // sounds over the next one.
    Tweens::Kill(*this);
    // The kill takes away the callback that hides the flying picture at its end, so it is hidden
    // here.
    ImgPictureMove->Object().SetActive(false);
    // Coins whose counter has not yet run are counted now; should the effect report later, it
    // finds nothing left to count.
    CountBonusCoins();
    GameE().OnDaillyChallengeGalleryClosed();
}

void DailyChallengeGallery::OnAppPause(bool paused)
{
    // A paused app can be ended with no further call, so the debt is not left until the return.
    if (paused)
        SettleStars();
}

void DailyChallengeGallery::OnAppQuit()
{
    SettleStars();
}

void DailyChallengeGallery::SettleStars()
{
    payout.Settle();
}

void DailyChallengeGallery::SetDataGallery(bool isWin)
{
    GameCore& core = *GameCore::Instance();
    UserProfile& profile = core.Profile();
    core.Board().ActiveButterFly(false);
    // The number of pictures unlocked so far, hence 4 is allowed: then every cell is unlocked and
    // none is current.
    currentPic = std::clamp(profile.CurrentPictureCollection(), 0, PicturesPerMonth);
    isDailyChallengeTodayDone = core.IsDoneDailyChallengeToday;

    // Every opening sets both buttons: a view kept from an earlier day must not offer that day's Next.
    firstTimeCompletedDC = false;
    bool showsNext = false;
    // The saved flag lets the first completed day offer Next just once. The fill that sets it
    // shows Next and no tick; a later fill on a completed day finds it set and shows Play with the
    // tick.
    if (isDailyChallengeTodayDone && Preferences::GetInt(PlayerPrefKey::IsFirstTimeCompletedDC) <= 0) {
        firstTimeCompletedDC = true;
        showsNext = true;
        Preferences::SetInt(PlayerPrefKey::IsFirstTimeCompletedDC, 1);
    }
    BtnPlay->Object().SetActive(!showsNext);
    BtnNext->Object().SetActive(showsNext);
    BtnNext->Label->SetText(fmt::format("LEVEL {}", profile.CurrentLevel()));
    TickCompletedDailyChallengeToday->SetActive(isDailyChallengeTodayDone && !firstTimeCompletedDC);

    const DateTime today = Time::Today();
    TextStyle title = TxtMonthTitle->Style();
    title.color = Port<DecorationPort>().GetColorTextCurrentBackground(-1);
    TxtMonthTitle->SetStyle(title);
    TxtMonthTitle->SetText(Upper(today.ToString("MMMM")));
    TxtMonthCalendar->SetText(Upper(today.ToString("MMM")));
    TxtDayCalendar->SetText(std::to_string(today.Day()));

    // Kept in members for the win that may follow: the payout is planned for monthSet, and a
    // landing star takes its sprites from CurrentItemPicInMonth, so both agree with what the cells
    // show.
    monthSet = DailyChallengeCalendar::MonthIndex();
    CurrentItemPicInMonth = ItemPictureConfig::Month(monthSet);
    for (int i = 0; i < PicturesPerMonth; ++i) {
        const ItemPicture& picture = CurrentItemPicInMonth.ItemPictureData.at(i);
        // With currentPic at 2, cells 0 and 1 are unlocked, cell 2 is current and cell 3 is
        // locked.
        const ItemPictureType type = i < currentPic    ? ItemPictureType::UNLOCK
                                     : i == currentPic ? ItemPictureType::CURRENT
                                                       : ItemPictureType::LOCK;
        ItemPictureGallery& cell = *ListItemPictureGallery.at(i);
        cell.SetInfoPicture(i < currentPic ? picture.SpriteUnlock : picture.SpriteLock, i,
                            profile.NumberStarCollection(), type);
        // The opening: the cells spring in one after another.
        SceneObject& frame = cell.Object();
        // RefreshData may fill the screen again while the cells still spring, so the earlier
        // spring ends first. The delays then start the four cells at 0, 0.06, 0.12 and 0.18 s.
        Tweens::Kill(frame);
        frame.SetLocalScale(0.85f);
        Tweens::Scale(frame, 1, 0.35f).SetEase(Ease::OutBack).SetDelay(0.06f * float(i));
    }
    DisableStarsObj();
    HiddenWordsObj->SetActive(false);
    BtnCollection->Object().SetActive(true);
    // After a win the star bar stays, because HandleDailyChallengeWin still has to read where its
    // stars are before fading it out.
    if (!isWin)
        Port<StarBarPort>().SetActive(false);
}

void DailyChallengeGallery::DisableStarsObj()
{
    for (const Ref<Image>& star : StarObj)
        star->Object().SetActive(false);
    // The title makes way for the stars of a win, so it comes back whenever they go.
    TxtMonthTitle->Object().SetActive(true);
}

void DailyChallengeGallery::HandleDailyChallengeWin(int numberStar)
{
    // Keeps the count within the three star images, whatever the caller passes.
    numberStarWin = std::clamp(numberStar, 0, static_cast<int>(StarObj.size()));
    // Planned before anything moves, so that a screen closed during the fade can still settle what
    // the stars owe.
    std::vector<StarFlight> flights = payout.Plan(GameCore::Instance()->Profile(), monthSet, numberStarWin);
    if (numberStarWin == 0) {
        DisableStarsObj();
        Port<StarBarPort>().SetActive(false);
    } else {
        // Read while the bar is still there and carried into the callback, which puts the screen's
        // own stars on the same marks. It needs a mark for each of the three stars, shown or not.
        const auto marks = Port<StarBarPort>().GetPositionStar();
        TxtMonthTitle->Object().SetActive(false);
        Port<StarBarPort>().FadeOut([self = Ref(*this), marks, flights = std::move(flights)] {
            // The fade may end after the gallery has been closed or hidden; then no flight starts,
            // as OnDisabled has already settled the payout.
            if (!self || !self->Object().IsActive())
                return;
            for (int i = 0; i < static_cast<int>(self->StarObj.size()); ++i) {
                // Two stars won show stars 0 and 1 and hide star 2, which an earlier win may have
                // left on.
                SceneObject& star = self->StarObj.at(i)->Object();
                star.SetActive(i < self->numberStarWin);
                star.SetPosition(marks.at(i)).SetLocalScale(0.8f);
                Tweens::Scale(star, 1.2f, 0.4f);
            }
            self->StartRoutine(self->WaitForStarMove(flights));
        });
    }
    // Neither of these waits for the stars: the callback above runs on its own time, and the bonus
    // words may play alongside it.
    TutorialManager::Instance()->SetupTutorialDaily4();
    SetupBonusWordDC();
}

// The flights come by value because a coroutine goes on after its caller has returned, when a
// reference could point at nothing.
Routine DailyChallengeGallery::WaitForStarMove(std::vector<StarFlight> flights)
{
    // As long as the stars take to grow to 1.2, so that none leaves half grown.
    co_await WaitSeconds{0.4f};
    bool hasPaused = false;
    for (int i = 0; i < static_cast<int>(flights.size()); ++i) {
        const StarFlight flight = flights.at(i);
        // The exchange lets only the first flight marked afterUnlock wait. For a star right behind
        // the unlocking one, these 2 s and the 0.3 s below leave 1.3 s for the reveal once the
        // earlier 1 s flight has landed.
        if (flight.afterUnlock && !std::exchange(hasPaused, true))
            co_await WaitSeconds{2};
        SceneObject& star = StarObj.at(i)->Object();
        // A star with no picture to go to vanishes where it stands and coins fly from there. Its
        // payment is made in the effect's callback, not here.
        if (flight.kind == StarFlight::Kind::ToCoins) {
            co_await WaitSeconds{0.5f};
            star.SetActive(false);
            CoinEffect::Instance()->CoinEffectFly(
                star.Position(), 5,
                [self = Ref(*this), flight] {
                    // A gallery that is gone has settled it.
                    if (self)
                        self->payout.Land(flight.payment);
                },
                0.5f);
            continue;
        }
        co_await WaitSeconds{0.3f};
        const Vec2 target = ListItemPictureGallery.at(flight.picture)->TransformStar->Position();
        // The id ties the flight to the gallery, so the kill in OnDisabled ends it, and the
        // callback can use this directly. The loop does not wait for the landing: the next star
        // for a picture may leave 0.3 s later, with this one still in the air.
        Tweens::Move(star, target, 1).SetEase(Ease::InOutQuad).SetId(*this).OnComplete([this, i, flight] {
            StarObj.at(i)->Object().SetActive(false);
            LandStar(flight);
        });
    }
}

void DailyChallengeGallery::LandStar(const StarFlight& flight)
{
    Sound().PlaySfxDailyStarPic();
    ItemPictureGallery& cell = *ListItemPictureGallery.at(flight.picture);
    cell.UpdateProgressBar();
    // A flight may carry two payments: its own, made here, and the prize of the picture it
    // unlocks, made in UnlockPicture's first callback.
    payout.Land(flight.payment);
    if (!flight.unlocks)
        return;

    Sound().PlaySfxDailyPictureReveal();
    const int picture = flight.picture;
    cell.UnlockPicture(
        CurrentItemPicInMonth.ItemPictureData.at(picture).SpriteUnlock,
        [self = Ref(*this), flight] {
            if (self)
                self->payout.Land(flight.prize);
        },
        [this, picture] { SetupImgCollection(picture); });
    // Unlocking picture 1 makes picture 2 current and opens it. Unlocking picture 3 leaves
    // currentPic at 4, and there is no further cell to open.
    currentPic = picture + 1;
    if (currentPic < PicturesPerMonth)
        ListItemPictureGallery.at(currentPic)
            ->OpenLockPicture(CurrentItemPicInMonth.ItemPictureData.at(currentPic).SpriteLock);
}

void DailyChallengeGallery::SetupImgCollection(int index)
{
    SceneObject& moving = ImgPictureMove->Object();
    ImgPictureMove->Picture = CurrentItemPicInMonth.ItemPictureData.at(index).SpriteUnlock;
    // The scale goes back to 1 because the flight before this one ended at 0.
    moving.SetPosition(ListItemPictureGallery.at(index)->Object().Position()).SetLocalScale(1).SetActive(true);
    // The move and the shrinking both last 1 s, so the picture is gone just as it reaches the
    // button. Both carry the gallery's id, for the kill in OnDisabled.
    Tweens::Move(moving, BtnCollection->Object().Position(), 1).SetId(*this);
    Tweens::Scale(moving, 0, 1).SetId(*this).OnComplete([this] { ImgPictureMove->Object().SetActive(false); });
    // The lesson points at the button while the picture is still on its way there.
    TutorialManager::Instance()->SetupTutorialDaily5();
}

void DailyChallengeGallery::SetupBonusWordDC()
{
    const UserProfile& profile = GameCore::Instance()->Profile();
    // A number of coins here, hiding the StarPayout member of the same name.
    int payout = 0;
    // One coin for each bonus word found, up to the limit for a level; a profile whose current
    // level lies below its highest gets none.
    if (profile.CurrentLevel() >= profile.HighestLevel())
        payout = std::min(static_cast<int>(GameCore::Instance()->Profile().BonusWordFoundedDailyChallenge().size()),
                          GameSettings::MAX_BONUS_WORD_PER_LEVEL);
    // The words' box and the collection button take turns: one shows whenever the other is hidden.
    HiddenWordsObj->SetActive(payout > 0);
    BtnCollection->Object().SetActive(payout <= 0);
    if (payout > 0) {
        TxtHiddenWords->SetText(std::to_string(payout));
        StartRoutine(SetupBonusWords(payout));
    }
}

Routine DailyChallengeGallery::SetupBonusWords(int payout)
{
    // The win's own checkpoint was made before the gallery opened; the grant asks for this one.
    GameCore::Instance()->Profile().AddPreCoinGameOver(payout, "Bonus_Word", "", -1, -1);
    // The grant above comes before any coin flies, so an effect cut short loses only the show.
    // This number remembers that the counter has still to run.
    uncountedCoins = payout;
    // The level's own stream of coins, from the words' box here; the counter runs once the last coin has left.
    const auto onSent = [self = Ref(*this)] {
        if (!self)
            return;
        self->HiddenWordsObj->SetActive(false);
        self->BtnCollection->Object().SetActive(true);
        self->CountBonusCoins();
    };
    // Holds the label rather than the gallery, as the number is all that it changes.
    const auto onCount = [label = TxtHiddenWords](int left) {
        if (label)
            label->SetText(std::to_string(left));
    };
    UIWrapper::GetGameplayUI()->BWEffect->ShowAnimationBonusWords(payout, onSent, HiddenWordsObj, onCount);
    co_await WaitSeconds{1};
}

void DailyChallengeGallery::CountBonusCoins()
{
    // Taking the number also clears it, so the counter runs once, whether the last coin or the
    // closing of the screen comes first.
    if (const int coins = std::exchange(uncountedCoins, 0))
        GameCore::Instance()->Profile().ShowCoinAnimGameOver(coins);
}

void DailyChallengeGallery::HandlePlayDailyChallenge(int indexItem)
{
    // A negative index stands for no picture and goes straight on to today's puzzle; 0 to 3 name a
    // cell, whose state decides.
    const char* tap = indexItem < 0 ? "btn_DC_play" : "btn_DC_tap_picture";
    if (indexItem >= 0) {
        const ItemPictureGallery& cell = *ListItemPictureGallery.at(indexItem);
        if (cell.CurrentItemPicType() == ItemPictureType::UNLOCK)
            PictureFullScreenInstance->OpenPictureFullScreen(cell.Picture());
        // Locked and unlocked pictures both end here with the tap reported; only the current one
        // leads on to the puzzle, as Play does.
        if (cell.CurrentItemPicType() != ItemPictureType::CURRENT)
            return Tap(tap);
    }
    if (isDailyChallengeTodayDone) {
        TxtContentPopup->SetText(GameSettingsTutorial::DailyChallengeCombackTomorrow);
        PanelPopupInfo->SetActive(true);
        ScaleIn(PopupInfoFrame->Object(), {.past = 1.1f, .toPast = 0.1f, .back = 0.2f});
    } else {
        // The gallery goes at the tap, so the way into the puzzle runs on the controller, and the hold goes with it.
        // Behind the gallery lies the board last played, shrunk as it was left; its landscape stays over that until
        // the next puzzle is there.
        SceneObject& cover = kit::AddLookalike(Scene::Root(), Landscape->Object());
        // Drawn at the gallery's order but taking no touches, so it hides the board without
        // catching taps meant for the puzzle.
        cover.Add<Canvas>(theme::Order::Gallery).HitTest = false;
        GameCore::Instance()->StartRoutine(
            SetupGamePlayDailyChallenge(SceneTranslate::SetupSceneTranslateStart(*this), cover));
        UIWrapper::CloseUI(UIType::DailyChallengeGallery);
    }
    Tap(tap);
}

// Static, with the hold and the cover passed in, because the gallery is already closed when it
// wakes.
Routine DailyChallengeGallery::SetupGamePlayDailyChallenge(InputHold hold, Ref<SceneObject> cover)
{
    co_await WaitSeconds{0.33f};
    GameCore& core = *GameCore::Instance();
    core.SetMode(GameMode::DailyChallenge);
    // Started and not awaited: the line after it does not wait for the level to load, and what
    // needs the level goes in the callback.
    core.StartRoutine(core.LoadCurrentLevelDataDailyChallenge([&core, cover] {
        UIWrapper::CloseUI(UIType::DailyChallengeGallery);
        core.StartOrResumeLevel();
        // The landscape melts into the puzzle's own as the puzzle comes in.
        if (cover)
            Tweens::Fade(cover->GetOrAdd<CanvasGroup>(), 0, kit::AfterimageSeconds)
                .SetEase(Ease::Linear)
                .OnComplete([cover] {
                    // Checked again, as the cover may have been destroyed while it faded.
                    if (cover)
                        cover->Destroy();
                });
    }));
    // Moving the hold hands it over, so this routine no longer decides when input comes back.
    SceneTranslate::Instance()->SetupAfterSceneSetupDone(std::move(hold));
}

void DailyChallengeGallery::HandleClosePopupInfo()
{
    // The same numbers as the opening in HandlePlayDailyChallenge; change the two together.
    ScaleOut(PopupInfoFrame->Object(), {.past = 1.1f, .toPast = 0.1f, .back = 0.2f}, PanelPopupInfo, infoClosing);
}

void DailyChallengeGallery::HandleBtnXClick()
{
    // While Next is on offer, the X leads on to the game as well, by way of a possible ad, and its
    // own tap is not reported.
    if (firstTimeCompletedDC)
        return HandleGoToAP();
    Leave(false);
    Tap("btn_DC_close_collection");
}

void DailyChallengeGallery::HandleGoToAP()
{
    // Without a handler nobody would call back and the player would stay in the gallery, so the
    // way on then runs directly. The callback holds a Ref because an ad can outlast the screen.
    if (CoreAdsBreak::IsCanShowInterstitialGO() && GameE().ShowInterstitialAds.HasHandlers())
        GameE().ShowInterstitialAds([self = Ref(*this)] {
            if (self)
                self->OnGoToAP();
        });
    else
        OnGoToAP();
}

void DailyChallengeGallery::OnGoToAP()
{
    Leave(true);
}

void DailyChallengeGallery::Leave(bool toGameplay)
{
    // Both ways out end here; listeners get true on the way to the game and false for a plain
    // close.
    UIWrapper::CloseUI(UIType::DailyChallengeGallery);
    GameE().OnDailyChallengeBack(toGameplay);
}

void DailyChallengeGallery::HandleBtnCollectionClick()
{
    CollectionPanel->SetActive(true);
    ScaleIn(CollectionFrame->Object(), CollectionScale);
    SceneObject& content = *ParentCollection;

    std::vector<ItemPicture> pictures;
    // Numbers that the catalogue lacks are passed over, so the pictures found fill the cells
    // without gaps.
    for (const int index : GameCore::Instance()->Profile().IndexImgCollection())
        if (auto picture = ItemPictureConfig::Picture(index))
            pictures.push_back(*picture);
    TxtCollectionEmpty->Object().SetActive(pictures.empty());
    TxtCollectionEmpty->SetText(pictures.empty() ? GameSettings::DAILY_CHALLENGE_COLLECTION_EMPTY : "");
    CollectionScroll->SetActive(!pictures.empty());

    // Room for a row more than the full rows, once they pass the two that the panel is made with.
    if (const int rows = static_cast<int>(pictures.size()) / PicturesPerRow; rows > 2)
        content.SetSizeDelta(
            {content.SizeDelta().x, std::max(content.SizeDelta().y, sizeItemPicture * float(rows + 1))});
    // The cells of earlier openings are kept; a new one is made for each picture beyond them.
    for (std::size_t j = 0; j < pictures.size(); ++j) {
        // Cells are made in order and never removed, so cell j sits in row j / 3: cell 7 is the
        // second in row 2. A row is added at every third cell, just before Child looks it up,
        // which needs the rows to be the content's only children.
        if (j >= ListImgCollection.size()) {
            if (j % PicturesPerRow == 0)
                kit::Row().Build(content);
            SceneObject& row = content.Child(static_cast<int>(j / PicturesPerRow));
            Ref<ItemImgCollection> cell;
            (ItemImgCollection::Template(&cell, PictureFullScreenInstance) | kit::Size(CollectionCell)).Build(row);
            ListImgCollection.push_back(cell);
        }
        ListImgCollection.at(j)->SetPicture(pictures.at(j).SpriteUnlock);
        // A cell kept from before may have been hidden when the record was shorter.
        ListImgCollection.at(j)->Object().SetActive(true);
    }
    // Should the record hold fewer pictures than there are cells, the others show nothing.
    for (std::size_t j = pictures.size(); j < ListImgCollection.size(); ++j)
        ListImgCollection.at(j)->Object().SetActive(false);
    // A row shows if its first cell has a picture: with 4 pictures, row 1 starts at 3 and shows,
    // row 2 starts at 6 and hides.
    for (int row = 0; row < content.ChildCount(); ++row)
        content.Child(row).SetActive(static_cast<std::size_t>(row * PicturesPerRow) < pictures.size());
    Tap("btn_DC_open_alltime_collection");
}

void DailyChallengeGallery::HandleBtnXCollectionClick()
{
    // A further tap while the panel closes leaves the animation alone but is still reported.
    ScaleOut(CollectionFrame->Object(), CollectionScale, CollectionPanel, collectionClosing);
    Tap("btn_DC_close_alltime_collection");
}

} // namespace quorvel
