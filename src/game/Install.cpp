#include "game/Install.h"

#include "game/levels/Dictionary.h"
#include "game/levels/WordOffensiveClass.h"
#include "game/meanings/DictionaryMgr.h"
#include "game/play/GameCore.h"
#include "game/profile/UserProfile.h"

namespace quorvel {

void InstallGame(SceneObject& root)
{
    LevelReader& levels = root.AddChild<LevelReader>("LevelReader");
    // Ahead of the profile in the tree, so that at a pause or a checkpoint it has saved before the profile does.
    SceneObject& core = root.AddChild("GameCore");
    UserProfile& profile = root.AddChild<UserProfile>("UserProfile", levels);
    root.AddChild<DictionaryMgr>("DictionaryMgr");
    root.AddChild<Dictionary>("Dictionary");
    root.AddChild<WordOffensiveClass>("WordOffensiveClass");
    core.Add<GameCore>(levels, profile, BuildPlayField(root));
}

} // namespace quorvel
