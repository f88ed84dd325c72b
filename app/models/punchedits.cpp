/*
 * Fills punch edits from JSON objects, key by key. Small helpers turn the server's forms of times,
 * days and figures into typed values, giving none or 0 where a value cannot be used. The pair of
 * pending and current punches hands each nested object to a punch of its own.
 */
#include "models/punchedits.h"

#include "foundation/dateformatter.h"
#include "models/decimalmath.h"
#include "models/mappedfields.h"

namespace kv::older {

namespace {

std::optional<Instant> punchDeviceTime(const std::optional<QString> &text, const char16_t *pattern)
{
    if (!text)
        return std::nullopt;
    return DateFormatter::withPattern(QString::fromUtf16(pattern)).date(*text);
}

std::optional<SimpleDate> punchBusinessDay(const JSONValue *value)
{
    if (!value)
        return std::nullopt;
    QString text;
    if (value->isString()) {
        text = value->toString();
    } else if (value->isArray()) {
        QStringList parts;
        for (const JSONValue &part : value->toArray()) {
            // One element that is no number drops the whole day, so a partial date is never put
            // together.
            if (!part.isNumber())
                return std::nullopt;
            // Padding brings the array to the text form: 2026, 7 and 4 become "2026-07-04", which
            // dayFromText then reads like a text from the server.
            parts.append(QString::number(part.toInteger()).rightJustified(2, QLatin1Char('0')));
        }
        text = parts.join(QLatin1Char('-'));
    }
    return dayFromText(text);
}

// A number as the decimal the server wrote; 0 for anything else.
Decimal punchFigure(const JSONValue *value)
{
    // A figure sent as quoted text is no number here, so "7.5" in quotes counts as 0.
    if (!value || !value->isNumber())
        return Decimal();
    return decimalFromJSON(value).value_or(Decimal());
}

} // namespace

void PunchEditDTO::processJSONDictionary(const JSONObject &d)
{
    punchEditId = processInteger(d.find(QStringLiteral("id")), 0);
    createTime = punchDeviceTime(processString(d.find(QStringLiteral("createTime"))), u"yyyy-MM-dd'T'HH:mm");
    // This pattern holds no date, so only the time of day means something in inTime and outTime;
    // the day of the punch is in inBusinessDate.
    inTime = punchDeviceTime(processString(d.find(QStringLiteral("inTime"))), u"HH:mm");
    outTime = punchDeviceTime(processString(d.find(QStringLiteral("outTime"))), u"HH:mm");
    inBusinessDate = punchBusinessDay(d.find(QStringLiteral("inBusinessDate")));
    jobName = processString(d.find(QStringLiteral("jobName")));
    totalHours = punchFigure(d.find(QStringLiteral("totalHours")));
    totalPay = punchFigure(d.find(QStringLiteral("totalPay")));
    changeType = processUnsignedInteger(d.find(QStringLiteral("changeType")), 0);
    status = processUnsignedInteger(d.find(QStringLiteral("status")), 0);
}

void UserPunchEditsDTO::processJSONDictionary(const JSONObject &d)
{
    // Both are cleared first, so reading a second dictionary cannot keep a punch from the one
    // before. A missing key, a null or another kind of value leaves that side none.
    pendingPunchEdit.reset();
    currentPunchEdit.reset();
    if (const JSONValue *pending = d.find(QStringLiteral("pending")); pending && pending->isObject()) {
        pendingPunchEdit.emplace();
        pendingPunchEdit->initWithDictionary(*pending);
    }
    if (const JSONValue *current = d.find(QStringLiteral("current")); current && current->isObject()) {
        currentPunchEdit.emplace();
        currentPunchEdit->initWithDictionary(*current);
    }
}

} // namespace kv::older
