#include "progression/decoration/DecorSale.h"

#include "engine/storage/Preferences.h"
#include "engine/storage/Saves.h"
#include "game/PlayerPrefKey.h"
#include "game/hubs/GameEvents.h"
#include "game/profile/UserProfile.h"
#include "platform/Platform.h"
#include "platform/local/LocalReachability.h"
#include "progression/decoration/DecorationManager.h"
#include "progression/decoration/DecorationSetting.h"
#include "progression/decoration/UIDecorSalePopUp.h"
#include "progression/decoration/UIDecoration.h"
#include "progression/decoration/UIPopupConfirmDecor.h"
#include "support/driver/GameTest.h"
#include "support/driver/Sight.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/framework/UIWrapper.h"
#include "ui/screens/loading/UILoading.h"

#include <filesystem>

namespace quorvel {
namespace {

// The sale's types as a server could send them; "default" fills what the others leave out.
constexpr const char* Types = R"({"Configs": [
    {"EventId": "default", "Enable": true, "Duration": 72, "NotifyDuration": 24, "AssetFolder": "http://x/files/a/",
     "TileSale": "10,20", "BgSale": "30", "AvatarSale": "", "Title": "SALE", "Banner": "ON SALE",
     "BannerHeight": 150, "SaleTagPosition": "12f, -3.5", "SaleTagScaleModifier": 0.25},
    {"EventId": "spring", "TileSale": "20,30,53", "TileIds": " 14, ,15", "Title": "SPRING SALE"},
    {"EventId": "plain"}]})";

constexpr const char* Schedule = R"({"Schedules": [{"Date": "2027/01/08", "EventId": "spring"},
                                                  {"Date": "2027/01/20", "EventId": "plain"}]})";

TEST(DecorSaleTypes, TakeTheDefaultsGapsAndReadTheirListsAndVectors)
{
    DecorTimelineConfig timeline;
    ASSERT_TRUE(timeline.FromJson(Schedule, {Types}));
    const DecorEventType& spring = *timeline.GetEventTypeById("spring");
    EXPECT_EQ(spring.Title, "SPRING SALE");
    EXPECT_EQ(spring.Banner, "ON SALE");
    EXPECT_EQ(spring.GetTileIds, (std::vector<int>{14, 15}));
    EXPECT_TRUE(spring.GetBgIds.empty());
    EXPECT_EQ(spring.TileSalePercents, (std::vector<float>{0.2f, 0.3f, 0.53f}));
    EXPECT_FLOAT_EQ(spring.BannerHeight, 150);
    EXPECT_FLOAT_EQ(spring.SaleTagScaleModifier, 0.25f);
    EXPECT_FLOAT_EQ(spring.GetSaleTagPosition.x, 12);
    EXPECT_FLOAT_EQ(spring.GetSaleTagPosition.y, -3.5f);
    // A tier the list lacks has no cut; the group decides the list.
    EXPECT_FLOAT_EQ(spring.GetSale(DecorGroup::Tile, 2), 0.53f);
    EXPECT_FLOAT_EQ(spring.GetSale(DecorGroup::Background, 0), 0.3f);
    EXPECT_FLOAT_EQ(spring.GetSale(DecorGroup::Background, 1), 0);
    EXPECT_FLOAT_EQ(spring.GetSale(DecorGroup::Avatar, 0), 0);

    // 10,20 for tiles, 30 for backgrounds and nothing for avatars: the largest cut is 0.3.
    const DecorEventType& plain = *timeline.GetEventTypeById("plain");
    EXPECT_FLOAT_EQ(plain.MaxSale(), 0.3f);
    EXPECT_EQ(DecorEventType{}.MaxSale(), 0);

    // The notification hours come before the start: the occurrence is current from then.
    EXPECT_FALSE(timeline.GetEventInTime(DateTime(2027, 1, 6, 23)));
    EXPECT_TRUE(timeline.GetEventInTime(DateTime(2027, 1, 7, 1)));
    EXPECT_EQ(timeline.GetEventInTime(DateTime(2027, 1, 10, 23))->DataId(), "spring_20270108");
    EXPECT_FALSE(timeline.GetEventInTime(DateTime(2027, 1, 11, 1)));
}

