// The small controllers of the oldest schedule's pages over the list and the day, each driven without QML:
// a week's posting status and a shift's whole note; and the texts of the day's trade rows and sheets.
#include "myschedule/older/olderscheduledayviewcontroller.h"
#include "myschedule/older/olderschedulenotecontroller.h"
#include "myschedule/older/olderschedulesupport.h"
#include "myschedule/older/olderscheduleweekcontroller.h"

#include "models/shift.h"
#include "support/scopeddevicezone.h"

#include "shell/strings/appstringtable.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSignalSpy>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

// ---- a week's posting status

/** The texts are the app's string table's, as the page shows them. */
class WithAppStrings {
public:
    WithAppStrings() { QCoreApplication::installTranslator(&m_strings); }
    ~WithAppStrings() { QCoreApplication::removeTranslator(&m_strings); }
    WithAppStrings(const WithAppStrings &) = delete;
    WithAppStrings &operator=(const WithAppStrings &) = delete;

private:
    AppStringTable m_strings;
};

struct WeekStatusCase {
    const char *name;
    int index;
    bool pad;
    QStringList storeSchedules;
    std::optional<QMap<QString, QString>> statuses;
    QString title;
    bool allPosted;
    QStringList rows;
};

class OlderScheduleWeekStatus : public testing::TestWithParam<WeekStatusCase> {
protected:
    WithAppStrings strings;
};

TEST_P(OlderScheduleWeekStatus, CountsThePostedSchedulesAndListsTheStoresByName)
{
    const WeekStatusCase &c = GetParam();
    OlderScheduleWeekController week(c.pad);
    week.show({.index = c.index,
        .dates = {QDate(2027, 6, 14), QDate(2027, 6, 20), 7},
        .storeSchedules = c.storeSchedules,
        .statuses = c.statuses});
    EXPECT_EQ(week.title(), c.title);
    EXPECT_EQ(week.allPosted(), c.allPosted);
    EXPECT_EQ(week.rows(), c.rows);
}

