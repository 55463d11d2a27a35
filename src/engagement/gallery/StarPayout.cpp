/*
 * Turns the stars of a win into flights for the gallery to show and payments for the profile to
 * receive. Plan works on copies of the profile's counts and ties each flight to its payments by
 * index; Land then makes one payment, and Settle those that remain. The profile is kept by pointer
 * and must outlive its payments, and the indexes hold only until the next Plan.
 */
#include "engagement/gallery/StarPayout.h"

#include "engine/storage/Saves.h"
#include "game/GameSettings.h"
#include "game/hubs/GameEvents.h"
#include "game/ports/CloudSavePort.h"
#include "game/profile/UserProfile.h"

#include <algorithm>

namespace quorvel {

namespace {

constexpr int PicturesPerMonth = GameSettings::NumberStarRequirePicture.size();
constexpr auto StarSource = "Star_Daily_Gallery";
constexpr auto PictureSource = "Picture_Daily_Gallery";

} // namespace

// Say a picture needs 5 stars, 4 are stored and 3 are won. The first star unlocks it and adds a
// prize; the other two go to the next picture and wait, or turn into coins if that was the last.
std::vector<StarFlight> StarPayout::Plan(UserProfile& owner, int monthSet, int numberStar)
{
    // Comes first because it pays the previous plan to the previous profile; the counts read below
    // then include those payments.
    Settle();
    profile = &owner;
    payments.clear();

    std::vector<StarFlight> flights;
    int picture = std::max(owner.CurrentPictureCollection(), 0);
    int stars = std::max(owner.NumberStarCollection(), 0);
    bool isAfterUnlock = false;
    for (int i = 0; i < numberStar; ++i) {
        StarFlight& flight = flights.emplace_back();
        // Set before this star is judged, so the star that unlocks a picture does not itself wait.
        flight.afterUnlock = isAfterUnlock;
        if (picture >= PicturesPerMonth) {
            flight.kind = StarFlight::Kind::ToCoins;
            flight.payment = Add({Payment::Kind::Coins, GameSettings::NumberPrizeStarAfterCompleted, StarSource});
            continue;
        }
        flight.picture = picture;
        // A stored count at or past the requirement, as a damaged save may hold, unlocks with the next star.
        flight.unlocks = ++stars >= GameSettings::NumberStarRequirePicture.at(picture);
        // With four pictures a month, picture 2 of set 3 gets place 3 * 4 + 2 = 14.
        flight.payment =
            Add({.kind = Payment::Kind::Star, .unlocks = flight.unlocks ? monthSet * PicturesPerMonth + picture : -1});
        if (flight.unlocks) {
            flight.prize = Add({Payment::Kind::Coins, GameSettings::NumberPrizePerPic.at(picture), PictureSource});
            stars = 0;
            ++picture;
            isAfterUnlock = true;
        }
    }
    return flights;
}

// Gives an index, not a pointer, since a growing vector moves its elements.
int StarPayout::Add(Payment payment)
{
    payments.push_back(std::move(payment));
    return static_cast<int>(payments.size()) - 1;
}

// An index of -1, as a flight without a prize holds, is ignored, and so is a payment already made.
void StarPayout::Land(int index)
{
    if (index < 0 || index >= static_cast<int>(payments.size()) || payments[index].isMade || !profile)
        return;
    Payment& payment = payments[index];
    payment.isMade = true;
    // Saved in the frame that makes it, whether its flight landed or the gallery was left first.
    Port<CloudSavePort>().SetIsDCDataChanged(true);
    Saves::RequestCheckpoint();
    UserProfile& owner = *profile;
    if (payment.kind == Payment::Kind::Coins)
        return owner.AddCoin(payment.amount, payment.source, "", -1, -1, true);

    ++owner.NumberStarCollection();
    // Plan decided the unlock; it is not worked out again from the stored count.
    if (payment.unlocks >= 0) {
        owner.NumberStarCollection() = 0;
        ++owner.CurrentPictureCollection();
        // A place already in the collection is not added twice.
        if (!std::ranges::count(owner.IndexImgCollection(), payment.unlocks))
            owner.IndexImgCollection().push_back(payment.unlocks);
    }
}

void StarPayout::Settle()
{
    for (int index = 0; index < static_cast<int>(payments.size()); ++index)
        Land(index);
}

} // namespace quorvel
