#include "rosterrowpresentation.h"

#include "roster/mealbreakplanning.h"

#include "dto/account/clientsettingsdto.h"
#include "dto/rules/mbpcount.h"
#include "dto/schedule/contactnumberdto.h"
#include "dto/schedule/laborpositiondto.h"
#include "dto/schedule/shiftnotedto.h"
#include "foundation/localized.h"
#include "mobilecore/session/authorizationprotocol.h"
#include "uicomponents/theme/uifont.h"
#include "dto/account/kvperm.h"

#include <QFont>
#include <QStringBuilder>

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

/** Room for the digits of any quarter below `largestDirectHours`, its point and its two decimals. */
using QuarterDigits = std::array<char16_t, 24>;
constexpr double largestDirectHours = 1e15;

/**
 * Writes `hours` with two decimals at the end of `digits` and returns where they start, for a quarter
 * (exact in binary, with exactly two decimals, so its digits need no rounding); none for anything
 * else (other fractions, negative numbers and zero, huge values, NaN), which keeps the general
 * conversion.
 */
std::optional<std::size_t> quarterDigits(double hours, QuarterDigits &digits)
{
    const double quarters = hours * 4;
    if (!(hours >= 0 && hours < largestDirectHours) || std::signbit(hours) || quarters != std::floor(quarters))
        return std::nullopt;
    constexpr std::array<char16_t, 4> tenths{u'0', u'2', u'5', u'7'};
    constexpr std::array<char16_t, 4> hundredths{u'0', u'5', u'0', u'5'};
    const auto count = std::uint64_t(quarters);
    std::size_t first = digits.size();
    digits[--first] = hundredths[count % 4];
    digits[--first] = tenths[count % 4];
    digits[--first] = u'.';
    std::uint64_t whole = count / 4;
    do {
        digits[--first] = char16_t(u'0' + whole % 10);
        whole /= 10;
    } while (whole != 0);
    return first;
}

QString rosterHoursPair(double day, double week)
{
    // The same digits as "%.02f/%.02f", written into one text without parsing a format for every row;
    // quarters, which nearly every shift has, go into one allocation of the exact size.
    QuarterDigits dayDigits;
    QuarterDigits weekDigits;
    const auto dayFirst = quarterDigits(day, dayDigits);
    const auto weekFirst = quarterDigits(week, weekDigits);
    if (dayFirst && weekFirst) {
        const QStringView dayText(dayDigits.data() + *dayFirst, qsizetype(dayDigits.size() - *dayFirst));
        const QStringView weekText(weekDigits.data() + *weekFirst, qsizetype(weekDigits.size() - *weekFirst));
        return dayText % u'/' % weekText % u" hrs";
    }
    QString text;
    appendRosterHours(text, day);
    text += u'/';
    appendRosterHours(text, week);
    text += u" hrs";
    return text;
}

/**
 * A relative path of unreserved characters and slashes, with no "." or ".." segment: one that
 * resolves to the base's path followed by it, whatever the base. Anything else is resolved in full.
 */
bool isPlainRelativePath(QStringView path)
{
    if (path.isEmpty() || path.front() == u'/')
        return false;
    qsizetype segmentStart = 0;
    for (qsizetype i = 0; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == u'/') {
            const QStringView segment = path.sliced(segmentStart, i - segmentStart);
            if (segment == u"." || segment == u"..")
                return false;
            segmentStart = i + 1;
            continue;
        }
        const char16_t c = path[i].unicode();
        const bool unreserved = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')
            || c == u'-' || c == u'.' || c == u'_' || c == u'~';
        if (!unreserved)
            return false;
    }
    return true;
}

} // namespace

RosterViewerRights RosterViewerRights::of(AuthorizationProtocol &auth)
{
    RosterViewerRights rights;
    rights.phoneNumbers = auth.hasEmployeePermission(KV_PERM::coworkerPhoneNumbers);
    rights.hoursColumn = auth.hasEmployeePermission(KV_PERM::rosterAccess);
    rights.attributeBadges = auth.hasEmployeePermission(KV_PERM::manager);
    rights.borrowedEmployees = auth.hasClientPermission(KV_PERM::borrowedEmployees);
    rights.editShifts = rights.hoursColumn && auth.hasEmployeePermission(KV_PERM::editRosterShifts);
    rights.clientId = auth.clientId();
    const auto settings = auth.settings();
    rights.showsHealthSurvey = settings && settings->showCovid19Survey();
    return rights;
}

