#include "engine/canvas/Canvas.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/Particles.h"
#include "engine/text/TextLabel.h"
#include "engine/widgets/ScrollView.h"
#include "game/hubs/GameEvents.h"
#include "game/ports/SoundPort.h"
#include "game/profile/UserProfile.h"
#include "progression/pass/BattlePassItems.h"
#include "progression/pass/BattlePassManager.h"
#include "progression/pass/BattlePassScreens.h"
#include "progression/pass/UIBattlePass.h"
#include "progression/pass/UIBattlePassButton.h"
#include "support/driver/GameTest.h"
#include "support/driver/Progress.h"
#include "theme/Order.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Buttons.h"
#include "ui/kit/Controls.h"
#include "ui/widgets/UIItemReward.h"
#include "utils/dates/TimeFormats.h"

#include <numeric>

namespace quorvel {
namespace {

using namespace CustomUtils::BattlePass;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::SizeIs;

BattlePassManager& Pass()
{
    return *BattlePassManager::Instance();
}

/// The objects under `parent` that show and pass `test`.
std::vector<Ref<SceneObject>> ShownUnder(const SceneObject& parent, const std::function<bool(const SceneObject&)>& test)
{
    std::vector<Ref<SceneObject>> found;
    const std::function<void(const SceneObject&)> visit = [&](const SceneObject& object) {
        for (const Ref<SceneObject>& child : object.Children()) {
            if (!child->IsActiveSelf())
                continue;
            if (test(*child))
                found.push_back(child);
            visit(*child);
        }
    };
    visit(parent);
    return found;
}

std::vector<Ref<SceneObject>> ShownNamed(const SceneObject& parent, std::string_view name)
{
    return ShownUnder(parent, [name](const SceneObject& object) { return object.Name() == name; });
}

std::vector<Ref<SceneObject>> FlyingItems(const UIBattlePass& screen)
{
    return ShownUnder(*screen.Object().Find("FlyingRewards"),
                      [](const SceneObject& object) { return bool(object.Get<CustomUtils::RewardFlyItem>()); });
}

BattlePasses::UIRewardPair& Row(const UIBattlePass& screen, int level)
{
    for (const Ref<BattlePasses::UIRewardPair>& row : screen.Object().GetAllInChildren<BattlePasses::UIRewardPair>())
        if (row->Level() == level)
            return *row;
    throw std::out_of_range("no row of that level");
}

/// A point of the grand prize's panel, clear of its buttons.
Vec2 PanelCorner(const UIBattlePass& screen)
{
    const Rect panel = screen.Object().Find("GrandPrize")->WorldRect();
    return {panel.min.x + 0.15f, panel.max.y - 0.15f};
}

/// A player at level 52 who has learnt the pass, on a Tuesday morning of its first day unless told otherwise.
class BattlePassEffectsTest : public GameTest {
protected:
    explicit BattlePassEffectsTest(DateTime now = DateTime(2027, 1, 5, 10)) : GameTest({540, 960}, now) {}

    /// At pass level 4 with two keys towards level 5, the free rewards of levels 0 to 2 taken, and the pass's screen
    /// last seen at `lastLevel` with `lastKey` keys.
    void InThePass(bool premium, int lastLevel = 4, int lastKey = 2)
    {
        ReachLevel(player, 52);
        player.WaitUntil([] { return bool(BattlePassManager::Instance()); }, "the pass's manager");
        Pass().RefreshSchedules();
        player.WaitUntil([] { return Pass().IsDataAndEventTypeAndAssetReady(); }, "the pass is ready", 60);
        Pass().Data->Tutorial = true;
        Pass().Data->TutorialSteps = std::vector<int>(7, 1);
        BattlePassPlayingData& playing = Pass().PlayingData();
        playing.Introduced = true;
        Pass().AddEarnedKey(16);
        ASSERT_EQ(playing.Level, 4);
        ASSERT_EQ(playing.Key, 2);
        playing.ClaimedNormals = {1, 1, 1};
        if (premium) {
            playing.Premium = true;
            playing.ClaimedPremiums = {1, 1};
        }
        playing.LastKeyUI = lastKey;
        playing.LastLevelUI = lastLevel;
    }

