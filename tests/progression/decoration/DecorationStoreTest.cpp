#include "engine/storage/Preferences.h"
#include "game/PlayerPrefKey.h"
#include "game/board/ResultDisplay.h"
#include "game/board/tiles/BoxComponent.h"
#include "game/play/GameCore.h"
#include "game/profile/UserProfile.h"
#include "progression/decoration/DecorationManager.h"
#include "progression/decoration/DecorationSetting.h"
#include "progression/decoration/UIDecoration.h"
#include "progression/decoration/UIPopupConfirmDecor.h"
#include "progression/leaderboards/LeaderboardManager.h"
#include "support/driver/GameTest.h"
#include "support/driver/Sight.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/framework/UIWrapper.h"

#include <algorithm>

namespace quorvel {
namespace {

class DecorationStoreTest : public GameTest {
protected:
    static DecorationManager& Decoration() { return *DecorationManager::Instance(); }
    static UserProfile& Profile() { return *UserProfile::Instance(); }
    static UIPopupConfirmDecor& Popup() { return *UIWrapper::GetUI<UIPopupConfirmDecor>(UIType::UIPopupConfirmDecor); }

    /// A player who has been through the tutorial, with decoration served on and coins to spend.
    void SetUpDecorationOn(int coins)
    {
        device.Wait(2);
        Preferences::SetInt(PlayerPrefKey::RemoteConfigEnableDecorLeaderboardKey, 3);
        Preferences::SetInt(DecorationSetting::DecorTutFinishedKey, 1);
        Decoration().IsFinishedTutorialFlag = true;
        Decoration().HandleFetchedRemoteConfigDone();
        Profile().SetCoin(coins);
        device.Wait(1);
        ASSERT_TRUE(Decoration().IsEnableDecoration());
    }

