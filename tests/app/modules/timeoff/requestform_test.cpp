// The request form's rules without a server: which kinds a user may create, the start and end choosers'
// moves, the hours a paid request counts, the latest day offered; and over real HTTP against the demo
// store, creating, changing and deleting requests through the form, with the checks a save in place
// must pass like any other.

#include "app/modules/timeoff/timeoffdemoprofile.h"
#include "app/shell/fixedauthorization.h"
#include "app/support/launchedgraph.h"
#include "kvkit/mobilecore/session/awaittask.h"

#include "datacache/kvdatacache.h"
#include "main/appgraph.h"
#include "models/requestslist.h"
#include "shell/registry/registry.h"
#include "timeoff/requestsdetailviewcontroller.h"
#include "timeoff/requestshiftchoosercontroller.h"
#include "timeoff/requestshelper.h"
#include "timeoff/requestsmodel.h"
#include "uicore/forms/formmodel.h"
#include "uicomponents/alerts/alertpresenter.h"

#include "dto/account/kvperm.h"
#include "dto/calendar/storecalendar.h"
#include "foundation/calendar.h"
#include "mobilecore/cachelayers/timeoffcachelayer.h"
#include "mobilecore/session/authcachelayer.h"
#include "mobilecore/session/authorizationprotocol.h"

#include "testserver/routes/demoroutes.h"
#include "testserver/routes/routes.h"
#include "testserver/testserver.h"

#include <QAbstractItemModelTester>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace kv::test {
namespace {

using namespace Qt::StringLiterals;
using Kind = older::RequestKind;

// The flags go to kindsAllowed in the order they are declared here. The result is compared as a
// whole vector, so the order of the kinds in a row counts as much as which ones are in it.
struct KindsCase {
    const char *name;
    bool storeAndUserPaid;
    bool unpaid;
    bool workAndOff;
    std::vector<Kind> kinds;
};

class RequestsHelperKinds : public testing::TestWithParam<KindsCase> {};

// Runs once for each row of the table below, so a new combination of permissions needs a new row
// and no new test body.
TEST_P(RequestsHelperKinds, FirstRuleThatAppliesDecides)
{
    const KindsCase &c = GetParam();
    EXPECT_EQ(RequestsHelper::kindsAllowed({c.storeAndUserPaid, c.unpaid, c.workAndOff}), c.kinds);
}

// The flags do not simply add up. Paid alone gives the same three kinds as paid with unpaid, yet
// paid with work and off but without unpaid gives no time off at all. The row names become part of
// the test names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Permissions, RequestsHelperKinds,
    testing::Values(KindsCase{"all", true, true, true,
                        {Kind::unpaidTimeOff, Kind::paidTimeOff, Kind::requestToWork, Kind::requestOff}},
        KindsCase{"paid_and_unpaid", true, true, false, {Kind::unpaidTimeOff, Kind::paidTimeOff, Kind::requestToWork}},
        KindsCase{"unpaid_and_work", false, true, true, {Kind::unpaidTimeOff, Kind::requestToWork, Kind::requestOff}},
        KindsCase{"paid_and_work_without_unpaid", true, false, true, {Kind::requestToWork, Kind::requestOff}},
        KindsCase{"work_only", false, false, true, {Kind::requestToWork, Kind::requestOff}},
        KindsCase{"unpaid_only", false, true, false, {Kind::unpaidTimeOff, Kind::requestToWork}},
        KindsCase{"paid_only", true, false, false, {Kind::unpaidTimeOff, Kind::paidTimeOff, Kind::requestToWork}},
        KindsCase{"none", false, false, false, {}}),
    [](const auto &info) { return std::string(info.param.name); });

/** 9:00 on a June 2026 day in the store's zone (Chicago). */
Instant formJuneAt(int day, int hour = 9, int minute = 0)
{
    // The calendar's answer is dereferenced unchecked, so day, hour and minute must name a real
    // moment. June has no clock change in Chicago, so each such time names exactly one Instant.
    DateComponents c;
    c.year = 2026;
    c.month = 6;
    c.day = day;
    c.hour = hour;
    c.minute = minute;
    return *clientCalendar(u"America/Chicago"_s).date(c);
}

