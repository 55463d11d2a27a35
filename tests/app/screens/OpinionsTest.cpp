/*
 * Checks where a star rating leads, what is saved of it, and how the feedback form validates,
 * sends and waits for its answer. Rate and Write work through taps and typing, while fakes bound
 * to the ports record what reaches the help desk and the feedback service. OfferRating queues a
 * counter behind the rating popup, so flowsAfter shows whether the popup has released the queue.
 */
#include "app/screens/ScreenTest.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "engine/widgets/Button.h"
#include "game/ports/ViewsPort.h"
#include "platform/Addresses.h"
#include "support/driver/PopupQueue.h"
#include "ui/framework/LoosePopup.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/ports/FeedbackPort.h"
#include "ui/ports/HelpDeskPort.h"
#include "ui/screens/opinions/PopupFeedback.h"

namespace quorvel {
namespace {

using testing::ElementsAre;

struct FakeHelpDesk : Lifetime, HelpDeskPort {
    void Show() override { ++Showings; }
    int Showings = 0;
};

// Keeps the callback instead of calling it, so a test decides when, or whether, the answer comes.
struct FakeFeedback : Lifetime, FeedbackPort {
    DeviceInfo GetDeviceInfo() const override { return {"Desktop", "12", "NZ"}; }
    void Send(const Lifetime& owner, const FeedbackInfo& feedback, std::function<void(bool)> answer) override
    {
        Sent.push_back(feedback);
        // Only a reference is held, so it turns false once the form has ended its wait, which
        // AClosedFormNoLongerWaitsForItsAnswer checks.
        Asker = owner;
        Answer = std::move(answer);
    }

    std::vector<FeedbackInfo> Sent;
    Ref<const Lifetime> Asker;
    std::function<void(bool)> Answer;
};

class Opinions : public ScreenTest {
protected:
    Opinions() { Preferences::SetInt("TutBullseye", 1); }

    void OfferRating()
    {
        Port<ViewsPort>().QueueRatingPopup();
        QueueLaterPopup([this] { ++flowsAfter; });
    }

    void Rate(std::string_view star)
    {
        OfferRating();
        player.Tap(star);
        player.Tap("Confirm");
    }

    void Write(std::string_view field, std::string_view text)
    {
        player.Tap(field);
        player.Type(text);
        device.Wait(0.5f);
    }

    /// The game's own, which sends the form to the server.
    void RemoveFeedbackService()
    {
        Scene::Root().Find("CloudFeedbackService")->Destroy();
        device.Step();
    }

    void SendValidForm()
    {
        LoosePopup<PopupFeedback>().Show({});
        Write("Email", "ann@mail.example");
        // With 41 characters this is the shortest message that passes the "longer than 40" rule.
        Write("Message", std::string(41, 'x'));
        player.Tap("Send");
    }

    int flowsAfter = 0;
    FakeHelpDesk helpDesk;
    FakeFeedback service;
};

TEST_F(Opinions, FourStarsOpenTheStoreAndEndTheAsking)
{
    Rate("Star4");
    EXPECT_THAT(browser->Opened, ElementsAre(Addresses::Load().Store));
    EXPECT_THAT(taps, ElementsAre("btn_rating_4_star"));
    EXPECT_EQ(Preferences::GetInt("RATING_STAR"), 4);
    EXPECT_EQ(Preferences::GetInt("IsShowRatingGame "), 1);
    EXPECT_EQ(flowsAfter, 1);
}

TEST_F(Opinions, ThreeStarsOpenTheHelpDeskAndMayBeAskedAgain)
{
    Bind<HelpDeskPort>(helpDesk);
    Rate("Star3");
    EXPECT_EQ(helpDesk.Showings, 1);
    EXPECT_THAT(browser->Opened, testing::IsEmpty());
    EXPECT_EQ(Preferences::GetInt("RATING_STAR"), 3);
    // The key ends in a space. Without it this check would pass whatever the popup had saved,
    // since it would look up a different key.
    EXPECT_FALSE(Preferences::HasKey("IsShowRatingGame "));
    EXPECT_EQ(flowsAfter, 1);
}

TEST_F(Opinions, WithoutAHelpDeskALowRatingSaysSoAndFreesTheQueue)
{
    RemoveHelpDesk();
    Rate("Star1");
    player.Expect("not available");
    player.Tap("OK");
    EXPECT_EQ(flowsAfter, 1);
    EXPECT_TRUE(SequenceFunctionMgr::Instance()->IsRunningFunc(SeqFuncType::NONE));
}

TEST_F(Opinions, AReopenedRatingWaitsForAStarAgain)
{
    RemoveHelpDesk();
    RemoveFeedbackService();
    OfferRating();
    player.Tap("Star5");
    // With both services removed, neither button can be tapped even after a star is chosen.
    EXPECT_FALSE(CanTap("Feedback") || CanTap("Help"));
    EXPECT_EQ(flowsAfter, 0);
    player.Tap("Close");
    EXPECT_EQ(flowsAfter, 1);

    OfferRating();
    device.Wait(1);
    // The five stars of the first opening must not carry over: Confirm stays disabled until a star
    // is tapped again.
    EXPECT_FALSE(Scene::Root().Find("Confirm")->Get<Button>()->IsInteractable());
}

TEST_F(Opinions, TheFormNamesItsFirstErrorAndIsSentOnceItHasNone)
{
    Bind<FeedbackPort>(service);
    // No star is tapped in this test; the saved 2 is what the sent form later carries as its
    // rating.
    Preferences::SetInt("RATING_STAR", 2);
    OfferRating();
    player.Tap("Feedback");

    player.Tap("Send");
    player.Expect("Invalid email address!");
    EXPECT_FALSE(Sight().Shows("Message length"));

    Write("Email", "ann@mail.example");
    // The length is counted in UTF-16 units, where the emoji takes two: 38 + 2 = 40 is still too
    // short. Counting bytes would give 42 and let it pass.
    Write("Message", std::string(38, 'x') + "🙂");
    player.Tap("Send");
    player.Expect("Message length should be longer than 40!");
    EXPECT_THAT(service.Sent, testing::IsEmpty());

    // Typing adds to the text already there, so this makes 41 units. Counted in code points it
    // would be only 40 and still be refused.
    Write("Message", "x");
    player.Tap("Send");
    ASSERT_EQ(service.Sent.size(), 1u);
    const FeedbackInfo& sent = service.Sent[0];
    EXPECT_EQ(std::tie(sent.Email, sent.Rating, sent.OS, sent.Device, sent.Country),
              std::make_tuple("ann@mail.example", 2, "desktop", "Desktop", "NZ"));
    // While the answer is pending, the form cannot be sent a second time.
    EXPECT_FALSE(CanTap("Send"));

    service.Answer(true);
    player.Expect("THANK YOU");
    player.ExpectNo("THANK YOU");
}

TEST_F(Opinions, TheGamesOwnServiceDeliversTheFormToTheServer)
{
    SendValidForm();
    player.Expect("THANK YOU");
}

TEST_F(Opinions, WithoutItsServiceTheFormSaysThatNothingWasSent)
{
    RemoveFeedbackService();
    SendValidForm();
    player.Expect("YOUR FEEDBACK CAN'T BE SENT!");
}

TEST_F(Opinions, AClosedFormNoLongerWaitsForItsAnswer)
{
    Bind<FeedbackPort>(service);
    SendValidForm();
    EXPECT_TRUE(service.Asker);
    player.Press(Key::Escape);
    EXPECT_FALSE(service.Asker);
}

} // namespace
} // namespace quorvel
