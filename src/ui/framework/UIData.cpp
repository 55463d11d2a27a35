/*
 * Unwraps a view's positional parameters; the returned reference is valid only as long as the data
 * lives.
 */
#include "ui/framework/UIData.h"

#include <stdexcept>

namespace quorvel {

const std::vector<std::any>& CastTo_UIDataBase_Params(const UIData& data)
{
    // Null data gives a null pointer here too, and so throws like data of another kind.
    const auto* parameters = dynamic_cast<const UIDataBase*>(data.get());
    if (!parameters)
        throw std::invalid_argument("The view was opened without its parameters.");
    return parameters->Params;
}

} // namespace quorvel
