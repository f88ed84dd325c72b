/*
 * Checks that 64-bit ids survive the trip through text() and back through parse(), the extremes of
 * the range included.
 */
#include "foundation/qmlid.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(QmlId, AnIdComesBackWholeAndForeignTextIsNoId)
{
    // Past 2^53 a JavaScript number would have changed the last digit.
    for (const std::int64_t id : {std::int64_t(0), std::int64_t(-7), std::int64_t(9007199254740993),
             std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min()})
        EXPECT_EQ(kv::qmlid::parse(kv::qmlid::text(id)), id);
    // 9223372036854775808 is one past the int64 maximum, so overflow must give nullopt, not a
    // wrapped or clamped id.
    for (const auto &text : {u""_s, u" 12"_s, u"12 "_s, u"+12"_s, u"1.0"_s, u"1e3"_s, u"0x1f"_s, u"abc"_s,
             u"9223372036854775808"_s, u"undefined"_s})
        EXPECT_EQ(kv::qmlid::parse(text), std::nullopt) << qPrintable(text);
}

} // namespace