// The store blocks its own day: a New York store's day starts an hour before Chicago's midnight, so read in
// any other zone the Sunday would list as the Saturday before it.
TEST(RequestsHelperBlockedDays, ABlockedDayIsListedAsTheStoresDay)
{
    auto auth = std::make_shared<FixedAuthorization>();
    // The zone is set before the helper is built and is used again for the dates below, so the
    // helper and the blocked day agree on where midnight lies.
    auth->zone = u"America/New_York"_s;
    const RequestsHelper helper(auth, false);
    DateComponents midnight;
    midnight.year = 2027;
    midnight.month = 1;
    midnight.day = 10;
    older::BlockedRequestSet day;
    day.startDate = *clientCalendar(auth->zone).date(midnight);
    // A day less one minute: the block runs from 0:00 to 23:59 of the same Sunday, which is what
    // the text must show as "All Day". No clock change falls in January, so 24 hours are the whole
    // day.
    day.endDate = day.startDate->addingSeconds(24 * 3600 - 60);
    EXPECT_EQ(helper.stringForBlockedDay(day, {}), u"Sun, 1/10/27 - All Day"_s);
}

// Stands where the requests list would: the form hands over a finished set and the recorder keeps
// it without sending anything. An empty vector therefore shows that the form held a request back,
// and a kept set can be passed on to the model by the test itself.
class RecordingRequestsDelegate final : public RequestsCRUDDelegate {
public:
    void createRequest(older::RequestSetDTO set) override { created.push_back(std::move(set)); }
    void updateRequest(older::RequestSetDTO set) override { updated.push_back(std::move(set)); }
    void deleteRequest(older::RequestSetDTO set) override { deleted.push_back(std::move(set)); }
    std::vector<older::RequestSetDTO> created, updated, deleted;
};

/** A form over an empty model: the rules of the choosers, with or without time ranges. */
class RequestFormRules : public testing::Test {
protected:
    // Grants the employee every kind, so that a test has only to take away or add the permission
    // it is about.
    void SetUp() override
    {
        auth->employeePermissions
            = {KV_PERM::paidTimeOffRequests, KV_PERM::unpaidTimeOffRequests, KV_PERM::workAndOffRequests};
        // Paid time off needs the store's permission as well as the employee's. With this set
        // cleared, the employee's own paid permission no longer yields the paid kind.
        auth->clientPermissions = {KV_PERM::paidTimeOffRequests};
    }

    // Opens a form on request 7, from 10 to 12 June at 9:00. Each call replaces model and helper,
    // to which the form is given bare pointers, so work only with the form opened last.
    // Permissions a test needs are changed before the call.
    std::unique_ptr<RequestsDetailViewController> open(
        Kind kind, RequestsDetailViewController::Mode mode, std::optional<QString> status = std::nullopt)
    {
        // With neither a data cache nor a cache layer nothing can be loaded, so the form's answers
        // come from the request, the status and the permissions alone.
        model = std::make_unique<RequestsModel>(QPointer<KVDataCache>(), nullptr, auth);
        helper = std::make_unique<RequestsHelper>(auth, false);
        older::UserRequestSet request;
        request.requestId = 7;
        request.requestType = kind;
        request.startDate = formJuneAt(10);
        request.endDate = formJuneAt(12);
        // The fixed moment, midnight at the start of 1 June, is what the latest day is counted
        // from, so the expected limits do not depend on the day the test runs.
        RequestsDetailViewController::Dependencies deps{model.get(), helper.get(), &delegate, formJuneAt(1, 0)};
        auto form = std::make_unique<RequestsDetailViewController>(deps, request, std::move(status), mode, nullptr);
        // Watches the form's rows while the test changes them; in Fatal mode a break of the item
        // model's rules aborts the run at the change that caused it. The testers are kept in the
        // fixture so that they go on watching after this method returns.
        testers.push_back(std::make_unique<QAbstractItemModelTester>(
            form->form()->rowsModel(), QAbstractItemModelTester::FailureReportingMode::Fatal));
        return form;
    }

    // Shared with the model and the helpers, so a permission changed through this pointer is
    // changed in the object they hold too.
    std::shared_ptr<FixedAuthorization> auth = std::make_shared<FixedAuthorization>();
    // The forms point at these two without owning them. A form that is local to a test body is
    // destroyed before the fixture's members, so both outlive it.
    std::unique_ptr<RequestsModel> model;
    std::unique_ptr<RequestsHelper> helper;
    RecordingRequestsDelegate delegate;
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
};

