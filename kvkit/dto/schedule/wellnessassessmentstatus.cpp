#include "dto/schedule/wellnessassessmentstatus.h"

namespace kv {

std::optional<WellnessAssessmentStatus> wellnessAssessmentStatusFromRawValue(std::int64_t raw)
{
    switch (raw) {
    case 0:
        return WellnessAssessmentStatus::green;
    case 1:
        return WellnessAssessmentStatus::red;
    default:
        return std::nullopt;
    }
}

} // namespace kv

namespace kv::json {

WellnessAssessmentStatus Codec<WellnessAssessmentStatus>::decode(const Value &v, Decoder &d)
{
    if (v.kind() != Kind::string)
        d.typeMismatch("String", v);
    // Only the exact text counts as red; any other text, however close, reads as green.
    return v.stringView() == "RED" ? WellnessAssessmentStatus::red : WellnessAssessmentStatus::green;
}

void Codec<WellnessAssessmentStatus>::encode(const WellnessAssessmentStatus &v, Writer &w)
{
    w.string(v == WellnessAssessmentStatus::red ? std::string_view("RED") : std::string_view("GREEN"));
}

void Codec<WellnessAssessmentStatus>::describe(const WellnessAssessmentStatus &v, QString &out, bool)
{
    out += v == WellnessAssessmentStatus::red ? QStringLiteral("red") : QStringLiteral("green");
}

} // namespace kv::json
