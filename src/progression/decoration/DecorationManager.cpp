/*
 * Holds the player's decoration profile and carries it between the local file, the cloud save and
 * the screens. Registration loads the profile over the built-in catalogue and hooks up saving, the
 * cloud record and the configuration loader; the start then settles the on/off switch and
 * announces it. Setters write the profile, mark it as changed and raise game events with the new
 * picture. A cloud catalogue, cached or fresh, is merged into the built-in one later, so lookups
 * must cope with lists that grow. Item ids double as positions in those lists, which is why items
 * are kept in place even when their data is unusable.
 */
#include "progression/decoration/DecorationManager.h"

#include "backend/cloud/GameWrapper.h"
#include "backend/cloud/QuorvelCrossGameData.h"
#include "engine/core/Log.h"
#include "engine/motion/Tween.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Saves.h"
#include "game/PlayerPrefKey.h"
#include "game/hubs/GameEvents.h"
#include "game/hubs/RemoteConfig.h"
#include "game/hubs/ServiceEvents.h"
#include "game/ports/CloudSavePort.h"
#include "game/profile/UserProfile.h"
#include "progression/decoration/DecorationPopups.h"
#include "progression/decoration/DecorationSetting.h"
#include "progression/leaderboards/LeaderboardManager.h"
#include "teams/wrapper/TeamFeatureWrapper.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/framework/UIWrapper.h"
#include "utils/files/LiveopsUtils.h"
#include "utils/files/LoadConfigUtils.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace quorvel {

namespace {

/// Letters over a colour that does not read.
constexpr Color FallbackTextColor = Color::FromRgb(0x5F3714);

// Gives 0 while no user profile exists, which reads as a player who has finished nothing.
int HighestLevel()
{
    const Ref<UserProfile> profile = UserProfile::Instance();
    return profile ? profile->HighestLevel() : 0;
}

const char* NewItemKey(DecorGroup group)
{
    switch (group) {
    case DecorGroup::Background: return PlayerPrefKey::NewBgList;
    case DecorGroup::Tile: return PlayerPrefKey::NewTileList;
    case DecorGroup::Avatar: return PlayerPrefKey::NewAvatarList;
    }
    // Reached only by a value outside the three groups, which then shares the avatars' key.
    return PlayerPrefKey::NewAvatarList;
}

// The list a player has before anything is stored: background 5 and tile 1 start out marked as
// new, and no avatar does.
const char* NewItemDefault(DecorGroup group)
{
    return group == DecorGroup::Background ? "5" : group == DecorGroup::Tile ? "1" : "";
}

/// Numbers joined by ",": spaces and empty pieces are dropped, and so is anything below 0 or not a number.
std::vector<int> ReadList(std::string_view text)
{
    std::vector<int> numbers;
    for (const std::string& piece : ListPieces(text)) {
        int number = 0;
        const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), number);
        // The whole piece has to be used up, since from_chars stops quietly at the first odd
        // character: "12a" parses as 12 but ends early. So "3,12a,-4,7" gives 3 and 7. A number
        // too large for an int comes back as an error and is dropped too.
        if (error == std::errc{} && end == piece.data() + piece.size() && number >= 0)
            numbers.push_back(number);
    }
    return numbers;
}

// The inverse of ReadList: {5, 8} gives "5,8", and an empty list gives an empty text.
std::string JoinList(const std::vector<int>& numbers)
{
    std::string text;
    for (const int number : numbers)
        text += (text.empty() ? "" : ",") + std::to_string(number);
    return text;
}

// Treats the id as a position and falls back to item 0, or to null for an empty list. The pointer
// goes into the caller's list and is good only until that list changes.
template <class Items>
const auto* ItemOrFirst(const Items& items, int id)
{
    if (id >= 0 && id < int(items.size()))
        return &items[std::size_t(id)];
    return items.empty() ? nullptr : &items.front();
}

// Only a colour that parsed is stored, so a bad text is parsed again at each call. Entries are
// found by id alone, without comparing the text, so the cache has to be emptied whenever the
// catalogue changes.
Color CachedColor(std::map<int, Color>& cache, int id, std::string_view text)
{
    if (const auto found = cache.find(id); found != cache.end())
        return found->second;
    const std::optional<Color> parsed = Color::Parse(text);
    if (!parsed)
        return FallbackTextColor;
    cache[id] = *parsed;
    return *parsed;
}

