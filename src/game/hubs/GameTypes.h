#pragma once

namespace quorvel {

enum class GameMode { Classic, DailyChallenge };
enum class GameState { Pause, Playing };

/// Which input may act on the board and the wheel.
enum class InputType { None, SwipeInput, CompetitionViewSwipe, BulleyesBooster, Locked };

enum class ItemType { HINT, BULLEYES, FIRECRACK, COIN, BEES, TOKEN };
enum class InternetState { NONE = -1, CONNECTED, DISCONNECTED };
enum class LoginType { Facebook, Apple };
enum class SocialEventType { None, Tournament, WordRace };
enum class DecorGroup { Background, Tile, Avatar };
enum class DecorTutorialStep { None, Step1, Step2, Step3, Step4, Step5, Step6, Step7, Step8, Done };
enum class SpendingType { Freeloader, Minow, Dolphin, Whale, Whale2 };

/// What the next rewarded ad is for. Every screen that hears of a finished ad checks it first.
enum class WatchAdsType {
    None,
    After_Close_Shop,
    Double_Reward_Mission,
    Weekly_Event_Reset,
    Weekly_Event_X2_Reward,
    Earn_Token_Mole,
    Weekly_Event_Ver2_WinMore,
    Weekly_Event_Ver2_X2_Reward,
    Word_Race,
    Watch_Ads_For_Hint,
};

/// The marker of a cloud-save record.
struct IData {
    virtual ~IData() = default;
};

} // namespace quorvel
