/*
 * Converts release reasons to and from their raw text by searching the header's table, and to
 * display text through a separate switch.
 */
#include "dto/schedule/shiftreleasereasontype.h"

#include "dto/schedule/localizedtext.h"

namespace kv {

std::optional<ShiftReleaseReasonType> shiftReleaseReasonTypeFromRawValue(const QString &raw)
{
    // The match is exact: "sick" is found, while "Sick", the display key used below, is not. The
    // length is passed along because a string_view need not end in a null character.
    for (const auto &[type, text] : shiftReleaseReasonRawValues)
        if (raw == QLatin1String(text.data(), qsizetype(text.size())))
            return type;
    return std::nullopt;
}

QString rawValue(ShiftReleaseReasonType type)
{
    for (const auto &[t, text] : shiftReleaseReasonRawValues)
        if (t == type)
            return QString::fromLatin1(text.data(), qsizetype(text.size()));
    // Reached only when the value has no row in the table; the result is then a null QString.
    return {};
}

QString localizedValue(ShiftReleaseReasonType type)
{
    // The table's keys are display keys, not English texts: an untranslated key shows as is.
    switch (type) {
    case ShiftReleaseReasonType::personal:
        return localizedText("Personal");
    case ShiftReleaseReasonType::sick:
        return localizedText("Sick");
    case ShiftReleaseReasonType::familyObligation:
        return localizedText("FamilyObligation");
    case ShiftReleaseReasonType::workingAtAnotherJob:
        return localizedText("WorkingAtAnotherJob");
    case ShiftReleaseReasonType::outOfTown:
        return localizedText("OutOfTown");
    // Shares the final return with values outside the enum, so the function has a text for those
    // too.
    case ShiftReleaseReasonType::other:
        break;
    }
    return localizedText("Other");
}

} // namespace kv
