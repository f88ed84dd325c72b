/*
 * Builds next-shift responses and restricts their codes to the standard ones plus three of this
 * intent's own. Both factories go through the checking constructor and then move their texts into
 * the new object.
 */
#include "mobilecore/upcoming/kvupcomingshiftintent.h"

namespace kv {

bool KVUpcomingShiftIntentResponse::isValidCode(int code)
{
    // The accepted set has a gap: 6 and 100 pass, but 7 to 99 and 103 do not.
    return intentcode::isStandard(code) || code == noUpcomingShift || code == loginRequired
        || code == successNoOutTimesCode;
}

KVUpcomingShiftIntentResponse::KVUpcomingShiftIntentResponse(int code, std::optional<UserActivity> userActivity)
    : m_code(code), m_userActivity(std::move(userActivity))
{
    intentcode::requireValid(isValidCode(code), code);
}

KVUpcomingShiftIntentResponse KVUpcomingShiftIntentResponse::success(
    QString shiftStart, QString shiftEnd, QString jobName, QString timeLeft)
{
    // No activity is attached, so a found shift is answered without handing over to the app.
    KVUpcomingShiftIntentResponse response(intentcode::success, std::nullopt);
    response.shiftStart = std::move(shiftStart);
    response.shiftEnd = std::move(shiftEnd);
    response.jobName = std::move(jobName);
    response.timeLeft = std::move(timeLeft);
    return response;
}

KVUpcomingShiftIntentResponse KVUpcomingShiftIntentResponse::successNoOutTimes(
    QString shiftStart, QString jobName, QString timeLeft)
{
    // Takes no end time at all, so a caller cannot pass one on by mistake.
    KVUpcomingShiftIntentResponse response(successNoOutTimesCode, std::nullopt);
    response.shiftStart = std::move(shiftStart);
    response.jobName = std::move(jobName);
    response.timeLeft = std::move(timeLeft);
    return response;
}

KVUpcomingShiftIntentHandling::~KVUpcomingShiftIntentHandling() = default;

} // namespace kv
