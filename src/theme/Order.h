#pragma once

namespace quorvel::theme::Order {

// The one list of drawing orders, back to front. The seven layer canvases take 0 to 6.

inline constexpr int Landscape = -10;
inline constexpr int GameplayScreen = 2;

// In the world. A thing of several parts draws them from its order upward.
inline constexpr int Wheel = 10;
inline constexpr int SwipeLine = 15;
inline constexpr int WheelSelection = 16;
inline constexpr int Tile = 20;
inline constexpr int WheelLetter = 30;
inline constexpr int GuessText = 32;
inline constexpr int FlyingLetter = 38;
inline constexpr int ShuffledLetter = 41;
inline constexpr int Butterfly = 51;
inline constexpr int BoosterEffect = 52;
inline constexpr int Mole = 55;
inline constexpr int Praise = 58;
inline constexpr int MoleCountdown = 60;

// Hub views
inline constexpr int StarBar = 45;
inline constexpr int LevelComplete = 70;
inline constexpr int Home = 75;
inline constexpr int Gallery = 80;
inline constexpr int CoinCounter = 90;
inline constexpr int Notice = 95;
/// An event's own background, over the home screen and under the event's dialogs.
inline constexpr int EventBackdrop = 96;
/// The dark panel of a button's first-time pointer: over the hub views, under the dialogs. The button it points at is
/// lifted one order above it.
inline constexpr int ButtonPointer = 97;

/// A dialog fading out, under the one that follows it.
inline constexpr int Afterimage = 99;
inline constexpr int Popup = 100;
/// Coins and rewards on their way, over the popup that they leave.
inline constexpr int FlyingReward = 150;
/// The veil. What a step points at is lifted a few orders above it.
inline constexpr int Tutorial = 160;
inline constexpr int PickableTile = 161;
inline constexpr int TutorialLine = 162;
/// The text box, the arrows and the hand.
inline constexpr int TutorialPointer = 170;
inline constexpr int QuestTutorial = 180;
inline constexpr int CoinCounterOverShop = 201;
inline constexpr int CoinCounterCollecting = 999;
/// The ad strip along the bottom, over every screen and popup.
inline constexpr int AdBanner = 995;
inline constexpr int AlwaysOnTop = 1000;
/// A full-screen ad covers everything but the start-up screen.
inline constexpr int AdCard = 1050;
inline constexpr int StartUp = 1100;

} // namespace quorvel::theme::Order
