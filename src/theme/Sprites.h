#pragma once

#include "engine/graphics/Sprite.h"

#include <string_view>
#include <vector>

/// The one table of sprite names. Call an entry to get its sprite: `theme::Icon::Back()`.
namespace quorvel::theme {

struct ArtFile {
    std::string_view Name;
    Sprite operator()() const { return Sprite::Load(Name); }
};

struct EmojiText {
    std::string_view Text;
    Sprite operator()() const { return Sprite::Emoji(Text); }
};

/// Line drawings in white, to be tinted. Each is 96 units square.
namespace Icon {
inline constexpr ArtFile ArrowLeft{"art/icons/arrow-left"};
inline constexpr ArtFile ArrowRight{"art/icons/arrow-right"};
inline constexpr ArtFile Back{"art/icons/back"};
inline constexpr ArtFile Close{"art/icons/close"};
inline constexpr ArtFile Gear{"art/icons/gear"};
inline constexpr ArtFile Home{"art/icons/home"};
inline constexpr ArtFile Info{"art/icons/info"};
inline constexpr ArtFile Lock{"art/icons/lock"};
inline constexpr ArtFile Music{"art/icons/music"};
inline constexpr ArtFile Play{"art/icons/play"};
inline constexpr ArtFile Plus{"art/icons/plus"};
inline constexpr ArtFile Question{"art/icons/question"};
inline constexpr ArtFile Shuffle{"art/icons/shuffle"};
inline constexpr ArtFile Sound{"art/icons/sound"};
inline constexpr ArtFile Tick{"art/icons/tick"};
} // namespace Icon

/// Square bitmaps: for anything wider than about 250 units, take the drawing in `Art`.
namespace Emoji {
inline constexpr EmojiText Bee{"🐝"};
inline constexpr EmojiText Bell{"🔔"};
inline constexpr EmojiText BonusWord{"⭐"};
inline constexpr EmojiText Book{"📖"};
inline constexpr EmojiText Brilliance{"💎"};
inline constexpr EmojiText Bullseye{"🎯"};
inline constexpr EmojiText Butterfly{"🦋"};
/// A page with no date on it: the dated calendar shows one fixed day, the wrong one on every other.
inline constexpr EmojiText Calendar{"🗓"};
inline constexpr EmojiText Coin{"🪙"};
inline constexpr EmojiText EventToken{"🍀"};
inline constexpr EmojiText Firecracker{"🧨"};
inline constexpr EmojiText Gift{"🎁"};
inline constexpr EmojiText Hint{"💡"};
inline constexpr EmojiText Letter{"💌"};
inline constexpr EmojiText Map{"🗺"};
inline constexpr EmojiText NoEntry{"🚫"};
inline constexpr EmojiText Picture{"🖼"};
inline constexpr EmojiText PiggyBank{"🐷"};
inline constexpr EmojiText RaceFlag{"🏁"};
inline constexpr EmojiText Online{"🟢"};
inline constexpr EmojiText Team{"👥"};
inline constexpr EmojiText Television{"📺"};
inline constexpr EmojiText Train{"🚂"};
inline constexpr EmojiText Trophy{"🏆"};
inline constexpr EmojiText FirstPlace{"🥇"};
inline constexpr EmojiText SecondPlace{"🥈"};
inline constexpr EmojiText ThirdPlace{"🥉"};
} // namespace Emoji

enum class GiftColor { Honey, Sky, Berry, Leaf };

/// Drawings in their own colours, unless they are said to be white, which are there to be tinted.
namespace Art {
/// The tile faces are 144 units square, the edge included.
inline constexpr ArtFile TileFound{"art/board/tile-found"};
inline constexpr ArtFile TileEmpty{"art/board/tile-empty"};
inline constexpr ArtFile TileEmptyLight{"art/board/tile-empty-light"};
/// Lies over a tile, at the tile's size.
inline constexpr ArtFile TileHighlight{"art/board/tile-highlight"};
inline constexpr ArtFile WheelDisc{"art/board/wheel-disc"};

/// Points up and a little to the left.
inline constexpr ArtFile Hand{"art/tutorial/hand"};
/// The fingertip of `Hand`, as a pivot: fractions of its size from the bottom left.
inline constexpr Vec2 HandFingertip{0.25f, 0.96f};
/// Points up; its tip is the middle of the top edge.
inline constexpr ArtFile Arrow{"art/tutorial/arrow"};
/// White. Points down from its top edge.
inline constexpr ArtFile SpeechTail{"art/tutorial/speech-tail"};

/// The three share one frame: a base with its lid over it, in the same rectangle, is the closed box.
Sprite GiftBox(GiftColor color = GiftColor::Honey);
Sprite GiftBase(GiftColor color = GiftColor::Honey);
Sprite GiftLid(GiftColor color = GiftColor::Honey);

/// Faces right. The wing shares the body's frame, lies behind it, and flaps by its y scale about `BeeWingRoot`.
inline constexpr ArtFile BeeBody{"art/boosters/bee-body"};
inline constexpr ArtFile BeeWing{"art/boosters/bee-wing"};
inline constexpr Vec2 BeeWingRoot{0.48f, 0.55f};
/// White wings with dark markings, seen from above: tint it, and flap it by its x scale.
inline constexpr ArtFile Butterfly{"art/boosters/butterfly"};
/// The rocket and the dart point up.
inline constexpr ArtFile Rocket{"art/boosters/rocket"};
inline constexpr ArtFile Dart{"art/boosters/dart"};
inline constexpr ArtFile Target{"art/boosters/target"};

inline constexpr ArtFile Coin{"art/rewards/coin"};
inline constexpr int CoinPileCount = 5;
/// From one coin (0) to a heap, of the one coin icon; a size beyond the range takes the nearest.
Sprite CoinPile(int size);
inline constexpr ArtFile Diamond{"art/rewards/diamond"};
inline constexpr ArtFile Star{"art/rewards/star"};
inline constexpr ArtFile StarEmpty{"art/rewards/star-empty"};
/// A line across a page of text, to close it.
inline constexpr ArtFile Divider{"art/rewards/divider"};
inline constexpr ArtFile RemoveAds{"art/rewards/remove-ads"};
/// 240 units square; the full one has its coins heaped on its back.
inline constexpr ArtFile PiggyBank{"art/rewards/piggy-bank"};
inline constexpr ArtFile PiggyBankFull{"art/rewards/piggy-bank-full"};
inline constexpr ArtFile FreeBeeTime{"art/rewards/free-bee-time"};
/// A page of days with today ticked, 240 units square.
inline constexpr ArtFile Calendar{"art/rewards/calendar"};
/// A lit bulb, 120 units square.
inline constexpr ArtFile Hint{"art/rewards/hint"};

/// The effects are all white.
inline constexpr ArtFile Cloud{"art/effects/cloud"};
inline constexpr ArtFile Confetti{"art/effects/confetti"};
inline constexpr ArtFile Glow{"art/effects/glow"};
/// Widens and fades upward from the middle of its bottom edge.
inline constexpr ArtFile Ray{"art/effects/ray"};
inline constexpr ArtFile Sparkle{"art/effects/sparkle"};
/// A small sparkle high in its square, for beside a number.
inline constexpr ArtFile Glint{"art/effects/glint"};
/// To be turned clockwise.
inline constexpr ArtFile Spinner{"art/effects/spinner"};

inline constexpr ArtFile ProgramIcon{"art/program-icon"};
} // namespace Art

/// The places of the competitions: cups for the first three, and title badges by place, the last for every place
/// after them. Each is 160 units square.
namespace Ranks {
inline constexpr int TrophyCount = 3;
/// From the first place (0); a place beyond the three takes the third's cup.
Sprite Trophy(int place);
inline constexpr int TitleCount = 5;
/// From the first place (0); a place beyond the badges takes the last.
Sprite Title(int place);
} // namespace Ranks

/// The weekly event's own art, for when its type brings no pictures.
namespace Weekly {
/// The block that covers a tile, 144 units square like the tile.
inline constexpr ArtFile Block{"art/weekly/block"};
/// The mole's parts share one 160-unit frame: the body, the head and the hands are white, to be tinted with the
/// mole's kind; the hat and the broom keep their colours. A hand lies in the middle of the frame, to be moved.
inline constexpr ArtFile MoleBody{"art/weekly/mole-body"};
inline constexpr ArtFile MoleHat{"art/weekly/mole-hat"};
inline constexpr ArtFile MoleHead{"art/weekly/mole-head"};
inline constexpr ArtFile MoleHand{"art/weekly/mole-hand"};
inline constexpr ArtFile MoleBroom{"art/weekly/mole-broom"};
} // namespace Weekly

/// What `<sprite=N>` shows in a label: 0 coin, 1 event token, 2 hint, 3 firecracker, 4 bullseye, 5 bee, 6 remove ads,
/// 7 free-bee time.
std::vector<Sprite> InlineSprites();

} // namespace quorvel::theme