TEST(DecorSaleTypes, AListThatDoesNotReadOrACutBeyondTheWholeSpoilsTheText)
{
    for (const char* bad :
         {R"("TileIds": "1,2x")", R"("BgSale": "20,,3.5")", R"("TileSale": "120")", R"("AvatarSale": "-10")"}) {
        DecorTimelineConfig timeline;
        const std::string types = std::string(R"({"Configs": [{"EventId": "fine", "Enable": true, "Duration": 72},)") +
                                  R"({"EventId": "spring", "Enable": true, "Duration": 72, )" + bad + "}]}";
        timeline.FromJson(Schedule, {types});
        EXPECT_FALSE(timeline.IsEventTypesReady()) << bad;
        EXPECT_FALSE(timeline.GetEventInTime(DateTime(2027, 1, 9)));
    }
}

/// The fourth day of the schedule's fortnight, when the served sale runs, with a player who has been taught the store.
class DecorSaleGameTest : public GameTest {
protected:
    DecorSaleGameTest() : GameTest({540, 960}, DateTime(2027, 1, 9, 10)) {}

    static DecorationManager& Decoration() { return *DecorationManager::Instance(); }

    void SetUpTaughtPlayer(int coins)
    {
        device.Wait(2);
        Preferences::SetInt(PlayerPrefKey::RemoteConfigEnableDecorLeaderboardKey, 3);
        Preferences::SetInt(DecorationSetting::DecorTutFinishedKey, 1);
        Decoration().IsFinishedTutorialFlag = true;
        Decoration().HandleFetchedRemoteConfigDone();
        UserProfile::Instance()->SetCoin(coins);
        player.WaitUntil([] { return Decoration().IsEventWorking(); }, "the sale and its pictures are ready", 60);
    }

    /// The first item of the open tab of the store that shows, of the second tier and not the sale's own; none when
    /// none is.
    static Ref<DecorObject> ShownTier2Item()
    {
        const UIDecoration& screen = *UIWrapper::GetUI<UIDecoration>(UIType::DecorationUI);
        const auto tier2 = std::ranges::find_if(screen.DecorScroller->cells, [](const Ref<DecorObject>& cell) {
            return cell->ObjectDetails->IsActiveSelf() && cell->itemData.Type == DecorationType::Type2 &&
                   !cell->itemData.IsDecorSaleItem;
        });
        return tier2 != screen.DecorScroller->cells.end() ? *tier2 : Ref<DecorObject>();
    }
};

TEST_F(DecorSaleGameTest, TheSaleIsIntroducedOnceAndLowersThePricesInTheStore)
{
    SetUpTaughtPlayer(5000);
    ASSERT_TRUE(Decoration().CurrentEvent);
    EXPECT_EQ(Decoration().CurrentEvent->EventId, "ds_meadow");
    EXPECT_TRUE(Decoration().GetCurrentEventTexture(DecorSaleAsset::popup));
    EXPECT_TRUE(Decoration().GetCurrentEventTexture(DecorSaleAsset::banner));
    const DecorationConfig& prices = Decoration().DecorConfigIns;
    EXPECT_EQ(prices.GetPrice(DecorGroup::Tile, DecorationType::Type2), 800);
    EXPECT_EQ(prices.GetPrice(DecorGroup::Background, DecorationType::Type0), 320);
    EXPECT_GT(Decoration().GetTimeLeft().Ticks, 0);
    // The notification plan asks for the days on which a sale starts.
    EXPECT_TRUE(Decoration().CanPushNotif(DateTime(2027, 1, 8)));
    EXPECT_FALSE(Decoration().CanPushNotif(DateTime(2027, 1, 9)));

    Decoration().CheckAfterRefreshSchedule();
    player.Expect("MEADOW SALE");
    player.Expect("50%");
    EXPECT_TRUE(Decoration().UserInfoDataIns.EventData.Introduced);
    EXPECT_TRUE(SequenceFunctionMgr::Instance()->IsRunningFunc(SeqFuncType::DecorSalePopup));
    player.Tap("Close");
    player.ExpectNo("MEADOW SALE");
    EXPECT_FALSE(SequenceFunctionMgr::Instance()->IsQueuedFunc(SeqFuncType::DecorSalePopup));

    // Once an occurrence, across a launch too.
    device.Close();
    device.Launch();
    device.Wait(2);
    player.WaitUntil([] { return Decoration().IsEventWorking(); }, "the sale again", 60);
    EXPECT_FALSE(Decoration().CanIntroduce());

    // The store shows the banner, the cut on each item, the sale price and the normal one struck through; the
    // store's mark goes once a tab of it was opened.
    EXPECT_TRUE(Decoration().CanShowNotiMarkAll());
    UIWrapper::OpenDecoration(false, false);
    player.Expect("DECOR SALE");
    EXPECT_TRUE(Decoration().UserInfoDataIns.EventData.TrackedStartDecor);
    EXPECT_FALSE(Decoration().CanShowNotiMarkAll());
    EXPECT_TRUE(Decoration().CanShowNotiMark(DecorGroup::Tile));
    player.Tap("Tiles");
    // The grid comes back with the tab's items as it fades in.
    device.Wait(1);
    const Ref<DecorObject> tier2 = ShownTier2Item();
    ASSERT_TRUE(tier2);
    EXPECT_EQ(tier2->TxtGold->Text(), "800");
    EXPECT_EQ(tier2->TxtGoldBeforeSale->Text(), "1600");
    EXPECT_TRUE(tier2->ObjGoldBeforeSale->IsActiveSelf());
    EXPECT_EQ(tier2->TxtSaleTag->Text(), "50%\nOFF");
    EXPECT_TRUE(tier2->ObjSaleTag->IsActiveSelf());

    // Its end turns the store back within a second and closes a purchase that was open.
    tier2->OnClick();
    player.Expect("CONFIRM PURCHASE");
    player.Expect("1600");
    device.SkipDays(3);
    device.Wait(2);
    EXPECT_FALSE(Decoration().IsEventWorking());
    EXPECT_FALSE(UIWrapper::IsUIOpening(UIType::UIPopupConfirmDecor));
    player.ExpectNo("DECOR SALE");
    const Ref<DecorObject> after = ShownTier2Item();
    ASSERT_TRUE(after);
    EXPECT_EQ(after->TxtGold->Text(), "1600");
    EXPECT_FALSE(after->ObjGoldBeforeSale->IsActiveSelf());
}