RosterRowPresentation presentRow(
    const RosterShiftViewModel &row, const RosterViewerRights &rights, const QUrl &serverOrigin)
{
    const ShiftDTO &shift = *row.shiftDTO;
    RosterRowPresentation out;
    out.name = row.employeeName();
    out.time = row.shiftDuration().value_or(QString());
    out.job = shift.locationID == -1 ? row.jobName : row.jobName % u" | "_s % row.locationName;
    if (rights.phoneNumbers && row.phoneNumber)
        out.phone = *row.phoneNumber;
    if (rights.hoursColumn) {
        out.hours = rosterHoursPair(shift.regHours + shift.ovtHours, shift.weekHours);
        if (shift.weekOvertimeHours > 0)
            out.overtime = rosterHoursPair(shift.totalDayOvt, shift.weekOvertimeHours);
        out.noteMark = bool(shift.injectedNote);
        if (rights.showsHealthSurvey && row.employee)
            out.wellness = wellnessIconName(row.employee->assignedWellnessStatus);
    }
    // Attribute letters belong to people, never to a house shift.
    if (row.employee && !shift.house) {
        const EmployeeDTO &employee = *row.employee;
        if (employee.homeClientID != 0 && employee.homeClientID != rights.clientId && rights.borrowedEmployees
            && rights.attributeBadges)
            out.badges.push_back(SchedulerAttribute::borrowed);
        if (employee.isMinor)
            out.badges.push_back(SchedulerAttribute::minor);
        if (employee.isVSLOptIn && rights.attributeBadges)
            out.badges.push_back(SchedulerAttribute::voluntaryStandby);
        if (row.hasPreConsent && rights.attributeBadges)
            out.badges.push_back(SchedulerAttribute::preConsent);
    }
    out.consentRemark = shift.consentRequired;
    if (shift.consentRequired)
        out.remark = localized("Requires consent");
    else if (shift.outsideRegularSchedule)
        out.remark = localized("Outside Regular Schedule ").trimmed();
    else if (shift.outsideGoodFaithEstimates)
        out.remark = localized("Outside GFE");
    if (row.employee)
        out.photo = employeePhotoUrl(row.employee->imagePath, serverOrigin);
    return out;
}

RosterOtherShiftPresentation presentOtherShift(
    const RosterShiftViewModel &row, const RosterViewerRights &rights, const QString &timeZoneName)
{
    const ShiftDTO &shift = *row.shiftDTO;
    RosterOtherShiftPresentation out;
    out.shiftId = shift.shiftID;
    out.job = row.jobName;
    out.time = row.shiftDuration().value_or(QString());
    out.editMark = rights.editShifts;
    QStringList positions;
    if (shift.laborPositions)
        for (const LaborPositionDTOPtr &position : *shift.laborPositions)
            if (position)
                if (const auto text = position->itemDisplayName(timeZoneName); text && !text->isEmpty())
                    positions << *text;
    out.positions = positions.join(u'\n');
    out.mealsAndBreaks = displayString(shift.mbpCount).value_or(QString());
    if (shift.injectedNote)
        out.note = shift.injectedNote->note;
    return out;
}

RosterContactPresentation presentContact(const EmployeeDTO &employee, const RosterViewerRights &rights)
{
    RosterContactPresentation out;
    out.employeeId = employee.id;
    const ContactNumberDTOPtr &number = employee.contactNumber;
    out.canCall = number && rights.phoneNumbers && rights.hoursColumn && number->areaCode != 0 && number->prefix != 0
        && number->number != 0;
    if (out.canCall)
        out.phone = number->formatted.value_or(QString());
    out.canEmail = employee.emailConfirmed && rights.hoursColumn && !employee.email.isEmpty();
    if (out.canEmail)
        out.email = employee.email;
    return out;
}

void appendRosterHours(QString &text, double hours)
{
    QuarterDigits digits;
    if (const auto first = quarterDigits(hours, digits))
        text += QStringView(digits.data() + *first, qsizetype(digits.size() - *first));
    else
        text += QString::number(hours, 'f', 2);
}

QUrl employeePhotoUrl(const std::optional<QString> &imagePath, const QUrl &serverOrigin)
{
    const QString path = imagePath ? imagePath->trimmed() : QString();
    if (path.isEmpty())
        return {};
    static constexpr QStringView basePath = u"/kv/";
    // Every row of a list asks with the same origin: its base address is made once.
    thread_local QUrl origin;
    thread_local QUrl base;
    if (base.isEmpty() || origin != serverOrigin) {
        origin = serverOrigin;
        base = {};
        if (serverOrigin.isValid() && !serverOrigin.host().isEmpty()) {
            base = serverOrigin.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment);
            base.setPath(basePath.toString());
        }
    }
    if (base.isEmpty())
        return {};
    if (isPlainRelativePath(path)) {
        // Resolved, such a path only follows the base's: the base with the two paths joined is the
        // same address, without parsing the path as an address, merging paths or checking the origin.
        QUrl resolved = base;
        resolved.setPath(basePath % path, QUrl::DecodedMode);
        return resolved;
    }
    const QUrl relative(path);
    // A scheme or a host ("//other.example/x") would leave the server's origin.
    if (!relative.isValid() || !relative.isRelative() || !relative.host().isEmpty() || imagePath->startsWith(u"//"_s))
        return {};
    const QUrl resolved = base.resolved(relative);
    if (resolved.scheme() != base.scheme() || resolved.host() != base.host() || resolved.port() != base.port())
        return {};
    return resolved;
}

std::optional<QFont> namedThemeFont(const QString &name)
{
    static constexpr QStringView typeface = u"openSans";
    const qsizetype underscore = name.lastIndexOf(u'_');
    if (!name.startsWith(typeface) || underscore <= typeface.size())
        return std::nullopt;
    bool isNumber = false;
    const int points = name.sliced(underscore + 1).toInt(&isNumber);
    const auto weight = UIFont::weightFromRaw(name.sliced(typeface.size(), underscore - typeface.size()).toLower());
    const auto size = isNumber ? UIFont::sizeFromRaw(points) : std::nullopt;
    if (!weight || !size)
        return std::nullopt;
    return UIFont::font(*size, *weight);
}

std::vector<RosterShiftViewModel> searchedRows(const std::vector<RosterShiftViewModel> &rows, const QString &text)
{
    if (text.isEmpty())
        return rows;
    std::vector<RosterShiftViewModel> out;
    for (const RosterShiftViewModel &row : rows)
        if (row.employeeName().contains(text, Qt::CaseInsensitive))
            out.push_back(row);
    return out;
}

} // namespace kv
