/*
 * Drives the running game to check what a player owns and wears, how backgrounds arrive from the
 * server, and how the remote value and the served catalogue change the decoration. The tests call
 * the manager directly, then read the result from its state, the board, the events, the
 * preferences or the saved files. Each begins by letting the device run, because the manager must
 * exist before it is used. Closing and launching the device shows which state was really stored,
 * since the later checks look up the manager again.
 */
#include "progression/decoration/DecorationManager.h"

#include "engine/sdl/Screenshot.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Saves.h"
#include "game/PlayerPrefKey.h"
#include "game/board/ResultDisplay.h"
#include "game/board/tiles/BoxComponent.h"
#include "game/hubs/GameEvents.h"
#include "game/hubs/ServiceEvents.h"
#include "game/play/GameCore.h"
#include "game/profile/UserProfile.h"
#include "progression/decoration/DecorationSetting.h"
#include "progression/leaderboards/LeaderboardManager.h"
#include "support/ContactSheet.h"
#include "support/driver/GameTest.h"

#include <filesystem>

namespace quorvel {
namespace {

class DecorationManagerTest : public GameTest {
protected:
    // Looks the instance up on every call, so it stays right after a relaunch. It dereferences the
    // pointer, so the manager must have started.
    static DecorationManager& Decoration() { return *DecorationManager::Instance(); }
};

TEST_F(DecorationManagerTest, ANewPlayerOwnsTheFreeItemsAndKeepsWhatTheyPutOnAcrossALaunch)
{
    device.Wait(2);
    // This reference belongs to the first launch; the checks after the relaunch go through
    // Decoration() instead.
    const UserInfoData& profile = Decoration().UserInfoDataIns;
    EXPECT_EQ(profile.Name, "Player_");
    EXPECT_EQ(profile.CurrentAvatar, 1);
    EXPECT_EQ(profile.CurrentTile, 0);
    EXPECT_EQ(profile.CurrentBG, 0);
    EXPECT_EQ(profile.BGId, (std::vector<int>{0, DecorationSetting::BGFreeTutorialId}));
    EXPECT_EQ(profile.TileId, (std::vector<int>{0, DecorationSetting::TileFreeTutorialId}));
    EXPECT_EQ(profile.AvatarId, (std::vector<int>{0, 1}));
    // The authored catalogue: an item's id is its place, the avatars are all of the first tier.
    EXPECT_GE(Decoration().GetBGDecorationData().size(), 19u);
    // A lower bound, because served items may already have been appended to the built-in ones.
    EXPECT_GE(Decoration().GetTileDecorationData().size(), 14u);
    EXPECT_GE(Decoration().GetAvatarDecorationData().size(), 2u);
    for (const AvatarDecorationData& avatar : Decoration().GetAvatarDecorationData())
        EXPECT_EQ(avatar.Type, DecorationType::Type0);
    // A picture for each built-in avatar; the served catalogue's extra ones bring theirs.
    EXPECT_EQ(Decoration().GetAvatarCount(),
              int(Decoration().DecorConfigIns.AvatarConfigGroup.DefaultConfig.DecorJsonData.size()));

    // Adding an id grants ownership and puts it at the front of the list; wearing the item is a
    // separate call.
    Decoration().AddDecorationId(DecorGroup::Tile, 5);
    Decoration().AddDecorationId(DecorGroup::Background, 7);
    Decoration().ChangeTile(5);
    // Unlike the tile, this background is not worn when the call returns: it waits for its
    // picture, hence the wait below.
    Decoration().GetBackground(7, false);
    player.WaitUntil([] { return Decoration().CurrentBG() == 7; }, "background 7 from the server", 30);
    Decoration().ChangeName("Wordsmith");
    EXPECT_EQ(Decoration().GetBoughtDecorItemIds(DecorGroup::Tile).front(), 5);
    EXPECT_TRUE(Decoration().IsDecorItemBought(DecorGroup::Background, 7));

    device.Close();
    device.Launch();
    device.Wait(2);
    EXPECT_EQ(Decoration().UserInfoDataIns.Name, "Wordsmith");
    EXPECT_EQ(Decoration().CurrentTile(), 5);
    EXPECT_EQ(Decoration().CurrentBG(), 7);
    // The newest purchase comes first, followed by the two ids a new player starts with, so the
    // tutorial background's id is 18.
    EXPECT_EQ(Decoration().GetBoughtDecorItemIds(DecorGroup::Background), (std::vector<int>{7, 0, 18}));
}

TEST_F(DecorationManagerTest, TheBoardIsDrawnWithTheTileAndTheBackgroundPutOn)
{
    device.Wait(2);
    Decoration().AddDecorationId(DecorGroup::Tile, 9);
    Decoration().ChangeTile(9);
    Decoration().AddDecorationId(DecorGroup::Background, 5);
    Decoration().GetBackground(5, false);
    player.WaitUntil([] { return Decoration().CurrentBG() == 5; }, "background 5 from the server", 30);
    // Both sprites are taken before play starts, to compare with what the board then uses.
    const Sprite tile = Decoration().GetSpriteRef(DecorGroup::Tile, 9);
    const Sprite background = Decoration().GetCurrentBackgroundSprite();
    ASSERT_TRUE(tile);
    ASSERT_TRUE(background);

    player.Tap("Play");
    device.Wait(3);
    const auto tiles = GameCore::Instance()->Board().AllTiles();
    ASSERT_FALSE(tiles.empty());
    for (const auto& box : tiles) {
        EXPECT_EQ(box->GetImageTileBox(), tile);
        EXPECT_EQ(box->colorTextHightLight(), Decoration().GetColorTextCurrentTile(9));
    }
    // Tile 9's colour must differ from the default, or the colour checks before and after would
    // pass even if the board ignored the tile.
    EXPECT_NE(Decoration().GetColorTextCurrentTile(9), Decoration().GetColorDefaultBGAndTile());
    EXPECT_EQ(Decoration().GetCurrentBackgroundSprite(), background);
    // Half the letters shown, to see both faces of the board.
    for (std::size_t index = 0; index < tiles.size(); index += 2)
        tiles[index]->ShowCharacter();
    device.Wait(1);
    EXPECT_TRUE(SavePng(TakeScreenshot(), ViewsFolder() / "decoration-board.png"));

    // Back to the default tile, the board takes its own face again.
    Decoration().ChangeTile(0);
    // Checked with no wait after the change, so the tiles already on the board must be recoloured
    // within the call itself.
    for (const auto& box : GameCore::Instance()->Board().AllTiles())
        EXPECT_EQ(box->colorTextHightLight(), Decoration().GetColorDefaultBGAndTile());
}

TEST_F(DecorationManagerTest, OnlyBackgroundZeroAndTheLessonsComeWithTheGameAndTheOthersFromTheServer)
{
    device.Wait(2);
    std::vector<Sprite> shown;
    // The listener writes to a local vector by reference and is removed through the same owner
    // before the relaunch below.
    GameE().OnChangedBackground.Add(owner, [&shown](const Sprite& background) { shown.push_back(background); });

    // Put on at once, and nothing fetched.
    for (const int id : {DecorationSetting::BGFreeTutorialId, 0}) {
        // The tutorial background goes first because a new player already wears 0; going back to 0
        // is then a real change. No time passes before the checks, so both must be put on within
        // the call.
        Decoration().GetBackground(id, false);
        EXPECT_EQ(Decoration().CurrentBG(), id);
        // Fatal, because back() on an empty vector is undefined.
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back(), Decoration().DecorConfigIns.GetBigBackground(id));
        EXPECT_FALSE(Saves::Exists("background/" + std::to_string(id) + ".png")) << id;
    }

