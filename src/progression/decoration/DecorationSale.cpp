// The decoration sale, the part of the decoration manager that follows the shared schedule.

#include "backend/downloads/FeatureDownloadManager.h"
#include "backend/downloads/ImageDownloader.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/hubs/GameEvents.h"
#include "game/ports/CloudSavePort.h"
#include "progression/decoration/DecorationManager.h"
#include "progression/decoration/UIDecorSalePopUp.h"
#include "progression/decoration/UIDecoration.h"
#include "progression/decoration/UIPopupConfirmDecor.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/framework/UIWrapper.h"
#include "ui/screens/loading/UILoading.h"
#include "ui/screens/popups/PopupMessage.h"
#include "ui/screens/startup/UILoadingEntrance.h"
#include "utils/files/LoadConfigUtils.h"
#include "utils/logging/LogStrings.h"
#include "utils/timeline/ScheduleCache.h"
#include "utils/timing/PerformanceUtils.h"

#include <algorithm>

namespace quorvel {
namespace {

/// Where the sale's types are kept between runs, in the data folder.
constexpr std::string_view EventConfigCacheFile = "DecorSale/event_config_v2_cache.json";
/// The sale's pictures, a folder an event type beneath.
constexpr std::string_view EventCacheFolder = "DecorSale/EventCache/";

void LogSale(const std::string& line)
{
    Log::Info(LogStrings::DecorSale(line));
}

// The login's text for a key, with an empty text turned into nullopt so that callers see it as no
// text at all.
std::optional<std::string> LoginText(const char* key)
{
    std::string text = Port<CloudSavePort>().GetResultTitleDataFromCloud(key);
    return text.empty() ? std::nullopt : std::optional(std::move(text));
}

/// The extra items' pictures, a folder a group.
struct ItemFolder {
    DecorGroup group;
    std::string_view cache;
    UILoadingType reason;
};
// Needs a row for each group: the downloaders are created from this table and later fetched with
// `at`, which throws for a group that has none.
constexpr ItemFolder ItemFolders[] = {
    {DecorGroup::Tile, "DecorSale/TilesCache/", UILoadingType::ASSET_TILE},
    {DecorGroup::Background, "DecorSale/BGsCache/", UILoadingType::ASSET_BGTHUMBNAIL},
    {DecorGroup::Avatar, "DecorSale/AvatarsCache/", UILoadingType::ASSET_AVATAR},
};

/// The picture names of a group's extra items.
template <class Items>
std::vector<std::string> ExtraPictures(const Items& items)
{
    std::vector<std::string> names;
    for (const auto& item : items)
        if (item.IsDecorSaleItem.Value && !item.AssetName.empty())
            names.push_back(item.AssetName);
    return names;
}

/// Each extra item's picture, where its downloader has one, into the group's pictures.
template <class Group>
void Place(Group& group, const DownloadManager<std::string>& pictures)
{
    // An item's Id is its index into Sprites, so ids outside the list are skipped. Where the
    // downloader has no picture, the sprite already there stays.
    for (const auto& item : group.Config.DecorJsonData) {
        if (!item.IsDecorSaleItem.Value || item.AssetName.empty() || item.Id.Value < 0 ||
            item.Id.Value >= int(group.Sprites.size()))
            continue;
        if (Sprite picture = pictures.GetTexture2D(item.AssetName))
            group.Sprites[std::size_t(item.Id.Value)] = std::move(picture);
    }
}

} // namespace

// Constructor and destructor are defined here, where the download managers' headers are included:
// a unique_ptr can destroy only a complete type.
DecorationManager::DecorationManager() = default;
DecorationManager::~DecorationManager() = default;

// Sets up the downloader for the popup and banner pictures and hooks the sale into the prices.
// RefreshSchedule and the readiness checks accept a null DownloadManager, so they can run before
// this.
void DecorationManager::OnSaleRegistered()
{
    DownloadManager = std::make_unique<FeatureDownloadManager<DecorSaleAsset>>(
        Ref<Component>(this), EventCacheFolder, std::vector{DecorSaleAsset::popup, DecorSaleAsset::banner},
        std::nullopt, [](bool isStart) {
            if (const Ref<UILoadingEntrance> entrance = UILoadingEntrance::Instance())
                entrance->CheckStopwatchAsset(isStart, UILoadingType::ASSET_DECORSALE);
        });
    // Prices drop only while a sale works.
    DecorConfigIns.SaleFraction = [this](DecorGroup group, DecorationType type) {
        // ReadyType can't be null while the sale works, as IsEventWorking needs a ready type.
        // Outside a sale the fraction is 0, which leaves prices as they are.
        const DecorEventType* sale = IsEventWorking() ? ReadyType() : nullptr;
        return sale ? sale->GetSale(group, int(type)) : 0.0f;
    };
}

// Gives each group a downloader on the first call and only new picture names on later ones, then
// places what the caches hold. It must run before ItemPicturesRoutine and PlaceItemPictures, which
// expect all three downloaders to exist.
void DecorationManager::LoadCachedItemPictures()
{
    for (const ItemFolder& folder : ItemFolders) {
        std::vector<std::string> names = folder.group == DecorGroup::Tile
                                             ? ExtraPictures(DecorConfigIns.TileConfigGroup.Config.DecorJsonData)
                                         : folder.group == DecorGroup::Background
                                             ? ExtraPictures(DecorConfigIns.BGConfigGroup.Config.DecorJsonData)
                                             : ExtraPictures(DecorConfigIns.AvatarConfigGroup.Config.DecorJsonData);
        auto& downloader = itemDownloaders[folder.group];
        // The template is written with its namespace because the member DownloadManager hides the
        // name inside this class.
        if (!downloader)
            downloader = std::make_unique<quorvel::DownloadManager<std::string>>(
                Ref<Component>(this), std::string(folder.cache), names, std::nullopt,
                [reason = folder.reason](bool isStart) {
                    if (const Ref<UILoadingEntrance> entrance = UILoadingEntrance::Instance())
                        entrance->CheckStopwatchAsset(isStart, reason);
                });
        else
            downloader->UpdateAsset(names, std::nullopt);
        downloader->CheckDownloadedCache(false);
    }
    PlaceItemPictures();
}

// Fetches the extra items' pictures for the three groups, waits for all of them and puts them into
// the sprite lists. IntroduceRoutine holds back until this clears isCheckingDownload.
Routine DecorationManager::ItemPicturesRoutine()
{
    // The links are copied into the routine, so a change to DecorConfigCloud during the waits
    // doesn't touch them.
    const std::pair<DecorGroup, std::string> links[] = {
        {DecorGroup::Tile, DecorConfigCloud.TileFolderAssetLink},
        {DecorGroup::Background, DecorConfigCloud.BGFolderAssetLink},
        {DecorGroup::Avatar, DecorConfigCloud.AvatarFolderAssetLink},
    };
    // A group with no folder, or no extra items, fetches nothing and keeps what it has.
    for (const auto& [group, link] : links) {
        quorvel::DownloadManager<std::string>& downloader = *itemDownloaders.at(group);
        if (!link.empty() && !downloader.IsAssetReady())
            StartRoutine(downloader.StartDownload(UriUtils::MakeSureFolderLink(link), "", 0, nullptr, false, true, 0));
    }
    // Waiting is a loop of its own, after all downloads have started, so that the groups load side
    // by side and not one after another.
    for (const auto& [group, link] : links)
        co_await itemDownloaders.at(group)->WaitUntilDoneCheckingAssetIEnumerator();
    LogSale("downloads Done");
    PlaceItemPictures();
    // Cleared only after the pictures are placed, so the introduction that waits on it finds the
    // sprites in their lists.
    isCheckingDownload = false;
}

void DecorationManager::PlaceItemPictures()
{
    Place(DecorConfigIns.TileConfigGroup, *itemDownloaders.at(DecorGroup::Tile));
    Place(DecorConfigIns.BGConfigGroup, *itemDownloaders.at(DecorGroup::Background));
    Place(DecorConfigIns.AvatarConfigGroup, *itemDownloaders.at(DecorGroup::Avatar));
    // The tile in use may be one whose picture has just arrived.
    RefreshTile();
}

// Gets the full-size picture of a background and switches to it only once it is there; until then,
// and on failure, the old one stays. With `useCacheOnly` it just looks in the cache, with `quiet`
// it may download but shows nothing, and otherwise the player sees the loading view or the notice
// of no connection.
Routine DecorationManager::BackgroundRoutine(int bgId, bool useCacheOnly, bool quiet)
{
    const std::string folder = UriUtils::MakeSureFolderLink(DecorConfigCloud.BigBGFolderAssetLink);
    if (folder.empty()) {
        Log::Info("The background " + std::to_string(bgId) + " has no picture here; the one in use stays");
        co_return;
    }
    // Background 12 is the file "12.png", both in the remote folder and in the local one.
    const std::string name = std::to_string(bgId) + ".png";
    const std::string cache = DecorConfigIns.PathBGLocal + name;
    // Shared with the download routine, which fills it while this one is suspended.
    const auto picture = std::make_shared<DownloadResultWrapper>(false, std::nullopt);
    if (useCacheOnly) {
        ImageDownloader::TryLoadCache(folder + name, cache, *picture);
    } else if (quiet) {
        co_await ImageDownloader::DownloadOrLoadCache(folder + name, cache, picture, true, nullptr, false, 0, nullptr);
    } else {
        // Only a picture that must be fetched asks for the network: offline, the player is told so at once.
        const auto onDownloadStart = [] {
            if (UIWrapper::IsNoInternet())
                UIWrapper::ShowNoInternetConnectionPopup();
            else
                UIWrapper::OpenUILoading(UILoadingType::DECORATION_CHANGE_BG_DOWNLOAD);
        };
        co_await ImageDownloader::DownloadOrLoadCache(folder + name, cache, picture, true, onDownloadStart, false, 0,
                                                      nullptr);
        // Closed whatever the outcome, so a failed download doesn't leave the loading view over
        // the screen.
        UIWrapper::CloseUILoading(UILoadingType::DECORATION_CHANGE_BG_DOWNLOAD);
    }
    if (const Sprite& full = picture->Texture2D()) {
        ChangeBackground(bgId, full);
        co_return;
    }
    Log::Info("The background " + std::to_string(bgId) + " did not come; the one in use stays");
    // A quiet call has changed nothing on screen, so there is nothing to put back.
    if (quiet)
        co_return;
    // The screen's grid goes back to the backgrounds, with the tick still on the one in use.
    if (const Ref<UIDecoration> screen = UIWrapper::GetUI<UIDecoration>(UIType::DecorationUI);
        screen && screen->Object().IsActive())
        screen->OnClickMiddleBtn(DecorGroup::Background);
}

void DecorationManager::Start_DecorSale()
{
    // The extra items and a fetched background in use show from the start, from their caches.
    LoadCachedCatalogue();
    // No login text is asked for at this point, so the schedule comes from what is stored, and
    // canDownload isn't raised.
    LoadTimeline(false);
}

// Loads the schedule and the sale types, then applies them. After a login the cloud's texts are
// offered first; if either of the two can't be had, the timeline in use is left as it was.
void DecorationManager::LoadTimeline(bool fromLogin)
{
    using namespace CustomUtils;
    std::optional<std::string> schedule;
    if (!TimelineConfigV2::LoadScheduleText(fromLogin ? LoginText("all_feature_timeline") : std::nullopt, schedule))
        return;
    std::optional<std::string> types;
    if (!LoadConfigUtils::CheckCloudConfig(fromLogin ? LoginText(EventConfigKey()) : std::nullopt, EventConfigCacheFile,
                                           types))
        return;
    TimelineConfig.FromJson(*schedule, {*types});
    // Must precede RefreshSchedule, which passes the opposite of this flag to the picture check it
    // may start.
    if (fromLogin)
        canDownload = true;
    RefreshSchedule();
}

// Picks the event for the present moment, starts its picture check and resets the player's flags
// for a new occurrence. It runs after each loaded timeline and again every second through
// SaleSecond, so each step must do nothing when repeated.
void DecorationManager::RefreshSchedule()
{
    CurrentEvent = TimelineConfig.GetEventInTime(Time::Now());
    // Between events the player's flags stay as they are; they are replaced only when another
    // occurrence begins.
    if (!CurrentEvent)
        return;
    // While pictureCheck is set no second check starts, although this line is reached every
    // second.
    if (!pictureCheck && DownloadManager && DownloadManager->ShouldCheckDownloadAsset(CurrentEvent->EventTypeId()))
        pictureCheck = StartRoutine(DownloadManager->AsInterface().StartDownloadOrCheckCache(
            *CurrentEvent, !canDownload, true, 0, nullptr, false, 0));
    // The flags belong to one occurrence. If "a" is stored and the event now says "b", all of them
    // return to false, so the sale is introduced, tracked and marked afresh; with "a" again
    // nothing changes.
    if (const std::string dataId = CurrentEvent->DataId(); dataId != UserInfoDataIns.EventData.EventId) {
        LogSale("A new occurrence: " + dataId);
        UserInfoDataIns.EventData = DecorSaleEventData{.EventId = dataId};
        MarkChanged();
    }
}

void DecorationManager::CheckAfterRefreshSchedule()
{
    // An earlier introduction may still be waiting; without the stop, two could go on to open the
    // popup.
    introduction.Stop();
    introduction = StartRoutine(IntroduceRoutine());
}

Routine DecorationManager::IntroduceRoutine()
{
    // Waits for the item pictures and for the event's own check. With no ready event the second
    // part counts as done, which also keeps CurrentEvent from being read when empty. The condition
    // looks at CurrentEvent afresh each time, as the schedule can change during the wait.
    co_await WaitUntil{[this]() -> bool {
        return !isCheckingDownload && (!isEventTypeReady() || !DownloadManager ||
                                       DownloadManager->IsDoneCheckDownloadAsset(CurrentEvent->EventTypeId()));
    }};
    if (CanIntroduce())
        TriggerIntroduceFlow();
    // Sent with or without an introduction, so listeners aren't left waiting when there is no
    // sale.
    GameE().DecorationInitDone();
}

// The running sale's type, or null when there is no event or its type isn't ready. Use the pointer
// at once and don't keep it, since RefreshSchedule replaces CurrentEvent.
const DecorEventType* DecorationManager::ReadyType() const
{
    return isEventTypeReady() ? &CurrentEvent->Type() : nullptr;
}

bool DecorationManager::isEventTypeReady() const
{
    return CurrentEvent && CurrentEvent->IsEventTypeReady();
}

// True when every item on sale has its picture and the event's popup and banner are ready too. One
// missing picture holds back the whole sale, so the store never offers an item it can't draw.
bool DecorationManager::IsCurrentEventAssetReady() const
{
    const DecorEventType* sale = ReadyType();
    if (!sale)
        return false;
    for (const DecorGroup group : {DecorGroup::Tile, DecorGroup::Background, DecorGroup::Avatar}) {
        const std::vector<int>& ids = sale->GetDecorIds(group);
        // A group with no ids passes, as all_of is true for an empty list. An id outside the
        // sprites fails: with 40 sprites the last valid id is 39, so 40 makes the sale not ready.
        const bool allHere = std::ranges::all_of(ids, [this, group](int id) {
            const std::vector<Sprite>* sprites = group == DecorGroup::Tile ? &DecorConfigIns.TileConfigGroup.Sprites
                                                 : group == DecorGroup::Avatar
                                                     ? &DecorConfigIns.AvatarConfigGroup.Sprites
                                                     : &DecorConfigIns.BGConfigGroup.Sprites;
            return id >= 0 && id < int(sprites->size()) && bool((*sprites)[std::size_t(id)]);
        });
        if (!allHere)
            return false;
    }
    return DownloadManager && DownloadManager->IsAssetReady(CurrentEvent->EventTypeId());
}

// The test behind prices, sale items and marks. Beyond a ready type and its pictures it needs the
// tutorial finished, and it stays false while JustFinishTutorial is set.
bool DecorationManager::IsEventWorking() const
{
    return isEventTypeReady() && IsCurrentEventAssetReady() && IsFinishedTutorialFlag && !JustFinishTutorial;
}

// Unlike IsEventWorking this ignores JustFinishTutorial, so the popup can be due before prices
// drop. The Introduced flag limits it to once an occurrence.
bool DecorationManager::CanIntroduce() const
{
    return isEventTypeReady() && IsCurrentEventAssetReady() && IsFinishedTutorialFlag &&
           !UserInfoDataIns.EventData.Introduced;
}

TimeSpan DecorationManager::GetTimeLeft() const
{
    if (!isEventTypeReady() || !IsCurrentEventAssetReady())
        return {};
    // EndDate can pass before the next refresh drops the event, so the time left is held at zero
    // and never turns negative.
    return std::max(CurrentEvent->EndDate - Time::Now(), TimeSpan{});
}

// Empty unless the sale works, even if a ready type has ids. The checks for a single item build on
// this and so turn false the moment the sale stops.
std::vector<int> DecorationManager::GetCurrentDecorSaleItemIds(DecorGroup group) const
{
    return IsEventWorking() ? CurrentEvent->Type().GetDecorIds(group) : std::vector<int>{};
}

bool DecorationManager::IsDecorItemInCurrentEventSale(DecorGroup group, int id) const
{
    return std::ranges::count(GetCurrentDecorSaleItemIds(group), id) > 0;
}

// Items of the built-in lists can be bought at any time, those marked as sale items only while the
// current sale offers them. No item gives false.
bool DecorationManager::IsCurrentDecorItemAvailableForBuy(DecorGroup group,
                                                          const std::optional<DecorationData>& item) const
{
    return item && (!item->IsDecorSaleItem || IsDecorItemInCurrentEventSale(group, item->Id));
}

// Like the other getters built on ReadyType, this answers as soon as the type is ready, before the
// pictures or the tutorial are done. Without one it returns an empty or zero value, so callers
// need no check of their own.
std::string DecorationManager::GetTitle() const
{
    const DecorEventType* sale = ReadyType();
    return sale ? sale->Title : std::string();
}

std::string DecorationManager::GetDescription() const
{
    const DecorEventType* sale = ReadyType();
    return sale ? sale->Description : std::string();
}

// Stricter than the title and description: the banner is given only while the sale works.
std::string DecorationManager::GetBanner() const
{
    return IsEventWorking() ? CurrentEvent->Type().Banner : std::string();
}

Vec2 DecorationManager::GetSaleTagPosition() const
{
    const DecorEventType* sale = ReadyType();
    return sale ? sale->GetSaleTagPosition : Vec2{};
}

Vec2 DecorationManager::GetBannerPos() const
{
    const DecorEventType* sale = ReadyType();
    return sale ? sale->GetBannerPos : Vec2{};
}

Vec2 DecorationManager::GetBannerTextPos() const
{
    const DecorEventType* sale = ReadyType();
    return sale ? sale->GetBannerTextPos : Vec2{};
}

Vec2 DecorationManager::GetBannerTimePos() const
{
    const DecorEventType* sale = ReadyType();
    return sale ? sale->GetBannerTimePos : Vec2{};
}

float DecorationManager::GetSaleTagScaleModifier() const
{
    const DecorEventType* sale = ReadyType();
    return sale ? sale->SaleTagScaleModifier : 0;
}

float DecorationManager::GetBannerHeight() const
{
    const DecorEventType* sale = ReadyType();
    return sale ? sale->BannerHeight : 0;
}

float DecorationManager::GetMaxSale() const
{
    const DecorEventType* sale = ReadyType();
    return sale ? sale->MaxSale() : 0;
}

Sprite DecorationManager::GetCurrentEventTexture(DecorSaleAsset asset) const
{
    // This check also proves that CurrentEvent and DownloadManager are set, which the line below
    // relies on.
    if (!IsCurrentEventAssetReady())
        return {};
    return DownloadManager->GetTexture2D(*CurrentEvent, asset);
}

// Queues the sale popup behind whatever else the sequence manager is showing, so the function
// passed in may run much later.
void DecorationManager::TriggerIntroduceFlow()
{
    SequenceFunctionMgr::Instance()->OpenFunction(SeqFuncType::DecorSalePopup, [this] {
        // The sale may have ended while the flow waited its turn.
        if (!CanIntroduce()) {
            // The turn has to be given back by hand here, since no popup opens.
            SequenceFunctionMgr::CloseFunctionOf(SeqFuncType::DecorSalePopup);
            return;
        }
        UIWrapper::OpenUI(UIType::UIDecorSalePopUp);
        // Marked only after the popup was opened, and saved at once, so that a restart doesn't
        // introduce the same occurrence again.
        if (isEventTypeReady() && IsCurrentEventAssetReady()) {
            UserInfoDataIns.EventData.Introduced = true;
            MarkChanged();
            SaveData();
        }
    });
}

// Reports the start of the sale once an occurrence, with 1 when the player came from the sale
// popup and 0 otherwise. The flag is saved right away to keep it at one report across restarts.
void DecorationManager::CheckDecorSaleTrackings(bool isFromDecorSalePopUp)
{
    if (!IsEventWorking() || UserInfoDataIns.EventData.TrackedStartDecor)
        return;
    GameE().TrackingStartDecorEvent(CurrentEvent->GenerateIDTracking(), isFromDecorSalePopUp ? 1 : 0);
    UserInfoDataIns.EventData.TrackedStartDecor = true;
    MarkChanged();
    SaveData();
}

bool DecorationManager::CanShowNotiMark(DecorGroup group) const
{
    if (!IsEventWorking())
        return false;
    const DecorSaleEventData& flags = UserInfoDataIns.EventData;
    switch (group) {
    case DecorGroup::Background: return !flags.BgShown;
    case DecorGroup::Tile: return !flags.TileShown;
    case DecorGroup::Avatar: return !flags.AvatarShown;
    }
    // Reached only by a value outside the three groups.
    return false;
}

// True only while none of the three groups has been seen: once one is shown in the store, this
// turns false even if the other two still have their marks.
bool DecorationManager::CanShowNotiMarkAll() const
{
    return CanShowNotiMark(DecorGroup::Tile) && CanShowNotiMark(DecorGroup::Background) &&
           CanShowNotiMark(DecorGroup::Avatar);
}

// Clears a group's mark when it is shown in the store; the collection doesn't count, so a call
// with `isStore` false changes nothing.
void DecorationManager::CheckApplyNotiMarkDecorSale(bool isStore, DecorGroup group)
{
    if (!IsEventWorking() || !isStore)
        return;
    DecorSaleEventData& flags = UserInfoDataIns.EventData;
    // A reference, so that setting it below changes the player's own flag.
    bool& shown = group == DecorGroup::Background ? flags.BgShown
                  : group == DecorGroup::Tile     ? flags.TileShown
                                                  : flags.AvatarShown;
    if (!shown) {
        shown = true;
        // Only notes the change and doesn't save here, unlike the introduction and the tracking.
        isDataChanged = true;
    }
}

// True for a date on which some event of the timeline starts, provided the tutorial is finished.
// The current event plays no part, so later dates can be asked about as well.
bool DecorationManager::CanPushNotif(DateTime date) const
{
    return IsFinishedTutorialFlag && TimelineConfig.IsStartDateOfAnyEvent(date);
}

void DecorationManager::OnUpdate()
{
    // Called each frame, but `saleUpdate` lets the work through only once a second.
    if (CustomUtils::PerformanceUtils::IsCanUpdate1Second(saleUpdate))
        SaleSecond();
}

// Keeps the schedule current and notices when a sale stops. wasWorking remembers the last state,
// so the clean-up below runs once at the change from working to not working, and not every second
// after it.
void DecorationManager::SaleSecond()
{
    RefreshSchedule();
    if (IsEventWorking()) {
        wasWorking = true;
        return;
    }
    if (!wasWorking)
        return;
    wasWorking = false;
    // The prices and the sale's own items go at once from what is open.
    if (const Ref<UIDecoration> screen = UIWrapper::GetUI<UIDecoration>(UIType::DecorationUI);
        screen && UIWrapper::IsUIOpening(UIType::DecorationUI)) {
        screen->CheckModifyUIForDecorSale(true);
        screen->HandleNotificationMark();
    }
    // The popup may show a sale price or an item that can no longer be bought, so it is closed
    // whichever item it holds.
    if (UIWrapper::IsUIOpening(UIType::UIPopupConfirmDecor))
        UIWrapper::CloseUI(UIType::UIPopupConfirmDecor);
}

} // namespace quorvel
