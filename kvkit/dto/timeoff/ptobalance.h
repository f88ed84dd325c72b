#pragma once

#include "dto/coding/json.h"

#include <QString>

#include <memory>

namespace kv {

/** The employee's hours in one balance register. Shared and fixed (PTOBalancePtr). */
struct PTOBalance {
    QString registerType;
    double carryOverHours = 0;
    double accruedHoursYearToDate = 0;
    double usedHoursYearToDate = 0;
    double availableHours = 0;
    /** Equals the `name` of the time-off type the balance belongs to. */
    QString registerTypeDescription;

    PTOBalance() = default;
    PTOBalance(QString registerType, double carryOverHours, double accruedHoursYearToDate, double usedHoursYearToDate,
        double availableHours, QString registerTypeDescription);

    static const json::Fields<PTOBalance> &jsonFields();
};

using PTOBalancePtr = std::shared_ptr<const PTOBalance>;

} // namespace kv
