/*
 * Shows the popup that follows a won level, stopped at different moments of its animation. A
 * sample enters a level, and Win solves it, waits for the popup and then lets a given time pass,
 * so that number picks the moment shown. Rewards, feature buttons and the share sheet are replaced
 * before the level is won, because the popup takes them up as it opens or when it is tapped.
 */
#include "app/views/ViewSample.h"
#include "game/ports/CloudSavePort.h"
#include "game/profile/UserProfile.h"
#include "platform/Platform.h"
#include "support/driver/Autoplay.h"
#include "support/driver/Progress.h"
#include "ui/framework/FeatureButton.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Kit.h"
#include "ui/screens/level_complete/ChapterRewardManager.h"

namespace quorvel {
namespace {

constexpr auto View = UIType::ClassicLevelClearPopupHelperNew;

/// Stops that long after the popup has opened.
void Win(Player& player, float seconds)
{
    // A fixed score, set before solving, keeps the total on the popup the same from run to run.
    UserProfile::Instance()->SetBrilliancePoint(4815);
    SolveLevel(player);
    // Time is counted from the popup's opening and not from the last swipe, so the length of the
    // solving does not shift the moment shown.
    player.WaitUntil([] { return UIWrapper::IsUIOpening(View); }, "the popup did not open");
    player.GetDevice().Wait(seconds);
}

void ConfigureLargeGift()
{
    struct TitleData : Lifetime, CloudSavePort {
        std::string GetResultTitleDataFromCloud(const std::string&) const override
        {
            // The two raw strings are joined into one JSON text, which gives chapter 1 every kind
            // of reward at once for the widest gift.
            return R"({"ChapterRewards":[{"ChapterId":1,"Rewards":)"
                   R"({"Coins":250,"Hints":2,"Bullseyes":3,"Firecrackers":1,"Bees":12}}]})";
        }
    } cloud;
    Bind<CloudSavePort>(cloud);
    // Loaded here because cloud is a local object and is gone once this function returns.
    ChapterRewardManager::Instance()->LoadConfigCloud();
}

/// The popup is made anew, with a button in every slot.
void AddFeatureButtons()
{
    using enum ButtonSlot;
    for (const ButtonSlot slot : {WeeklyEvent, PiggyBank, Decoration, HolidayOffer, BattlePass, UserSurvey, Tournament,
                                  WordRace, TeamTournament, Leaderboard, Mission}) {
        RegisterFeatureButton(slot, [](SceneObject& object, ButtonHost) -> FeatureButton& {
            const kit::IconButton button{.name = "Feature", .icon = theme::Emoji::Trophy(), .caption = "2d 4h"};
            // The icon button is built first, and the size it reports becomes the size of the
            // slot's object.
            return object.SetSizeDelta(button.Build(object).Size()).Add<FeatureButton>();
        });
    }
    // Closes the popup so that the next win creates it again with the buttons just registered.
    UIWrapper::CloseUI(View, true);
}

/// Says what a desktop share says, without writing a picture anywhere.
struct ShareSaying : ShareSheet {
    std::string Share(const Bitmap&, const std::string&, const std::string&) override
    {
        return "The picture is saved in /home/ada/Pictures, and the text is copied.";
    }
};

const ViewSample Samples[] = {
    {View, "clear-counting",
     [](Player& player) {
         // One word is swiped before the rest is solved, and the wait of only 0.8 stops while the
         // popup is still counting.
         EnterLevel(player, 3);
         player.Swipe("NOW");
         Win(player, 0.8f);
     }},
    {View, "clear-new-level",
     [](Player& player) {
         EnterLevel(player, 1234);
         Win(player, 5);
     }},
    {View, "clear-replay",
     [](Player& player) {
         // With level 5 already reached, winning level 2 counts as a replay and not as progress.
         UserProfile::Instance()->SetHighestLevel(5);
         EnterLevel(player, 2);
         Win(player, 3);
     }},
    {View, "clear-chapter-gift",
     [](Player& player) {
         // The gift and the buttons are set up before the level starts, and the long wait leaves
         // time for the gift to open.
         ConfigureLargeGift();
         AddFeatureButtons();
         EnterLevel(player, 4);
         Win(player, 6.5f);
     }},
    {View, "clear-chapter-share",
     [](Player& player) {
         // The share sheet is swapped before SHARE is tapped, so that the tap shows its message
         // without saving a file.
         Platform().shareSheet = std::make_shared<ShareSaying>();
         EnterLevel(player, 4);
         Win(player, 7);
         player.Tap("SHARE");
         player.GetDevice().Wait(0.5f);
     }},
    {View, "clear-chapter-transition",
     [](Player& player) {
         EnterLevel(player, 4);
         Win(player, 7);
         // Leaves the popup and stops 1.4 later, in the middle of the change to the next chapter.
         player.Tap("Next");
         player.GetDevice().Wait(1.4f);
     }},
};

} // namespace
} // namespace quorvel
