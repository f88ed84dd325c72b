/*
 * Turns balances into the display rows of a block and gives the height for a number of them. Each
 * row's hours pass through the ICU formatter, with a plain Qt conversion if that fails.
 */
#include "ptobalanceformat.h"

#include "timeoffhelper.h"

#include "foundation/deviceenvironment.h"
#include "foundation/localized.h"

#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/unistr.h>

namespace kv {

QString ptoBalanceHoursText(double hours, const QString &localeId)
{
    const QString id = localeId.isEmpty() ? DeviceEnvironment::current()->localeId : localeId;
    UErrorCode status = U_ZERO_ERROR;
    // ICU calls do nothing once `status` holds a failure, so one check after the chain covers both
    // steps.
    const icu::UnicodeString text = icu::number::NumberFormatter::withLocale(icu::Locale(id.toUtf8().constData()))
                                        .precision(icu::number::Precision::maxFraction(2))
                                        .roundingMode(UNUM_ROUND_HALFEVEN)
                                        .formatDouble(hours, status)
                                        .toString(status);
    // The fallback ignores the locale and forces two digits: 7.5 becomes "7.50".
    if (U_FAILURE(status))
        return QString::number(hours, 'f', 2);
    // The length is passed because ICU's buffer need not end in a null; QString copies the
    // characters before `text` goes away.
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

QList<PTOBalanceRow> ptoBalanceRows(const std::vector<PTOBalancePtr> &balances)
{
    QList<PTOBalanceRow> rows;
    for (const PTOBalancePtr &balance : TimeOffHelper::sortedBalances(balances)) {
        PTOBalanceRow row;
        // Taken before the push, so positions start at 0.
        row.position = int(rows.size());
        row.description = balance->registerTypeDescription;
        row.hours = QStringLiteral(" - ") + ptoBalanceHoursText(balance->availableHours) + QLatin1Char(' ')
            + localized("hours");
        rows.push_back(std::move(row));
    }
    return rows;
}

int ptoBalanceBlockHeight(int count)
{
    // Three balances give 140 + 48 = 188.
    return count <= 0 ? 0 : 140 + 16 * count;
}

} // namespace kv
