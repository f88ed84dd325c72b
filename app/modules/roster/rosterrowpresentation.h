#pragma once

#include "rosterrowtexts.h"

#include "roster/rostershiftviewmodel.h"

#include <QFont>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <cstdint>
#include <optional>
#include <vector>

namespace kv {

[[nodiscard]] RosterRowPresentation presentRow(
    const RosterShiftViewModel &row, const RosterViewerRights &rights, const QUrl &serverOrigin);

[[nodiscard]] RosterOtherShiftPresentation presentOtherShift(
    const RosterShiftViewModel &row, const RosterViewerRights &rights, const QString &timeZoneName);

[[nodiscard]] RosterContactPresentation presentContact(const EmployeeDTO &employee, const RosterViewerRights &rights);

/**
 * The URL of an employee's photo: only a path relative to the server, resolved against the server's
 * own origin under "/kv/". A full address (or one naming a host) gives none, so the session's
 * headers never go to another host.
 */
[[nodiscard]] QUrl employeePhotoUrl(const std::optional<QString> &imagePath, const QUrl &serverOrigin);

/**
 * Appends hours with two decimals, exactly as QString::number(hours, 'f', 2) writes them. Quarter
 * hours, which nearly every shift has, are written directly rather than through the general conversion.
 */
void appendRosterHours(QString &text, double hours);

/**
 * The theme's face named as the older style names its fonts ("openSansMedium_20": the typeface, the
 * weight, the points); none for a name the theme has no face for.
 */
[[nodiscard]] std::optional<QFont> namedThemeFont(const QString &name);

/** The rows whose employee name holds `text`, ignoring case; all rows for an empty text. */
[[nodiscard]] std::vector<RosterShiftViewModel> searchedRows(
    const std::vector<RosterShiftViewModel> &rows, const QString &text);

} // namespace kv
