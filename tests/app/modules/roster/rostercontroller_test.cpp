// The roster screen's controller over real HTTP against the seeded roster store ("Dock Road", week of
// Monday 2026-03-09): the day's list, moving to another day while a slow load runs, the search, the
// filter kept across loads, and the two refusals of "+".

#include "app/roster/rostertestsupport.h"

#include "roster/rosterfiltercontroller.h"
#include "roster/rosterfilterform.h"
#include "roster/rosterlistmodel.h"
#include "roster/rostermasterlistviewcontroller.h"
#include "roster/rostershiftnotecontroller.h"

#include "dto/schedule/scheduleconfigdto.h"
#include "dto/schedule/shiftsfilterdto.h"
#include "mobilecore/cache/localcache.h"
#include "mobilecore/cachelayers/shiftscachelayer.h"
#include "shell/contacts/contactactionsservice.h"
#include "uicomponents/alerts/alert.h"
#include "uicomponents/alerts/alertpresenter.h"

#include "testserver/fixtures.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace kv::test {
namespace {

// Turns literals into the list type that listed() returns, so that an expected list can be written
// in one line.
QStringList names(std::initializer_list<const char *> texts)
{
    QStringList out;
    for (const char *text : texts)
        out << QString::fromUtf8(text);
    return out;
}

// Gives each test its own controller on the seeded store, with a tester on its list model. Tests
// drive it with show() or load() and compare listed(). A test that needs other dependencies puts a
// new controller in place and must then renew the tester too, since a tester watches one model.
class RosterController : public RosterStoreTest {
protected:
    RosterController()
    {
        RosterMasterListViewController::Dependencies deps;
        deps.model = std::make_shared<RosterModel>(harness.session, auth, harness.network);
        deps.auth = auth;
        deps.serverOrigin = harness.server.url(QString());
        // Alerts meant for the screen are collected here instead of shown. Those raised over the
        // employee chooser do not come this way; chooserAlerts() holds them.
        deps.presentAlert = [this](Alert alert) { alerts.push_back(std::move(alert)); };
        controller = std::make_unique<RosterMasterListViewController>(std::move(deps));
        // A filter stored by an earlier run must not narrow this one's lists.
        controller->model().shiftsCache().shiftsFilter().save(ShiftsFilterDTO{});
        // In Fatal mode the run aborts at the first model signal or index that breaks Qt's item
        // model rules, so every test also checks how the list is updated.
        tester = std::make_unique<QAbstractItemModelTester>(
            controller->listModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    }

    /** Shows `day` of March 2026 and waits until the list has it. */
    void show(int day)
    {
        // 9:00 at the store, not on the machine running the test, decides which day is meant.
        auto load = controller->load(at(storeZone, 2026, 3, day, 9), RefreshPolicy::reload);
        await(std::move(load));
        // A failed ASSERT leaves only this helper; the calling test goes on and fails at its own
        // checks as well.
        ASSERT_FALSE(controller->loading());
    }

    /** The list as "kind:title" lines, rows by shift id. */
    [[nodiscard]] QStringList listed() const
    {
        // Shift rows are written by id rather than by title, so an expected list tells two shifts
        // of one employee apart.
        QStringList out;
        const RosterListModel &list = *controller->listModel();
        for (const auto &e : list.entries()) {
            switch (e.kind) {
            case RosterListModel::Kind::Row:
                out << QStringLiteral("row:%1").arg(e.shiftId);
                break;
            case RosterListModel::Kind::DayNotesHeader:
                out << QStringLiteral("notes");
                break;
            case RosterListModel::Kind::DayPart:
            case RosterListModel::Kind::Schedule:
            case RosterListModel::Kind::DayNote:
            case RosterListModel::Kind::Empty:
                // For a day note the title is its author; for the empty entry it is the message
                // shown in place of rows.
                out << e.title;
                break;
            case RosterListModel::Kind::OtherShift:
                out << QStringLiteral("other:%1").arg(e.shiftId);
                break;
            case RosterListModel::Kind::Contact:
                out << QStringLiteral("contact");
                break;
            // The search entry is left out, so an index into listed() is one lower than the index
            // of the same line in entries().
            case RosterListModel::Kind::Search: // always first
                break;
            }
        }
        return out;
    }

    // Declared before the tester and so destroyed after it: the tester watches the list model that
    // belongs to this controller.
    std::unique_ptr<RosterMasterListViewController> controller;
    std::unique_ptr<QAbstractItemModelTester> tester;
    // Alerts in the order they were raised. Nothing empties this between steps, so a test that
    // counts them clears it first.
    std::vector<Alert> alerts;
};

TEST_F(RosterController, ShowsTheDayGroupedByDayPartAndSchedule)
{
    show(9);
    EXPECT_EQ(controller->dateTitle(), QStringLiteral("Mon, Mar 9"));
    // A day part heads its schedules and a schedule heads its rows. 9105 stands before 9102, so
    // the order within a schedule is not that of the ids. These 15 lines are the full Monday list
    // that later tests count.
    EXPECT_EQ(listed(),
        names({"notes", "Breakfast", "Front", "row:9101", "row:9103", "Lunch", "Front", "row:9105", "row:9102",
            "Dinner", "Kitchen", "row:9104", "Overnight", "Kitchen", "row:9107"}));
    EXPECT_FALSE(controller->includeErrorNode());
    EXPECT_TRUE(controller->filterEnabled());

    // The notes open and close; a row opens the employee's shifts of the day and the contact strip.
    controller->toggleDayNotes();
    // A last name alone names no author; each note tells when it was created, at the store.
    EXPECT_EQ(listed().mid(0, 3), names({"notes", "No Name", "Mia Rossi"}));
    // Entry 2 is the first note, at index 1 in listed(): the search entry is at 0 and the notes
    // header at 1.
    EXPECT_EQ(controller->listModel()->entries()[2].body, QStringLiteral("Inspector visits at noon"));
    EXPECT_EQ(controller->listModel()->entries()[2].subtitle, QStringLiteral("Created : 3/8/26 at 5:40 PM"));
    EXPECT_EQ(controller->listModel()->entries()[3].subtitle, QStringLiteral("Created : 3/8/26 at 9:15 AM"));
    controller->toggleDayNotes();
    EXPECT_EQ(listed().at(1), QStringLiteral("Breakfast"));
    controller->toggleRow(9101);
    // The row stands at index 3, after the notes, the day part and the schedule. The employee's
    // shifts below it include the opened shift itself as well as 9102, which the list also shows
    // under Lunch.
    EXPECT_EQ(listed().mid(3, 4), names({"row:9101", "other:9101", "other:9102", "contact"}));
    controller->toggleRow(9101);
    // A second toggle of the same id closes the row, which brings 9103 back to the line right
    // below 9101.
    EXPECT_EQ(listed().at(4), QStringLiteral("row:9103"));
}

TEST_F(RosterController, SearchKeepsTheNotesAndIgnoresCase)
{
    show(9);
    controller->setSearchText(QStringLiteral("brook"));
    // Both of Eli Brook's shifts stay with the headers above them; day parts and schedules left
    // without a row lose theirs.
    EXPECT_EQ(listed(), names({"notes", "Breakfast", "Front", "row:9101", "Lunch", "Front", "row:9102"}));
    controller->setSearchText(QStringLiteral("nobody"));
    // No match leaves one line with the message. The notes header stays because the search does
    // not apply to it.
    EXPECT_EQ(listed(), names({"notes", "No shifts scheduled"}));
    controller->setSearchText(QString());
    // An empty search text lifts the search and brings back the whole list.
    EXPECT_EQ(listed().size(), 15);
}

TEST_F(RosterController, TheLaterDayWinsOverASlowEarlierLoad)
{
    // Monday's week status answers late: the manager moves on to Tuesday meanwhile.
    harness.server.addAsyncRoute(
        testserver::Method::Get, QStringLiteral("/kv/rest/scheduling/week-schedules-status/{date}"),
        [](const testserver::Request &request, testserver::Responder responder) {
            const QJsonObject week{{QStringLiteral("weekStartDate"), QStringLiteral("2026-03-09")},
                {QStringLiteral("forecastsExist"), false}, {QStringLiteral("statuses"), QJsonArray()}};
            const int delay = request.param(QStringLiteral("date")) == QStringLiteral("2026-03-09") ? 1500 : 0;
            // The answer is sent from a timer instead of by waiting in the handler, so Tuesday's
            // request is served while Monday's is still open. The lambda holds its own copies of
            // the responder and the reply, as both must last until the timer fires.
            QTimer::singleShot(
                delay, [responder, week]() mutable { responder.send(testserver::Response::json(week)); });
        },
        testserver::TestServer::Access::Protected);
    // Both loads are started before either is awaited; awaiting Monday here would let it finish
    // first and there would be no overlap.
    auto monday = controller->load(at(storeZone, 2026, 3, 9, 9), RefreshPolicy::reload);
    auto tuesday = controller->load(at(storeZone, 2026, 3, 10, 9), RefreshPolicy::reload);
    await(std::move(tuesday));
    EXPECT_EQ(controller->dateTitle(), QStringLiteral("Tue, Mar 10"));
    // Kept as the picture that Monday's late answer must leave untouched.
    const QStringList tuesdayList = listed();
    EXPECT_TRUE(tuesdayList.contains(QStringLiteral("row:9108")));
    EXPECT_FALSE(tuesdayList.contains(QStringLiteral("row:9101")));
    EXPECT_FALSE(controller->loading());

    // The spies are set up once Tuesday is drawn, so whatever they count can only come from
    // Monday's answer.
    QSignalSpy redrawn(controller->listModel(), &QAbstractItemModel::modelReset);
    QSignalSpy finished(controller.get(), &RosterMasterListViewController::loadFinished);
    // The overtaken load still runs to its end and its task can be awaited; the checks below would
    // prove nothing before that.
    await(std::move(monday));
    EXPECT_EQ(controller->dateTitle(), QStringLiteral("Tue, Mar 10"));
    EXPECT_EQ(listed(), tuesdayList) << "Monday's late answer is dropped";
    EXPECT_EQ(finished.size(), 0);
    EXPECT_EQ(redrawn.size(), 0);
    // The model, too, must stay on Tuesday, not only the title and the rows.
    EXPECT_EQ(controller->model().selectedDateString(), QStringLiteral("2026-03-10"));
}

// A step to a day of the loaded week on which a row starts answers from the cache; a day of the week without
// one, the first day after the week, a pull down and a day picked in the picker ask the server.
TEST_F(RosterController, ADayStepAnswersFromTheCacheOnlyForADayOfTheWeekWithARow)
{
    // Fills the cache with the week of the 9th, which the steps below then draw on.
    show(9);
    const QString shifts = QStringLiteral("/kv/rest/shifts/pending-shifts");
    QSignalSpy finished(controller.get(), &RosterMasterListViewController::loadFinished);
    // Makes one step, waits for its load to end and returns how many requests for shifts it
    // caused: 0 means the cache answered.
    const auto step = [&](bool forward) {
        const qsizetype before = requestsTo(shifts);
        const auto seen = finished.size();
        forward ? controller->nextDay() : controller->previousDay();
        // The count is compared with the one from before the step, so a signal sent during the
        // call itself is seen too; wait() on the spy would miss it. EXPECT is used because ASSERT
        // cannot stand in a lambda that returns a value.
        EXPECT_TRUE(QTest::qWaitFor([&] { return finished.size() > seen; }, 10000));
        return requestsTo(shifts) - before;
    };
    struct Case {
        bool forward;
        const char *title;
        qsizetype asked;
    };
    // The 10th and 11th have rows and cost no request. No row starts on the 12th, so it is asked
    // for although it belongs to the loaded week. Going back to the 11th is free again. The order
    // matters, as each step starts from the day before it in the table.
    for (const Case &c : {Case{true, "Tue, Mar 10", 0}, Case{true, "Wed, Mar 11", 0}, Case{true, "Thu, Mar 12", 1},
             Case{false, "Wed, Mar 11", 0}}) {
        EXPECT_EQ(step(c.forward), c.asked) << c.title;
        EXPECT_EQ(controller->dateTitle(), QString::fromUtf8(c.title));
    }
    // Sunday the 15th has a row: from there the next day, a Monday of the week after, is asked.
    auto sunday = controller->load(at(storeZone, 2026, 3, 15, 9), RefreshPolicy::useCache);
    await(std::move(sunday));
    EXPECT_EQ(step(true), 1) << "Mon, Mar 16";
    EXPECT_EQ(controller->dateTitle(), QStringLiteral("Mon, Mar 16"));

    // From here on the ways of loading that ask in any case are counted, each against a fresh
    // starting value.
    qsizetype before = requestsTo(shifts);
    auto seen = finished.size();
    controller->pullToRefresh();
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.size() > seen; }, 10000));
    EXPECT_EQ(requestsTo(shifts) - before, 1) << "a pull down";
    before = requestsTo(shifts);
    seen = finished.size();
    // This midnight is in the zone of the machine running the test; the title must read the 10th
    // all the same.
    controller->chooseDate(QDateTime(QDate(2026, 3, 10), QTime(0, 0)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.size() > seen; }, 10000));
    EXPECT_EQ(requestsTo(shifts) - before, 1) << "a day picked, though the cache holds it";
    EXPECT_EQ(controller->dateTitle(), QStringLiteral("Tue, Mar 10"));
}

