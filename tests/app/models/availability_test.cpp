/*
 * Checks how the availability and approval models turn JSON into typed values and what they write
 * back. The tests run from a single day-part entry, through the weekly lists with their pending
 * change, up to a whole approvals answer holding trades, time off, photos and availability
 * changes. That answer is a template with a placeholder, so it passes through withPreviousShift
 * before it can be parsed. Input of the wrong shape has to raise MappingError, and the last test
 * also checks the path named in the reason.
 */
#include "dto/schedule/shiftdto.h"
#include "models/approvalrequests.h"
#include "models/availability.h"
#include "models/kvmappedmodel.h"
#include "support/testenv.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kv;
using namespace kv::older;

namespace {

// Three looks are possible here: no entry at all means not available, an entry that is not limited
// means available, and a limited entry shows its time. The before flag only picks the wording. A
// time is accepted with or without seconds, so 14:00:00 reads as 2:00 PM and 09:30 as 9:30 AM.
TEST(AvailabilityPartLook, ReadsEachDayPartAsTheWeeklyListsDrawIt)
{
    // One rule for the employee's weekly availability and the older approvals' pane of a change.
    AvailabilityEntryDTO open{std::nullopt, 2, 11, false, false, std::nullopt};
    AvailabilityEntryDTO before{std::nullopt, 2, 12, true, true, u"14:00:00"_s};
    AvailabilityEntryDTO after{std::nullopt, 2, 13, true, false, u"09:30"_s};
    // A time that cannot be parsed is shown as it was received, so noon stays noon.
    AvailabilityEntryDTO unreadable{std::nullopt, 2, 14, true, false, u"noon"_s};
    // A limited entry without a time falls back to midnight, which is why the expected text says
    // 12:00 AM.
    AvailabilityEntryDTO noTime{std::nullopt, 2, 15, true, true, std::nullopt};
    // The table points at the entries above, so they must stay in scope until the loop has
    // finished.
    const struct {
        const AvailabilityEntryDTO *entry;
        QString symbol, color, text;
    } cases[] = {
        {nullptr, u"x"_s, u"#CC0000"_s, u"Not Available"_s},
        {&open, u"+"_s, u"#0099CC"_s, u"Available"_s},
        {&before, u"-"_s, u"#FF9933"_s, u"Available before 2:00 PM"_s},
        {&after, u"-"_s, u"#FF9933"_s, u"Available after 9:30 AM"_s},
        {&unreadable, u"-"_s, u"#FF9933"_s, u"Available after noon"_s},
        {&noTime, u"-"_s, u"#FF9933"_s, u"Available before 12:00 AM"_s},
    };
    for (const auto &c : cases) {
        const AvailabilityPartLook look = availabilityPartLook(c.entry);
        // The null case has no shift id to print, so it is labelled none in a failure message.
        const QString name = c.entry ? QString::number(c.entry->shiftId) : u"none"_s;
        EXPECT_EQ(look.symbol, c.symbol) << name.toStdString();
        EXPECT_EQ(look.color, c.color) << name.toStdString();
        EXPECT_EQ(look.text, c.text) << name.toStdString();
    }
}

TEST(AvailabilityPartLook, TheFirstEntryOfADayPartIsTheOneRead)
{
    // The first entry differs only by day and the last two share day 2 and part 11. A lookup that
    // ignored the day would return index 0, and one that let later duplicates win would return
    // index 2.
    const std::vector<AvailabilityEntryDTO> entries{{std::nullopt, 3, 11, true, true, u"10:00"_s},
        {std::nullopt, 2, 11, false, false, std::nullopt}, {std::nullopt, 2, 11, true, true, u"10:00"_s}};
    const AvailabilityEntryDTO *found = availabilityEntryFor(entries, 2, 11);
    ASSERT_NE(found, nullptr);
    // Comparing addresses shows that the result points into the caller's vector, so it is valid
    // only while that vector is alive and unchanged.
    EXPECT_EQ(found, &entries[1]);
    EXPECT_EQ(availabilityEntryFor(entries, 4, 11), nullptr);
    EXPECT_EQ(availabilityEntryFor(entries, 2, 12), nullptr);
}

TEST(AvailabilityDTO, ReadsEditsAndWritesThePendingChange)
{
    // The third entry leaves out the limited and before flags, and the read still succeeds.
    AvailabilityDTO availability = AvailabilityDTO::initWithJSONData(R"({
        "availability": [
            {"requestId": 5, "dayOfWeek": 2, "shiftId": 11, "limited": true, "before": true, "limitedTime": "10:30"},
            {"dayOfWeek": 2, "shiftId": 12, "limited": false, "before": false, "limitedTime": "noon"},
            {"dayOfWeek": 3, "shiftId": 11}
        ],
        "pendingManagerId": 81, "reason": "School"})");
    ASSERT_EQ(availability.current.size(), 3u);
    EXPECT_EQ(availability.current[0].limitedTime, u"10:30"_s);
    EXPECT_FALSE(availability.current[1].limitedTime) << "only an HH:mm text is a time";
    EXPECT_FALSE(availability.pending) << "nothing pending";
    EXPECT_EQ(availability.availabilityForList(AvailabilityList::current, 2).size(), 2u);

