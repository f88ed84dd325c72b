#pragma once

namespace kv {

/** Why a calendar sync is started. */
enum class CalendarSyncType : int {
    /** Schedule data was (re)loaded: sync only while the user's preference is on. */
    scheduleLoaded = 0,
    /** The user switched sync on or changed the reminder: full sync. */
    enabled = 1,
    /** A login finished: refresh when the last sync is older than the refresh interval. */
    login = 2,
    /** The user switched sync off: remove every event the app wrote. */
    disabled = 3,
};

struct ShiftsCalendarSyncConstants {
    static constexpr int defaultNotifyBeforeSeconds = 0;
    static constexpr auto notifyBeforeSecondsKey = u"notifyBeforeSeconds";
    /** Seconds after a load sync before a login refreshes it. */
    static constexpr double syncRefreshInterval = 300;
};

} // namespace kv
