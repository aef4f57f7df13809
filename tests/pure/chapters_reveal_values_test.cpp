// The sawtooth clock the reveal programs receive as t2.
#include <gtest/gtest.h>

#include "chapters/RevealShader.h"

namespace {

TEST(RevealValues, SawtoothRisesFromMinusOneToTwoAndWrapsEveryThreeSeconds) {
    struct Case {
        float t, t2;
    };
    const Case cases[] = {
        {0, -1}, {1.5f, 0.5f}, {2.999f, 1.999f}, {3, -1}, {4.5f, 0.5f}, {1000, 3 * (1000.0f / 3 - 333) - 1},
    };
    for (const Case& c : cases) EXPECT_NEAR(revealSawtooth(c.t), c.t2, 1e-3) << "t " << c.t;
    // Just before and after a wrap.
    EXPECT_GT(revealSawtooth(5.999f), 1.99f);
    EXPECT_LT(revealSawtooth(6.001f), -0.99f);
}

}  // namespace