    // Pending starts as a copy of the three current entries. Adding day 2, part 11 replaces the
    // copied entry instead of joining it, so the count stays 3, and removing day 3, part 11 brings
    // it to 2.
    availability.createPendingFromCurrent();
    availability.addPendingAvailabilityForDay(2, 11, false, false, std::nullopt);
    availability.removePendingAvailabilityForDay(3, 11);
    ASSERT_EQ(availability.pending->size(), 2u);
    EXPECT_FALSE(availability.pending->back().limited);

    const JSONValue written = JSONValue::fromJSON(availability.JSONData());
    EXPECT_EQ(written.member(u"managerId"_s)->toInteger(), 81);
    EXPECT_EQ(written.member(u"reason"_s)->toString(), u"School"_s);
    // The key is spelled here exactly as JSONData writes it.
    const JSONArray entries = written.member(u"availabiltyEntries"_s)->toArray();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_FALSE(entries[1].member(u"requestId"_s)) << "the request id is read, never written";
    EXPECT_EQ(entries[1].member(u"limitedTime"_s)->toString(), u"00:00"_s) << "no time set";

    // The two cleared fields are written differently: a missing manager becomes an explicit null,
    // while a missing reason leaves its key out altogether.
    availability.managerId.reset();
    availability.reason.reset();
    const JSONValue bare = JSONValue::fromJSON(availability.JSONData());
    EXPECT_TRUE(bare.member(u"managerId"_s)->isNull());
    EXPECT_FALSE(bare.member(u"reason"_s));

    // The four inputs fail at different depths: the top level is a list, the availability is an
    // object, a list element is a number, and the text is cut short.
    for (const char *bad : {"[]", "{\"availability\": {}}", "{\"availability\": [3]}", "{"})
        EXPECT_THROW((void)AvailabilityDTO::initWithJSONData(QByteArrayView(bad)), MappingError) << bad;

    // An empty last name must not leave a trailing space in the display name.
    const auto managers = AvailabilityApprovalManagerDTO::createAvailabilityApprovalMangagersWithJSONData(
        R"([{"managerId": 81, "firstName": "Omar", "lastName": ""}])");
    ASSERT_EQ(managers.size(), 1u);
    EXPECT_EQ(managers[0].displayName(), u"Omar"_s);
}

// A shift as the newer road sends it, taken from the schedule fixtures.
QByteArray withPreviousShift(QByteArray answer)
{
    // The parameter is taken by value, so replacing the placeholder changes a copy and the shared
    // template stays as it is.
    const JSONValue posted
        = JSONValue::fromJSON(test::readSourceFile(u"testserver/fixtures/schedule/posted-shifts.json"_s));
    return answer.replace("PREVIOUS_SHIFT", posted.toArray().at(0).toJSON());
}

// PREVIOUS_SHIFT is not valid JSON, so this text parses only after the replacement. The two trades
// give their type once as a number and once as a word, to cover both forms.
const QByteArray approvalsTemplate = R"({
  "trades": [
    {"type": 0, "tradeId": 31, "shiftId": 501, "releasedBy": "Ann Ng", "releasedById": 77, "releaserSkill": null,
     "shiftDate": "07/04/2024", "shiftTime": "7:00AM", "dayPartName": "Morning", "reason": "Exam",
     "hoursScheduled": 32.5, "violations": {"hoursBetweenShiftMin": 8}, "alerts": ["Overtime"],
     "currentCost": {"pay": 12000, "ovtHours": 0}, "updatedCost": {"pay": 15050, "ovtHours": 1.5},
     "previousShift": PREVIOUS_SHIFT,
     "pickups": [{"employeeId": 81, "employeeName": "Omar", "status": "none", "pickedUpDateTime": "07/01/2024 9:00AM",
                  "decisionDate": null}]},
    {"type": "SWAP", "tradeId": 32, "shiftId": 502,
     "swapShift": {"type": 1, "tradeId": 32, "shiftId": 610, "releasedBy": "Bo Li"}}
  ],
  "timeOff": [{"requestSetId": 9, "date": "7/8/2024"}, {"requestSetId": 9, "date": "7/9/2024"}, {"requestSetId": 10}],
  "imageApprovals": [{"firstName": "Ann", "lastName": "Ng", "path": "/images/77.png", "imagePrefId": 3}],
  "availabilityRequests": [{"requestId": 44, "employeeId": 81, "creationDate": "2024-07-01T09:30",
     "current": [{"dayOfWeek": 2, "shiftId": 11, "limited": false}],
     "pending": [{"dayOfWeek": 2, "shiftId": 11, "limited": true, "before": true, "limitedTime": "12:00"}]}]
})";