TEST(RequestShiftChooser, DoneHandsBackTheShiftsOnInTheStoresOrderAndNeedsOne)
{
    const std::vector<RequestShiftChooserController::Shift> shifts{
        {101, u"Opening"_s}, {102, u"Mid"_s}, {103, u"Closing"_s}};
    // Opened without a mode, as the request form uses it: flips are only collected, and done()
    // decides whether they can be handed back.
    RequestShiftChooserController chooser(shifts, {102}, nullptr);
    QSignalSpy finished(&chooser, &RequestShiftChooserController::finished);
    QSignalSpy nothing(&chooser, &RequestShiftChooserController::nothingChosen);
    QSignalSpy cancelled(&chooser, &RequestShiftChooserController::cancelled);
    // The chooser lists all three shifts, not just the chosen one, and the rows are found below by
    // the shift's id written as text.
    ASSERT_EQ(chooser.rows()->rows().size(), 3);
    EXPECT_EQ(chooser.chosen(), (QList<qint64>{102}));

    // Switched on last, listed first: the store's order, not the order of the taps.
    chooser.rows()->toggle(u"103"_s, true);
    // Starting from 102 alone, the three flips leave 103 and 101 on, in that order of switching.
    // The result must still be 101, 103, as the shifts were listed.
    chooser.rows()->toggle(u"101"_s, true);
    chooser.rows()->toggle(u"102"_s, false);
    chooser.done();
    // The count is asserted before the arguments are read, since at(0) on an empty spy would be
    // out of range.
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.at(0).at(0).value<QList<qint64>>(), (QList<qint64>{101, 103}));

    chooser.rows()->toggle(u"101"_s, false);
    chooser.rows()->toggle(u"103"_s, false);
    // With 102 off since before and the other two now off as well, the choice is empty. done()
    // then reports nothingChosen, and finished keeps its single earlier signal.
    chooser.done();
    EXPECT_EQ(nothing.count(), 1) << "every switch off is refused";
    EXPECT_EQ(finished.count(), 1);
    chooser.cancel();
    EXPECT_EQ(cancelled.count(), 1);
}

TEST(RequestShiftChooser, EachFlipModeHandsBackEveryFlipAndKeepsTheLastShiftOn)
{
    const std::vector<RequestShiftChooserController::Shift> shifts{
        {101, u"Opening"_s}, {102, u"Mid"_s}, {103, u"Closing"_s}};
    // In eachFlip mode the choice must stay valid after every flip, because each one is handed
    // back at once and there is no later step at which an empty choice could be refused.
    RequestShiftChooserController chooser(shifts, {101, 102}, RequestShiftChooserController::Mode::eachFlip, nullptr);
    QSignalSpy changed(&chooser, &RequestShiftChooserController::changed);
    QSignalSpy finished(&chooser, &RequestShiftChooserController::finished);
    // Reads the switch itself, beside chosen(), because a refused flip must leave both the list of
    // shifts and the row the user sees unchanged. The row is fetched anew on each call.
    const auto checked = [&chooser](const QString &key) { return chooser.rows()->row(key)->checked; };

    chooser.rows()->toggle(u"101"_s, false);
    ASSERT_EQ(changed.count(), 1) << "a flip counts at once, without Done";
    EXPECT_EQ(changed.at(0).at(0).value<QList<qint64>>(), (QList<qint64>{102}));
    // Only 102 is on at this point, so this flip would leave nothing. It must be undone without a
    // changed signal.
    chooser.rows()->toggle(u"102"_s, false);
    EXPECT_EQ(changed.count(), 1) << "the last shift on is not switched off";
    EXPECT_TRUE(checked(u"102"_s)) << "its switch shows on again";
    EXPECT_EQ(chooser.chosen(), (QList<qint64>{102}));
    // Puts 103 on beside 102, giving 102, 103; that is what allows the same flip of 102 that was
    // refused before to go through next.
    chooser.rows()->toggle(u"103"_s, true);
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.at(1).at(0).value<QList<qint64>>(), (QList<qint64>{102, 103}));
    chooser.rows()->toggle(u"102"_s, false);
    EXPECT_EQ(changed.at(2).at(0).value<QList<qint64>>(), (QList<qint64>{103})) << "with another on, it goes";
    EXPECT_FALSE(checked(u"102"_s));

    // done() still hands back the choice in this mode, here the 103 left by the last flip.
    chooser.done();
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.at(0).at(0).value<QList<qint64>>(), (QList<qint64>{103}));

    // The request form's chooser lets every switch go off until Done.
    RequestShiftChooserController onDone(shifts, {101}, nullptr);
    QSignalSpy onDoneChanged(&onDone, &RequestShiftChooserController::changed);
    // The same flip that eachFlip refuses: here the only shift goes off, chosen() becomes empty
    // and no changed signal is sent.
    onDone.rows()->toggle(u"101"_s, false);
    EXPECT_TRUE(onDone.chosen().isEmpty());
    EXPECT_EQ(onDoneChanged.count(), 0);
}

