/*
 * Asks before leaving the game: Quit reports the event and requests the engine to stop, while Stay
 * and the dialog's close button both cancel.
 */
#include "ui/screens/popups/PopupQuitGame.h"

#include "engine/Engine.h"
#include "game/hubs/GameEvents.h"
#include "ui/kit/Kit.h"

namespace quorvel {

void PopupQuitGame::Build()
{
    Compose(kit::Dialog{.heading = "Quit game?", .onClose = [this] { OnCancelClick(); }},
            kit::Body{.text = "Your words will be waiting for you."},
            kit::Row(kit::Button{.text = "Quit", .style = kit::Quiet, .onClick = [this] { OnOkClick(); }},
                     kit::Button{.text = "Stay", .onClick = [this] { OnCancelClick(); }}));
}

void PopupQuitGame::OpenView(const UIData& data)
{
    Popup::OpenView(data);
    Show({.OnOkClick = [] {
        // The event is reported first, before the engine is asked to stop.
        GameE().AndroidQuitGame();
        Engine::RequestQuit();
    }});
}

} // namespace quorvel
