#pragma once

#include "engine/scene/Component.h"

#include <string_view>
#include <utility>

/// Hooks for a scene editor. The game is not one, so they do nothing, or hand their argument back.
namespace quorvel::CustomUtils::EditorUtil {

inline void WriteText(std::string_view /*textAsset*/, std::string_view /*data*/) {}
inline void WriteTextWithMainThread(std::string_view /*textAsset*/, std::string_view /*data*/) {}
void WriteJson(std::string_view /*textAsset*/, const auto& /*object*/, bool /*beautifyJson*/) {}

template <class T>
T RecordUndo(T&& object)
{
    return std::forward<T>(object);
}

inline void SpaceBarToPause(const Component&) {}
inline void CheckCaptureScreenshot(const Component&) {}
inline void DestroyInEditor(const Component&) {}

} // namespace quorvel::CustomUtils::EditorUtil
