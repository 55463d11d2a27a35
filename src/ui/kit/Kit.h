#pragma once

// The pieces that views are made of. A piece is a plain description; a view composes some in its Build:
//
//     Compose(kit::Dialog{.heading = "Leave?", .onClose = [this] { OnCancelClick(); }},
//             kit::Body{.text = "Your words are saved."},
//             kit::Row(kit::Button{.text = "Stay", .style = kit::Quiet, .onClick = [this] { OnCancelClick(); }},
//                      kit::Button{.text = "Leave", .onClick = [this] { OnOkClick(); }}));

#include "theme/Order.h"
#include "theme/Sprites.h"
#include "ui/kit/Buttons.h"
#include "ui/kit/Celebration.h"
#include "ui/kit/Controls.h"
#include "ui/kit/Frames.h"
#include "ui/kit/Groups.h"
#include "ui/kit/Piece.h"
#include "ui/kit/Surfaces.h"
#include "ui/kit/Texts.h"
