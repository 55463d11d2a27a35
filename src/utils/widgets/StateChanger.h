#pragma once

#include "engine/scene/SceneObject.h"
#include "utils/graphics/StyledTextUtils.h"

#include <string>
#include <string_view>
#include <vector>

namespace quorvel::CustomUtils {

enum class StateChangeTypeSelect {
    Select,
    SetActive,
    SetAnchoredPosition,
    SetAnchoredPositionX,
    SetAnchoredPositionY,
    SetWidth,
    SetHeight,
    SetGraphicColor,
    SetTextAlignment,
    RefreshChangableRectContent,
};
QUORVEL_ENUM(StateChangeTypeSelect, Select, SetActive, SetAnchoredPosition, SetAnchoredPositionX, SetAnchoredPositionY,
             SetWidth, SetHeight, SetGraphicColor, SetTextAlignment, RefreshChangableRectContent)

/// One change to one object: `{.Main = title, .Type = "SetAnchoredPositionY", .FloatValue = 40}`.
struct StateFunction {
    /// Describes it, after ManualValidate.
    std::string Name;
    Ref<SceneObject> Main;
    /// ManualValidate turns this into the Type.
    StateChangeTypeSelect PickedType = StateChangeTypeSelect::Select;
    /// An unknown one does nothing.
    std::string Type;
    bool BoolValue = false;
    float FloatValue = 0;
    float FloatValue2 = 0;
    Color ColorValue;
    TextAnchor TextAlignmentValue = TextAnchor::UpperLeft;

    void Evaluate() const;
    void ManualValidate();
};

/// A kind of change, and the values that it reads.
struct StateFunctionInfo {
    bool EnableBoolValue = false;
    bool EnableFloatValue = false;
    bool EnableFloatValue2 = false;
    bool EnableColorValue = false;
    bool EnableTextAlignmentValue = false;
    void (*Func)(SceneObject& main, const StateFunction& function) = nullptr;
};

struct State {
    std::string Key;
    std::vector<StateFunction> StateFunctions;

    void Evaluate() const;
    void ManualValidate();
};

/// Switches a piece of interface between named looks.
class StateChanger : public Component {
public:
    std::vector<State> States;

    /// Applies the first state with that key, if any.
    void SetState(std::string_view key) const;

    static bool TryGetLocalInfo(std::string_view type, StateFunctionInfo& info);
};

} // namespace quorvel::CustomUtils
