#pragma once

// Checks and answers shared by the routes of the older XML and form road.

#include "testserver/request.h"
#include "testserver/response.h"

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace kv::testserver {

/** A 400 naming the header when `name` does not hold exactly `expected` (compared as sent). */
[[nodiscard]] std::optional<Response> unlessHeader(
    const Request &request, QByteArrayView name, QByteArrayView expected);
/** A 400 when the request carries `name` at all (requests that must not be authorised or identified). */
[[nodiscard]] std::optional<Response> unlessWithout(const Request &request, QByteArrayView name);
class AuthDirectory;

/** A 400 unless "Client-Pod" is the pod of the signed-in user (and absent for a user without one). */
[[nodiscard]] std::optional<Response> unlessUsersPod(const AuthDirectory &directory, const Request &request);
/** The XML envelope of the older answers: <envelope><success>…</success>[<error>…</error>]</envelope>. */
[[nodiscard]] Response xmlEnvelope(bool success, const QString &error = {});
/** A <time> element of the older answers, `minutes` after the day's midnight; `which` is "start" or "end". */
[[nodiscard]] QString olderTimeXml(int minutes, const char *which);

} // namespace kv::testserver
