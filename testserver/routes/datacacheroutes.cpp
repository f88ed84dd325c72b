/*
 * Serves two older calls in XML, the contacts by schedule and the labor detail, and answers
 * refusals before any document is built. Contacts come from one of three sources, tried in order:
 * the merged document for a session at store 9300, the demo's own document, then the plain
 * fixture.
 */
#include "testserver/routes/routes.h"
#include "testserver/routes/demomessages.h"

#include "testserver/fixtures.h"
#include "testserver/routes/authdirectory.h"
#include "testserver/routes/demostaffphotos.h"
#include "testserver/routes/olderroad.h"
#include "testserver/testserver.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace kv::testserver {

namespace {

// Only the form is tested: 3.7.2026 and 13.45.2026 both pass, while 2026-03-07 does not.
bool isOlderPathDate(const QString &text)
{
    static const QRegularExpression pattern(u"^\\d{1,2}\\.\\d{1,2}\\.\\d{4}$"_s);
    return pattern.match(text).hasMatch();
}

/**
 * The demo's outlet store: the fixture's people, whom the older roster's schedule names, and the demo's
 * staff, whom the older approval screens name.
 */
QByteArray demoOutletContactsXml(TestServer &server)
{
    QByteArray xml = fixture(u"contacts/contacts.xml"_s).value_or(QByteArray());
    // Bo Park's photo is one the demo serves.
    if (const auto photo = demoStaffPhotoPath(19)) {
        // The whole attribute is replaced, quotes included, so a path that merely begins alike
        // stays as it is.
        const QByteArray served = "imageUrl=\"" + photo->toUtf8() + '"';
        xml.replace(R"(imageUrl="/img/19.png")", served);
    }
    const std::optional<QByteArray> demo = demoContactsXml(server);
    if (!demo)
        return xml;
    const QByteArray afterSuccess = "</success>";
    // Only what stands between the demo's success element and its closing envelope is taken, and
    // it goes in just before the fixture's closing tag, so the result keeps a single envelope. If
    // a marker is missing, the fixture is sent unmerged.
    const qsizetype from = demo->indexOf(afterSuccess);
    const qsizetype to = demo->lastIndexOf("</envelope>");
    const qsizetype end = xml.lastIndexOf("</envelope>");
    if (from < 0 || to < from || end < 0)
        return xml;
    const qsizetype start = from + afterSuccess.size();
    xml.insert(end, demo->mid(start, to - start));
    return xml;
}

} // namespace

void registerDataCacheRoutes(TestServer &server)
{
    AuthDirectory *dir = &AuthDirectory::ensure(server);
    using Access = TestServer::Access;

    server.addRoute(
        Method::Get, u"/kv/rest/contacts/getAllContactsBySchedule/"_s,
        [dir, host = &server](const Request &request) {
            if (auto refused = unlessHeader(request, "Content-type", "text/xml"))
                return *refused;
            if (auto refused = unlessUsersPod(*dir, request))
                return *refused;
            constexpr qint64 demoOutletStoreId = 9300;
            // The store is looked at before the general demo answer, which would otherwise be sent
            // to the outlet without the fixture's people.
            const auto session = AuthDirectory::splitSessionUser(request.user);
            if (session && session->second == demoOutletStoreId)
                return Response::xml(demoOutletContactsXml(*host));
            if (auto demo = demoContactsXml(*host))
                return Response::xml(*demo);
            return Response::fixture(u"contacts/contacts.xml"_s);
        },
        Access::Protected);

    server.addRoute(
        Method::Get, u"/kv/rest/data/client/{client}/labor_detail/{start}/{end}/"_s,
        [dir](const Request &request) {
            if (auto refused = unlessUsersPod(*dir, request))
                return *refused;
            if (!isOlderPathDate(request.param(u"start"_s)) || !isOlderPathDate(request.param(u"end"_s)))
                return xmlEnvelope(false, u"Dates are written M.d.yyyy"_s);
            return Response::fixture(u"reports/labor-report.xml"_s);
        },
        Access::Protected);
}

} // namespace kv::testserver
