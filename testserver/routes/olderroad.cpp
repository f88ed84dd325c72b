#include "testserver/routes/olderroad.h"

#include "testserver/routes/authdirectory.h"

using namespace Qt::StringLiterals;

namespace kv::testserver {

std::optional<Response> unlessHeader(const Request &request, QByteArrayView name, QByteArrayView expected)
{
    if (request.hasHeader(name) && request.header(name) == expected)
        return std::nullopt;
    return Response::error(400, u"BAD_HEADER"_s,
        u"Expected the header "_s + QString::fromLatin1(name) + u" to be "_s + QString::fromUtf8(expected));
}

std::optional<Response> unlessWithout(const Request &request, QByteArrayView name)
{
    if (!request.hasHeader(name))
        return std::nullopt;
    return Response::error(400, u"UNEXPECTED_HEADER"_s, u"This request must not carry "_s + QString::fromLatin1(name));
}

std::optional<Response> unlessUsersPod(const AuthDirectory &directory, const Request &request)
{
    const auto user = directory.sessionUser(request.user);
    if (!user)
        return Response::error(401, u"TOKEN_INVALID"_s, u"No account behind this session"_s);
    if (!user->pod) {
        if (request.hasHeader("Client-Pod"))
            return Response::error(400, u"POD_UNEXPECTED"_s, u"This account has no client pod"_s);
        return std::nullopt;
    }
    if (request.header("Client-Pod") != user->pod->toUtf8())
        return Response::error(400, u"POD_MISMATCH"_s, u"The client pod is not the account's"_s);
    return std::nullopt;
}

Response xmlEnvelope(bool success, const QString &error)
{
    QByteArray body = QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<envelope><success>")
        + (success ? "true" : "false") + QByteArrayLiteral("</success>");
    if (!error.isEmpty())
        body += QByteArrayLiteral("<error>") + error.toHtmlEscaped().toUtf8() + QByteArrayLiteral("</error>");
    body += QByteArrayLiteral("</envelope>\n");
    return Response::xml(body);
}

QString olderTimeXml(int minutes, const char *which)
{
    const int hour = minutes / 60 % 24;
    const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
    return u"<time hour=\"%1\" minute=\"%2\" ampm=\"%3\" full-hours=\"%4\" long=\"%5\">%6</time>"_s.arg(hour12)
        .arg(minutes % 60, 2, 10, QLatin1Char('0'))
        .arg(hour < 12 ? u"am"_s : u"pm"_s)
        .arg(hour)
        .arg(qint64(minutes) * 60000)
        .arg(QLatin1String(which));
}

} // namespace kv::testserver
