/*
 * Turns single JSON values into the field types of the key-mapped models and back: instants,
 * decimals, flags, ids and calendar days. The codecs hold no state of their own: decode reads the
 * value through the decoder and reports what does not fit there, encode hands the value to the
 * writer, and describe appends a text to the caller's string. The day codec leans on two free
 * functions, one for each direction, so parsing and printing share one form.
 */
#include "models/mappedfields.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace kv::older {

Instant MillisecondsDoubleCodec::decode(const json::Value &v, json::Decoder &d)
{
    return Instant::fromMilliseconds(d.readDouble(v));
}

void MillisecondsDoubleCodec::encode(const Instant &v, json::Writer &w)
{
    w.number(v.toUDate());
}

void MillisecondsDoubleCodec::describe(const Instant &v, QString &out, bool)
{
    json::describeInstant(v, out);
}

Instant WholeSecondsMillisecondsCodec::decode(const json::Value &v, json::Decoder &d)
{
    // Integer division drops the milliseconds: 1999 becomes 1 second, so it would be written back
    // as 1000.
    const std::uint64_t wholeSeconds = d.readUInt64(v) / 1000;
    return Instant::fromSecondsSince1970(double(wholeSeconds));
}

void WholeSecondsMillisecondsCodec::encode(const Instant &v, json::Writer &w)
{
    // Truncation drops a fraction of a millisecond: 1.2345 seconds gives 1234. The range tests
    // come before the cast because converting an out-of-range double to an unsigned integer is
    // undefined; the negated comparison also sends NaN to 0.
    const double milliseconds = std::trunc(v.secondsSince1970 * 1000.0);
    // Nothing before 1970 or past the unsigned range has an unsigned form: held at the ends.
    if (!(milliseconds > 0))
        w.unsignedInteger(0);
    else if (milliseconds >= 18446744073709551615.0)
        w.unsignedInteger(UINT64_MAX);
    else
        w.unsignedInteger(std::uint64_t(milliseconds));
}

void WholeSecondsMillisecondsCodec::describe(const Instant &v, QString &out, bool)
{
    json::describeInstant(v, out);
}

std::optional<Instant> NonZeroMillisecondsCodec::decode(const json::Value &v, json::Decoder &d)
{
    if (v.isNull())
        return std::nullopt;
    const double milliseconds = d.readDouble(v);
    // The whole first millisecond counts as no date, so 0 and 0.5 give none, while 1 and negative
    // numbers, before 1970, are kept.
    if (milliseconds >= 0 && milliseconds < 1)
        return std::nullopt;
    return Instant::fromMilliseconds(milliseconds);
}

void NonZeroMillisecondsCodec::encode(const std::optional<Instant> &v, json::Writer &w)
{
    if (v)
        w.number(v->toUDate());
    else
        w.null();
}

void NonZeroMillisecondsCodec::describe(const std::optional<Instant> &v, QString &out, bool)
{
    if (v)
        json::describeInstant(*v, out);
    else
        out += QStringLiteral("nil");
}

} // namespace kv::older

namespace kv::older {

Decimal DecimalNumberCodec::decode(const json::Value &v, json::Decoder &d)
{
    if (!v.isNumber())
        d.typeMismatch("Number", v);
    // The digits come from the value's raw text, since a double could not hold a figure such as
    // 0.1 exactly.
    const QByteArray raw = v.rawJson().trimmed();
    if (auto exact = Decimal::fromString(QString::fromLatin1(raw)))
        return *exact;
    // Exponent forms ("1.5e2") go through the double's shortest text.
    if (auto shortest = Decimal::fromString(QString::number(v.doubleValue(), 'f', QLocale::FloatingPointShortest)))
        return *shortest;
    d.dataCorrupted(QStringLiteral("The number does not fit a decimal."));
}

void DecimalNumberCodec::encode(const Decimal &v, json::Writer &w)
{
    // The text goes out raw, without quotes, so the reader sees a JSON number and no double rounds
    // it on the way.
    w.raw(v.toString().toLatin1());
}

void DecimalNumberCodec::describe(const Decimal &v, QString &out, bool)
{
    out += v.toString();
}

bool FlagCodec::decode(const json::Value &v, json::Decoder &d)
{
    if (v.kind() == json::Kind::boolean)
        return v.boolValue();
    if (v.isNumber())
        return v.doubleValue() != 0;
    // Nothing is returned after this call, so the function depends on it not returning.
    d.typeMismatch("Bool", v);
}

void FlagCodec::encode(const bool &v, json::Writer &w)
{
    w.boolean(v);
}

void FlagCodec::describe(const bool &v, QString &out, bool)
{
    out += v ? QStringLiteral("true") : QStringLiteral("false");
}

QString IdTextCodec::decode(const json::Value &v, json::Decoder &d)
{
    // Signed and unsigned numbers are read apart, so an id above the signed 64-bit range keeps its
    // digits. A kind not listed, such as a boolean, is a type mismatch.
    switch (v.kind()) {
    case json::Kind::signedInteger:
        return QString::number(v.int64Value());
    case json::Kind::unsignedInteger:
        return QString::number(v.uint64Value());
    case json::Kind::string:
        return d.readString(v);
    default:
        d.typeMismatch("Int64 or String", v);
    }
}

void IdTextCodec::encode(const QString &v, json::Writer &w)
{
    bool isNumber = false;
    const qlonglong number = v.toLongLong(&isNumber);
    // Only a text that the number prints back exactly becomes a number: "42" is written as 42, but
    // "007" would come back as "7" and so stays text, as does an id too large for a signed 64-bit
    // integer.
    if (isNumber && QString::number(number) == v)
        w.integer(number);
    else
        w.string(v);
}

void IdTextCodec::describe(const QString &v, QString &out, bool nested)
{
    json::describeString(v, out, nested);
}

std::optional<SimpleDate> dayFromText(const QString &text)
{
    static const QRegularExpression dayPattern(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
    const QRegularExpressionMatch match = dayPattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const int year = match.captured(1).toInt();
    const int month = match.captured(2).toInt();
    const int day = match.captured(3).toInt();
    // The pattern checks only digits and widths; this refuses days the calendar lacks, such as
    // 2023-02-29.
    if (!QDate::isValid(year, month, day))
        return std::nullopt;
    return SimpleDate::initFromDate(month, day, year);
}

QString dayText(const SimpleDate &day)
{
    // Zero padding gives the widths dayFromText asks for: year 2024, month 3, day 7 becomes
    // "2024-03-07".
    return QStringLiteral("%1-%2-%3")
        .arg(day.year, 4, 10, QLatin1Char('0'))
        .arg(day.month, 2, 10, QLatin1Char('0'))
        .arg(day.day, 2, 10, QLatin1Char('0'));
}

SimpleDate DayTextCodec::decode(const json::Value &v, json::Decoder &d)
{
    const QString text = d.readString(v);
    if (const auto day = dayFromText(text))
        return *day;
    d.dataCorrupted(QStringLiteral("Expected a date of the form yyyy-MM-dd, found \"%1\".").arg(text));
}

void DayTextCodec::encode(const SimpleDate &v, json::Writer &w)
{
    w.string(dayText(v));
}

void DayTextCodec::describe(const SimpleDate &v, QString &out, bool nested)
{
    json::describeString(dayText(v), out, nested);
}

} // namespace kv::older