TEST(ApprovalRequestsDTO, ReadsTradesTimeOffPhotosAndAvailability)
{
    const ApprovalRequestsDTO approvals = ApprovalRequestsDTO::initWithJSONData(withPreviousShift(approvalsTemplate));
    ASSERT_EQ(approvals.trades.size(), 2u);
    const Trade &release = approvals.trades[0];
    EXPECT_EQ(release.type, 0);
    // The id arrives as the number 77 and is kept as text.
    EXPECT_EQ(release.releasedById, u"77"_s);
    EXPECT_FALSE(release.releaserSkill);
    EXPECT_EQ(release.shiftLocation, u"none"_s) << "no location: the localised none";
    EXPECT_EQ(release.violation->hoursBetweenShiftMin, 8);
    EXPECT_EQ(release.updatedCost->pay, 15050);
    ASSERT_TRUE(release.previousShift);
    EXPECT_EQ(release.wellnessStatus, 3);
    ASSERT_EQ(release.pickupTargets.size(), 1u);
    EXPECT_EQ(release.pickupTargets[0].employeeId, u"81"_s);
    EXPECT_EQ(release.pickupTargets[0].status, u"none"_s);
    EXPECT_FALSE(release.pickupTargets[0].decisionDate);
    const Trade &swap = approvals.trades[1];
    // The word SWAP reads as the same value as the number 1.
    EXPECT_EQ(swap.type, 1);
    ASSERT_EQ(swap.swapTargets.size(), 1u);
    EXPECT_EQ(swap.swapTargets[0].shiftId, 610);

    // Time-off rows are grouped by requestSetId, held as text: the three rows give two under 9 and
    // one under 10.
    EXPECT_EQ(approvals.timeOff.value(u"9"_s).size(), 2u);
    EXPECT_EQ(approvals.timeOff.value(u"10"_s).size(), 1u);
    ASSERT_EQ(approvals.imageApprovals.size(), 1u);
    // firstName in the answer is found under firstname, whereas imagePrefId is found with its
    // capitals.
    EXPECT_EQ(approvals.imageApprovals[0].find(u"firstname"_s)->toString(), u"Ann"_s);
    EXPECT_EQ(approvals.imageApprovals[0].find(u"imagePrefId"_s)->toInteger(), 3);
    ASSERT_EQ(approvals.availabilityApprovals.size(), 1u);
    const AvailabilityApprovalDTO &change = approvals.availabilityApprovals[0];
    EXPECT_TRUE(change.creationDate);
    // Day 2, part 11 goes from unlimited to limited before 12:00, which counts as a change. Day 3
    // appears in neither list, so nothing has changed there.
    EXPECT_TRUE(change.pendingHasChangedForDay(2, 11));
    EXPECT_FALSE(change.pendingHasChangedForDay(3, 11));

    EXPECT_EQ(Trade::localizedTimeString(u"7:00PM"_s), u"7:00 PM"_s);
    EXPECT_FALSE(Trade::localizedTimeString(u"late"_s)) << "a text that does not read gives none";
}

TEST(ApprovalRequestsDTO, APartThatDoesNotFitNamesWhere)
{
    struct Case {
        const char *json;
        const char *where;
    };
    // Indexes in the path count from 0, so a harmless empty element placed first proves that the
    // position is tracked.
    for (const Case &c : {Case{R"({"trades": [{}, {"previousShift": {"id": "x"}}]})", "trades[1].previousShift"},
             Case{R"({"trades": [{"pickups": [{}, 4]}]})", "trades[0].pickups[1]"},
             Case{R"({"trades": [{"violations": {"hoursBetweenShiftMin": "many"}}]})", "trades[0].violations"},
             Case{R"({"trades": [7]})", "trades[0]"}, Case{"[]", ""}, Case{"{\"trades\": [", ""}}) {
        // Reaching ADD_FAILURE means that nothing was thrown. An empty path is contained in any
        // reason, so the last two cases check only that MappingError is raised.
        try {
            (void)ApprovalRequestsDTO::initWithJSONData(QByteArrayView(c.json));
            ADD_FAILURE() << c.json;
        } catch (const MappingError &e) {
            EXPECT_TRUE(e.reason().contains(QString::fromLatin1(c.where))) << qPrintable(e.reason());
        }
    }
}

} // namespace
