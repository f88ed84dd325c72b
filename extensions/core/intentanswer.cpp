#include "core/intentanswer.h"

#include "core/intenthandler.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <stdexcept>

namespace kv {

namespace {

void putIntentText(QJsonObject &object, const char *key, const std::optional<QString> &value)
{
    if (value)
        object.insert(QLatin1String(key), *value);
}

std::optional<QString> intentTextAt(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isString())
        throw std::invalid_argument(std::string(key) + " is not text");
    return value.toString();
}

std::optional<std::int64_t> intentNumberAt(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isDouble())
        throw std::invalid_argument(std::string(key) + " is not a number");
    return value.toInteger();
}

std::optional<QJsonArray> intentListAt(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isArray())
        throw std::invalid_argument(std::string(key) + " is not a list");
    return value.toArray();
}

QJsonObject intentObjectOf(const QJsonValue &value, const char *list)
{
    if (!value.isObject())
        throw std::invalid_argument(std::string("an entry of ") + list + " is not an object");
    return value.toObject();
}

std::optional<UserActivity> intentActivityAt(const QJsonObject &object)
{
    if (const auto type = intentTextAt(object, "userActivity"))
        return UserActivity{*type};
    return std::nullopt;
}

QJsonObject encodeUpcoming(const KVUpcomingShiftIntentResponse &response)
{
    QJsonObject out;
    out.insert(QLatin1String("intent"), QString::fromUtf16(IntentHandler::upcomingShiftIntentName));
    out.insert(QLatin1String("code"), response.code());
    if (response.userActivity())
        out.insert(QLatin1String("userActivity"), response.userActivity()->activityType);
    putIntentText(out, "shiftStart", response.shiftStart);
    putIntentText(out, "shiftEnd", response.shiftEnd);
    putIntentText(out, "timeLeft", response.timeLeft);
    putIntentText(out, "scheduleName", response.scheduleName);
    putIntentText(out, "jobName", response.jobName);
    putIntentText(out, "location", response.location);
    if (response.workingThisShift) {
        QJsonArray list;
        for (const KVWorkingShiftInfo &info : *response.workingThisShift) {
            QJsonObject item;
            item.insert(QLatin1String("identifier"), info.identifier);
            item.insert(QLatin1String("displayString"), info.displayString);
            putIntentText(item, "shiftId", info.shiftId);
            putIntentText(item, "ownerName", info.ownerName);
            if (info.ownerId)
                item.insert(QLatin1String("ownerId"), qint64(*info.ownerId));
            putIntentText(item, "shiftStart", info.shiftStart);
            putIntentText(item, "shiftEnd", info.shiftEnd);
            putIntentText(item, "scheduleName", info.scheduleName);
            putIntentText(item, "jobName", info.jobName);
            list.append(item);
        }
        out.insert(QLatin1String("workingThisShift"), list);
    }
    if (response.nonWorkingThisShift) {
        QJsonArray list;
        for (const KVNonWorkingEmployee &employee : *response.nonWorkingThisShift) {
            QJsonObject item;
            item.insert(QLatin1String("identifier"), employee.identifier);
            item.insert(QLatin1String("displayString"), employee.displayString);
            putIntentText(item, "employeeName", employee.employeeName);
            if (employee.employyeeId)
                item.insert(QLatin1String("employyeeId"), qint64(*employee.employyeeId));
            list.append(item);
        }
        out.insert(QLatin1String("nonWorkingThisShift"), list);
    }
    return out;
}

KVUpcomingShiftIntentResponse decodeUpcoming(const QJsonObject &object, int code)
{
    KVUpcomingShiftIntentResponse response(code, intentActivityAt(object));
    response.shiftStart = intentTextAt(object, "shiftStart");
    response.shiftEnd = intentTextAt(object, "shiftEnd");
    response.timeLeft = intentTextAt(object, "timeLeft");
    response.scheduleName = intentTextAt(object, "scheduleName");
    response.jobName = intentTextAt(object, "jobName");
    response.location = intentTextAt(object, "location");
    if (const auto list = intentListAt(object, "workingThisShift")) {
        std::vector<KVWorkingShiftInfo> infos;
        for (const QJsonValue &value : *list) {
            const QJsonObject item = intentObjectOf(value, "workingThisShift");
            KVWorkingShiftInfo info;
            info.identifier = intentTextAt(item, "identifier").value_or(QString());
            info.displayString = intentTextAt(item, "displayString").value_or(QString());
            info.shiftId = intentTextAt(item, "shiftId");
            info.ownerName = intentTextAt(item, "ownerName");
            info.ownerId = intentNumberAt(item, "ownerId");
            info.shiftStart = intentTextAt(item, "shiftStart");
            info.shiftEnd = intentTextAt(item, "shiftEnd");
            info.scheduleName = intentTextAt(item, "scheduleName");
            info.jobName = intentTextAt(item, "jobName");
            infos.push_back(std::move(info));
        }
        response.workingThisShift = std::move(infos);
    }
    if (const auto list = intentListAt(object, "nonWorkingThisShift")) {
        std::vector<KVNonWorkingEmployee> off;
        for (const QJsonValue &value : *list) {
            const QJsonObject item = intentObjectOf(value, "nonWorkingThisShift");
            KVNonWorkingEmployee employee;
            employee.identifier = intentTextAt(item, "identifier").value_or(QString());
            employee.displayString = intentTextAt(item, "displayString").value_or(QString());
            employee.employeeName = intentTextAt(item, "employeeName");
            employee.employyeeId = intentNumberAt(item, "employyeeId");
            off.push_back(std::move(employee));
        }
        response.nonWorkingThisShift = std::move(off);
    }
    return response;
}

} // namespace

QByteArray encodeIntentAnswer(const IntentAnswer &answer)
{
    QJsonObject out;
    if (const auto *upcoming = std::get_if<KVUpcomingShiftIntentResponse>(&answer)) {
        out = encodeUpcoming(*upcoming);
    } else {
        const auto &pto = std::get<KVPTORequestIntentResponse>(answer);
        out.insert(QLatin1String("intent"), QString::fromUtf16(IntentHandler::ptoRequestIntentName));
        out.insert(QLatin1String("code"), pto.code());
        if (pto.userActivity())
            out.insert(QLatin1String("userActivity"), pto.userActivity()->activityType);
    }
    return QJsonDocument(out).toJson(QJsonDocument::Compact);
}

std::optional<IntentAnswer> decodeIntentAnswer(const QByteArray &json, QString *error)
{
    const auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return std::optional<IntentAnswer>();
    };
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (!document.isObject())
        return fail(QStringLiteral("the answer is not a JSON object: %1").arg(parseError.errorString()));
    const QJsonObject object = document.object();
    try {
        const auto intent = intentTextAt(object, "intent");
        const auto code = intentNumberAt(object, "code");
        if (!intent || !code)
            return fail(QStringLiteral("the answer needs an intent and a code"));
        if (*code < 0 || *code > 1000)
            return fail(QStringLiteral("no intent answers with the code %1").arg(*code));
        if (*intent == QString::fromUtf16(IntentHandler::upcomingShiftIntentName))
            return IntentAnswer(decodeUpcoming(object, int(*code)));
        if (*intent == QString::fromUtf16(IntentHandler::ptoRequestIntentName))
            return IntentAnswer(KVPTORequestIntentResponse(int(*code), intentActivityAt(object)));
        return fail(QStringLiteral("unknown intent: %1").arg(*intent));
    } catch (const std::invalid_argument &e) {
        return fail(QString::fromUtf8(e.what()));
    }
}

} // namespace kv