/// Where the last cloud catalogue is kept, in the data folder.
constexpr std::string_view CatalogueCacheFile = "DecorSale/tile_config_cache.json";

/// A name that stays a file of the folder it is put in. Empty counts: it names no picture at all.
bool IsPlainFileName(std::string_view name)
{
    // Either kind of slash is refused, as Windows accepts both. "." and ".." contain neither and
    // still name folders, so they are tested by themselves.
    return name.empty() || (name.find_first_of("/\\") == std::string_view::npos && name != "." && name != "..");
}

} // namespace

// The profile is loaded first, so that the cloud and save hooks registered below have a real
// profile to work on.
void DecorationManager::OnRegistered()
{
    LoadData();
    OnSaleRegistered();
    TutStepValue = DecorTutorialStep::None;
    IsFinishedTutorialFlag = Preferences::GetInt(DecorationSetting::DecorTutFinishedKey) > 0;
    ServiceE().OnRemoteConfigFetched.Add(*this, &DecorationManager::HandleFetchedRemoteConfigDone);
    RegisterCloudSavePart(*this, "DecorationData",
                          {.Build = [this]() -> std::optional<Json> {
                               // The profile is written as text and parsed back to become a Json
                               // value. If that fails, this part offers no record.
                               Result<Json> json = Json::Parse(ToJson(UserInfoDataIns));
                               return json ? std::optional(*json) : std::nullopt;
                           },
                           .Apply =
                               [this](const Json& record) {
                                   // Applied as it came: ids that the catalogue lacks show item 0's picture.
                                   if (Result<UserInfoData> data = FromJsonValue<UserInfoData>(record)) {
                                       // The record replaces the whole profile, and one that does
                                       // not read leaves the present profile alone. Only the local
                                       // flag is raised, because the data has just come from the
                                       // cloud. No event goes out here;
                                       // SetupBackendUpdateDataCloud is what announces the items
                                       // in use again.
                                       UserInfoDataIns = *std::move(data);
                                       isDataChanged = true;
                                       Saves::RequestCheckpoint();
                                   }
                               }});
    // SaveData returns at once when nothing has changed, so it can run at each checkpoint.
    Saves::AddStep(*this, [this] { SaveData(); });
    RegisterConfigLoader(*this, "DecorationManager", [this](bool isLoginSuccess) { LoadConfigCloud(isLoginSuccess); });
}

void DecorationManager::LoadConfigCloud(bool isLoginSuccess)
{
    std::optional<std::string> cloud;
    // An empty text counts as no answer from the cloud and leaves `cloud` unset.
    if (std::string text = Port<CloudSavePort>().GetResultTitleDataFromCloud(DecorationSetting::DecorationConfigKey);
        !text.empty())
        cloud = std::move(text);
    std::optional<std::string> text;
    const auto reads = [](std::string_view candidate) { return bool(FromJson<DecorConfig>(candidate)); };
    if (CustomUtils::LoadConfigUtils::CheckCloudConfig(cloud, CatalogueCacheFile, text, reads)) {
        // Parsed a second time, because the `reads` test above answers only yes or no and keeps no
        // result.
        if (Result<DecorConfig> config = FromJson<DecorConfig>(*text))
            ApplyDecorConfig(*std::move(config), true);
        else
            Log::Warning("The cached decoration catalogue does not read: " + config.Message());
    }
    // After a failed login the caches stand in for the server's texts, and pictures may still be fetched.
    (void)isLoginSuccess;
    // Runs whether or not a catalogue was found: the sale's schedule is loaded separately from it.
    LoadTimeline(true);
    CheckAfterRefreshSchedule();
}

// Applies the catalogue without downloads, so only pictures already cached appear. A missing or
// unreadable cache leaves the catalogue as it was.
void DecorationManager::LoadCachedCatalogue()
{
    std::optional<std::string> text;
    if (!CustomUtils::LoadConfigUtils::CheckCacheConfig(CatalogueCacheFile, text))
        return;
    if (Result<DecorConfig> config = FromJson<DecorConfig>(*text))
        ApplyDecorConfig(*std::move(config), false);
}

