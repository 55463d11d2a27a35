#pragma once

#include "tools/sound/NoteTable.h"

#include <filesystem>
#include <vector>

namespace quorvel {

/// Left and right samples in turn, at SampleRate, with 1 for full scale.
using Recording = std::vector<float>;

/// Plays a score on the instruments of a General MIDI sound font, and records on while its last notes and the room die
/// away. Throws std::runtime_error when the sound font cannot be read.
Recording Synthesise(const Score& score, const std::filesystem::path& soundFont);

} // namespace quorvel