    /// Opens the screen as its button does.
    UIBattlePass& Open()
    {
        Pass().OnBattlePass();
        const Ref<UIBattlePass> screen = UIBattlePass::Find();
        EXPECT_TRUE(screen && screen->Object().IsActive());
        return *screen;
    }
};

TEST_F(BattlePassEffectsTest, AClaimsItemsFlyUpFromItsCellInARowAndGoBackToTheirPool)
{
    InThePass(true);
    UIBattlePass& screen = Open();
    device.Wait(3);
    const Vec2 cell = Row(screen, 3).GetRewardFXPosition(true);

    // Level 3's premium reward is a box of 200 coins and a firecracker.
    screen.OnClickClaim(3, true);
    EXPECT_TRUE(Pass().PlayingData().IsClaimed(3, true));
    device.Wait(0.1f);
    EXPECT_THAT(FlyingItems(screen), SizeIs(1)) << "one after another";
    device.Wait(0.1f);
    const auto items = FlyingItems(screen);
    ASSERT_THAT(items, SizeIs(2));
    std::vector<std::string> amounts;
    for (const Ref<SceneObject>& item : items)
        amounts.push_back(item->GetAllInChildren<TextLabel>().front()->PlainText());
    EXPECT_THAT(amounts, ElementsAre("+200", "+1"));
    EXPECT_NEAR(items[1]->Position().x - items[0]->Position().x, 1.2f, 1e-3f);
    EXPECT_NEAR((items[0]->Position().x + items[1]->Position().x) / 2, cell.x, 1e-3f);
    EXPECT_NEAR(items[0]->Position().y, cell.y, 1e-3f);
    EXPECT_THAT(ShownNamed(*screen.Object().Find("FlyingRewards"), "ClaimBurst"), SizeIs(2));

    // They rise and fade, and all of them, with their bursts, are put away; the cell's button has shrunk away.
    device.Wait(2.5f);
    EXPECT_FALSE(Row(screen, 3).GetUIReward(true).CanClaim());
    EXPECT_THAT(FlyingItems(screen), IsEmpty());
    EXPECT_THAT(ShownNamed(*screen.Object().Find("FlyingRewards"), "ClaimBurst"), IsEmpty());

    // A claim that the pass refuses plays nothing.
    screen.OnClickClaim(3, true);
    device.Wait(0.5f);
    EXPECT_THAT(FlyingItems(screen), IsEmpty());

    // The grand prize's five items fly from the grand prize, from the items that the pool already has.
    const std::optional<BPRewardConfig> grand = Pass().GetReward(-1, true, true);
    ASSERT_TRUE(grand);
    screen.AnimateClaimItemFx(*grand);
    device.Wait(0.7f);
    const auto prize = FlyingItems(screen);
    ASSERT_THAT(prize, SizeIs(5));
    const Vec2 icons = screen.Object().Find("GrandPrize")->Find("Row")->Position();
    const float middle =
        std::accumulate(prize.begin(), prize.end(), 0.f,
                        [](float sum, const Ref<SceneObject>& item) { return sum + item->Position().x; }) /
        5;
    EXPECT_NEAR(middle, icons.x, 1e-3f);
    device.Wait(2.5f);
    EXPECT_THAT(FlyingItems(screen), IsEmpty());
    EXPECT_THAT(screen.Object().Find("FlyingRewards")->GetAllInChildren<CustomUtils::RewardFlyItem>(), SizeIs(5));
}

TEST_F(BattlePassEffectsTest, ALevelGainedSparklesOnTheKeyPanelAndBurstsAtTheCellsItOpens)
{
    // Last seen at level 3 with one key: the keys count up to level 4's four, then from nought to two.
    InThePass(false, 3, 1);
    UIBattlePass& screen = Open();
    const SceneObject& panel = *screen.Object().Find("KeyPanel");
    const Particles& loop = *panel.Find("KeyLoop")->Get<Particles>();
    std::vector<Ref<Particles>> bursts;
    for (const Ref<Particles>& particles : panel.GetAllInChildren<Particles>())
        if (&particles->Object() != &loop.Object())
            bursts.push_back(particles);
    ASSERT_THAT(bursts, SizeIs(2));
    const auto burstsShown = [&] {
        return std::ranges::count_if(bursts, [](const Ref<Particles>& burst) { return burst->Object().IsActive(); });
    };
    device.Wait(0.5f);
    EXPECT_TRUE(loop.Object().IsActive());
    EXPECT_THAT(loop.Live, Not(IsEmpty())) << "sparkles rise while the keys count";
    EXPECT_EQ(burstsShown(), 0);

    // Level 4's keys are full at 1.6 s: the bursts throw once, and the sparkles stop coming.
    device.Wait(1.2f);
    EXPECT_EQ(burstsShown(), 2);
    EXPECT_THAT(bursts.front()->Live, Not(IsEmpty()));
    // Row 4 opened its claim button, with a burst at the cell.
    const auto levelBursts = ShownNamed(*screen.Object().Find("ListEffects"), "LevelBurst");
    ASSERT_THAT(levelBursts, SizeIs(1));
    EXPECT_LT(Distance(levelBursts.front()->Position(), Row(screen, 4).GetRewardFXPosition(false)), 1e-3f);
    device.Wait(1);
    EXPECT_THAT(loop.Live, IsEmpty());
    EXPECT_THAT(ShownNamed(*screen.Object().Find("ListEffects"), "LevelBurst"), IsEmpty()) << "put away after 1 s";

    // The count ends at level 4's two keys towards level 5; the bursts hide 2 s after they showed.
    device.Wait(1);
    EXPECT_EQ(burstsShown(), 0);
    const auto labels = panel.GetAllInChildren<TextLabel>();
    EXPECT_TRUE(std::ranges::any_of(labels, [](const Ref<TextLabel>& label) { return label->PlainText() == "2/5"; }));
    EXPECT_TRUE(std::ranges::any_of(labels, [](const Ref<TextLabel>& label) { return label->PlainText() == "5"; }));
}

TEST_F(BattlePassEffectsTest, KeysWithinALevelSparkleWithoutABurst)
{
    InThePass(false, 4, 0);
    UIBattlePass& screen = Open();
    const SceneObject& panel = *screen.Object().Find("KeyPanel");
    const Particles& loop = *panel.Find("KeyLoop")->Get<Particles>();
    device.Wait(1);
    EXPECT_THAT(loop.Live, Not(IsEmpty()));
    device.Wait(2);
    EXPECT_THAT(loop.Live, IsEmpty()) << "stopped at the end of the count";
    for (const Ref<Particles>& particles : panel.GetAllInChildren<Particles>())
        if (&particles->Object() != &loop.Object())
            EXPECT_FALSE(particles->Object().IsActive());

    // Seen as it is, it shows at once, with no sparkles.
    screen.InitBattlePass();
    EXPECT_FALSE(loop.Object().IsActive());
}

TEST_F(BattlePassEffectsTest, APurchaseThrowsEveryRowsLockOffFromThePool)
{
    InThePass(false);
    UIBattlePass& screen = Open();
    device.Wait(3);
    const std::size_t rows = screen.Object().GetAllInChildren<BattlePasses::UIRewardPair>().size();
    ASSERT_EQ(rows, 15U);
    const SceneObject& effects = *screen.Object().Find("ListEffects");
    const auto locks = [&] { return ShownNamed(screen.Object(), "PremiumLock"); };
    const auto explosions = [&] { return ShownNamed(effects, "LockExplosion"); };

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // As the purchase's flow does: premium is bought, and the screen is drawn anew before the effect.
        if (round == 0)
            Pass().ApplyPremium();
        screen.InitBattlePass();
        EXPECT_THAT(locks(), IsEmpty());
        screen.AnimateJustBought();
        EXPECT_THAT(locks(), SizeIs(rows)) << "shown again at once";
        std::vector<Vec2> lockPlaces;
        for (const Ref<SceneObject>& lock : locks())
            lockPlaces.push_back(lock->Position());
        device.Wait(0.6f);
        EXPECT_THAT(explosions(), IsEmpty());

        device.Wait(0.2f);
        EXPECT_THAT(locks(), IsEmpty());
        const auto thrown = explosions();
        ASSERT_THAT(thrown, SizeIs(rows));
        for (const Ref<SceneObject>& explosion : thrown) {
            EXPECT_TRUE(std::ranges::any_of(lockPlaces, [&](Vec2 place) {
                return Distance(place, explosion->Position()) < 1e-3f;
            })) << "from where a lock was";
            EXPECT_LT(std::abs(explosion->Child(0).LocalRotation()), 120.f) << "starts unturned";
            EXPECT_LT(std::abs(explosion->Child(0).AnchoredPosition().y), 40.f) << "starts in place";
        }

        // Half way, the lock has turned once and rises a little before it falls; near the end it is far below.
        device.Wait(0.4f);
        const SceneObject& lock = thrown.front()->Child(0);
        EXPECT_NEAR(lock.LocalRotation(), 360, 30);
        EXPECT_GT(lock.AnchoredPosition().y, 0);
        device.Wait(0.4f);
        EXPECT_LT(lock.AnchoredPosition().y, -400);
        device.Wait(0.3f);
        EXPECT_THAT(explosions(), IsEmpty()) << "put back as the fall ends";
        EXPECT_THAT(effects.Children(), SizeIs(rows)) << "the second purchase effect takes the same ones";
    }
}

TEST_F(BattlePassEffectsTest, TheGrandPrizesPanelOffersPremiumUntilItIsBought)
{
    InThePass(false);
    UIBattlePass& screen = Open();
    device.Wait(3);
    // It ends the list, after the rows, where the list's end shows it.
    const Rect prize = screen.Object().Find("GrandPrize")->WorldRect();
    for (const Ref<BattlePasses::UIRewardPair>& row : screen.Object().GetAllInChildren<BattlePasses::UIRewardPair>())
        EXPECT_GT(row->Object().WorldRect().min.y, prize.max.y - 1e-3f);
    screen.Object().GetAllInChildren<ScrollView>().front()->SetNormalizedPosition(0);
    device.Wait(0.5f);
    // Its items open the bubble that lists them, and close it; left open, it closes itself 3 s later.
    const SceneObject& items = *screen.Object().Find("GrandPrize")->Find("Row");
    const SceneObject& bubble = *screen.Object().Find("GrandPrize")->Find("Bubble");
    EXPECT_THAT(bubble.GetAllInChildren<TextLabel>(), SizeIs(5));
    player.TapAt(items.Position());
    device.Wait(0.5f);
    EXPECT_TRUE(bubble.IsActive());
    player.TapAt(items.Position());
    device.Wait(0.5f);
    EXPECT_FALSE(bubble.IsActive());
    player.TapAt(items.Position());
    device.Wait(2.5f);
    EXPECT_TRUE(bubble.IsActive());
    device.Wait(1);
    EXPECT_FALSE(bubble.IsActive());
    EXPECT_FALSE(UIWrapper::IsUIOpening(UIType::UIBattlePassBuyOrIntroducePopUp)) << "the items offer nothing";

    // The rest of the panel offers premium.
    player.TapAt(PanelCorner(screen));
    player.Expect("Purchase now and unlock these bonuses immediately");
    player.Tap("Close");
    player.ExpectNo("Purchase now and unlock these bonuses immediately");

    Pass().ApplyPremium();
    screen.InitBattlePass();
    player.TapAt(PanelCorner(screen));
    device.Wait(1);
    EXPECT_FALSE(UIWrapper::IsUIOpening(UIType::UIBattlePassBuyOrIntroducePopUp)) << "nothing to offer";
}

/// The pass's button that the home screen shows, once the home screen has refreshed its buttons; null when none shows.
Ref<UIBattlePassButton> ShownPassButton(Device& device)
{
    GameE().OnUserBackToMainMenu();
    Pass().RefreshBattlePassButtons();
    device.Wait(2);
    for (const Ref<UIBattlePassButton>& button : UIBattlePassButton::All())
        if (button->Object().IsActive() && button->Object().Find("BattlePass")->IsActive())
            return button;
    return {};
}

TEST_F(BattlePassEffectsTest, AForcedPointerDrawsItsArrowOverOneShownWithoutIt)
{
    InThePass(false);
    const Ref<UIBattlePassButton> shown = ShownPassButton(device);
    ASSERT_TRUE(shown);
    UIBattlePassButton& button = *shown;
    const SceneObject& arrow = *button.Object().Find("PassPointer");
    button.TriggerArrow(false);
    device.Wait(0.5f);
    EXPECT_FALSE(arrow.IsActive()) << "only a forced pointer draws the arrow";
    button.TriggerArrow(true);
    player.WaitUntil([&arrow] { return arrow.IsActive(); }, "the forced arrow", 5);
}

TEST_F(BattlePassEffectsTest, AGaugeThatFillsWithARewardToClaimGlowsForTwoSeconds)
{
    InThePass(false);
    BattlePassPlayingData& playing = Pass().PlayingData();
    playing.ClaimedNormals = {1, 1, 1, 1, 1};
    const Ref<UIBattlePassButton> shown = ShownPassButton(device);
    ASSERT_TRUE(shown);
    UIBattlePassButton& button = *shown;
    const SceneObject& glow = *button.Object().Find("PassGlow");
    EXPECT_FALSE(glow.IsActive());

    // Level 3's and level 4's free rewards wait again: the gauge shows full at once, and glows.
    playing.ClaimedNormals = {1, 1, 1};
    button.CheckButtonAnimation(playing.Key, playing.Level, playing.Key, playing.Level);
    EXPECT_TRUE(glow.IsActive());
    device.Wait(1.5f);
    EXPECT_TRUE(glow.IsActive());
    // Full again, with the badge on already: no second glow.
    button.CheckButtonAnimation(playing.Key, playing.Level, playing.Key, playing.Level);
    device.Wait(0.7f);
    EXPECT_FALSE(glow.IsActive());
}

TEST_F(BattlePassEffectsTest, ThePurchaseAndEndedPopupsShrinkAwayAsTheyClose)
{
    InThePass(false);
    const auto closes = [&](UIType type, const char* line) {
        SCOPED_TRACE(line);
        player.Expect(line);
        device.Wait(1);
        const Ref<UIViewBase> popup = UIWrapper::GetUI<UIViewBase>(type, false);
        ASSERT_TRUE(popup);
        const SceneObject& card = *popup->Object().Find("Card");
        player.Tap("Close");
        // It draws back a little first, then shrinks fast.
        device.Wait(0.26f);
        EXPECT_TRUE(popup->Object().IsActiveSelf()) << "still shrinking";
        EXPECT_LT(card.LocalScale().x, 0.8f);
        device.Wait(0.2f);
        EXPECT_FALSE(popup->Object().IsActiveSelf());
        EXPECT_FLOAT_EQ(card.LocalScale().x, 1) << "ready to show again";
    };
    UIBattlePassBuyOrIntroducePopUp::OpenUI()->InitBuyPopUp();
    closes(UIType::UIBattlePassBuyOrIntroducePopUp, "Purchase now and unlock these bonuses immediately");
    UIBattlePassEnded::OpenUI();
    closes(UIType::UIBattlePassEnded, "has ended");
}

/// Counts the button sounds.
struct ButtonSounds : Lifetime, SoundPort {
    int played = 0;
    void PlaySfxButton() override { ++played; }
};

TEST_F(BattlePassEffectsTest, EachTapOnTheScreenSoundsOnce)
{
    InThePass(true);
    UIBattlePass& screen = Open();
    device.Wait(3);
    ButtonSounds sounds;
    Bind<SoundPort>(sounds);
    // Level 3's premium reward waits in view: its Claim button, then the info button.
    const SceneObject& claim = *Row(screen, 3).GetUIReward(true).Object().Find("Collect");
    ASSERT_TRUE(claim.IsActive());
    player.TapAt(claim.Position());
    EXPECT_TRUE(Pass().PlayingData().IsClaimed(3, true));
    EXPECT_EQ(sounds.played, 1) << "a claim";
    device.Wait(3);
    player.Tap("PassInfo");
    player.Expect("How it works");
    EXPECT_EQ(sounds.played, 2) << "the info button";
}

TEST_F(BattlePassEffectsTest, APurchaseLeavesTheDialogWhereItStood)
{
    InThePass(false);
    UIBattlePass& screen = Open();
    device.Wait(3);
    const Rect before = screen.Object().Find("Card")->WorldRect();
    Pass().ApplyPremium();
    screen.InitBattlePass();
    screen.AnimateJustBought();
    device.Wait(2);
    const Rect after = screen.Object().Find("Card")->WorldRect();
    EXPECT_NEAR(after.max.y, before.max.y, 1e-3f);
    EXPECT_NEAR(after.min.y, before.min.y, 1e-3f);
}

TEST_F(BattlePassEffectsTest, ThePanelsBeginJustOverTheStretchedBannersLowerEdge)
{
    InThePass(false);
    UIBattlePass& screen = Open();
    device.Wait(1);
    const SceneObject& view = screen.Object();
    const float perUnit = view.WorldRect().Height() / view.LocalRect().Height();
    const SceneObject& header = *view.Find("Header");
    const SceneObject& banner = *header.Children().front();
    const SceneObject& panels = *header.Find("Panels");
    // A 9:16 window: the banner is 1.15 times its own size, from the top of its place.
    EXPECT_NEAR(banner.WorldRect().Width() / perUnit, 660 * 1.15f, 0.5f);
    EXPECT_NEAR(banner.WorldRect().max.y, header.WorldRect().max.y, 1e-3f);
    EXPECT_NEAR((panels.WorldRect().max.y - banner.WorldRect().min.y) / perUnit, 33, 0.5f);
    EXPECT_NEAR(panels.WorldRect().min.y, header.WorldRect().min.y, 1e-3f) << "the header holds the panels";
}

TEST_F(BattlePassEffectsTest, EndOfPassRewardsFillTheirSlotsByCount)
{
    InThePass(false);
    const std::vector<Reward> all{{RewardType::COIN, 1500}, {RewardType::HINT, 5},      {RewardType::BULLEYES, 3},
                                  {RewardType::BEES, 3},    {RewardType::FIRECRACK, 3}, {RewardType::BEE_TIME, 30}};
    const std::vector<Reward> noLead{{RewardType::HINT, 5}, {RewardType::BULLEYES, 3}, {RewardType::FIRECRACK, 3}};
    // Slots by name: W the wide one, then the small ones by index; groups as 1 and 2.
    const struct {
        std::vector<Reward> rewards;
        std::vector<std::string> slots;
        bool first, second;
    } cases[] = {
        {{all[0], all[1], all[2]}, {"W", "0", "1"}, true, false},
        {{all[1], all[3]}, {"W", "0"}, true, false},
        {noLead, {"0", "1", "2"}, true, false},
        {{all.begin(), all.begin() + 4}, {"W", "0", "1", "2"}, true, false},
        {{all.begin(), all.begin() + 5}, {"0", "1", "3", "4", "5"}, true, true},
        {all, {"0", "1", "2", "3", "4", "5"}, true, true},
        {{all[0]}, {}, false, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.rewards.size());
        UIBattlePassPostBPRewards::OpenUI(test.rewards);
        device.Wait(0.5f);
        const Ref<UIBattlePassPostBPRewards> popup =
            UIWrapper::GetUI<UIBattlePassPostBPRewards>(UIType::UIBattlePassPostBPRewards, false);
        ASSERT_TRUE(popup);
        const SceneObject& first = *popup->Object().Find("Group1");
        const SceneObject& second = *popup->Object().Find("Group2");
        const Ref<SceneObject> wide = first.Find("WideReward");
        std::vector<Ref<SceneObject>> smalls;
        for (const SceneObject* row : std::initializer_list<const SceneObject*>{first.Children().back().Get(), &second})
            for (const Ref<SceneObject>& slot : row->Children())
                smalls.push_back(slot);
        ASSERT_THAT(smalls, SizeIs(6));
        std::vector<std::string> shown;
        if (wide->IsActive())
            shown.push_back("W");
        for (std::size_t index = 0; index < smalls.size(); ++index)
            if (smalls[index]->IsActive())
                shown.push_back(std::to_string(index));
        EXPECT_EQ(shown, test.slots);
        EXPECT_EQ(first.IsActiveSelf(), test.first);
        EXPECT_EQ(second.IsActiveSelf(), test.second);
        // Granted before it opens, the rewards are only shown: no line over them, and a tap anywhere closes it.
        player.ExpectNo("Here is what you won");
        player.Expect("Tap anywhere to continue");
        UIWrapper::CloseUI(UIType::UIBattlePassPostBPRewards);
        device.Wait(0.5f);
    }
}

TEST_F(BattlePassEffectsTest, TheEndOfPassPanelBeginsAFixedBandUnderTheStretchedBanner)
{
    InThePass(false);
    const std::vector<Reward> six{{RewardType::COIN, 1500}, {RewardType::HINT, 5},      {RewardType::BULLEYES, 3},
                                  {RewardType::BEES, 3},    {RewardType::FIRECRACK, 3}, {RewardType::BEE_TIME, 30}};
    for (const std::size_t count : {std::size_t{1}, std::size_t{4}, std::size_t{6}}) {
        SCOPED_TRACE(count);
        UIBattlePassPostBPRewards::OpenUI({six.begin(), six.begin() + count});
        device.Wait(1);
        const Ref<UIBattlePassPostBPRewards> popup =
            UIWrapper::GetUI<UIBattlePassPostBPRewards>(UIType::UIBattlePassPostBPRewards, false);
        ASSERT_TRUE(popup);
        const SceneObject& view = popup->Object();
        const float perUnit = view.WorldRect().Height() / view.LocalRect().Height();
        const SceneObject& card = *view.Find("Card");
        const SceneObject& panel = *card.Find("Panel");
        const Ref<SceneObject> banner = card.Find("Picture");
        ASSERT_TRUE(banner);
        // A 9:16 window: the banner is 1.15 times its own size, and the panel's top edge 308 units under it.
        EXPECT_NEAR(banner->WorldRect().Height() / perUnit, 220 * 1.15f, 0.5f);
        EXPECT_NEAR((banner->WorldRect().min.y - panel.WorldRect().max.y) / perUnit, 308, 0.5f);
        // The panel holds the slots and the line that asks for a tap, and the card holds the panel.
        EXPECT_EQ(panel.Find("Group1")->Parent().Get(), &panel);
        EXPECT_EQ(panel.Find("Group2")->Parent().Get(), &panel);
        EXPECT_TRUE(std::ranges::any_of(panel.GetAllInChildren<TextLabel>(), [](const Ref<TextLabel>& label) {
            return label->Object().IsActive() && label->Text() == "Tap anywhere to continue";
        }));
        EXPECT_GE(panel.WorldRect().min.y, card.WorldRect().min.y - 1e-3f);
        EXPECT_GE(card.WorldRect().min.y, view.WorldRect().min.y);
        EXPECT_LE(card.WorldRect().max.y, view.WorldRect().max.y);
        UIWrapper::CloseUI(UIType::UIBattlePassPostBPRewards);
        device.Wait(0.5f);
    }
}

TEST(BattlePassItems, TheEndOfPassRewardsHoldOneEntryForEachItemGranted)
{
    // Three names of the bullseye, and a name that is no item: six items in all, which six slots show.
    const CustomUtils::BattlePass::RewardMap rewards{{"Coins", 100},  {"Hints", 2},     {"Bulleyes", 1},
                                                     {"Bullseye", 2}, {"Bullseyes", 3}, {"Firecrackers", 1},
                                                     {"Bees", 1},     {"Beetime", 30},  {"Gems", 9}};
    const std::vector<Reward> array = BattlePassItems::ToRewardsArray(rewards);
    ASSERT_THAT(array, SizeIs(6));
    const auto bullseye = std::ranges::find(array, RewardType::BULLEYES, &Reward::Type);
    ASSERT_NE(bullseye, array.end());
    EXPECT_EQ(bullseye->Number, 6);
    const auto coins = std::ranges::find(array, RewardType::COIN, &Reward::Type);
    ASSERT_NE(coins, array.end());
    EXPECT_EQ(coins->Number, 100) << "the unknown name is not counted as coins";
}

/// On the pass's last evening, three minutes before it ends.
class BattlePassEndTest : public BattlePassEffectsTest {
protected:
    BattlePassEndTest() : BattlePassEffectsTest(DateTime(2027, 1, 17, 23, 57)) {}
};

TEST_F(BattlePassEndTest, AtItsEndThePassGreysItsActivateButtonsAndShowsItsGrandPrizeAlone)
{
    InThePass(false);
    UIBattlePass& screen = Open();
    ASSERT_GT(Pass().GetTimeLeft().Ticks, 0);
    const Ref<kit::PillButton> activate = screen.Object().Find("Activate")->Get<kit::PillButton>();
    const Ref<kit::PillButton> finalActivate = screen.Object().Find("FinalActivate")->Get<kit::PillButton>();
    ASSERT_TRUE(activate && finalActivate);
    std::vector<std::pair<Ref<Image>, Color>> pictures;
    for (const Ref<kit::PillButton>& button : {activate, finalActivate})
        for (const Ref<Image>& picture : button->Object().Find("Look")->GetAllInChildren<Image>())
            pictures.emplace_back(picture, picture->Tint);
    ASSERT_FALSE(pictures.empty());
    const auto takesTaps = [](const kit::PillButton& button) { return button.Object().Get<Image>()->BlocksPointer; };
    EXPECT_TRUE(takesTaps(*activate) && takesTaps(*finalActivate));
    const std::string zero = TimeFormats::Medium(TimeSpan{});
    const TextLabel& timeLeft = *screen.Object().Find("TimeLeft")->Get<TextLabel>();
    device.Wait(2);
    EXPECT_NE(timeLeft.PlainText(), zero);

    // The pass runs out with the screen open: the next second's look greys both pictures and stops their taps.
    player.WaitUntil([] { return Pass().GetTimeLeft().Ticks <= 0; }, "the pass ends", 240);
    device.Wait(1.1f);
    EXPECT_EQ(timeLeft.PlainText(), zero);
    for (const auto& [picture, tint] : pictures) {
        EXPECT_TRUE(picture->Greyscale);
        EXPECT_NEAR(picture->Tint.r, picture->Tint.g, 1e-4f) << "grey";
        EXPECT_NEAR(picture->Tint.g, picture->Tint.b, 1e-4f) << "grey";
        EXPECT_LE(picture->Tint.r, 0.8f + 1e-4f);
        EXPECT_EQ(picture->Tint.a, tint.a);
    }
    EXPECT_FALSE(takesTaps(*activate) || takesTaps(*finalActivate));

    // Bought in time, the pass opens on its grand prize, which then stands alone over a veil.
    Pass().PlayingData().Premium = true;
    UIBattlePass& ended = Open();
    ASSERT_TRUE(Pass().IsWaitingForClaimFinalPremiumReward());
    const SceneObject& veil = *ended.Object().Find("GrandPrizeVeil");
    device.Wait(3);
    EXPECT_FALSE(veil.IsActive()) << "not before the list is there";
    device.Wait(0.5f);
    EXPECT_TRUE(veil.IsActive());
    ASSERT_TRUE(ended.Object().Find("GrandPrize")->Get<Canvas>());
    EXPECT_EQ(ended.Object().Find("GrandPrize")->Get<Canvas>()->SortingOrder, theme::Order::Tutorial + 1);
    EXPECT_EQ(veil.Get<Canvas>()->SortingOrder, theme::Order::Tutorial);
    EXPECT_FALSE(veil.Get<Canvas>()->HitTest) << "the rewards under it can still be claimed";
    const Ref<kit::RoundButton> close = ended.Object().Find("Close")->Get<kit::RoundButton>();
    ASSERT_TRUE(close);
    EXPECT_FALSE(close->IsInteractable()) << "the header stays locked";

    // A tap on the prize's panel claims it: the header is free again, the veil goes and the items fly up.
    const int coins = UserProfile::Instance()->Coin();
    player.TapAt(PanelCorner(ended));
    EXPECT_EQ(UserProfile::Instance()->Coin(), coins + 1500);
    EXPECT_FALSE(veil.IsActive());
    EXPECT_FALSE(ended.Object().Find("GrandPrize")->Get<Canvas>()->SortingOrder.has_value());
    EXPECT_TRUE(close->IsInteractable());
    device.Wait(0.7f);
    EXPECT_THAT(FlyingItems(ended), SizeIs(5));
}

TEST_F(BattlePassEndTest, ThePurchasePopupsBuyButtonTurnsGreyAndDeafWhenThePassRunsOut)
{
    InThePass(false);
    const Ref<UIBattlePassBuyOrIntroducePopUp> popup = UIBattlePassBuyOrIntroducePopUp::OpenUI();
    popup->InitBuyPopUp();
    device.Wait(1.1f);
    const Ref<kit::PillButton> buy = popup->Object().Find("BuyPass")->Get<kit::PillButton>();
    ASSERT_TRUE(buy);
    std::vector<std::pair<Ref<Image>, Color>> pictures;
    for (const Ref<Image>& picture : buy->Object().Find("Look")->GetAllInChildren<Image>())
        pictures.emplace_back(picture, picture->Tint);
    ASSERT_FALSE(pictures.empty());
    EXPECT_TRUE(buy->IsInteractable());
    for (const auto& [picture, tint] : pictures)
        EXPECT_FALSE(picture->Greyscale);

    player.WaitUntil([] { return Pass().GetTimeLeft().Ticks <= 0; }, "the pass ends", 240);
    device.Wait(1.1f);
    for (const auto& [picture, tint] : pictures) {
        EXPECT_TRUE(picture->Greyscale);
        EXPECT_NEAR(picture->Tint.r, picture->Tint.g, 1e-4f) << "grey";
        EXPECT_NEAR(picture->Tint.g, picture->Tint.b, 1e-4f) << "grey";
        EXPECT_EQ(picture->Tint.a, tint.a);
    }
    EXPECT_FALSE(buy->IsInteractable());
}

} // namespace
} // namespace quorvel