// Takes its own copy, because it edits the picture names. They are cleaned before the merge, so
// both the merged groups and DecorConfigCloud hold the cleaned names. It may run more than once in
// a session, first with the cached catalogue and then with the server's.
void DecorationManager::ApplyDecorConfig(DecorConfig config, bool download)
{
    // A picture's name from the server becomes a file name in the cache: one that could name another folder is
    // dropped, and the item shows item 0's picture. The item itself stays, since later items' ids are places.
    const auto keepInFolder = [](auto& items) {
        for (auto& item : items) {
            if (!IsPlainFileName(item.AssetName)) {
                Log::Warning("The decoration item \"" + item.Name + "\" names no plain picture file");
                item.AssetName.clear();
            }
        }
    };
    keepInFolder(config.TileDecorationDatas);
    keepInFolder(config.BgDecorationDatas);
    keepInFolder(config.AvatarDecorationDatas);
    DecorConfigIns.DecorPrices = config.DecorPrices;
    DecorConfigIns.TileConfigGroup.MergeExtraDecorSaleItemWithDefault(config.TileDecorationDatas);
    DecorConfigIns.BGConfigGroup.MergeExtraDecorSaleItemWithDefault(config.BgDecorationDatas);
    DecorConfigIns.AvatarConfigGroup.MergeExtraDecorSaleItemWithDefault(config.AvatarDecorationDatas);
    // The new catalogue may give a known id another colour, and the caches would go on answering
    // with the old one.
    cachedTileTextColors.clear();
    cachedBGTextColors.clear();
    // This empties `config`, so the merges that read it have to come before.
    DecorConfigCloud = std::move(config);
    // The extra items' pictures: what the caches hold at once, the rest as it arrives. The sale waits for them.
    LoadCachedItemPictures();
    if (download) {
        isCheckingDownload = true;
        // A fetch begun for an earlier catalogue is stopped, so that two never run side by side.
        itemPictures.Stop();
        itemPictures = StartRoutine(ItemPicturesRoutine());
    }
    // A background in use whose full-size picture is not built in comes back from its cache. After the login, one that
    // the cache lacks (a save from before the backgrounds were fetched, or a cache cleared) is fetched again.
    if (UserInfoDataIns.CurrentBG != 0 && !GetCurrentBackgroundSprite()) {
        MarkChanged();
        backgroundDownload.Stop();
        // The two flags are opposites. Without `download` the routine may use the cache only; with
        // it, the network is allowed but the fetch is quiet, as the player did not ask for it and
        // should see no overlay or popup.
        backgroundDownload = StartRoutine(BackgroundRoutine(UserInfoDataIns.CurrentBG, !download, download));
    }
}

void DecorationManager::OnStart()
{
    Start_DecorSale();
    Init();
    // The board and the screens ask for the tile as they are built; the backdrops made already are told of a
    // built-in background, which is no change to save. Another came from its cache with the cached catalogue.
    if (const Sprite background = DecorConfigIns.GetBigBackground(UserInfoDataIns.CurrentBG);
        background && UserInfoDataIns.CurrentBG != 0)
        ChangeBackground(UserInfoDataIns.CurrentBG, background);
}

void DecorationManager::LoadData()
{
    // Has to come before the profile, since the lists of free items for a new player are taken
    // from this catalogue.
    DecorConfigIns.LoadDecorationDataConfig();
    std::optional<UserInfoData> loaded;
    if (const std::optional<std::string> text = LiveopsUtils::LoadDataFromFile(FileDecorationLocal);
        text && !text->empty()) {
        if (Result<UserInfoData> read = FromJson<UserInfoData>(*text))
            loaded = *std::move(read);
        else
            Log::Warning("The decoration profile does not read: " + read.Message());
    }
    // No file, an empty one and an unreadable one all end here, with a fresh profile that owns the
    // free items.
    if (!loaded) {
        loaded = UserInfoData{.BGId = DecorConfigIns.GetBackgroundFree(),
                              .AvatarId = DecorConfigIns.GetAvatarFree(),
                              .TileId = DecorConfigIns.GetTileFree()};
    }
    UserInfoDataIns = *std::move(loaded);
    // Gives a returning player the free items that joined the catalogue after their last save. A
    // fresh profile has them already and gains nothing.
    GetNewFreeDecoration();
}

