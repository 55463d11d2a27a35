#pragma once

#include "engine/core/Result.h"
#include "tools/sound/Instrument.h"

#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

struct Note {
    const Instrument* instrument;
    /// The MIDI key: 60 is middle C.
    int key;
    int velocity;
    /// In seconds.
    float start;
    float length;
};

/// One sound, as notes.
struct Score {
    std::string name;
    /// A song loops; an effect rings out.
    bool isSong = false;
    float seconds = 0;
    /// In decibels, from the loudness that all of its kind are brought to.
    float level = 0;
    std::vector<Note> notes;
};

/// Reads the format that assets/sound/README.md describes. An error names its line.
Result<std::vector<Score>> ParseNoteTable(std::string_view text);

} // namespace quorvel
