// Scrolling: flings of a finger through three long lists, and the processor time of every frame drawn
// while the list moves (offscreen the window draws on the app's thread: the frame's animations, polish,
// sync and render, from the animations' advance to the swap).
//   - My Schedule, as the demo employee: flings down until the list has passed 26 weeks (the list loads
//     its next weeks as it goes, and those frames count too);
//   - the task-list grid of 120 rows (the demo store's line checks: six stations of twenty rows), as the
//     demo employee: down to its end and back;
//   - the roster of a day of 200 rows, as the demo manager: the day's shifts the demo store answers
//     with, repeated to 200 (other owners, other starts), down to its end and back.
// On the large store (KV_BENCH_STORE=large) the same lists hold its own data: My Schedule its 22 weeks of the
// employee's, the grid its 300 rows of line checks, the roster its today of 600 shifts, unrepeated.
// Each list is flung three times over before the frames are counted, so each counted frame finds its
// delegates' types and pictures loaded.
//   ms_p95, ms_max     the 95th percentile and the largest frame time; goals 8 and 16 (bench/goals.tsv)
//   frames, over_16    the frames counted and those over 16 ms

#include "demosession.h"

#include "testserver/request.h"
#include "testserver/response.h"
#include "testserver/routes/demoroutes.h"
#include "testserver/routes/demoshifts.h"
#include "testserver/routes/demostate.h"
#include "testserver/testserver.h"

#include <benchmark/benchmark.h>

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

using namespace kv::bench;

/** The largest visible flickable list under `root` that has more than it shows. */
QQuickItem *largestList(QQuickItem *root)
{
    QQuickItem *best = nullptr;
    double area = 0;
    const std::function<void(QQuickItem *)> visit = [&](QQuickItem *item) {
        if (!item->isVisible())
            return;
        if (item->inherits("QQuickFlickable") && item->property("contentHeight").toDouble() > item->height() + 1
            && item->width() * item->height() > area) {
            best = item;
            area = item->width() * item->height();
        }
        const QList<QQuickItem *> children = item->childItems();
        for (QQuickItem *child : children)
            visit(child);
    };
    visit(root);
    return best;
}

/** One fling: a finger down, a quick stroke of `distance` pixels up (negative: down) and off. */
void fling(QQuickWindow *window, QQuickItem *list, double distance)
{
    const QPointF middle(list->width() / 2, list->height() / 2);
    const QPoint from = list->mapToScene(middle).toPoint() + QPoint(0, int(distance / 2));
    constexpr int steps = 6;
    QTest::mousePress(window, Qt::LeftButton, {}, from);
    for (int step = 1; step <= steps; ++step)
        QTest::mouseMove(window, from - QPoint(0, int(distance * step / steps)), 8);
    QTest::mouseRelease(window, Qt::LeftButton, {}, from - QPoint(0, int(distance)), 8);
}

bool waitUntilStill(QQuickItem *list)
{
    return DemoSession::waitFor(
        [&] { return !list->property("moving").toBool() && !list->property("dragging").toBool(); }, 20000);
}

/** Flings `list` down until `enough` holds (or it stops moving on), then, where `back`, up to its top. */
void flingThrough(QQuickWindow *window, QQuickItem *list, const std::function<bool()> &enough, bool back)
{
    const double stroke = list->height() * 0.6;
    for (int i = 0; i < 200 && !enough(); ++i) {
        const double before = list->property("contentY").toDouble();
        fling(window, list, stroke);
        (void)waitUntilStill(list);
        if (list->property("contentY").toDouble() <= before + 1) {
            // At the end: the list may be loading more; give it the time an answer takes.
            DemoSession::idle(500);
            if (list->property("atYEnd").toBool() && list->property("contentY").toDouble() <= before + 1)
                break;
        }
    }
    if (!back)
        return;
    for (int i = 0; i < 200 && !list->property("atYBeginning").toBool(); ++i) {
        fling(window, list, -stroke);
        (void)waitUntilStill(list);
    }
}

struct FrameFigures {
    std::vector<double> ms;
};