void DecorationManager::Init()
{
    // Set before the event below, so that its listeners read the current answer from
    // IsEnableDecoration.
    IsEnableDecorationFlag = IsRemoteEnableDecoration();
    UpdateLevelDecoration();
    GameE().DecorationInitDone();
}

void DecorationManager::UpdateLevelDecoration()
{
    // Compared first, so that a start with an unchanged level causes neither a save nor an upload.
    if (const int level = HighestLevel(); UserInfoDataIns.Level != level) {
        UserInfoDataIns.Level = level;
        MarkChanged();
    }
}

// Two separate flags: isDataChanged is for the local file and is lowered by SaveData, while the
// wrapper's is what OnAppPause checks before an upload. Without a wrapper only the file is marked.
void DecorationManager::MarkChanged()
{
    isDataChanged = true;
    if (const Ref<GameWrapper> wrapper = GameWrapper::Instance())
        wrapper->IsDecorationDataChanged = true;
}

void DecorationManager::GetBackground(int bgId, bool useCacheOnly)
{
    MarkChanged();
    // Background 0 and the lesson's free one come with the game; with the default on, each screen goes back to its
    // own picture.
    if (const Sprite builtIn = DecorConfigIns.GetBigBackground(bgId)) {
        ChangeBackground(bgId, builtIn);
        return;
    }
    // Every other full-size background lives on the server, and in a cache once fetched.
    backgroundDownload.Stop();
    // With the earlier fetch stopped, a slow download of a previous choice cannot land on top of
    // this one.
    backgroundDownload = StartRoutine(BackgroundRoutine(bgId, useCacheOnly));
}

void DecorationManager::ChangeBackground(int bgId, const Sprite& sprite)
{
    // Choosing a background is what moves the tutorial from step 3 to step 4; at other steps it is
    // left alone.
    if (TutStepValue == DecorTutorialStep::Step3) {
        UIWrapper::OpenUI(UIType::UIDecorTutorial);
        SetupTutorial(DecorTutorialStep::Step4);
    }
    UserInfoDataIns.CurrentBG = bgId;
    if (sprite) {
        // Kept with its id because a fetched background is not among the built-in pictures, and
        // GetCurrentBackgroundSprite has nowhere else to find it.
        shownBackground = {bgId, sprite};
        GameE().OnChangedBackground(sprite);
    }
}

void DecorationManager::ChangeTile(int tileId)
{
    MarkChanged();
    // Set before RefreshTile, which looks the picture up by this id.
    UserInfoDataIns.CurrentTile = tileId;
    RefreshTile();
}

// An avatar without a picture is still recorded for the local file, but it is neither announced
// nor marked for the cloud. The team data is updated in both cases.
void DecorationManager::ChangeAvatar(int avatarId)
{
    isDataChanged = true;
    UserInfoDataIns.CurrentAvatar = avatarId;
    if (const Sprite image = DecorConfigIns.GetImgAvatar(avatarId)) {
        GameE().OnChangedAvatar(image);
        MarkChanged();
    }
    if (const Ref<TeamFeatureWrapper> team = TeamFeatureWrapper::Instance())
        team->UpdateMyUserData();
}

void DecorationManager::ChangeName(const std::string& name)
{
    UserInfoDataIns.Name = name;
    MarkChanged();
    if (const Ref<TeamFeatureWrapper> team = TeamFeatureWrapper::Instance())
        team->UpdateMyUserData();
}

void DecorationManager::ChangeLevel(int level)
{
    MarkChanged();
    UserInfoDataIns.Level = level;
}

// Announces the tile without marking the profile, so a screen can ask for it again without causing
// a save.
void DecorationManager::RefreshTile()
{
    if (const Sprite tile = GetCurrentTileSprite())
        GameE().OnChangedTile(tile);
}