TEST_F(RequestFormRules, StartAndEndKeepTheirOrderByDayWithoutTimeRanges)
{
    // The steps build on each other, starting from 10 to 12 June: start 15 gives 15 to 15, end 13
    // gives 13 to 13, and end 20 gives 13 to 20 because the order already holds and the start need
    // not move.
    auto form = open(Kind::requestOff, RequestsDetailViewController::Mode::edit);
    form->chooseStart(formJuneAt(15));
    EXPECT_EQ(form->workingCopy().startDate, formJuneAt(15));
    EXPECT_EQ(form->workingCopy().endDate, formJuneAt(15)) << "a start after the end takes the end along, same day";
    form->chooseEnd(formJuneAt(13));
    EXPECT_EQ(form->workingCopy().startDate, formJuneAt(13)) << "an end before the start takes the start along";
    EXPECT_EQ(form->workingCopy().endDate, formJuneAt(13));
    form->chooseEnd(formJuneAt(20));
    EXPECT_EQ(form->workingCopy().startDate, formJuneAt(13));
    EXPECT_EQ(form->workingCopy().endDate, formJuneAt(20));
    EXPECT_TRUE(form->workingCopy().hasEndDateChanged);
    EXPECT_EQ(form->form()->row(u"allDay"_s), nullptr) << "no all-day switch without time ranges";
}

TEST_F(RequestFormRules, WithTimeRangesAStartPastTheEndEndsAnHourLater)
{
    // The permission has to be there before open(), which builds the model, the helper and the
    // form anew.
    auth->clientPermissions.insert(KV_PERM::requestTimeRanges);
    auto form = open(Kind::requestOff, RequestsDetailViewController::Mode::edit);
    // Leaves whole days, so that hours count: the choosers then compare moments and not just days.
    form->setAllDay(false);
    // 14:00 on the 15th lies past the old end, 9:00 on the 12th, so the end moves to 15:00, one
    // hour after the new start.
    form->chooseStart(formJuneAt(15, 14));
    EXPECT_EQ(form->workingCopy().endDate, formJuneAt(15, 15));
    // 13:00 is before the start at 14:00. Unlike the choosers without time ranges, where the start
    // would give way, the end is set back to an hour after the start.
    form->chooseEnd(formJuneAt(15, 13));
    EXPECT_EQ(form->workingCopy().startDate, formJuneAt(15, 14)) << "the start stays; the end follows it";
    EXPECT_EQ(form->workingCopy().endDate, formJuneAt(15, 15));
    ASSERT_NE(form->form()->row(u"allDay"_s), nullptr);
    EXPECT_FALSE(form->form()->row(u"allDay"_s)->checked);
}

TEST_F(RequestFormRules, LatestDayIsAYearForTimeOffSixMonthsOtherwiseAndTheEndOfAnApprovedRequest)
{
    // The expected limits are reckoned in the store's calendar from 1 June 2026: a year for unpaid
    // time off, and six months, to 1 December, for a request to work.
    EXPECT_EQ(open(Kind::unpaidTimeOff, RequestsDetailViewController::Mode::create)->latestDay(),
        clientCalendar(u"America/Chicago"_s).adding(CalendarComponent::year, 1, formJuneAt(1, 0)));
    EXPECT_EQ(open(Kind::requestToWork, RequestsDetailViewController::Mode::create)->latestDay(),
        clientCalendar(u"America/Chicago"_s).adding(CalendarComponent::month, 6, formJuneAt(1, 0)));
    // The limit is the request's own end, 12 June at 9:00, not a span counted from today, although
    // paid time off is a kind of time off too.
    auto approved = open(Kind::paidTimeOff, RequestsDetailViewController::Mode::edit, u"Approved"_s);
    EXPECT_EQ(approved->latestDay(), formJuneAt(12)) << "an approved request can only be shortened";
    // Only its all-day switch and its end take touches.
    EXPECT_FALSE(approved->form()->row(u"start"_s)->enabled);
    EXPECT_TRUE(approved->form()->row(u"end"_s)->enabled);
    EXPECT_FALSE(approved->form()->row(u"status"_s)->enabled);
}

// A request of whole days with times of day ends at the midnight after its last day: an approved one may
// still end on that last day, never on the day after it.
TEST_F(RequestFormRules, AnApprovedWholeDayRequestWithTimesOfDayMayEndOnItsLastDayAtMost)
{
    // Built by hand rather than through open(), whose requests run from 9:00 to 9:00 and so are
    // not whole days by their dates.
    auth->clientPermissions.insert(KV_PERM::requestTimeRanges);
    model = std::make_unique<RequestsModel>(QPointer<KVDataCache>(), nullptr, auth);
    helper = std::make_unique<RequestsHelper>(auth, false);
    older::UserRequestSet request;
    request.requestId = 7;
    request.requestType = Kind::paidTimeOff;
    request.startDate = formJuneAt(10, 0);
    // Midnight on the 13th is the end of the 12th, so this request covers three days: the 10th,
    // 11th and 12th.
    request.endDate = formJuneAt(13, 0);
    RequestsDetailViewController form(
        RequestsDetailViewController::Dependencies{model.get(), helper.get(), &delegate, formJuneAt(1, 0)}, request,
        u"Approved"_s, RequestsDetailViewController::Mode::edit, nullptr);
    // The limit is the start of the last covered day. Taking the stored end as it stands, as for
    // the request ending at 9:00 above, would offer the 13th, a day that was not approved.
    EXPECT_EQ(form.latestDay(), formJuneAt(12, 0));
}

