// The older approvals' pure rules: which photo paths are taken from the server, which requests overlap
// the one shown, and the wellness state of a trade's side.
#include "approvals/older/ntoapprovalshelper.h"
#include "approvals/older/ntoapprovalsmodel.h"
#include "approvals/older/ntoapprovalspanes.h"

#include "approvals/details/vxqavailabilitycomparison.h"

#include "dto/wellness/wellnessassessmentdto.h"
#include "models/contactsparser.h"

#include <gtest/gtest.h>

#include <QTimeZone>

namespace kv {
namespace {

using namespace Qt::StringLiterals;

struct PhotoCase {
    const char *name;
    QString path;
    QString url; // empty: refused
};

class OlderApprovalsPhotoUrl : public testing::TestWithParam<PhotoCase> {};

TEST_P(OlderApprovalsPhotoUrl, TakesOnlyRelativePathsOnTheServersHost)
{
    NTOApprovalsHelper::Session session;
    session.serverOrigin = QUrl(u"https://store.example"_s);
    const NTOApprovalsHelper helper(session);
    const auto url = helper.photoUrl(GetParam().path);
    if (GetParam().url.isEmpty())
        EXPECT_FALSE(url.has_value()) << url.value_or(QUrl()).toString().toStdString();
    else
        EXPECT_EQ(url.value_or(QUrl()).toString(), GetParam().url);
}

INSTANTIATE_TEST_SUITE_P(All, OlderApprovalsPhotoUrl,
    testing::Values(PhotoCase{"rest_path", u"/rest/media/a.png"_s, u"https://store.example/kv/rest/media/a.png"_s},
        PhotoCase{"kv_path", u"/kv/rest/media/a.png"_s, u"https://store.example/kv/rest/media/a.png"_s},
        PhotoCase{"other_host", u"https://elsewhere.example/a.png"_s, {}},
        PhotoCase{"scheme_relative", u"//elsewhere.example/a.png"_s, {}},
        PhotoCase{"file_scheme", u"file:///etc/passwd"_s, {}}, PhotoCase{"climbing_out", u"/rest/../../secret"_s, {}},
        PhotoCase{"empty", u""_s, {}}),
    [](const auto &info) { return std::string(info.param.name); });

older::UserRequestSet olderApprovalsSet(std::int64_t id, std::int64_t employee, double startHour, double endHour)
{
    older::UserRequestSet set;
    set.requestId = id;
    set.employeeId = employee;
    const double base = 1'800'000'000;
    set.startDate = Instant::fromSecondsSince1970(base + startHour * 3600);
    set.endDate = Instant::fromSecondsSince1970(base + endHour * 3600);
    return set;
}

TEST(OlderApprovalsOverlaps, EveryOtherRequestThatSharesTimeWhoeverMadeItByItsStart)
{
    const auto shown = olderApprovalsSet(1, 7, 8, 16);
    const std::vector<older::UserRequestSet> list{shown, olderApprovalsSet(2, 7, 12, 20),
        olderApprovalsSet(3, 7, 16, 18), // starts as the shown one ends: no shared time
        olderApprovalsSet(4, 8, 9, 10), // another employee's, in its time
        olderApprovalsSet(6, 8, 0, 8), // another employee's, ending as it starts
        olderApprovalsSet(5, 7, 2, 9)};
    const auto overlaps = NTOApprovalsDetailViewModel::overlapsForRequest(shown, list);
    ASSERT_EQ(overlaps.size(), 3U);
    EXPECT_EQ(overlaps[0].requestId, 5);
    EXPECT_EQ(overlaps[1].requestId, 4);
    EXPECT_EQ(overlaps[2].requestId, 2);
}

TEST(OlderApprovalsWellness, AssessmentFirstThenConsentElseUnknown)
{
    std::map<QString, std::shared_ptr<const WellnessAssessmentDTO>> assessments{
        {u"5"_s, std::make_shared<WellnessAssessmentDTO>(WellnessAssessmentStatus::red, u""_s, 5)},
        {u"6"_s, std::make_shared<WellnessAssessmentDTO>(WellnessAssessmentStatus::green, u""_s, 6)}};
    const std::optional<std::vector<std::int64_t>> noConsent{{5, 7}};
    EXPECT_EQ(NTOApprovalsHelper::wellnessStatus(assessments, noConsent, 5), ApprovalTradeWellnessType::notSafe);
    EXPECT_EQ(NTOApprovalsHelper::wellnessStatus(assessments, noConsent, 6), ApprovalTradeWellnessType::safe);
    EXPECT_EQ(NTOApprovalsHelper::wellnessStatus(assessments, noConsent, 7), ApprovalTradeWellnessType::noConsent);
    EXPECT_EQ(NTOApprovalsHelper::wellnessStatus(assessments, noConsent, 8), ApprovalTradeWellnessType::undefined);
    EXPECT_EQ(NTOApprovalsHelper::wellnessStatus(assessments, noConsent, 0), ApprovalTradeWellnessType::undefined);
    EXPECT_EQ(NTOApprovalsHelper::wellnessStatus(assessments, std::nullopt, std::nullopt),
        ApprovalTradeWellnessType::undefined);
}

// With times of day the inbox row and the overlap rows show the times after an "@", the end time brought
// under the end date when the set runs over several days; an all-day set reads "All Day" on its row
// and nothing on an overlap row.
TEST(OlderApprovalsDayParts, TimesOfDayReadWithTheAtSignAndAlignUnderTheDates)
{
    NTOApprovalsHelper::Session session;
    session.clientTimeZoneName = u"America/Chicago"_s;
    session.useTimeRanges = true;
    const NTOApprovalsHelper helper(session);
    const NTOApprovalsModel model(std::make_shared<NTOApprovalsDependencies>());
    const auto at = [](int day, int hour) {
        const QDateTime local(QDate(2027, 1, day), QTime(hour, 0), QTimeZone("America/Chicago"));
        return Instant::fromSecondsSince1970(double(local.toSecsSinceEpoch()));
    };
    struct Case {
        const char *name;
        Instant start;
        Instant end;
        QString inboxRow;
        QString overlapRow;
    };
    // "Mon, 1/11/27" is 12 characters and "9:00 AM" 7: 12 + 2 - 7 blanks.
    const QString pad(7, u' ');
    for (const Case &c : {Case{"one_day", at(11, 9), at(11, 17), u"@9:00 AM - 5:00 PM"_s, u"@9:00 AM - 5:00 PM"_s},
             Case{"two_days", at(11, 9), at(12, 17), u"@9:00 AM"_s + pad + u"@5:00 PM"_s,
                 pad + u"@9:00 AM"_s + pad + u"@5:00 PM"_s},
             Case{"all_day", at(12, 0), at(13, 0), u"All Day"_s, QString()}}) {
        older::UserRequestSet set;
        set.requestId = 1;
        set.startDate = c.start;
        set.endDate = c.end;
        EXPECT_EQ(helper.dayPartsText(set, model), c.inboxRow) << c.name;
        EXPECT_EQ(helper.dayPartsText(set, model, NTOApprovalsHelper::DayPartsRow::overlap), c.overlapRow) << c.name;
    }
}

// A row names its employee as the contact book does: first and last name, either alone, else the
// nickname; "No Name" only for someone the book does not hold, or when there is no book yet.
TEST(OlderApprovalsNames, ByTheContactBooksNameElseItsNickname)
{
    const auto contacts = std::make_shared<const older::ContactsParser>(older::ContactsParser::initWithData(
        R"(<envelope><success>true</success>
        <contact id="1" firstName="Ann" lastName="Lee" sharedRole="false" active="true" nickName="Annie"/>
        <contact id="2" firstName="Bo" lastName="" sharedRole="false" active="true"/>
        <contact id="3" firstName="" lastName="Park" sharedRole="false" active="true"/>
        <contact id="4" firstName="" lastName="" sharedRole="false" active="true" nickName="Sunny"/>
        <contact id="5" firstName="" lastName="" sharedRole="false" active="true"/>
        </envelope>)"));
    struct Case {
        std::optional<std::int64_t> id;
        QString name;
    };
    for (const Case &c : {Case{1, u"Ann Lee"_s}, Case{2, u"Bo"_s}, Case{3, u"Park"_s}, Case{4, u"Sunny"_s},
             Case{5, QString()}, Case{6, u"No Name"_s}, Case{std::nullopt, u"No Name"_s}})
        EXPECT_EQ(NTOApprovalsHelper::employeeNameForEmployeeId(contacts, c.id), c.name) << c.id.value_or(-1);
    EXPECT_EQ(NTOApprovalsHelper::employeeNameForEmployeeId(nullptr, 1), u"No Name"_s);
}

// A pending effective-date entry beside the one in force, on Mondays: a kind that stays (and is not
// partly available) reads once; otherwise the ranges in force first, then only the requested ones that are
// not in force already; a partly available day whose ranges all stay reads once, unchanged.
TEST(OlderApprovalsComparison, TheRangesInForceFirstThenOnlyTheNewOnesAsked)
{
    const auto entry = [](std::int64_t id, const QString &effective, std::vector<std::pair<QString, QString>> mondays) {
        AvailabilityEntryDTO out;
        out.id = id;
        out.effectiveDate = effective;
        out.approvalStatus = id == 1 ? EffectiveDayStatus::approved : EffectiveDayStatus::pending;
        for (const auto &[start, end] : mondays)
            out.ranges.push_back(AvailabilityRangeEntryDTO{id * 10, id, start, end, WeekDay::mon});
        return out;
    };
    struct Case {
        const char *name;
        std::vector<std::pair<QString, QString>> inForce;
        std::vector<std::pair<QString, QString>> asked;
        QStringList lines; // state, then title and interval
    };
    const std::vector<Case> cases{
        {"the same part of the day", {{u"17:00"_s, u"00:00"_s}}, {{u"17:00"_s, u"00:00"_s}},
            {u"same Partially Available 12:00 AM - 5:00 PM"_s}},
        {"one period kept, one changed", {{u"09:00"_s, u"12:00"_s}, {u"14:00"_s, u"16:00"_s}},
            {{u"09:00"_s, u"12:00"_s}, {u"18:00"_s, u"20:00"_s}},
            {u"current Partially Available 12:00 AM - 9:00 AM"_s, u"current Partially Available 12:00 PM - 2:00 PM"_s,
                u"current Partially Available 4:00 PM - 12:00 AM"_s,
                u"request Partially Available 12:00 PM - 6:00 PM"_s,
                u"request Partially Available 8:00 PM - 12:00 AM"_s}},
        // Every period asked for is in force, but one in force is dropped: the day changes.
        {"a period dropped", {{u"09:00"_s, u"12:00"_s}, {u"14:00"_s, u"16:00"_s}}, {{u"09:00"_s, u"16:00"_s}},
            {u"current Partially Available 12:00 AM - 9:00 AM"_s, u"current Partially Available 12:00 PM - 2:00 PM"_s,
                u"current Partially Available 4:00 PM - 12:00 AM"_s,
                u"request Partially Available 12:00 AM - 9:00 AM"_s,
                u"request Partially Available 4:00 PM - 12:00 AM"_s}},
        {"unavailable in both", {{u"00:00"_s, u"00:00"_s}}, {{u"00:00"_s, u"00:00"_s}}, {u"same Unavailable "_s}},
        {"available, then unavailable", {}, {{u"00:00"_s, u"00:00"_s}},
            {u"current Available "_s, u"request Unavailable "_s}},
        {"available, then partly", {}, {{u"17:00"_s, u"00:00"_s}},
            {u"current Available "_s, u"request Partially Available 12:00 AM - 5:00 PM"_s}},
    };
    const VxqAvailabilityComparison comparison(u"America/New_York"_s);
    const auto read = [](const DayVxqAvailabilityCellViewModel &day) {
        QStringList out;
        for (const DayVxqAvailabilityLine &line : day.lines())
            out << (line.isCurrent()          ? u"current "_s
                           : line.isRequest() ? u"request "_s
                                              : u"same "_s)
                    + line.title() + u' ' + line.interval;
        return out;
    };
    for (const Case &c : cases) {
        const auto days = NTOApprovalsHelper::comparedDays(
            comparison, entry(2, u"2030-06-03"_s, c.asked), entry(1, u"2030-03-04"_s, c.inForce));
        ASSERT_EQ(days.size(), 7U) << c.name;
        EXPECT_EQ(days[0].title, dayName(WeekDay::mon)) << c.name;
        EXPECT_EQ(read(days[0]), c.lines) << c.name;
        // The other weekdays hold no ranges in either entry: each reads once, available.
        for (std::size_t i = 1; i < days.size(); ++i)
            EXPECT_EQ(read(days[i]), QStringList{u"same Available "_s}) << c.name << " day " << i;
    }
    // Without an entry in force, the pending entry reads alone.
    const auto alone = NTOApprovalsHelper::comparedDays(
        comparison, entry(2, u"2030-06-03"_s, {{u"09:00"_s, u"12:00"_s}, {u"18:00"_s, u"20:00"_s}}), std::nullopt);
    ASSERT_EQ(alone.size(), 7U);
    EXPECT_EQ(read(alone[0]),
        (QStringList{u"same Partially Available 12:00 AM - 9:00 AM"_s, u"same Partially Available 12:00 PM - 6:00 PM"_s,
            u"same Partially Available 8:00 PM - 12:00 AM"_s}));
}

// A trade's names carry the skill in brackets only when there is one: the server writes a missing skill
// as nothing, as a blank or as the text "null", for the giver and for each taker alike.
TEST(OlderApprovalsTradeNames, TheSkillInBracketsUnlessItIsMissingOrNull)
{
    struct Case {
        std::optional<QString> skill;
        QString line;
    };
    const TradeApprovalSectionsBuilder builder(u"America/New_York"_s);
    for (const Case &c : {Case{u"Cashier"_s, u"Ann Lee (Cashier)"_s}, Case{u"null"_s, u"Ann Lee"_s},
             Case{QString(), u"Ann Lee"_s}, Case{std::nullopt, u"Ann Lee"_s}}) {
        older::Trade release;
        release.tradeId = 7;
        release.releasedBy = u"Ann Lee"_s;
        release.releasedById = u"11"_s;
        release.releaserSkill = c.skill;
        older::Pickup pickup;
        pickup.employeeId = u"12"_s;
        pickup.employeeName = u"Ann Lee"_s;
        pickup.employeeSkill = c.skill;
        pickup.status = u"none"_s;
        release.pickupTargets.push_back(pickup);
        const ApprovalTradeDTO record = NTOApprovalsHelper::tradeRecord(release);
        ASSERT_TRUE(record.pickups && record.pickups->size() == 1U);
        EXPECT_EQ(builder.releaseApprovalSectionViewModel(record, {}, {}).releasor, c.line) << c.line.toStdString();
        EXPECT_EQ(builder.pickupApprovalSectionViewModel(record, record.pickups->front(), {}, {}).releasor, c.line)
            << c.line.toStdString();

        older::Trade swap = release;
        swap.type = older::Trade::swapType;
        swap.pickupTargets.clear();
        swap.swapTargets.push_back(release);
        const ApprovalTradeDTO swapped = NTOApprovalsHelper::tradeRecord(swap);
        ASSERT_TRUE(swapped.swapShift);
        EXPECT_EQ(swapped.swapShift->releaserSkill, record.releaserSkill);
    }
}

// A release's reason loses its blanks and tabs at both ends but keeps its line breaks; with nothing left
// the row says there is no reason.
TEST(OlderApprovalsTradeNames, TheReasonTrimmedOfBlanksAndTabsOnly)
{
    struct Case {
        QString reason;
        std::optional<QString> shown;
    };
    for (const Case &c :
        {Case{u"  Doctor\t"_s, u"Doctor"_s}, Case{u"\tline one\nline two \n"_s, u"line one\nline two \n"_s},
            Case{u" \t "_s, std::nullopt}, Case{QString(), std::nullopt}, Case{u"\n"_s, u"\n"_s}})
        EXPECT_EQ(NTOApprovalsHelper::releaseReasonText(c.reason), c.shown) << c.reason.toStdString();
}

} // namespace
} // namespace kv
