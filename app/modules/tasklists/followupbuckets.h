#pragma once

#include <QDateTime>
#include <QTimeZone>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace kv {

struct TaskListFollowUp;

/** The store's calendar the follow-up buckets are cut in. */
struct FollowUpCalendar {
    QTimeZone zone = QTimeZone::utc();
    /** The store's first day of the work week, 1 Sunday to 7 Saturday; anything else counts as Sunday. */
    int weekStart = 1;
    /** The hour the store's business day starts; 0 when the day starts at midnight. */
    int businessHour = 0;
};

/** The due-date buckets of the follow-up list, in the list's order. */
enum class FollowUpBucket { today = 0, thisWorkWeek = 1, later = 2 };

/**
 * The days of the store's work week after today's business day: 0 on the work week's last day, 6 on its
 * first. Today is the store's day, not the device's.
 */
[[nodiscard]] int remainingDaysInThisWeek(const QDateTime &now, const FollowUpCalendar &calendar);

/**
 * The bucket of a follow-up due at `due`, seen at `now`: due before the next business day starts (so
 * today's work, and overdue work) is today; due within the rest of the work week is this work week; any
 * later, or without a due date, is later.
 */
[[nodiscard]] FollowUpBucket followUpBucket(
    const std::optional<QDateTime> &due, const QDateTime &now, const FollowUpCalendar &calendar);

/** Open follow-ups before complete ones; then by due date (none last), then by subject ignoring case. */
[[nodiscard]] bool followUpComesBefore(const TaskListFollowUp &a, const TaskListFollowUp &b);

using FollowUpBuckets = std::array<std::vector<std::shared_ptr<TaskListFollowUp>>, 3>;

/** Sorts the follow-ups and puts each into its bucket; every bucket keeps the order. */
[[nodiscard]] FollowUpBuckets bucketFollowUps(
    std::vector<std::shared_ptr<TaskListFollowUp>> followUps, const QDateTime &now, const FollowUpCalendar &calendar);

} // namespace kv
