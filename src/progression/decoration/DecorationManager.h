#pragma once

#include "backend/downloads/AssetNames.h"
#include "backend/downloads/DownloadManager.h"
#include "engine/motion/Routine.h"
#include "game/ports/DecorationPort.h"
#include "progression/decoration/DecorSale.h"
#include "progression/decoration/DecorationConfig.h"
#include "progression/decoration/DecorationRecords.h"
#include "services/ports/DecorationUsePort.h"
#include "ui/ports/DecorationUiPort.h"
#include "utils/singletons/Singleton.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quorvel {

template <AssetKind TAsset>
class FeatureDownloadManager;

/// The player's decoration profile: their name, the background, tile and avatar they have on, and what they own. It
/// tells the game of every change through `GameEvents`, keeps the "new" marks of the store, and decides from the
/// remote configuration whether decoration and the leaderboards are on. The profile is kept in the data folder and in
/// the cloud save.
class DecorationManager : public Singleton<DecorationManager>,
                          public DecorationPort,
                          public DecorationUiPort,
                          public DecorationUsePort {
public:
    static constexpr const char* FileDecorationLocal = "decoration_file_save";
    static constexpr const char* PlayerNameDefault = "Player_";
    static constexpr const char* RemoteKey = "decoration_leaderboard_enable";
    static constexpr const char* NewDecorationCollectionList = "NewDecorationCollectionList";

    DecorationManager();
    ~DecorationManager() override;

    UserInfoData UserInfoDataIns;
    DecorationConfig DecorConfigIns;
    bool IsFinishedTutorialFlag = false;
    bool IsEnableDecorationFlag = false;
    DecorTutorialStep TutStepValue = DecorTutorialStep::None;
    bool JustFinishTutorial = false;

    // Equipment.
    /// A background whose picture is built in applies at once; another is fetched first, and stays as it is when
    /// it cannot be.
    void GetBackground(int bgId, bool useCacheOnly);
    void ChangeBackground(int bgId, const Sprite& sprite);
    void ChangeTile(int tileId);
    void ChangeAvatar(int avatarId);
    void ChangeName(const std::string& name);
    void ChangeLevel(int level) override;
    void RefreshTile() override;

    int CurrentTile() const override { return UserInfoDataIns.CurrentTile; }
    int CurrentBG() const override { return UserInfoDataIns.CurrentBG; }
    int CurrentAvatar() const override { return UserInfoDataIns.CurrentAvatar; }
    Sprite GetCurrentTileSprite() const override;
    Sprite GetCurrentBackgroundSprite() const override;
    bool IsLetterBoxLight() const override;
    Sprite GetSpriteRef(DecorGroup group, int id) const { return DecorConfigIns.GetSpriteRef(group, id); }
    const std::vector<TileDecorationData>& GetTileDecorationData() const;
    const std::vector<BGDecorationData>& GetBGDecorationData() const;
    const std::vector<AvatarDecorationData>& GetAvatarDecorationData() const;
    int GetAvatarCount() const override;
    /// The group's items in catalogue order.
    std::vector<DecorationData> GetDecorationData(DecorGroup group) const;
    /// None for an id that the group's catalogue does not have.
    std::optional<DecorationData> FindDecorationData(DecorGroup group, int id) const;
    /// An item of this catalogue, and one that a sale offers only while that sale runs.
    bool IsCurrentDecorItemAvailableForBuy(DecorGroup group, const std::optional<DecorationData>& item) const;
    Sprite GetAvatarSprite(int avatarId) const override { return DecorConfigIns.GetImgAvatar(avatarId); }
    std::string UserName() const override { return UserInfoDataIns.Name; }

    /// Parsed once an id; a text that does not read gives a brown that is not kept. An id outside the list takes
    /// item 0's colour.
    Color GetColorTextCurrentTile(int tileId) const override;
    Color GetColorTextCurrentBackground(int bgId) const override;
    Color GetColorDefaultBGAndTile() const override { return Color::FromRgb(0x48281A); }

    // Ownership.
    /// Puts the id first; the screens offer only what is not owned yet.
    void AddDecorationId(DecorGroup group, int id);
    bool IsDecorItemBought(DecorGroup group, int id) const;
    std::vector<int> GetBoughtDecorItemIds(DecorGroup group) const;
    /// Gives the catalogue's free items that are not owned yet, after those that are.
    void GetNewFreeDecoration();
    void SetUserIdFreeItem();

    // The "new" marks of the store.
    std::vector<int> GetNewItemStatus(DecorGroup group) const;
    void SetNewItemStatus(DecorGroup group, bool isAdd, int id);
    std::vector<int> GetNewCollectionSeenStatus() const;
    void SetNewCollectionSeenStatus(DecorGroup group, bool isAdd);
    bool CanShowCollectionNotiMark(DecorGroup group) const;
    bool CanShowCollectionNotiMarkAll() const;
    void CheckApplyNotiMarkCollection(bool isStore, DecorGroup group);

    // Switches and the tutorial.
    /// The stored remote value is 1, 3 or 5.
    bool IsRemoteEnable() const;
    /// On remotely, and the player has finished the tutorial or level 51.
    bool IsRemoteEnableDecoration() const;
    void HandleFetchedRemoteConfigDone();
    bool IsEnableDecoration() const override { return IsEnableDecorationFlag; }
    bool IsFinishedTutorial() const override { return IsFinishedTutorialFlag; }
    DecorTutorialStep TutStep() const override { return TutStepValue; }
    void SetupTutorial(DecorTutorialStep step);
    void SetupTutorialDecoration();
    /// Starts the tutorial, through the free gift the first time, when decoration has just opened to the player.
    void HandleCheckDecorationMainMenu() override;
    void SetupTutorialWhenUserNotFinishBefore();
    void SetJustFinishTutorial() { JustFinishTutorial = true; }
    void ClosingDecorUI() { JustFinishTutorial = false; }
    void SetupBackendUpdateDataCloud() override;
    void ResetTutorial();
    void ResetEvent();
    void ResetData();

    /// Reads the cloud catalogue, "decoration_config", from the login's title data or else its cache, and applies it.
    void LoadConfigCloud(bool isLoginSuccess);
    /// Its prices replace the built-in ones, and its extra items follow the built-in items of their groups.
    /// With `download`, also fetches the pictures that the caches lack.
    void ApplyDecorConfig(DecorConfig config, bool download);
    /// The catalogue that the last sign-in left, with what the caches hold of its pictures, before the server answers.
    void LoadCachedCatalogue();
    /// The last cloud catalogue applied; empty until one is.
    DecorConfig DecorConfigCloud;

    void SaveData();
    /// Marks the profile for the local file and for the cloud.
    void MarkChanged();

    // The sale: a timed event of the shared schedule, in which every item is cheaper and a few items are offered
    // that the store has at no other time. It works only once its pictures, and those of its own items, are here.
    static constexpr const char* EventConfigKey() { return "mo_decorsale_config"; }
    static constexpr const char* DecorationConfigKey() { return "decoration_config"; }

    DecorTimelineConfig TimelineConfig;
    /// The occurrence whose window holds now; none between sales.
    std::shared_ptr<DecorEventConfig> CurrentEvent;
    std::unique_ptr<FeatureDownloadManager<DecorSaleAsset>> DownloadManager;

    /// Reads the schedule and the sale's types from their caches, before the login has answered.
    void Start_DecorSale();
    /// Reads the schedule and the sale's types, from the login's texts or else their caches. From the login, the
    /// sale's pictures may be downloaded from now on.
    void LoadTimeline(bool fromLogin);
    void RefreshSchedule() override;
    void CheckAfterRefreshSchedule() override;

    bool isEventTypeReady() const;
    bool IsCurrentEventAssetReady() const;
    bool IsEventWorking() const;
    bool CanIntroduce() const override;
    /// Never negative; zero until the sale and its pictures are ready.
    TimeSpan GetTimeLeft() const;

    std::vector<int> GetCurrentDecorSaleItemIds(DecorGroup group) const;
    bool IsDecorItemInCurrentEventSale(DecorGroup group, int id) const;

    // What the popup and the banner show; empty or zero until a sale type is ready.
    std::string GetTitle() const;
    std::string GetDescription() const;
    std::string GetBanner() const;
    Vec2 GetSaleTagPosition() const;
    Vec2 GetBannerPos() const;
    Vec2 GetBannerTextPos() const;
    Vec2 GetBannerTimePos() const;
    float GetSaleTagScaleModifier() const;
    float GetBannerHeight() const;
    float GetMaxSale() const;
    /// None unless the sale type and its pictures are ready.
    Sprite GetCurrentEventTexture(DecorSaleAsset asset) const;

    /// Queues the sale's popup, which marks the occurrence introduced once it has shown.
    void TriggerIntroduceFlow() override;
    /// Reports a sale's start once an occurrence, when the screen first opens during it.
    void CheckDecorSaleTrackings(bool isFromDecorSalePopUp);

    bool CanShowNotiMark(DecorGroup group) const;
    /// Until the player opens any one of the sale's store tabs.
    bool CanShowNotiMarkAll() const;
    void CheckApplyNotiMarkDecorSale(bool isStore, DecorGroup group);

    /// A sale of a ready type starts on that day.
    bool CanPushNotif(DateTime date) const override;

private:
    void OnRegistered() override;
    void OnStart() override;
    void OnAppPause(bool paused) override;
    void OnAppQuit() override;
    void OnDestroyed() override;
    void OnUpdate() override;

    void LoadData();
    void Init();
    void UpdateLevelDecoration();
    std::vector<int>* OwnedIds(DecorGroup group);

    void OnSaleRegistered();
    void SaleSecond();
    Routine IntroduceRoutine();
    const DecorEventType* ReadyType() const;

    // The pictures of the cloud catalogue's extra items, one downloader a group, and its full-size backgrounds.
    /// Made with the first catalogue applied; each loads what its cache holds at once.
    void LoadCachedItemPictures();
    /// Fetches what the catalogue's folders hold, then places it.
    Routine ItemPicturesRoutine();
    void PlaceItemPictures();
    /// With `quiet`, a picture that the cache lacks is fetched without the overlay or the no-connection popup.
    Routine BackgroundRoutine(int bgId, bool useCacheOnly, bool quiet = false);
    std::map<DecorGroup, std::unique_ptr<quorvel::DownloadManager<std::string>>> itemDownloaders;
    RoutineHandle itemPictures;
    RoutineHandle backgroundDownload;
    /// The last full-size background put on, by its id.
    std::pair<int, Sprite> shownBackground{-1, {}};

    /// One of each at a time: the schedule is refreshed every second, and the home screen asks again as it shows.
    RoutineHandle pictureCheck;
    RoutineHandle introduction;
    bool canDownload = false;
    bool isCheckingDownload = false;
    bool wasWorking = false;
    float saleUpdate = 0;
    mutable std::map<int, Color> cachedTileTextColors;
    mutable std::map<int, Color> cachedBGTextColors;
    bool isDataChanged = false;
};

} // namespace quorvel
