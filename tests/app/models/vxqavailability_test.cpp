/*
 * Checks how availability and punch-edit JSON becomes model objects. Availability entries pass
 * through a timeline step that keeps one entry per group, starts at the current one and puts a
 * placeholder in front when there is none; the fixture, a table and malformed input each exercise
 * it. Single entries are also written back to JSON and read again. The punch tests decode a list
 * whose elements may lack either the pending or the current edit.
 */
#include "foundation/dateformatter.h"
#include "foundation/deviceenvironment.h"
#include "foundation/localized.h"
#include "models/kvmappedmodel.h"
#include "models/mappedfields.h"
#include "models/punchedits.h"
#include "models/vxqavailability.h"
#include "support/testenv.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kv;
using namespace kv::older;

namespace {

// Reduces a timeline to its ids so that a whole result compares in one line. A fake entry shows as
// the word "placeholder", which also pins down its position.
QStringList timelineIds(const std::vector<VXQAvailabilityEntryDTO> &entries)
{
    QStringList out;
    for (const auto &entry : entries)
        out.append(entry.isFake ? u"placeholder"_s : entry.entryId);
    return out;
}

// Builds an entry from just the fields the timeline rules look at. The submission times in the
// tables are tiny, 1 or 3 seconds after 1970, because their order is all that matters. The default
// status 1 stays in the timeline, while 2 is left out.
VXQAvailabilityEntryDTO vxqEntry(const char16_t *id, const char16_t *day, const char16_t *group, double submitted,
    bool current = false, std::uint64_t status = 1)
{
    VXQAvailabilityEntryDTO entry;
    entry.entryId = QString::fromUtf16(id);
    entry.effectiveDate = dayFromText(QString::fromUtf16(day));
    entry.groupToken = QString::fromUtf16(group);
    entry.submitDate = Instant::fromSecondsSince1970(submitted);
    entry.isCurrent = current;
    entry.approvalStatus = status;
    return entry;
}

TEST(VXQAvailabilityDTO, TheFixtureReducesToOneEntryPerGroupFromTheCurrentOne)
{
    // The days are the store's calendar days, whatever zone the device is in.
    for (const char16_t *deviceZone : {u"Pacific/Kiritimati", u"Pacific/Pago_Pago"}) {
        // The two zones lie 25 hours apart, at UTC+14 and UTC-11. A calendar day that passed
        // through the device's zone would come out shifted in at least one of them.
        const ScopedDeviceEnvironment device({QString::fromUtf16(deviceZone), u"en_US"_s, 0, {}});
        const VXQAvailabilityDTO availability = VXQAvailabilityDTO::initWithJSONData(
            test::readSourceFile(u"testserver/fixtures/availability/vxq-availability.json"_s));
        // Entries are optional: a list that does not decode leaves them unset, so this must hold
        // before the dereferences below.
        ASSERT_TRUE(availability.entries);
        EXPECT_EQ(timelineIds(*availability.entries), (QStringList{u"2"_s, u"4"_s}))
            << "1 precedes the current entry, 3 was submitted after 4 in its group, 5 is left out";
        const VXQAvailabilityEntryDTO &current = availability.entries->front();
        EXPECT_EQ(dayText(*current.effectiveDate), u"2024-07-08"_s);
        EXPECT_EQ(current.submitDate, Instant::fromSecondsSince1970(1718028000)) << "14:00 UTC";
        EXPECT_EQ(current.threshold->hoursInWeekMax, 32);
        EXPECT_EQ(current.ranges.at(0).startTime, u"09:00"_s);
        ASSERT_EQ(availability.managers.size(), 2u);
        EXPECT_EQ(availability.managers[0].fullName(), u"Zoe Park"_s);
        // A manager without a usable name still gets a row, under the localized fallback.
        EXPECT_EQ(availability.managers[1].fullName(), localized("No Name"));
        EXPECT_FALSE(availability.managers[1].visible);
    }
}

TEST(VXQAvailabilityDTO, TheTimelineRulesAsATable)
{
    struct Case {
        const char *name;
        std::vector<VXQAvailabilityEntryDTO> entries;
        QStringList timeline;
    };
    // In the first case a and b share group g, and b stays because it was submitted at 1, before a
    // at 3. In the second, z is current on 8 July, so y on 1 July drops out and x on 15 July
    // follows, whatever order they were given in. With two current entries the later one, q, is
    // the start. Without any, the placeholder comes first and the rest follow by day: n, then m.
    // An entry with status 2 goes even when it is current, which leaves the placeholder alone.
    const std::vector<Case> cases{
        {"earliest submission of a group",
            {vxqEntry(u"a", u"2024-07-01", u"g", 3), vxqEntry(u"b", u"2024-07-01", u"g", 1)},
            {u"placeholder"_s, u"b"_s}},
        {"the current entry and after",
            {vxqEntry(u"x", u"2024-07-15", u"3", 1), vxqEntry(u"y", u"2024-07-01", u"1", 1),
                vxqEntry(u"z", u"2024-07-08", u"2", 1, true)},
            {u"z"_s, u"x"_s}},
        {"the last current entry counts",
            {vxqEntry(u"p", u"2024-07-01", u"1", 1, true), vxqEntry(u"q", u"2024-07-08", u"2", 1, true)}, {u"q"_s}},
        {"no current entry", {vxqEntry(u"m", u"2024-07-08", u"1", 1), vxqEntry(u"n", u"2024-07-01", u"2", 1)},
            {u"placeholder"_s, u"n"_s, u"m"_s}},
        {"nothing at all", {}, {u"placeholder"_s}},
        {"left out even alone in its group", {vxqEntry(u"d", u"2024-07-01", u"1", 1, true, 2)}, {u"placeholder"_s}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(timelineIds(VXQAvailabilityDTO::timeline(c.entries)), c.timeline) << c.name;
}

TEST(VXQAvailabilityDTO, EntriesThatDoNotFitLeaveNoTimelineAndWriteBackAsRead)
{
    struct Case {
        const char *name;
        QByteArray json;
    };
    // One bad value costs the whole list, not just its entry, and it does so quietly: entries stay
    // unset and nothing is thrown.
    for (const Case &c : {Case{"a day that is no day", R"({"availability": [{"effectiveDate": "07/01/2024"}]})"},
             Case{"31 June", R"({"availability": [{"effectiveDate": "2024-06-31"}]})"},
             Case{"a time stamp that is none", R"({"availability": [{"submitDate": "yesterday"}]})"},
             Case{"no list", R"({"availability": {"id": 1}})"}})
        EXPECT_FALSE(VXQAvailabilityDTO::initWithJSONData(c.json).entries) << c.name;
    // Unlike a bad date, an unknown status does not spoil the list; 7 is read as 0.
    EXPECT_EQ(VXQAvailabilityDTO::initWithJSONData(R"({"availability": [{"approvalStatus": 7, "current": 1}]})")
                  .entries->front()
                  .approvalStatus,
        0u)
        << "an unknown status is pending";
    // A manager that does not fit, or a top level that is not an object, throws instead, so
    // callers meet two kinds of failure.
    EXPECT_THROW((void)VXQAvailabilityDTO::initWithJSONData(R"({"managers": [{"managerId": "x"}]})"), MappingError);
    EXPECT_THROW((void)VXQAvailabilityDTO::initWithJSONData("[]"), MappingError);

    // The group token arrives as the number 200 but is held as text, so writing it back has to
    // restore the number.
    const auto entry = KVMappedModel::modelOfClass<VXQAvailabilityEntryDTO>(QByteArrayView(
        R"({"id": "e-9", "effectiveDate": "2024-07-08", "groupToken": 200, "submitDate": "2024-06-10T14:00:00.000Z"})"));
    const JSONObject written = KVMappedModel::JSONDictionaryFromModel(entry);
    EXPECT_EQ(written.find(u"effectiveDate"_s)->toString(), u"2024-07-08"_s);
    EXPECT_EQ(written.find(u"groupToken"_s)->toInteger(), 200);
    EXPECT_EQ(written.find(u"id"_s)->toString(), u"e-9"_s);
    // The placeholder flag belongs to the timeline alone and must not reach the written JSON.
    EXPECT_FALSE(written.contains(u"isFake"_s));
    // Reading the written object again gives the same instant, so the time stamp survives the
    // round trip.
    EXPECT_EQ(KVMappedModel::modelOfClass<VXQAvailabilityEntryDTO>(JSONValue(written)).submitDate, entry.submitDate);
}

TEST(PunchEditDTO, TheFixtureGivesPendingAndCurrentPunchesWithExactFigures)
{
    const JSONValue list = JSONValue::fromJSON(test::readSourceFile(u"testserver/fixtures/punch/punch-edits.json"_s));
    std::vector<UserPunchEditsDTO> edits;
    for (const JSONValue &element : list.toArray()) {
        // The element is created in the vector first and then filled in place through the
        // reference to the back.
        edits.emplace_back();
        edits.back().initWithDictionary(element);
    }
    ASSERT_EQ(edits.size(), 3u);
    const PunchEditDTO &pending = *edits[0].pendingPunchEdit;
    // A signed 32-bit integer ends at 2147483647, so this id needs a 64-bit field.
    EXPECT_EQ(pending.punchEditId, 3000000001) << "beyond 2^31";
    EXPECT_EQ(pending.totalHours.toString(), u"8.42"_s);
    EXPECT_EQ(pending.totalPay.toString(), u"126.3"_s);
    EXPECT_EQ(pending.changeType, 2u);
    EXPECT_EQ(dayText(*pending.inBusinessDate), u"2025-03-07"_s);
    // Asserted because the next check dereferences the time.
    ASSERT_TRUE(pending.inTime);
    EXPECT_EQ(DateFormatter::withPattern(u"HH:mm"_s).string(*pending.inTime), u"08:05"_s);
    const PunchEditDTO &current = *edits[0].currentPunchEdit;
    EXPECT_EQ(dayText(*current.inBusinessDate), u"2025-03-07"_s) << "the text and the array read alike";
    EXPECT_TRUE(current.totalPay.isZero()) << "no pay sent";

    EXPECT_FALSE(edits[1].currentPunchEdit) << "only pending";
    EXPECT_EQ(dayText(*edits[1].pendingPunchEdit->inBusinessDate), u"2025-12-31"_s);
    // A value of the wrong shape leaves just that edit unset; the other edit of the same element
    // is still read, and so are its neighbours.
    EXPECT_FALSE(edits[2].pendingPunchEdit) << "not an object";
    EXPECT_FALSE(edits[2].currentPunchEdit->inBusinessDate) << "not yyyy-MM-dd";
    EXPECT_FALSE(edits[2].currentPunchEdit->createTime);
}

} // namespace
