#pragma once

#include "engine/scene/Component.h"
#include "game/levels/Chapter.h"

namespace quorvel {

/// Holds the board files in use. Files count from 0. A load that fails is logged, changes nothing and answers
/// false.
class LoadData : public Component {
public:
    Chapter chapter;
    Chapter DailyChallengeBoard;

    /// Into `chapter`. File 0 is the stored level set's.
    bool LoadDataChapterFinal(int number);
    /// Into `DailyChallengeBoard`.
    bool LoadDataDailyChallenge(int number);
    /// One of the level tool's working files, into `chapter`.
    bool LoadDataChapterTest(int number);
};

} // namespace quorvel
