#pragma once

#include <any>
#include <memory>
#include <vector>

namespace quorvel {

/// The base of what a view can be opened with.
struct IUIData {
    virtual ~IUIData() = default;
};

/// Null for a view that is opened with nothing.
using UIData = std::shared_ptr<const IUIData>;

/// Open parameters by position. Only a view and its typed shortcut, which lives beside it, know their layout.
struct UIDataBase : IUIData {
    explicit UIDataBase(std::vector<std::any> paramsData) : Params(std::move(paramsData)) {}

    std::vector<std::any> Params;
};

/// Throws for data of another kind.
const std::vector<std::any>& CastTo_UIDataBase_Params(const UIData& data);

/// Throws when there is no such parameter, or it is of another type.
template <class T>
T Param(const UIData& data, std::size_t index)
{
    return std::any_cast<T>(CastTo_UIDataBase_Params(data).at(index));
}

/// The parameter, or `fallback` when the view was opened with fewer or with one of another type.
template <class T>
T ParamOr(const UIData& data, std::size_t index, T fallback)
{
    if (!data)
        return fallback;
    const auto& params = CastTo_UIDataBase_Params(data);
    if (index >= params.size())
        return fallback;
    const T* value = std::any_cast<T>(&params[index]);
    return value ? *value : fallback;
}

} // namespace quorvel
