// The auto pick-up and release screen model against the loopback server over real HTTP: the rules grouped
// by day and listed in server order, the banner's staleness edge, the create form's requests as the server
// receives them (one per chosen shift, all sent before the one reload), deletion by id, and the calendar's
// window of days that take new rules. What the screens record goes to a recording fake.
#include "app/datacache/datacacheharness.h"

#include "offers/autopickup/autopickupanalytics.h"
#include "offers/autopickup/autopickupdetailcontroller.h"
#include "offers/autopickup/autopickupformcontroller.h"
#include "offers/autopickup/autopickuplistcontroller.h"
#include "offers/autopickup/autopickupreleasedata.h"
#include "offers/autopickup/autopickupshiftdetailcontroller.h"
#include "offers/autopickup/autopickupviewmodel.h"
#include "uicomponents/alerts/alertpresenter.h"

#include "timeoff/monthcalendargrid.h"
#include "foundation/localized.h"
#include "support/testenv.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>

#include <algorithm>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

using testserver::Method;
using testserver::Request;
using testserver::Response;

// Two rules of one day (the second restricted to a time), a release on a day written in another form, and
// the store's shift options, one of whose keys holds markup characters.
QByteArray autoPickupListFixture(QDate day)
{
    // Written without leading zeros, as the calendar's cell keys are: 8 March is "3/8/2025". Rule
    // 44 below carries "03/08/2025", which as text is another key.
    const QByteArray date = day.toString(u"M/d/yyyy"_s).toLatin1();
    // Rule 42 has no time, a buffer of 2 and no schedules; rule 43 has a time, a buffer of 4 and
    // two schedules; rule 44 is the release. The tests rely on these differences and on the order
    // 42, 43, 44. The third shift key reads as x&<y once the XML is parsed, so it has to be
    // escaped again when it goes back in a request.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><envelope><success>true</success><autoTrades>"
           "<autoTrade><tradeId>42</tradeId><pickup>true</pickup><date>"
        + date
        + "</date><shiftId>9</shiftId><shiftName>Open</shiftName><usingTimeRestriction>false</usingTimeRestriction>"
          "<timeRestriction></timeRestriction><bufferHours>2</bufferHours></autoTrade>"
          "<autoTrade><tradeId>43</tradeId><pickup>true</pickup><date>"
        + date
        + "</date><shiftId>10</shiftId><shiftName>Close</shiftName><usingTimeRestriction>true</usingTimeRestriction>"
          "<timeRestriction>3:30 PM</timeRestriction><bufferHours>4</bufferHours>"
          "<schedules><schedule>1</schedule><schedule>2</schedule></schedules></autoTrade>"
          "<autoTrade><tradeId>44</tradeId><pickup>false</pickup><date>03/08/2025</date><shiftId>1234</shiftId>"
          "<shiftName>Mid</shiftName><usingTimeRestriction>false</usingTimeRestriction><timeRestriction>"
          "</timeRestriction><bufferHours>0</bufferHours></autoTrade></autoTrades>"
          "<shifts><entry><key>9</key><value>Open</value></entry><entry><key>10</key><value>Close</value></entry>"
          "<entry><key>x&amp;&lt;y</key><value>Odd</value></entry></shifts></envelope>";
}

/** Keeps what the screens record, one text per record. */
class AutoPickupRecordingAnalytics final : public AutoPickupAnalytics {
public:
    void logAutoPickupAndReleaseViewed() override { records.push_back(u"viewed"_s); }
    void trackScreen(const QString &screenName) override { records.push_back(u"screen "_s + screenName); }
    void trackEvent(const QString &category, const QString &action, const QString &label) override
    {
        // The three-argument arg() fills all places in one pass, so a percent sign inside a
        // category or action is not taken for a further placeholder.
        records.push_back(u"event %1/%2/%3"_s.arg(category, action, label));
    }

    // In call order. Tests compare the whole list, so an unexpected extra record fails them just
    // as a missing one does.
    QStringList records;
};

/** The calendar's today: the device's, on which its window of new rules and a new form's day count. */
QDate autoPickupToday()
{
    return kv::test::testToday(QTimeZone::systemTimeZone());
}

