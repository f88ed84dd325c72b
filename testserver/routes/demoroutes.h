#pragma once

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <QtGlobal>

#include <optional>
#include <utility>
#include <vector>

namespace kv::testserver {

struct Request;
class TestServer;

/** Today in the demo store's zone, by the server's clock. */
[[nodiscard]] QDate demoToday();
/** The first day of the demo store's week, as its profiles' "weekStart" gives it: 1 is Sunday ... 7 Saturday. */
[[nodiscard]] int demoStoreWeekStart();
/** The first day of the demo store's current week, the day its weekStart names (a Sunday). */
[[nodiscard]] QDate demoWeekStart();
/** The first day of the demo store's week that holds `day`. */
[[nodiscard]] QDate demoWeekStartOf(const QDate &day);
/**
 * The date of the demo's pattern day `day` (its shifts, the approved day off, the shift to rate, the approvals
 * count days from a Monday): that weekday in the `day / 7`-th of the store's weeks from the current one. The four
 * weeks the demo serves are then the store's own whichever day it is, each with all of its seven days.
 */
[[nodiscard]] QDate demoShiftDay(int day);

/** The demo store a process serves: the small one of the fixtures, or the large one generated as it starts. */
enum class DemoStoreSize { small, large };
/**
 * Chooses the demo store of every demo server of the process, before the first registerDemoRoutes: the large one
 * adds to the small one's people, shifts and lists, generated from a fixed seed (demolargestore.cpp). Once the
 * large store is chosen the process keeps serving it.
 */
void setDemoStoreSize(DemoStoreSize size);
[[nodiscard]] DemoStoreSize demoStoreSize();
/** The large store's additions to the demo's lists, once their small seeds are in. Part of registerDemoRoutes. */
void seedLargeDemoStore(TestServer &server);

/**
 * The seeded demo store: a manager and an employee account (their passwords live in the fixture
 * "demo/accounts.json"), their store profiles with enabled modules, permissions and settings, the
 * store's employees and jobs, and the sign-out route. The executable serves it in demo mode. What its
 * users write is kept in the server's DemoState for the run (one book of shifts, with their offers, trades
 * and approvals: demoshifts.h), so the screens show it after a reload, whoever wrote it.
 */
void registerDemoRoutes(TestServer &server);

/**
 * What the demo employee meets after signing in: terms to accept, a message from the manager and a
 * corrected punch to acknowledge, each once per server run. Part of registerDemoRoutes.
 */
void registerDemoPopUps(TestServer &server);

/**
 * The demo employee's time off: his requests of every kind and state and the store's blocked day (kept
 * in the DemoState, which the time-off request routes then serve and change), the store's time-off
 * set-up and his balances and reason types. Part of registerDemoRoutes.
 */
void registerDemoTimeOff(TestServer &server);
/**
 * The demo's second store on the older roster road: every asked day holds the same day parts and shifts,
 * dated that day, with the Outlet's shifts of the book on their days, and the store's schedules. Part of
 * registerDemoRoutes.
 */
void registerDemoOlderRoster(TestServer &server);
/**
 * The demo employee's third store on the oldest schedule road: his weeks with their own and open shifts,
 * and his pick-ups kept for the run; the demo's other stores answer that road's schedule with the caller's
 * own shifts of the book. Part of registerDemoRoutes.
 */
void registerDemoOlderSchedule(TestServer &server);
/** The notes of Bayside Corner's shifts of the demo employee from `start` up to `end`, for a session of that store. */
void demoOlderAppendShiftNotes(QJsonArray &out, qint64 store, const QDate &start, const QDate &end);
/**
 * For a session of Bayside Corner, the coworkers' shifts one of his shifts there may be swapped with, as
 * shifts of the newer road (what prices a swap he asked for); none for another store or shift.
 */
std::optional<QJsonArray> demoOlderPossibleSwaps(qint64 store, qint64 shiftId);
/**
 * For a session of Bayside Corner, the demo's schedule configuration with the store's schedules named as its
 * weeks and shifts name them ("Front", "Stock"); none for another store.
 */
std::optional<QJsonObject> demoOlderScheduleConfig(const Request &request);
/** For a session of Bayside Corner asking for one employee's jobs (`employeeId`), that employee's; none otherwise. */
std::optional<QJsonArray> demoOlderEmployeeJobs(const Request &request);
/** Bayside Corner's bulk pre-approved offers and their answers, kept for the run. Part of registerDemoOlderSchedule. */
void registerDemoOlderBulkOffers(TestServer &server);
/** One of Bayside Corner's bulk offers the demo employee took: his shift from then on. */
struct DemoTakenBulkOffer {
    QDate day;
    qint64 dayPartId = 0;
    /** Of the day, as the offer's start and length give them. */
    int startMinutes = 0;
    int endMinutes = 0;
    qint64 jobId = 0;
};
/** The bulk offers of the days from `from` for `days` days that the demo employee took this run. */
std::vector<DemoTakenBulkOffer> demoOlderTakenBulkOffers(TestServer &server, const QDate &from, int days);
/** The demo users' profiles, their edits and uploaded photos, kept for the server's run. Part of registerDemoRoutes. */
void registerDemoProfile(TestServer &server);

/** The demo store's library: two categories with a picture, a PDF and a text, and their files. */
void registerDemoLibrary(TestServer &server);

/**
 * The demo store's task lists of today: opening checks with numbers whose ranges call for follow-ups, a
 * probe temperature, a computed total, a check box with its not-applicable box and a choice; cooler
 * temperatures; and a weekly list. The writes go to the task-list write routes. Part of registerDemoRoutes.
 */
void registerDemoTaskLists(TestServer &server);

/**
 * The demo store's labour report over any asked range of up to about two months (sales with last year's,
 * and three labour categories, the days not yet over without actual figures), by range and by day, and the
 * log book's dashboard counters. Part of registerDemoRoutes.
 */
void registerDemoReports(TestServer &server);

/**
 * The demo store's events calendar: an all-day and a timed event today and a locked one in two days; the
 * manager creates, changes and deletes events (a locked one is refused).
 */
void registerDemoEvents(TestServer &server);

/** How many events of the demo's calendar fall on the store's days from `first` to `last`, both included. */
[[nodiscard]] int demoEventCount(TestServer &server, const QDate &first, const QDate &last);

/** Today's task lists as the demo's task-list day lists them, with the run's writes. */
[[nodiscard]] QJsonArray demoTodaysTaskLists(TestServer &server);

/** The demo's follow-ups as its follow-up list shows them, with the run's writes. */
[[nodiscard]] QJsonArray demoTaskListFollowUps(TestServer &server);

/**
 * The demo employee's auto pick-up and release rules on the older road: the store's shift options and
 * one seeded rule; what he creates and deletes is kept for the run. Part of registerDemoRoutes.
 */
void registerDemoAutoRequests(TestServer &server);

/** A coworker the store keeps out of other employees' sight. */
inline constexpr qint64 demoHiddenPeerId = 506;

} // namespace kv::testserver
