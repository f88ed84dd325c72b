/*
 * Builds the hours of one balance register and ties its six members to JSON keys of the same
 * names. The constructor fills a value directly, while jsonFields() hands the JSON code the table
 * that links keys to members.
 */
#include "dto/timeoff/ptobalance.h"

#include <utility>

namespace kv {

// Inside the initialiser list the inner name is the parameter, so each text is moved out of the
// argument. The three hour figures between the texts are all doubles: swapped arguments still
// compile.
PTOBalance::PTOBalance(QString registerType, double carryOverHours, double accruedHoursYearToDate,
    double usedHoursYearToDate, double availableHours, QString registerTypeDescription)
    : registerType(std::move(registerType))
    , carryOverHours(carryOverHours)
    , accruedHoursYearToDate(accruedHoursYearToDate)
    , usedHoursYearToDate(usedHoursYearToDate)
    , availableHours(availableHours)
    , registerTypeDescription(std::move(registerTypeDescription))
{
}

const json::Fields<PTOBalance> &PTOBalance::jsonFields()
{
    using T = PTOBalance;
    static const json::Fields<T> fields("PTOBalance",
        {
            json::required("registerType", &T::registerType),
            json::required("carryOverHours", &T::carryOverHours),
            json::required("accruedHoursYearToDate", &T::accruedHoursYearToDate),
            json::required("usedHoursYearToDate", &T::usedHoursYearToDate),
            json::required("availableHours", &T::availableHours),
            json::required("registerTypeDescription", &T::registerTypeDescription),
        });
    return fields;
}

} // namespace kv
