/*
 * Plays the running game and compares what the piggy bank's button and screen show with what
 * PiggyBankManager holds. Some tests put savings or a configuration straight into the manager;
 * they then raise an event, open the screen or refresh it, and let device time pass before
 * looking. Others earn the savings by playing levels and follow the button on the level-complete
 * popup. The last one feeds configuration texts through GameWrapper's title data and checks when
 * the bank turns off and on while its savings stay put.
 */
#include "ShopperTest.h"
#include "backend/cloud/GameWrapper.h"
#include "engine/graphics/Image.h"
#include "engine/storage/Saves.h"
#include "engine/text/TextLabel.h"
#include "game/hubs/GameEvents.h"
#include "monetization/piggy/PiggyBankManager.h"
#include "monetization/piggy/UIPiggyBank.h"
#include "support/driver/Autoplay.h"
#include "theme/Shapes.h"
#include "theme/Sprites.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Controls.h"

#include <algorithm>

namespace quorvel {
namespace {

// The helpers are static and keep nothing between calls. Each one reads the game afresh, so a
// result describes only the moment of the call and must be fetched again after the device has
// moved on.
class PiggyBankScreensTest : public ShopperTest {
protected:
    static PiggyBankManager& Bank() { return *PiggyBankManager::Instance(); }

    /// The pictures showing in the piggy bank's screen.
    static std::vector<Ref<Image>> ScreenImages()
    {
        std::vector<Ref<Image>> shown;
        // Without a view the list stays empty, so ScreenShows answers false for a screen that is
        // not there just as it does for a missing picture.
        if (const Ref<UIViewBase> view = UIWrapper::GetUI(UIType::UIPiggyBank, false)) {
            for (const Ref<Image>& image : view->Object().GetAllInChildren<Image>()) {
                if (image->Object().IsActive() && image->Picture)
                    shown.push_back(image);
            }
        }
        return shown;
    }

    /// The texts that show on the piggy-bank button in sight, or nothing when none is.
    static std::optional<std::vector<std::string>> ButtonTexts()
    {
        // A missing button and a button without active texts are told apart: nullopt for the
        // first, an empty list for the second. Callers can so pass over frames in which there is
        // nothing to judge.
        const std::optional<Target> button = Sight().Find("PiggyBank");
        if (!button)
            return std::nullopt;
        std::vector<std::string> texts;
        for (const Ref<TextLabel>& label : button->Object->GetAllInChildren<TextLabel>()) {
            if (label->Object().IsActive())
                texts.push_back(label->PlainText());
        }
        return texts;
    }

    static bool ScreenShows(const Sprite& picture)
    {
        return std::ranges::any_of(ScreenImages(), [&](const Ref<Image>& image) { return image->Picture == picture; });
    }