TEST_F(DecorSaleGameTest, TheCataloguesExtraItemsAndBackgroundComeFromTheServerAndStayCached)
{
    // The sale works only once the pictures of its own items are here.
    SetUpTaughtPlayer(5000);
    DecorationConfig& catalogue = Decoration().DecorConfigIns;
    ASSERT_EQ(catalogue.TileConfigGroup.Sprites.size(), 16u) << "two extra tiles after the fourteen built in";
    for (const int tile : {14, 15}) {
        EXPECT_TRUE(Decoration().IsDecorItemInCurrentEventSale(DecorGroup::Tile, tile));
        EXPECT_TRUE(catalogue.TileConfigGroup.Sprites[std::size_t(tile)]) << tile;
        EXPECT_NE(catalogue.GetImgTile(tile), catalogue.GetImgTile(0)) << "its own picture, not item 0's";
    }
    EXPECT_NE(catalogue.GetImgThumb(19), catalogue.GetImgThumb(0));
    EXPECT_NE(catalogue.GetImgAvatar(4), catalogue.GetImgAvatar(0));

    // The extra background's full-size picture is fetched as it is put on.
    const Lifetime watcher;
    Sprite shown;
    GameE().OnChangedBackground.Add(watcher, [&shown](const Sprite& background) { shown = background; });
    Decoration().GetBackground(19, false);
    player.WaitUntil([&shown] { return Decoration().CurrentBG() == 19 && bool(shown); }, "the extra background", 30);
    EXPECT_EQ(shown.Size(), (Vec2{900, 1600}));

    // The next launch finds it all in the caches, before the server is asked.
    device.Close();
    device.Launch();
    device.Wait(1);
    EXPECT_EQ(Decoration().CurrentBG(), 19);
    for (const char* file : {"DecorSale/TilesCache/tile_plum.png", "DecorSale/BGsCache/bg_plum_meadow.png",
                             "DecorSale/AvatarsCache/avatar_star.png", "background/19.png"})
        EXPECT_TRUE(Saves::Exists(file)) << file;
}

