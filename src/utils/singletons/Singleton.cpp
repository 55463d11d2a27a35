/*
 * Writes the error messages of SingletonMono, so that its template header needs neither the log
 * nor fmt.
 */
#include "utils/singletons/Singleton.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

namespace quorvel::CustomUtils::detail {

void LogMissingInstance(const std::type_info& type)
{
    Log::Error(fmt::format("[SingletonMono] Instance of {} is null.", ShortTypeName(type)));
}

void LogDuplicateInstance(const std::type_info& type, const SceneObject& existing, const SceneObject& duplicate)
{
    // Both names are read here, so the duplicate must still be alive; Singleton::Reject reports
    // first and destroys afterwards.
    Log::Error(fmt::format("[SingletonMono<{}>] Creating new Instance but {} existed, destroying: {}",
                           ShortTypeName(type), existing.Name(), duplicate.Name()));
}

} // namespace quorvel::CustomUtils::detail
