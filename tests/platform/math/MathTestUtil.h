/*
 * Gives math tests comparisons for vectors and rotations that print the actual difference when
 * they fail.
 */
#pragma once

#include <gtest/gtest.h>

#include "platform/math/Math.h"

namespace hs {

inline testing::AssertionResult vecNear(Vec3 actual, Vec3 expected, float tolerance = 1e-5f) {
  // Compares each component separately, with the tolerance itself still passing. A NaN component
  // fails, because comparisons with NaN are false.
  if (glm::all(glm::lessThanEqual(glm::abs(actual - expected), Vec3(tolerance)))) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z
                                     << ") is not (" << expected.x << ", " << expected.y << ", "
                                     << expected.z << ")";
}

inline testing::AssertionResult sameRotation(Quat a, Quat b) {
  if (rotationsEqual(a, b)) return testing::AssertionSuccess();
  // The angle shows whether a failure is rounding or a wrong rotation.
  return testing::AssertionFailure() << "rotations differ by " << angleBetween(a, b) << " deg";
}

}  // namespace hs
