// A long session: the demo manager (the user with the most modules) signs in once, then opens every
// module of his side menu in the menu's order, each closing the one before, twenty times over. After
// each round, with the network quiet and the deferred deletions run, the process's resident size is
// read. What a round leaves behind shows as growth from round to round.
//   mb_round1, mb_round20   resident size after the first and the last round
//   mb_per_round            the least-squares growth per round over rounds 2 to 20
//   memory_ratio            mb_round20 / mb_round1; goal 1.05 (bench/goals.tsv)
//   heap_mb_round1, heap_mb_round20   the allocator's blocks in use then (mallinfo2): live memory, so
//                           growth of the resident size beyond theirs is freed memory not given back
//
// The blocks in use grew by about 0.2 MB a round of fifteen modules, every round. A heap profile of a
// six-round session against a two-round one (KV_BENCH_ROUNDS) put most of it in the loopback server's
// record of requests, which keeps every request (headers, body) and lives in this process: nothing the
// app allocates was left at the session's end that a shorter session had not left as well. With the
// record cleared after each round, the blocks in use stay at 30.7-32.1 MB from the third round to the
// twentieth (27.3 and 27.9 MB after the first two), and the resident size at 134-136 MB from the third
// (125.7 MB after the first): what remains above the goal is the second and third rounds' warming
// (caches and types the first opens did not fill), not growth.
//
// Next pass: a profile taken at the session's end misses what the app's graph holds, which the session's
// teardown frees; the profiles are now taken at the end of a round (KV_BENCH_PROFILE_EXIT), one round
// against two, and two against four. Rounds 3-4 left 1.4 MB more than rounds 1-2 under the profiler and
// round 2 1.0 MB more than round 1, nearly all in Qt's QML engine: compilation units linked to the engine,
// property caches and functions of types its type loader loaded for the first time on a module's second
// open, and none in a cache or list of the app's that grows with the opens. Unprofiled, round by round
// (resident, blocks in use, freed blocks the allocator keeps): 127.1 / 28.0 / 9.5 MB after round 1,
// 133.5 / 31.3 / 10.9 after round 2, 133.7-135.8 / 30.6-31.8 / 12.1-13.0 from round 3 to the last: the
// second round adds 3.3 MB of blocks in use and 1.4 MB kept free, a 0.6 MB collection of the QML engine's
// garbage and the allocator's trim after each round gave back 2-3 MB without changing the shape (125.1
// after round 1, 132.0 after round 8: 1.055), and two allocator arenas instead of one per thread changed
// nothing (133.1 against 133.6 after round 3). What stays above the goal is that second-open warming.
//
// Next pass: what a round loads was logged by a cache-unit lookup hook of the QML engine's registered ahead of the
// app's (not kept): the second round loaded 59 types again (the module screens, their delegates and pages), the
// third and later none. They were no types a first open had not loaded: the engine's type cache trims itself only
// when its count of types reaches a threshold, which it then doubles (64 at first), so during the first round it
// dropped the types of the modules closed so far, the second made them again, and from then on the doubled
// threshold lay above the types of every module, all held at once for the rest of the session. No Loader,
// component or screen of the app's made anything anew on a second open. The reveal container now trims the
// engine's component cache once a closed module's front is gone (its view's delegate is deleted before it), so
// the closed module's types go with it and each open makes them from the compiled-in units. Rounds of 6 and 20,
// before: 127.0 / 27.9 after round 1, 133.4 / 31.2 after round 2, 134.6-135.6 / 30.5-31.3 from the fourth
// (1.058-1.067); after, two full runs side by side: 125.7 / 26.4 and 125.5 / 26.4 after round 1, 129.3 and 128.9
// after round 2, 131.1 / 24.8 and 131.3 / 25.7 after round 20 (1.043, 1.046; 0.10-0.12 MB a round). The blocks
// in use no longer grow; what is left is the freed memory the allocator keeps (10.1-10.2 MB after round 1,
// 15.9-16.4 after round 20), from the types made and dropped at each open: the next thing to look at. The
// manager's opens (bench_modules, three runs each, alternating, open_ratio): Messaging 1.05-1.11 before, 0.95-1.03
// after; Task Lists 1.34-1.37, 1.28-1.33; To-Do 1.26-1.36, 1.22-1.41; Roster 1.17-1.71, 1.23-1.75 (noisy both ways).
//
// Then the large demo store (KV_BENCH_STORE=large, a whole run on a quiet machine): 202.4 MB after round 1, 223.1 after
// round 20 (1.102), the blocks in use flat at 58-64 MB, the freed blocks the allocator keeps 61.5 MB after round 1 and
// 92.6 after round 20. Its answers (5,000 messages, 1,000 documents, 4,000 shifts, in this process the loopback
// server's as well) pass through buffers of megabytes; the C library raises its threshold for giving a block a
// mapping of its own to the largest block freed, so after the first such answer they came from the heap and left
// their room there. The app's start (and this bench's main, as the app's) now holds that threshold at 4 MiB
// (heapsettings.h). Eight rounds, load 28-35: 174.4 -> 178.9 MB at 256 KiB (1.026), 175.4 -> 180.8 at 1 MiB
// (1.031), 179.5 -> 181.6 at 4 MiB (1.012); below 4 MiB the week's shift decode (bench_dtoschedule) fell from 0.71-0.73
// to 0.55 of the parse-and-walk, at 4 MiB it stayed at 0.70-0.73. Twenty rounds at 4 MiB: 181.1 -> 187.9 MB (1.038).

