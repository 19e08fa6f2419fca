// Component-wise vector comparison for the toolkit tests, naming the case on failure.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include <glm/glm.hpp>

namespace toolkit_test {

template <int N>
::testing::AssertionResult Near(const glm::vec<N, float>& actual,
                                const glm::vec<N, float>& expected, float tolerance = 1e-5f) {
    for (int i = 0; i < N; ++i) {
        // The negated <= also catches NaN: a NaN difference compares false with everything, so it
        // fails here, while a plain > test would let it pass.
        if (!(std::abs(actual[i] - expected[i]) <= tolerance)) {
            // The message prints both vectors whole, not just the component that differs.
            std::string a, e;
            for (int j = 0; j < N; ++j) {
                a += (j ? ", " : "") + std::to_string(actual[j]);
                e += (j ? ", " : "") + std::to_string(expected[j]);
            }
            return ::testing::AssertionFailure() << "(" << a << ") is not (" << e << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace toolkit_test
