/*
 * Measures how far an angle has turned between calls, with the caller holding the last angle.
 */
#include "utils/geometry/RotationUtils.h"

#include "utils/math/CalculatingUtils.h"

#include <utility>

namespace quorvel::CustomUtils::RotationUtils {

float GetDeltaRotation(float& lastRotation, float newRotation)
{
    // std::exchange yields the old angle while storing the new one.
    return std::abs(CalculatingUtils::DesAngle180(0, newRotation - std::exchange(lastRotation, newRotation)));
}

} // namespace quorvel::CustomUtils::RotationUtils