Sprite DecorationManager::GetCurrentTileSprite() const
{
    return DecorConfigIns.GetImgTile(UserInfoDataIns.CurrentTile);
}

// Empty for background 0, where each screen shows its own picture, and also while the full-size
// picture is not loaded; ApplyDecorConfig relies on the second case to decide on a fetch.
Sprite DecorationManager::GetCurrentBackgroundSprite() const
{
    const int id = UserInfoDataIns.CurrentBG;
    if (id == 0)
        return {};
    if (const Sprite builtIn = DecorConfigIns.GetBigBackground(id))
        return builtIn;
    // The ids must match: with background 7 in use and 4 the last one shown, the answer is empty
    // rather than the picture of 4.
    return shownBackground.first == id ? shownBackground.second : Sprite{};
}

bool DecorationManager::IsLetterBoxLight() const
{
    return DecorConfigIns.IsChangeLetterBoxLight(UserInfoDataIns.CurrentBG);
}

// A reference into the live catalogue. Do not keep it across ApplyDecorConfig, which merges new
// items into the groups.
const std::vector<TileDecorationData>& DecorationManager::GetTileDecorationData() const
{
    return DecorConfigIns.TileConfigGroup.Config.DecorJsonData;
}

const std::vector<BGDecorationData>& DecorationManager::GetBGDecorationData() const
{
    return DecorConfigIns.BGConfigGroup.Config.DecorJsonData;
}

const std::vector<AvatarDecorationData>& DecorationManager::GetAvatarDecorationData() const
{
    return DecorConfigIns.AvatarConfigGroup.Config.DecorJsonData;
}

// Counts DefaultConfig, while GetAvatarDecorationData returns Config, so the two can differ once a
// cloud catalogue is merged.
int DecorationManager::GetAvatarCount() const
{
    return int(DecorConfigIns.AvatarConfigGroup.DefaultConfig.DecorJsonData.size());
}

namespace {

// The three item types share these field names, so one template reduces them to a common record.
// The results are copies and outlive a change of catalogue.
template <class Item>
std::vector<DecorationData> ToDecorationData(const std::vector<Item>& items)
{
    std::vector<DecorationData> datas;
    datas.reserve(items.size());
    for (const Item& item : items)
        datas.push_back(
            {.Id = item.Id.Value, .Type = item.Type, .Name = item.Name, .IsDecorSaleItem = item.IsDecorSaleItem.Value});
    return datas;
}

} // namespace

std::vector<DecorationData> DecorationManager::GetDecorationData(DecorGroup group) const
{
    switch (group) {
    case DecorGroup::Background: return ToDecorationData(GetBGDecorationData());
    case DecorGroup::Tile: return ToDecorationData(GetTileDecorationData());
    case DecorGroup::Avatar: return ToDecorationData(GetAvatarDecorationData());
    }
    return {};
}

// Unlike the colour lookups, an unknown id does not fall back to item 0: with 8 items, id 8 gives
// none. Each call copies the whole group, so avoid it in tight loops.
std::optional<DecorationData> DecorationManager::FindDecorationData(DecorGroup group, int id) const
{
    const std::vector<DecorationData> datas = GetDecorationData(group);
    if (id < 0 || id >= int(datas.size()))
        return std::nullopt;
    return datas[std::size_t(id)];
}

Color DecorationManager::GetColorTextCurrentTile(int tileId) const
{
    // -1 stands for the tile in use.
    const int id = tileId == -1 ? UserInfoDataIns.CurrentTile : tileId;
    const TileDecorationData* tile = ItemOrFirst(GetTileDecorationData(), id);
    // Cached under the id of the item found, not the one asked for. With 10 tiles, id 25 resolves
    // to item 0 and shares its entry.
    return tile ? CachedColor(cachedTileTextColors, tile->Id.Value, tile->TextColorForTile) : FallbackTextColor;
}

Color DecorationManager::GetColorTextCurrentBackground(int bgId) const
{
    const int id = bgId == -1 ? UserInfoDataIns.CurrentBG : bgId;
    const BGDecorationData* background = ItemOrFirst(GetBGDecorationData(), id);
    return background ? CachedColor(cachedBGTextColors, background->Id.Value, background->TextColorForBG)
                      : FallbackTextColor;
}