void report(benchmark::State &state, const char *name, const FrameFigures &figures)
{
    int over = 0;
    double largest = 0;
    for (double ms : figures.ms) {
        over += ms > 16 ? 1 : 0;
        largest = std::max(largest, ms);
    }
    state.counters["frames"] = double(figures.ms.size());
    state.counters["over_16"] = over;
    state.counters["ms_p95"] = percentile(figures.ms, 0.95);
    state.counters["ms_max"] = largest;
    state.counters["ms_median"] = median(figures.ms);
    std::printf("%s: %zu frames, median %.2f ms, p95 %.2f ms, largest %.2f ms, %d over 16 ms\n", name,
        figures.ms.size(), median(figures.ms), percentile(figures.ms, 0.95), largest, over);
}

/** Flings through the list three times uncounted, then once with every frame's time taken. */
FrameFigures measureFlings(DemoSession &session, QQuickItem *list, const std::function<bool()> &enough, bool back)
{
    FrameFigures figures;
    for (int warm = 0; warm < 3; ++warm) {
        flingThrough(session.window(), list, enough, true);
        DemoSession::idle(300);
    }
    session.watchFrames([&](const Frame &frame) {
        if (list->property("moving").toBool() || list->property("dragging").toBool())
            figures.ms.push_back(frame.cpuSeconds * 1000.0);
    });
    flingThrough(session.window(), list, enough, back);
    session.watchFrames({});
    return figures;
}

QByteArray getAgain(const DemoServer &server, const kv::testserver::Request &asked)
{
    QNetworkAccessManager network;
    QByteArray target = asked.encodedPath;
    if (!asked.encodedQuery.isEmpty())
        target += '?' + asked.encodedQuery;
    QNetworkRequest request(QUrl(server.address() + QString::fromLatin1(target)));
    for (const auto &[name, value] : asked.headers)
        if (name.toLower() == "authorization" || name.toLower().startsWith("client"))
            request.setRawHeader(name, value);
    QNetworkReply *reply = network.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    const QByteArray body = reply->readAll();
    delete reply;
    return body;
}

void BM_Scroll_MyScheduleWeeks(benchmark::State &state)
{
    DemoServer server;
    DemoSession session;
    if (!server.start() || !session.start(server) || !session.signIn(demoEmployee())) {
        state.SkipWithError("the employee could not sign in");
        return;
    }
    QQuickItem *list = nullptr;
    if (!DemoSession::waitFor(
            [&] { return (list = session.item(QStringLiteral("myScheduleWeekList"))) != nullptr; }, 20000)) {
        state.SkipWithError("no week list");
        return;
    }
    DemoSession::idle(1000);
    const auto pastWeeks = [&] {
        int index = -1;
        QMetaObject::invokeMethod(list, "indexAt", Q_RETURN_ARG(int, index), Q_ARG(qreal, list->width() / 2),
            Q_ARG(qreal, list->property("contentY").toDouble() + 1));
        return index >= 26;
    };
    FrameFigures figures;
    for (auto _ : state) {
        figures = measureFlings(session, list, pastWeeks, false);
        state.SetIterationTime(1);
    }
    report(state, "my schedule", figures);
}

void BM_Scroll_TaskListGrid(benchmark::State &state)
{
    DemoServer server;
    DemoSession session;
    constexpr int taskListModule = 17;
    if (!server.start() || !session.start(server) || !session.signIn(demoEmployee())
        || !session.openModule(taskListModule) || !session.settle() || !session.setMenuOpen(false)
        || !session.shows(QStringLiteral("taskListEntry 604")) || !session.tap(QStringLiteral("taskListEntry 604"))
        || !session.shows(QStringLiteral("taskRow 3"))) {
        state.SkipWithError("the line checks did not open");
        return;
    }
    DemoSession::idle(1000);
    QQuickItem *list = largestList(session.window()->contentItem());
    if (!list) {
        state.SkipWithError("no grid to scroll");
        return;
    }
    FrameFigures figures;
    for (auto _ : state) {
        figures = measureFlings(
            session, list, [] { return false; }, true);
        state.SetIterationTime(1);
    }
    report(state, "task-list grid", figures);
}

/**
 * Replaces the small store's roster answer with a day of `rows` shifts: the day's answer of a first session,
 * repeated (other owners, other starts). False, with the state's error, when the roster did not answer.
 */
