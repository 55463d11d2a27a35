#pragma once

#include "engine/audio/Wav.h"
#include "tools/sound/Synthesiser.h"

#include <vector>

namespace quorvel {

/// Makes a song loop with no seam, or trims an effect, and brings it to the loudness of its kind.
/// Throws std::runtime_error when the recording is silent.
std::vector<SoundFrame> Master(Recording recording, const Score& score);

} // namespace quorvel