    /// Buys the store item shown under `name` in the group's tab, and puts it on.
    void BuyAndUse(const char* groupTab, const char* name)
    {
        player.Tap(groupTab);
        player.Tap(name);
        player.Expect("CONFIRM PURCHASE");
        player.Tap("Buy");
        player.Expect("SUCCESSFUL");
        player.Tap("UseNow");
        // The item flies to the card first, and is put on as it lands.
        device.Wait(2);
    }
};

TEST_F(DecorationStoreTest, APlayerBuysATileAndABackgroundWithCoinsAndSeesTheBoardDrawnWithThem)
{
    SetUpDecorationOn(2000);
    player.Tap("Decoration");
    player.Expect("Store");
    // The store offers what is not owned yet: the free tile is not there.
    player.Tap("Tiles");
    player.ExpectNo("Honey");

    BuyAndUse("Tiles", "Mint");
    EXPECT_EQ(Profile().Coin(), 2000 - 300);
    EXPECT_EQ(Decoration().CurrentTile(), 1);
    EXPECT_TRUE(Decoration().IsDecorItemBought(DecorGroup::Tile, 1));
    // Bought, it has left the store.
    player.Tap("Tiles");
    player.ExpectNo("Mint");

    BuyAndUse("Backgrounds", "Pine dusk");
    EXPECT_EQ(Profile().Coin(), 2000 - 300 - 400);
    player.WaitUntil([] { return Decoration().CurrentBG() == 1; }, "the background from the server", 30);

    // The collection shows them, the tile worn with its tick.
    player.Tap("Collection");
    player.Tap("Tiles");
    player.Expect("Mint");
    player.Expect("Honey");

    UIWrapper::CloseUI(UIType::DecorationUI);
    device.Wait(1);
    player.Tap("Play");
    device.Wait(3);
    const Sprite tile = Decoration().GetSpriteRef(DecorGroup::Tile, 1);
    ASSERT_FALSE(GameCore::Instance()->Board().AllTiles().empty());
    for (const auto& box : GameCore::Instance()->Board().AllTiles())
        EXPECT_EQ(box->GetImageTileBox(), tile);
    EXPECT_EQ(Decoration().GetCurrentBackgroundSprite().Size(), (Vec2{900, 1600})) << "its full-size picture";
}

TEST_F(DecorationStoreTest, ThePlayersCardWearsTheTrophyOfTheirRankWithoutItsNumber)
{
    SetUpDecorationOn(0);
    Profile().SetBrilliancePoint(9000);
    for (const auto& [rank, trophy] : {std::pair{2, true}, std::pair{4, false}}) {
        LeaderboardManager::Instance()->UserRankTemp = rank;
        UIWrapper::OpenDecoration(false, false);
        player.Expect("Store");
        const PlayerCard& card = *UIWrapper::GetUI<UIDecoration>(UIType::DecorationUI)->Card;
        EXPECT_FALSE(card.TxtRank->Object().IsActiveSelf()) << rank;
        EXPECT_EQ(card.ImgTrophy->Object().IsActiveSelf(), trophy) << rank;
        EXPECT_TRUE(card.ImgPlayerTitle->Object().IsActiveSelf()) << rank;
        UIWrapper::CloseUI(UIType::DecorationUI);
        device.Wait(1);
    }
}

TEST_F(DecorationStoreTest, TheCardTakesANameOfOneToEighteenCharactersWithoutTheSpacesAround)
{
    SetUpDecorationOn(0);
    UIWrapper::OpenDecoration(false, false);
    player.Expect("Store");
    PlayerCard& card = *UIWrapper::GetUI<UIDecoration>(UIType::DecorationUI)->Card;
    const auto rename = [&](const std::string& typed) {
        card.FieldName->SetText(typed);
        card.HandleEndEditName();
        device.Wait(1);
    };
    rename("  Eighteen letters  ");
    EXPECT_EQ(Decoration().UserInfoDataIns.Name, "Eighteen letters");
    rename("Abcdefghijklmnopqr");
    EXPECT_EQ(Decoration().UserInfoDataIns.Name, "Abcdefghijklmnopqr");
    player.ExpectNo("INVALID");

    // Nineteen, or nothing but spaces: the name stays, and the field shows the one the card was set up with.
    for (const std::string refused : {"Abcdefghijklmnopqrs", "   "}) {
        rename(refused);
        EXPECT_EQ(Decoration().UserInfoDataIns.Name, "Abcdefghijklmnopqr") << refused;
        EXPECT_EQ(card.FieldName->Text(), "Player_") << refused;
        player.Expect("INVALID");
        player.Tap("OK");
    }
}

TEST_F(DecorationStoreTest, TheCardsPicturesOpenTheirGroupsInTheCollectionAndBumpWhenTheirItemChanges)
{
    SetUpDecorationOn(0);
    UIWrapper::OpenDecoration(false, false);
    device.Wait(1);
    UIDecoration& screen = *UIWrapper::GetUI<UIDecoration>(UIType::DecorationUI);
    PlayerCard& card = *screen.Card;
    struct Case {
        DecorGroup group;
        const char* target;
    };
    // The background lies under the rest of the card, and is pressed where nothing else stands.
    for (const Case& c : {Case{DecorGroup::Tile, "CardTile"}, Case{DecorGroup::Avatar, "CardAvatar"},
                          Case{DecorGroup::Background, nullptr}}) {
        if (c.target)
            player.Tap(c.target);
        else
            card.onClickDecorItem(c.group);
        device.Wait(1);
        EXPECT_FALSE(screen.IsStoreTab()) << int(c.group);
        EXPECT_EQ(screen.LastGroup(), c.group);
        EXPECT_EQ(screen.DecorScroller->cells.front()->itemGroup, c.group);
        UIWrapper::ReloadUIDecoration();
        device.Wait(1);
        ASSERT_TRUE(screen.IsStoreTab());
    }

    // Put on from anywhere, a background shows on the card in its small picture, not the full one that came with the
    // change, and the card bumps.
    const float rest = card.Object().LocalScale().x;
    const DecorationConfig& catalogue = Decoration().DecorConfigIns;
    const Sprite full = catalogue.GetImgTile(3);
    Decoration().ChangeBackground(5, full);
    device.Wait(0.15f);
    EXPECT_EQ(card.ImgBackground->Picture, catalogue.GetImgThumb(5));
    EXPECT_NE(card.ImgBackground->Picture, full);
    EXPECT_GT(card.Object().LocalScale().x, rest);
    device.Wait(1);
    EXPECT_FLOAT_EQ(card.Object().LocalScale().x, rest);

    // A name longer than the rows show is edited whole, and an edit that changes nothing keeps it whole.
    Decoration().ChangeName("Fifteen letters");
    UIWrapper::ReloadUIDecoration();
    device.Wait(1);
    EXPECT_EQ(card.FieldName->Text(), "Fifteen letters");
    card.HandleEndEditName();
    EXPECT_EQ(Decoration().UserInfoDataIns.Name, "Fifteen letters");
}

TEST_F(DecorationStoreTest, TheHomeScreenShowsTheStoreLockedFromLevelThirteen)
{
    device.Wait(2);
    Preferences::SetInt(PlayerPrefKey::RemoteConfigEnableDecorLeaderboardKey, 3);
    Profile().SetHighestLevel(12);
    Decoration().HandleFetchedRemoteConfigDone();
    device.Wait(1);
    player.ExpectNo("Decor");

    Profile().SetHighestLevel(13);
    Decoration().HandleFetchedRemoteConfigDone();
    device.Wait(1);
    ASSERT_FALSE(Decoration().IsEnableDecoration());
    player.Expect("Decor");
    player.Expect("🔒");
    // Locked, it opens nothing.
    player.Tap("Decoration");
    device.Wait(1);
    EXPECT_FALSE(UIWrapper::IsUIOpening(UIType::DecorationUI));
}

TEST_F(DecorationStoreTest, ThePopupChargesOnceForWhatItShowsAndSendsThePoorToTheShop)
{
    SetUpDecorationOn(450);
    player.Tap("Decoration");
    player.Tap("Tiles");
    player.Tap("Mint");
    player.Tap("Buy");
    // A second tap while the panel turns charges nothing more.
    EXPECT_FALSE(Popup().BtnBuy->IsInteractable());
    Popup().OnBtnConfirmBuy();
    device.Wait(1);
    EXPECT_EQ(Profile().Coin(), 150);
    EXPECT_EQ(Decoration().GetBoughtDecorItemIds(DecorGroup::Tile), (std::vector<int>{1, 0, 13}));
    player.Tap("Close");

    // Too few coins left for the next one: the shop's way.
    player.Tap("Tiles");
    player.Tap("Sky");
    player.Expect("NOT ENOUGH COINS");
    player.Expect("Get coins");
    player.Tap("Close");

    // An item that this catalogue does not have is not for sale, whatever the card showed.
    const DecorationData unknown{.Id = 99, .Type = DecorationType::Type0, .Name = "Elsewhere"};
    Profile().SetCoin(5000);
    UIWrapper::OpenPopupConfirmDecor(PopupDecorType::Confirm, DecorGroup::Tile, {}, unknown,
                                     OpenUIPopupConfirmDecorFrom::Leaderboard);
    device.Wait(1);
    player.Tap("Buy");
    player.Expect("SPECIAL ITEM");
    EXPECT_EQ(Profile().Coin(), 5000);
    player.Tap("OK");
    EXPECT_EQ(Decoration().GetBoughtDecorItemIds(DecorGroup::Tile), (std::vector<int>{1, 0, 13}));
}

TEST_F(DecorationStoreTest, AnItemBoughtAndNotPutOnWaitsInTheCollectionMarkedNewUntilItIsTapped)
{
    SetUpDecorationOn(1000);
    player.Tap("Decoration");
    player.Tap("Tiles");
    player.Tap("DecorSky");
    player.Tap("Buy");
    player.Expect("SUCCESSFUL");
    // Closed rather than put on, it flies to the collection's tab and waits there.
    player.Tap("Close");
    device.Wait(2);
    UIDecoration& screen = *UIWrapper::GetUI<UIDecoration>(UIType::DecorationUI);
    const auto badge = [](const Ref<kit::TagView>& tag) { return tag->Label->Text(); };
    EXPECT_EQ(Decoration().GetNewItemStatus(DecorGroup::Tile), (std::vector<int>{1, 2}));
    EXPECT_EQ(badge(screen.TopTabs->Tab(1)->Badge), "!");
    EXPECT_EQ(Decoration().CurrentTile(), 0) << "not put on";

    // In the collection the tiles' segment carries the mark until it is opened; the tile is tagged until it is tapped.
    player.Tap("Backgrounds");
    player.Tap("Collection");
    device.Wait(1);
    EXPECT_EQ(badge(screen.SegmentTileOn->ObjMark), "!");
    EXPECT_EQ(badge(screen.SegmentAvatarOn->ObjMark), "");
    player.Tap("Tiles");
    device.Wait(1);
    EXPECT_EQ(badge(screen.SegmentTileOn->ObjMark), "");
    EXPECT_EQ(badge(screen.TopTabs->Tab(1)->Badge), "");
    const auto sky = std::ranges::find_if(screen.DecorScroller->cells,
                                          [](const Ref<DecorObject>& cell) { return cell->itemData.Id == 2; });
    ASSERT_NE(sky, screen.DecorScroller->cells.end());
    EXPECT_EQ(badge((*sky)->ObjNewTag), "NEW");
    player.Tap("DecorSky");
    device.Wait(1);
    EXPECT_EQ(Decoration().CurrentTile(), 2);
    EXPECT_EQ(badge((*sky)->ObjNewTag), "");
    EXPECT_EQ(Decoration().GetNewItemStatus(DecorGroup::Tile), (std::vector<int>{1}));
}

TEST_F(DecorationStoreTest, TheScreenTakesOrEndsOnlyItsOwnQueueEntry)
{
    SetUpDecorationOn(0);
    SequenceFunctionMgr& flows = *SequenceFunctionMgr::Instance();
    player.WaitUntil([&flows] { return flows.IsRunningFunc(SeqFuncType::NONE); }, "the entrance's flow ends");

    // Opened while another flow runs, the screen waits behind it; closed before its turn, its entry is withdrawn and
    // the other flow goes on.
    flows.OpenFunction(SeqFuncType::DailyReward);
    ASSERT_TRUE(flows.IsRunningFunc(SeqFuncType::DailyReward));
    UIWrapper::OpenDecoration(false, false);
    device.Wait(1);
    EXPECT_TRUE(flows.IsQueuedFunc(SeqFuncType::Decoration));
    UIWrapper::CloseUI(UIType::DecorationUI);
    device.Wait(1);
    EXPECT_TRUE(flows.IsRunningFunc(SeqFuncType::DailyReward));
    EXPECT_FALSE(flows.IsQueuedFunc(SeqFuncType::Decoration));

    // Its turn come while it shows, it holds the queue, and gives it back as it goes.
    UIWrapper::OpenDecoration(false, false);
    device.Wait(1);
    flows.CloseFunction();
    EXPECT_TRUE(flows.IsRunningFunc(SeqFuncType::Decoration));
    UIWrapper::CloseUI(UIType::DecorationUI);
    device.Wait(1);
    EXPECT_TRUE(flows.IsRunningFunc(SeqFuncType::NONE));
}

TEST_F(DecorationStoreTest, TheGridHoldsThreeItemsARowAndAnEmptyStoreSaysSo)
{
    SetUpDecorationOn(0);
    // Avatars: two owned, two in the store; owning them all empties it.
    EXPECT_EQ(DecorationScroller::BuildList(true, DecorGroup::Avatar).size(), 2U);
    UIWrapper::OpenDecoration(false, false);
    device.Wait(1);
    player.Tap("Avatars");
    player.ExpectNo("You own every item here!");
    Decoration().AddDecorationId(DecorGroup::Avatar, 2);
    Decoration().AddDecorationId(DecorGroup::Avatar, 3);
    UIWrapper::ReloadUIDecoration();
    device.Wait(1);
    player.Tap("Avatars");
    player.Expect("You own every item here!");

    // The collection: most recent first, then three a row with the last row's spare cells empty.
    const std::vector<DecorationData> owned = DecorationScroller::BuildList(false, DecorGroup::Avatar);
    ASSERT_EQ(owned.size(), 4U);
    EXPECT_EQ(owned.front().Id, 3);
    player.Tap("Collection");
    player.Tap("Avatars");
    device.Wait(1);
    const DecorationScroller& grid = *UIWrapper::GetUI<UIDecoration>(UIType::DecorationUI)->DecorScroller;
    ASSERT_EQ(grid.cells.size(), 6U);
    for (std::size_t k = 0; k < grid.cells.size(); ++k)
        EXPECT_EQ(grid.cells[k]->ObjectDetails->IsActiveSelf(), k < 4) << k;
}

TEST_F(DecorationStoreTest, EveryCellShowsItsItemWholeInsideTheGrid)
{
    SetUpDecorationOn(0);
    UIWrapper::OpenDecoration(false, false);
    device.Wait(1);
    DecorationScroller& grid = *UIWrapper::GetUI<UIDecoration>(UIType::DecorationUI)->DecorScroller;
    // The store holds what is not owned, the collection what is: between them, every item.
    int shown = 0;
    for (const bool isStore : {true, false}) {
        for (const DecorGroup group : {DecorGroup::Background, DecorGroup::Tile, DecorGroup::Avatar}) {
            grid.Init(isStore, group);
            device.Wait(0.5f);
            // The list's mask cuts what reaches past its sides.
            const Rect list = grid.Object().WorldRect();
            for (const Ref<DecorObject>& cell : grid.cells) {
                if (!cell->ObjectDetails->IsActiveSelf())
                    continue;
                ++shown;
                const std::string name = cell->TxtId->Text();
                const Rect rect = cell->ObjectDetails->WorldRect();
                EXPECT_GE(rect.min.x, list.min.x) << name;
                EXPECT_LE(rect.max.x, list.max.x) << name;
                EXPECT_FALSE(cell->TxtId->Overflows()) << name;
            }
        }
    }
    EXPECT_EQ(shown, 19 + 14 + 4);
}

TEST_F(DecorationStoreTest, AGroupsSegmentWidensWithItsTitleOnceTheOthersHaveClosedAndItsItemsFadeIn)
{
    SetUpDecorationOn(0);
    UIWrapper::OpenDecoration(false, false);
    device.Wait(1);
    UIDecoration& screen = *UIWrapper::GetUI<UIDecoration>(UIType::DecorationUI);
    const DecorationScroller& grid = *screen.DecorScroller;
    const auto widths = [&screen] {
        std::vector<float> shown;
        for (const DecorGroup group : {DecorGroup::Background, DecorGroup::Tile, DecorGroup::Avatar})
            shown.push_back(screen.Segment(group)->Object().SizeDelta().x);
        return shown;
    };
    const float wide = screen.SegmentTileOn->MaxSegmentWidth;
    const float narrow = screen.SegmentTileOn->MinSegmentWidth;
    ASSERT_GT(wide, narrow);
    // A new screen opens on the backgrounds: only their segment is wide and titled, and it takes no tap.
    EXPECT_EQ(widths(), (std::vector{wide, narrow, narrow}));
    EXPECT_TRUE(Sight().Shows("Backgrounds"));
    EXPECT_FALSE(Sight().Shows("Tiles"));
    EXPECT_FALSE(screen.SegmentBackgroundOn->IsInteractable());
    EXPECT_TRUE(screen.SegmentTileOn->IsInteractable());

    // The tiles chosen: the grid goes at once, and all three segments close first.
    screen.OnClickMiddleBtn(DecorGroup::Tile);
    EXPECT_EQ(grid.FadeGroup->Alpha, 0);
    EXPECT_TRUE(grid.cells.empty());
    device.Wait(0.18f);
    EXPECT_EQ(widths(), (std::vector{narrow, narrow, narrow}));
    EXPECT_FALSE(Sight().Shows("Backgrounds"));
    EXPECT_FALSE(Sight().Shows("Tiles"));
    EXPECT_EQ(screen.LastGroup(), DecorGroup::Tile);
    // Meanwhile the tiles come, fading in.
    ASSERT_FALSE(grid.cells.empty());
    EXPECT_EQ(grid.cells.front()->itemGroup, DecorGroup::Tile);
    EXPECT_GT(grid.FadeGroup->Alpha, 0);
    EXPECT_LT(grid.FadeGroup->Alpha, 1);

    // 0.2 seconds after the choice the tiles' segment opens, in an eighth of a second.
    device.Wait(0.25f);
    EXPECT_EQ(widths(), (std::vector{narrow, wide, narrow}));
    EXPECT_EQ(screen.LastGroup(), DecorGroup::Tile);
    EXPECT_TRUE(Sight().Shows("Tiles"));
    device.Wait(0.3f);
    EXPECT_EQ(grid.FadeGroup->Alpha, 1);

    // Kept and opened again, it shows the group it showed last.
    UIWrapper::CloseUI(UIType::DecorationUI);
    device.Wait(1);
    UIWrapper::OpenDecoration(false, false);
    device.Wait(1);
    EXPECT_EQ(screen.LastGroup(), DecorGroup::Tile);
    EXPECT_EQ(widths(), (std::vector{narrow, wide, narrow}));
    EXPECT_EQ(grid.cells.front()->itemGroup, DecorGroup::Tile);
    // And a tap on another group's segment turns the grid to it.
    player.Tap("Backgrounds");
    device.Wait(1);
    EXPECT_EQ(widths(), (std::vector{wide, narrow, narrow}));
    EXPECT_EQ(grid.cells.front()->itemGroup, DecorGroup::Background);
}

TEST_F(DecorationStoreTest, AClosedScreenHoldsNoCellsAndFillsItsGridAgainWhenItOpens)
{
    SetUpDecorationOn(0);
    UIWrapper::OpenDecoration(false, false);
    device.Wait(1);
    player.Expect("Pine dusk");
    const DecorationScroller& grid = *UIWrapper::GetUI<UIDecoration>(UIType::DecorationUI)->DecorScroller;
    EXPECT_FALSE(grid.cells.empty());

    UIWrapper::CloseUI(UIType::DecorationUI);
    device.Wait(1);
    EXPECT_TRUE(grid.cells.empty());
    EXPECT_EQ(grid.Content->ChildCount(), 0);

    UIWrapper::OpenDecoration(false, false);
    device.Wait(1);
    player.Expect("Pine dusk");
    EXPECT_FALSE(grid.cells.empty());
}

} // namespace
} // namespace quorvel
