/*
 * Decodes values that arrive in their own JSON form or as text, and encodes them as text. The
 * number codecs try the JSON number first, then hand whatever they could not use to textOrFail()
 * and a parser from detail. A failed parse ends in Decoder::dataCorrupted, which does not return,
 * so the dereference after it has a value. The codecs keep no state.
 */
#include "dto/coding/coercing.h"

#include "dto/coding/numbertext_p.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace kv::json {

using namespace Qt::StringLiterals;

namespace {

// The wrappers fall back to reading text; for a value that is no text, that attempt's own error
// (value not found for null, type mismatch otherwise) is what the caller sees.
std::string_view textOrFail(const Value &v, Decoder &d)
{
    return d.readStringView(v);
}

template <class I> void writeDigits(I v, Writer &w)
{
    // Both 64-bit extremes need 20 characters, sign included, so to_chars cannot run out of room
    // and its error code needs no check.
    char buf[24];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    w.string(std::string_view(buf, std::size_t(res.ptr - buf)));
}

} // namespace

// ---- CoercingInt

std::int64_t CoercingIntCodec::decode(const Value &v, Decoder &d)
{
    switch (v.kind()) {
    case Kind::signedInteger:
        return v.int64Value();
    case Kind::floating: {
        const double x = v.doubleValue();
        // Takes whole numbers only: 3.0 gives 3, while 3.5 goes on to the text read and fails
        // there. The upper bound is exclusive because 2^63 is a double but not an int64;
        // converting it would be undefined. NaN fails the first comparison and infinities fail the
        // bounds.
        if (x == std::trunc(x) && x >= -9223372036854775808.0 && x < 9223372036854775808.0)
            return std::int64_t(x);
        break;
    }
    default:
        break;
    }
    const auto parsed = detail::parseStrictInt64(textOrFail(v, d));
    if (!parsed)
        d.dataCorrupted(u"Invalid integer string."_s);
    return *parsed;
}

void CoercingIntCodec::encode(const std::int64_t &v, Writer &w)
{
    writeDigits(v, w);
}

void CoercingIntCodec::describe(const std::int64_t &v, QString &out, bool)
{
    out += QString::number(v);
}

// ---- CoercingUInt

std::uint64_t CoercingUIntCodec::decode(const Value &v, Decoder &d)
{
    switch (v.kind()) {
    case Kind::signedInteger:
        if (v.int64Value() >= 0)
            return std::uint64_t(v.int64Value());
        // A negative integer leaves the switch and gets the text reader's type mismatch, not a
        // wrapped value.
        break;
    case Kind::unsignedInteger:
        return v.uint64Value();
    case Kind::floating: {
        const double x = v.doubleValue();
        // The exclusive bound is 2^64, one above the largest uint64 value.
        if (x == std::trunc(x) && x >= 0 && x < 18446744073709551616.0)
            return std::uint64_t(x);
        break;
    }
    default:
        break;
    }
    const auto parsed = detail::parseStrictUInt64(textOrFail(v, d));
    if (!parsed)
        d.dataCorrupted(u"Invalid unsigned integer string."_s);
    return *parsed;
}

void CoercingUIntCodec::encode(const std::uint64_t &v, Writer &w)
{
    writeDigits(v, w);
}

void CoercingUIntCodec::describe(const std::uint64_t &v, QString &out, bool)
{
    out += QString::number(v);
}

// ---- CoercingFloat

float CoercingFloatCodec::decode(const Value &v, Decoder &d)
{
    if (v.isNumber()) {
        const double x = v.doubleValue();
        // A number that fitsFloat refuses is not narrowed; it falls through to the text read and
        // ends in that error.
        if (detail::fitsFloat(x))
            return float(x);
    }
    const auto parsed = detail::parseCFloat(textOrFail(v, d));
    if (!parsed)
        d.dataCorrupted(u"Invalid float string."_s);
    return *parsed;
}

void CoercingFloatCodec::encode(const float &v, Writer &w)
{
    w.string(detail::shortestText(v));
}

void CoercingFloatCodec::describe(const float &v, QString &out, bool)
{
    out += QString::fromStdString(detail::shortestText(v));
}

// ---- CoercingDouble

double CoercingDoubleCodec::decode(const Value &v, Decoder &d)
{
    if (v.isNumber())
        return v.doubleValue();
    const auto parsed = detail::parseCDouble(textOrFail(v, d));
    if (!parsed)
        d.dataCorrupted(u"Invalid float string."_s);
    return *parsed;
}

void CoercingDoubleCodec::encode(const double &v, Writer &w)
{
    w.string(detail::shortestText(v));
}

void CoercingDoubleCodec::describe(const double &v, QString &out, bool)
{
    describeDouble(v, out);
}

// ---- CoercingBool

bool CoercingBoolCodec::decode(const Value &v, Decoder &d)
{
    // Unlike the other codecs, this one does not use textOrFail(), so null and numbers report
    // "Invalid boolean." The match is exact: "True" and "1" are refused.
    switch (v.kind()) {
    case Kind::string: {
        const std::string_view text = v.stringView();
        if (text == "true")
            return true;
        if (text == "false")
            return false;
        d.dataCorrupted(u"Invalid boolean string."_s);
    }
    case Kind::boolean:
        return v.boolValue();
    default:
        d.dataCorrupted(u"Invalid boolean."_s);
    }
}

void CoercingBoolCodec::encode(const bool &v, Writer &w)
{
    w.string(v ? std::string_view("true") : std::string_view("false"));
}

void CoercingBoolCodec::describe(const bool &v, QString &out, bool)
{
    out += v ? u"true"_s : u"false"_s;
}

// ---- CoercingDate

Instant CoercingDateCodec::decode(const Value &v, Decoder &d)
{
    // The JSON form decides both unit and epoch: the number 1000 is 1000 seconds after the start
    // of 2001, while the text "1000" is one second after the start of 1970.
    if (v.isNumber())
        return Instant::fromReferenceSeconds(v.doubleValue());
    const auto milliseconds = detail::parseCDouble(textOrFail(v, d));
    if (!milliseconds)
        d.dataCorrupted(u"Invalid timeinterval string."_s);
    return Instant::fromMilliseconds(*milliseconds);
}

void CoercingDateCodec::encode(const Instant &v, Writer &w)
{
    // Writes the text form, milliseconds since 1970, because decode() reads text that way; 1.5
    // seconds is written as 1500 milliseconds. Writing it as a JSON number would make decode()
    // take it for seconds since 2001.
    w.string(detail::shortestText(v.secondsSince1970 * 1000.0));
}

void CoercingDateCodec::describe(const Instant &v, QString &out, bool)
{
    describeInstant(v, out);
}

} // namespace kv::json
