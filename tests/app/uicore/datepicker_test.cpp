// The older screens' day chooser: the answer for each way of choosing (day, wheel, Today, earliest time)
// in the server's and the store's zone, the grid's bounds, and the page driven offscreen with pictures.
#include "uicore/choosers/kvdatepickerviewcontroller.h"

#include "foundation/calendar.h"
#include "foundation/deviceenvironment.h"
#include "foundation/timezone.h"
#include "kvkit/dto/calendar/storewalltime.h"
#include "kvkit/uicomponents/quickscene.h"
#include "uicomponents/pickers/datepickercontroller.h"

#include <QDir>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTranslator>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

// Two hours apart in March, so an answer worked out in the wrong one of the two zones shows up as
// a wall clock that is two hours off.
const QString pickerServerZone = u"America/Chicago"_s;
const QString pickerStoreZone = u"America/Los_Angeles"_s;

// Turns an instant into text of fixed shape so that the tests compare wall clocks instead of
// instants. Seconds are left out, so the 25 seconds added to an initial date don't show. An empty
// optional becomes "none", the word the table also uses for no answer.
QString pickerWallText(const QString &zone, std::optional<Instant> at)
{
    if (!at)
        return u"none"_s;
    // The zone's lookup is dereferenced at once, so the name passed in has to be one that
    // TimeZone::named knows.
    const DateComponents c = Calendar::gregorian(u"en_US"_s, *TimeZone::named(zone)).components(*at);
    // Month, day, hour and minute are padded to two digits, as in "2026-03-12 09:40". The answers
    // test cuts the hour out at offset 11 and the minute at offset 14, so a change of width here
    // breaks it.
    return u"%1-%2-%3 %4:%5"_s.arg(*c.year)
        .arg(*c.month, 2, 10, QChar(u'0'))
        .arg(*c.day, 2, 10, QChar(u'0'))
        .arg(*c.hour, 2, 10, QChar(u'0'))
        .arg(*c.minute, 2, 10, QChar(u'0'));
}

/** Tokyo's device, its clock at 2026-03-10 22:30 in Chicago (already the 11th in Tokyo). */
DeviceEnvironment pickerDevice()
{
    // Fields not set below keep the values of the machine that runs the test.
    DeviceEnvironment env = DeviceEnvironment::system();
    // Neither of the picker's two zones, so using the device's zone by mistake gives a different
    // day.
    env.timeZoneId = u"Asia/Tokyo"_s;
    env.localeId = u"en_US"_s;
    env.firstWeekday = 1;
    // The fixed instant is 20:30 on the 10th in Los Angeles and 12:30 on the 11th in Tokyo. Today
    // is therefore the 10th in both picker zones but the 11th on the device.
    env.clock = fixedClock(test::at(pickerServerZone, 2026, 3, 10, 22, 30));
    return env;
}

// Carries no zone of its own: the test reads it in the case's zone, so the same digits are
// different instants for store and server rows.
struct WallTime {
    int y, mo, d, h, mi;
};

// One session with the picker. The test applies the fields in a fixed order: initial day and
// earliest time before loading, then Today, the tapped day, the wheel and Done. An empty optional,
// false or 0 skips that step.
struct DayTimeCase {
    const char *name;
    bool useStoreZone;
    bool wheelHidden;
    std::optional<WallTime> initial; ///< in the picker's zone, with 25 seconds on top
    std::optional<WallTime> earliestTime;
    bool todayTapped;
    int tappedDay; ///< 0: none
    std::optional<std::pair<int, int>> wheelTurn; ///< hour, minute
    const char *answer; ///< wall clock in the picker's zone, or "none"
};

class DatePickerAnswers : public testing::TestWithParam<DayTimeCase> {};

