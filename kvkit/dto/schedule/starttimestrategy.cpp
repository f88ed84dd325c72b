#include "dto/schedule/starttimestrategy.h"

namespace kv::json {

StartTimeStrategy Codec<StartTimeStrategy>::decode(const Value &v, Decoder &d)
{
    if (v.kind() != Kind::string)
        d.typeMismatch("String", v);
    return v.stringView() == "SHIFT_START_DATE" ? StartTimeStrategy::shiftStartDate : StartTimeStrategy::workWeekStart;
}

void Codec<StartTimeStrategy>::encode(const StartTimeStrategy &v, Writer &w)
{
    w.string(v == StartTimeStrategy::shiftStartDate ? std::string_view("SHIFT_START_DATE")
                                                    : std::string_view("WORK_WEEK_START"));
}

void Codec<StartTimeStrategy>::describe(const StartTimeStrategy &v, QString &out, bool)
{
    out += v == StartTimeStrategy::shiftStartDate ? QStringLiteral("shiftStartDate") : QStringLiteral("workWeekStart");
}

} // namespace kv::json
