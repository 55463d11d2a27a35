/*
 * Checks how the spinner's dots fade round the ring and what takes the spinner off the screen. The
 * fixture builds one LoadingUI and steps once; tests then show it directly or through ServiceE()
 * and read it back with Shows and Alphas.
 */
#include "ui/widgets/LoadingUI.h"

#include "engine/scene/Scene.h"
#include "game/hubs/ServiceEvents.h"
#include "support/EngineTest.h"

namespace quorvel {
namespace {

class LoadingUITest : public EngineTest {
protected:
    LoadingUITest() : spinner(Scene::Root().AddChild("Spinner").Add<LoadingUI>()) { Step(); }

    bool Shows() const { return spinner.Object().IsActiveSelf(); }
    std::vector<float> Alphas() const
    {
        std::vector<float> alphas;
        for (const Ref<Image>& dot : spinner.Object().GetAllInChildren<Image>())
            alphas.push_back(dot->Tint.a);
        return alphas;
    }

    LoadingUI& spinner;
};

TEST_F(LoadingUITest, TheBrightEndOfTheRingMovesOnADotEveryTenthOfASecond)
{
    spinner.Show();
    std::vector<float> alphas = Alphas();
    ASSERT_EQ(alphas.size(), 12u);
    // Dot 3 starts at 3/12, for example. After a tenth of a second the pattern has moved on by
    // one, so dot 0 takes the 11/12 of the last dot and dot 1 the 0 of dot 0.
    for (std::size_t dot = 0; dot < alphas.size(); ++dot)
        EXPECT_FLOAT_EQ(alphas[dot], static_cast<float>(dot) / 12) << dot;
    RunFor(0.1f);
    alphas = Alphas();
    EXPECT_FLOAT_EQ(alphas[0], 11.f / 12);
    EXPECT_FLOAT_EQ(alphas[1], 0);
}

TEST_F(LoadingUITest, HidesAtTheStoresAnswerOrAfterItsLongestTime)
{
    const std::vector<std::pair<const char*, std::function<void()>>> answers = {
        {"purchase failed", [] { ServiceE().OnPurchaseFailed("cancelled"); }},
        {"purchase succeeded", [] { ServiceE().OnPurchaseSucceeded("coins_1"); }},
        {"restored", [] { ServiceE().OnRestoreIAPSucceeded("removeads"); }},
        {"restore failed", [] { ServiceE().OnRestoreIABFailed(); }},
        {"asked to hide", [] { ServiceE().HideLoading(); }},
    };
    for (const auto& [name, answer] : answers) {
        SCOPED_TRACE(name);
        // Shown afresh for each answer, since the one before has hidden it.
        spinner.OnPurchasePackage("coins_1");
        ASSERT_TRUE(Shows());
        answer();
        EXPECT_FALSE(Shows());
    }

    spinner.OnRestorePurchase();
    // 14.5 s and then 15.5 s lie on either side of the 15 s limit; running into it must not stop a
    // later ShowLoading from working.
    RunFor(14.5f);
    EXPECT_TRUE(Shows());
    RunFor(1);
    EXPECT_FALSE(Shows()) << "after 15 seconds";
    ServiceE().ShowLoading();
    EXPECT_TRUE(Shows());
}

} // namespace
} // namespace quorvel