    // Any other waits for its full-size picture from the server's folder, which is kept.
    shown.clear();
    Decoration().GetBackground(5, false);
    player.WaitUntil([] { return Decoration().CurrentBG() == 5; }, "background 5 from the server", 30);
    // The list was cleared before the request, so one entry means that the change was announced
    // once, with no interim picture.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.back().Size(), (Vec2{900, 1600}));
    EXPECT_EQ(Decoration().GetCurrentBackgroundSprite(), shown.back());
    EXPECT_TRUE(Saves::Exists("background/5.png"));

    // Without the catalogue's folder, nothing changes.
    Decoration().DecorConfigCloud.BigBGFolderAssetLink.clear();
    Decoration().GetBackground(6, false);
    // A fixed wait, since no event is expected: background 6 was not fetched earlier, so without
    // the folder it has nowhere to come from.
    device.Wait(2);
    EXPECT_EQ(Decoration().CurrentBG(), 5);
    EXPECT_EQ(shown.size(), 1u);

    // The next launch shows it from its cache as it starts.
    GameE().OnChangedBackground.Remove(owner);
    device.Close();
    device.Launch();
    player.WaitUntil([] { return bool(DecorationManager::Instance()); }, "the decoration's start");
    // A single step instead of a wait for the picture: it must already be there from the saved
    // file.
    device.Step();
    EXPECT_EQ(Decoration().CurrentBG(), 5);
    EXPECT_EQ(Decoration().GetCurrentBackgroundSprite().Size(), (Vec2{900, 1600}));

