#include <gtest/gtest.h>

#include "app/placeholder.h"

TEST(AppSmoke, VersionIsOnePointZero) { EXPECT_EQ(ledgerly::versionString(), "1.0"); }
