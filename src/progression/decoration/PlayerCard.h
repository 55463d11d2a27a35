#pragma once

#include "engine/widgets/TextInput.h"
#include "progression/leaderboards/UserLeaderboard.h"
#include "wire/NameFilter.h"

#include <functional>
#include <string>
#include <string_view>

namespace quorvel {

/// Whether a typed character stays out of a name: combining marks, modifier symbols and other symbols (emoji among
/// them), as the general categories Mn, Sk and So, and surrogates.
bool IsDroppedFromName(char32_t character);
/// The text without the characters that a name leaves out.
std::string FilterNameInput(std::string_view text);

/// The player's own card on the decoration screen: what they wear, their level and brilliance, and their name, which
/// they rename in place. Its three pictures open their groups' tabs, and a picture bumps when its item changes.
class PlayerCard : public UserLeaderboard {
public:
    static kit::Piece Piece(kit::Out<PlayerCard> into);

    using GroupAction = std::function<void(int group)>;
    void Init(const UserLeaderboardData& playerData, GroupAction avatarAction, GroupAction backgroundAction,
              GroupAction tileAction);
    void HandleEndEditName();
    /// Stored only when it is 1 to 18 UTF-16 units long and holds no offensive word.
    bool IsValidName(std::string_view text);
    /// The character's place in the text is unused: whether a character goes in depends on it alone.
    char32_t OnValidateInput(std::string_view text, int index, char32_t character) const;
    void SetupLayerTutorialStep6();
    void RemoveLayerTutorialStep6();
    void TriggerAnimation(SceneObject& target, float defaultScale);

    void HandleChangeAvatar(const Sprite& sprite);
    void HandleChangeBackground(const Sprite& sprite);
    void HandleChangeTile(const Sprite& sprite);

    Ref<SceneObject> BtnAvatar;
    Ref<TextInput> FieldName;
    Ref<SceneObject> ChangeNameIcon;
    Ref<SceneObject> BtnBackground;
    Ref<SceneObject> BtnTile;

    std::string previousName;
    int maxLengthName = 18;
    wire::NameOffensive nameOffensive;
    float defaultAvatarScale = 1;
    float defaultBgScale = 1;
    float defaultTileScale = 1;

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroyed() override;
    void BuildNameField();

    bool wasEditing = false;
};

} // namespace quorvel
