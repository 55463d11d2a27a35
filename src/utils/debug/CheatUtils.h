#pragma once

#include "engine/canvas/Canvas.h"
#include "engine/graphics/Image.h"
#include "engine/widgets/Button.h"
#include "utils/scene/Target.h"

#include <optional>
#include <string>
#include <string_view>

namespace quorvel::CustomUtils::CheatUtils {

/// A black overlay over everything, with a button that closes it. Only the button takes the pointer.
void CreateBlackCanvas();

/// Makes the target a root canvas above all of the game's.
Canvas& add100Canvas(Target target);
Image& addBlackImage(Target target);
Button& createTopRightButton(Target parent, std::string text, Action action);

enum class DebugPositionId { Left, Mid, Right, LeftMid };

// The game shows no debug texts.
inline void flyTextDebug(std::string_view /*text*/, Vec2 /*position*/ = {}) {}
inline void flyTextDebug(Target /*owner*/, std::string_view /*text*/, Vec2 /*position*/ = {}) {}
inline void DebugOnScreenText(std::string_view /*textId*/, std::string_view /*text*/,
                              std::optional<Color> /*colorWrap*/ = {},
                              DebugPositionId /*groupId*/ = DebugPositionId::Right)
{}

} // namespace quorvel::CustomUtils::CheatUtils
