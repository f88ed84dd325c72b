// The picker sheet's contract with its screen (the wheel writes, the buttons only tell, a gesture closes
// without either) and the date picker's working date, range, "Today", "Cancel" and "Done" in a pinned
// device calendar.
#include "uicomponents/pickers/datepickercontroller.h"
#include "uicomponents/pickers/pickersheetmodel.h"

#include "foundation/deviceenvironment.h"
#include "foundation/timezone.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

// Both button signals are spied on while the selection and the presented flag are read directly,
// so the test can tell a button that reports from one that also changes state.
TEST(PickerSheet, TheWheelWritesAndTheButtonsOnlyTell)
{
    PickerSheetModel picker;
    picker.setOptions({u"Vacation"_s, u"Sick"_s, u"Personal"_s});
    picker.setPresented(true);
    QSignalSpy done(&picker, &PickerSheetModel::doneTapped);
    QSignalSpy cancelled(&picker, &PickerSheetModel::cancelTapped);

    EXPECT_FALSE(picker.hasSelectedOption()) << "showing the wheel chooses nothing";
    picker.turnWheelTo(1);
    EXPECT_EQ(picker.selectedOption(), u"Sick"_s);
    // Three options give rows 0 to 2, so 3 is one past the end. The turn is dropped, not clamped
    // to "Personal", and the earlier choice stands.
    picker.turnWheelTo(3);
    EXPECT_EQ(picker.selectedOption(), u"Sick"_s) << "no such row";

    picker.tapDone();
    picker.tapCancel();
    EXPECT_EQ(done.count(), 1);
    EXPECT_EQ(cancelled.count(), 1);
    EXPECT_TRUE(picker.isPresented()) << "closing is the screen's work";
    EXPECT_EQ(picker.selectedOption(), u"Sick"_s) << "restoring is the screen's work too";

    picker.dismissByGesture();
    EXPECT_FALSE(picker.isPresented());
    // The sum is still the 1 + 1 of the two taps above, so a screen that restores a value on
    // cancel gets no signal when the sheet is dismissed by a gesture.
    EXPECT_EQ(done.count() + cancelled.count(), 2) << "a gesture runs neither action";
    EXPECT_EQ(picker.selectedOption(), u"Sick"_s);
}

TEST(PickerSheet, AForeignSelectionStaysUntilTheWheelTurnsAndAnEmptyWheelStillConfirms)
{
    PickerSheetModel picker;
    picker.setOptions({u"4"_s, u"8"_s});
    picker.setSelectedOption(u"6"_s);
    // "6" is not among "4" and "8", so no row matches and the row reads -1, while the text itself
    // is kept. Code that indexes the options by this row must allow for -1.
    EXPECT_EQ(picker.selectedRow(), -1);
    EXPECT_EQ(picker.selectedOption(), u"6"_s);
    picker.turnWheelTo(0);
    EXPECT_EQ(picker.selectedOption(), u"4"_s);

    PickerSheetModel empty;
    QSignalSpy done(&empty, &PickerSheetModel::doneTapped);
    // With no options even row 0 is out of range, so the turn chooses nothing. Done is still
    // signalled below, and a listener must be ready for a confirmation without a selection.
    empty.turnWheelTo(0);
    EXPECT_FALSE(empty.hasSelectedOption());
    empty.tapDone();
    EXPECT_EQ(done.count(), 1);
}

TEST(PickerSheet, IsAFixedPopoverOnTabletsAndA250PointSheetOnPhones)
{
    // The tablet size ignores the 1024 passed in, while the phone sheet takes its width from the
    // argument and keeps the height of 250.
    EXPECT_EQ(PickerSheetModel::panelSize(UserInterfaceIdiom::pad, 1024), QSizeF(320, 250));
    EXPECT_EQ(PickerSheetModel::panelSize(UserInterfaceIdiom::phone, 390), QSizeF(390, 250));
    EXPECT_EQ(DatePickerController::popupFrameSize(UserInterfaceIdiom::pad), QSizeF(400, 470));
    // The size is optional: a phone gets no value at all, not an empty size, so callers must check
    // before reading it.
    EXPECT_FALSE(DatePickerController::popupFrameSize(UserInterfaceIdiom::phone));
}

