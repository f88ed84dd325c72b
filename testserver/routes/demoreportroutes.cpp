/*
 * Answers the demo store's labour reports and the log book's counters. The report figures are
 * computed from the date alone and the server's today, so the range report and the report by day
 * agree without stored data. Both report routes check the pod and store first, then the range, and
 * then add up demoReportDay for each date into XML. The dashboard instead counts what other demo
 * modules hold at the moment of the request and answers in JSON.
 */
#include "testserver/routes/demoroutes.h"

#include "testserver/routes/authdirectory.h"
#include "testserver/routes/demomessages.h"
#include "testserver/routes/demoshifts.h"
#include "testserver/routes/demostate.h"
#include "testserver/routes/olderroad.h"
#include "testserver/routes/todobook.h"
#include "testserver/testserver.h"
#include "testserver/serverclock.h"

#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QTimeZone>

#include <array>

using namespace Qt::StringLiterals;

namespace kv::testserver {

namespace {

/** One labour category's day at the demo store: minutes and pay, scheduled and worked. */
struct DemoReportCategory {
    // Null in a value-initialised element; demoLaborDetail fills it from the first day it adds.
    const char16_t *name;
    double scheduledMinutes;
    double actualMinutes;
    double scheduledPay;
    double actualPay;
};

/** The demo store's day: its sales and each category's labour, varying by weekday. */
struct DemoReportDay {
    QDate date;
    double projectedSales = 0;
    // Stays 0 for days after the server's today, which demoReportPercent has to cope with.
    double actualSales = 0;
    double lastYearSales = 0;
    // Each day lists its categories in the same order, because demoLaborDetail adds them up by
    // index.
    std::array<DemoReportCategory, 3> categories{};
};

DemoReportDay demoReportDay(QDate date)
{
    // Busier towards the weekend; the days not yet over have no actual figures.
    const int weekday = date.dayOfWeek();
    // Runs from 1.12 on Monday to 1.84 on Sunday.
    const double busy = 1.0 + 0.12 * weekday;
    // Today counts as worked, with the figures of a full day.
    const bool worked = date <= serverToday();
    DemoReportDay day;
    day.date = date;
    day.projectedSales = 4200 * busy;
    // On a past Tuesday the factor is 1.24, so 4200 * 1.24 = 5208 is projected and 5208 * 1.06 =
    // 5520.48 sold. Odd weekdays fall short of the projection by 6 percent.
    day.actualSales = worked ? day.projectedSales * (weekday % 2 == 0 ? 1.06 : 0.94) : 0;
    day.lastYearSales = day.projectedSales * 0.97;
    // Takes daily hours before the weekday factor, pay per hour, and the ratio of worked to
    // scheduled time. Tuesday's kitchen has 24 * 1.24 * 60 = 1785.6 scheduled minutes, so 29.76
    // hours at 16.50 cost 491.04.
    const auto category = [&](const char16_t *name, double hours, double rate, double over) {
        const double scheduled = hours * busy * 60;
        const double actual = worked ? scheduled * over : 0;
        return DemoReportCategory{name, scheduled, actual, scheduled / 60 * rate, actual / 60 * rate};
    };
    // A ratio above 1 means more time worked than scheduled: the kitchen on Wednesday and
    // Saturday, the front counter daily, the drive-thru on odd weekdays.
    day.categories = {category(u"Kitchen", 24, 16.5, weekday % 3 == 0 ? 1.08 : 0.97),
        category(u"Front Counter", 30, 14.25, 1.02), category(u"Drive-Thru", 16, 15, weekday % 2 == 0 ? 0.95 : 1.04)};
    return day;
}

// Writes two decimals with a point, whatever the locale. Rounding happens here alone, so sums are
// built from the unrounded values.
QString demoReportNumber(double value)
{
    return QString::number(value, 'f', 2);
}

// Without sales the share is 0.00 instead of a division by zero. Otherwise 491.04 of 5208 gives
// 9.43.
QString demoReportPercent(double pay, double sales)
{
    return demoReportNumber(sales > 0 ? pay / sales * 100 : 0);
}

/** A category's element of a report answer, its percentages shares of the given sales. */
QString demoReportCategoryXml(const DemoReportCategory &c, double projected, double actual)
{
    // Scheduled pay is measured against projected sales and actual pay against actual sales. Names
    // go in unescaped, so they must not contain characters that XML reserves.
    return u"<laborCatData><laborCategoryName>"_s + QString::fromUtf16(c.name)
        + u"</laborCategoryName><scheduledMinutes>"_s + demoReportNumber(c.scheduledMinutes)
        + u"</scheduledMinutes><actualMinutes>"_s + demoReportNumber(c.actualMinutes)
        + u"</actualMinutes><scheduledPay>"_s + demoReportNumber(c.scheduledPay) + u"</scheduledPay><actualPay>"_s
        + demoReportNumber(c.actualPay) + u"</actualPay><scheduledLaborPercent>"_s
        + demoReportPercent(c.scheduledPay, projected) + u"</scheduledLaborPercent><actualLaborPercent>"_s
        + demoReportPercent(c.actualPay, actual) + u"</actualLaborPercent></laborCatData>"_s;
}

/** The range the path asks for, as the older road writes it (M.d.yyyy); none when it is not one. */
std::optional<std::pair<QDate, QDate>> demoReportRange(const Request &request)
{
    // Reads 3.5.2024 as 5 March 2024; other text gives an invalid date. Equal ends make a one-day
    // report, and ends 62 days apart still pass, so a report spans up to 63 days.
    const QDate start = QDate::fromString(request.param(u"start"_s), u"M.d.yyyy"_s);
    const QDate end = QDate::fromString(request.param(u"end"_s), u"M.d.yyyy"_s);
    // The report covers at most about a month.
    if (!start.isValid() || !end.isValid() || end < start || start.daysTo(end) > 62)
        return std::nullopt;
    return std::pair{start, end};
}

/** A refusal unless the report is asked for the session's own store by its pod. */
std::optional<Response> unlessDemoReportStore(const AuthDirectory &dir, const Request &request)
{
    if (auto refused = unlessUsersPod(dir, request))
        return refused;
    const auto session = AuthDirectory::splitSessionUser(request.user);
    // The store number is compared as text, so the path must write it without leading zeros.
    if (!session || request.param(u"client"_s) != QString::number(session->second))
        return xmlEnvelope(false, u"Not a store of this session"_s);
    return std::nullopt;
}

// Sums the whole range into one answer. It relies on start not being after end, which
// demoReportRange ensures.
Response demoLaborDetail(const QDate start, const QDate end)
{
    double projected = 0;
    double actual = 0;
    double lastYear = 0;
    std::array<DemoReportCategory, 3> sums{};
    // The end date is included.
    for (QDate date = start; date <= end; date = date.addDays(1)) {
        const DemoReportDay day = demoReportDay(date);
        projected += day.projectedSales;
        actual += day.actualSales;
        lastYear += day.lastYearSales;
        for (std::size_t i = 0; i < sums.size(); ++i) {
            sums[i].name = day.categories[i].name;
            sums[i].scheduledMinutes += day.categories[i].scheduledMinutes;
            sums[i].actualMinutes += day.categories[i].actualMinutes;
            sums[i].scheduledPay += day.categories[i].scheduledPay;
            sums[i].actualPay += day.categories[i].actualPay;
        }
    }
    // Needs the finished sums: each category's percentage is a share of the whole range's sales,
    // so no category can be written while days are still being added.
    DemoReportCategory all{u"", 0, 0, 0, 0};
    QString categories;
    for (const DemoReportCategory &c : sums) {
        all.scheduledMinutes += c.scheduledMinutes;
        all.actualMinutes += c.actualMinutes;
        all.scheduledPay += c.scheduledPay;
        all.actualPay += c.actualPay;
        categories += demoReportCategoryXml(c, projected, actual);
    }
    // The bean closes itself and the categories follow as its siblings, whereas the report by day
    // nests them inside each day's element.
    const QString body = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><envelope><success>true</success>"
                         u"<laborReportBean actualMinutes=\""_s
        + demoReportNumber(all.actualMinutes) + u"\" scheduledMinutes=\""_s + demoReportNumber(all.scheduledMinutes)
        + u"\" actualPay=\""_s + demoReportNumber(all.actualPay) + u"\" scheduledPay=\""_s
        + demoReportNumber(all.scheduledPay) + u"\" sales=\""_s + demoReportNumber(actual) + u"\" projectedSales=\""_s
        + demoReportNumber(projected) + u"\" lastYearSales=\""_s + demoReportNumber(lastYear)
        + u"\" actualLaborPercent=\""_s + demoReportPercent(all.actualPay, actual) + u"\" scheduledLaborPercent=\""_s
        + demoReportPercent(all.scheduledPay, projected) + u"\"/>"_s + categories + u"</envelope>"_s;
    return Response::xml(body.toUtf8());
}

Response demoLaborDetailByDay(const QDate start, const QDate end)
{
    QString points;
    for (QDate date = start; date <= end; date = date.addDays(1)) {
        const DemoReportDay day = demoReportDay(date);
        // Starts from zero for each date, so nothing carries over from the day before.
        DemoReportCategory all{u"", 0, 0, 0, 0};
        for (const DemoReportCategory &c : day.categories) {
            all.scheduledMinutes += c.scheduledMinutes;
            all.actualMinutes += c.actualMinutes;
            all.scheduledPay += c.scheduledPay;
            all.actualPay += c.actualPay;
        }
        // The day's categories, each a share of the day's sales.
        QString categories;
        for (const DemoReportCategory &c : day.categories)
            categories += demoReportCategoryXml(c, day.projectedSales, day.actualSales);
        // Totals are attributes and the date is a child element after the categories, written as
        // yyyy.MM.dd although the path uses another form. Last year's sales are not part of this
        // report.
        points += u"<rawAggDataBean actualMinutes=\""_s + demoReportNumber(all.actualMinutes)
            + u"\" scheduledMinutes=\""_s + demoReportNumber(all.scheduledMinutes) + u"\" actualPay=\""_s
            + demoReportNumber(all.actualPay) + u"\" scheduledPay=\""_s + demoReportNumber(all.scheduledPay)
            + u"\" sales=\""_s + demoReportNumber(day.actualSales) + u"\" projectedSales=\""_s
            + demoReportNumber(day.projectedSales) + u"\" actualLaborPercent=\""_s
            + demoReportPercent(all.actualPay, day.actualSales) + u"\" scheduledLaborPercent=\""_s
            + demoReportPercent(all.scheduledPay, day.projectedSales) + u"\">"_s + categories + u"<date>"_s
            + date.toString(u"yyyy.MM.dd"_s) + u"</date></rawAggDataBean>"_s;
    }
    return Response::xml(
        (u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><envelope><success>true</success>"_s + points + u"</envelope>"_s)
            .toUtf8());
}

/** What is due by a moment: overdue once it has passed, else due today when it falls on the store's today. */
struct DemoDashboardDue {
    qint64 today = 0;
    qint64 overdue = 0;

    // An item falls into one counter at most. At 15:00, one due at 09:00 today is overdue, one due
    // at 18:00 counts for today, and one due tomorrow counts for neither. An item due exactly now
    // is not yet overdue.
    void count(qint64 dueMillis, qint64 nowMillis, const QDate &storeToday, const QTimeZone &zone)
    {
        if (dueMillis < nowMillis)
            ++overdue;
        else if (QDateTime::fromMSecsSinceEpoch(dueMillis, zone).date() == storeToday)
            ++today;
    }
};

/**
 * The log book's counters for the caller, read from what the demo's modules hold now, so each card agrees
 * with the module it opens: the caller's open to-dos and the store's open follow-ups due today or overdue,
 * today's daily task lists, the store's events of the seven days from today and the caller's unread
 * messages. The logs' counters stay fixed.
 */
QJsonObject demoDashboardCounters(TestServer &server, qint64 caller)
{
    // The store's midnight decides what today is: at 03:00 UTC it is still the evening before in
    // New York.
    const QTimeZone zone("America/New_York");
    const QDate today = serverToday(zone);
    // Read once, so the to-dos, follow-ups and task lists are measured against the same moment.
    const qint64 now = serverNowMSecs();

    // Stays at zero when the server has no to-do book. A to-do without a status reads as 0 and is
    // counted as open.
    DemoDashboardDue toDos;
    if (const ToDoBook *book = ToDoBook::of(server))
        for (const QJsonValue &toDo : book->all())
            if (toDo[u"assigneeId"_s].toInteger() == caller && toDo[u"status"_s].toInt() != 2)
                toDos.count(toDo[u"dueDate"_s].toInteger(), now, today, zone);

    DemoDashboardDue followUps;
    // Any status other than the exact text Complete counts as open, a missing one included.
    for (const QJsonValue &followUp : demoTaskListFollowUps(server))
        if (followUp[u"status"_s].toString() != u"Complete"_s)
            followUps.count(followUp[u"dueDate"_s].toInteger(), now, today, zone);

    // Each daily list is either complete or incomplete. Overdue lists are a part of the incomplete
    // ones, while optional ones are counted independently and may be in either group.
    qint64 listsComplete = 0;
    qint64 listsIncomplete = 0;
    qint64 listsOverdue = 0;
    qint64 listsOptional = 0;
    for (const QJsonValue &list : demoTodaysTaskLists(server)) {
        if (list[u"scheduleType"_s].toString() != u"Day"_s)
            continue;
        // A single unfinished task makes the list incomplete; a missing count reads as 0 and makes
        // it complete.
        const bool open = list[u"incomplete"_s].toInt() > 0;
        (open ? listsIncomplete : listsComplete) += 1;
        // A finished list is not overdue, even when its time has passed.
        listsOverdue += open && list[u"dayToTime"_s].toInteger() < now ? 1 : 0;
        listsOptional += list[u"optional"_s].toInt() > 0 ? 1 : 0;
    }

    const DemoState *messages = demoMessages(server);
    // The events are asked for from today to today plus 6, which is seven days with both ends
    // counted. Without a message state the unread count is 0.
    return QJsonObject{{u"FollowUpToday"_s, followUps.today}, {u"FollowUpOverdue"_s, followUps.overdue},
        {u"TodoToday"_s, toDos.today}, {u"TodoOverdue"_s, toDos.overdue}, {u"TaskListOverdue"_s, listsOverdue},
        {u"TaskListComplete"_s, listsComplete}, {u"TaskListIncomplete"_s, listsIncomplete},
        {u"TaskListOptional"_s, listsOptional}, {u"CalendarEvents"_s, demoEventCount(server, today, today.addDays(6))},
        {u"MessagesUnread"_s, messages ? demoUnreadMessages(*messages, caller) : 0}, {u"DailyLogUnread"_s, 3},
        {u"DailyLogReplyUnread"_s, 1}, {u"StaffJournalUnread"_s, 2}, {u"StaffJournalReplyUnread"_s, 5}};
}

} // namespace

void registerDemoReports(TestServer &server)
{
    // The handlers keep this pointer, so the directory must live as long as the routes.
    AuthDirectory *dir = &AuthDirectory::ensure(server);
    using Access = TestServer::Access;
    server.addRoute(
        Method::Get, u"/kv/rest/data/client/{client}/labor_detail/{start}/{end}/"_s,
        [dir](const Request &request) {
            // Comes before the range check, so a request for another store is refused as such even
            // when its dates are malformed.
            if (auto refused = unlessDemoReportStore(*dir, request))
                return *refused;
            const auto range = demoReportRange(request);
            if (!range)
                return Response::error(400, u"BAD_PATH"_s, u"Expected a date range"_s);
            return demoLaborDetail(range->first, range->second);
        },
        Access::Protected);
    server.addRoute(
        Method::Get, u"/kv/rest/data/client/{client}/labor_detail_by_day/{start}/{end}/"_s,
        [dir](const Request &request) {
            if (auto refused = unlessDemoReportStore(*dir, request))
                return *refused;
            const auto range = demoReportRange(request);
            if (!range)
                return Response::error(400, u"BAD_PATH"_s, u"Expected a date range"_s);
            return demoLaborDetailByDay(range->first, range->second);
        },
        Access::Protected);
    // The log book's counters of the demo store, for the signed-in user.
    TestServer *srv = &server;
    // The path names no store, so the pod check alone applies here. The counters are computed anew
    // for each request, which is why the handler keeps a pointer to the server.
    server.addRoute(
        Method::Get, u"/kv/rest/qtl/dashboard"_s,
        [dir, srv](const Request &request) {
            if (auto refused = unlessUsersPod(*dir, request))
                return *refused;
            return Response::json(demoDashboardCounters(*srv, demoCaller(request, *dir)));
        },
        Access::Protected);
}

} // namespace kv::testserver
