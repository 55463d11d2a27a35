/*
 * Picks one tip at random when the component is created and writes it to the label.
 */
#include "ui/widgets/TipsAndTricks.h"

#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/Preferences.h"
#include "engine/text/TextLabel.h"
#include "game/PlayerPrefKey.h"

namespace quorvel {

void TipsAndTricks::OnCreated()
{
    constexpr int LastLevelWithoutThanks = 15;
    // Comes before the draw, which ranges over the list's size. A highest level of 15 adds
    // nothing; 16 does.
    if (Preferences::GetInt(PlayerPrefKey::LevelUserHighestKey) > LastLevelWithoutThanks)
        ContentTips.push_back(ContentShowAds);

    const Ref<TextLabel> TxtTips = Object().Get<TextLabel>();
    TxtTips->SetText(ContentTips.at(EffectsRandom().Range(0, int(ContentTips.size()))));
}

} // namespace quorvel
