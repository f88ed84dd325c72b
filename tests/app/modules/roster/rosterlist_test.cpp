// The roster screen's decisions without a server: the list model's diffing (under Qt's model tester),
// the texts of a row by the user's rights, photo addresses, search, and the row collections.

#include "app/roster/rostertestsupport.h"

#include "roster/rosterlistmodel.h"
#include "roster/rosterrowpresentation.h"
#include "uicomponents/theme/uifont.h"

#include "dto/preconsent/preconsentdto.h"

#include "dto/schedule/contactnumberdto.h"
#include "dto/schedule/shiftnotedto.h"
#include "roster/rostercollections.h"

#include <QAbstractItemModelTester>
#include <QColor>
#include <QSignalSpy>

#include <limits>

namespace kv::test {
namespace {

using Entry = RosterListModel::Entry;
using Kind = RosterListModel::Kind;

// Only the kind, key and title are set, and the rest of the entry keeps its defaults. An empty
// title falls back to the key, so entry("a") is titled "a".
Entry entry(const QString &key, const QString &title = QString())
{
    Entry e;
    e.kind = Kind::Row;
    e.key = key;
    e.title = title.isEmpty() ? key : title;
    return e;
}

// Reads the keys through data() in row order, so a comparison sees what a view attached to the
// model would see.
QStringList keysOf(const RosterListModel &model)
{
    QStringList keys;
    for (int i = 0; i < model.rowCount(); ++i)
        keys << model.data(model.index(i), RosterListModel::KeyRole).toString();
    return keys;
}

// One move from a list of rows to another, with what the model must report on the way. Rows are
// named by their keys, and entriesOf() turns the names into entries.
struct DiffCase {
    const char *name;
    std::vector<const char *> before;
    std::vector<const char *> after;
    int inserted; ///< rows reported inserted
    int removed;
    // The test compares this with the number of dataChanged signals, so it equals the number of
    // rows only while each changed row gets a signal of its own.
    int changed; ///< rows reported changed ("x*" is "x" with another title)
    bool reset;
};

class RosterListDiff : public testing::TestWithParam<DiffCase> {};

// "b*" becomes an entry with the key "b" and the title "b changed". It is the same row to a diff
// by key, but with other content, which a plain "b" in the other list brings out.
std::vector<Entry> entriesOf(const std::vector<const char *> &names)
{
    std::vector<Entry> out;
    for (const char *name : names) {
        QString key = QString::fromLatin1(name);
        // The mark has to be read before the next line strips it from the key.
        const bool changed = key.endsWith(QLatin1Char('*'));
        key.remove(QLatin1Char('*'));
        out.push_back(entry(key, changed ? key + QStringLiteral(" changed") : key));
    }
    return out;
}

TEST_P(RosterListDiff, ReportsTheFewestRowChanges)
{
    const DiffCase &c = GetParam();
    RosterListModel model;
    // Attached before the first fill, so both calls of setEntries() run under it. In Fatal mode an
    // inconsistent signal or row count aborts the run instead of only failing an expectation.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The first fill comes before the spies exist, otherwise its own signals would be counted with
    // those of the change under test.
    model.setEntries(entriesOf(c.before));
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.setEntries(entriesOf(c.after));

    int insertedRows = 0;
    // Arguments 1 and 2 of the row signals are the first and last row, both inclusive, hence the +
    // 1: one signal for rows 2 to 3 counts as 3 - 2 + 1 = 2. Summing rows rather than signals
    // leaves the model free to report neighbours together or one by one.
    for (const auto &args : inserted)
        insertedRows += args.at(2).toInt() - args.at(1).toInt() + 1;
    int removedRows = 0;
    for (const auto &args : removed)
        removedRows += args.at(2).toInt() - args.at(1).toInt() + 1;
    EXPECT_EQ(insertedRows, c.inserted);
    EXPECT_EQ(removedRows, c.removed);
    EXPECT_EQ(changed.size(), c.changed);
    // A reset has to stand alone: the cases that expect one also expect no inserted, removed or
    // changed rows.
    EXPECT_EQ(reset.size(), c.reset ? 1 : 0);

    // Right signals are not enough, the content must be right too. The keys are compared in order,
    // then the titles, so a row "b*" that was reported as changed but still reads "b" fails here.
    QStringList expected;
    for (const Entry &e : entriesOf(c.after))
        expected << e.key;
    EXPECT_EQ(keysOf(model), expected);
    for (int i = 0; i < model.rowCount(); ++i)
        EXPECT_EQ(model.data(model.index(i), RosterListModel::TitleRole).toString(),
            entriesOf(c.after)[std::size_t(i)].title);
}

// In "mixed", x, y and z are new (3 inserted), b and d are gone (2 removed), a has another title
// (1 changed) and c is untouched. A changed order of surviving keys is not reported as moves but
// as a reset, and so is a list that holds a key twice, where a key no longer names a single row.
// The case names become parts of the test names, so they must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(All, RosterListDiff,
    testing::Values(DiffCase{"unchanged", {"a", "b", "c"}, {"a", "b", "c"}, 0, 0, 0, false},
        DiffCase{"from_empty", {}, {"a", "b"}, 2, 0, 0, false}, DiffCase{"to_empty", {"a", "b"}, {}, 0, 2, 0, false},
        DiffCase{"expanding_inserts_under_the_row", {"a", "b", "c"}, {"a", "b", "b1", "b2", "c"}, 2, 0, 0, false},
        DiffCase{"collapsing_removes", {"a", "b", "b1", "b2", "c"}, {"a", "b", "c"}, 0, 2, 0, false},
        DiffCase{"changed_texts_keep_the_row", {"a", "b", "c"}, {"a", "b*", "c"}, 0, 0, 1, false},
        DiffCase{"mixed", {"a", "b", "c", "d"}, {"x", "a*", "c", "y", "z"}, 3, 2, 1, false},
        DiffCase{"reordered_resets", {"a", "b", "c"}, {"c", "a", "b"}, 0, 0, 0, true},
        DiffCase{"repeated_key_resets", {"a", "b"}, {"a", "a"}, 0, 0, 0, true}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- row texts

std::shared_ptr<EmployeeDTO> person(std::int64_t id, const QString &last)
{
    // An employee who can be both called and emailed: the area code is not 0 and the address is
    // confirmed. Tests that need less take it away from this state.
    auto e = makeEmployee(id, last);
    auto number = std::make_shared<ContactNumberDTO>();
    number->areaCode = 207;
    number->prefix = 555;
    number->number = 101;
    number->formatted = QStringLiteral("(207) 555-0101");
    e->contactNumber = number;
    e->email = QStringLiteral("x@example.com");
    e->emailConfirmed = true;
    e->isVSLOptIn = false;
    return e;
}

// The cases fill these fields by position, and four flags of the same type stand in a row.
// Reordering or inserting a field would still compile but would silently change what the cases
// mean.
struct RowTextCase {
    const char *name;
    bool house = false;
    bool minor = false;
    bool borrowed = false;
    bool preConsent = false;
    std::int64_t location = 711;
    RosterViewerRights rights;
    std::vector<const char *> badges;
    QString job;
    bool phoneShown = false;
    bool hoursShown = false;
};

// Filled by position as well, so these two lines depend on the field order of RosterViewerRights.
// Neither set turns on the health survey; the wellness test does that in a copy.
constexpr RosterViewerRights managerRights{true, true, true, true, true, false, 7310};
constexpr RosterViewerRights employeeRights{false, false, false, false, false, false, 7310};

class RosterRowTexts : public testing::TestWithParam<RowTextCase> {};

TEST_P(RosterRowTexts, FollowTheRowAndTheRights)
{
    const RowTextCase &c = GetParam();
    auto owner = person(501, QStringLiteral("Adams"));
    owner->isMinor = c.minor;
    // Any case that is not borrowed uses 0, and 7777 differs from the 7310 in both sets of rights.
    // The "B" badge is expected only with the latter.
    owner->homeClientID = c.borrowed ? 7777 : 0;
    // The 8 is the day's hours. Together with the 32 week hours set below it gives the "8.00/32.00
    // hrs" expected at the end.
    auto shift = makeShift(1, 501, QStringLiteral("2026-03-09"), QStringLiteral("09:00"), 480, 31, 1, 8, 0, c.house);
    shift->locationID = c.location;
    shift->weekHours = 32;
    auto rows = rowsOf({shift}, {owner});
    // Stops the test here if no row was built, since rows[0] is read right after.
    ASSERT_EQ(rows.size(), 1U);
    // Set on the finished row, so the "C" badge is tested against the row's flag without building
    // a pre-consent record.
    rows[0].hasPreConsent = c.preConsent;
    const RosterRowPresentation texts = presentRow(rows[0], c.rights, QUrl(QStringLiteral("https://kv.example")));
    QStringList badges;
    for (const char *badge : c.badges)
        badges << QString::fromLatin1(badge);
    QStringList letters;
    for (const SchedulerAttribute attribute : texts.badges)
        letters << attributeLetter(attribute);
    // Compares whole lists, so the order of the badges counts as well: borrowed, minor,
    // pre-consent.
    EXPECT_EQ(letters, badges);
    EXPECT_EQ(texts.job, c.job);
    // Only whether there is a phone text is checked, not how it reads.
    EXPECT_EQ(texts.phone.isEmpty(), !c.phoneShown);
    EXPECT_EQ(texts.hours, c.hoursShown ? QStringLiteral("8.00/32.00 hrs") : QString());
}

// What a row at location 711 shows. With location -1 the separator and the part after it are
// dropped.
const QString jobWithLocation = QStringLiteral("Job 71 | No Name");

// The house case sets the minor and pre-consent flags and still expects no badges, while its phone
// and hours stay. With employeeRights the same row as the manager's loses "B", "C", the phone and
// the hours but keeps "M".
INSTANTIATE_TEST_SUITE_P(All, RosterRowTexts,
    testing::Values(RowTextCase{"manager_sees_everything", false, true, true, true, 711, managerRights, {"B", "M", "C"},
                        jobWithLocation, true, true},
        RowTextCase{
            "house_shift_has_no_badges", true, true, false, true, 711, managerRights, {}, jobWithLocation, true, true},
        RowTextCase{"without_301_only_the_minor_mark", false, true, true, true, 711, employeeRights, {"M"},
            jobWithLocation, false, false},
        RowTextCase{"no_location_shows_the_job_alone", false, false, false, false, -1, managerRights, {},
            QStringLiteral("Job 71"), true, true}),
    [](const auto &info) { return std::string(info.param.name); });

// Each case drops the strongest remaining flag, so the next remark in rank comes through: consent,
// then regular schedule, then GFE, then nothing. Only the consent remark sets consentRemark.
TEST(RosterRowTexts, ConsentOutranksTheScheduleRemarksAndAloneStandsOut)
{
    const struct {
        bool consent;
        bool outsideRegular;
        bool outsideGfe;
        const char *remark;
        bool highlighted;
    } cases[] = {
        {true, true, true, "Requires consent", true},
        {false, true, true, "Outside Regular Schedule", false},
        {false, false, true, "Outside GFE", false},
        {false, false, false, "", false},
    };
    for (const auto &c : cases) {
        auto shift = makeShift(1, 501, QStringLiteral("2026-03-09"), QStringLiteral("09:00"), 480);
        shift->consentRequired = c.consent;
        shift->outsideRegularSchedule = c.outsideRegular;
        shift->outsideGoodFaithEstimates = c.outsideGfe;
        const auto rows = rowsOf({shift}, {person(501, QStringLiteral("Adams"))});
        const RosterRowPresentation texts = presentRow(rows[0], managerRights, QUrl());
        EXPECT_EQ(texts.remark, QString::fromLatin1(c.remark)) << c.remark;
        EXPECT_EQ(texts.consentRemark, c.highlighted) << c.remark;
    }
}

// The day's overtime is 0.5 in both rounds, so the week's total alone decides. With 0 the text is
// empty despite the half hour, with 2 it reads "0.50/2.00 hrs", day before week.
TEST(RosterRowTexts, OvertimeShowsOnlyForAWeekWithOvertime)
{
    for (const double weekOvertime : {0.0, 2.0}) {
        auto shift = makeShift(1, 501, QStringLiteral("2026-03-09"), QStringLiteral("09:00"), 480);
        shift->weekOvertimeHours = weekOvertime;
        shift->totalDayOvt = 0.5;
        const auto rows = rowsOf({shift}, {person(501, QStringLiteral("Adams"))});
        EXPECT_EQ(presentRow(rows[0], managerRights, QUrl()).overtime,
            weekOvertime > 0 ? QStringLiteral("0.50/2.00 hrs") : QString())
            << weekOvertime;
    }
}

TEST(RosterEmptyState, FontNamesOfTheOlderStyleAreTheThemesFaces)
{
    EXPECT_EQ(namedThemeFont(QStringLiteral("openSansMedium_20")),
        UIFont::font(UIFont::Size::head3, UIFont::CustomWeight::medium));
    EXPECT_EQ(namedThemeFont(QStringLiteral("openSansRegular_14")),
        UIFont::font(UIFont::Size::body2, UIFont::CustomWeight::regular));
    // Each name breaks one part of the pattern: a size without a face, an unknown weight, another
    // family, no weight, an empty size and a size that is no number. All of them must give no font
    // rather than a fallback.
    for (const char *unknown : {"openSansMedium_19", "openSansHeavy_14", "helveticaRegular_14", "openSans_14",
             "openSansRegular_", "openSansRegular_x"})
        EXPECT_FALSE(namedThemeFont(QString::fromLatin1(unknown))) << unknown;
}

// Pins the raw numbers as well as the looks, so reordering the enumerators or inserting one
// between them fails here.
TEST(SchedulerAttributes, LettersAndColoursByRawValue)
{
    const struct {
        int raw;
        SchedulerAttribute attribute;
        const char *letter;
        QRgb color;
    } known[] = {
        {0, SchedulerAttribute::borrowed, "B", 0xFFCC00},
        {1, SchedulerAttribute::minor, "M", 0xBC7EDB},
        {2, SchedulerAttribute::voluntaryStandby, "V", 0x9CC6D3},
        {3, SchedulerAttribute::shiftNote, "N", 0xC2E2CA},
        {4, SchedulerAttribute::preConsent, "C", 0xFF8585},
    };
    for (const auto &k : known) {
        ASSERT_EQ(schedulerAttribute(k.raw), k.attribute) << k.raw;
        EXPECT_EQ(attributeLetter(k.attribute), QString::fromLatin1(k.letter));
        // The table's values carry no alpha byte. QColor::fromRgb() ignores alpha and returns an
        // opaque colour, so the comparison holds only for an opaque badge colour.
        EXPECT_EQ(attributeColor(k.attribute), QColor::fromRgb(k.color)) << k.letter;
        EXPECT_EQ(attributeColor(k.attribute).alpha(), 255);
    }
    // The first values outside 0 to 4 on either side: an unknown number gives no attribute, not
    // the nearest one.
    EXPECT_FALSE(schedulerAttribute(5));
    EXPECT_FALSE(schedulerAttribute(-1));
}

// The badges are put on the entry directly, without presentRow(), so this covers only what the
// model's roles hand out: a list of maps with the keys "letter" and "color", in the order of the
// row's badges.
TEST(RosterListBadges, TheListHandsEachBadgeWithItsLetterAndColour)
{
    RosterListModel model;
    Entry e = entry(QStringLiteral("row:1"));
    e.row.badges = {SchedulerAttribute::borrowed, SchedulerAttribute::minor, SchedulerAttribute::preConsent};
    e.row.remark = QStringLiteral("Requires consent");
    e.row.consentRemark = true;
    model.setEntries({e});
    const QVariantList badges = model.data(model.index(0), RosterListModel::BadgesRole).toList();
    // The loop below indexes three badges, so a shorter list has to stop the test here.
    ASSERT_EQ(badges.size(), 3);
    const struct {
        const char *letter;
        QRgb color;
    } expected[] = {{"B", 0xFFCC00}, {"M", 0xBC7EDB}, {"C", 0xFF8585}};
    for (int i = 0; i < 3; ++i) {
        const QVariantMap badge = badges.at(i).toMap();
        EXPECT_EQ(badge.value(QStringLiteral("letter")).toString(), QString::fromLatin1(expected[i].letter));
        EXPECT_EQ(badge.value(QStringLiteral("color")).value<QColor>(), QColor::fromRgb(expected[i].color));
    }
    EXPECT_TRUE(model.data(model.index(0), RosterListModel::ConsentRemarkRole).toBool());
}

TEST(RosterRowTexts, TheWellnessMarkNeeds400TheSurveyAndAnAnswer)
{
    RosterViewerRights surveyed = managerRights;
    surveyed.showsHealthSurvey = true;
    RosterViewerRights without400 = surveyed;
    // A copy of surveyed that differs in this one right, so the last case can fail for no other
    // reason.
    without400.hoursColumn = false;
    const struct {
        WellnessStatusAggregator status;
        RosterViewerRights rights;
        QString expected;
    } cases[] = {
        {WellnessStatusAggregator::safeToWork, surveyed, QStringLiteral("wellness-green")},
        {WellnessStatusAggregator::notSafeToWork, surveyed, QStringLiteral("wellness-red")},
        {WellnessStatusAggregator::noConsent, surveyed, QStringLiteral("wellness-no-consent")},
        {WellnessStatusAggregator::noData, surveyed, QString()},
        {WellnessStatusAggregator::safeToWork, managerRights, QString()}, // the store runs no survey
        {WellnessStatusAggregator::safeToWork, without400, QString()},
    };
    // The first three cases meet every condition and differ in the answer. Each of the last three
    // takes one condition away: the answer, the survey, the right to the hours column.
    for (const auto &c : cases) {
        auto owner = person(501, QStringLiteral("Adams"));
        owner->assignedWellnessStatus = c.status;
        const auto rows
            = rowsOf({makeShift(1, 501, QStringLiteral("2026-03-09"), QStringLiteral("09:00"), 480)}, {owner});
        EXPECT_EQ(presentRow(rows[0], c.rights, QUrl()).wellness, c.expected)
            << code(c.status) << " survey " << c.rights.showsHealthSurvey << " 400 " << c.rights.hoursColumn;
    }
}

TEST(RosterRowTexts, HoursNumbersAreTheGeneralConversionsDigits)
{
    // Quarters take the direct path; the rest (and its edges) must come out as the general one.
    const double values[] = {0, 0.25, 0.5, 0.75, 1, 8, 16.25, 37.75, 40.5, 123456.75, 999999999999999.75, 0.1, 1.005,
        2.675, 1.125, 7.999, -0.0, -1.25, 1e15, 1e300, std::numeric_limits<double>::quiet_NaN(),
        std::numeric_limits<double>::infinity()};
    for (const double value : values) {
        // The prefix shows that the function appends to the text it is given instead of replacing
        // it.
        QString text = QStringLiteral("h=");
        appendRosterHours(text, value);
        // Compares texts, not numbers, so NaN can be checked although it is not equal to itself.
        EXPECT_EQ(text, QStringLiteral("h=") + QString::number(value, 'f', 2)) << value;
    }
}

TEST(RosterRowTexts, HoursPairsMixQuartersAndOtherValues)
{
    // Either number of a pair may leave the direct path; the pair must read the same whichever does.
    const struct {
        double day;
        double week;
        const char *expected;
    } cases[] = {
        {8, 32, "8.00/32.00 hrs"},
        {8, 32.1, "8.00/32.10 hrs"},
        {7.999, 40.25, "8.00/40.25 hrs"},
        {-1.25, 0.3, "-1.25/0.30 hrs"},
    };
    // 7.999 is no quarter and rounds to "8.00", the same text a plain 8 gives, while its partner
    // 40.25 is one. The negative day keeps its sign.
    for (const auto &c : cases) {
        auto shift = makeShift(1, 501, QStringLiteral("2026-03-09"), QStringLiteral("09:00"), 480, 31, 1, c.day, 0);
        shift->weekHours = c.week;
        const auto rows = rowsOf({shift}, {person(501, QStringLiteral("Adams"))});
        ASSERT_EQ(rows.size(), 1U);
        EXPECT_EQ(presentRow(rows[0], managerRights, QUrl()).hours, QString::fromLatin1(c.expected)) << c.expected;
    }
}

// The rows are built through RosterShiftViewModel::instance() because the end-time right is part
// of what the rows are built with, not of the rights passed to presentRow().
TEST(RosterRowTexts, TimesWithAndWithoutTheEndTimeRights)
{
    static const std::optional<std::vector<ScheduleStatusDTO>> noStatuses;
    static const std::optional<PreConsentDTO> noPreConsent;
    static const std::optional<QString> noDay;
    const ScheduleConfigDTOPtr config = storeConfig();
    const std::vector<EmployeeDTOPtr> staff;
    // 09:00 plus 480 minutes ends at 17:00. 22:00 plus 480 minutes ends at 06:00 on the next day,
    // and the text gives that time with no mark for the new day.
    const std::vector<ShiftDTOPtr> shifts{makeShift(1, 0, QStringLiteral("2026-03-09"), QStringLiteral("09:00"), 480),
        makeShift(2, 0, QStringLiteral("2026-03-09"), QStringLiteral("22:00"), 480)};
    for (const bool endTimes : {true, false}) {
        const auto rows = RosterShiftViewModel::instance(
            {*config, staff, noStatuses, noPreConsent, noDay, storeZone, endTimes}, shifts);
        const auto first = presentRow(rows[0], managerRights, QUrl());
        const auto second = presentRow(rows[1], managerRights, QUrl());
        EXPECT_EQ(first.time, endTimes ? QStringLiteral("9:00 AM - 5:00 PM") : QStringLiteral("9:00 AM"));
        EXPECT_EQ(second.time, endTimes ? QStringLiteral("10:00 PM - 6:00 AM") : QStringLiteral("10:00 PM"));
    }
}

TEST(RosterRowTexts, ContactActionsFollowTheNumberTheAddressAndTheRights)
{
    auto e = person(501, QStringLiteral("Adams"));
    EXPECT_TRUE(presentContact(*e, managerRights).canCall);
    EXPECT_TRUE(presentContact(*e, managerRights).canEmail);
    EXPECT_FALSE(presentContact(*e, employeeRights).canCall);
    EXPECT_FALSE(presentContact(*e, employeeRights).canEmail);
    // The copy keeps all but the area code, including the formatted text, so a number that could
    // be displayed still does not allow a call.
    auto noArea = std::make_shared<ContactNumberDTO>(*e->contactNumber);
    noArea->areaCode = 0;
    e->contactNumber = noArea;
    // The address itself stays set: an unconfirmed one is not enough for the email action.
    e->emailConfirmed = false;
    EXPECT_FALSE(presentContact(*e, managerRights).canCall);
    EXPECT_FALSE(presentContact(*e, managerRights).canEmail);
}

struct PhotoCase {
    const char *name;
    const char *path;
    const char *expected; ///< empty: no photo
};

class RosterPhotoUrl : public testing::TestWithParam<PhotoCase> {};

TEST_P(RosterPhotoUrl, OnlyARelativePathOnTheServersOrigin)
{
    const PhotoCase &c = GetParam();
    // The base has a port and a path of its own. The port must survive, while /some/base must not
    // appear in any result: relative paths go under /kv/ and rooted ones replace the whole path.
    const QUrl url
        = employeePhotoUrl(QString::fromLatin1(c.path), QUrl(QStringLiteral("https://kv.example:8443/some/base")));
    // The text and the parsed address are both compared. For a refused path the expected text is
    // empty, so the result must equal an empty QUrl.
    EXPECT_EQ(url.toString(), QString::fromLatin1(c.expected));
    EXPECT_EQ(url, QUrl(QString::fromLatin1(c.expected)));
}

INSTANTIATE_TEST_SUITE_P(All, RosterPhotoUrl,
    testing::Values(PhotoCase{"relative", "images/emp/501.jpg", "https://kv.example:8443/kv/images/emp/501.jpg"},
        PhotoCase{"rooted", "/rest/photo/501", "https://kv.example:8443/rest/photo/501"},
        PhotoCase{"other_host", "https://tracker.example/p.png", ""},
        PhotoCase{"scheme_relative", "//tracker.example/p.png", ""},
        PhotoCase{"other_scheme", "file:///etc/passwd", ""}, PhotoCase{"blank", "  ", ""},
        // Plain paths are joined to the base's; anything else must come out as a full resolution would.
        PhotoCase{"padded", " p/1.jpg ", "https://kv.example:8443/kv/p/1.jpg"},
        PhotoCase{"unreserved", "~a/b-c_d.e/", "https://kv.example:8443/kv/~a/b-c_d.e/"},
        PhotoCase{"dot_segment", "a/./b.jpg", "https://kv.example:8443/kv/a/b.jpg"},
        PhotoCase{"parent_segment", "a/../../b.jpg", "https://kv.example:8443/b.jpg"},
        PhotoCase{"dots_in_a_name", "a/..b/c..", "https://kv.example:8443/kv/a/..b/c.."},
        PhotoCase{"space", "a b.jpg", "https://kv.example:8443/kv/a b.jpg"},
        PhotoCase{"escaped", "a%2Fb.jpg", "https://kv.example:8443/kv/a%2Fb.jpg"},
        PhotoCase{"query", "p/1.jpg?size=2#top", "https://kv.example:8443/kv/p/1.jpg?size=2#top"},
        PhotoCase{"colon_later", "p/1:2.jpg", "https://kv.example:8443/kv/p/1:2.jpg"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(RosterPhotoUrl, FollowsTheOriginFromCallToCall)
{
    // One list after another: each address comes from its own call's origin, never the one before.
    const struct {
        const char *origin;
        const char *expected;
    } calls[] = {
        {"https://kv.example:8443/a", "https://kv.example:8443/kv/p/1.jpg"},
        {"https://other.example/b?x=1#f", "https://other.example/kv/p/1.jpg"},
        {"file:///local", ""},
        {"", ""},
        {"https://kv.example:8443/a", "https://kv.example:8443/kv/p/1.jpg"},
    };
    // The first origin returns at the end, after another host and two origins that give no photo,
    // so a remembered result from any earlier call would show. The second origin also has a path,
    // query and fragment, none of which may reach the address.
    for (const auto &call : calls)
        EXPECT_EQ(employeePhotoUrl(QStringLiteral("p/1.jpg"), QUrl(QString::fromLatin1(call.origin))).toString(),
            QString::fromLatin1(call.expected))
            << call.origin;
}

// ---- search

TEST(RosterSearch, MatchesPartsOfNamesIgnoringCase)
{
    const std::vector<EmployeeDTOPtr> staff{makeEmployee(501, QStringLiteral("Adams")),
        makeEmployee(502, QStringLiteral("Baker")), makeEmployee(503, QStringLiteral("Becker"))};
    const auto rows = rowsOf({makeShift(1, 501, QStringLiteral("2026-03-09"), QStringLiteral("09:00"), 60),
                                 makeShift(2, 502, QStringLiteral("2026-03-09"), QStringLiteral("10:00"), 60),
                                 makeShift(3, 503, QStringLiteral("2026-03-09"), QStringLiteral("11:00"), 60)},
        staff);
    struct Case {
        const char *text;
        std::vector<std::int64_t> ids;
    };
    // The expected ids are those of the shifts, not of the employees. "ke" is in Baker and Becker
    // but not in Adams. "f50" is in none of the three surnames yet finds all rows, so another part
    // of the name is searched too. An empty text filters nothing.
    for (const Case &c : {Case{"", {1, 2, 3}}, Case{"bak", {2}}, Case{"BECK", {3}}, Case{"ke", {2, 3}},
             Case{"f50", {1, 2, 3}}, Case{"zz", {}}})
        EXPECT_EQ(idsOf(searchedRows(rows, QString::fromLatin1(c.text))), c.ids) << c.text;
}

// ---- collections

TEST(RosterCollections, TouchingRowsDoNotOverlap)
{
    // The rows run 09:00-13:00, 13:00-17:00, 12:59-17:00 and 10:00-11:00. The second and third
    // differ by a single minute at the start, which is what separates touching from overlapping.
    const auto rows = rowsOf({makeShift(1, 501, QStringLiteral("2026-03-09"), QStringLiteral("09:00"), 240),
        makeShift(2, 501, QStringLiteral("2026-03-09"), QStringLiteral("13:00"), 240),
        makeShift(3, 501, QStringLiteral("2026-03-09"), QStringLiteral("12:59"), 241),
        makeShift(4, 501, QStringLiteral("2026-03-09"), QStringLiteral("10:00"), 60)});
    EXPECT_FALSE(doesOverlap({rows[0]}, rows[1])) << "09:00-13:00 and 13:00-17:00 only touch";
    EXPECT_TRUE(doesOverlap({rows[0]}, rows[2])) << "12:59 starts inside";
    EXPECT_TRUE(doesOverlap({rows[0]}, rows[3])) << "10:00-11:00 lies within";
    EXPECT_TRUE(doesOverlap({rows[3]}, rows[0])) << "and the other way round";
    EXPECT_FALSE(doesOverlap({}, rows[0]));
}

TEST(RosterCollections, CollectionsOverlapRowByRowAndSelectionsSortByStart)
{
    // Two of employee 501 (09:00-13:00, 14:00-15:00), one of 502 (12:00-14:00), one of 501 without a time;
    // day parts 1 and 2, schedules 31 and 32.
    const auto rows = rowsOf({makeShift(1, 501, QStringLiteral("2026-03-09"), QStringLiteral("14:00"), 60, 31, 2),
        makeShift(2, 502, QStringLiteral("2026-03-09"), QStringLiteral("12:00"), 120, 32, 1),
        makeShift(3, 501, QStringLiteral("2026-03-09"), QStringLiteral("09:00"), 240, 31, 1),
        makeShift(4, 501, QStringLiteral("2026-03-09"), QString(), 0, 31, 1)});
    // Deliberately not in order of time (14:00 before 09:00), and only the second of the two meets
    // the other collection, so checking just the first row would miss it.
    const std::vector<RosterShiftViewModel> mine{rows[0], rows[2]};
    const std::vector<RosterShiftViewModel> theirs{rows[1]};
    EXPECT_TRUE(doesOverlap(mine, theirs)) << "09:00-13:00 against 12:00-14:00";
    EXPECT_FALSE(doesOverlap({rows[0]}, theirs)) << "14:00 only touches 14:00";
    EXPECT_FALSE(doesOverlap(mine, std::vector<RosterShiftViewModel>{}));
    EXPECT_FALSE(doesOverlap({}, theirs));
    // This form picks the employee's rows out of the last argument: 502 has the 12:00-14:00 row,
    // which meets 09:00-13:00. An employee without rows there overlaps with nothing.
    EXPECT_TRUE(doesOverlap(mine, 502, rows));
    EXPECT_FALSE(doesOverlap({rows[2]}, 503, rows)) << "nobody's rows";

    // Day part 1 holds shifts 2 (12:00), 3 (09:00) and 4 (no time). Sorted by start that is 3, 2,
    // 4, the row without a time coming last.
    EXPECT_EQ(idsOf(dataSource(rows, 1)), (std::vector<std::int64_t>{3, 2, 4}));
    // A missing day part means no filter on it. When both are given, as in the next check, a row
    // has to match both, which drops shift 2 of schedule 32.
    EXPECT_EQ(idsOf(dataSource(rows, std::nullopt, 31)), (std::vector<std::int64_t>{3, 1, 4}));
    EXPECT_EQ(idsOf(dataSource(rows, 1, 31)), (std::vector<std::int64_t>{3, 4}));
    EXPECT_TRUE(dataSource(rows, 9).empty());

    const auto records = shifts(rows);
    ASSERT_EQ(records.size(), 4U);
    EXPECT_EQ(records[1], rows[1].shiftDTO) << "the rows' own records";
    // One element per row, in the rows' order, with an empty one for a row without a time. Leaving
    // such rows out would shift the indexes against the rows.
    const auto periods = timePeriods(rows);
    ASSERT_EQ(periods.size(), 4U);
    EXPECT_TRUE(periods[2] && periods[2]->start == *rows[2].shiftStart && periods[2]->end == *rows[2].shiftEnd);
    EXPECT_FALSE(periods[3]) << "a row without a time has no period";
}

TEST(RosterCollections, EarliestAndLatestSkipRowsWithoutTimes)
{
    // The timed rows run 10:00-11:00, 08:00-08:30 and 09:00-13:00. The latest end belongs to
    // neither the row that starts last nor the one that starts first, so it cannot be taken from
    // an order by start.
    const auto rows = rowsOf({makeShift(1, 501, QStringLiteral("2026-03-09")),
        makeShift(2, 501, QStringLiteral("2026-03-09"), QStringLiteral("10:00"), 60),
        makeShift(3, 501, QStringLiteral("2026-03-09"), QStringLiteral("08:00"), 30),
        makeShift(4, 501, QStringLiteral("2026-03-09"), QStringLiteral("09:00"), 240)});
    // Guards the premise: if the first row had a start, the checks below would no longer show that
    // such rows are skipped.
    ASSERT_FALSE(rows[0].shiftStart);
    EXPECT_EQ(earliestShiftStart(rows), rows[2].shiftStart) << "the first row has no start";
    EXPECT_EQ(latestShiftEnd(rows), rows[3].shiftEnd);
    EXPECT_FALSE(earliestShiftStart({}));
    // A collection made up only of rows without times gives no result, just like an empty one.
    EXPECT_FALSE(latestShiftEnd({rows[0]}));
}

TEST(RosterCollections, OthersShiftsAreTheEmployeesRowsByStart)
{
    const auto rows = rowsOf({makeShift(1, 501, QStringLiteral("2026-03-09"), QStringLiteral("14:00"), 60),
        makeShift(2, 502, QStringLiteral("2026-03-09"), QStringLiteral("08:00"), 60),
        makeShift(3, 501, QStringLiteral("2026-03-09"), QStringLiteral("09:00"), 60),
        makeShift(4, 501, QStringLiteral("2026-03-09"))});
    // Shift 2 starts earliest but belongs to 502 and is left out. The rest come by start, 09:00
    // before 14:00, with the row without a time at the end.
    const auto mine = othersShifts(rows, 501);
    // The result is dereferenced next, so a missing one has to end the test here.
    ASSERT_TRUE(mine);
    EXPECT_EQ(idsOf(*mine), (std::vector<std::int64_t>{3, 1, 4}));
    EXPECT_FALSE(othersShifts(rows, 999)) << "nobody's rows is none, not an empty list";
    EXPECT_FALSE(othersShifts(rows, std::nullopt));
}

TEST(RosterCollections, EqualRowsHashEqual)
{
    // Both rows are built from this one record, once without and once with an employee, so they
    // differ only in what the employee adds.
    auto shift = makeShift(1, 501, QStringLiteral("2026-03-09"), QStringLiteral("09:00"), 60);
    const auto plain = rowsOf({shift});
    auto minor = makeEmployee(501, QStringLiteral("Adams"));
    minor->isMinor = true;
    const auto withEmployee = rowsOf({shift}, {minor});
    // The same shift record: equal rows, though their diff identifiers differ.
    ASSERT_EQ(plain[0], withEmployee[0]);
    // Without this difference the hash check would prove little: a hash taken from the diff
    // identifier would pass it as well.
    ASSERT_NE(plain[0].diffIdentifier(), withEmployee[0].diffIdentifier());
    EXPECT_EQ(qHash(plain[0]), qHash(withEmployee[0]));
    // QSet looks among entries by hash before it compares them, so equal rows with different
    // hashes could both stay in the set.
    QSet<RosterShiftViewModel> set{plain[0], withEmployee[0]};
    EXPECT_EQ(set.size(), 1);
}

} // namespace
} // namespace kv::test
