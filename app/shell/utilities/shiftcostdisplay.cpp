/*
 * Appends a cost in cents, formatted, to a shift's line of text. The overloads taking a shift read
 * text and cost from it, while the dictionary overload first checks its loosely typed cost; a cost
 * that gets through goes to withCost, which alone decides the format.
 */
#include "shell/utilities/shiftcostdisplay.h"

#include "models/shift.h"

#include "mobilecore/util/estimatedearningsformatter.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace kv {

QString ShiftCostDisplay::withCost(const QString &base, std::int64_t cents)
{
    return base + EstimatedEarningsFormatter::format(cents);
}

QString ShiftCostDisplay::getScheduleJobLocationCostDisplayString(const older::Shift &shift)
{
    return withCost(shift.getScheduleJobLocationDisplayString(), shift.totalCost);
}

QString ShiftCostDisplay::getSwapScheduleJobLocationCostDisplayString(const older::Shift &shift)
{
    return withCost(shift.getSwapScheduleJobLocationDisplayString(), shift.swapTotalCost);
}

QString ShiftCostDisplay::getSwapScheduleJobLocationCostDisplayString(const QString &base, const QVariant &totalCost)
{
    // The anchored pattern must cover the whole text: "-1250" passes, while "12.50" or an empty
    // text returns the base unchanged.
    static const QRegularExpression wholeNumber(QRegularExpression::anchoredPattern(u"[+-]?[0-9]+"_s));
    if (totalCost.typeId() != QMetaType::QString || !wholeNumber.match(totalCost.toString()).hasMatch())
        return base;
    bool ok = false;
    const qlonglong cents = totalCost.toString().toLongLong(&ok);
    // Past the 64-bit range the text is no usable cost.
    return ok ? withCost(base, cents) : base;
}

} // namespace kv
