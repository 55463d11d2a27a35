/*
 * Fills the label once, on creation, so its object must already carry a TextLabel.
 */
#include "ui/screens/settings/VersionDisplay.h"

#include "engine/scene/SceneObject.h"
#include "engine/storage/Resources.h"
#include "engine/text/TextLabel.h"
#include "platform/Version.h"

#include <fmt/format.h>

namespace quorvel {

void VersionDisplay::OnCreated()
{
    const auto VersionText = Object().Get<TextLabel>();
    // A missing buildNumber falls back to a default.
    VersionText->SetText(
        fmt::format("Version: {0} ({1})", ApplicationVersion(), Resources::LoadText("buildNumber").value_or("")));
}

} // namespace quorvel
