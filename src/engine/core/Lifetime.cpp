/*
 * Makes the short type names for messages, and the exception for using a null or destroyed Ref.
 */
#include "engine/core/Lifetime.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <cstdlib>
#include <stdexcept>

namespace quorvel {

std::string ShortTypeName(const std::type_info& type)
{
    // The demangled name comes from malloc, so std::free must release it.
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
    std::string name = demangled ? demangled.get() : type.name();
    // Cuts template arguments first, or rfind could stop at a "::" inside them.
    name = name.substr(0, name.find('<'));
    const auto scope = name.rfind("::");
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

void ThrowDeadRef(const std::type_info& type, bool isNull)
{
    throw std::logic_error(fmt::format("Use of a {} {}", isNull ? "null" : "destroyed", ShortTypeName(type)));
}

} // namespace quorvel
