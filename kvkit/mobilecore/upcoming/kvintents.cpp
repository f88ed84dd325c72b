/*
 * Builds and checks the answers to the next-shift and time-off requests. Each response constructor
 * stores its code and then tests it against its own class's list, throwing on a mismatch, so no
 * response with an unlisted code reaches a caller. The success factories pass through the same
 * constructor before they move in their texts.
 */
#include "mobilecore/upcoming/kvptorequestintent.h"
#include "mobilecore/upcoming/kvupcomingshiftintent.h"

#include <stdexcept>
#include <string>

namespace kv {

namespace {

bool isStandardCode(int code)
{
    // Relies on the standard codes forming a run without gaps: 6 passes, 7 does not.
    return code >= intentcode::unspecified && code <= intentcode::failureRequiringAppLaunch;
}

void requireValid(bool valid, int code)
{
    if (!valid)
        throw std::invalid_argument("intent response code not in the definition: " + std::to_string(code));
}

} // namespace

bool KVUpcomingShiftIntentResponse::isValidCode(int code)
{
    return isStandardCode(code) || code == noUpcomingShift || code == loginRequired || code == successNoOutTimesCode;
}

KVUpcomingShiftIntentResponse::KVUpcomingShiftIntentResponse(int code, std::optional<UserActivity> userActivity)
    : m_code(code)
    , m_userActivity(std::move(userActivity))
{
    requireValid(isValidCode(code), code);
}

KVUpcomingShiftIntentResponse KVUpcomingShiftIntentResponse::success(QString shiftStart, QString shiftEnd,
    QString jobName, QString timeLeft)
{
    // The fields this factory does not set, such as location and the crew lists, stay absent for
    // the caller to fill.
    KVUpcomingShiftIntentResponse response(intentcode::success, std::nullopt);
    response.shiftStart = std::move(shiftStart);
    response.shiftEnd = std::move(shiftEnd);
    response.jobName = std::move(jobName);
    response.timeLeft = std::move(timeLeft);
    return response;
}

KVUpcomingShiftIntentResponse KVUpcomingShiftIntentResponse::successNoOutTimes(QString shiftStart, QString jobName,
    QString timeLeft)
{
    // shiftEnd stays absent, and code 102 tells the receiver that this is intended.
    KVUpcomingShiftIntentResponse response(successNoOutTimesCode, std::nullopt);
    response.shiftStart = std::move(shiftStart);
    response.jobName = std::move(jobName);
    response.timeLeft = std::move(timeLeft);
    return response;
}

KVUpcomingShiftIntentHandling::~KVUpcomingShiftIntentHandling() = default;

bool KVPTORequestIntentResponse::isValidCode(int code)
{
    // Login required is 100 here but 101 for the next-shift response, so codes must not be carried
    // from one class to the other.
    return isStandardCode(code) || code == loginRequired || code == notPermitted;
}

KVPTORequestIntentResponse::KVPTORequestIntentResponse(int code, std::optional<UserActivity> userActivity)
    : m_code(code)
    , m_userActivity(std::move(userActivity))
{
    requireValid(isValidCode(code), code);
}

KVPTORequestIntentHandling::~KVPTORequestIntentHandling() = default;

} // namespace kv
