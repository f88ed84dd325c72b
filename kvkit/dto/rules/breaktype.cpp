/*
 * Converts pause kinds between enum, number, wire text and readable text.
 */
#include "dto/rules/breaktype.h"

using namespace Qt::StringLiterals;

namespace kv {

std::optional<BreakType> breakTypeFromRawValue(std::int64_t rawValue)
{
    switch (rawValue) {
    case 0:
        return BreakType::meal;
    case 1:
        return BreakType::rest;
    default:
        return std::nullopt;
    }
}

} // namespace kv

namespace kv::json {

BreakType Codec<BreakType>::decode(const Value &v, Decoder &d)
{
    if (v.kind() != Kind::string)
        d.typeMismatch("String", v);
    // The match is case-sensitive, so "meal" gives a rest. An unknown text such as "LUNCH" also
    // becomes a rest, and encode then writes it as "BREAK".
    return v.stringView() == "MEAL" ? BreakType::meal : BreakType::rest;
}

void Codec<BreakType>::encode(const BreakType &v, Writer &w)
{
    w.string(std::string_view(v == BreakType::meal ? "MEAL" : "BREAK"));
}

void Codec<BreakType>::describe(const BreakType &v, QString &out, bool)
{
    out += v == BreakType::meal ? u"meal"_s : u"rest"_s;
}

} // namespace kv::json
