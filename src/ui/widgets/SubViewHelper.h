#pragma once

#include "engine/text/TextLabel.h"

namespace quorvel {

/// A word length in white and, in yellow, how many words of that length are found out of how many. Add it to an
/// object in the world.
class SubViewHelper : public Component {
public:
    void SetDisplay(int letter, int found, int total);
    void SetDisplayFoundWord(int found);

private:
    void OnCreated() override;

    Ref<TextLabel> label;
    int length = 0;
    int wordCount = 0;
};

} // namespace quorvel
