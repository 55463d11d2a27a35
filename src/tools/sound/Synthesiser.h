#pragma once

#include "tools/sound/NoteTable.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace quorvel {

/// Left and right samples in turn, at SampleRate, with 1 for full scale.
using Recording = std::vector<float>;

/// Plays scores on the instruments of a General MIDI sound font.
class Synthesiser {
public:
    /// Throws std::runtime_error when the sound font cannot be read.
    explicit Synthesiser(const std::filesystem::path& soundFont);
    ~Synthesiser();

    /// The score, and after it the seconds in which its last notes and the room die away.
    Recording Record(const Score& score);

private:
    struct Handles;

    std::unique_ptr<Handles> handles;
};

} // namespace quorvel
