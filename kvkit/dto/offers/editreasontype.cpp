/*
 * Converts the voluntary or involuntary kind between its raw number, its wire text and its
 * description.
 */
#include "dto/offers/editreasontype.h"

using namespace Qt::StringLiterals;

namespace kv {

std::optional<EditReasonType> editReasonTypeFromRawValue(std::int64_t rawValue)
{
    switch (rawValue) {
    case 1:
        return EditReasonType::voluntary;
    case 2:
        return EditReasonType::involuntary;
    default:
        return std::nullopt;
    }
}

} // namespace kv

namespace kv::json {

EditReasonType Codec<EditReasonType>::decode(const Value &v, Decoder &d)
{
    // The kind is checked before the text is looked at, so a number such as 1 is reported as a
    // mismatch.
    if (v.kind() != Kind::string)
        d.typeMismatch("String", v);
    // Case matters: "voluntary" decodes as involuntary and would be written back as "INVOLUNTARY".
    return v.stringView() == "VOLUNTARY" ? EditReasonType::voluntary : EditReasonType::involuntary;
}

void Codec<EditReasonType>::encode(const EditReasonType &v, Writer &w)
{
    w.string(std::string_view(v == EditReasonType::voluntary ? "VOLUNTARY" : "INVOLUNTARY"));
}

void Codec<EditReasonType>::describe(const EditReasonType &v, QString &out, bool)
{
    out += v == EditReasonType::voluntary ? u"voluntary"_s : u"involuntary"_s;
}

} // namespace kv::json
