/*
 * Keeps the names of the pay kinds in one table and answers lookups from it: the wire name for
 * JSON and list ids, the display name for translation, the case name for descriptions. Encoding
 * searches by kind and decoding by wire name, so both directions stay in step as long as each kind
 * has one row.
 */
#include "dto/pay/estimatedpaytype.h"

#include <QCoreApplication>

#include <array>
#include <string_view>

namespace kv {

namespace {

struct PayTypeNames {
    EstimatedPayType type;
    std::string_view wire;
    // A C string rather than a view, since QCoreApplication::translate() takes a null-terminated
    // source text.
    const char *display;
    std::string_view caseName;
};

// A new kind needs a row here, a larger array size and a higher upper bound in
// estimatedPayTypeFromRawValue().
constexpr std::array<PayTypeNames, 8> payTypeNames{{
    {EstimatedPayType::regular, "REGULAR", "Regular", "regular"},
    {EstimatedPayType::overtime, "OVERTIME", "Overtime", "overtime"},
    {EstimatedPayType::doubletime, "DOUBLETIME", "Doubletime", "doubletime"},
    {EstimatedPayType::pto, "PTO", "PTO", "pto"},
    {EstimatedPayType::specialPay, "SPECIAL_PAY", "Special Pay", "specialPay"},
    {EstimatedPayType::penalty, "PENALTY", "Penalty Pay", "penalty"},
    {EstimatedPayType::payAdjustments, "PAY_ADJUSTMENTS", "Adjustments", "payAdjustments"},
    {EstimatedPayType::tips, "TIPS", "Declared Tips", "tips"},
}};

const PayTypeNames &namesOf(EstimatedPayType type)
{
    for (const auto &n : payTypeNames)
        if (n.type == type)
            return n;
    // Reached just for a value outside the table, such as a cast from 9; it then takes the names
    // of regular.
    return payTypeNames.front();
}

QString fromView(std::string_view v)
{
    return QString::fromLatin1(v.data(), qsizetype(v.size()));
}

} // namespace

std::optional<EstimatedPayType> estimatedPayTypeFromRawValue(std::int64_t rawValue)
{
    // The cast below does not check its input, so the range is tested first; 8 gives nothing.
    if (rawValue < 0 || rawValue > 7)
        return std::nullopt;
    return static_cast<EstimatedPayType>(rawValue);
}

QString name(EstimatedPayType type)
{
    // EstimatedPayDTO puts this text into its id, so changing a wire name changes those ids too.
    return fromView(namesOf(type).wire);
}

QString displayName(EstimatedPayType type)
{
    // The English text is the lookup key, so rewording it in the table needs the matching
    // translation entries changed.
    return QCoreApplication::translate("Localizable", namesOf(type).display);
}

} // namespace kv

namespace kv::json {

EstimatedPayType Codec<EstimatedPayType>::decode(const Value &v, Decoder &d)
{
    const QString text = d.readString(v);
    // The comparison is exact: "TIPS" matches, "Tips" does not.
    for (const auto &n : payTypeNames)
        if (text == QLatin1StringView(n.wire.data(), qsizetype(n.wire.size())))
            return n.type;
    // No value is returned after this call, so dataCorrupted() must not come back.
    d.dataCorrupted(QStringLiteral("Failed to decode unsupported Pay Type: ") + text);
}

void Codec<EstimatedPayType>::encode(const EstimatedPayType &v, Writer &w)
{
    w.string(namesOf(v).wire);
}

void Codec<EstimatedPayType>::describe(const EstimatedPayType &v, QString &out, bool)
{
    out += fromView(namesOf(v).caseName);
}

} // namespace kv::json
