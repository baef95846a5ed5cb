/*
 * Checks that the shared version string is exactly "1.0".
 */
#include <gtest/gtest.h>

#include "platform/shared_values.h"

TEST(AppSmoke, VersionIsOnePointZero) {
    EXPECT_EQ(ledgerly::shared().version, "1.0");
}