// Points into the profile itself, so a write through it changes what the player owns. Null for a
// value outside the three groups.
std::vector<int>* DecorationManager::OwnedIds(DecorGroup group)
{
    switch (group) {
    case DecorGroup::Background: return &UserInfoDataIns.BGId;
    case DecorGroup::Tile: return &UserInfoDataIns.TileId;
    case DecorGroup::Avatar: return &UserInfoDataIns.AvatarId;
    }
    return nullptr;
}

// Adding 7 to {0, 3} gives {7, 0, 3}. Duplicates are not checked for, so ask IsDecorItemBought
// first.
void DecorationManager::AddDecorationId(DecorGroup group, int id)
{
    if (std::vector<int>* owned = OwnedIds(group)) {
        owned->insert(owned->begin(), id);
        MarkChanged();
    }
}

bool DecorationManager::IsDecorItemBought(DecorGroup group, int id) const
{
    const std::vector<int> owned = GetBoughtDecorItemIds(group);
    return std::ranges::find(owned, id) != owned.end();
}

std::vector<int> DecorationManager::GetBoughtDecorItemIds(DecorGroup group) const
{
    // The cast lets a const method share OwnedIds; the list is only read and copied here.
    const std::vector<int>* owned = const_cast<DecorationManager*>(this)->OwnedIds(group);
    return owned ? *owned : std::vector<int>{};
}

// Appends at the back, so the order of what is owned stays: {7, 0} with free items {0, 1} becomes
// {7, 0, 1}. Running it again adds nothing. It leaves marking the profile to the caller.
void DecorationManager::GetNewFreeDecoration()
{
    const auto give = [](std::vector<int>& owned, const std::vector<int>& free) {
        for (const int id : free)
            if (std::ranges::find(owned, id) == owned.end())
                owned.push_back(id);
    };
    give(UserInfoDataIns.AvatarId, DecorConfigIns.GetAvatarFree());
    give(UserInfoDataIns.BGId, DecorConfigIns.GetBackgroundFree());
    give(UserInfoDataIns.TileId, DecorConfigIns.GetTileFree());
}

// Puts on the first owned item of each group; a group with none keeps its current item. It changes
// the ids only and tells no screen.
void DecorationManager::SetUserIdFreeItem()
{
    if (!UserInfoDataIns.BGId.empty())
        UserInfoDataIns.CurrentBG = UserInfoDataIns.BGId.front();
    if (!UserInfoDataIns.AvatarId.empty())
        UserInfoDataIns.CurrentAvatar = UserInfoDataIns.AvatarId.front();
    if (!UserInfoDataIns.TileId.empty())
        UserInfoDataIns.CurrentTile = UserInfoDataIns.TileId.front();
}

std::vector<int> DecorationManager::GetNewItemStatus(DecorGroup group) const
{
    return ReadList(Preferences::GetString(NewItemKey(group), NewItemDefault(group)));
}

// Adding an id already marked, or removing one that is not, leaves the list as it is. The first
// write also stores the defaults: adding background 8 to the default "5" saves "5,8".
void DecorationManager::SetNewItemStatus(DecorGroup group, bool isAdd, int id)
{
    std::vector<int> marked = GetNewItemStatus(group);
    const auto found = std::ranges::find(marked, id);
    if (isAdd && found == marked.end())
        marked.push_back(id);
    else if (!isAdd && found != marked.end())
        marked.erase(found);
    Preferences::SetString(NewItemKey(group), JoinList(marked));
}

// Despite the name, the list holds the groups that still show a mark; CanShowCollectionNotiMark is
// true for the groups in it.
std::vector<int> DecorationManager::GetNewCollectionSeenStatus() const
{
    return ReadList(Preferences::GetString(NewDecorationCollectionList));
}

void DecorationManager::SetNewCollectionSeenStatus(DecorGroup group, bool isAdd)
{
    std::vector<int> groups = GetNewCollectionSeenStatus();
    const auto found = std::ranges::find(groups, int(group));
    // The number of the group is what gets stored, so renumbering DecorGroup would change the
    // meaning of lists already saved.
    if (isAdd && found == groups.end())
        groups.push_back(int(group));
    else if (!isAdd && found != groups.end())
        groups.erase(found);
    Preferences::SetString(NewDecorationCollectionList, JoinList(groups));
}

