/*
 * Turns the QUORVEL_UI_TYPES list into a table that gives each view type its name, holding and
 * default layer.
 */
#include "ui/framework/UIType.h"

#include <array>

namespace quorvel {

const UITypeInfo& InfoOf(UIType type)
{
#define QUORVEL_ROW(name, heldAs, layer) {#name, HeldAs::heldAs, UILayer::layer},
    // The type's value is the row number, with None ahead of the list.
    static constexpr auto Table =
        std::to_array<UITypeInfo>({{"None", HeldAs::Template, UILayer::Undefine}, QUORVEL_UI_TYPES(QUORVEL_ROW)});
#undef QUORVEL_ROW
    return Table.at(static_cast<std::size_t>(type));
}

} // namespace quorvel
