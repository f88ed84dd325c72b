#pragma once

#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

namespace kv {

struct Alert;
class AnalyticsLoggerProtocol;
class ContactActionsServiceProtocol;
class MyScheduleHelper;

namespace older {
class Schedule;
class Shift;
struct ShiftOverlap;
} // namespace older

/**
 * What the day detail and its trade sheets ask of the week list that opened them: the helper whose
 * data they show, the reload after a write, and the screen's alerts.
 */
class OlderScheduleHost {
public:
    virtual ~OlderScheduleHost();

    [[nodiscard]] virtual MyScheduleHelper &scheduleHelper() = 0;
    /** Loads every source from the server; the open day rebuilds from it when the load ends. */
    virtual void reloadSchedule() = 0;
    /** Closes the day shown, with its sheets. */
    virtual void closeDay() = 0;
    /** Over the module's screen. */
    virtual void presentScreenAlert(Alert alert) = 0;
    /** Records the filter sheet's buttons and the pick-up of an available shift; none records nothing. */
    [[nodiscard]] virtual std::shared_ptr<AnalyticsLoggerProtocol> analytics() const = 0;
    /** One "view_item" event of the app's screen tracking: its category, action and label. */
    virtual void trackEvent(const QString &category, const QString &action, const QString &label) = 0;
    /** One "view_item" event naming a screen shown. */
    virtual void trackScreen(const QString &screenName) = 0;
    [[nodiscard]] virtual bool isPad() const = 0;
    /** Calls, texts, e-mails and messages a coworker; none does nothing. */
    [[nodiscard]] virtual std::shared_ptr<ContactActionsServiceProtocol> contactActions() const = 0;
};

namespace olderschedule {

/** Posted when the user's schedule changed outside the list (a push, a deep link): the list reloads. */
[[nodiscard]] inline QString scheduleChangedNotification()
{
    return QStringLiteral("KVAppDelegateDidScheduleChangedNotification");
}
/** Posted when the store's broadcast messages changed: the list reloads. */
[[nodiscard]] inline QString broadcastMessagesChangedNotification()
{
    return QStringLiteral("KVAppDelegateDidBroadcastMessagesChangedNotification");
}
/** A shift released to the user directly ("shiftId" as text): the list reloads and opens it. */
[[nodiscard]] inline QString directReleaseNotification()
{
    return QStringLiteral("KVAppDelegateDidReceiveDirectReleaseNotification");
}

/** The longest reason the release, swap and pick-up take, in UTF-16 units. */
constexpr int maximumReasonLength = 256;
/** The reason codes the server takes, in list order; the last asks for a text. */
constexpr int otherReasonCode = 5;

/** Whether an edit that leaves `length` units stays within the reason's limit. */
[[nodiscard]] inline bool acceptsReasonLength(qsizetype length)
{
    return length < maximumReasonLength + 1;
}

/** "Personal", "Sick", "Family Obligation", "Working at Another Job", "Out of Town", "Other". */
[[nodiscard]] QStringList reasonTitles();

/** The name a reason code is recorded by in the analytics: codes past the fifth are "Other". */
[[nodiscard]] QString reasonAnalyticsName(int code);

/** The date in US English, in the given pattern. */
[[nodiscard]] QString localeDate(const QDate &date, const char *pattern);

/** "This shift overlaps from 9:00AM to 9:30AM", told in the server's zone. */
[[nodiscard]] QString overlapText(const older::ShiftOverlap &overlap);

/** The user's pick-up of an available shift waits for approval. */
[[nodiscard]] bool isPendingPickup(const older::Shift &shift);

/** A pick-up a coworker asked of this user directly, asked or accepted: it shows as the user's own. */
[[nodiscard]] bool isDirectPickup(const older::Shift &shift);

/** The user's own shift of that id on the day, with its day part's name; none when absent. */
[[nodiscard]] std::pair<std::shared_ptr<older::Shift>, QString> ownShift(
    const older::Schedule &schedule, const QDate &date, const QString &shiftId);

/** The first overlap of `shift` with the user's own shifts of the day, `except` not counted; empty when none. */
[[nodiscard]] QString overlapWithOwnShifts(
    const older::Schedule &schedule, const QDate &date, const older::Shift &shift, const QString &except = {});

/** The accepted one of a shift's inbound swap offers, by its trade id; none when none is. */
[[nodiscard]] std::optional<std::pair<QString, QMap<QString, QString>>> acceptedSwapOffer(const older::Shift &shift);

/** The id as the server's number; none when it is not one. */
[[nodiscard]] std::optional<std::int64_t> shiftNumber(const QString &id);

} // namespace olderschedule

} // namespace kv
