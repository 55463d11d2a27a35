/*
 * Dereferences a Target, or throws with its type and null flag when it has no live object.
 */
#include "utils/scene/Target.h"

namespace quorvel::CustomUtils {

SceneObject& Target::operator*() const
{
    if (!object)
        ThrowDeadRef(*type, isNull);
    return *object;
}

} // namespace quorvel::CustomUtils