TEST_F(RequestFormRules, TheDateRowsReadAsTheStoreTakesRequests)
{
    // One row of the table: whether the store takes times of day, the request's two moments, and
    // the texts the start and end rows must show for them.
    struct Case {
        const char *name;
        bool timeRanges;
        Instant start;
        Instant end;
        QString startText;
        QString endText;
    };
    // A store without times of day writes weekday and short date in the server's zone; one with them
    // weekday, date, an at sign and the time; a request of whole days its days, the last the one before
    // the midnight it ends at.
    for (const Case &c :
        {Case{"whole days", false, formJuneAt(10), formJuneAt(12), u"Wed, 6/10/26"_s, u"Fri, 6/12/26"_s},
            Case{"times of day", true, formJuneAt(10, 9, 15), formJuneAt(12, 13, 30), u"Wed, Jun 10 @ 9:15AM"_s,
                u"Fri, Jun 12 @ 1:30PM"_s},
            Case{"all day by its dates", true, formJuneAt(10, 0), formJuneAt(13, 0), u"Jun 10, 2026"_s,
                u"Jun 12, 2026"_s}}) {
        SCOPED_TRACE(c.name);
        // The permission set lives in the fixture and is carried from one round to the next, so it
        // is set or cleared each time; the rows of the table can then stand in any order.
        if (c.timeRanges)
            auth->clientPermissions.insert(KV_PERM::requestTimeRanges);
        else
            auth->clientPermissions.erase(KV_PERM::requestTimeRanges);
        // The form of the round before went out of scope with its loop body, so no form is left
        // pointing at the model and helper replaced here.
        model = std::make_unique<RequestsModel>(QPointer<KVDataCache>(), nullptr, auth);
        helper = std::make_unique<RequestsHelper>(auth, false);
        older::UserRequestSet request;
        request.requestId = 7;
        request.requestType = Kind::requestOff;
        request.startDate = c.start;
        request.endDate = c.end;
        RequestsDetailViewController form(
            RequestsDetailViewController::Dependencies{model.get(), helper.get(), &delegate, formJuneAt(1, 0)}, request,
            std::nullopt, RequestsDetailViewController::Mode::view, nullptr);
        // A missing row would be a null pointer in the next line, so the round stops here instead.
        ASSERT_TRUE(form.form()->row(u"start"_s));
        EXPECT_EQ(form.form()->row(u"start"_s)->value, c.startText);
        EXPECT_EQ(form.form()->row(u"end"_s)->value, c.endText);
    }
}

TEST_F(RequestFormRules, DeniedRequestsAreReadOnlyAndTheCreateMenuFollowsThePermissions)
{
    // Both requests are paid time off opened in the same mode, so the status alone makes the
    // difference between a form that can be edited and one that cannot.
    auto denied = open(Kind::paidTimeOff, RequestsDetailViewController::Mode::view, u"Denied"_s);
    EXPECT_FALSE(denied->canEdit());
    EXPECT_FALSE(denied->canDelete());
    auto pending = open(Kind::paidTimeOff, RequestsDetailViewController::Mode::view, u"PendingApproval"_s);
    EXPECT_TRUE(pending->canEdit());
    // edit() switches the open form over in place. The start row becomes enabled, as it would not
    // for an approved request.
    pending->edit();
    EXPECT_EQ(pending->mode(), RequestsDetailViewController::Mode::edit);
    EXPECT_TRUE(pending->form()->row(u"start"_s)->enabled);

    // Clears the store's permissions only; the employee keeps all three, and unpaid time off,
    // requests to work and requests off remain creatable.
    auth->clientPermissions.clear();
    RequestsHelper noPaid(auth, false);
    EXPECT_EQ(noPaid.creatableKinds(), (std::vector<Kind>{Kind::unpaidTimeOff, Kind::requestToWork, Kind::requestOff}));
    // The helper's second argument takes both kinds of time off away, even unpaid time off, for
    // which the employee has the permission. The kind then has no text either. A null QString
    // equals any empty one, so the last check is about emptiness.
    RequestsHelper borrowed(auth, true);
    EXPECT_EQ(borrowed.creatableKinds(), (std::vector<Kind>{Kind::requestToWork, Kind::requestOff}));
    EXPECT_EQ(borrowed.stringForRequestType(Kind::unpaidTimeOff), QString());
}