TEST_P(DatePickerAnswers, DoneAnswersTheDayAndTheWheelsTime)
{
    const DayTimeCase &c = GetParam();
    // Declared ahead of the picker, so the picker is built and destroyed while this object still
    // lives.
    const ScopedDeviceEnvironment device(pickerDevice());
    const QString zone = c.useStoreZone ? pickerStoreZone : pickerServerZone;
    KVDatePickerViewController picker(pickerStoreZone);
    picker.setUseStoreTimeZone(c.useStoreZone);
    picker.setDatePickerHidden(c.wheelHidden);
    if (c.initial) {
        const WallTime &w = *c.initial;
        picker.setInitialDate(test::at(zone, w.y, w.mo, w.d, w.h, w.mi, 25));
    }
    if (c.earliestTime) {
        const WallTime &w = *c.earliestTime;
        picker.setEarliestTime(test::at(zone, w.y, w.mo, w.d, w.h, w.mi));
    }
    // A list instead of a single optional tells a completion that was not called from one called
    // with an empty answer, and shows a second call.
    std::vector<std::optional<Instant>> answers;
    picker.setCompletion([&](std::optional<Instant> answer) { answers.push_back(answer); });
    // The settings above are made before loading, and the grid is touched only after it.
    picker.loadViewIfNeeded();
    EXPECT_EQ(picker.timeZoneName(), zone);

    if (c.todayTapped)
        picker.todayAction();
    // selectDay takes a grid row, not a day number; rowOf finds the row of that day in the month
    // on display, which is the initial date's month.
    if (c.tappedDay > 0)
        picker.grid()->selectDay(picker.grid()->rowOf(c.tappedDay));
    // The hour is on the 24-hour clock: the pair 14, 15 gives 14:15, although the wheel itself
    // shows twelve hours and a period.
    if (c.wheelTurn)
        picker.wheelChanged(c.wheelTurn->first, c.wheelTurn->second);

    picker.doneButtonPressed();
    const QString expected = QString::fromLatin1(c.answer);
    if (expected == u"none"_s) {
        EXPECT_TRUE(answers.empty()) << "no day chosen: Done gives no answer";
        EXPECT_FALSE(picker.doneEnabled());
    } else {
        // Done must call the completion exactly once, and front() below needs that one element.
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(pickerWallText(zone, answers.front()), expected);
        // Rows with a hidden wheel are left out, since their time need not lie on a quarter hour,
        // as 09:40 does not.
        if (!c.wheelHidden) {
            // The wheel shows the answer's time of day.
            const int hour = expected.mid(11, 2).toInt();
            // Index 0 stands for 12, so midnight and noon share it and only the period tells them
            // apart. For 14:15 the hour index is 2, the period 1 and the minute index 15 / 15 = 1.
            EXPECT_EQ(picker.wheelHourIndex(), hour % 12);
            EXPECT_EQ(picker.wheelPeriodIndex(), hour >= 12 ? 1 : 0);
            EXPECT_EQ(picker.wheelMinuteIndex(), expected.mid(14, 2).toInt() / 15);
        }
    }
    // Cancel calls the completion with an empty optional instead of staying silent, so the list
    // grows by one even where Done gave nothing.
    picker.cancelButtonPressed();
    ASSERT_FALSE(answers.empty() && expected != u"none"_s);
    EXPECT_FALSE(answers.back().has_value()) << "Cancel answers nothing";
}

