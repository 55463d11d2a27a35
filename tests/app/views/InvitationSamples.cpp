/*
 * Shows what the game asks of or offers to its player: a rating, feedback, a survey and timed
 * offers. Most samples open the popup directly, while StartLevelOfferingRating plays into it to
 * show that the game brings it up by itself. Objects that must outlive the sample's function, such
 * as an offer or a bound port, come from PerRun.
 */
#include "app/screens/SurveyInvitation.h"
#include "app/screens/TimedOffer.h"
#include "app/views/ViewSample.h"
#include "engine/storage/Preferences.h"
#include "game/PlayerPrefKey.h"
#include "support/driver/Progress.h"
#include "ui/framework/UIWrapper.h"
#include "ui/ports/FeedbackPort.h"
#include "ui/ports/HelpDeskPort.h"
#include "ui/screens/opinions/PopupFeedback.h"

namespace quorvel {
namespace {

// One type stands for both ports and overrides nothing, so their default behaviour answers
// whatever the rating popup asks of them.
struct Support : Lifetime, HelpDeskPort, FeedbackPort {};

// Each field is tapped before typing, since the text goes to the field that has focus. The message
// is all that differs between the two feedback samples.
void SendFeedback(Player& player, std::string_view message)
{
    LoosePopup<PopupFeedback>().Show({});
    player.Tap("Email");
    player.Type("ann@mail.example");
    player.Tap("Message");
    player.Type(message);
    player.Tap("Send");
}

/// A player past level 20 who was never asked for a rating starts a level: the game offers it through the popup queue.
void StartLevelOfferingRating(Player& player)
{
    ReachLevel(player, 21);
    // The mark is removed after reaching the level, in case the way there has set it; with it in
    // place the offer would not come.
    Preferences::DeleteKey(PlayerPrefKey::IsShowRatingGame);
    player.Tap("Play");
    player.WaitUntil([] { return UIWrapper::IsUIOpening(UIType::PopupRateGame); }, "the rating offer did not come");
    player.GetDevice().Wait(1);
}

const ViewSample Samples[] = {
    {UIType::PopupRateGame, "invitation-rating-offered", StartLevelOfferingRating},
    {UIType::PopupRateGame, "invitation-rating", [](Player&) { UIWrapper::OpenUI(UIType::PopupRateGame); }},
    {UIType::PopupRateGame, "invitation-rating-chosen",
     [](Player& player) {
         // Both ports are bound before the popup opens, so that choosing a star finds them ready.
         Bind<HelpDeskPort>(PerRun<Support>());
         Bind<FeedbackPort>(PerRun<Support>());
         UIWrapper::OpenUI(UIType::PopupRateGame);
         player.Tap("Star4");
     }},
    {UIType::None, "invitation-feedback", [](Player& player) { SendFeedback(player, "More bees, please."); }},
    {UIType::None, "invitation-feedback-result",
     [](Player& player) { SendFeedback(player, "More bees, please, and a few more butterflies."); }},
    {UIType::None, "invitation-survey-button", [](Player&) { PerRun<SurveyInvitation>().Apply(); }},
    {UIType::PopupUserSurvey, "invitation-survey", [](Player&) { UIWrapper::OpenUI(UIType::PopupUserSurvey); }},
    {UIType::None, "invitation-welcome-offer", [](Player&) { PerRun<TimedOffer>().Show(); }},
    {UIType::None, "invitation-milestone-offer",
     [](Player&) {
         // Taken by reference, so that the product filled in below belongs to the very offer that
         // is shown. It has to be complete before Show is called.
         auto& offer = PerRun<TimedOffer>();
         offer.Product = {.Name = "offer_milestone_4",
                          .Description = "Level 500 Milestone",
                          .Cost = 1999,
                          .Order = 4,
                          .Badge = "400%",
                          .Coins = 12500,
                          .Bees = 10,
                          .Hints = 25,
                          .MultiHints = 12,
                          .DirectedHints = 12,
                          .Duration = 172'740};
         offer.Show();
     }},
};

} // namespace
} // namespace quorvel