    // A cache that lost it, or a save from before the backgrounds were fetched: the login brings it back unasked.
    device.Close();
    // remove returns false when there is no such file, so this also proves that the picture was
    // stored at this path.
    ASSERT_TRUE(std::filesystem::remove(folder.Path() / "background" / "5.png"));
    device.Launch();
    player.WaitUntil([] { return bool(DecorationManager::Instance()); }, "the decoration's start");
    // Waits for the sprite and not for the id, because the id is saved and says nothing about
    // whether the picture has arrived.
    player.WaitUntil([] { return bool(Decoration().GetCurrentBackgroundSprite()); }, "background 5 again", 30);
    EXPECT_EQ(Decoration().CurrentBG(), 5);
    EXPECT_TRUE(Saves::Exists("background/5.png"));
    // The picture is fetched again without troubling the player with a message.
    player.ExpectNo("Please connect to the internet");
}

TEST_F(DecorationManagerTest, TextColoursFallBackToTheFirstItemAndABrownForTextThatDoesNotRead)
{
    device.Wait(1);
    // These references are not const: the edits below change the manager's own catalogue in place.
    auto& backgrounds = Decoration().DecorConfigIns.BGConfigGroup.Config.DecorJsonData;
    auto& tiles = Decoration().DecorConfigIns.TileConfigGroup.Config.DecorJsonData;
    backgrounds[0].TextColorForBG = "#112233";
    tiles[0].TextColorForTile = "#445566";
    tiles[1].TextColorForTile = "not a colour";
    // An id past the end and a negative one both take item 0's colour.
    EXPECT_EQ(Decoration().GetColorTextCurrentBackground(999), Color::FromRgb(0x112233));
    EXPECT_EQ(Decoration().GetColorTextCurrentBackground(-5), Color::FromRgb(0x112233));
    EXPECT_EQ(Decoration().GetColorTextCurrentTile(999), Color::FromRgb(0x445566));
    // Item 1 exists but its colour does not parse, so it gets the fixed brown and not item 0's
    // 0x445566. The distinct colours set above tell the two fallbacks apart.
    EXPECT_EQ(Decoration().GetColorTextCurrentTile(1), Color::FromRgb(0x5F3714));
}

TEST_F(DecorationManagerTest, TheRemoteValueSwitchesDecorationForPlayersWhoReachedItAndNamesTheExperiment)
{
    device.Wait(1);
    std::vector<std::string> experiments;
    // Keeps the values of this one property, so the list stays empty unless an experiment is
    // named.
    ServiceE().SetUserProperty.Add(owner, [&](const std::string& name, const std::string& value) {
        if (name == "experiment_id")
            experiments.push_back(value);
    });
    // Nothing is requested from the server here: the value is written to the preference, and the
    // manager is asked what it makes of it.
    const auto fetch = [](int value) {
        Preferences::SetInt(PlayerPrefKey::RemoteConfigEnableDecorLeaderboardKey, value);
        return DecorationManager::Instance()->IsRemoteEnable();
    };
    struct Case {
        int value;
        bool on;
    };
    // 1, 3 and 5 switch decoration on. The even values and -1 leave it off, so being odd is not
    // enough.
    for (const Case& row : {Case{0, false}, Case{1, true}, Case{2, false}, Case{3, true}, Case{4, false}, Case{5, true},
                            Case{6, false}, Case{-1, false}})
        EXPECT_EQ(fetch(row.value), row.on) << row.value;

    // Below level 51 a player who has not been through the tutorial does not have it yet.
    fetch(3);
    // The remote value is on at this point, so the level is what holds decoration back.
    UserProfile::Instance()->SetHighestLevel(40);
    EXPECT_FALSE(Decoration().IsRemoteEnableDecoration());
    UserProfile::Instance()->SetHighestLevel(51);
    EXPECT_TRUE(Decoration().IsRemoteEnableDecoration());
    // Back under the limit, so that the finished tutorial is the one thing that can turn the
    // answer to true.
    UserProfile::Instance()->SetHighestLevel(40);
    Decoration().IsFinishedTutorialFlag = true;
    EXPECT_TRUE(Decoration().IsRemoteEnableDecoration());

    // The fetch stores the served value, 3: on, with no experiment to name.
    fetch(2);
    // The preference was just set to 2, which is off, so the 3 read afterwards must have been
    // written by this call.
    Decoration().HandleFetchedRemoteConfigDone();
    EXPECT_EQ(Preferences::GetInt(PlayerPrefKey::RemoteConfigEnableDecorLeaderboardKey), 3);
    EXPECT_TRUE(Decoration().IsEnableDecoration());
    // The same remote value governs the leaderboard too.
    EXPECT_TRUE(LeaderboardManager::Instance()->IsEnable);
    EXPECT_TRUE(experiments.empty());
}

TEST_F(DecorationManagerTest, NewMarksAreListsOfIdsInThePreferences)
{
    device.Wait(1);
    // Tile 1 was marked before this call; the new id joins at the end of the list.
    Decoration().SetNewItemStatus(DecorGroup::Tile, true, 7);
    EXPECT_EQ(Preferences::GetString(PlayerPrefKey::NewTileList), "1,7");
    Decoration().SetNewItemStatus(DecorGroup::Tile, false, 1);
    EXPECT_EQ(Preferences::GetString(PlayerPrefKey::NewTileList), "7");
    // Spaces around a number are ignored, while the empty entry, the x and the negative id are
    // dropped, which leaves 3 and 4.
    Preferences::SetString(PlayerPrefKey::NewBgList, " 3,, x,-2,4 ");
    EXPECT_EQ(Decoration().GetNewItemStatus(DecorGroup::Background), (std::vector<int>{3, 4}));

    Decoration().SetNewCollectionSeenStatus(DecorGroup::Avatar, true);
    EXPECT_TRUE(Decoration().CanShowCollectionNotiMark(DecorGroup::Avatar));
    // One marked group is enough for the overall mark: it shows with the avatars' mark applied and
    // goes when that alone is cleared.
    Decoration().CheckApplyNotiMarkCollection(true, DecorGroup::Avatar);
    EXPECT_TRUE(Decoration().CanShowCollectionNotiMarkAll());
    Decoration().CheckApplyNotiMarkCollection(false, DecorGroup::Avatar);
    EXPECT_FALSE(Decoration().CanShowCollectionNotiMarkAll());
}

TEST_F(DecorationManagerTest, TheTutorialNamesThePlayerAfterTheirAccount)
{
    device.Wait(1);
    // The id is longer than what the name takes from it: only the last five characters, 12345,
    // follow the prefix.
    Preferences::SetString(PlayerPrefKey::UserIDKey, "ABCDEFGH12345");
    Decoration().SetupTutorialDecoration();
    EXPECT_EQ(Decoration().UserInfoDataIns.Name, "Player_12345");
    EXPECT_EQ(Decoration().TutStep(), DecorTutorialStep::Step2);
    EXPECT_TRUE(Decoration().IsEnableDecoration());
}

TEST_F(DecorationManagerTest, TheCloudCatalogueSetsThePricesAndAppendsItsItemsWithSafePictureNames)
{
    // Long enough for the login to deliver the catalogue, which the next check relies on.
    device.Wait(3);
    // The login brought the served catalogue, and it was kept for a start without the server.
    EXPECT_TRUE(Saves::Exists("DecorSale/tile_config_cache.json"));
    // Counted from the default list, because the working list may already hold the extras that the
    // login brought.
    const std::size_t builtIn = Decoration().DecorConfigIns.TileConfigGroup.DefaultConfig.DecorJsonData.size();

    DecorConfig config;
    // A type is an index into the prices: Type0 costs 250 and Type1 450. Type2 has no entry, and
    // its price reads as 0 below.
    config.DecorPrices.TilePrices = {250, 450};
    config.TileDecorationDatas = {{.Name = "Harbour", .AssetName = "harbour.png"},
                                  {.Name = "Escape", .AssetName = "../../preferences.json"},
                                  {.Name = "Hidden", .AssetName = ".."}};
    // Applying the same catalogue twice must replace the extras and not pile them up: the size is
    // builtIn + 3 after both passes, not builtIn + 6 after the second.
    for (int pass = 0; pass < 2; ++pass) {
        Decoration().ApplyDecorConfig(config, true);
        const auto& tiles = Decoration().GetTileDecorationData();
        ASSERT_EQ(tiles.size(), builtIn + 3);
        EXPECT_EQ(tiles[builtIn].AssetName, "harbour.png");
        // An item with a refused picture name keeps its place and its own name, so the ids after
        // it still match their positions.
        EXPECT_EQ(tiles[builtIn + 1].Name, "Escape");
        EXPECT_EQ(tiles[builtIn + 1].AssetName, "") << "a name that leaves the cache folder is refused";
        EXPECT_EQ(tiles[builtIn + 2].AssetName, "");
        EXPECT_EQ(tiles[builtIn + 2].Id.Value, int(builtIn) + 2);
        EXPECT_TRUE(tiles[builtIn].IsDecorSaleItem.Value);
    }
    EXPECT_EQ(Decoration().DecorConfigIns.GetPrice(DecorGroup::Tile, DecorationType::Type1), 450);
    EXPECT_EQ(Decoration().DecorConfigIns.GetPrice(DecorGroup::Tile, DecorationType::Type2), 0);
    // An extra item's picture has not come: it shows item 0's.
    EXPECT_EQ(Decoration().GetSpriteRef(DecorGroup::Tile, int(builtIn)),
              Decoration().GetSpriteRef(DecorGroup::Tile, 0));
}

} // namespace
} // namespace quorvel