    /// Where the first milestone's mark stands along the bar, from the middle of its start cap (0) to that of its end
    /// cap (1).
    static float FirstMarkAlongTheBar()
    {
        // The screen must be open, with one progress bar in it, before this is called.
        const Ref<UIViewBase> view = UIWrapper::GetUI(UIType::UIPiggyBank, false);
        const auto bars = view->Object().GetAllInChildren<kit::ProgressView>();
        EXPECT_EQ(bars.size(), 1U);
        const Rect bar = bars.front()->Object().WorldRect();
        std::vector<float> marks;
        for (const Ref<Image>& image : ScreenImages()) {
            // The disc picture alone does not make a mark: only discs of 48 by 48 count, so discs
            // of another size on the screen do not upset the count of two.
            if (image->Picture == theme::Disc() && image->Object().SizeDelta() == Vec2{48, 48})
                marks.push_back(image->Object().Position().x);
        }
        EXPECT_EQ(marks.size(), 2U) << "a mark for each milestone";
        // Sorted by x, the front is the first milestone and the back the second, whatever order
        // the children come in.
        std::ranges::sort(marks);
        // The caps are half circles, so their middles lie half the bar's height inside its ends. A
        // bar from 20 to 420 with height 40 runs from 40 to 400, and a mark at 148 gives (148 -
        // 40) / 360 = 0.3.
        const float cap = bar.Height() / 2;
        const float start = bar.min.x + cap;
        const float end = bar.max.x - cap;
        EXPECT_NEAR(marks.back(), end, 1) << "the second milestone is the bar's end";
        return (marks.front() - start) / (end - start);
    }
};

TEST_F(PiggyBankScreensTest, TheButtonShowsTheSavingsTheBuyableBadgeOrTheFullBank)
{
    Profile().SetHighestLevel(12);
    device.Wait(2);
    struct Case {
        float savings;
        bool notif;
        bool full;
    };
    // With milestones at 300 and 1000, 120 lies below both and shows only the number, 700 lies
    // between them and adds the "!" badge, and 1000 reaches the second and swaps the number for
    // "FULL".
    for (const Case& c : {Case{120, false, false}, Case{700, true, false}, Case{1000, false, true}}) {
        SCOPED_TRACE(c.savings);
        Bank().ReplaceData({.SavingCoin = c.savings});
        // The data was replaced behind the button's back, so the event is raised by hand and half
        // a second passes before the button is read.
        GameE().PiggyBankLoaded();
        device.Wait(0.5f);
        const auto button = Sight().Find("PiggyBank");
        ASSERT_TRUE(button) << Sight().Describe();
        const Ref<kit::RoundButton> piggy = button->Object->Get<kit::RoundButton>();
        ASSERT_TRUE(piggy);
        EXPECT_EQ(Sight().Shows(std::to_string(static_cast<int>(c.savings))), !c.full)
            << "the savings show until the bank is full";
        EXPECT_EQ(Sight().Shows("!"), c.notif);
        EXPECT_EQ(Sight().Shows("FULL"), c.full);
        EXPECT_EQ(piggy->Icon->Picture, c.full ? theme::Art::PiggyBankFull() : theme::Art::PiggyBank());
    }
}

TEST_F(PiggyBankScreensTest, TheScreenPlacesTheFirstMilestoneByItsShareAndShowsTheFullBank)
{
    Profile().SetHighestLevel(12);
    Bank().ReplaceData({.SavingCoin = 180});
    UIWrapper::OpenUI(UIType::UIPiggyBank);
    device.Wait(1);
    EXPECT_NEAR(FirstMarkAlongTheBar(), 0.3f, 0.01f) << "300 of 1000";
    EXPECT_TRUE(ScreenShows(theme::Art::PiggyBank()));
    EXPECT_FALSE(ScreenShows(theme::Art::PiggyBankFull()));

    // Works on a copy and hands it back whole, changing only the first milestone. With the second
    // still at 1000 the mark moves to 750 / 1000 = 0.75, and savings of 1000 fill the bank at the
    // same time.
    PiggyBankDataConfig config = *Bank().Config();
    config.CoinMilestone1 = 750;
    Bank().ReplaceConfig(config);
    Bank().ReplaceData({.SavingCoin = 1000});
    UIWrapper::UpdateUIPiggyBank();
    device.Wait(1);
    EXPECT_NEAR(FirstMarkAlongTheBar(), 0.75f, 0.01f);
    EXPECT_TRUE(ScreenShows(theme::Art::PiggyBankFull())) << "the big bank is full";
    player.Expect("The Piggy Bank is full!");
}

TEST_F(PiggyBankScreensTest, ALevelsCoinsShowOverTheButtonWhileTheSavingsCountUp)
{
    PlayLevels(player, 4);
    const int added = Bank().GetCoinCollectedInLevel();
    ASSERT_GT(added, 0) << Sight().Describe() << Bank().GetTotalCoinSavingPurchased();
    // The total already includes the level's coins, so it is the number at which the button's
    // count-up must end. Both values are taken before the wait, and the texts are checked after
    // it.
    const int saved = Bank().GetTotalCoinSavingPurchased();
    device.Wait(3);
    player.Expect("+" + std::to_string(added));
    player.Expect(std::to_string(saved));
    player.Tap("Next");
    device.Wait(2);
    player.ExpectNo("+" + std::to_string(added));
}

TEST_F(PiggyBankScreensTest, AReplayedLevelShowsNoCoinsThatItDidNotSave)
{
    PlayLevels(player, 5);
    const int added = Bank().GetCoinCollectedInLevel();
    ASSERT_GT(added, 0) << "the new level saved coins";
    const int saved = Bank().GetTotalCoinSavingPurchased();
    // Home, in the same run, and the level before again.
    player.Tap("Next");
    DeclineOffer(player);
    player.Tap("Home");
    CollectDailyReward(player);
    player.Tap("Chapters");
    player.Tap("Level 5");
    DeclineOffer(player);
    SolveLevel(player);
    player.WaitUntil([] { return UIWrapper::IsUIOpening(UIType::ClassicLevelClearPopupHelperNew); },
                     "the level-complete popup did not open");
    // The count belongs to the latest level played: it was above zero after the new level and must
    // be back at zero after the replay.
    EXPECT_EQ(Bank().GetCoinCollectedInLevel(), 0);
    // Through the popup's count-ups: the button shows the savings as they are, and nothing put in.
    bool seen = false;
    // Looks at every one of 300 frames, since a wrong text might show for a few frames only. With
    // 200 saved and 40 added by the earlier level, neither "+40" nor a count-up starting from
    // "160" may appear.
    for (int frame = 0; frame < 300; ++frame) {
        device.Step();
        const auto texts = ButtonTexts();
        if (!texts)
            continue;
        seen = true;
        for (const std::string& text : *texts) {
            ASSERT_NE(text, "+" + std::to_string(added)) << "frame " << frame;
            ASSERT_NE(text, std::to_string(saved - added)) << "frame " << frame;
        }
    }
    // Had the button stayed out of sight, the loop would have compared nothing and passed, so at
    // least one sighting is required.
    EXPECT_TRUE(seen) << "the button shows on the popup";
    EXPECT_EQ(Bank().GetTotalCoinSavingPurchased(), saved);
}

TEST_F(PiggyBankScreensTest, AConfigurationThatDoesNotReadOrIsNowhereTurnsTheBankOffForTheRun)
{
    Profile().SetHighestLevel(12);
    Bank().ReplaceData({.SavingCoin = 420});
    ASSERT_TRUE(Bank().IsEnablePiggyBank());
    GameWrapper& wrapper = *GameWrapper::Instance();
    // Kept so that each bad text can be followed by a sound one; the next round then starts from a
    // bank that is on.
    const std::string good = wrapper.GetResultTitleDataFromCloud(PiggyBankManager::GetKeyPiggyBankCloud());
    ASSERT_FALSE(good.empty()) << "the world serves the bank's configuration";
    const auto load = [&](const std::string& text) {
        wrapper.ResultTitleDataFromCloud[PiggyBankManager::GetKeyPiggyBankCloud()] = text;
        Bank().LoadPiggyBankConfigCloud();
    };

    // Two ways to fail: the first text is not JSON at all, the second is valid JSON with a word
    // where the level's number belongs.
    for (const char* bad : {"{not json", R"({"LevelUnlock": "three"})"}) {
        SCOPED_TRACE(bad);
        load(bad);
        EXPECT_FALSE(Bank().Config()) << "no configuration, not the built-in one";
        EXPECT_FALSE(Bank().IsEnablePiggyBank());
        EXPECT_EQ(Bank().GetTotalCoinSavingPurchased(), 420) << "the savings stay as they were";
        load(good);
        EXPECT_TRUE(Bank().IsEnablePiggyBank()) << "a sound configuration turns it on again";
    }

    // No title data: the cache serves. The cache goes through the save layer, since its last write may still be
    // waiting for a checkpoint rather than on disk.
    load("");
    EXPECT_TRUE(Bank().IsEnablePiggyBank()) << "from the cache";
    // Neither title data nor a cache: no configuration either, not even the one in hand.
    Saves::Delete(std::string(PiggyBankConfig::PiggyBankDataConfigLocal) + ".save");
    load("");
    EXPECT_FALSE(Bank().Config());
    EXPECT_FALSE(Bank().IsEnablePiggyBank());
    EXPECT_EQ(Bank().GetTotalCoinSavingPurchased(), 420) << "the savings stay as they were";
}

} // namespace
} // namespace quorvel
