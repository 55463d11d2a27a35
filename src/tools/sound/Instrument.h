#pragma once

#include <string_view>

namespace quorvel {

/// A General MIDI program, and where it sits in the room.
struct Instrument {
    std::string_view name;
    int program;
    /// From 0 (left) to 127 (right).
    int pan;
    /// From 0 to 127.
    int reverb;
    /// Seconds that a note is left to ring after its written end.
    float ring;
};

inline constexpr Instrument Instruments[] = {
    {"piano", 0, 60, 70, 0.5f},     {"celesta", 8, 76, 80, 0.6f},   {"glock", 9, 72, 70, 0.4f},
    {"musicbox", 10, 78, 90, 0.8f}, {"vibes", 11, 72, 80, 0.6f},    {"marimba", 12, 62, 45, 0.3f},
    {"bells", 14, 56, 90, 1},       {"bass", 32, 64, 20, 0},        {"pizzicato", 45, 54, 50, 0.2f},
    {"harp", 46, 48, 75, 0.9f},     {"timpani", 47, 64, 40, 0.3f},  {"strings", 49, 64, 90, 0},
    {"reed", 71, 68, 30, 0},        {"flute", 73, 74, 85, 0},       {"whistle", 79, 64, 50, 0},
    {"pad", 89, 64, 100, 0.1f},     {"kalimba", 108, 68, 55, 0.4f}, {"woodblock", 115, 64, 20, 0.1f},
    {"drum", 116, 64, 15, 0.2f},    {"breath", 121, 64, 50, 0},
};

} // namespace quorvel