// Each test gets a signed-in harness with its own server and a view model that has loaded nothing
// yet. A test may therefore change `options` or replace the route first, and then calls load()
// itself.
class AutoPickupModelTest : public testing::Test {
protected:
    void SetUp() override
    {
        h.signIn();
        const QDate day = kv::test::testToday().addDays(2);
        // The handler reads `options` when a request arrives, not when the route is added, so a
        // test can switch it after SetUp(). The day is captured by value because the local
        // variable is gone by then. Only GET is set here; POST and DELETE are left to what the
        // harness's server answers.
        h.server.addRoute(
            Method::Get, u"/kv/rest/autorequests/"_s,
            [this, day](const Request &) {
                // Without options the answer is still a success, with neither rules nor shifts: an
                // empty store, which the screens must tell apart from a failed load.
                return options ? Response::xml(autoPickupListFixture(day))
                               : Response::xml("<envelope><success>true</success></envelope>");
            },
            testserver::TestServer::Access::Protected);
        AutoPickupViewModel::Dependencies deps;
        // QPointer does not own the cache; the harness does, and it has to outlive the model.
        deps.dataCache = QPointer<KVDataCache>(h.cache.get());
        deps.analytics = analytics;
        model = std::make_unique<AutoPickupViewModel>(std::move(deps));
    }

    // Returns void because gtest's ASSERT macros need that. A failure in here ends only this
    // helper, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop as well.
    void load(int policy = 1)
    {
        // The spy has to exist before load(): the signal may come during the call, and wait() sees
        // only signals that arrive after it starts. For the same reason the count is checked
        // before waiting.
        QSignalSpy finished(model.get(), &AutoPickupViewModel::loadFinished);
        model->load(policy);
        // Fresh data answers at once, without a request.
        ASSERT_TRUE(finished.count() > 0 || finished.wait(30000));
    }

    // Sends the open form and returns after both the writes and the reload that follows them have
    // ended, so a test can count requests right away without racing the reload.
    void save()
    {
        // Both spies are set up before saveCreate(), since with no shift to send either signal may
        // come before the call returns.
        QSignalSpy written(model->form(), &AutoPickupFormController::writeFinished);
        QSignalSpy loaded(model.get(), &AutoPickupViewModel::loadFinished);
        model->form()->saveCreate();
        ASSERT_TRUE(written.count() > 0 || written.wait(30000));
        ASSERT_TRUE(loaded.count() > 0 || loaded.wait(30000));
        // The signal's argument is the number of creations the server accepted, not the number
        // sent: three refused requests give 0.
        taken = written.first().first().toInt();
    }

    // A snapshot by value, so a slot can keep the rows as they were at the moment of a signal.
    [[nodiscard]] std::vector<qint64> rowIds() const
    {
        std::vector<qint64> ids;
        for (const AutoPickupListRow &row : model->list()->rowModel().items())
            ids.push_back(row.tradeId);
        return ids;
    }

    // The requests of one method in the order the server holds them. The path is matched by its
    // start because a deletion appends the rule's id to it.
    [[nodiscard]] QList<Request> sent(const QByteArray &method) const
    {
        QList<Request> out;
        for (const auto &request : h.server.requests())
            if (request.method == method && request.path.startsWith(u"/kv/rest/autorequests/"_s))
                out.append(request);
        return out;
    }

    // Declared before the model so that it is destroyed after it: the model points into the
    // harness's cache.
    test::DataCacheHarness h;
    // Shared with the model, so the test can read the records while the model writes them.
    std::shared_ptr<AutoPickupRecordingAnalytics> analytics = std::make_shared<AutoPickupRecordingAnalytics>();
    bool options = true;
    std::unique_ptr<AutoPickupViewModel> model;
    // Starts at -1 so that a save() which never got its answer cannot pass for one with 0 accepted
    // creations.
    int taken = -1;
};

