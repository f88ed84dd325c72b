#pragma once

// The loopback server places its open shifts a fixed number of days after the first day asked for,
// which late in the week lies before today, where the list shows no day. A test that links to an open
// shift serves it on a day of its own choosing.

#include "testserver/fixtures.h"
#include "testserver/request.h"
#include "testserver/response.h"
#include "testserver/testserver.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>

#include <cstdint>

namespace kv::test {

/** Serves the fixture's open shift `shiftId` alone, on `day`, to every range that holds that day. */
inline void serveOpenShiftOn(testserver::TestServer &server, std::int64_t shiftId, QDate day)
{
    server.addRoute(
        testserver::Method::Get, QStringLiteral("/kv/rest/shifts/possible-pickups"),
        [shiftId, day](const testserver::Request &request) {
            const auto dayOf = [&request](QStringView key) {
                return QDate::fromString(request.queryValue(key).value_or(QString()).left(10), Qt::ISODate);
            };
            const QDate start = dayOf(u"start");
            const QDate end = dayOf(u"end");
            if (!start.isValid())
                return testserver::Response::error(400, QStringLiteral("BAD_RANGE"), QStringLiteral("no start"));
            QJsonArray out;
            for (const QJsonValue &value : testserver::fixtureArray(QStringLiteral("schedule/possible-pickups.json"))) {
                QJsonObject shift = value.toObject();
                if (shift.value(u"id").toInteger() != shiftId || day < start || (end.isValid() && day >= end))
                    continue;
                shift.remove(u"dayOffset");
                shift.insert(u"startDate", day.toString(Qt::ISODate));
                out.append(shift);
            }
            return testserver::Response::json(out);
        },
        testserver::TestServer::Access::Protected);
}

} // namespace kv::test