// An earliest time moves only what lies before it: 08:00 carried to the 20th becomes 10:00, a
// wheel turned to 9:00 becomes 10:00, and 12:30 stays. Today means the store's midnight in either
// zone, which reads 00:00 in Los Angeles and 02:00 in Chicago. The row names become test names, so
// they must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, DatePickerAnswers,
    testing::Values(DayTimeCase{"wheel_hidden_answers_the_initial_day_to_the_minute", false, true,
                        WallTime{2026, 3, 12, 9, 40}, std::nullopt, false, 0, std::nullopt, "2026-03-12 09:40"},
        DayTimeCase{"wheel_time_on_the_initial_day", false, false, WallTime{2026, 3, 12, 9, 40}, std::nullopt, false, 0,
            std::pair{14, 15}, "2026-03-12 14:15"},
        DayTimeCase{"a_tapped_day_keeps_the_wheels_time", false, false, WallTime{2026, 3, 12, 9, 45}, std::nullopt,
            false, 20, std::nullopt, "2026-03-20 09:45"},
        DayTimeCase{"store_zone_for_grid_and_wheel", true, false, WallTime{2026, 3, 11, 23, 30}, std::nullopt, false, 0,
            std::nullopt, "2026-03-11 23:30"},
        DayTimeCase{"earliest_time_pulls_the_wheel_up_on_a_day_tap", false, false, WallTime{2026, 3, 12, 8, 0},
            WallTime{2026, 3, 20, 10, 0}, false, 20, std::nullopt, "2026-03-20 10:00"},
        DayTimeCase{"earliest_time_pulls_a_turned_wheel_up", false, false, WallTime{2026, 3, 20, 11, 0},
            WallTime{2026, 3, 20, 10, 0}, false, 0, std::pair{9, 0}, "2026-03-20 10:00"},
        DayTimeCase{"a_wheel_turn_after_the_earliest_time_stays", false, false, WallTime{2026, 3, 20, 11, 0},
            WallTime{2026, 3, 20, 10, 0}, false, 0, std::pair{12, 30}, "2026-03-20 12:30"},
        DayTimeCase{"today_is_the_stores_day_in_the_store_zone", true, true, std::nullopt, std::nullopt, true, 0,
            std::nullopt, "2026-03-10 00:00"},
        DayTimeCase{"today_at_the_stores_midnight_in_server_time", false, true, std::nullopt, std::nullopt, true, 0,
            std::nullopt, "2026-03-10 02:00"},
        DayTimeCase{
            "no_initial_day_no_answer", false, false, std::nullopt, std::nullopt, false, 0, std::pair{10, 0}, "none"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(DatePickerBounds, TheGridStopsAtTheEarliestDayAndAYearAfterToday)
{
    const ScopedDeviceEnvironment device(pickerDevice());
    KVDatePickerViewController picker(pickerStoreZone);
    // Noon on the 5th still leaves the whole 5th open in the grid: the limit counts by day, not by
    // hour.
    picker.setEarliestSelectebleDate(test::at(pickerServerZone, 2026, 3, 5, 12));
    picker.setInitialDate(test::at(pickerServerZone, 2026, 3, 12, 9));
    picker.loadViewIfNeeded();
    DatePickerController &grid = *picker.grid();
    // Looks the day up in the month on display, so the same call asks about March 2026 here and
    // March 2027 after the paging below.
    const auto enabled
        = [&](int day) { return grid.data(grid.index(grid.rowOf(day)), DatePickerController::IsEnabledRole).toBool(); };
    EXPECT_FALSE(enabled(4));
    EXPECT_TRUE(enabled(5));
    // Choosing a closed day changes nothing, so the selection keeps the initial day and time.
    grid.selectDay(grid.rowOf(4));
    EXPECT_EQ(pickerWallText(pickerServerZone, picker.selectedDate()), u"2026-03-12 09:00"_s) << "a closed day";

    // Today on the device is the 11th (Tokyo); a year on in the server calendar is 2027-03-10 there.
    ASSERT_TRUE(picker.latestSelectableDate());
    // 22:00 on 10 March 2026 in Chicago is noon on the 11th in Tokyo. Adding the year in the
    // server's calendar keeps the wall clock at 22:00, although Chicago is at UTC-5 on that day in
    // 2026 and at UTC-6 in 2027.
    EXPECT_EQ(pickerWallText(pickerServerZone, picker.latestSelectableDate()), u"2027-03-10 22:00"_s);
    // Twelve steps lead from March 2026 to March 2027, the month in which the upper limit falls.
    for (int i = 0; i < 12; ++i)
        grid.showNextMonth();
    EXPECT_EQ(grid.displayedMonth(), std::pair(2027, 3));
    EXPECT_TRUE(enabled(10));
    EXPECT_FALSE(enabled(11));
}

TEST(DatePickerBounds, WithoutAnInitialDayTheGridMarksNoneAndTheWheelShowsNow)
{
    const ScopedDeviceEnvironment device(pickerDevice());
    KVDatePickerViewController picker(pickerStoreZone);
    picker.setShowTodayButton(true);
    picker.loadViewIfNeeded();
    EXPECT_DOUBLE_EQ(picker.todayButtonHeight(), 45);
    DatePickerController &grid = *picker.grid();
    // Walks every row of the grid, so a mark on a cell outside the current month would be caught
    // too.
    for (int row = 0; row < grid.rowCount(); ++row)
        EXPECT_FALSE(grid.data(grid.index(row), DatePickerController::IsSelectedRole).toBool()) << row;
    EXPECT_FALSE(picker.selectedDate());
    // 22:30 gives hour index 22 % 12 = 10 and minute index 30 / 15 = 2. The wheel shows this time
    // while selectedDate stays empty.
    EXPECT_EQ(picker.wheelHourIndex(), 10);
    EXPECT_EQ(picker.wheelPeriodIndex(), 1) << "22:30 in the server zone";
    EXPECT_EQ(picker.wheelMinuteIndex(), 2);
    EXPECT_TRUE(picker.selectionText().isEmpty());

    grid.selectDay(grid.rowOf(14));
    EXPECT_TRUE(grid.data(grid.index(grid.rowOf(14)), DatePickerController::IsSelectedRole).toBool());
    // The first tap supplies the day and the wheel the time, so the due date joins the 14th with
    // 22:30.
    EXPECT_EQ(pickerWallText(pickerServerZone, picker.dueDate()), u"2026-03-14 22:30"_s);

    // A second picker with the Today button left at its default, where the button takes up no
    // height.
    KVDatePickerViewController hidden(pickerStoreZone);
    hidden.loadViewIfNeeded();
    EXPECT_DOUBLE_EQ(hidden.todayButtonHeight(), 0);
}

/** The one key of the page that is not its own English text, as the app's string table reads it. */
class DatePickerStrings final : public QTranslator {
public:
    // Installed for exactly as long as the object lives, so it has to exist before the page is
    // loaded. A QCoreApplication must already be running.
    DatePickerStrings() { QCoreApplication::installTranslator(this); }
    ~DatePickerStrings() override { QCoreApplication::removeTranslator(this); }
    DatePickerStrings(const DatePickerStrings &) = delete;
    DatePickerStrings &operator=(const DatePickerStrings &) = delete;

    [[nodiscard]] QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        if (QLatin1StringView(context) == "Localizable"_L1 && QLatin1StringView(sourceText) == "TodayKey"_L1)
            return u"Today"_s;
        // A null string makes Qt go on to the source text, so the other keys appear as their own
        // English.
        return {};
    }
    // No translation file is loaded, so the base class would report itself empty, and Qt announces
    // no language change for an empty translator.
    [[nodiscard]] bool isEmpty() const override { return false; }
};

// The name ends up both in the test's name and in the picture's file name, so two devices must not
// share one.
struct PickerDevice {
    const char *name;
    QSize size;
    bool isPad;
};

class DatePickerScreens : public testing::TestWithParam<PickerDevice> {};

TEST_P(DatePickerScreens, ChoosesADayAndATimeByObjectName)
{
    const ScopedDeviceEnvironment device(pickerDevice());
    KVDatePickerViewController picker(pickerStoreZone);
    picker.setShowTodayButton(true);
    picker.setUseStoreTimeZone(true);
    picker.setInitialDate(test::at(pickerStoreZone, 2026, 3, 12, 9, 0));
    picker.setEarliestSelectebleDate(test::at(pickerStoreZone, 2026, 3, 9, 12));
    std::optional<Instant> answer;
    picker.setCompletion([&](std::optional<Instant> chosen) { answer = chosen; });

    // Declared before the engine, so it is installed when the page first looks up its texts and
    // removed only after the engine is gone.
    const DatePickerStrings strings;
    QQmlEngine engine;
    engine.addImportPath(u"qrc:/qt/qml"_s);
    // Set before the page is loaded, since the page's QML refers to the controller by this name.
    engine.rootContext()->setContextProperty(u"picker"_s, &picker);
    const QByteArray page = "DatePickerPage { anchors.fill: parent; controller: picker }";
    // On the tablet the page sits in a 460 by 700 sheet over a grey background; on the phone it
    // fills the window.
    const QByteArray body = GetParam().isPad
        ? "color: '#5a5f66'\nItem { anchors.centerIn: parent; width: 460; height: 700; clip: true\n" + page + "\n}"
        : page;
    auto window = test::loadWindow(engine, "Kelvaro.UICore", GetParam().size, body);
    ASSERT_TRUE(window);
    // The test does not load the view itself here; it waits up to five seconds for the page to do
    // so.
    ASSERT_TRUE(QTest::qWaitFor([&] { return picker.isViewLoaded(); }, 5000));

    QQuickItem *hours = test::findItem(window.get(), u"datePickerHourWheel"_s);
    ASSERT_NE(hours, nullptr);
    EXPECT_EQ(hours->property("currentIndex").toInt(), 9);
    test::tap(window.get(), test::findItem(window.get(), u"datePickerDay_8"_s));
    EXPECT_EQ(pickerWallText(pickerStoreZone, picker.selectedDate()), u"2026-03-12 09:00"_s)
        << "before the earliest day";
    test::tap(window.get(), test::findItem(window.get(), u"datePickerDay_17"_s));
    // Set on the controller and not by touch, to show that the change reaches the QML wheel: 16
    // becomes index 4.
    picker.wheelChanged(16, 45);
    EXPECT_EQ(hours->property("currentIndex").toInt(), 4) << "the wheel follows the controller";
    EXPECT_EQ(test::findItem(window.get(), u"datePickerSelection"_s)->property("text").toString(),
        u"Tue, Mar 17, 2026  4:45 PM"_s);

    // Keeps the event loop running for 300 ms, so that the changes above can be drawn before the
    // picture is taken.
    QTest::qWait(300);
    const QString folder
        = QDir(qEnvironmentVariable("KV_BINARY_DIR", QDir::currentPath())).filePath(u"screenshots/uicore"_s);
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(window->grabWindow().save(
        QDir(folder).filePath(u"date-picker-"_s + QString::fromLatin1(GetParam().name) + u".png"_s)));

    test::tap(window.get(), test::findItem(window.get(), u"datePickerDoneButton"_s));
    EXPECT_EQ(pickerWallText(pickerStoreZone, answer), u"2026-03-17 16:45"_s);
    test::tap(window.get(), test::findItem(window.get(), u"datePickerTodayButton"_s));
    // Today moves the selected date to the store's midnight but leaves the wheel at 4:45 PM;
    // dueDate is what joins the two.
    EXPECT_EQ(pickerWallText(pickerStoreZone, picker.selectedDate()), u"2026-03-10 00:00"_s);

    // The keyboard turns the hours round: from 4 back across 12 to 11, then on past 12 to 1, each line
    // chosen as it comes to rest; the day and the other wheels stay.
    ASSERT_TRUE(test::tabTo(window.get(), hours, 40, true)) << "the hour wheel takes no keyboard";
    // Five lines up run 3, 2, 1, 12, 11. The period stays at PM, so passing 12 gives 23:45 on the
    // same day instead of a morning hour.
    for (int line = 0; line < 5; ++line)
        QTest::keyClick(window.get(), Qt::Key_Up);
    EXPECT_EQ(pickerWallText(pickerStoreZone, picker.dueDate()), u"2026-03-10 23:45"_s);
    QTest::keyClick(window.get(), Qt::Key_Down);
    QTest::keyClick(window.get(), Qt::Key_Down);
    EXPECT_EQ(hours->property("currentIndex").toInt(), 1);
    (void)window->grabWindow(); // draws one frame
    // Checks the text in the wheel's middle as well as the index, since a wheel that wraps round
    // could report one line and show another.
    EXPECT_EQ(test::tumblerMiddleText(hours), u"1"_s);
    EXPECT_EQ(pickerWallText(pickerStoreZone, picker.dueDate()), u"2026-03-10 13:45"_s);
    EXPECT_EQ(test::findItem(window.get(), u"datePickerSelection"_s)->property("text").toString(),
        u"Tue, Mar 10, 2026  1:45 PM"_s);
    test::tap(window.get(), test::findItem(window.get(), u"datePickerDoneButton"_s));
    EXPECT_EQ(pickerWallText(pickerStoreZone, answer), u"2026-03-10 13:45"_s);
    test::tap(window.get(), test::findItem(window.get(), u"datePickerCancelButton"_s));
    // Done had filled the answer, so an empty one proves that Cancel called the completion again.
    EXPECT_FALSE(answer);
    test::closeWindow(window);
}

INSTANTIATE_TEST_SUITE_P(Devices, DatePickerScreens,
    testing::Values(PickerDevice{"phone", {390, 844}, false}, PickerDevice{"tablet", {1024, 768}, true}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace kv
