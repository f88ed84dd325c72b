/*
 * Checks that conversions between the 1970 epoch, the reference date 978307200 seconds later and
 * milliseconds agree, and that instants order by their time.
 */
#include "foundation/instant.h"

#include <gtest/gtest.h>

using kv::Instant;

TEST(Instant, ReferenceDateAndUDateConversions)
{
    EXPECT_DOUBLE_EQ(Instant::fromReferenceSeconds(0).secondsSince1970, 978307200.0);
    EXPECT_DOUBLE_EQ(Instant::fromReferenceSeconds(86400).secondsSinceReferenceDate(), 86400.0);
    EXPECT_DOUBLE_EQ(Instant::fromMilliseconds(1000000000000.0).secondsSince1970, 1000000000.0);
    EXPECT_DOUBLE_EQ(Instant::fromUDate(Instant{12.5}.toUDate()).secondsSince1970, 12.5);
    EXPECT_LT(Instant{1}, Instant{2});
}