TEST_F(RequestFormRules, DeleteIsOfferedForEveryRequestButADeniedOneAndHandsItToTheList)
{
    // Approved time off may be taken back from the form as from the list; the server may still refuse it.
    struct DeleteCase {
        // A status of nullopt is used for the kinds given without an approval; offered is expected
        // both of canDelete() and of what trash() leads to.
        Kind kind;
        std::optional<QString> status;
        bool offered;
    };
    const std::vector<DeleteCase> cases{{Kind::paidTimeOff, u"PendingApproval"_s, true},
        {Kind::paidTimeOff, u"Approved"_s, true}, {Kind::unpaidTimeOff, u"Approved"_s, true},
        {Kind::paidTimeOff, u"Denied"_s, false}, {Kind::requestToWork, std::nullopt, true},
        {Kind::requestOff, std::nullopt, true}};
    for (const DeleteCase &c : cases) {
        SCOPED_TRACE(int(c.kind));
        SCOPED_TRACE(c.status.value_or(u"none"_s).toStdString());
        // The delegate is the fixture's and serves every row, so an earlier row's deletion would
        // otherwise be counted here.
        delegate.deleted.clear();
        auto form = open(c.kind, RequestsDetailViewController::Mode::view, c.status);
        EXPECT_EQ(form->canDelete(), c.offered);
        // Called even where deletion is not offered: trash() must then show no alert and hand
        // nothing on, rather than rely on its button being hidden.
        form->trash();
        EXPECT_EQ(form->alerts()->isVisible(), c.offered);
        // The deletion goes through the alert. Choice 1 is the one after which the delegate must
        // hold exactly one request.
        if (form->alerts()->isVisible())
            form->alerts()->trigger(1);
        ASSERT_EQ(delegate.deleted.size(), c.offered ? 1U : 0U);
    }
    // Deletion belongs to the view mode: the same approved request that offers it there does not
    // while it is being edited, and a request being created has nothing to delete yet.
    EXPECT_FALSE(open(Kind::paidTimeOff, RequestsDetailViewController::Mode::create)->canDelete());
    EXPECT_FALSE(open(Kind::paidTimeOff, RequestsDetailViewController::Mode::edit, u"Approved"_s)->canDelete());
}

TEST_F(RequestFormRules, SelectedHoursCountWholeStoreDaysTimesTheDefaultOrTheWholeHours)
{
    RequestsHelper rules(auth, false);
    older::KVRequestTypeInfoDTO type;
    // Eight hours a day for whole days: from the 10th at 0:00 to the 12th at 23:59 are three store
    // days, so 3 × 8 = 24.
    type.defaultHoursValue = 8;
    older::UserRequestSet request;
    request.startDate = formJuneAt(10, 0);
    request.endDate = formJuneAt(12, 23, 59);
    EXPECT_EQ(rules.totalSelectedHours(request, true, type), 24);
    // Not all day, so the default plays no part: 9:00 to 13:30 are four and a half hours, and the
    // half is dropped to give 4.
    request.startDate = formJuneAt(10, 9);
    request.endDate = formJuneAt(10, 13, 30);
    EXPECT_EQ(rules.totalSelectedHours(request, false, type), 4);
    EXPECT_EQ(RequestsHelper::stringForShifts({}, {}), u"All Day"_s);
}

/** The form over the demo store, signed in as the demo employee. */
class RequestFormOverHttp : public testing::Test {
protected:
    // The order matters: routes are registered first, then the server listens, then the app starts
    // against it and signs in. The model is built last, from parts of the launched graph. A failed
    // assertion here keeps the test body from running.
    void SetUp() override
    {
        testserver::registerDefaultRoutes(server);
        testserver::registerDemoRoutes(server);
        ASSERT_TRUE(server.listen());
        // Runs after the demo routes are in place and before the app asks for anything, so an
        // override can change what the store serves for this sign-in.
        beforeSignIn();
        const auto *info = testing::UnitTest::GetInstance()->current_test_info();
        ASSERT_TRUE(app.launch(server, u"timeoffform-"_s + QString::fromLatin1(info->name())));
        ASSERT_TRUE(app.signIn(u"eric.employee"_s, u"Harbour-Demo-2"_s));
        AppGraph &graph = *app.graph;
        auth = graph.registry().resolve<AuthorizationProtocol>();
        model = std::make_unique<RequestsModel>(QPointer<KVDataCache>(graph.dataCache()),
            std::make_shared<TimeOffCacheLayer>(graph.network(), graph.session()), auth);
        helper = std::make_unique<RequestsHelper>(auth, false);
        // Waits for the requests, reason types and blocked days, because the tests and open() read
        // them from the model straight away.
        await(model->loadData());
    }