// The arrows cross months, years and the clock change, keeping the time of day at the store. The days lie in
// the past, so none of them is the day the run happens on (which would add " - Today").
TEST_F(RosterController, TheArrowsCrossMonthsAndYearsKeepingTheStoresTimeOfDay)
{
    QSignalSpy finished(controller.get(), &RosterMasterListViewController::loadFinished);
    // Where to start, which arrow to press, and the title and date to arrive at.
    struct Case {
        int year, month, day;
        bool forward;
        const char *title;
        int toYear, toMonth, toDay;
    };
    // 2026 is no leap year, so the day before 1 March is 28 February. In the night to 8 March the
    // clock goes forward: 9:30 to 9:30 is then 23 hours, and a step of a fixed 24 would arrive at
    // 10:30.
    for (const Case &c : {Case{2026, 3, 1, false, "Sat, Feb 28", 2026, 2, 28},
             Case{2025, 12, 31, true, "Thu, Jan 1", 2026, 1, 1}, Case{2026, 3, 7, true, "Sun, Mar 8", 2026, 3, 8}}) {
        auto start = controller->load(at(storeZone, c.year, c.month, c.day, 9, 30), RefreshPolicy::useCache);
        await(std::move(start));
        // Taken after the first load has ended, so that its own signal does not pass for the one
        // from the arrow.
        const auto seen = finished.size();
        c.forward ? controller->nextDay() : controller->previousDay();
        ASSERT_TRUE(QTest::qWaitFor([&] { return finished.size() > seen; }, 10000)) << c.title;
        EXPECT_EQ(controller->dateTitle(), QString::fromUtf8(c.title));
        // The instants are compared and not just the dates, since the title would not show a
        // shifted hour.
        EXPECT_EQ(controller->selectedDate().toUDate(), at(storeZone, c.toYear, c.toMonth, c.toDay, 9, 30).toUDate())
            << c.title << ": the same time of day at the store";
    }
}