#include "demosession.h"

#include "uicore/reveal/revealrearviewcontroller.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <malloc.h>

namespace {

using namespace kv::bench;

constexpr int defaultRounds = 20;

/** Waits until no request has come for `quietMs`. */
void waitForQuiet(const DemoServer &server, int quietMs, int timeoutMs = 20000)
{
    qsizetype count = server.requestCount();
    double since = wallNow();
    const double deadline = wallNow() + timeoutMs / 1000.0;
    while (wallNow() < deadline && wallNow() - since < quietMs / 1000.0) {
        DemoSession::idle(50);
        if (server.requestCount() != count) {
            count = server.requestCount();
            since = wallNow();
        }
    }
}

void BM_LongSession(benchmark::State &state)
{
    // Fewer rounds (KV_BENCH_ROUNDS) serve a memory profiler, whose reports of two lengths of session differ
    // by what the rounds leave behind. With KV_BENCH_PROFILE_EXIT set the process ends right after the last
    // round's reading, the session not torn down: what a heap profiler then reports as not freed is what
    // was live after that round, caches the app's graph owns included (its teardown would free them).
    const int asked = qEnvironmentVariableIntValue("KV_BENCH_ROUNDS");
    const int rounds = asked > 0 ? asked : defaultRounds;
    const bool exitAfterRounds = qEnvironmentVariableIsSet("KV_BENCH_PROFILE_EXIT");
    DemoServer server;
    DemoSession session;
    // The server lives in this process: its workers' allocator arenas, which keep what they freed, would be
    // counted as the app's growth (with them, two whole runs: the large store 1.107 and 1.127, the heap in use
    // flat and the kept memory 37 -> 52 MB). Nothing here is a wait, so its reads go one at a time (1.024; the
    // small store 1.026).
    if (!server.start({}, DemoServer::Reads::oneAtATime) || !session.start(server) || !session.signIn(demoManager())) {
        state.SkipWithError("the manager could not sign in");
        return;
    }
    waitForQuiet(server, 1000);
    const auto modules = session.menuModules();
    kv::RevealRearViewController *menu = session.graph()->sideMenu();
    std::vector<double> resident;
    std::vector<double> heap;
    std::vector<double> kept;
    for (auto _ : state) {
        for (int round = 1; round <= rounds; ++round) {
            for (const auto &[id, title] : modules) {
                if (!session.openModule(id)) {
                    state.SkipWithError("a module's row could not be tapped");
                    return;
                }
                // A row that opens no screen of its own leaves the module in front as it was.
                (void)DemoSession::waitFor([&, id = id] { return menu->selectedModuleId() == id; }, 3000);
                (void)session.settle();
                waitForQuiet(server, 300);
                (void)session.setMenuOpen(false);
            }
            waitForQuiet(server, 1000);
            // The loopback server lives in this process and keeps every request it was sent: what the
            // app holds is measured, not the server's record.
            server.clearRequests();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            DemoSession::idle(300);
            resident.push_back(residentMb());
            const struct mallinfo2 allocator = mallinfo2();
            heap.push_back(double(allocator.uordblks + allocator.hblkhd) / double(1 << 20));
            kept.push_back(double(allocator.fordblks) / double(1 << 20));
            std::printf("long session, round %d: %.1f MB resident, %.1f MB heap in use, %.1f MB freed and kept by "
                        "the allocator\n",
                round, resident.back(), heap.back(), kept.back());
            std::fflush(stdout);
        }
        state.SetIterationTime(1);
    }
    if (exitAfterRounds) {
        std::fflush(stdout);
        std::_Exit(0);
    }
    // Growth per round: the slope of a least-squares line through rounds 2 to 20.
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    const int n = rounds - 1;
    for (int r = 2; r <= rounds; ++r) {
        const double x = r;
        const double y = resident[std::size_t(r - 1)];
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
    }
    state.counters["modules"] = double(modules.size());
    state.counters["mb_round1"] = resident.front();
    state.counters["mb_round20"] = resident.back();
    if (n >= 2)
        state.counters["mb_per_round"] = (n * sxy - sx * sy) / (n * sxx - sx * sx);
    state.counters["heap_mb_round1"] = heap.front();
    state.counters["heap_mb_round20"] = heap.back();
    state.counters["kept_mb_round1"] = kept.front();
    state.counters["kept_mb_round20"] = kept.back();
    state.counters["memory_ratio"] = resident.back() / resident.front();
}

BENCHMARK(BM_LongSession)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

void kv::bench::registerBenchmarks()
{
}

void kv::bench::endBenchmarks()
{
}
