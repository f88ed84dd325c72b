/*
 * Turns a whole number of cents into a display suffix; zero and negative amounts give an empty
 * string, which a caller can append as it is.
 */
#include "mobilecore/util/estimatedearningsformatter.h"

#include "dto/calendar/storeformatters.h"

#include "foundation/localized.h"

namespace kv {

QString EstimatedEarningsFormatter::format(std::int64_t value)
{
    if (value < 1)
        return {};
    const QString amount = currencyFormatter().string(double(value) / 100.0);
    return QStringLiteral(" | ") + localized("Estimated Earning") + QLatin1Char(' ') + amount;
}

} // namespace kv
