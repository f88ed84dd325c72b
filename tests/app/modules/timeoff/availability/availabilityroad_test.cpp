// Availability over real HTTP, signed in as the demo employee against the loopback demo store: the weekly
// week with its pending change, withdrawing it and sending a new one ("availabiltyEntries" as the server
// spells it); the effective-date model's saved list, deletable entries, default thresholds, staleness and
// its batch without server keys; the demo's third store on effective dates; every entry's chip with the add chip after them; the range chooser's
// Cancel leaving the day as it was; and an auto-approved change whose approval fails, retried without a
// second batch.

#include "availabilitytestsupport.h"

#include "app/support/launchedgraph.h"
#include "kvkit/mobilecore/session/awaittask.h"

#include "datacache/kvdatacache.h"
#include "main/appgraph.h"
#include "shell/registry/registry.h"
#include "timeoff/availability/vxqavailabilityenvironment.h"
#include "timeoff/availability/vxqavailabilitymodel.h"
#include "timeoff/availability/vxqavailabilityviewcontroller.h"
#include "timeoff/availability/weeklyavailabilityviewcontroller.h"

#include "mobilecore/session/appmodule.h"
#include "mobilecore/session/authcachelayer.h"
#include "mobilecore/session/authorizationprotocol.h"
#include "uicomponents/alerts/alert.h"

#include "testserver/routes/demoroutes.h"
#include "testserver/routes/routes.h"
#include "testserver/testserver.h"
#include "support/testenv.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace kv::test {
namespace {

using namespace Qt::StringLiterals;

// These paths are compared whole by sent(), so a request to a longer path, such as an entry's
// approval, is not counted with them.
const QString weeklyPath = u"/kv/rest/new/useravailability/availability"_s;
const QString batchPath = u"/kv/rest/availability-calendar/batch"_s;

/** The row of a weekday, 1 Sunday to 7 Saturday. */
WeeklyAvailabilityRow weeklyDay(const WeeklyAvailabilityViewController &screen, int dayOfWeek)
{
    for (const WeeklyAvailabilityRow &row : screen.dayRows().items())
        if (row.dayOfWeek == dayOfWeek)
            return row;
    // An unknown weekday gives a default row instead of failing here.
    return {};
}

/** A time of day as the device's locale writes it. */
/** The locale's hour and minutes, never seconds ("14:00", "2:00 PM", "14:00:00" refused). */
bool showsTimeWithoutSeconds(const QString &text, const QString &prefix, int hour, int minute)
{
    if (!text.startsWith(prefix))
        return false;
    // What follows the prefix must be the time itself. For 14:00 it may start with "14" or "2" and
    // must contain ":00"; for 0:15 it may start with "0" or "12" and must contain ":15".
    const QString time = text.mid(prefix.size());
    const QString minutes = u":"_s + QString::number(minute).rightJustified(2, u'0');
    const int onTwelveHourClock = hour % 12 == 0 ? 12 : hour % 12; // midnight is 12:00 AM
    const bool hourShown
        = time.startsWith(QString::number(hour)) || time.startsWith(QString::number(onTwelveHourClock));
    // Exactly one colon is what rules out seconds: "14:00:00" has two.
    return hourShown && time.contains(minutes) && time.count(u':') == 1;
}

/** The dated screen's alerts as "title / message" in the test's list; the device's today. */
class RecordingVXQAvailabilityEnvironment final : public VXQAvailabilityEnvironment {
public:
    explicit RecordingVXQAvailabilityEnvironment(QStringList &log) : alerts(log) {}

    void presentAlert(Alert alert) override { alerts << alert.title + u" / "_s + alert.message; }
    QDate today() override { return kv::test::testToday(); }

    // A reference to the fixture's list, not a copy, so the environment must not be used once the
    // fixture is gone.
    QStringList &alerts;
};

// Each test starts its own loopback server and app through launch(), then opens one of the two
// screens. Both screens write their alerts into the same list, so a test can check that none
// appeared, or read them in order.
class AvailabilityOverHttp : public testing::Test {
protected:
    // Called by the tests instead of SetUp() because the permissions differ from test to test and
    // must be served before signing in. Its assertions only leave this function, so callers wrap
    // it in ASSERT_NO_FATAL_FAILURE to stop as well.
    void launch(bool effectiveDates, std::initializer_list<int> clientPermissions = {97, 184},
        std::initializer_list<int> employeePermissions = {})
    {
        testserver::registerDefaultRoutes(server);
        testserver::registerDemoRoutes(server);
        if (effectiveDates)
            serveEffectiveDateProfile(server, clientPermissions, employeePermissions);
        ASSERT_TRUE(server.listen());
        const auto *info = testing::UnitTest::GetInstance()->current_test_info();
        ASSERT_TRUE(app.launch(server, u"availability-"_s + QString::fromLatin1(info->name())));
        ASSERT_TRUE(app.signIn(u"eric.employee"_s, u"Harbour-Demo-2"_s));
    }

