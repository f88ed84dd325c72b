/*
 * Prints requests and their bodies as text, so that a failed gtest comparison shows readable
 * values, and supplies the fixed headers and the session double's header call. The request printer
 * hands its payload to the body printer. The session double counts a call before it picks its
 * source, so a call whose source then throws is counted too.
 */
#include "networktestsupport.h"

namespace kv {

void PrintTo(const RequestBody &body, std::ostream *os)
{
    // Indexed by the number of the Kind value, so the order here must follow the enumerators.
    static const char *kinds[] = {"none", "form", "json", "raw"};
    *os << kinds[int(body.kind)];
    if (body.kind == RequestBody::Kind::form) {
        for (const auto &[name, value] : body.form)
            *os << ' ' << name.toStdString() << '=' << value.toStdString();
    } else if (!body.data.isEmpty()) {
        *os << ' ' << body.data.toStdString();
    }
}

void PrintTo(const RequestDescription &request, std::ostream *os)
{
    *os << httpMethodName(request.method).toStdString() << ' ' << request.path.toStdString();
    for (const auto &[name, value] : request.query)
        *os << " ?" << name.toStdString() << '=' << value.toStdString();
    *os << " body: ";
    PrintTo(request.body, os);
    // Absent headers and an empty set print differently: the first gives "no headers", the second
    // a bare "headers:".
    if (request.headers) {
        *os << " headers:";
        for (auto it = request.headers->cbegin(); it != request.headers->cend(); ++it)
            *os << ' ' << it.key().toStdString() << '=' << it.value().toStdString();
    } else {
        *os << " no headers";
    }
}

} // namespace kv

namespace kv::test {

HttpHeaders testBasicHeaders()
{
    return {{QStringLiteral("Application-Type"), QStringLiteral("11")},
        {QStringLiteral("Version"), QStringLiteral("1")},
        {QStringLiteral("Accept-Encoding"), QStringLiteral("gzip, deflate, br")}};
}

QCoro::Task<HttpHeaders> RecordingSession::apiHeaders()
{
    ++apiHeadersCalls;
    if (headerSource) {
        auto awaited = co_await headerSource();
        co_return std::move(awaited);
    }
    // A copy: QCoro moves from a member handed to co_return, which would empty `headers` after one call.
    HttpHeaders current = headers;
    co_return current;
}

} // namespace kv::test
