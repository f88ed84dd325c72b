#pragma once

#include "testserver/testserver.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace kv::test {

/** The server prices every shift it is asked about as outside its worker's good-faith estimate. */
inline void costShiftsOutsideTheEstimate(testserver::TestServer &server)
{
    server.addRoute(
        testserver::Method::Post, QStringLiteral("/kv/rest/shifts/cost"),
        [](const testserver::Request &request) {
            QJsonArray out;
            for (const QJsonValue &value : QJsonDocument::fromJson(request.body).array()) {
                QJsonObject shift = value.toObject();
                shift.insert(QStringLiteral("outsideGoodFaithEstimates"), true);
                out.append(shift);
            }
            return testserver::Response::json(out);
        },
        testserver::TestServer::Access::Protected);
}

} // namespace kv::test
