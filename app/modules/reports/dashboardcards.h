#pragma once

// The dashboard's counters and cards without screens: reading the counters, which cards a store shows
// and in what order, and every card's texts and badge.

#include "foundation/instant.h"
#include "mobilecore/session/appmodule.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace kv::dashboard {

/** The log book's counters; a key that is missing, null, negative or no number reads 0. */
struct DashboardInfo {
    std::uint64_t followUpToday = 0;
    std::uint64_t followUpOverdue = 0;
    std::uint64_t todoToday = 0;
    std::uint64_t todoOverdue = 0;
    std::uint64_t tasklistOverdue = 0;
    std::uint64_t tasklistComplete = 0;
    std::uint64_t tasklistIncomplete = 0;
    std::uint64_t tasklistOptional = 0;
    std::uint64_t calendarEvents = 0;
    std::uint64_t messagesUnread = 0;
    std::uint64_t dailyLogUnread = 0;
    std::uint64_t dailyLogReplyUnread = 0;
    std::uint64_t staffJournalUnread = 0;
    std::uint64_t staffJournalReplyUnread = 0;

    [[nodiscard]] static DashboardInfo fromJson(const QJsonObject &object);
    bool operator==(const DashboardInfo &) const = default;
};

enum class DashboardCardType : int { taskLists = 1, events = 2, toDos = 3, followUps = 4, logs = 6, messages = 7 };

/** The module a card stands for and opens. */
[[nodiscard]] AppModule dashboardCardModule(DashboardCardType type);

/**
 * The cards in their order (task lists, to-dos, follow-ups, logs, messages, events), each when its module
 * is enabled; none before the counters have been loaded.
 */
[[nodiscard]] std::vector<DashboardCardType> dashboardCards(
    const std::optional<DashboardInfo> &info, const std::function<bool(AppModule)> &isEnabled);

/** A card as it reads: its title, the badge (empty for none, red or blue) and the line under the title. */
struct DashboardCardTexts {
    QString title;
    QString badge;
    bool badgeRed = false;
    /** The line under the title; drawn red when it asks for attention. */
    QString detail;
    bool attention = false;
    // The task-list card: its metrics (hidden when there are no lists of the day).
    bool showsMetrics = false;
    double completedFraction = 0;
    /** Counts and descriptions of the metric slots shown, in order. */
    QStringList metricCounts;
    QStringList metricDescriptions;
    /** The part of the last description drawn red; empty when none. */
    QString metricAttention;
    /** The last description cut around its first red part: before it, the part, after it; empty when none. */
    QStringList metricAttentionParts;
    bool operator==(const DashboardCardTexts &) const = default;
};

[[nodiscard]] DashboardCardTexts dashboardCardTexts(DashboardCardType type, const DashboardInfo &info);

/** The dashboard ages after a second: stale without a load, or more than a second after it. */
[[nodiscard]] bool dashboardIsStale(const std::optional<Instant> &lastLoad, Instant now);

} // namespace kv::dashboard