class DatePicker : public testing::Test {
protected:
    // Thursday 12 March 2026, 11:00 in New York (after the spring change).
    ScopedDeviceEnvironment m_device{
        {u"America/New_York"_s, u"en_US"_s, 0, fixedClock(Instant::fromSecondsSince1970(1773327600))}};
    // The same zone as the pinned device, so the dates built by local() name the wall-clock times
    // a picker shows by default.
    const QTimeZone m_zone{"America/New_York"};

    // The month comes last and defaults to March, the month of the pinned clock, so a test names
    // it only when it leaves March.
    QDateTime local(int day, int hour, int minute, int month = 3) const
    {
        return QDateTime(QDate(2026, month, day), QTime(hour, minute), m_zone);
    }
    static bool enabled(const DatePickerController &picker, int day)
    {
        // The row is looked up in the grid on show, so the day number means that day of the
        // displayed month and the answer changes once the picker moves to another month.
        return picker.data(picker.index(picker.rowOf(day)), DatePickerController::IsEnabledRole).toBool();
    }
    static bool selected(const DatePickerController &picker, int day)
    {
        return picker.data(picker.index(picker.rowOf(day)), DatePickerController::IsSelectedRole).toBool();
    }
};

TEST_F(DatePicker, ShowsTheMonthOfTheDateInTheDeviceCalendar)
{
    DatePickerController picker;
    // The tester listens to the model's signals and ends the run on an inconsistent one, which
    // also covers the month change below. Declared after the picker, it is destroyed before it.
    QAbstractItemModelTester tester(&picker, QAbstractItemModelTester::FailureReportingMode::Fatal);
    picker.setDate(local(20, 9, 30));
    EXPECT_EQ(picker.monthTitle(), u"March 2026"_s);
    EXPECT_EQ(picker.weekdaySymbols().first(), u"SUN"_s);
    // Six weeks of seven days. March 2026 starts on a Sunday and would fit in five weeks (35
    // cells), so the grid does not shrink to the month.
    EXPECT_EQ(picker.rowCount(), 42);
    EXPECT_EQ(picker.rowOf(1), 0) << "1 March 2026 is a Sunday";
    EXPECT_TRUE(selected(picker, 20));
    EXPECT_TRUE(picker.data(picker.index(picker.rowOf(12)), DatePickerController::IsTodayRole).toBool());
    EXPECT_TRUE(enabled(picker, 1) && enabled(picker, 31)) << "no range: every day";

    picker.showNextMonth();
    EXPECT_EQ(picker.monthTitle(), u"April 2026"_s);
    // 1 April 2026 is a Wednesday, three cells after Sunday, so rows 0 to 2 belong to March and
    // row 0 reports itself outside the month.
    EXPECT_EQ(picker.rowOf(1), 3);
    EXPECT_FALSE(picker.data(picker.index(0), DatePickerController::InMonthRole).toBool());
}

// Both signals append to one list, because two separate spies would give counts but not show which
// came first.
TEST_F(DatePicker, CancelWritesNothingAndDoneWritesAfterAskingToClose)
{
    DatePickerController picker;
    picker.setDate(local(20, 9, 30));
    QStringList order;
    QObject::connect(&picker, &DatePickerController::dismissRequested, [&] { order << u"close"_s; });
    QObject::connect(&picker, &DatePickerController::dateWritten, [&](const QDateTime &date) {
        order << u"write "_s + date.toTimeZone(QTimeZone("America/New_York")).toString(u"d HH:mm"_s);
    });

    picker.selectDay(picker.rowOf(25));
    EXPECT_EQ(picker.innerDate(), local(25, 9, 30)) << "the day changes, the time stays";
    // Moves the working date to 12 March 11:00. Cancel then asks to close without writing, so the
    // bound date is still the 20th at 9:30.
    picker.today();
    picker.cancel();
    EXPECT_EQ(picker.date(), local(20, 9, 30));
    EXPECT_EQ(order, QStringList{u"close"_s});

    DatePickerController unchanged;
    QSignalSpy written(&unchanged, &DatePickerController::dateWritten);
    unchanged.setDate(local(20, 9, 30));
    unchanged.done();
    ASSERT_EQ(written.count(), 1) << "every Done writes";
    EXPECT_EQ(written.first().first().toDateTime(), local(20, 9, 30));

    // The picker is used again after Cancel, and the working date was not put back: the tap on the
    // 3rd keeps the 11:00 left by Today, not the 9:30 of the bound date.
    picker.selectDay(picker.rowOf(3));
    picker.done();
    EXPECT_EQ(order, (QStringList{u"close"_s, u"close"_s, u"write 3 11:00"_s}))
        << "Today set 11:00; the later tap kept that time";
}

