#pragma once

#include <string>
#include <vector>

namespace quorvel {

class UserProfile;

/// Where one star of a daily win goes.
struct StarFlight {
    enum class Kind { ToPicture, ToCoins };

    Kind kind = Kind::ToPicture;
    /// The month cell that it flies to.
    int picture = 0;
    /// It is the star that completes the picture.
    bool unlocks = false;
    /// It waits for the picture before it to open: it flies after a pause.
    bool afterUnlock = false;
    /// Into StarPayout's payments: the star itself, and the picture's prize when it unlocks one.
    int payment = -1;
    int prize = -1;
};

/// What the stars of a daily win bring into the profile. The gallery plans the win at once, and each payment is made
/// when its flight is seen to land; whatever has not landed is made when the gallery is left or the game stops. Each
/// payment is made once, whichever comes first, and saved in the frame that makes it.
class StarPayout {
public:
    /// From the profile as it stands: its stars toward the current picture and the pictures already unlocked.
    std::vector<StarFlight> Plan(UserProfile& profile, int monthSet, int numberStar);

    void Land(int payment);
    /// Makes every payment that is still due, in order.
    void Settle();

private:
    struct Payment {
        enum class Kind { Star, Coins } kind;
        int amount = 0;
        std::string source;
        /// For the star that unlocks a picture: its place in the collection.
        int unlocks = -1;
        bool isMade = false;
    };

    int Add(Payment payment);

    UserProfile* profile = nullptr;
    std::vector<Payment> payments;
};

} // namespace quorvel