bool DecorationManager::CanShowCollectionNotiMark(DecorGroup group) const
{
    const std::vector<int> groups = GetNewCollectionSeenStatus();
    return std::ranges::find(groups, int(group)) != groups.end();
}

bool DecorationManager::CanShowCollectionNotiMarkAll() const
{
    return !GetNewCollectionSeenStatus().empty();
}

// Removes the group's mark only when the call does not come from the store; with isStore set, the
// mark stays.
void DecorationManager::CheckApplyNotiMarkCollection(bool isStore, DecorGroup group)
{
    if (!isStore)
        SetNewCollectionSeenStatus(group, false);
}

bool DecorationManager::IsRemoteEnable() const
{
    // Until a value has been stored this reads 2, which is off.
    const int value = Preferences::GetInt(PlayerPrefKey::RemoteConfigEnableDecorLeaderboardKey, 2);
    return value == 1 || value == 3 || value == 5;
}

// The remote switch overrules the rest: with it off, even a player who has finished the tutorial
// has no decoration. IsEnableDecorationFlag is a snapshot of this answer and has to be set again
// when an input changes.
bool DecorationManager::IsRemoteEnableDecoration() const
{
    return IsRemoteEnable() &&
           (IsFinishedTutorialFlag || HighestLevel() >= DecorationSetting::LevelUnlockDecoration - 1);
}