// Both ends of the range are tappable: the 15th from its midnight and the 22nd up to 23:59, with
// the 14th and 23rd just outside.
TEST_F(DatePicker, TheRangeLimitsTappableDaysButNotToday)
{
    DatePickerController picker;
    picker.setRangeStart(local(15, 0, 0));
    picker.setRangeEnd(local(22, 23, 59));
    picker.setDate(local(18, 8, 0));
    EXPECT_FALSE(enabled(picker, 14));
    EXPECT_TRUE(enabled(picker, 15));
    EXPECT_TRUE(enabled(picker, 22));
    EXPECT_FALSE(enabled(picker, 23));
    // The 10th lies before the range, so the tap is ignored and the working date keeps both its
    // day and its time.
    picker.selectDay(picker.rowOf(10));
    EXPECT_EQ(picker.innerDate(), local(18, 8, 0));

    picker.today();
    EXPECT_EQ(picker.innerDate(), local(12, 11, 0)) << "Today ignores the range";
    // A screen whose days start later than midnight gives its own today; an invalid one is now again.
    picker.setTodayDate(local(11, 12, 0));
    picker.today();
    EXPECT_EQ(picker.innerDate(), local(11, 12, 0));
    picker.setTodayDate({});
    picker.today();
    EXPECT_EQ(picker.innerDate(), local(12, 11, 0));

    // The bound date changed by someone else while the picker is open does not show.
    picker.setDate(local(30, 8, 0));
    // The setDate call before the taps did seed the working date. This later one leaves it at the
    // value Today gave, so an outside change cannot overwrite what the user is editing.
    EXPECT_EQ(picker.innerDate(), local(12, 11, 0));
}

TEST_F(DatePicker, AScreenDrivenGridReadsItsOwnZoneAndReportsEverySelection)
{
    DatePickerController picker;
    QAbstractItemModelTester tester(&picker, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QList<QDateTime> reported;
    QObject::connect(&picker, &DatePickerController::daySelected, [&](const QDateTime &day) { reported << day; });
    picker.clearSelection();
    EXPECT_FALSE(picker.hasSelection());
    for (int row = 0; row < picker.rowCount(); ++row)
        EXPECT_FALSE(picker.data(picker.index(row), DatePickerController::IsSelectedRole).toBool()) << row;

    // 00:30 on 1 April in New York is still 31 March in Los Angeles.
    picker.setTimeZone(*TimeZone::named(u"America/Los_Angeles"_s));
    picker.selectDate(local(1, 0, 30, 4));
    EXPECT_TRUE(picker.hasSelection());
    // The month follows the picker's zone, not that of the date passed in: 00:30 on 1 April in New
    // York is 21:30 on 31 March in Los Angeles.
    EXPECT_EQ(picker.displayedMonth(), std::pair(2026, 3));
    EXPECT_TRUE(selected(picker, 31));
    picker.selectDay(picker.rowOf(5));
    // Selecting from code and tapping a day both report. The check is an assertion because front()
    // and back() need a filled list.
    ASSERT_EQ(reported.size(), 2);
    EXPECT_EQ(reported.front(), local(1, 0, 30, 4));
    // The clocks change on 8 March, between the two dates, so the wall-clock time is kept rather
    // than the UTC offset: 21:30 in Los Angeles is 00:30 the next day in New York on both sides of
    // the change.
    EXPECT_EQ(reported.back(), local(6, 0, 30)) << "5 March at 21:30, the same time of day in Los Angeles";
}

} // namespace
} // namespace kv
