// The small controllers of the oldest schedule's pages over the list and the day, each driven without QML:
// a week's posting status and a shift's whole note.
#include "myschedule/older/olderschedulenotecontroller.h"
#include "myschedule/older/olderscheduleweekcontroller.h"

#include "shell/strings/appstringtable.h"

#include <QCoreApplication>
#include <QSignalSpy>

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

} // namespace
} // namespace kv
