/*
 * Builds the exception texts for the list templates, which pass in the element's type and the
 * size, and steps an index with wrap-around.
 */
#include "utils/collections/ListAccess.h"

#include "utils/logging/LogUtils.h"

namespace quorvel::CustomUtils::ListUtils {

std::string detail::Label(std::string_view kind, const std::type_info& element)
{
    return fmt::format("{}<{}>", kind, element == typeid(std::string) ? "string" : ShortTypeName(element));
}

void detail::Fail(std::string_view kind, const std::type_info& element, std::string_view operation,
                  std::string_view detail)
{
    throw std::out_of_range(
        fmt::format("Calling {}{}", LogUtils::GenerateFuncDescription(Label(kind, element), operation), detail));
}

void detail::FailGet(const std::type_info& element, int index, int size)
{
    Fail("IList", element, "Get", fmt::format(" invalid Get: get index = {0}, size = {1}.", index, size));
}

int detail::ProceedIndex(int size, int index, int delta)
{
    // Without elements there is no index to wrap to. The caller gets its own back, and NextItem
    // then throws in Get.
    if (size == 0) {
        Log::Error("Proceed " + toStringWithPlusOrMinus(delta) + " index error, list null or list.count = 0");
        return index;
    }
    // Widened so that the addition can't overflow. The overshoot is not carried over: with size 5
    // and index 3, a delta of 4 gives 0, not 2.
    const std::int64_t moved = std::int64_t{index} + delta;
    return moved < 0 ? size - 1 : moved >= size ? 0 : static_cast<int>(moved);
}

} // namespace quorvel::CustomUtils::ListUtils