TEST_F(DecorSaleGameTest, ABackgroundThatDoesNotComeLeavesTheOneInUseAndTurnsTheScreenBackToTheBackgrounds)
{
    SetUpTaughtPlayer(0);
    Decoration().AddDecorationId(DecorGroup::Background, 19);
    UIWrapper::OpenDecoration(false, false);
    player.Tap("Collection");
    player.Tap("Tiles");
    const UIDecoration& screen = *UIWrapper::GetUI<UIDecoration>(UIType::DecorationUI);
    const auto reachability = std::dynamic_pointer_cast<LocalReachability>(Platform().reachability);
    ASSERT_TRUE(reachability);

    // Offline: the player is told at once, and nothing waits behind a loading overlay.
    reachability->SetReachable(false);
    Decoration().GetBackground(19, false);
    player.Expect("Please connect to the internet");
    EXPECT_EQ(Decoration().CurrentBG(), 0);
    EXPECT_EQ(screen.LastGroup(), DecorGroup::Background);
    EXPECT_FALSE(screen.IsStoreTab());

    const Ref<UILoading> loading = UIWrapper::GetUILoading();
    EXPECT_TRUE(!loading || !loading->Object().IsActive());
    player.Tap("OK");

    // Online, a picture that the server does not have fails the same way, without the popup.
    reachability->SetReachable(true);
    player.Tap("Tiles");
    Decoration().GetBackground(40, false);
    player.WaitUntil([&screen] { return screen.LastGroup() == DecorGroup::Background; }, "the backgrounds again", 30);
    player.ExpectNo("Please connect to the internet");
    EXPECT_EQ(Decoration().CurrentBG(), 0);

    // Back online, the same background comes and is put on.
    Decoration().GetBackground(19, false);
    player.WaitUntil([] { return Decoration().CurrentBG() == 19; }, "the extra background", 30);
}

TEST_F(DecorSaleGameTest, ASalePopupThatRunsOutEndsOnlyItsOwnTurn)
{
    SetUpTaughtPlayer(0);
    SequenceFunctionMgr& flows = *SequenceFunctionMgr::Instance();
    player.WaitUntil([&flows] { return flows.IsRunningFunc(SeqFuncType::NONE); }, "the entrance's flow ends");
    Decoration().TriggerIntroduceFlow();
    player.Expect("MEADOW SALE");
    // Another flow waits behind it; the sale runs out with the popup open.
    flows.OpenFunction(SeqFuncType::DailyReward);
    device.SkipDays(3);
    device.Wait(2);
    player.ExpectNo("MEADOW SALE");
    EXPECT_TRUE(flows.IsRunningFunc(SeqFuncType::DailyReward));
}

TEST_F(DecorSaleGameTest, ACutOfFiftyThreePercentReadsFiftyThree)
{
    // The next occurrence, a fortnight on, cuts its dearest tiles by 53 %, a fraction just under it in single
    // precision.
    SetUpTaughtPlayer(5000);
    device.SkipDays(14);
    player.WaitUntil([] { return Decoration().IsEventWorking() && Decoration().CurrentEvent->EventId == "ds_harbour"; },
                     "the harbour sale and its pictures are ready", 60);
    SequenceFunctionMgr& flows = *SequenceFunctionMgr::Instance();
    player.WaitUntil([&flows] { return flows.IsRunningFunc(SeqFuncType::NONE); }, "the start's flows end", 60);
    Decoration().TriggerIntroduceFlow();
    player.Expect("53%");
    player.Tap("Close");

    UIWrapper::OpenDecoration(false, false);
    player.Tap("Tiles");
    // The grid comes back with the tab's items as it fades in.
    device.Wait(1);
    const Ref<DecorObject> tier2 = ShownTier2Item();
    ASSERT_TRUE(tier2);
    EXPECT_EQ(tier2->TxtSaleTag->Text(), "53%\nOFF");
    tier2->OnClick();
    player.Expect("CONFIRM PURCHASE");
    player.Expect("53%");
}

TEST_F(DecorSaleGameTest, AnEventTypeWhoseIdLeavesTheCacheFolderGetsNoPictures)
{
    SetUpTaughtPlayer(0);
    const std::string assetFolder = Decoration().CurrentEvent->Type().AssetFolder;
    const std::string types = R"({"Configs": [{"EventId": "../../escaped", "Enable": true, "Duration": 72, )"
                              R"("AssetFolder": ")" +
                              assetFolder + R"(", "TileSale": "50"}]})";
    Decoration().TimelineConfig.FromJson(R"({"Schedules": [{"Date": "2027/01/09", "EventId": "../../escaped"}]})",
                                         {types});
    Decoration().RefreshSchedule();
    device.Wait(3);
    ASSERT_TRUE(Decoration().CurrentEvent);
    EXPECT_EQ(Decoration().CurrentEvent->EventId, "../../escaped");
    EXPECT_FALSE(Decoration().IsCurrentEventAssetReady());
    EXPECT_FALSE(Decoration().IsEventWorking());
    EXPECT_EQ(Decoration().DecorConfigIns.GetPrice(DecorGroup::Tile, DecorationType::Type0), 300);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path()))
        EXPECT_EQ(entry.path().string().find("escaped"), std::string::npos) << entry.path();
}

} // namespace
} // namespace quorvel