TEST_F(RosterController, AFilterStaysAcrossLoadsUntilItIsReset)
{
    show(9);
    controller->openFilter();
    RosterFilterForm *form = controller->filter()->form();
    ASSERT_TRUE(form);
    // The form is an item model of its own, so it gets its own tester while it is being toggled.
    QAbstractItemModelTester formTester(form, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The row is looked up by its title, so the test does not depend on where the form puts its
    // day parts. If it is not found, -1 stops the test before toggle() is called with it.
    int lunch = -1;
    for (int i = 0; i < form->rowCount(); ++i)
        if (form->data(form->index(i), RosterFilterForm::TitleRole).toString() == QStringLiteral("Lunch"))
            lunch = i;
    ASSERT_GE(lunch, 0);
    form->toggle(lunch);
    // Connected before the filter is applied, so that the load this starts cannot end unseen.
    QSignalSpy done(controller.get(), &RosterMasterListViewController::loadFinished);
    controller->filter()->applyFilter();
    ASSERT_TRUE(done.wait(10000));
    EXPECT_TRUE(controller->filterApplied());
    // Only Lunch was checked, so the other day parts go, headers and all, while the notes header
    // stays.
    EXPECT_EQ(listed(), names({"notes", "Lunch", "Front", "row:9105", "row:9102"}));

    // A reload from the server keeps the stored filter.
    show(9);
    EXPECT_EQ(listed(), names({"notes", "Lunch", "Front", "row:9105", "row:9102"}));

    controller->openFilter();
    controller->filter()->form()->reset();
    controller->filter()->applyFilter();
    // wait() needs a new signal after it is called, so the one already recorded from show(9) above
    // does not satisfy it.
    ASSERT_TRUE(done.wait(10000));
    EXPECT_FALSE(controller->filterApplied());
    EXPECT_EQ(listed().size(), 15);
}

// A checked row stands for the stored filter's own entry, a schedule gone from the store is dropped at
// Done, and a row the manager checks again takes the store's entry.
TEST_F(RosterController, TheFormKeepsTheStoredEntriesOfItsCheckedRows)
{
    show(9);
    const ScheduleConfigDTOPtr config = controller->model().data().config;
    ASSERT_TRUE(config);
    // The first schedule that is present and not disabled. Config entries can be null, so the
    // pointer is tested before it is read.
    const auto shown = std::find_if(
        config->schedules.begin(), config->schedules.end(), [](const ScheduleDTOPtr &s) { return s && !s->disabled; });
    ASSERT_NE(shown, config->schedules.end());
    // A copy with the same id and another name: the name tells later whether the form returns the
    // stored entry or the store's own.
    auto kept = std::make_shared<ScheduleDTO>(**shown);
    kept->name = QStringLiteral("Named so when it was stored");
    auto gone = std::make_shared<ScheduleDTO>(**shown);
    // The reverse of the other copy: the name of a real schedule under an id the store does not
    // have. Rows matched by name would wrongly keep it.
    gone->scheduleID = 987654;
    ShiftsFilterDTO stored;
    // The unknown schedule comes first, so front() below finds the right entry only if the unknown
    // one was really dropped.
    stored.schedules = std::vector<ScheduleDTOPtr>{gone, kept};
    controller->model().shiftsCache().shiftsFilter().save(stored);

    controller->openFilter();
    RosterFilterForm *form = controller->filter()->form();
    ASSERT_TRUE(form);
    int row = -1;
    // The title to look for is the store's name, not the stored one, and the row must be checked
    // already.
    for (int i = 0; i < form->rowCount(); ++i)
        if (form->data(form->index(i), RosterFilterForm::TitleRole).toString() == (*shown)->name
            && form->data(form->index(i), RosterFilterForm::CheckedRole).toBool())
            row = i;
    ASSERT_GE(row, 0) << "the stored schedule's row starts checked";
    ShiftsFilterDTO value = form->formValue();
    ASSERT_TRUE(value.schedules);
    ASSERT_EQ(value.schedules->size(), 1U) << "the gone schedule has no row";
    // Nothing was toggled yet, so the value still holds the entry as it was stored, old name
    // included.
    EXPECT_EQ(value.schedules->front()->name, kept->name);

    // Off and on again: the row ends checked as it began, but its entry now comes from the store's
    // config, which the name below shows.
    form->toggle(row);
    form->toggle(row);
    value = form->formValue();
    ASSERT_EQ(value.schedules->size(), 1U);
    EXPECT_EQ(value.schedules->front()->name, (*shown)->name);
    controller->filter()->closeFilter();
    // Leaves no filter behind. If an ASSERT above ends the test early this line is skipped, and
    // the fixture's constructor clears the filter for the next test.
    controller->model().shiftsCache().shiftsFilter().save(ShiftsFilterDTO{});
}

TEST_F(RosterController, AddingAShiftNeedsAPostedScheduleAndNoPendingWeek)
{
    show(9);
    // Mia may see end times and hours but not edit (no 406): "+" is hidden, its rules hold all the same.
    EXPECT_FALSE(controller->canAddShift());
    // Called directly, as the hidden button cannot be pressed. The call opens the chooser, so
    // whether "+" is shown and whether a shift may be added are separate questions.
    controller->addShift();
    ASSERT_TRUE(controller->chooserShown()) << "the front schedule is posted";
    EXPECT_TRUE(alerts.empty());
    // Hides the helper names() for the rest of this test. An index in this list is what
    // chooseEmployee() takes.
    const QStringList names = controller->chooserNames();
    const int mia = int(names.indexOf(QStringLiteral("Mia Rossi")));
    ASSERT_GE(mia, 0) << names.join(u", ").toStdString();
    controller->chooseEmployee(mia);
    // Refused over the chooser, which stays open beneath it.
    EXPECT_TRUE(alerts.empty()) << "not over the screen, under the chooser";
    AlertPresenter *refusal = controller->chooserAlerts();
    ASSERT_TRUE(refusal->isVisible()) << "Mia works in the kitchen schedule, which is not posted";
    EXPECT_EQ(refusal->title(), QStringLiteral("Cannot Add Shift"));
    EXPECT_TRUE(refusal->message().contains(QStringLiteral("Kitchen"))) << refusal->message().toStdString();
    EXPECT_TRUE(controller->chooserShown()) << "the chooser stays open";
    // Answers the refusal, so that it is out of the way when the next employee is chosen.
    refusal->trigger(0);

    const int eli = int(names.indexOf(QStringLiteral("Eli Brook")));
    ASSERT_GE(eli, 0);
    // Created only now, so a signal sent for the refused employee would not be counted here; the
    // size of 1 speaks for Eli's choice alone.
    QSignalSpy chosen(controller.get(), &RosterMasterListViewController::employeeChosenForShift);
    controller->chooseEmployee(eli);
    ASSERT_EQ(chosen.size(), 1);
    // The signal's first argument is the employee's id, and 502 is Eli.
    EXPECT_EQ(chosen.at(0).at(0).toLongLong(), 502);
    EXPECT_FALSE(controller->chooserShown());

    // A week whose schedules are all below posted refuses at once.
    harness.server.addRoute(
        testserver::Method::Get, QStringLiteral("/kv/rest/scheduling/week-schedules-status/{date}"),
        [](const testserver::Request &) {
            return testserver::Response::json(
                QJsonObject{{QStringLiteral("weekStartDate"), QStringLiteral("2026-03-09")},
                    {QStringLiteral("forecastsExist"), false},
                    {QStringLiteral("statuses"),
                        QJsonArray{QJsonObject{{QStringLiteral("roleId"), 31}, {QStringLiteral("status"), 30},
                            {QStringLiteral("submitDatetime"), QStringLiteral("2026-03-02T10:00")},
                            {QStringLiteral("statusSince"), QStringLiteral("2026-03-02")},
                            {QStringLiteral("employeeId"), 501}}}}});
        },
        testserver::TestServer::Access::Protected);
    // The new status reaches the controller only with a reload; until then it would go by the week
    // it has already loaded.
    show(9);
    alerts.clear();
    controller->addShift();
    EXPECT_FALSE(controller->chooserShown());
    // No chooser opened, so this refusal goes to the screen and lands in alerts, unlike Mia's
    // above.
    ASSERT_EQ(alerts.size(), 1U);
    EXPECT_EQ(alerts[0].title, QStringLiteral("No Posted Schedules"));
    EXPECT_EQ(alerts[0].message, QStringLiteral("Shifts can only be added to posted schedules"));
}

TEST_F(RosterController, AFailedLoadShowsTheErrorBarUntilTheNextGoodOne)
{
    show(9);
    // Stays in force for the rest of the test, so the reload of Monday and the load of Tuesday
    // both fail.
    answerWith(QStringLiteral("/kv/rest/client/schedule-config"), 503);
    // The same day again: its rows are still right for the header, so they may stay while the
    // error bar shows.
    auto failing = controller->load(at(storeZone, 2026, 3, 9, 9), RefreshPolicy::reload);
    await(std::move(failing));
    EXPECT_TRUE(controller->includeErrorNode());
    EXPECT_EQ(listed().size(), 15) << "the last good picture stays";

    // Another day that fails never shows Monday's rows under its header: it says it could not be loaded.
    auto tuesday = controller->load(at(storeZone, 2026, 3, 10, 9), RefreshPolicy::reload);
    await(std::move(tuesday));
    EXPECT_EQ(controller->dateTitle(), QStringLiteral("Tue, Mar 10"));
    EXPECT_TRUE(controller->includeErrorNode());
    // The whole list is replaced, the notes header included, since the notes belong to Monday as
    // well.
    EXPECT_EQ(listed(), names({"The roster of this day could not be loaded."}));
}

TEST_F(RosterController, AHungLoadStopsTheSpinnerInTimeAndALateAnswerStillShows)
{
    RosterMasterListViewController::Dependencies deps;
    deps.model = std::make_shared<RosterModel>(harness.session, auth, harness.network);
    deps.auth = auth;
    // How long the screen waits for a load before it gives up. 300 ms keeps the test short and
    // lies well below the 2000 ms delay set further down.
    deps.loadPatience = std::chrono::milliseconds(300);
    controller = std::make_unique<RosterMasterListViewController>(std::move(deps));
    tester = std::make_unique<QAbstractItemModelTester>(
        controller->listModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Loaded before the slow route is added, so that there are Monday rows which the check for
    // Wednesday can find wrongly kept.
    show(9);
    // Wednesday's week status comes long after the screen's patience.
    harness.server.addAsyncRoute(
        testserver::Method::Get, QStringLiteral("/kv/rest/scheduling/week-schedules-status/{date}"),
        [](const testserver::Request &request, testserver::Responder responder) {
            const QJsonObject week{{QStringLiteral("weekStartDate"), QStringLiteral("2026-03-09")},
                {QStringLiteral("forecastsExist"), false}, {QStringLiteral("statuses"), QJsonArray()}};
            // Only the request for Wednesday is held back; any other date is answered without
            // delay.
            const int delay = request.param(QStringLiteral("date")) == QStringLiteral("2026-03-11") ? 2000 : 0;
            QTimer::singleShot(
                delay, [responder, week]() mutable { responder.send(testserver::Response::json(week)); });
        },
        testserver::TestServer::Access::Protected);
    QSignalSpy finished(controller.get(), &RosterMasterListViewController::loadFinished);
    auto wednesday = controller->load(at(storeZone, 2026, 3, 11, 9), RefreshPolicy::reload);
    // 1500 ms lies between the patience of 300 and the answer at 2000, so a signal within it can
    // only come from the patience running out.
    ASSERT_TRUE(finished.wait(1500)) << "the screen waited past its patience";
    EXPECT_FALSE(controller->loading());
    EXPECT_TRUE(controller->includeErrorNode());
    EXPECT_EQ(listed(), names({"The roster of this day could not be loaded."})) << "not Monday's rows";
    // Running out of patience ends the spinner but not the load: its task goes on, and awaiting it
    // brings the real answer.
    await(std::move(wednesday));
    EXPECT_FALSE(controller->includeErrorNode()) << "the late answer shows";
    EXPECT_TRUE(listed().contains(QStringLiteral("row:9109")));
}

// ---------------------------------------------------------------- ids handed back by the rows

class RosterContactAsks final : public ContactActionsServiceProtocol {
public:
    // A missing number is recorded as an empty one, so the line then ends after the space.
    void callPhone(const std::optional<QString> &number) override { asked << u"call "_s + number.value_or(QString()); }
    void sendSms(const std::optional<QString> &number) override { asked << u"sms "_s + number.value_or(QString()); }
    void sendEmail(const std::optional<QString> &address) override
    {
        asked << u"mail "_s + address.value_or(QString());
    }
    void sendMessage(const QString &recipient) override { asked << u"message "_s + recipient; }
    // Requests of all four kinds in the order they came.
    QStringList asked;
};

// Past 2^53: a JavaScript number would turn either into its even neighbour.
constexpr std::int64_t bigShift = 9007199254740993;
// 2^53 + 3. Doubles of this size are 2 apart, so an odd number such as this one has no exact
// double.
constexpr std::int64_t bigEmployee = 9007199254740995;

/** `value` with Eli's shift 9101 and Eli (502) himself renumbered to the large ids. */
QJsonValue renumbered(const QJsonValue &value)
{
    if (value.isArray()) {
        QJsonArray out;
        for (const QJsonValue &v : value.toArray())
            out.append(renumbered(v));
        return out;
    }
    if (value.isObject()) {
        QJsonObject out = value.toObject();
        // The object is a copy, so its values can be replaced in place without touching the
        // caller's.
        for (auto it = out.begin(); it != out.end(); ++it)
            it.value() = renumbered(it.value());
        return out;
    }
    // toInteger() returns -1 for a number with a fraction, so only a whole 9101 matches.
    if (value.isDouble() && value.toInteger(-1) == 9101)
        return QJsonValue(qint64(bigShift));
    if (value.isDouble() && value.toInteger(-1) == 502)
        return QJsonValue(qint64(bigEmployee));
    return value;
}

TEST_F(RosterController, IdsPastTheDoublesRangeComeBackWholeFromTheRows)
{
    using testserver::Method;
    using testserver::Response;
    // Reads a fixture that is a JSON array and answers with it renumbered, so the handlers below
    // differ only in the file they name.
    const auto renumberedFixture = [](const QString &name) {
        return Response::json(renumbered(QJsonDocument::fromJson(testserver::fixture(name).value()).array()).toArray());
    };
    harness.server.addRoute(
        Method::Get, u"/kv/rest/client/employees"_s,
        [renumberedFixture](const testserver::Request &request) {
            return renumberedFixture(request.queryValue(u"active") == u"true"_s ? u"roster/employees.json"_s
                                                                                : u"roster/inactive-employees.json"_s);
        },
        testserver::TestServer::Access::Protected);
    harness.server.addRoute(
        Method::Get, u"/kv/rest/shifts/shift-notes"_s,
        [renumberedFixture](const testserver::Request &) { return renumberedFixture(u"roster/shift-notes.json"_s); },
        testserver::TestServer::Access::Protected);
    // Both paths get the same handler, which answers from the store's shifts as the test finds
    // them at the time of the request.
    for (const QString &path : {u"/kv/rest/shifts/posted"_s, u"/kv/rest/shifts/pending-shifts"_s})
        harness.server.addRoute(
            Method::Get, path,
            [this](const testserver::Request &request) {
                // The first ten characters are the date as yyyy-MM-dd, and dates in that form sort
                // as text just as they do in time.
                const QString start = request.queryValue(u"start").value_or(QString()).left(10);
                const QString end = request.queryValue(u"end").value_or(QString()).left(10);
                QJsonArray out;
                for (const QJsonValue &shift : store().shifts()) {
                    const QString day = shift.toObject().value(u"startDate"_s).toString();
                    // The end day is excluded: a range from 2026-03-09 to 2026-03-16 covers Monday
                    // to Sunday.
                    if (day >= start && day < end)
                        out.append(renumbered(shift));
                }
                return Response::json(out);
            },
            testserver::TestServer::Access::Protected);

    // Shared with the controller, so the test can still read what was asked.
    const auto asks = std::make_shared<RosterContactAsks>();
    RosterMasterListViewController::Dependencies deps;
    deps.model = std::make_shared<RosterModel>(harness.session, auth, harness.network);
    deps.auth = auth;
    deps.serverOrigin = harness.server.url(QString());
    deps.contactActions = asks;
    deps.presentAlert = [this](Alert alert) { alerts.push_back(std::move(alert)); };
    // Built after the routes are in place, so that its first load already receives the large ids.
    controller = std::make_unique<RosterMasterListViewController>(std::move(deps));
    tester = std::make_unique<QAbstractItemModelTester>(
        controller->listModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    show(9);

    // The rows carry the ids as text, the way the delegates hand them back.
    const RosterListModel &list = *controller->listModel();
    // Returns the first large id found among the entries of one kind, or an empty string. Each
    // entry looked at on the way must hand out its id as text, because a number would lose its
    // last digit in JavaScript.
    const auto textOf = [&list](RosterListModel::Kind kind, int role) {
        for (int i = 0; i < list.rowCount(); ++i)
            if (list.entries()[std::size_t(i)].kind == kind) {
                const QVariant value = list.data(list.index(i), role);
                EXPECT_EQ(value.typeId(), QMetaType::QString) << "never a number";
                if (value.toString() == QString::number(bigShift) || value.toString() == QString::number(bigEmployee))
                    return value.toString();
            }
        return QString();
    };
    const QString shiftText = textOf(RosterListModel::Kind::Row, RosterListModel::ShiftIdRole);
    ASSERT_EQ(shiftText, u"9007199254740993"_s) << listed().join(u", ").toStdString();

    // Text that is no id, and the id a double would have made of it, open nothing.
    const QStringList before = listed();
    // The last one is what 9007199254740993 becomes as a double. The two before it have the right
    // value or nearly so but are not written as plain whole numbers, so a lenient parser would let
    // them through.
    for (const QString &foreign :
        {u""_s, u"abc"_s, u"9007199254740993.0"_s, u"9.007199254740993e15"_s, u"9007199254740992"_s}) {
        controller->toggleRow(foreign);
        controller->showShiftNote(foreign);
        controller->sendMessage(foreign);
        // Checked after each text, so a row opened by one of them is reported with the text that
        // did it.
        EXPECT_EQ(listed(), before) << qPrintable(foreign);
    }
    EXPECT_FALSE(controller->shiftNote()->noteShown());
    EXPECT_TRUE(asks->asked.isEmpty()) << asks->asked.join(u", ").toStdString();

    controller->toggleRow(shiftText);
    EXPECT_TRUE(listed().contains(u"other:9007199254740993"_s)) << listed().join(u", ").toStdString();
    // The contact strip exists only while a row is open, so its id can be read only after the
    // toggle above.
    const QString employeeText = textOf(RosterListModel::Kind::Contact, RosterListModel::EmployeeIdRole);
    ASSERT_EQ(employeeText, u"9007199254740995"_s);
    controller->sendMessage(employeeText);
    // The list holds exactly this one request, with the last digit intact.
    EXPECT_EQ(asks->asked, QStringList{u"message 9007199254740995"_s});

    controller->showShiftNote(shiftText);
    EXPECT_TRUE(controller->shiftNote()->noteShown());
    // The note was renumbered along with the shift, so its text is found only if the id from the
    // row is compared in full.
    EXPECT_EQ(controller->shiftNote()->noteText(), u"Open the front registers"_s);
}

} // namespace
} // namespace kv::test