    void TearDown() override
    {
        // The screens go before the graph whose cache and authorization they use. They also go
        // before the alert list, which is declared after them and would otherwise be destroyed
        // first.
        weekly.reset();
        dated.reset();
        app.shutDown();
    }

    WeeklyAvailabilityViewController &openWeekly()
    {
        WeeklyAvailabilityViewController::Dependencies deps;
        deps.cache = QPointer<KVDataCache>(app.graph->dataCache());
        deps.auth = app.graph->registry().resolve<AuthorizationProtocol>();
        deps.presentAlert = [this](Alert alert) { alerts << alert.title + u" / "_s + alert.message; };
        weekly = std::make_unique<WeeklyAvailabilityViewController>(std::move(deps));
        // The testers are attached before the first load, so filling the rows is checked too. In
        // fatal mode a model that breaks the item model rules ends the run at once.
        testers.push_back(std::make_unique<QAbstractItemModelTester>(
            weekly->days(), QAbstractItemModelTester::FailureReportingMode::Fatal));
        testers.push_back(std::make_unique<QAbstractItemModelTester>(
            weekly->editRows(), QAbstractItemModelTester::FailureReportingMode::Fatal));
        reloadWeekly();
        return *weekly;
    }

    // Kept as a void function because gtest's ASSERT macros return without a value; openWeekly()
    // has to return a reference and could not use them itself.
    void reloadWeekly()
    {
        QSignalSpy loaded(weekly.get(), &WeeklyAvailabilityViewController::loadFinished);
        weekly->reload();
        // wait() counts only signals emitted while it runs, so this relies on the load finishing
        // from the event loop and not inside reload().
        ASSERT_TRUE(loaded.wait(30000));
    }

    VXQAvailabilityViewController &openDated()
    {
        VXQAvailabilityViewController::Dependencies deps;
        deps.cache = QPointer<KVDataCache>(app.graph->dataCache());
        deps.auth = app.graph->registry().resolve<AuthorizationProtocol>();
        deps.environment = std::make_shared<RecordingVXQAvailabilityEnvironment>(alerts);
        dated = std::make_unique<VXQAvailabilityViewController>(std::move(deps));
        // The dated screen spreads its rows over four models, and each gets a tester before any
        // data arrives.
        for (QAbstractItemModel *model : {dated->chips(), dated->lines()->rowsModel(), dated->thresholds()->rowsModel(),
                 dated->choices()->rowsModel()})
            testers.push_back(std::make_unique<QAbstractItemModelTester>(
                model, QAbstractItemModelTester::FailureReportingMode::Fatal));
        QSignalSpy loaded(dated.get(), &VXQAvailabilityViewController::loadFinished);
        dated->reload();
        // An EXPECT, since this function returns a reference: a load that never finishes is
        // recorded as a failure and the test goes on.
        EXPECT_TRUE(loaded.wait(30000));
        return *dated;
    }

    // Returns copies in the order the server lists them, so at(0) is the earliest match, and a
    // list taken before a later call does not grow.
    [[nodiscard]] QList<testserver::Request> sent(const QByteArray &method, const QString &path) const
    {
        QList<testserver::Request> found;
        for (const auto &request : server.requests())
            if (request.method == method && request.path == path)
                found << request;
        return found;
    }

