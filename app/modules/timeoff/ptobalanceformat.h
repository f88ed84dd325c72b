#pragma once

#include "dto/timeoff/ptobalance.h"
#include "timeoffrows.h"

#include <QList>

#include <QString>

#include <vector>

namespace kv {

/**
 * The hours left of a balance as the balance block shows them: the locale's decimal style (the device's
 * when `localeId` is empty) with grouping, at most two fraction digits, none forced, rounded half to even.
 */
[[nodiscard]] QString ptoBalanceHoursText(double hours, const QString &localeId = {});

/** The lines of the balance block: the balances sorted by their description, each " - <hours> hours". */
[[nodiscard]] QList<PTOBalanceRow> ptoBalanceRows(const std::vector<PTOBalancePtr> &balances);

/** The height of the balance block for that many balances: none for none, else 140 + 16 per balance. */
[[nodiscard]] int ptoBalanceBlockHeight(int count);

} // namespace kv