bool makeBusyRosterDay(benchmark::State &state, DemoServer &server, int rosterModule, int rows)
{
    // A first session asks for the day as the roster does; its answer, repeated, becomes the busy day.
    QJsonArray answer;
    QByteArray path;
    {
        DemoSession first;
        if (!first.start(server) || !first.signIn(demoManager()) || !first.openModule(rosterModule)
            || !first.shows(QStringLiteral("rosterModuleScreen"))) {
            state.SkipWithError("the manager's roster did not open");
            return false;
        }
        DemoSession::idle(2000);
        const QList<kv::testserver::Request> requests = server.requests();
        for (auto it = requests.crbegin(); it != requests.crend(); ++it)
            if (it->path == u"/kv/rest/shifts/pending-shifts") {
                answer = QJsonDocument::fromJson(getAgain(server, *it)).array();
                break;
            }
    }
    const QString today = kv::testserver::demoToday().toString(Qt::ISODate);
    QJsonArray day;
    QList<qint64> owners;
    for (const QJsonValue &shift : std::as_const(answer)) {
        const qint64 owner = shift[u"ownerId"].toInteger();
        if (owner > 0 && !owners.contains(owner))
            owners.push_back(owner);
        if (shift[u"startDate"].toString() == today)
            day.push_back(shift);
    }
    if (day.isEmpty() || owners.isEmpty()) {
        state.SkipWithError("the roster's answer has no shift today");
        return false;
    }
    QJsonArray busy = answer;
    for (int i = 0; busy.size() - answer.size() + day.size() < rows; ++i) {
        QJsonObject shift = day.at(i % day.size()).toObject();
        shift[u"id"] = 880000 + i;
        shift[u"ownerId"] = owners.at(i % owners.size());
        shift[u"startTime"] = QStringLiteral("%1:%2")
                                  .arg(5 + i % 14, 2, 10, QLatin1Char('0'))
                                  .arg((i % 4) * 15, 2, 10, QLatin1Char('0'));
        busy.push_back(shift);
    }
    const QByteArray busyBody = QJsonDocument(busy).toJson(QJsonDocument::Compact);
    server.server().addRoute(
        kv::testserver::Method::Get, QStringLiteral("/kv/rest/shifts/pending-shifts"),
        [busyBody](const kv::testserver::Request &) { return kv::testserver::Response::rawJson(busyBody); },
        kv::testserver::TestServer::Access::Protected);

    return true;
}

/** The shifts of the large store's today, as the store holds them. */
int largeStoreRosterDay(const DemoServer &server)
{
    const QString today = kv::testserver::demoToday().toString(Qt::ISODate);
    int count = 0;
    const kv::testserver::DemoState *state = kv::testserver::DemoState::of(server.server());
    if (!state)
        return 0;
    for (const QJsonValue &shift : state->records(kv::testserver::demoShiftsList.toString()))
        count
            += shift[u"startDate"].toString() == today && shift[u"clientId"].toInteger() == kv::testserver::demoMarketId
            ? 1
            : 0;
    return count;
}

void BM_Scroll_RosterDay(benchmark::State &state)
{
    constexpr int rosterModule = 24;
    constexpr int rows = 200;
    DemoServer server;
    if (!server.start()) {
        state.SkipWithError("the demo server did not start");
        return;
    }
    // On the large store the roster scrolls the store's own today (600 rows). On the small one a first session
    // asks for the day as the roster does; its answer, repeated, becomes the busy day.
    int dayRows = rows;
    if (benchOnLargeStore())
        dayRows = largeStoreRosterDay(server);
    else if (!makeBusyRosterDay(state, server, rosterModule, rows))
        return;

    DemoSession session;
    if (!session.start(server) || !session.signIn(demoManager()) || !session.openModule(rosterModule)
        || !session.settle() || !session.setMenuOpen(false) || !session.shows(QStringLiteral("rosterModuleScreen"))) {
        state.SkipWithError("the busy roster did not open");
        return;
    }
    DemoSession::idle(2000);
    QQuickItem *list = session.item(QStringLiteral("rosterList"));
    if (list && !list->inherits("QQuickFlickable"))
        list = largestList(list);
    if (!list) {
        state.SkipWithError("no roster list to scroll");
        return;
    }
    FrameFigures figures;
    for (auto _ : state) {
        figures = measureFlings(
            session, list, [] { return false; }, true);
        state.SetIterationTime(1);
    }
    state.counters["rows"] = dayRows;
    report(state, "roster day", figures);
}

BENCHMARK(BM_Scroll_MyScheduleWeeks)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_Scroll_TaskListGrid)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_Scroll_RosterDay)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

void kv::bench::registerBenchmarks()
{
}

void kv::bench::endBenchmarks()
{
}