    testserver::TestServer server;
    LaunchedGraph app;
    std::unique_ptr<WeeklyAvailabilityViewController> weekly;
    std::unique_ptr<VXQAvailabilityViewController> dated;
    // Held here because the testers are created without a parent object that would own them.
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
    QStringList alerts;
};

TEST_F(AvailabilityOverHttp, TheWeeklyChangeIsWithdrawnAndSentAgainWithItsManager)
{
    ASSERT_NO_FATAL_FAILURE(launch(false));
    WeeklyAvailabilityViewController &screen = openWeekly();
    // Qt numbers Monday 1 to Sunday 7, these rows Sunday 1 to Saturday 7. Hence the "% 7 + 1"
    // below: Sunday 7 becomes 1, Monday 1 becomes 2.
    ASSERT_EQ(screen.dayRows().rowCount(), 7);
    // The week starts on the device's first weekday; each day shows the store's four day parts.
    EXPECT_EQ(screen.dayRows().items().at(0).dayOfWeek, QLocale::system().firstDayOfWeek() % 7 + 1);
    const WeeklyAvailabilityRow monday = weeklyDay(screen, 2);
    EXPECT_EQ(monday.dayName, u"Mon"_s);
    ASSERT_EQ(monday.parts.size(), 4u);
    EXPECT_EQ(monday.parts[0].partName, u"Morning"_s);
    EXPECT_EQ(monday.parts[0].symbol, u"+"_s);
    // The minus marks a part that is limited to a time; its text names the limit.
    EXPECT_EQ(monday.parts[1].symbol, u"-"_s);
    EXPECT_TRUE(showsTimeWithoutSeconds(monday.parts[1].text, u"Available before "_s, 14, 0))
        << monday.parts[1].text.toStdString();
    EXPECT_EQ(monday.parts[2].symbol, u"x"_s);
    EXPECT_TRUE(screen.hasPending());
    EXPECT_EQ(screen.pendingText(), u"Your availability change is waiting for approval by Zoe Park."_s);

    // With a change pending the edit list is read only; it is withdrawn first.
    screen.edit();
    // Five rows for each of the seven days, one more than its four day parts, 35 in all.
    ASSERT_EQ(screen.editListRows().rowCount(), 7 * 5);
    EXPECT_FALSE(screen.editListRows().items().at(1).selectable);
    // Asking for Monday's part 11 does nothing while the change is pending: the page stays on the
    // list and no editor opens.
    screen.openDayPart(2, 11);
    EXPECT_EQ(screen.page(), WeeklyAvailabilityViewController::EditList);
    // This spy serves twice, for the reload after the withdrawal and for the one after the new
    // change is sent.
    QSignalSpy loads(&screen, &WeeklyAvailabilityViewController::loadFinished);
    screen.cancelPending();
    ASSERT_TRUE(loads.wait(30000));
    EXPECT_FALSE(screen.hasPending());
    EXPECT_EQ(screen.page(), WeeklyAvailabilityViewController::Week);

    // Friday's overnight part: available after 17:30, sent to the second manager without a reason.
    screen.edit();
    // Weekday 6 and part 14 come back as dayOfWeek and shiftId in the request checked at the end.
    screen.openDayPart(6, 14);
    ASSERT_EQ(screen.page(), WeeklyAvailabilityViewController::DayEditor);
    EXPECT_EQ(screen.editorTitle(), u"Fri - Overnight"_s);
    EXPECT_EQ(screen.editorChoice(), 1) << "a day part without an entry is not available";
    EXPECT_EQ(screen.editorTime(), u"00:00"_s);
    // Choice 2 is the limited one. Together with "before" switched off it reads "Available after"
    // and travels as limited = true, before = false.
    screen.setEditorChoice(2);
    screen.setEditorBefore(false);
    // The line gives the time the wheel reports, the day's first and last quarter too: a bare time of
    // day, in no zone, so neither the device's zone nor a change of clocks moves it.
    const struct {
        const char *time;
        int hour;
        int minute;
    } lines[]{{"00:00", 0, 0}, {"00:15", 0, 15}, {"12:00", 12, 0}, {"14:00", 14, 0}, {"23:45", 23, 45}};
    for (const auto &line : lines) {
        screen.setEditorTime(QString::fromLatin1(line.time));
        EXPECT_EQ(screen.editorTime(), QString::fromLatin1(line.time));
        EXPECT_TRUE(showsTimeWithoutSeconds(screen.editorLimitedText(), u"Available after "_s, line.hour, line.minute))
            << screen.editorLimitedText().toStdString();
    }
    // The loop leaves the editor on 23:45, so the time to be sent has to be set again after it.
    screen.setEditorTime(u"17:30"_s);
    EXPECT_TRUE(showsTimeWithoutSeconds(screen.editorLimitedText(), u"Available after "_s, 17, 30))
        << screen.editorLimitedText().toStdString();
    screen.doneDayEditor();
    screen.openManagerChooser();
    ASSERT_EQ(screen.managerRows().size(), 2);
    EXPECT_TRUE(screen.managerRows().at(0).checked) << "the first manager is chosen at first";
    // Moves the choice away from the preselected first manager, so the id in the request proves
    // that the selection was used.
    screen.selectManager(1);
    QSignalSpy submitted(&screen, &WeeklyAvailabilityViewController::submitted);
    screen.submit(u" \t "_s);
    // Sending is followed by a reload. The two are awaited in that order, and only after the
    // second does the screen show the new pending change from the server.
    ASSERT_TRUE(submitted.wait(30000));
    ASSERT_TRUE(loads.wait(30000));

    const auto posts = sent("POST", weeklyPath);
    ASSERT_EQ(posts.size(), 1);
    const QJsonObject body = QJsonDocument::fromJson(posts.at(0).body).object();
    EXPECT_EQ(body.value(u"managerId"_s).toInteger(), 19);
    EXPECT_FALSE(body.contains(u"reason"_s)) << "blanks only are no reason";
    const QJsonArray entries = body.value(u"availabiltyEntries"_s).toArray();
    // The request carries four entries, not just the edited Friday part.
    EXPECT_EQ(entries.size(), 4);
    // The entry is looked up by day and part, so the test does not depend on the order of the
    // array. The flag catches the case where it is missing and the loop would check nothing.
    bool friday = false;
    for (const QJsonValue &entry : entries)
        if (entry[u"dayOfWeek"_s].toInt() == 6 && entry[u"shiftId"_s].toInt() == 14) {
            friday = true;
            EXPECT_TRUE(entry[u"limited"_s].toBool());
            EXPECT_FALSE(entry[u"before"_s].toBool());
            EXPECT_EQ(entry[u"limitedTime"_s].toString(), u"17:30"_s);
        }
    EXPECT_TRUE(friday);
    EXPECT_TRUE(screen.hasPending());
    EXPECT_EQ(screen.pendingText(), u"Your availability change is waiting for approval by Raj Patel."_s);
    // Joining the alerts into the message shows what went wrong when the list is not empty.
    EXPECT_TRUE(alerts.isEmpty()) << alerts.join(u"; "_s).toStdString();
}

TEST_F(AvailabilityOverHttp, ClosingTheEditListLeavesNoChangeBehind)
{
    ASSERT_NO_FATAL_FAILURE(launch(false));
    WeeklyAvailabilityViewController &screen = openWeekly();
    QSignalSpy loads(&screen, &WeeklyAvailabilityViewController::loadFinished);
    // The demo starts with a change pending, which makes the edit list read only. Without this
    // withdrawal the edits below would do nothing and the test would prove nothing.
    screen.cancelPending();
    ASSERT_TRUE(loads.wait(30000));
    screen.edit();
    screen.openDayPart(2, 11);
    // Makes Monday's first part not available, the opposite of the "+" it has in force, so an edit
    // that leaked out would be visible in the last check.
    screen.setEditorChoice(1);
    screen.doneDayEditor();
    screen.closeEdit();
    EXPECT_FALSE(screen.working());
    // Looks in the shared cache and not only at the screen: closing must not leave the edit there
    // as a pending change.
    EXPECT_FALSE(app.graph->dataCache()->availability()->pending);
    EXPECT_EQ(weeklyDay(screen, 2).parts[0].symbol, u"+"_s) << "the week in force is unchanged";
}

TEST_F(AvailabilityOverHttp, TheEffectiveDateListStartsWithTheEntryInForceAndSendsABatchWithoutServerKeys)
{
    ASSERT_NO_FATAL_FAILURE(launch(true));
    VXQAvailabilityViewController &screen = openDated();
    VXQAvailabilityModel &model = screen.model();
    ASSERT_EQ(model.savedList().size(), 2u);
    // Both entries are copied, because the model's lists change further down while these values
    // are still compared.
    const AvailabilityEntry current = model.savedList().at(0);
    const AvailabilityEntry future = model.savedList().at(1);
    EXPECT_EQ(current.dto.entryId, u"9701"_s);
    EXPECT_EQ(future.dto.entryId, u"9702"_s);
    EXPECT_FALSE(model.shouldShowDeleteButton(current)) << "the entry in force is never deleted";
    EXPECT_FALSE(model.shouldShowDeleteButton(future)) << "a pending entry is withdrawn instead";
    // Displayed as unavailable times: Monday's 09:00–17:00 at work is 00:00–09:00 and 17:00–24:00 away.
    EXPECT_EQ(availability::rangesOfDay(current.dto.ranges, WeekDay::mon).size(), 2u);
    // Saturday has no working hours in this entry, so the whole day counts as unavailable and not
    // as a day with ranges.
    EXPECT_EQ(availability::dayState(current.dto.ranges, WeekDay::sat), availability::DayState::unavailable);
    EXPECT_EQ(screen.chipRows().rowCount(), 3) << "both entries and the add chip";
    EXPECT_TRUE(screen.chipRows().items().at(2).isAdd);

    // Staleness: fresh for 300 seconds after the load, stale a second later.
    const auto loadedAt = model.dataLoadDate();
    ASSERT_TRUE(loadedAt);
    EXPECT_FALSE(model.isDataStale(loadedAt->addSecs(300)));
    EXPECT_TRUE(model.isDataStale(loadedAt->addSecs(301)));

    // A new entry after the one in force starts from its thresholds; an earlier day from none.
    EXPECT_EQ(model.defaultThreshold(current.effectiveDay().addDays(3)).daysInWeekMax, 5.0);
    EXPECT_EQ(model.defaultThreshold(current.effectiveDay().addDays(-1)), availability::ThresholdValues{});

    // A week after the last entry: the day cannot collide with another one, and the new entry
    // lands at the end of the list, at index 2.
    const QDate day = future.effectiveDay().addDays(7);
    const int index = model.addEntry(day, false, true);
    EXPECT_EQ(index, 2);
    // A reference into the working list, so the edits below change the model itself. It holds only
    // as long as the list is not changed, which is why the removal at the end fetches the entry
    // again.
    AvailabilityEntry &added = model.workingList().at(2);
    EXPECT_TRUE(model.shouldShowDeleteButton(added));
    EXPECT_TRUE(model.shouldAllowSave());
    // Only the hours are changed. The five days a week come from the default thresholds of the
    // entry in force and must still be in the request.
    added.threshold->hoursInWeekMax = 38;
    added.dto.ranges = {};
    AvailabilityRangeEntryDTO evening;
    evening.weekDay = WeekDay::tue;
    evening.startTime = u"18:00"_s;
    // As an end time "00:00" means midnight at the close of the day, so the range covers 18:00 to
    // 24:00.
    evening.endTime = u"00:00"_s;
    added.dto.ranges.push_back(evening);
    added.dto.reason = u"  New job  "_s;

    // The braces copy the entry into a list of one; the task is then moved into await, which takes
    // it over.
    auto sending = model.createAvailability({added});
    const auto made = await(std::move(sending));
    ASSERT_EQ(made.size(), 1u);
    const auto posts = sent("POST", batchPath);
    ASSERT_EQ(posts.size(), 1);
    const QJsonDocument body = QJsonDocument::fromJson(posts.at(0).body);
    ASSERT_TRUE(body.isArray()) << "the batch is a bare array of entries";
    const QJsonObject entry = body.array().at(0).toObject();
    // These keys are the server's to assign, so an entry that it has not yet seen must not carry
    // them.
    for (const QString &key : {u"id"_s, u"availabilityCalendarId"_s, u"approvalStatus"_s})
        EXPECT_FALSE(entry.contains(key)) << key.toStdString();
    EXPECT_EQ(entry.value(u"effectiveDate"_s).toString(), day.toString(Qt::ISODate));
    // The blanks around the reason are trimmed before sending.
    EXPECT_EQ(entry.value(u"reason"_s).toString(), u"New job"_s);
    EXPECT_EQ(entry.value(u"employeeId"_s).toInteger(), 502);
    const QJsonObject threshold = entry.value(u"threshold"_s).toObject();
    EXPECT_EQ(threshold.value(u"hoursInWeekMax"_s).toDouble(), 38);
    EXPECT_EQ(threshold.value(u"daysInWeekMax"_s).toInteger(), 5);
    EXPECT_FALSE(threshold.contains(u"id"_s));
    // Tuesday unavailable from 18:00 goes to the server as available until 18:00.
    const QJsonArray ranges = entry.value(u"ranges"_s).toArray();
    // Only Tuesday produces a range; the days for which nothing was entered add none to the
    // request.
    ASSERT_EQ(ranges.size(), 1);
    EXPECT_EQ(ranges.at(0)[u"weekDay"_s].toInt(), 2);
    EXPECT_EQ(ranges.at(0)[u"startTime"_s].toString(), u"00:00"_s);
    EXPECT_EQ(ranges.at(0)[u"endTime"_s].toString(), u"18:00"_s);
    EXPECT_FALSE(ranges.at(0).toObject().contains(u"id"_s));

    // Removing the only addition in edit mode is local and leaves nothing to save.
    auto removing = model.deleteAvailability(model.workingList().at(2));
    await(std::move(removing));
    EXPECT_FALSE(model.shouldAllowSave());
    EXPECT_EQ(sent("DELETE", u"/kv/rest/availability-calendar/group/97020"_s).size(), 0);
}

TEST_F(AvailabilityOverHttp, ANewDateIsCheckedAgainstTheOthersAndTheCutOff)
{
    ASSERT_NO_FATAL_FAILURE(launch(true));
    VXQAvailabilityViewController &screen = openDated();
    // Taken before any editing, as the day of the second entry is the one that must be refused.
    const QDate future = screen.model().savedList().at(1).effectiveDay();
    // The demo's cut-off is tomorrow: the picker opens on it, and today is refused.
    screen.addEffectiveDate();
    ASSERT_EQ(screen.page(), VXQAvailabilityViewController::Picker);
    EXPECT_EQ(screen.pickedDay(), kv::test::testToday().addDays(1));
    screen.pickerToday();
    ASSERT_EQ(screen.pickedDay(), kv::test::testToday());
    screen.pickerDone();
    // value(0) gives an empty string when there is no alert, so a missing one fails the comparison
    // instead of reading past the end.
    EXPECT_EQ(alerts.value(0), u"Please select another date / You are not allowed to select this date"_s);
    EXPECT_EQ(screen.page(), VXQAvailabilityViewController::Picker) << "the picker stays open";
    // Emptied so that value(0) below is the next alert and not this one.
    alerts.clear();
    // The day of an existing entry is refused once the picker closes.
    screen.pickerSelectDay(future.toString(Qt::ISODate));
    // Depending on today's date the entry may lie in the month after the one shown. The first pick
    // then leaves the day unchanged, and the picker is moved on by a month and asked again.
    if (screen.pickedDay() != future) {
        screen.pickerShowMonth(1);
        screen.pickerSelectDay(future.toString(Qt::ISODate));
    }
    ASSERT_EQ(screen.pickedDay(), future);
    screen.pickerDone();
    EXPECT_EQ(alerts.value(0), u"Error / Dates can not overlap"_s);
    EXPECT_FALSE(screen.editMode());

    // The picker opens on the cut-off day again, which is allowed and free, so Done without a pick
    // is enough to start editing.
    screen.addEffectiveDate();
    screen.pickerDone();
    // Still only the overlap alert from before: the accepted date adds none.
    ASSERT_TRUE(alerts.size() == 1) << alerts.join(u"; "_s).toStdString();
    ASSERT_TRUE(screen.editMode());
    EXPECT_EQ(screen.model().workingList().size(), 3u);
    EXPECT_TRUE(screen.canSave());
    EXPECT_FALSE(screen.showsOverlay()) << "the new entry can be edited";
    // The key is passed as a double, the number type QML uses.
    screen.selectEntry(double(screen.model().workingList().at(0).key));
    EXPECT_TRUE(screen.showsOverlay()) << "the entry in force cannot";
    // Cancelling drops the added entry, so the list is back to the two saved ones.
    screen.cancelEditMode();
    EXPECT_EQ(screen.model().availabilityList().size(), 2u);
}

TEST_F(AvailabilityOverHttp, TheDemosThirdStoreSetsAvailabilityByEffectiveDate)
{
    ASSERT_NO_FATAL_FAILURE(launch(false));
    // The session object is fetched once and asked again after the switch: it must follow the
    // store change, not keep the modules of the sign-in.
    const std::shared_ptr<AuthCacheLayer> session = app.graph->session();
    EXPECT_TRUE(session->isEnabled(AppModule::availability)) << "the home store keeps the weekly screen";
    EXPECT_FALSE(session->isEnabled(AppModule::vxqAvailability));
    const auto auth = app.graph->registry().resolve<AuthorizationProtocol>();
    // The switch has to be complete before the screen is opened, since the screen loads for the
    // store that is current at that moment.
    await(auth->switchStore(kv::StoreId(9400)));
    EXPECT_TRUE(session->isEnabled(AppModule::vxqAvailability));
    EXPECT_FALSE(session->isEnabled(AppModule::availability));

    VXQAvailabilityViewController &screen = openDated();
    EXPECT_TRUE(screen.showsThresholds());
    ASSERT_EQ(screen.model().savedList().size(), 2u);
    EXPECT_GT(screen.model().savedList().at(1).effectiveDay(), kv::test::testToday()) << "one entry still to come";
    EXPECT_TRUE(screen.model().savedList().at(1).isPending());
    EXPECT_EQ(screen.chipRows().rowCount(), 3);
    screen.addEffectiveDate();
    EXPECT_EQ(screen.page(), VXQAvailabilityViewController::Picker);
    // Shows that the cut-off was loaded for this store too: the picker opens on tomorrow, not on
    // today.
    EXPECT_EQ(screen.pickedDay(), kv::test::testToday().addDays(1)) << "the store's cut-off applies";
    EXPECT_TRUE(alerts.isEmpty()) << alerts.join(u"; "_s).toStdString();
}

TEST_F(AvailabilityOverHttp, EverySavedEntryHasItsChipAndFourOrMoreLeaveNoAddChip)
{
    // The entry in force, five changes to come and a denied one, which the strip leaves out.
    const QDate today = kv::test::testToday();
    // Goes back to this week's Monday: on a Thursday (4) by 3 days, on a Sunday (7) by 6, on a
    // Monday by none. The first entry is therefore in force whatever day the test runs.
    const QDate monday = today.addDays(1 - today.dayOfWeek());
    QJsonArray entries;
    for (qint64 i = 0; i < 7; ++i) {
        // Entry 0 is approved and current, entry 3 is denied, and the other five are pending, each
        // a week after the one before.
        const int status = i == 0 ? 1 : (i == 3 ? 2 : 0);
        entries.append(
            QJsonObject{{u"id"_s, 9760 + i}, {u"effectiveDate"_s, monday.addDays(7 * i).toString(Qt::ISODate)},
                {u"employeeId"_s, 502}, {u"clientId"_s, 9100}, {u"groupToken"_s, (9760 + i) * 10},
                {u"approvalStatus"_s, status}, {u"current"_s, i == 0}, {u"ranges"_s, QJsonArray()}});
    }
    ASSERT_NO_FATAL_FAILURE(launch(true));
    // Added after launch() has registered the demo routes, so that this list is served in place of
    // the demo's own, but before the screen makes its first request.
    server.addRoute(
        testserver::Method::Get, u"/kv/rest/availability-calendar/"_s,
        [entries](const testserver::Request &) {
            return testserver::Response::json(QJsonObject{{u"availability"_s, entries}});
        },
        testserver::TestServer::Access::Protected);
    VXQAvailabilityViewController &screen = openDated();
    const auto &chips = screen.chipRows();
    // Seven entries less the denied one.
    ASSERT_EQ(chips.rowCount(), 6) << "six entries and no add chip";
    QStringList days;
    for (int i = 0; i < 6; ++i) {
        const EffectiveDateChip chip = chips.items().at(i);
        ASSERT_FALSE(chip.isAdd) << i;
        // Selecting renews the rows, and the chip copied above keeps its old state, so the
        // selected flag is read from the model again.
        screen.selectEntry(double(chip.key));
        EXPECT_TRUE(screen.chipRows().items().at(i).selected) << "entry " << i << " is reached";
        days << screen.chipRows().items().at(i).day;
    }
    QStringList expected;
    // Week 3 is the denied entry. Comparing the days in order also proves that the strip is sorted
    // and has no doubles.
    for (const qint64 week : {0, 1, 2, 4, 5, 6})
        expected << QString::number(monday.addDays(7 * week).day());
    EXPECT_EQ(days, expected);
}

TEST_F(AvailabilityOverHttp, WhereTheStoreSaysSoANewDateStartsUnavailableEveryDay)
{
    // 383 is the only difference from the default permissions, so the unavailable days below come
    // from it.
    ASSERT_NO_FATAL_FAILURE(launch(true, {97, 184, 383}));
    VXQAvailabilityViewController &screen = openDated();
    screen.addEffectiveDate();
    screen.pickerDone();
    ASSERT_TRUE(screen.editMode());
    const AvailabilityEntry *added = screen.selectedEntry();
    // The selected entry must be the new one: a saved entry selected by mistake would make the
    // check of its days meaningless.
    ASSERT_TRUE(added && !added->isSaved());
    for (const WeekDay day : allCases(WeekDay::mon))
        EXPECT_EQ(availability::dayState(added->dto.ranges, day), availability::DayState::unavailable) << rawValue(day);
}

TEST_F(AvailabilityOverHttp, TheRangeChooserEditsACopySoCancelLeavesTheDayAsItWas)
{
    ASSERT_NO_FATAL_FAILURE(launch(true));
    VXQAvailabilityViewController &screen = openDated();
    screen.addEffectiveDate();
    screen.pickerDone();
    ASSERT_TRUE(screen.editMode());
    // Reads Wednesday's ranges afresh on every call, from the entry whose key matches the selected
    // chip. It returns text such as "09:00-20:00", so the states before and after can be compared
    // as plain lists.
    const auto wednesday = [&screen] {
        QStringList ranges;
        for (const EffectiveDateChip &chip : screen.chipRows().items())
            for (const AvailabilityEntry &entry : screen.model().workingList())
                if (chip.selected && !chip.isAdd && entry.key == chip.key)
                    for (const auto &range : availability::rangesOfDay(entry.dto.ranges, WeekDay::wed))
                        ranges << range.startTime + u"-"_s + range.endTime;
        return ranges;
    };
    // Wednesday partly unavailable from 09:00, through the chooser.
    screen.openChooser(3, false);
    screen.chooserSelect(u"PartiallyUnavailableTag"_s);
    screen.setRangeStart(u"09:00"_s);
    screen.chooserDone();
    const QStringList before = wednesday();
    ASSERT_FALSE(before.isEmpty());
    // Only the start is checked, because the end was never set and keeps whatever the chooser
    // proposes.
    ASSERT_TRUE(before.front().startsWith(u"09:00-"_s)) << before.join(u", "_s).toStdString();

    // Reopened, its range moved and then the whole day made unavailable: Cancel undoes both.
    screen.openChooser(3, false);
    // Picks the first existing range, so the new end time applies to it.
    screen.chooserSelect(u"partialRangeIndex0"_s);
    screen.setRangeEnd(u"20:00"_s);
    screen.chooserSelect(u"UnavailableTag"_s);
    // Two different edits are pending at this point, a moved range and a changed day state, and
    // one Cancel has to drop both.
    screen.chooserCancel();
    EXPECT_EQ(screen.page(), VXQAvailabilityViewController::Main);
    EXPECT_EQ(wednesday(), before);
    screen.openChooser(3, false);
    // The chooser has three fixed rows and one for each range of the day: with a single range that
    // makes four.
    EXPECT_EQ(std::size_t(screen.choiceRows().size()), 3 + before.size()) << "the chooser opens on the day as it is";
    EXPECT_FALSE(screen.choiceRows().at(1).checked) << "not on the cancelled choice";
    screen.chooserCancel();
}

TEST_F(AvailabilityOverHttp, AFailedAutoApprovalIsRetriedWithoutASecondBatch)
{
    // The app believes the employee approves his own changes; the server's profile of him says otherwise.
    ASSERT_NO_FATAL_FAILURE(launch(true, {97, 184, 176}, {104, 319}));
    VXQAvailabilityViewController &screen = openDated();
    // Checks the premise first: without the permission on the app's side the submit below would
    // take the path through a manager.
    ASSERT_TRUE(VXQAvailabilityViewController::hasAutoApprovePermission(
        *app.graph->registry().resolve<AuthorizationProtocol>()));
    screen.addEffectiveDate();
    screen.pickerDone();
    ASSERT_TRUE(screen.canSave());
    screen.saveEditMode();
    ASSERT_EQ(screen.page(), VXQAvailabilityViewController::Submit);
    EXPECT_FALSE(screen.showsManagers()) << "an auto-approved change names no manager";
    // Two characters are too few and three are enough. The overlong text after that is not cut to
    // fit: the setter ignores it and keeps "abc".
    screen.setReason(u"ab"_s);
    EXPECT_FALSE(screen.canSubmit());
    screen.setReason(u"abc"_s);
    EXPECT_TRUE(screen.canSubmit());
    screen.setReason(QString(257, u'x'));
    EXPECT_EQ(screen.reason(), u"abc"_s) << "257 characters are refused";

    screen.submit();
    // The first attempt ends in an alert, so that is what is awaited here. The batch has gone
    // through by then and only the approval has failed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alerts.isEmpty(); }, 30000));
    EXPECT_EQ(sent("POST", batchPath).size(), 1);
    // The id of the created entry is kept on the screen. It is what lets the next submit go
    // straight to the approval.
    ASSERT_EQ(screen.unapprovedIds().size(), 1u);
    const QString made = screen.unapprovedIds().front();
    const QString approvePath = u"/kv/rest/availability-calendar/"_s + made + u"/approve"_s;
    EXPECT_EQ(sent("POST", approvePath).size(), 1);
    EXPECT_EQ(screen.page(), VXQAvailabilityViewController::Submit) << "the form stays open";

    // The store grants the right meanwhile: the retry approves what was made, and makes nothing again.
    server.addRoute(
        testserver::Method::Post, u"/kv/rest/availability-calendar/{id}/approve"_s,
        [](const testserver::Request &request) {
            // The reply repeats the id from the path, so it belongs to the entry being approved.
            return testserver::Response::json(QJsonObject{{u"id"_s, request.param(u"id"_s).toLongLong()},
                {u"effectiveDate"_s, u"2030-01-07"_s}, {u"approvalStatus"_s, 1}});
        },
        testserver::TestServer::Access::Protected);
    // Set up only now, so that it sees the second attempt alone.
    QSignalSpy submitted(&screen, &VXQAvailabilityViewController::submitted);
    screen.submit();
    ASSERT_TRUE(submitted.wait(30000));
    // The count of batches stays at one while the approvals go from one to two: a second batch
    // would have created the entry twice.
    EXPECT_EQ(sent("POST", batchPath).size(), 1);
    EXPECT_EQ(sent("POST", approvePath).size(), 2);
    const QJsonObject entry = QJsonDocument::fromJson(sent("POST", batchPath).at(0).body).array().at(0).toObject();
    EXPECT_EQ(entry.value(u"managerId"_s).toInteger(), 502) << "the user approves as his own manager";
    // Success ends the editing, unlike the failed attempt, which left the form open.
    EXPECT_FALSE(screen.editMode());
}

} // namespace
} // namespace kv::test
