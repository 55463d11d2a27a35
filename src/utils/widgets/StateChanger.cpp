/*
 * Applies named sets of changes to scene objects. SetState finds a state by its key, the state
 * runs its changes in order, and each change looks up its Type in one table to get the function to
 * call. ManualValidate uses the same table to fill in the Type and a readable Name, and applies
 * nothing.
 */
#include "utils/widgets/StateChanger.h"

#include "utils/colors/ColorUtils.h"
#include "utils/fitters/ChangableRectContent.h"
#include "utils/layout/RectUtils.h"

#include <fmt/format.h>

namespace quorvel::CustomUtils {
namespace {

using namespace RectUtils;
using Change = const StateFunction&;

void Recolor(SceneObject& main, Change change)
{
    // An object without a graphic is left as it is.
    if (const auto graphic = main.Get<Graphic>())
        graphic->Tint = change.ColorValue;
}

void Realign(SceneObject& main, Change change)
{
    if (const auto label = main.Get<TextLabel>())
        StyledTextUtils::SetAlignment(label, change.TextAlignmentValue);
}

// The setter is a template argument, so the lambda captures nothing and can be stored as a plain
// function pointer.
template <SceneObject& (*Set)(Target, float)>
constexpr StateFunctionInfo OneFloat{.EnableFloatValue = true,
                                     .Func = [](SceneObject& main, Change change) { Set(main, change.FloatValue); }};

// Each name must equal its StateChangeTypeSelect enumerator, since ManualValidate makes the Type
// from the enumerator's name. A new kind needs a row here, an enumerator and its entry in
// QUORVEL_ENUM. The Enable flags decide which values Describe lists, not what Func may read.
constexpr std::pair<std::string_view, StateFunctionInfo> StateChangeTypeLocalInfos[] = {
    {"SetActive",
     {.EnableBoolValue = true, .Func = [](SceneObject& main, Change change) { main.SetActive(change.BoolValue); }}},
    {"SetAnchoredPosition",
     {.EnableFloatValue = true,
      .EnableFloatValue2 = true,
      .Func = [](SceneObject& main,
                 Change change) { SetAnchoredPosition(main, change.FloatValue, change.FloatValue2); }}},
    {"SetAnchoredPositionX", OneFloat<SetAnchoredPositionX>},
    {"SetAnchoredPositionY", OneFloat<SetAnchoredPositionY>},
    {"SetWidth", OneFloat<SetWidth>},
    {"SetHeight", OneFloat<SetHeight>},
    {"SetGraphicColor", {.EnableColorValue = true, .Func = Recolor}},
    {"SetTextAlignment", {.EnableTextAlignmentValue = true, .Func = Realign}},
    {"RefreshChangableRectContent",
     {.Func = [](SceneObject& main, Change) { ChangableRectContent::TryRefreshChangableRectContent(main); }}},
};

std::string Describe(Change change, const StateFunctionInfo& info)
{
    std::vector<std::string> values;
    // Adds just the values that this kind reads, so SetAnchoredPositionY on "title" reads like
    // "title.SetAnchoredPositionY(40)".
    const auto add = [&](bool isRead, const auto& value) {
        if (isRead)
            values.push_back(ToText(value));
    };
    add(info.EnableBoolValue, change.BoolValue);
    add(info.EnableFloatValue, change.FloatValue);
    add(info.EnableFloatValue2, change.FloatValue2);
    add(info.EnableColorValue, ColorUtils::ToHex(change.ColorValue));
    add(info.EnableTextAlignmentValue, change.TextAlignmentValue);
    return fmt::format("{}{}({})", change.Main ? change.Main->Name() + "." : "", change.Type, fmt::join(values, ","));
}

} // namespace

void StateFunction::Evaluate() const
{
    // Main must be set when the Type is known, as it is dereferenced here.
    if (StateFunctionInfo info; StateChanger::TryGetLocalInfo(Type, info))
        info.Func(*Main, *this);
}

void StateFunction::ManualValidate()
{
    // The pick is put back to Select as it is taken, so a Type written later by hand is not
    // overwritten by the next validation.
    if (PickedType != StateChangeTypeSelect::Select)
        Type = EnumName(std::exchange(PickedType, StateChangeTypeSelect::Select));
    // An empty Type leaves the Name as it was.
    if (StateFunctionInfo info; !Type.empty())
        Name = StateChanger::TryGetLocalInfo(Type, info) ? Describe(*this, info) : "Not defined";
}

void State::Evaluate() const
{
    // Runs in list order, so of two changes to the same property the later one stays.
    std::ranges::for_each(StateFunctions, &StateFunction::Evaluate);
}

void State::ManualValidate()
{
    std::ranges::for_each(StateFunctions, &StateFunction::ManualValidate);
}

void StateChanger::SetState(std::string_view key) const
{
    // Nothing is undone first: what an earlier state changed and this one does not mention stays.
    // An unknown key changes nothing.
    if (const auto state = std::ranges::find(States, key, &State::Key); state != States.end())
        state->Evaluate();
}

bool StateChanger::TryGetLocalInfo(std::string_view type, StateFunctionInfo& info)
{
    for (const auto& [name, known] : StateChangeTypeLocalInfos) {
        if (name == type) {
            // A copy for the caller; `info` is untouched when no name matches.
            info = known;
            return true;
        }
    }
    return false;
}

} // namespace quorvel::CustomUtils
