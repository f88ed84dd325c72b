#pragma once

#include "mobilecore/upcoming/kvintentsupport.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace kv {

/** The voice assistant's question for the next shift; it has no parameters. */
class KVUpcomingShiftIntent {
public:
    [[nodiscard]] const std::optional<QString> &suggestedInvocationPhrase() const { return m_phrase; }
    void setSuggestedInvocationPhrase(std::optional<QString> phrase) { m_phrase = std::move(phrase); }

private:
    std::optional<QString> m_phrase;
};

/** A coworker's shift in the answer. */
struct KVWorkingShiftInfo {
    QString identifier;
    QString displayString;
    std::optional<QString> pronunciationHint;
    std::optional<QString> shiftId;
    std::optional<QString> ownerName;
    std::optional<std::int64_t> ownerId;
    std::optional<QString> shiftStart;
    std::optional<QString> shiftEnd;
    std::optional<QString> scheduleName;
    std::optional<QString> jobName;

    bool operator==(const KVWorkingShiftInfo &) const = default;
};

/** An employee who is off during the answer's shift. */
struct KVNonWorkingEmployee {
    QString identifier;
    QString displayString;
    std::optional<QString> pronunciationHint;
    std::optional<QString> employeeName;
    std::optional<std::int64_t> employyeeId; ///< spelled as the intent definition spells it

    bool operator==(const KVNonWorkingEmployee &) const = default;
};

/** The answer to the next-shift question: a code and, for a found shift, its texts and the crew lists. */
class KVUpcomingShiftIntentResponse {
public:
    /** No upcoming shift. */
    static constexpr int noUpcomingShift = 100;
    /** No usable session: log in in the app first. */
    static constexpr int loginRequired = 101;
    /** A shift found; the user may not see end times. */
    static constexpr int successNoOutTimesCode = 102;

    /** Whether the intent definition accepts the code: 0 to 6, 100, 101 and 102. */
    [[nodiscard]] static bool isValidCode(int code);

    /** Throws std::invalid_argument for a code the definition does not accept. */
    KVUpcomingShiftIntentResponse(int code, std::optional<UserActivity> userActivity);

    /** Code 4 with the start, end, job and time left. */
    [[nodiscard]] static KVUpcomingShiftIntentResponse success(
        QString shiftStart, QString shiftEnd, QString jobName, QString timeLeft);
    /** Code 102: as success, without an end time. */
    [[nodiscard]] static KVUpcomingShiftIntentResponse successNoOutTimes(
        QString shiftStart, QString jobName, QString timeLeft);

    [[nodiscard]] int code() const { return m_code; }
    [[nodiscard]] const std::optional<UserActivity> &userActivity() const { return m_userActivity; }

    std::optional<QString> shiftStart;
    std::optional<QString> shiftEnd;
    std::optional<QString> scheduleName;
    std::optional<QString> jobName;
    std::optional<QString> location;
    std::optional<QString> timeLeft;
    std::optional<std::vector<KVWorkingShiftInfo>> workingThisShift;
    std::optional<std::vector<KVNonWorkingEmployee>> nonWorkingThisShift;

private:
    int m_code;
    std::optional<UserActivity> m_userActivity;
};

/** What answers the next-shift question; the completion is called exactly once. */
class KVUpcomingShiftIntentHandling {
public:
    virtual ~KVUpcomingShiftIntentHandling();
    virtual void handle(
        const KVUpcomingShiftIntent &intent, std::function<void(KVUpcomingShiftIntentResponse)> completion)
        = 0;
};

} // namespace kv
