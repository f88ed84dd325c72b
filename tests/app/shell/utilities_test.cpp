// The shift line with its estimated earnings, and the small shared helpers: day comparison in the company's
// zone, image scaling, disk space and the number text.

#include "shell/utilities/shiftcostdisplay.h"
#include "shell/utilities/smallutilities.h"
#include "shell/utilities/validator.h"
#include "shell/contacts/phonevalidator.h"

#include "models/shift.h"

#include "foundation/deviceenvironment.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kv::test {
namespace {

// The cost part as the formatter writes it, so the checks hold in any currency format.
QString costPart(const QString &line, const QString &base)
{
    // The marker does not begin with the separator, so a line without its base fails the caller's
    // check.
    return line.startsWith(base) ? line.mid(base.size()) : u"<no base>"_s;
}

// Both field checks answer through the one validator interface the forms hold.
TEST(Validators, PhoneAndEmailTakeTheWholeTextOnly)
{
    const PhoneValidator phone;
    const EmailValidator email;
    // With a plus five digits are enough for a phone number, without it six are needed. An address
    // needs a dot in its domain and at least two letters at the end: .co passes, .c does not. A
    // valid address with more text after it is refused, as is empty input.
    const struct {
        const Validator *validator;
        QString text;
        bool valid;
    } cases[] = {
        {&phone, u"+12345"_s, true},
        {&phone, u"123456"_s, true},
        {&phone, u"12345"_s, false},
        {&phone, u"+1234"_s, false},
        {&phone, u"12a456"_s, false},
        {&email, u"ann.ng@elm-street.co"_s, true},
        {&email, u"ann_ng+rota@mail.example.com"_s, true},
        {&email, u"ann.ng@elm-street.c"_s, false},
        {&email, u"ann.ng@elm-street"_s, false},
        {&email, u"ann ng@elm-street.co"_s, false},
        {&email, u"ann.ng@elm-street.co and more"_s, false},
        {&email, QString(), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.validator->validated(c.text), c.valid) << c.text.toStdString();
}

TEST(ShiftCostDisplay, AddsTheEarningsOnlyForACostOfACentOrMore)
{
    older::Shift shift;
    shift.scheduleJob = u"Main"_s;
    shift.jobJob = u"Cook"_s;
    shift.loc = u"Kitchen"_s;
    shift.totalCost = 0;
    EXPECT_EQ(ShiftCostDisplay::getScheduleJobLocationCostDisplayString(shift), u"Main | Cook | Kitchen"_s);

    older::Shift bare;
    // The cost is in cents, so 1250 shows as 12.50. Only the digits are looked for, because the
    // currency sign depends on the format.
    bare.totalCost = 1250;
    const QString line = ShiftCostDisplay::getScheduleJobLocationCostDisplayString(bare);
    EXPECT_TRUE(line.startsWith(u" | "_s)) << qPrintable(line);
    EXPECT_TRUE(line.contains(u"12.50"_s)) << qPrintable(line);
}

TEST(ShiftCostDisplay, ASwapCostCountsOnlyAsAWholeNumberText)
{
    const QString base = u"Main | Cook"_s;
    struct Case {
        QVariant totalCost;
        bool withCost;
    };
    // The type counts as well as the content: 1500 as a number is ignored, while the text 1500 is
    // taken as cents and shows as 15.00. A leading plus is allowed but a leading space is not, a
    // negative amount adds nothing, and twenty digits are too large to be read as a number.
    const Case cases[] = {{u"12a"_s, false}, {u""_s, false}, {1500, false}, {u"-5"_s, false}, {u"+1500"_s, true},
        {u"1500"_s, true}, {u" 1500"_s, false}, {u"99999999999999999999"_s, false}, {QVariant(), false}};
    for (const Case &c : cases) {
        const QString line = ShiftCostDisplay::getSwapScheduleJobLocationCostDisplayString(base, c.totalCost);
        if (!c.withCost) {
            EXPECT_EQ(line, base) << qPrintable(c.totalCost.toString());
            continue;
        }
        EXPECT_TRUE(costPart(line, base).startsWith(u" | "_s)) << qPrintable(line);
        EXPECT_TRUE(line.contains(u"15.00"_s)) << qPrintable(line);
    }
}

TEST(SmallUtilities, DaysAreComparedInTheCompanysZoneWhateverTheDevicesZone)
{
    // 23:30 and 00:30 Chicago time (CDT, UTC-5) on consecutive days; the device is in Tokyo.
    DeviceEnvironment tokyo = *DeviceEnvironment::current();
    // In Tokyo the two moments are 13:30 and 14:30 on 10 July, so a comparison in the device's
    // zone would give 0 and not -1.
    tokyo.timeZoneId = u"Asia/Tokyo"_s;
    const ScopedDeviceEnvironment device(tokyo);
    const Instant lateEvening = Instant::fromSecondsSince1970(1783657800); // 2026-07-09 23:30 CDT
    const Instant afterMidnight = lateEvening.addingSeconds(3600);
    EXPECT_EQ(SmallUtilities::compareDate(lateEvening, afterMidnight), -1);
    EXPECT_EQ(SmallUtilities::compareDate(afterMidnight, lateEvening), 1);
    // Twenty hours earlier is 03:30 on 9 July in Chicago, still the same day there, although Tokyo
    // has 9 July for one moment and 10 July for the other.
    EXPECT_EQ(SmallUtilities::compareDate(lateEvening, lateEvening.addingSeconds(-3600 * 20)), 0);
}

TEST(SmallUtilities, ImagesNumbersAndDisk)
{
    const QImage wide(400, 200, QImage::Format_ARGB32);
    // The smaller of the factors 100/400 and 100/200 applies to both sides, so the image fits the
    // box and keeps its shape.
    EXPECT_EQ(SmallUtilities::imageWithMaximumSize(wide, {100, 100}).size(), QSize(100, 50));
    EXPECT_TRUE(SmallUtilities::imageWithMaximumSize(QImage(), {100, 100}).isNull());

    EXPECT_EQ(SmallUtilities::getStringValue(7.25, 2), u"7.25"_s);
    // A whole number drops its decimals altogether and does not become 7.00.
    EXPECT_EQ(SmallUtilities::getStringValue(7.0, 2), u"7"_s);
    EXPECT_EQ(SmallUtilities::getStringValue(-7.25, 2), u"-7"_s) << "only a positive fraction keeps decimals";

    // Other programs write meanwhile: only the bounds hold from one call to the next.
    EXPECT_GT(SmallUtilities::totalDiskSpace(), 0);
    EXPECT_LE(SmallUtilities::freeDiskSpace(), SmallUtilities::totalDiskSpace());

    EXPECT_TRUE(DeviceHelper(UserInterfaceIdiom::pad).isPad());
    EXPECT_FALSE(DeviceHelper(UserInterfaceIdiom::pad).isPhone());
    EXPECT_TRUE(DeviceHelper(UserInterfaceIdiom::phone).isPhone());
}

} // namespace
} // namespace kv::test
