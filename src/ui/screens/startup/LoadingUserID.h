#pragma once

#include "engine/scene/Component.h"
#include "ui/kit/Piece.h"

namespace quorvel {

class TextLabel;

/// The player's user code and the build, along the foot of the start-up screen, for the player to give to support.
class LoadingUserID : public Component {
public:
    static kit::Piece Piece();
    LoadingUserID(Ref<TextLabel> userId, Ref<TextLabel> version);

    /// Copies the whole text of the user code, its prefix included, for the player to give to support.
    void CopyUserID();

    Ref<TextLabel> TxtUserId;
    Ref<TextLabel> TxtGameVersion;

protected:
    void OnCreated() override;
};

} // namespace quorvel
