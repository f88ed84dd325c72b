/*
 * Runs the preload and role parsers over small documents and checks what they collect. An entry
 * with unreadable fields is kept with defaults rather than dropped, and the entry being read must
 * be cleared once parsing ends.
 */
#include "foundation/calendar.h"
#include "foundation/timezone.h"
#include "models/preloadparser.h"
#include "support/testenv.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kv;
using namespace kv::older;

namespace {

TEST(PreloadParser, ReadsEachPreloadInDocumentOrder)
{
    PreloadParser parser;
    parser.parse(test::readSourceFile(u"testserver/fixtures/preload/preloads.xml"_s));
    // The streamed text is evaluated only when the assertion fails, so the error is dereferenced
    // only then.
    ASSERT_FALSE(parser.readError()) << qPrintable(*parser.error);
    EXPECT_TRUE(parser.success);
    ASSERT_EQ(parser.preloadArray.size(), 2u);

    const Preload &first = parser.preloadArray[0];
    EXPECT_EQ(first.preloadId, 12);
    EXPECT_EQ(first.title, u"Safety briefing"_s);
    EXPECT_EQ(first.url, u"/kv/jsp/preload/mlurvane/safety.jsp"_s);
    EXPECT_FALSE(first.hideSubmitButton);
    // 07/04/2024 is 4 July 2024 at midnight on the device.
    DateComponents july4;
    july4.year = 2024;
    july4.month = 7;
    july4.day = 4;
    EXPECT_EQ(first.dueDate, Calendar::gregorian(u"en_US"_s, TimeZone::device()).date(july4));

    const Preload &second = parser.preloadArray[1];
    // The second preload stays in the array although its id and its due date could not be read.
    EXPECT_EQ(second.preloadId, 0) << "a pForm that is not a number";
    EXPECT_FALSE(second.dueDate) << "2024-07-04 is not of the form MM/dd/yyyy";
    EXPECT_TRUE(second.hideSubmitButton);
    EXPECT_FALSE(parser.currentPreload);
}

TEST(RolesParser, KeepsEveryRoleAndTheEnabledOnes)
{
    RolesParser parser;
    parser.parse(R"(<envelope><roles>
        <role disabled="true">Cashier</role>
        <role>Baker</role>
        <role disabled="false">   </role>
        <role> Front desk </role>
    </roles></envelope>)");
    ASSERT_FALSE(parser.readError());
    ASSERT_EQ(parser.allRoles.size(), 4u);
    EXPECT_EQ(parser.allRoles[0].name, u"Cashier"_s);
    EXPECT_TRUE(parser.allRoles[0].disabled);
    EXPECT_EQ(parser.allRoles[2].name, QString()) << "only blanks make no name";
    EXPECT_EQ(parser.allRoles[3].name, u" Front desk "_s) << "visible text keeps its blanks";
    // Only disabled="true" takes a role out: 4 - 1 = 3. A missing attribute counts as enabled, and
    // so does the role whose name is blank.
    ASSERT_EQ(parser.enabledRoles.size(), 3u);
    EXPECT_EQ(parser.enabledRoles[0].name, u"Baker"_s);
    EXPECT_FALSE(parser.currentRole);
}

} // namespace
