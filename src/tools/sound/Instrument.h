#pragma once

#include <string_view>

namespace quorvel {

/// A General MIDI program, and where it sits in the room.
struct Instrument {
    std::string_view name;
    int program;
    /// From 0 to 127, chosen so that the instruments are about equally loud at one velocity.
    int volume;
    /// From 0 (left) to 127 (right).
    int pan;
    /// From 0 to 127.
    int reverb;
    /// Seconds that a note is left to ring after its written end.
    float ring;
};

inline constexpr Instrument Instruments[] = {
    {"piano", 0, 110, 60, 70, 0.5f},    {"celesta", 8, 105, 76, 80, 0.6f},     {"musicbox", 10, 80, 78, 90, 0.8f},
    {"vibes", 11, 71, 72, 80, 0.6f},    {"marimba", 12, 108, 62, 45, 0.3f},    {"bells", 14, 80, 56, 90, 1},
    {"bass", 32, 85, 64, 20, 0},        {"pizzicato", 45, 100, 54, 50, 0.2f},  {"harp", 46, 66, 48, 75, 0.9f},
    {"timpani", 47, 100, 64, 40, 0.3f}, {"strings", 49, 100, 64, 90, 0},       {"reed", 71, 75, 68, 30, 0},
    {"flute", 73, 80, 74, 85, 0},       {"whistle", 79, 60, 64, 50, 0},        {"pad", 89, 100, 64, 100, 0.1f},
    {"kalimba", 108, 90, 68, 55, 0.4f}, {"woodblock", 115, 100, 64, 20, 0.1f}, {"drum", 116, 100, 64, 15, 0.2f},
    {"breath", 121, 127, 64, 50, 0},
};

} // namespace quorvel
