#pragma once

namespace quorvel::CustomUtils::RotationUtils {

/// The degrees turned since the stored angle, by the shorter way. Stores the new angle.
float GetDeltaRotation(float& lastRotation, float newRotation);

} // namespace quorvel::CustomUtils::RotationUtils
