/*
 * Drives both sign-in front ends as a caller would: Init first, then a sign-in whose callbacks
 * record what came back. The first works through the game's own account popup, which is closed
 * once and then filled in by taps and typed text. The second is refused inside the call itself, so
 * no popup or waiting is involved.
 */
#include "backend/SocialSignIn.h"

#include "support/driver/CloudSave.h"
#include "support/driver/GameTest.h"
#include "ui/framework/UIWrapper.h"

#include <optional>

namespace quorvel {
namespace {

using SocialSignInTest = GameTest;

/// What a sign-in answered.
struct Answer {
    bool loggedIn;
    // Empty after the popup was closed, filled after an account was created.
    std::string token;
};

TEST_F(SocialSignInTest, TheGamesOwnSignInAnswersOnceWithTheAccountsTokenOrWithNothingWhenClosed)
{
    WaitForCloudCheck(player);
    FacebookLogin login;
    bool inited = false;
    login.Init([&] { inited = true; });
    EXPECT_TRUE(inited) << "nothing to set up";

    // Both sign-ins append to this one list, so its size counts the answers: 1 after the close, 2
    // after the account is created.
    std::vector<Answer> answers;
    const auto answer = [&](bool loggedIn, const std::string& token) { answers.push_back({loggedIn, token}); };
    login.Login(answer);
    player.Expect("Create account");
    player.Tap("Close");
    device.Wait(1);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].loggedIn);
    EXPECT_EQ(answers[0].token, "");

    login.Login(answer);
    player.Tap("Name");
    player.Type("ada.lovelace");
    player.Tap("Password");
    player.Type("analytical engine");
    player.Tap("Create account");
    // The repeated password is filled in after the first press of the button; the answer is
    // awaited after the second press.
    player.Tap("PasswordAgain");
    player.Type("analytical engine");
    device.Wait(1);
    player.Tap("Create account");
    player.WaitUntil([&] { return answers.size() == 2; }, "the sign-in answers");
    EXPECT_TRUE(answers[1].loggedIn);
    EXPECT_FALSE(answers[1].token.empty());
    // Leaves time for a surplus answer to arrive before the count is checked again.
    device.Wait(5);
    EXPECT_EQ(answers.size(), 2u) << "once";
}

TEST_F(SocialSignInTest, TheSecondKindIsNotOfferedHereAndFailsAtOnce)
{
    EXPECT_FALSE(AppleLogin::IsSupported());
    AppleLogin login;
    login.Init();
    int signedIn = 0;
    int failed = 0;
    // The counters are read with no wait after this call, so the failure callback has to run
    // before it returns.
    login.SignInWithApple([&](const std::string&) { ++signedIn; }, [&] { ++failed; });
    EXPECT_EQ(signedIn, 0);
    EXPECT_EQ(failed, 1);
}

} // namespace
} // namespace quorvel
