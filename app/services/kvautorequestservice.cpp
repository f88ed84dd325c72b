#include "services/kvautorequestservice.h"

#include <QCoro/QCoroTask>
#include <QXmlStreamWriter>

namespace kv {

namespace {

QString autoRequestFlag(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

KVAutoRequestService::KVAutoRequestService(KVWebServiceContext context) : KVWebService(std::move(context))
{
}

QByteArray KVAutoRequestService::autoRequestBody(const NewAutoRequest &request)
{
    QByteArray body;
    QXmlStreamWriter writer(&body);
    writer.setAutoFormatting(false);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("autoTradeBean"));
    const auto child = [&writer](const QString &name, const QString &value) {
        writer.writeCharacters(QStringLiteral(" "));
        writer.writeTextElement(name, value);
    };
    child(QStringLiteral("tradeId"), QStringLiteral("-1"));
    child(QStringLiteral("pickup"), autoRequestFlag(request.pickup));
    child(QStringLiteral("date"), request.date.toString(QStringLiteral("MM/dd/yyyy")));
    child(QStringLiteral("shiftId"), request.shiftId);
    child(QStringLiteral("usingTimeRestriction"), autoRequestFlag(request.timeRestriction.has_value()));
    child(QStringLiteral("timeRestriction"), request.timeRestriction.value_or(QStringLiteral("(null)")));
    for (const char *all : {"allSchedules", "allJobs", "allLocations", "allEmployees"})
        child(QString::fromLatin1(all), QStringLiteral("true"));
    child(QStringLiteral("bufferHours"), QString::number(request.bufferHours));
    writer.writeCharacters(QStringLiteral(" "));
    writer.writeEndElement();
    writer.writeEndDocument();
    // The writer ends the document with a line break; the server's document is one line.
    while (body.endsWith('\n'))
        body.chop(1);
    return body;
}

QCoro::Task<RawAnswer> KVAutoRequestService::getAutoRequests() const
{
    return send({.path = basePath});
}

QCoro::Task<RawAnswer> KVAutoRequestService::createAutoRequest(NewAutoRequest request) const
{
    return send({.method = HttpMethod::post, .path = basePath, .body = autoRequestBody(request)});
}

QCoro::Task<RawAnswer> KVAutoRequestService::deleteAutoRequest(std::int64_t tradeId) const
{
    return send({.method = HttpMethod::delete_, .path = basePath + QString::number(tradeId) + QLatin1Char('/')});
}

} // namespace kv
