/*
 * Gives each attribute its badge letter and colour from one table read by the enum's raw value, so
 * table order and enum values must change together.
 */
#include "schedulerattribute.h"

#include <array>

namespace kv {

namespace {

struct AttributeLook {
    char16_t letter;
    QRgb color;
};

// Indexed by the raw value.
constexpr std::array<AttributeLook, 5> attributeLooks{{
    {u'B', 0xFFCC00},
    {u'M', 0xBC7EDB},
    {u'V', 0x9CC6D3},
    {u'N', 0xC2E2CA},
    {u'C', 0xFF8585},
}};

const AttributeLook &lookOf(SchedulerAttribute attribute)
{
    return attributeLooks[std::size_t(attribute)];
}

} // namespace

std::optional<SchedulerAttribute> schedulerAttribute(int rawValue)
{
    // The limit comes from the table's size, so 5 gives none and an accepted number has an entry
    // for lookOf().
    if (rawValue < 0 || rawValue >= int(attributeLooks.size()))
        return std::nullopt;
    return SchedulerAttribute(rawValue);
}

QString attributeLetter(SchedulerAttribute attribute)
{
    return QString(QChar(lookOf(attribute).letter));
}

QColor attributeColor(SchedulerAttribute attribute)
{
    // The table's values carry no alpha; fromRgb() ignores alpha and gives an opaque colour.
    return QColor::fromRgb(lookOf(attribute).color);
}

} // namespace kv
