/*
 * Shows the user code and the game version in a row, and copies the code when it is tapped. Piece
 * builds both labels and then adds the component with references to them, which OnCreated fills
 * from the stored code and the version.
 */
#include "ui/screens/startup/LoadingUserID.h"

#include "engine/scene/SceneObject.h"
#include "engine/storage/Preferences.h"
#include "engine/text/TextLabel.h"
#include "game/GameVersion.h"
#include "game/PlayerPrefKey.h"
#include "platform/Platform.h"
#include "platform/Version.h"
#include "ui/kit/Kit.h"

#include <fmt/format.h>

namespace quorvel {

kit::Piece LoadingUserID::Piece()
{
    return kit::Custom{"LoadingUserID", [](SceneObject& object) {
                           // The labels are there before the component wakes and fills them.
                           Ref<TextLabel> userId;
                           Ref<TextLabel> version;
                           const TextStyle style = theme::OnScenery(theme::TextSize::Small, theme::Sand);
                           // The row is built within this lambda, while the two local references
                           // whose addresses it receives are still alive.
                           kit::Row(
                               kit::Pressable{.name = "CopyUserID",
                                              .look = kit::Text{.into = &userId, .style = style} | kit::Height(120),
                                              .onClick =
                                                  [&object] {
                                                      // The component is looked up at the tap, because it
                                                      // has not been added yet when this handler is made.
                                                      if (const Ref<LoadingUserID> shown = object.Get<LoadingUserID>())
                                                          shown->CopyUserID();
                                                  }},
                               kit::Text{.into = &version, .style = style})
                               .Build(object);
                           object.Add<LoadingUserID>(userId, version);
                       }};
}

LoadingUserID::LoadingUserID(Ref<TextLabel> userId, Ref<TextLabel> version)
    : TxtUserId(std::move(userId)), TxtGameVersion(std::move(version))
{}

void LoadingUserID::OnCreated()
{
    // Without a stored code the label keeps the text it was built with.
    if (const std::string code = Preferences::GetString(PlayerPrefKey::UserIDKey); !code.empty())
        TxtUserId->SetText("UserID: " + code);
    TxtGameVersion->SetText(fmt::format("Version: {0}-{1}", ApplicationVersion(), GameVersion::Get().buildNumber));
}

void LoadingUserID::CopyUserID()
{
    Platform().clipboard->SetText(TxtUserId->Text());
}

} // namespace quorvel