void DecorationManager::HandleFetchedRemoteConfigDone()
{
    const std::int64_t value = RemoteValue(RemoteKey).LongValue;
    // Clamped because a plain narrowing could wrap into a valid setting: 4294967297 would turn
    // into 1, which is on. Clamped, it becomes 2147483647, which is off.
    const int stored = int(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
    // Stored before the switch is worked out, since IsRemoteEnable reads the preference and not
    // the fetched value.
    Preferences::SetInt(PlayerPrefKey::RemoteConfigEnableDecorLeaderboardKey, stored);
    IsEnableDecorationFlag = IsRemoteEnableDecoration();
    if (const Ref<LeaderboardManager> leaderboards = LeaderboardManager::Instance())
        leaderboards->IsEnable = IsEnableDecorationFlag;
    // Indexed by the remote value: 0 is "d_control", 1 "d_decor", 4 "d_control2" and 5 "d_decor2".
    // Values 2 and 3 have no name and report nothing, although 3 turns decoration on.
    static constexpr std::array<const char*, 6> Experiments{"d_control", "d_decor",    nullptr,
                                                            nullptr,     "d_control2", "d_decor2"};
    if (stored >= 0 && stored < int(Experiments.size()) && Experiments[std::size_t(stored)])
        ServiceE().SetUserProperty("experiment_id", Experiments[std::size_t(stored)]);
    GameE().DecorationInitDone();
}

void DecorationManager::SetupTutorial(DecorTutorialStep step)
{
    TutStepValue = step;
    GameE().TutorialDecorationStep(step);
}

void DecorationManager::HandleCheckDecorationMainMenu()
{
    if (!IsRemoteEnableDecoration() || IsFinishedTutorialFlag)
        return;
    // The gift was taken earlier but the tutorial was not finished, so the tutorial resumes
    // without a second gift.
    if (Preferences::GetInt(DecorationSetting::DecorFreeGiftKey) > 0) {
        SetupTutorialWhenUserNotFinishBefore();
        return;
    }
    SequenceFunctionMgr::Instance()->OpenFunction(SeqFuncType::Decoration, [this] {
        UIWrapper::OpenDecorFreeGift([this] {
            // Written only in this callback: until it runs, the next check from the main menu
            // offers the gift again.
            Preferences::SetInt(DecorationSetting::DecorFreeGiftKey, 1);
            TutStepValue = DecorTutorialStep::Step1;
            GameE().TutorialDynamicStep(HighestLevel(), DecorationSetting::TutTrackingStep1);
            SetupTutorialDecoration();
        });
    });
}

void DecorationManager::SetupTutorialWhenUserNotFinishBefore()
{
    SequenceFunctionMgr::Instance()->OpenFunction(
        SeqFuncType::Decoration, [this] { Tweens::After(*this, 1, [this] { SetupTutorialDecoration(); }); });
}

// Both ways into the tutorial meet here, at step 2; step 1 belongs to the gift path alone.
// Decoration is switched on and announced before the step goes out.
void DecorationManager::SetupTutorialDecoration()
{
    IsEnableDecorationFlag = true;
    GameE().DecorationInitDone();
    SetupTutorial(DecorTutorialStep::Step2);
    if (UserInfoDataIns.Name == PlayerNameDefault) {
        const std::string userId = Preferences::GetString(PlayerPrefKey::UserIDKey);
        // Only the untouched default name is replaced, with the last five characters of the user
        // id: "98765432" gives "Player_65432". An id shorter than six characters leaves the name
        // as it is.
        if (userId.size() >= 6)
            UserInfoDataIns.Name = PlayerNameDefault + userId.substr(userId.size() - 5);
    }
}

// Works out the switches again and sends the items in use through their usual setters, so that the
// screens and the team data follow the present profile.
void DecorationManager::SetupBackendUpdateDataCloud()
{
    IsFinishedTutorialFlag = Preferences::GetInt(DecorationSetting::DecorTutFinishedKey) > 0;
    IsEnableDecorationFlag = IsRemoteEnableDecoration();
    if (const Ref<LeaderboardManager> leaderboards = LeaderboardManager::Instance())
        leaderboards->SetupBackendUpdateDataCloud();
    // The network is allowed, as this device's cache may lack a background that came with the
    // cloud profile.
    GetBackground(UserInfoDataIns.CurrentBG, false);
    ChangeTile(UserInfoDataIns.CurrentTile);
    ChangeAvatar(UserInfoDataIns.CurrentAvatar);
    GameE().DecorationInitDone();
}

// With both keys cleared, the main menu check starts over from the free gift.
void DecorationManager::ResetTutorial()
{
    Preferences::SetInt(DecorationSetting::DecorFreeGiftKey, 0);
    Preferences::SetInt(DecorationSetting::DecorTutFinishedKey, 0);
    IsFinishedTutorialFlag = false;
}

void DecorationManager::ResetEvent()
{
    UserInfoDataIns.EventData = {};
}

// The order matters: the lists are emptied, refilled with the free items, and only then is the
// first of each put on. Name and level stay.
void DecorationManager::ResetData()
{
    UserInfoDataIns.BGId.clear();
    UserInfoDataIns.AvatarId.clear();
    UserInfoDataIns.TileId.clear();
    GetNewFreeDecoration();
    SetUserIdFreeItem();
    ResetEvent();
    MarkChanged();
}

void DecorationManager::SaveData()
{
    if (!isDataChanged)
        return;
    try {
        LiveopsUtils::SaveDataToFile(ToJson(UserInfoDataIns), FileDecorationLocal);
        // Lowered only after the write has returned. If it throws, the flag stays up and the next
        // checkpoint tries again.
        isDataChanged = false;
    } catch (const std::exception& error) {
        Log::Warning(std::string("The decoration profile could not be saved: ") + error.what());
    }
}

void DecorationManager::OnAppPause(bool paused)
{
    if (!paused)
        return;
    const Ref<GameWrapper> wrapper = GameWrapper::Instance();
    if (wrapper && wrapper->IsDecorationDataChanged)
        wrapper->UploadDataToCloudApplicationPause({"DecorationData"});
    // The engine's checkpoint after the pause writes the file.
}

// Unlike the pause, this hands the upload over without looking at the changed flag.
void DecorationManager::OnAppQuit()
{
    if (const Ref<GameWrapper> wrapper = GameWrapper::Instance())
        wrapper->UploadDataToCloudApplicationQuitForEditor({"DecorationData"});
}

void DecorationManager::OnDestroyed()
{
    // A duplicate of the singleton must not write its own profile over the file of the real one.
    if (!IsDuplicate())
        SaveData();
}

} // namespace quorvel