TEST_F(AutoPickupModelTest, RulesAreListedInServerOrderAndGroupedByTheirDateText)
{
    // The testers are attached before the load, so the signals the models send while being filled
    // are checked too. In Fatal mode a broken model rule aborts the run.
    QAbstractItemModelTester rows(model->list()->rows(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester months(model->months(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_FALSE(model->list()->showsEmptyRow()) << "nothing loaded yet";
    ASSERT_NO_FATAL_FAILURE(load());

    EXPECT_EQ(rowIds(), (std::vector<qint64>{42, 43, 44}));
    const auto &items = model->list()->rowModel().items();
    EXPECT_EQ(items[0].shiftText, u"Open"_s);
    // The list puts a comma before the time; the calendar's text for the same rule, checked below,
    // has none.
    EXPECT_EQ(items[1].shiftText, u"Close, after 3:30 PM"_s);
    EXPECT_FALSE(items[2].pickup);

    const QString day = kv::test::testToday().addDays(2).toString(u"M/d/yyyy"_s);
    const auto &byDay = model->data().tradesByDay();
    // The keys are the date texts as received: one for the day of 42 and 43, one for "03/08/2025".
    // Parsing and rewriting the dates would change the second key and put a rule on a calendar
    // day.
    ASSERT_EQ(byDay.size(), 2U);
    ASSERT_EQ(byDay.at(day).size(), 2U);
    EXPECT_EQ(byDay.at(day)[0].tradeId, 42);
    EXPECT_EQ(byDay.at(day)[1].tradeId, 43);

    // Only the day whose key matches holds markers: the rule written "03/08/2025" is on no day. A week row
    // that spans two months is in both grids, its other month's days as blank fillers: the markers a user
    // sees are those of the days of each grid's own month.
    int markers = 0;
    for (const AutoPickupCalendarMonth &month : model->monthRows().items())
        for (const QVariant &value : month.days) {
            const auto cell = value.value<AutoPickupCalendarDay>();
            if (!cell.active)
                continue;
            markers += int(cell.ruleTitles.size());
            if (cell.key == day) {
                EXPECT_EQ(cell.ruleTexts, (QStringList{u"Open"_s, u"Close after 3:30 PM"_s}));
            }
        }
    // One marker for rule 42 and one for 43, summed over all months; rule 44 adds none.
    EXPECT_EQ(markers, 2);

    // Takes the rule's id, not its row. The values are then read by position: 1 is the shift with
    // its time, 2 the schedules, and 3 a restriction for which this rule carries no values, hence
    // "Any".
    model->openRule(43);
    ASSERT_TRUE(model->detail()->detailShown());
    EXPECT_EQ(model->detail()->detailValues().at(1), u"Close, after 3:30 PM"_s);
    EXPECT_NE(model->detail()->detailValues().at(2), u"Any"_s) << "two schedules";
    EXPECT_EQ(model->detail()->detailValues().at(3), u"Any"_s);
}

TEST_F(AutoPickupModelTest, TheBannerStaysOffForThreeHundredSecondsAndShowsAtTheNextOne)
{
    ASSERT_NO_FATAL_FAILURE(load());
    EXPECT_FALSE(model->showsLoadError());
    // The limit itself still counts as fresh: at 300 seconds nothing shows, at 301 the data is
    // stale. The data's own check and the banner are tested side by side so that they cannot drift
    // apart.
    h.advance(300);
    EXPECT_FALSE(model->data().isDataStale(Instant::now()));
    EXPECT_FALSE(model->showsLoadError());
    h.advance(1);
    EXPECT_TRUE(model->data().isDataStale(Instant::now()));
    EXPECT_TRUE(model->showsLoadError());

    // A stale list reloads on policy 2; a fresh one does not.
    const auto before = sent("GET").size();
    // The first call finds a list 301 seconds old and sends one GET. The second finds the list
    // just received and still ends with loadFinished, but the count stays at before + 1.
    ASSERT_NO_FATAL_FAILURE(load(2));
    EXPECT_EQ(sent("GET").size(), before + 1);
    ASSERT_NO_FATAL_FAILURE(load(2));
    EXPECT_EQ(sent("GET").size(), before + 1);
    // The successful reload also takes the banner away.
    EXPECT_FALSE(model->showsLoadError());
}

TEST_F(AutoPickupModelTest, AFailedFirstLoadShowsTheBannerAndNoEmptyRow)
{
    // Added for the same method and path as in SetUp(), this route takes the place of the one that
    // answers with rules.
    h.server.addRoute(
        Method::Get, u"/kv/rest/autorequests/"_s,
        [](const Request &) { return Response::error(500, u"DOWN"_s, u"Server error"_s); },
        testserver::TestServer::Access::Protected);
    // A failed load also ends in loadFinished; otherwise this wait would run into its timeout.
    ASSERT_NO_FATAL_FAILURE(load());
    EXPECT_TRUE(model->showsLoadError());
    EXPECT_FALSE(model->list()->showsEmptyRow()) << "nothing was ever loaded";
    EXPECT_TRUE(model->list()->rowModel().items().isEmpty());
    // The whole list is one event: the failure is recorded once, and no "viewed" appears because
    // loadViewIfNeeded() was not called.
    EXPECT_EQ(analytics->records, QStringList{u"event Network/Problem Loading/Data Stale"_s});
}

TEST_F(AutoPickupModelTest, EveryChosenShiftIsOneRequestAndTheListReloadsOnceAfterTheLast)
{
    ASSERT_NO_FATAL_FAILURE(load());
    model->openCreate(true);
    ASSERT_TRUE(model->form()->formShown());
    // A new pick-up rule starts with a buffer of 2 hours, a release with 0.
    EXPECT_EQ(model->form()->formBufferHours(), 2);
    EXPECT_EQ(model->form()->formBufferText(), u"2 Hours"_s);
    EXPECT_EQ(model->form()->formDate(), autoPickupToday()) << "no day given: today";
    // As text "10" sorts before "9", and "x&<y" comes last, so the rows are 0 Close, 1 Open, 2
    // Odd. All three start out chosen. The row numbers passed to setShiftAfter() and toggleShift()
    // follow this order, not the server's.
    EXPECT_EQ(model->form()->formShiftsText(), u"Close, Open, Odd"_s) << "in the text order of the keys";
    // The window counts today as its first day, so today + 29 is the last one taken and today + 30
    // leaves the form's date unchanged. Noon keeps the time well away from the day's borders.
    model->form()->setFormDate(QDateTime(autoPickupToday().addDays(30), QTime(12, 0)));
    EXPECT_EQ(model->form()->formDate(), autoPickupToday()) << "a day past the window is not taken";
    model->form()->setFormDate(QDateTime(autoPickupToday().addDays(29), QTime(12, 0)));
    // The argument is a position among the buffer choices, not hours: 2 here becomes bufferHours 4
    // in the request below.
    model->form()->setFormBuffer(2);
    // Row 2 is the shift with the markup characters; 15:30 goes out as "3:30 PM".
    model->form()->setShiftAfter(2, 15, 30);

    const qsizetype getsBefore = sent("GET").size();
    ASSERT_NO_FATAL_FAILURE(save());
    EXPECT_EQ(taken, 3);
    const auto posts = sent("POST");
    ASSERT_EQ(posts.size(), 3);
    // Requests write the date with leading zeros, unlike the list fixture's M/d/yyyy.
    const QString date = autoPickupToday().addDays(29).toString(u"MM/dd/yyyy"_s);
    // The key from the server stays text: the document keeps its shape.
    EXPECT_EQ(posts[2].body,
        (u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><autoTradeBean> <tradeId>-1</tradeId> <pickup>true</pickup>"
         " <date>%1</date> <shiftId>x&amp;&lt;y</shiftId> <usingTimeRestriction>true</usingTimeRestriction>"
         " <timeRestriction>3:30 PM</timeRestriction> <allSchedules>true</allSchedules> <allJobs>true</allJobs>"
         " <allLocations>true</allLocations> <allEmployees>true</allEmployees> <bufferHours>4</bufferHours>"
         " </autoTradeBean>"_s)
            .arg(date)
            .toUtf8());
    // Row 0 is shift 10, for which no time was set. Its request carries the literal text "(null)"
    // in the time element, not an empty one.
    EXPECT_TRUE(posts[0].body.contains("<shiftId>10</shiftId> <usingTimeRestriction>false</usingTimeRestriction>"
                                       " <timeRestriction>(null)</timeRestriction>"));
    EXPECT_EQ(sent("GET").size(), getsBefore + 1) << "one reload after every answer";
    // Walks all requests and keeps the last position of each kind. The first load's GET is
    // overwritten by the reload's; if no reload came after the posts, its earlier position would
    // stay and the comparison would fail.
    const auto all = h.server.requests();
    qsizetype lastPost = -1;
    qsizetype reload = -1;
    for (qsizetype i = 0; i < all.size(); ++i) {
        if (all[i].method == "POST")
            lastPost = i;
        else if (all[i].method == "GET" && all[i].path == u"/kv/rest/autorequests/"_s)
            reload = i;
    }
    EXPECT_LT(lastPost, reload);
    EXPECT_FALSE(model->form()->formShown());
}

TEST_F(AutoPickupModelTest, RefusedCreationsStillEndInOneReload)
{
    ASSERT_NO_FATAL_FAILURE(load());
    // The server takes a release only of the employee's own shifts, none of these.
    model->openCreate(false);
    EXPECT_EQ(model->form()->formBufferHours(), 0);
    model->form()->setFormBuffer(3);
    EXPECT_EQ(model->form()->formBufferHours(), 0) << "a release has no buffer";
    const qsizetype getsBefore = sent("GET").size();
    // All three shifts are still chosen, so three requests go out. A refusal neither stops the
    // others nor the reload, and each one shows its own alert.
    ASSERT_NO_FATAL_FAILURE(save());
    EXPECT_EQ(taken, 0);
    EXPECT_EQ(sent("POST").size(), 3);
    EXPECT_EQ(sent("GET").size(), getsBefore + 1);
    EXPECT_EQ(h.shownAlerts.size(), 3U);
}

TEST_F(AutoPickupModelTest, AStoreWithoutShiftOptionsEndsTheCreationAtOnce)
{
    // Must be set before load(), because the handler looks at it when the request arrives.
    options = false;
    ASSERT_NO_FATAL_FAILURE(load());
    model->openCreate(true);
    // With no shift there is nothing to send, yet the form still has to report its end with 0
    // accepted and the list has to load; save() waits for both signals.
    ASSERT_NO_FATAL_FAILURE(save());
    EXPECT_EQ(taken, 0);
    EXPECT_TRUE(sent("POST").isEmpty());
    // Ending without a request must not leave the save marked as running.
    EXPECT_FALSE(model->form()->saveRequest()->isBusy());
    // An empty list after a load that worked shows the empty row; after a failed first load it
    // stays hidden.
    EXPECT_TRUE(model->list()->showsEmptyRow());
}

TEST_F(AutoPickupModelTest, TheShiftChooserKeepsOneShiftAndItsTimesFollowTheChoice)
{
    // Records the "viewed" entry that comes first in the list compared below.
    model->loadViewIfNeeded();
    ASSERT_NO_FATAL_FAILURE(load());
    model->openCreate(true);
    EXPECT_EQ(analytics->records,
        (QStringList{u"viewed"_s, u"screen Auto Pickup Create Screen"_s, u"screen Auto Pickup Checklist Screen"_s}))
        << "a load that worked records no stale data; the chooser opens with the form";
    QAbstractItemModelTester choices(
        model->form()->shiftChoices(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    // From all three chosen, taking away rows 0 and 2 leaves row 1, shift 9. Toggling that one has
    // no effect, since a creation needs at least one shift.
    model->form()->toggleShift(0);
    model->form()->toggleShift(2);
    EXPECT_EQ(model->form()->formShiftsText(), u"Open"_s);
    model->form()->toggleShift(1);
    EXPECT_EQ(model->form()->formShiftIds(), (std::set<QString>{u"9"_s})) << "the last chosen shift stays";
    // Row 1 is chosen, and 0:15 becomes "12:15 AM". Row 0 is shift 10, no longer chosen, so its
    // 9:00 must not appear among the times.
    model->form()->setShiftAfter(1, 0, 15);
    model->form()->setShiftAfter(0, 9, 0);
    EXPECT_EQ(model->form()->formSpecials(), (QMap<QString, QString>{{u"9"_s, u"12:15 AM"_s}}))
        << "only chosen shifts' times";
    model->form()->resetShiftTimes();
    EXPECT_TRUE(model->form()->formSpecials().isEmpty());
    model->form()->cancelCreate();
    EXPECT_FALSE(model->form()->formShown());
    EXPECT_TRUE(sent("POST").isEmpty());
}

TEST_F(AutoPickupModelTest, DeletingSendsTheIdAndRemovesThatRuleWhicheverIsOpen)
{
    ASSERT_NO_FATAL_FAILURE(load());
    AutoPickupListController *list = model->list();
    model->openRule(42);
    std::vector<qint64> atAnswer;
    // Takes the rows at the moment the signal is sent, which shows that the rule is already gone
    // by then and not only after something later refreshes the list.
    QObject::connect(list, &AutoPickupListController::deletionsFinished, list, [&] { atAnswer = rowIds(); });
    QSignalSpy deleted(list, &AutoPickupListController::deletionsFinished);
    list->deleteRules({43});
    // wait() without a count check is enough here, because the answer comes over HTTP and is
    // handled once the event loop runs.
    ASSERT_TRUE(deleted.wait(30000));
    // The argument counts the rules the server deleted, so the refused deletion below reports 0.
    EXPECT_EQ(deleted.first().first().toInt(), 1);
    ASSERT_EQ(sent("DELETE").size(), 1);
    EXPECT_EQ(sent("DELETE")[0].path, u"/kv/rest/autorequests/43/"_s);
    EXPECT_EQ(atAnswer, (std::vector<qint64>{42, 44}));
    EXPECT_TRUE(model->detail()->detailShown()) << "the open rule was not the deleted one";

    // A refused deletion keeps the rule.
    QSignalSpy refused(list, &AutoPickupListController::deletionsFinished);
    list->deleteRules({44});
    ASSERT_TRUE(refused.wait(30000));
    EXPECT_EQ(refused.first().first().toInt(), 0);
    EXPECT_TRUE(std::ranges::count(rowIds(), 44) == 1) << "the refused rule stays";
}

// Editing mode: rows chosen by taps go together after one question; the refused one stays, editing ends.
TEST_F(AutoPickupModelTest, ChosenRulesAreDeletedTogetherAndARefusedOneStays)
{
    ASSERT_NO_FATAL_FAILURE(load());
    AutoPickupListController *list = model->list();
    EXPECT_TRUE(list->canEdit());
    // While editing is on, tapRow() changes the choice instead of opening the rule's detail.
    list->setEditing(true);
    ASSERT_TRUE(list->editing());
    EXPECT_FALSE(list->canDeleteChosen()) << "nothing chosen yet";
    // Chooses all three rules, the one the server will refuse among them.
    for (int row = 0; row < 3; ++row)
        list->tapRow(row);
    EXPECT_FALSE(model->detail()->detailShown()) << "a tap in editing mode chooses, it opens nothing";
    ASSERT_TRUE(list->canDeleteChosen());
    list->tapRow(1);
    list->tapRow(1);
    EXPECT_TRUE(list->rowModel().items().at(1).chosen) << "a second tap unchooses, a third chooses again";

    // The question has one general title, as the choice mixes pick-ups and a release; the swipe's
    // question names the kind.
    list->askDeleteChosen();
    AlertPresenter *alerts = model->alerts();
    ASSERT_TRUE(alerts->isVisible());
    EXPECT_EQ(alerts->title(), u"Are you sure you want to proceed?"_s);
    EXPECT_TRUE(sent("DELETE").isEmpty()) << "nothing goes before the answer";
    QSignalSpy deleted(list, &AutoPickupListController::deletionsFinished);
    // The button is found by its title, so the test does not depend on the order of the buttons.
    alerts->trigger(int(alerts->buttonTitles().indexOf(u"Delete"_s)));
    ASSERT_TRUE(deleted.wait(30000));
    // Rules 42 and 43 are deleted, 44 is refused: three requests, two successes, and one signal
    // after the last answer.
    EXPECT_EQ(deleted.first().first().toInt(), 2) << "the server keeps rule 44";
    EXPECT_EQ(sent("DELETE").size(), 3) << "one request per chosen rule";
    EXPECT_EQ(rowIds(), (std::vector<qint64>{44}));
    // Editing ends even though one deletion was refused, and since a rule is left it can be
    // started again.
    EXPECT_FALSE(list->editing());
    EXPECT_TRUE(list->canEdit());
}

// A row swiped aside asks by its kind before its one request.
TEST_F(AutoPickupModelTest, ASwipedRuleIsDeletedAfterItsQuestion)
{
    ASSERT_NO_FATAL_FAILURE(load());
    AutoPickupListController *list = model->list();
    AlertPresenter *alerts = model->alerts();
    // Takes a row, not an id: row 2 is rule 44, the release, and row 0 is rule 42, a pick-up.
    list->askDeleteRow(2);
    ASSERT_TRUE(alerts->isVisible());
    EXPECT_EQ(alerts->title(), u"Are you sure you want to delete this Auto Release?"_s);
    // Cancelling sends nothing and leaves the rows as they were, so row 0 below is still rule 42.
    alerts->trigger(int(alerts->buttonTitles().indexOf(u"Cancel"_s)));
    EXPECT_TRUE(sent("DELETE").isEmpty());
    list->askDeleteRow(0);
    EXPECT_EQ(alerts->title(), u"Are you sure you want to delete this Auto Pickup?"_s);
    QSignalSpy deleted(list, &AutoPickupListController::deletionsFinished);
    alerts->trigger(int(alerts->buttonTitles().indexOf(u"Delete"_s)));
    ASSERT_TRUE(deleted.wait(30000));
    EXPECT_EQ(rowIds(), (std::vector<qint64>{43, 44}));
}

TEST_F(AutoPickupModelTest, TheCalendarTakesNewRulesFromTodayThroughTwentyNineDaysAhead)
{
    ASSERT_NO_FATAL_FAILURE(load());
    const QDate today = autoPickupToday();
    // Maps a day to its month and item, the pair longPress() takes. The lookups use at(), which
    // throws if the calendar does not show a day the test needs.
    std::map<QDate, std::pair<int, int>> cells;
    std::map<QDate, bool> actionable;
    const MonthCalendarGrid &grid = model->grid();
    for (int m = 0; m < int(grid.months().size()); ++m)
        for (int item = 0; item < grid.itemCount(m); ++item) {
            const Instant date = grid.dateForCell(m, item);
            // Read back as a date in the device's time zone, the one autoPickupToday() uses.
            const QDate day = QDateTime::fromMSecsSinceEpoch(qint64(date.toUDate())).date();
            // A day in a week shared by two months has a cell in both grids. Keeping the active
            // one prevents a blank filler from replacing the real cell in the maps.
            if (grid.isActive(m, date)) {
                cells[day] = {m, item};
                // The month rows and the grid use the same month and item numbers, so one pair
                // finds a cell in both.
                actionable[day]
                    = model->monthRows().items().at(m).days.at(item).value<AutoPickupCalendarDay>().actionable;
            }
        }
    EXPECT_TRUE(actionable.at(today));
    EXPECT_TRUE(actionable.at(today.addDays(29)));
    EXPECT_FALSE(actionable.at(today.addDays(30)));

    // The day after the window's last one: a long press there opens no menu.
    model->longPress(cells.at(today.addDays(30)).first, cells.at(today.addDays(30)).second);
    EXPECT_FALSE(model->createMenuShown());
    model->longPress(cells.at(today.addDays(29)).first, cells.at(today.addDays(29)).second);
    ASSERT_TRUE(model->createMenuShown());
    model->openCreate(false);
    EXPECT_EQ(model->form()->formDate(), today.addDays(29)) << "the pressed day";
    // The form was closed on the pressed day; opening it through the add button must not bring
    // that day back.
    model->form()->cancelCreate();
    model->openCreateMenu();
    model->openCreate(true);
    EXPECT_EQ(model->form()->formDate(), today) << "the add button's form proposes today";
}

// The store ahead of the device just before the device's midnight (the store's next day has begun), and behind
// it just after (the store's day before still runs): a new rule's first day is the later of the two todays, the
// day the store still takes rules for; the calendar's today stays the device's.
TEST_F(AutoPickupModelTest, ANewRuleStartsOnTheLaterOfTheDevicesTodayAndTheStores)
{
    const QDate day(2027, 6, 16); // a Wednesday: the day before shows in its week
    const QTimeZone device = QTimeZone::systemTimeZone();
    const int deviceOffset = device.offsetFromUtc(QDateTime(day, QTime(12, 0), device));
    // Two hours ahead, the store is already on the 17th, so rules start there; two hours behind,
    // it is still on the 15th and the device's 16th is the later day.
    for (const auto &[storeAheadHours, first] : {std::pair{2, day.addDays(1)}, std::pair{-2, day}}) {
        SCOPED_TRACE(storeAheadHours);
        // Offsets end at fourteen hours: a device near the edge gets a store closer to it, and a device at
        // the edge has no store beyond it.
        const int storeOffset = std::clamp(deviceOffset + storeAheadHours * 3600, -14 * 3600, 14 * 3600);
        // With a gap of 7200 seconds the moment is 23:00 on the 16th for the device and 01:00 on
        // the 17th for the store. With -7200 it is 01:00 on the 16th for the device and 23:00 on
        // the 15th for the store.
        const int gap = storeOffset - deviceOffset;
        if (gap == 0)
            continue;
        // Half the gap before the device's midnight (the store is past it) or after it (the store is not yet).
        const QDateTime at = gap > 0 ? QDateTime(day, QTime(0, 0), device).addSecs(24 * 3600 - gap / 2)
                                     : QDateTime(day, QTime(0, 0), device).addSecs(-gap / 2);
        AutoPickupViewModel::Dependencies deps;
        deps.dataCache = QPointer<KVDataCache>(h.cache.get());
        // Captures the moment by value, as the model may ask for the time at any point later. It
        // pins this model's clock apart from the harness's.
        deps.now = [at] { return Instant::fromSecondsSince1970(double(at.toSecsSinceEpoch())); };
        deps.storeZone = QTimeZone(storeOffset);
        // A model of its own, on which load() is not called: the calendar's days and the form's
        // dates need no rules.
        AutoPickupViewModel pinned(std::move(deps));
        ASSERT_EQ(pinned.today(), day);

        std::map<QDate, std::pair<int, int>> cells;
        std::map<QDate, AutoPickupCalendarDay> shown;
        const MonthCalendarGrid &grid = pinned.grid();
        for (int m = 0; m < int(grid.months().size()); ++m)
            for (int item = 0; item < grid.itemCount(m); ++item) {
                const Instant date = grid.dateForCell(m, item);
                const QDate cellDay = QDateTime::fromMSecsSinceEpoch(qint64(date.toUDate())).date();
                if (grid.isActive(m, date)) {
                    cells[cellDay] = {m, item};
                    shown[cellDay] = pinned.monthRows().items().at(m).days.at(item).value<AutoPickupCalendarDay>();
                }
            }
        EXPECT_TRUE(shown.at(day).today) << "the calendar's today is the device's";
        // With the store ahead this is the device's today: marked as today, yet closed to new
        // rules.
        EXPECT_FALSE(shown.at(first.addDays(-1)).actionable);
        EXPECT_TRUE(shown.at(first).actionable);
        // The end of the window still counts from the device's today, so a store ahead shortens
        // the window by a day and does not shift it.
        EXPECT_TRUE(shown.at(day.addDays(29)).actionable);

        // A long press on the day before takes no rule; the add button's form proposes the first day, and
        // the day before cannot be picked in it.
        pinned.longPress(cells.at(first.addDays(-1)).first, cells.at(first.addDays(-1)).second);
        EXPECT_FALSE(pinned.createMenuShown());
        pinned.openCreateMenu();
        pinned.openCreate(true);
        EXPECT_EQ(pinned.form()->formDate(), first);
        EXPECT_EQ(pinned.form()->earliestDateTime().date(), first);
        pinned.form()->setFormDate(QDateTime(first.addDays(-1), QTime(12, 0)));
        EXPECT_EQ(pinned.form()->formDate(), first);
        // The 18th lies inside the window in both cases, which shows that the form refused the
        // earlier day and not every change.
        pinned.form()->setFormDate(QDateTime(day.addDays(2), QTime(12, 0)));
        EXPECT_EQ(pinned.form()->formDate(), day.addDays(2));
    }
}

TEST(AutoPickupShiftDetail, TitlesTheSheetByTheShiftsDayAndListsItsPartTimesAndPlace)
{
    const QDate otherDay(2027, 6, 20);
    const struct {
        const char *name;
        bool ownDay;
        std::optional<QString> trade;
        QString placeLine;
    } cases[] = {
        {"a shift with its day, no trade", true, std::nullopt, u"Front | Cashier | Main"_s},
        {"a shift without a day, released", false, u"released"_s,
            u"Front | Cashier | Main  "_s + localized("ShiftReleasedNotPickedUp")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        older::Shift shift;
        // The shift's own day is the 18th and the marker's the 20th, so the title tells which of
        // the two was used.
        if (c.ownDay) {
            shift.year = 2027;
            shift.month = 6;
            shift.day = 18;
        }
        shift.startHour = u"9"_s;
        shift.startMinute = u"00"_s;
        shift.startAmpm = u"am"_s;
        shift.endHour = u"5"_s;
        shift.endMinute = u"00"_s;
        shift.endAmpm = u"pm"_s;
        shift.scheduleJob = u"Front"_s;
        shift.jobJob = u"Cashier"_s;
        shift.loc = u"Main"_s;
        shift.tradeStatus = c.trade;

        AutoPickupShiftDetailController detail;
        QSignalSpy changed(&detail, &AutoPickupShiftDetailController::changed);
        EXPECT_FALSE(detail.shown());
        detail.show(shift, u"Morning"_s, otherDay);
        EXPECT_TRUE(detail.shown());
        EXPECT_EQ(changed.count(), 1);
        // The title a shift without its own day must get, made by the view model's own function so
        // that both screens word a day alike.
        const QString fallback = AutoPickupViewModel::dayText(otherDay);
        if (c.ownDay) {
            EXPECT_NE(detail.title(), fallback) << "the shift's own day titles it";
            EXPECT_TRUE(detail.title().contains(u"18"_s)) << detail.title().toStdString();
        } else {
            EXPECT_EQ(detail.title(), fallback) << "the marker's day titles a shift without one";
        }
        // The facts are the given part's name, the times joined from their separate pieces, and
        // the place as schedule, job and location. A released shift has its status added to the
        // place line after two spaces.
        EXPECT_EQ(detail.facts(), (QStringList{u"Morning"_s, u"9:00am-5:00pm"_s, c.placeLine}));
        // The first line is the title and the rest are the facts in the same order.
        EXPECT_EQ(detail.lines().mid(1), detail.facts());

        detail.close();
        EXPECT_FALSE(detail.shown());
        EXPECT_TRUE(detail.title().isEmpty());
        // The count of 2 is one signal from show() and one from the first close().
        detail.close();
        EXPECT_EQ(changed.count(), 2) << "closing what is closed says nothing";
    }
}

} // namespace
} // namespace kv
