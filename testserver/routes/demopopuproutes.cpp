/*
 * Serves the steps a demo user passes after signing in: the terms of use, one welcome message and,
 * for the employee, one corrected punch. Each step pairs a route that tells whether something is
 * pending with a route that records it as done. The handlers share one DemoPopUpState, whose sets
 * hold user names, so a step finished by one user stays open for another. Handlers that use this
 * state run their header and pod checks first and touch it after these pass.
 */
#include "testserver/routes/demoroutes.h"

#include "testserver/routes/authdirectory.h"
#include "testserver/routes/olderroad.h"
#include "testserver/testserver.h"
#include "testserver/serverclock.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QSet>
#include <QTimeZone>

#include <memory>

using namespace Qt::StringLiterals;

namespace kv::testserver {

// What the demo employee still has to get through after signing in; each part is done once per server
// run, so the sequence shows at the first sign-in only.
struct DemoPopUpState {
    // Guards all three sets. demoPopUpHas and demoPopUpMark take it, so handlers should reach the
    // sets through them and not directly.
    QMutex lock;
    QSet<QString> acceptedTerms;
    QSet<QString> readMessages;
    QSet<QString> acknowledgedPunchEdits;
};

namespace {

// The id sent with the pending punch and expected back in the acknowledgement; the current punch
// is sent with this id minus one.
constexpr qint64 demoPopUpPunchEditId = 7700001;

/** The one message each demo user finds after signing in: the employee's from the manager, hers from the district. */
struct DemoPopUpMessage {
    // Compared exactly, including case, with the name part of the session user.
    const char16_t *user;
    // Sent as pForm, and expected back in the path when the message is reported as viewed.
    qint64 id;
    const char16_t *title;
    // Must be the path of a page route registered below, since the client is sent here for the
    // text.
    const char16_t *page;
};

// The lookup stops at the first match, so a second row for the same user would not be found.
constexpr DemoPopUpMessage demoPopUpMessages[] = {
    {u"eric.employee", 7710, u"Welcome to the demo store", u"/kv/jsp/preload/demo/welcome.html"},
    {u"maria.manager", 7711, u"Welcome to your demo store", u"/kv/jsp/preload/demo/manager-welcome.html"},
};

// The pointer leads into the constant table and stays valid for the whole run; it is null for a
// user without a message.
const DemoPopUpMessage *demoPopUpMessageOf(const QString &user)
{
    for (const DemoPopUpMessage &message : demoPopUpMessages)
        if (user == QStringView(message.user))
            return &message;
    return nullptr;
}

// The body goes in as finished markup without escaping, so callers write entities such as &mdash;
// themselves.
QByteArray demoPopUpPage(const QByteArray &body)
{
    return "<html><head><meta name='viewport' content='width=device-width'></head>"
           "<body style='font-family: sans-serif; padding: 16px; color: #222'>"
        + body + "</body></html>";
}

// The signed-in user's name, from the access token's user.
QString demoPopUpUser(const Request &request)
{
    // An empty name means the session user could not be split; it matches no row of the message
    // table.
    const auto session = AuthDirectory::splitSessionUser(request.user);
    return session ? session->first : QString();
}

// The headers of the newer profile road's JSON calls.
std::optional<Response> demoPopUpJsonHeaders(const Request &request)
{
    // The first header that does not fit decides the refusal; an empty result means both passed.
    if (auto refused = unlessHeader(request, "Content-Type", "application/json"))
        return refused;
    return unlessHeader(request, "Accept", "application/json");
}

// The pointer to member picks the set, so one locking function serves all three steps.
bool demoPopUpHas(DemoPopUpState &state, QSet<QString> DemoPopUpState::*set, const QString &user)
{
    const QMutexLocker locked(&state.lock);
    return (state.*set).contains(user);
}

// Inserting a name already present changes nothing, so a repeated request does no harm.
void demoPopUpMark(DemoPopUpState &state, QSet<QString> DemoPopUpState::*set, const QString &user)
{
    const QMutexLocker locked(&state.lock);
    (state.*set).insert(user);
}

// Yesterday's closing shift, clocked out late and corrected by the manager.
QJsonArray demoPopUpPunchEdits()
{
    // Taken from the server's today at each request, so the corrected shift stays one day old
    // however long the server runs.
    const QDate day = serverToday().addDays(-1);
    // The business date travels as an array of year, month and day, unlike the creation time,
    // which is text.
    const QJsonArray businessDate{day.year(), day.month(), day.day()};
    const QString created = day.addDays(1).toString(u"yyyy-MM-dd"_s) + u"T08:15"_s;
    // The figures belong together: 14:00 to 22:00 is 8 hours, and 8 * 16.50 = 132.00. Change the
    // times, hours and pay as one.
    const QJsonObject pending{{u"id"_s, demoPopUpPunchEditId}, {u"createTime"_s, created}, {u"inTime"_s, u"14:00"_s},
        {u"outTime"_s, u"22:00"_s}, {u"inBusinessDate"_s, businessDate}, {u"jobName"_s, u"Cashier"_s},
        {u"totalHours"_s, 8.0}, {u"totalPay"_s, 132.0}, {u"changeType"_s, 1}, {u"status"_s, 8}};
    // The punch before the correction: 14:00 to 22:47 is 8.78 hours, and 8.78 * 16.50 = 144.87.
    const QJsonObject current{{u"id"_s, demoPopUpPunchEditId - 1}, {u"inTime"_s, u"14:00"_s},
        {u"outTime"_s, u"22:47"_s}, {u"inBusinessDate"_s, businessDate}, {u"jobName"_s, u"Cashier"_s},
        {u"totalHours"_s, 8.78}, {u"totalPay"_s, 144.87}};
    return QJsonArray{QJsonObject{{u"pending"_s, pending}, {u"current"_s, current}}};
}

// Repeats the frame of demoPopUpPage within one literal; a change to the look of the pages has to
// be made in both places.
const QByteArray demoPopUpTermsPage = QByteArrayLiteral(
    "<html><head><meta name='viewport' content='width=device-width'></head>"
    "<body style='font-family: sans-serif; padding: 16px; color: #222'>"
    "<h2>Kelvaro Demo Market: terms of use</h2>"
    "<p>These terms apply to the demo store only. Schedules, trades and messages shown here are made up.</p>"
    "<p>Accept to go on to the store, or decline to sign out.</p></body></html>");

} // namespace

void registerDemoPopUps(TestServer &server)
{
    using Access = TestServer::Access;
    // Captured as a plain pointer by the handlers, so the directory must outlive the routes.
    AuthDirectory *directory = &AuthDirectory::ensure(server);
    // Each handler that needs the state copies this shared pointer, which keeps it alive after
    // this function returns. Registering on another server starts with empty sets.
    auto state = std::make_shared<DemoPopUpState>();
    const QString profile = u"/kv/rest/new/userprofile/preload/"_s;

    // The agreement page is loaded without the session.
    server.addRoute(Method::Get, u"/kv/jsp/preload/disc_001/userAgreement.html"_s, [](const Request &request) {
        if (auto refused = unlessWithout(request, "Authorization"))
            return *refused;
        return Response::html(demoPopUpTermsPage);
    });
    server.addRoute(
        Method::Get, profile + u"hasaccept"_s,
        [directory, state](const Request &request) {
            if (auto refused = demoPopUpJsonHeaders(request))
                return *refused;
            if (auto refused = unlessUsersPod(*directory, request))
                return *refused;
            // The answer is an array with a single boolean, [true] or [false], not a bare value.
            return Response::json(
                QJsonArray{demoPopUpHas(*state, &DemoPopUpState::acceptedTerms, demoPopUpUser(request))});
        },
        Access::Protected);
    // GETs that write (an accepted agreement, a read message): in order with the writes, on the server's
    // thread, when reads run side by side.
    server.keepOnServerThread(profile + u"accept"_s);
    // The pattern has to stay the same text as in the route registered below; renaming one means
    // renaming the other.
    server.keepOnServerThread(u"/kv/rest/preload/employee/viewed/{id}"_s);
    server.addRoute(
        Method::Get, profile + u"accept"_s,
        [directory, state](const Request &request) {
            if (auto refused = demoPopUpJsonHeaders(request))
                return *refused;
            if (auto refused = unlessUsersPod(*directory, request))
                return *refused;
            // From here on hasaccept answers [true] for this user.
            demoPopUpMark(*state, &DemoPopUpState::acceptedTerms, demoPopUpUser(request));
            return Response::empty(200);
        },
        Access::Protected);

    // One message of the user's own, until it is read.
    server.addRoute(
        Method::Get, u"/kv/rest/preload/employee/v2"_s,
        [directory, state](const Request &request) {
            if (auto refused = unlessHeader(request, "Content-type", "text/xml"))
                return *refused;
            if (auto refused = unlessUsersPod(*directory, request))
                return *refused;
            // The envelope reports success with or without a message, so an empty one means
            // nothing is left to read.
            QByteArray body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><envelope><success>true</success>";
            const QString user = demoPopUpUser(request);
            const DemoPopUpMessage *message = demoPopUpMessageOf(user);
            // The title and page are inserted without escaping, so the table's texts must stay
            // free of characters that XML reserves.
            if (message && !demoPopUpHas(*state, &DemoPopUpState::readMessages, user))
                body += "<preloads><displayName>" + QStringView(message->title).toUtf8() + "</displayName><fullPath>"
                    + QStringView(message->page).toUtf8() + "</fullPath><pForm>" + QByteArray::number(message->id)
                    + "</pForm><expires>12/31/2099</expires><hideSubmitButton>false</hideSubmitButton></preloads>";
            return Response::xml(body + "</envelope>");
        },
        Access::Protected);
    server.addRoute(
        Method::Get, u"/kv/rest/preload/employee/viewed/{id}"_s,
        [directory, state](const Request &request) {
            if (auto refused = unlessUsersPod(*directory, request))
                return *refused;
            const QString user = demoPopUpUser(request);
            const DemoPopUpMessage *message = demoPopUpMessageOf(user);
            // The id is compared as text and with the caller's own message: 7710 from the manager
            // is refused, as is 07710 from the employee. The null test has to come first, because
            // the comparison reads the message.
            if (!message || request.param(u"id"_s) != QString::number(message->id))
                return xmlEnvelope(false, u"No such preload"_s);
            demoPopUpMark(*state, &DemoPopUpState::readMessages, user);
            return xmlEnvelope(true);
        },
        Access::Protected);
    // Loading this page does not mark the message as read; that takes the viewed call above.
    server.addRoute(Method::Get, u"/kv/jsp/preload/demo/welcome.html"_s, [](const Request &) {
        return Response::html(demoPopUpPage(
            "<h2>Welcome!</h2><p>Your schedule for the next four weeks is ready. Trade shifts from a day's details.</p>"
            "<p>&mdash; Maria, store manager</p>"));
    });
    server.addRoute(Method::Get, u"/kv/jsp/preload/demo/manager-welcome.html"_s, [](const Request &) {
        return Response::html(demoPopUpPage(
            "<h2>Welcome, Maria!</h2><p>The roster of the next four weeks is open for your changes, and requests "
            "wait in your approvals inbox.</p><p>&mdash; The Demo District office</p>"));
    });

    // One corrected punch of the employee's, to acknowledge.
    server.addRoute(
        Method::Get, u"/kv/rest/new/userpunch/punchedits"_s,
        [directory, state](const Request &request) {
            if (auto refused = unlessWithout(request, "Version"))
                return *refused;
            if (auto refused = unlessHeader(request, "Content-Type", "text/xml"))
                return *refused;
            if (auto refused = unlessUsersPod(*directory, request))
                return *refused;
            const QString user = demoPopUpUser(request);
            // Status 204 covers both a user who has no correction and an employee who has already
            // acknowledged it.
            if (user != u"eric.employee"_s || demoPopUpHas(*state, &DemoPopUpState::acknowledgedPunchEdits, user))
                return Response::empty(204);
            return Response::json(demoPopUpPunchEdits());
        },
        Access::Protected);
    server.addRoute(
        Method::Post, u"/kv/rest/new/userpunch/punchedit"_s,
        [directory, state](const Request &request) {
            if (auto refused = unlessWithout(request, "Version"))
                return *refused;
            if (auto refused = unlessHeader(request, "Content-Type", "application/json"))
                return *refused;
            if (auto refused = unlessUsersPod(*directory, request))
                return *refused;
            // A body that is not a JSON object becomes an empty one. Its punchEditId then reads as
            // 0 and the request ends in the 404.
            const QJsonObject body = QJsonDocument::fromJson(request.body).object();
            if (body.value(u"punchEditId"_s).toInteger() != demoPopUpPunchEditId)
                return Response::error(404, u"NOT_FOUND"_s, u"No such punch edit"_s);
            // Reached once the id fits. A missing or non-numeric option reads as 0 and is refused
            // here, leaving the punch edit pending.
            if (body.value(u"option"_s).toInt() != 2)
                return Response::error(422, u"BAD_OPTION"_s, u"This change can only be acknowledged"_s);
            // The employee's next request for punch edits gets the 204.
            demoPopUpMark(*state, &DemoPopUpState::acknowledgedPunchEdits, demoPopUpUser(request));
            return Response::empty(200);
        },
        Access::Protected);
}

} // namespace kv::testserver
