#pragma once

#include "schedulerattribute.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <cstdint>
#include <vector>

namespace kv {

class AuthorizationProtocol;

/** What the signed-in user may see of a roster row, read once per list build. */
struct RosterViewerRights {
    bool phoneNumbers = false; ///< employee permission 303
    bool hoursColumn = false; ///< employee permission 400: hours, note and wellness marks, e-mail
    bool attributeBadges = false; ///< employee permission 301
    bool borrowedEmployees = false; ///< client permission 502
    bool editShifts = false; ///< employee permissions 400 and 406
    bool showsHealthSurvey = false; ///< the store runs the health survey
    std::int64_t clientId = 0;

    [[nodiscard]] static RosterViewerRights of(AuthorizationProtocol &auth);
};

/** One roster row as the list draws it: every text and mark decided here. */
struct RosterRowPresentation {
    QString name;
    QString time;
    QString job; ///< the job, then " | " and the location unless the shift has none
    QString phone; ///< empty without permission 303
    QString hours; ///< "8.00/32.00 hrs"; empty without permission 400
    QString overtime; ///< empty unless the week has overtime
    std::vector<SchedulerAttribute> badges; ///< borrowed, minor, stand-by, pre-consent, in that order
    QString remark; ///< consent or schedule remark
    bool consentRemark = false; ///< the remark asks for consent: it stands out from the schedule remarks
    bool noteMark = false;
    /** The wellness image beside the hours ("wellness-green", ...); none without 400, the survey or data. */
    QString wellness;
    QUrl photo;
    bool operator==(const RosterRowPresentation &) const = default;
};

/** One of the employee's shifts under an expanded row. */
struct RosterOtherShiftPresentation {
    QString job;
    QString time;
    QString positions; ///< the labour positions, one a line
    QString mealsAndBreaks; ///< one a line
    QString note; ///< the full note; the list shortens it
    std::int64_t shiftId = 0;
    bool editMark = false;
    bool operator==(const RosterOtherShiftPresentation &) const = default;
};

/** The contact strip of an expanded row: which of its actions work for this employee and user. */
struct RosterContactPresentation {
    QString phone;
    QString email;
    std::int64_t employeeId = 0;
    bool canCall = false; ///< call and text
    bool canEmail = false;
    bool operator==(const RosterContactPresentation &) const = default;
};

} // namespace kv