INSTANTIATE_TEST_SUITE_P(Weeks, OlderScheduleWeekStatus,
    testing::Values(
        WeekStatusCase{"ThisWeekWithEverySchedulePosted", 0, false, {u"Stock"_s, u"Front"_s},
            QMap<QString, QString>{{u"Front"_s, u"posted"_s}, {u"Stock"_s, u"posted"_s}}, u"THIS WEEK, 2 of 2 posted"_s,
            true, {u"Front - Schedule Status: Posted"_s, u"Stock - Schedule Status: Posted"_s}},
        // A schedule the week does not name has not been started; a tablet counts "Schedules".
        WeekStatusCase{"NextWeekOnATabletPartlyPosted", 1, true, {u"Stock"_s, u"Front"_s, u"Deli"_s},
            QMap<QString, QString>{{u"Front"_s, u"in progress"_s}, {u"Stock"_s, u"posted"_s}},
            u"NEXT WEEK, Schedules: 1 of 3 posted"_s, false,
            {u"Deli - Schedule Status: <Not Started>"_s, u"Front - Schedule Status: In Progress"_s,
                u"Stock - Schedule Status: Posted"_s}},
        // The cache holds no such week: every schedule of the store reads as not started.
        WeekStatusCase{"AWeekTheCacheDoesNotHold", 0, false, {u"Front"_s, u"Stock"_s}, std::nullopt,
            u"THIS WEEK, 0 of 2 posted"_s, false,
            {u"Front - Schedule Status: <Not Started>"_s, u"Stock - Schedule Status: <Not Started>"_s}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(OlderScheduleWeekPage, ShowsEachWeekHandedItUntilClearedAndBackAsksTheList)
{
    const WithAppStrings strings;
    OlderScheduleWeekController week(false);
    QSignalSpy changed(&week, &OlderScheduleWeekController::weekChanged);
    QSignalSpy closed(&week, &OlderScheduleWeekController::closed);
    const OlderScheduleWeek dates{QDate(2027, 6, 14), QDate(2027, 6, 20), 7};
    week.show({.index = 1,
        .dates = dates,
        .storeSchedules = {u"Front"_s},
        .statuses = QMap<QString, QString>{{u"Front"_s, u"posted"_s}}});
    EXPECT_EQ(week.postedCounts(), std::pair(1, 1));

    // A reload hands the same week again with what the cache has now.
    week.show({.index = 1,
        .dates = dates,
        .storeSchedules = {u"Front"_s},
        .statuses = QMap<QString, QString>{{u"Front"_s, u"in progress"_s}}});
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(week.postedCounts(), std::pair(0, 1));
    EXPECT_FALSE(week.allPosted());

    // Back only asks: the list closes the week, and the page then reads empty.
    week.close();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(week.rows(), QStringList{u"Front - Schedule Status: In Progress"_s});
    week.clear();
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(week.title(), QString());
    EXPECT_FALSE(week.allPosted());
    EXPECT_TRUE(week.rows().isEmpty());
    EXPECT_EQ(week.postedCounts(), std::pair(0, 0));
    week.clear();
    EXPECT_EQ(changed.count(), 3) << "no week to clear tells nothing";
}

// ---- a shift's whole note

TEST(OlderScheduleNotePage, KeepsTheNoteAndOwnerAsGivenAndCloseAsksTheDay)
{
    const QString text = u"Bring the till keys.\n<b>Not</b> bold: the page shows it as it is."_s;
    OlderScheduleNoteController note(text, u"Eric Chen"_s);
    QSignalSpy closed(&note, &OlderScheduleNoteController::closed);
    EXPECT_EQ(note.text(), text);
    EXPECT_EQ(note.owner(), u"Eric Chen"_s);
    note.close();
    EXPECT_EQ(closed.count(), 1);
}

// ---- the texts of the trade rows and sheets

TEST(OlderScheduleTradeTexts, ABulkOffersSlotsAreCountedInTheSingularOnlyForOne)
{
    const WithAppStrings strings;
    EXPECT_EQ(OlderScheduleDayViewController::slotsText(1), u"1 available slot"_s);
    EXPECT_EQ(OlderScheduleDayViewController::slotsText(0), u"0 available slots"_s);
    EXPECT_EQ(OlderScheduleDayViewController::slotsText(3), u"3 available slots"_s);
}

TEST(OlderScheduleTradeTexts, AnOverlapIsToldInTheServersZoneWhereverTheDeviceStands)
{
    const WithAppStrings strings;
    const test::ScopedDeviceZone abroad(u"Pacific/Chatham"_s);
    const QTimeZone chicago("America/Chicago");
    const auto at = [&](int hour, int minute) {
        return Instant::fromMilliseconds(
            double(QDateTime(QDate(2027, 3, 3), QTime(hour, minute), chicago).toMSecsSinceEpoch()));
    };
    // "h:mma": no blank before the period marker, no leading zero.
    EXPECT_EQ(olderschedule::overlapText({at(9, 0), at(9, 30)}), u"This shift overlaps from 9:00AM to 9:30AM"_s);
    EXPECT_EQ(olderschedule::overlapText({at(23, 5), at(13, 0).addingSeconds(24 * 3600)}),
        u"This shift overlaps from 11:05PM to 1:00PM"_s);
}

TEST(OlderScheduleTradeTexts, AReasonIsRecordedByItsNameAndAnyCodePastTheFifthAsOther)
{
    const QStringList names{u"Personal"_s, u"Sick"_s, u"Family Obligation"_s, u"Working at Another Job"_s,
        u"Out of Town"_s, u"Other"_s, u"Other"_s, u"Other"_s};
    for (int code = 0; code < names.size(); ++code)
        EXPECT_EQ(olderschedule::reasonAnalyticsName(code), names[code]) << code;
}

} // namespace
} // namespace kv