    // The model goes first, since its cache layer works with the network and session of the app
    // that is shut down next. After a failed SetUp() the model may still be null, and resetting it
    // then does nothing.
    void TearDown() override
    {
        model.reset();
        app.shutDown();
    }

    /** What a store unlike the demo's serves before the employee signs in. */
    virtual void beforeSignIn() {}

    // Opens the form on a request the model lists, with the status the model gives it. An unknown
    // id fails the test and returns null, so callers check the pointer before using it.
    std::unique_ptr<RequestsDetailViewController> open(std::int64_t id, RequestsDetailViewController::Mode mode)
    {
        for (const auto &request : model->requests())
            if (request->requestId == id)
                return std::make_unique<RequestsDetailViewController>(
                    RequestsDetailViewController::Dependencies{model.get(), helper.get(), &delegate, std::nullopt},
                    *request, model->statusOf(*request), mode, nullptr);
        ADD_FAILURE() << "no request " << id;
        return nullptr;
    }

    // Returns a copy, which stays usable after the model loads its list again; nullopt means that
    // the id is not listed, which is how a deletion is checked.
    [[nodiscard]] std::optional<older::UserRequestSet> listed(std::int64_t id) const
    {
        for (const auto &request : model->requests())
            if (request->requestId == id)
                return *request;
        return std::nullopt;
    }

    // Declared first and so destroyed last: the server is still there while the app and the model
    // go.
    testserver::TestServer server;
    LaunchedGraph app;
    std::shared_ptr<AuthorizationProtocol> auth;
    std::unique_ptr<RequestsModel> model;
    std::unique_ptr<RequestsHelper> helper;
    RecordingRequestsDelegate delegate;
};

TEST_F(RequestFormOverHttp, ASaveInPlaceChecksTheMinimumAndTheBalanceLikeEveryOtherSave)
{
    // The approved vacation day; as sick leave over three days it asks 24 hours of a 12.125-hour balance.
    auto form = open(9821, RequestsDetailViewController::Mode::view);
    ASSERT_TRUE(form);
    ASSERT_TRUE(form->canEdit());
    form->edit();
    older::KVRequestTypeInfoDTO sick;
    // The type is looked up by name because its id and limits come from the server. If no type
    // matches, sick keeps an empty typeID and the assertion below stops the test.
    for (const auto &type : model->timeOffTypeInfo())
        if (type.name == u"Sick"_s)
            sick = type;
    ASSERT_TRUE(sick.typeID);
    form->chooseReasonType(sick);
    // Two days and an hour after the start. If the start is a midnight, an end exactly 48 hours
    // later would only close the second day; the extra hour carries the request into the third.
    form->chooseEnd(form->workingCopy().startDate->addingSeconds(2 * 86400 + 3600));
    // done() checks before it hands anything over, so a refusal shows as an alert with the
    // delegate still empty.
    form->done();
    EXPECT_TRUE(delegate.updated.empty()) << "nothing is saved past the balance";
    EXPECT_TRUE(form->alerts()->isVisible());
    EXPECT_TRUE(form->alerts()->message().startsWith(u"Request exceeds the available hours for Sick"_s))
        << form->alerts()->message().toStdString();
}

