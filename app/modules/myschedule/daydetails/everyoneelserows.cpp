/*
 * Builds the coworker rows for the working and not-working lists from shifts, employees and the
 * session's contact rights. Both row builders look employees up by id and apply the same phone and
 * e-mail checks, so a detail is copied into a row only when the rights allow it and it holds a
 * real value. Working rows are built one at a time and then ordered by sortWorkingRows. For the
 * other list, nonWorkingInDayParts gathers ids per day part and merges them through notWorkingIds,
 * and employeeRows turns ids into sorted rows.
 */
#include "myschedule/daydetails/everyoneelserows.h"

#include "myschedule/daydetails/myscheduledetailsservice.h"
#include "myschedule/shiftitemtype.h"

#include "dto/account/kvperm.h"
#include "mobilecore/session/authorizationprotocol.h"
#include "roster/configlookups.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>

#include <algorithm>
#include <set>

namespace kv {
namespace {

const QLatin1String noPhoneNumber("no number");
const QLatin1String noEmailAddress("no email");

// The pointer is borrowed from `employees`, so use it only while that list lives; callers check it
// for null.
const EmployeeDTO *rowsEmployeeById(const std::vector<EmployeeDTOPtr> &employees, std::int64_t id)
{
    return employeeById(employees, id).get();
}

std::optional<QString> rowsPhone(const EmployeeDTO &employee)
{
    if (!employee.contactNumber)
        return std::nullopt;
    return employee.contactNumber->formatted;
}

bool rowsUsable(const std::optional<QString> &text, QLatin1String placeholder)
{
    // The placeholder must match exactly, case included: "no email" is turned down, while "No
    // Email" would count as an address.
    return text && !text->isEmpty() && *text != placeholder;
}

bool rowsShowsEmail(const EmployeeDTO &employee, const CoworkerContactRights &rights)
{
    return rights.allowsEmail && (employee.emailConfirmed || !rights.confirmedEmailOnly)
        && rowsUsable(employee.email, noEmailAddress);
}

} // namespace

CoworkerContactRights CoworkerContactRights::fromSession(AuthorizationProtocol &auth)
{
    // The values fill the struct by position, so their order must follow its fields.
    // confirmedEmailOnly is not listed and keeps its default, true.
    return {auth.hasEmployeePermission(KV_PERM::messageCoworkers),
        auth.hasEmployeePermission(KV_PERM::coworkerPhoneNumbers),
        auth.hasEmployeePermission(KV_PERM::coworkerEmailAddresses)};
}

bool WorkingShiftRow::before(const WorkingShiftRow &a, const WorkingShiftRow &b)
{
    // A missing start on either side falls through to the names, which can form a cycle: Ann at
    // 9:00 goes before Bob without a start, Bob before Cid at 8:00, and Cid before Ann.
    if (a.startDate && b.startDate && *a.startDate != *b.startDate)
        return *a.startDate < *b.startDate;
    return a.employeeName < b.employeeName;
}

bool EmployeeRow::allowsPhone() const
{
    return rowsUsable(phone, noPhoneNumber);
}

bool EmployeeRow::allowsEmail() const
{
    return rowsUsable(email, noEmailAddress);
}

std::optional<ShiftStatusInfo> EveryoneElseRows::workingStatusInfo(
    const ShiftDTO &shift, const std::vector<ShiftDTOPtr> &dayShifts)
{
    const auto entry = std::ranges::find_if(
        dayShifts, [&shift](const ShiftDTOPtr &day) { return day && day->shiftID == shift.shiftID; });
    return MyScheduleInfoBuilder::workingShiftStatusInfo(entry == dayShifts.end() ? nullptr : entry->get());
}

std::optional<WorkingShiftRow> EveryoneElseRows::workingShiftRow(const ShiftDTO &shift, const QString &dayPartName,
    const std::vector<EmployeeDTOPtr> &employees, const QString &timeZone, const QString &jobInfo,
    std::optional<ShiftStatusInfo> statusInfo, CoworkerContactRights rights, bool allowsOutTimes)
{
    WorkingShiftRow row;
    row.id = shift.shiftID;
    row.dayPartName = dayPartName;
    row.timeInterval = ShiftItemType::durationInfo(shift, timeZone, allowsOutTimes);
    // Without an interval the start stays empty, and the row is then ordered by name.
    if (const auto interval = ShiftItemType::duration(shift, timeZone))
        row.startDate = interval->first;
    row.jobInfo = jobInfo;
    row.shiftStatusInfo = std::move(statusInfo);
    // Decided before the owner lookup, so a house shift gets its row without an owner and keeps
    // the false defaults for selecting and messaging.
    if (shift.house) {
        row.employeeName = QCoreApplication::translate("EveryoneElseRows", "House Shift");
        return row;
    }
    const EmployeeDTO *owner = rowsEmployeeById(employees, shift.ownerID);
    if (!owner)
        return std::nullopt;
    row.employeeId = QString::number(shift.ownerID);
    row.employeeName = owner->displayFullName;
    const auto phone = rowsPhone(*owner);
    // The placeholder must be stopped here, since WorkingShiftRow::allowsPhone only asks whether a
    // value is present.
    if (rights.allowsPhoneNumber && rowsUsable(phone, noPhoneNumber))
        row.mobile = phone;
    if (rowsShowsEmail(*owner, rights))
        row.email = owner->email;
    row.isSelectable = true;
    row.allowsMessage = rights.allowsMessage;
    return row;
}

void EveryoneElseRows::sortWorkingRows(std::vector<WorkingShiftRow> &rows)
{
    // Insertion sort: a row moves left only past rows it goes strictly before, so equal rows keep
    // their order, and the bounds check never relies on the order being transitive.
    for (std::size_t i = 1; i < rows.size(); ++i) {
        std::size_t j = i;
        // Testing j first keeps the unsigned j - 1 from wrapping at the front.
        while (j > 0 && WorkingShiftRow::before(rows[j], rows[j - 1])) {
            std::swap(rows[j], rows[j - 1]);
            --j;
        }
    }
}

std::vector<EmployeeRow> EveryoneElseRows::employeeRows(const std::vector<std::int64_t> &employeeIds,
    const std::vector<EmployeeDTOPtr> &employees, CoworkerContactRights rights)
{
    std::vector<EmployeeRow> rows;
    for (const std::int64_t id : employeeIds) {
        const EmployeeDTO *employee = rowsEmployeeById(employees, id);
        if (!employee)
            continue;
        EmployeeRow row;
        row.id = employee->id;
        row.employeeName = employee->displayFullName;
        const auto phone = rowsPhone(*employee);
        if (rights.allowsPhoneNumber && rowsUsable(phone, noPhoneNumber))
            row.phone = phone;
        if (rowsShowsEmail(*employee, rights))
            row.email = employee->email;
        row.allowsMessage = rights.allowsMessage;
        rows.push_back(std::move(row));
    }
    // Unlike the working rows, lower-cased names alone give a consistent order, so the library
    // sort is fit for use here.
    std::stable_sort(rows.begin(), rows.end(),
        [](const EmployeeRow &a, const EmployeeRow &b) { return a.employeeName.toLower() < b.employeeName.toLower(); });
    return rows;
}

std::vector<std::int64_t> EveryoneElseRows::notWorkingIds(
    const std::vector<std::optional<std::vector<std::int64_t>>> &perDayPart)
{
    std::vector<std::int64_t> ids;
    std::set<std::int64_t> seen;
    for (const auto &part : perDayPart) {
        if (!part)
            continue;
        for (const std::int64_t id : *part) {
            // For example, {7, 3}, none and {3, 9} give 7, 3, 9: the set refuses the second 3, and
            // the vector keeps the order the set would lose.
            if (seen.insert(id).second)
                ids.push_back(id);
        }
    }
    return ids;
}

// Parameters are taken by value because the coroutine may outlive the caller's own copies while it
// is suspended.
QCoro::Task<std::vector<std::int64_t>> EveryoneElseRows::nonWorkingInDayParts(
    std::shared_ptr<MyScheduleDetailsServiceProtocol> service, std::vector<ShiftItemType> rows, QString timeZone)
{
    // Every request leaves before the first is awaited.
    std::vector<std::optional<QCoro::Task<std::vector<std::int64_t>>>> loads;
    for (const ShiftItemType &row : rows) {
        const auto date = row.startDate(timeZone);
        const auto start = date ? row.dayPart().startDate(timeZone, *date) : std::nullopt;
        const auto end = date ? row.dayPart().endDate(timeZone, *date) : std::nullopt;
        // A QCoro task starts running when it is called, so storing it here already sends the
        // request.
        if (start && end)
            loads.emplace_back(service->fetchNonWorkingEmployees(*start, *end));
        else
            loads.emplace_back(std::nullopt);
    }
    std::vector<std::optional<std::vector<std::int64_t>>> perDayPart;
    for (auto &load : loads) {
        if (!load) {
            perDayPart.emplace_back(std::nullopt);
            continue;
        }
        // Awaiting in row order means a failure is thrown from here when its turn comes, and no
        // ids are returned.
        auto ids = co_await std::move(*load);
        perDayPart.emplace_back(std::move(ids));
    }
    co_return notWorkingIds(perDayPart);
}

} // namespace kv