TEST_F(RequestFormOverHttp, CreateChangeAndDeleteARequestOfEachKind)
{
    for (const Kind kind : {Kind::unpaidTimeOff, Kind::paidTimeOff, Kind::requestToWork, Kind::requestOff}) {
        SCOPED_TRACE(int(kind));
        // Takes the created sets of this round only. The later change goes to the fixture's
        // delegate, because that is the one open() gives its forms.
        RecordingRequestsDelegate writes;
        RequestsDetailViewController create(
            RequestsDetailViewController::Dependencies{model.get(), helper.get(), &writes, std::nullopt},
            model->defaultRequestForRequestType(kind), std::nullopt, RequestsDetailViewController::Mode::create,
            nullptr);
        // The checks follow what is filled in step by step: without a reason Done is off for every
        // kind, and with one it is still off for paid time off until a type is chosen.
        EXPECT_FALSE(create.doneEnabled()) << "the store requires comments";
        create.setReason(u"Planned ahead"_s);
        if (kind == Kind::paidTimeOff) {
            EXPECT_FALSE(create.doneEnabled()) << "a paid request names its reason type";
            create.chooseReasonType(model->timeOffTypeInfo().front());
            EXPECT_TRUE(create.showsBalances());
        } else {
            EXPECT_FALSE(create.showsBalances());
        }
        ASSERT_TRUE(create.doneEnabled());
        create.done();
        ASSERT_EQ(writes.created.size(), 1u);
        // done() only filled the delegate; this call is what sends the request to the server, as
        // the list would.
        await(model->createRequest(writes.created.front()));
        await(model->loadData());
        // The id is found by loading the list again and matching reason and kind. Each round
        // changes the reason and then deletes its request, so an earlier round leaves no second
        // match.
        std::optional<std::int64_t> createdId;
        for (const auto &request : model->requests())
            if (request->reason == u"Planned ahead"_s && request->requestType == kind)
                createdId = request->requestId;
        ASSERT_TRUE(createdId) << "the new request is listed";

        auto change = open(*createdId, RequestsDetailViewController::Mode::view);
        ASSERT_TRUE(change && change->canEdit());
        change->edit();
        change->setReason(u"Changed plans"_s);
        change->done();
        ASSERT_EQ(delegate.updated.size(), 1u);
        // Sends the changed set, then the delegate is emptied because the next round again expects
        // exactly one update.
        await(model->updateRequest(delegate.updated.back()));
        delegate.updated.clear();
        await(model->loadData());
        ASSERT_TRUE(listed(*createdId));
        EXPECT_EQ(listed(*createdId)->reason, u"Changed plans"_s);

        // The list holds requests in the form they are read in, so writeModelOf() first turns this
        // one into the set that deleteRequest() takes. The reload that follows shows that the
        // server dropped it too.
        await(model->deleteRequest(model->writeModelOf(*listed(*createdId))));
        await(model->loadData());
        EXPECT_FALSE(listed(*createdId)) << "the deleted request is gone";
    }
}

/** The form at a store that takes whole days only, where the form itself checks overlaps. */
class RequestFormInWholeDays : public RequestFormOverHttp {
protected:
    // Replaces the profile while SetUp() is still ahead of the sign-in; changed afterwards, it
    // would come too late for the permissions the app has already read.
    void beforeSignIn() override { serveDemoProfileWithoutTimeRanges(server); }
};

TEST_F(RequestFormInWholeDays, ARequestOffOnTheBlockedDayIsRefusedAndARequestToWorkIsNot)
{
    // Makes sure the changed profile is in force, since the overlap check under test is the form's
    // own at stores without time ranges.
    ASSERT_FALSE(helper->useTimeRanges());
    ASSERT_EQ(model->blockedRequests().size(), 1u);
    // A copy, so the day stays at hand whatever the model does with its list afterwards.
    const older::BlockedRequestSet inventory = model->blockedRequests().front();
    ASSERT_TRUE(inventory.startDate);
    // The approved vacation may fall next to the inventory day: the blocked day alone decides here.
    model->removeRequests({9821});
    for (const Kind kind : {Kind::requestOff, Kind::requestToWork}) {
        SCOPED_TRACE(int(kind));
        RecordingRequestsDelegate writes;
        RequestsDetailViewController create(
            RequestsDetailViewController::Dependencies{model.get(), helper.get(), &writes, std::nullopt},
            model->defaultRequestForRequestType(kind), std::nullopt, RequestsDetailViewController::Mode::create,
            nullptr);
        // Moves the request onto the blocked day; everything else stays as the model proposes it
        // for the kind.
        create.chooseStart(*inventory.startDate);
        create.setReason(u"Inventory day"_s);
        // Done is enabled for both kinds although one will be refused: the overlap is checked when
        // done() runs, not while the form is being filled in.
        ASSERT_TRUE(create.doneEnabled());
        // The spy must be connected before done(), because a signal sent earlier would not be
        // recorded.
        QSignalSpy closed(&create, &RequestsDetailViewController::closeRequested);
        create.done();
        if (kind == Kind::requestOff) {
            EXPECT_TRUE(writes.created.empty()) << "nothing is sent";
            EXPECT_TRUE(closed.isEmpty()) << "the form stays open";
            EXPECT_TRUE(create.alerts()->isVisible());
            EXPECT_EQ(create.alerts()->message(),
                u"No available shift to request due to a blocked day and/or an existing request."_s);
        } else {
            EXPECT_EQ(writes.created.size(), 1u) << "a request to work ignores blocked days";
            EXPECT_EQ(closed.size(), 1);
            EXPECT_FALSE(create.alerts()->isVisible());
        }
    }
}

} // namespace
} // namespace kv::test
