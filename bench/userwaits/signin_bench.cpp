// Sign-in to the first week drawn, as the demo employee: from the tap on Log In, against the demo store
// on a loopback server, to the first frame that shows the first week's shifts (the first frame showing
// every text the window shows once it is still). His sign-in asks which store he works at: the time
// from the chooser's first full frame to the tap on its Done is his, not the app's, and is left out.
// The floor, measured in the same run: the answers of the same requests, fetched again and read through
// the kit's JSON facade with every value visited (an older XML answer through Qt's streaming reader, as
// the app reads those), plus a frame of each scene waited for (the chooser and
// the week) filled by hand into a window of the same engine: the same texts, rectangles and pictures at
// the same places, from plain lists. The shell comes in by the root stack's push (the controls' style
// slides the page in from the window's far side over 400 ms, out-cubic), which draws the page with an
// animator while the page's x stays 0: the week is read where the push draws it, in the app's frames
// and in the floor's, whose hand-filled frame a stack of the same style pushes in. Read by the pages'
// geometry alone, the app's wait ended while the texts at the page's far side were still outside the
// window (0.17-0.19 s against 0.25-0.26 s read where they are drawn), and the floor of one frame was
// 0.02 s against the push's 0.15 s, for ratios of 9-16.
// Each run starts the app afresh in folders of its own; one run before those counted, so the QML types,
// fonts and pictures the later ones find are loaded, as they are for a user whose app was opened before.
//   s_signin, s_floor     medians over the runs
//   signin_ratio          the median of the runs' ratios; goal 1.5 (bench/goals.tsv)
//   s_decode, s_frame     the floor's two parts (medians)
//
// Where the wait goes (perf, and the requests' arrivals printed with KV_BENCH_TRACE set): the chooser
// comes 0.08 s after the tap (six or seven frames; the sign-in's four requests follow one another,
// each waiting on the answer before it), the first week 0.23-0.27 s after Done (four to six frames,
// its sixteen requests sent within 10 ms of each other, the last answer read about 0.13 s after
// Done). The answers are small (20 answers, 37 kB, decoded in about 50 us): neither the network nor
// the decoding is the wait. Of the process's samples the app's own code is about 2 %; the rest is Qt's
// QML engine, Quick, Gui (the offscreen window draws in software), Core and the kernel: making the
// shell, the side menu and My Schedule's page and weeks, and drawing their frames, against a floor
// that draws the chooser once and pushes the week in.
//
// Next pass, by step (arrivals at the server, KV_BENCH_TRACE): the pod look-up and the login came 1-2 ms
// apart, then the store's profile, the employee's stores and the preload count 11-12 ms after one another,
// each waiting on the answer before it (the window draws a frame of the busy login screen between them).
// The three need only the login's token: the login now asks for them together (a reload of the session
// still asks one after another and stops at the first failure), and they arrive within 1 ms. Three
// alternating runs, the machine at load 12-18: before 1.546, 1.577, 1.683 (to the chooser 0.057-0.093 s,
// after Done 0.181-0.224 s); after 1.441, 1.542, 1.564 (to the chooser 0.037-0.072 s); the floor stayed
// at 0.160-0.166 s. Later, at load 4-10: 1.268, 1.281, 1.302 (with the change below, since reverted).
// Tried and not kept: loading the shell's pages (the chooser, the shell, My Schedule's screen and week
// list) in the background once the login screen's first frame was up, by asynchronous components the
// engine kept. It shortened the wait after Done (1.407, 1.429, 1.494 in the same alternating runs, after
// Done 0.171-0.208 s), but Qt's loader thread then read a page's address the main thread had freed
// (AddressSanitizer, in the app's start-up test): on this Qt the asynchronous load races the main thread.
//
// Whether earlier work in the process distorts the figure: this executable holds this benchmark alone
// (`make bench` runs each executable as a process of its own, and the sessions' folders go with them),
// and its runs start the app afresh, one uncounted run first. Printed after each run, the process's
// threads stayed at 19-20 and its resident size rose 0.3 MB a run (113 MB after the uncounted one), and
// the counted waits showed no drift: 0.316, 0.308, 0.316, 0.316, 0.309 s (load 30), 0.289-0.352 s in two
// later runs at load 8-15, the floor at 0.158-0.169 s throughout. No leftover of an earlier run was found
// to isolate; the figure follows the machine's load (1.89-2.20 at load 8-30 in this pass).
//
// Frame by frame (KV_BENCH_TRACE now prints each frame after a tap: its time, how many of the still
// window's texts it shows, the requests by then; the arrivals after Done count from the tap on Done):
// after Done the first frame comes 0.067-0.085 s after the tap with none of the week's texts (the shell,
// the side menu, My Schedule's pages and its placeholder weeks are made before it), the week list's
// requests leave just after it, and from there the push's slide bounds the wait: the far texts enter
// 0.14-0.15 s later, as in the floor, while the answers are in and drawn by about 0.16 s. What is left
// to cut lies before that first frame and before the chooser. Perf of the main thread, the 85 ms after
// Done: making the shell's push 20 %, the first frame's polish making the lists' delegates 27 %, the
// side menu's model reset making its rows 16 %, and the engine's file selector resolving each picture's
// address (QDir::exists over the resource tree, though the app has no selector folders) 11 % (13 %
// over the whole wait). Off the processor the main thread waits on the disk: strace counted 13
// fdatasync calls on it from Log In to the chooser (6-42 ms together) and 2 after Done (13-42 ms): the
// offline queue's database opened and migrated for the task list's synchronizer as the session starts,
// the preferences' writes (QSettings syncs its lock file and its file on each set) and the client cache
// files. They follow the disk's load from the rest of the machine, one source of this figure's noise.
// Changed: My Schedule's week cards make only what shows (a placeholder day or a day's block, never
// both; the tiles only once the week has loaded; of a day's rows only those it has), and the days
// repeat by count, so a week's load changes them in place instead of making them again. Alternating
// standalone runs at load 2-7: before 1.664, 1.727; after 1.497, 1.551 (the floor 0.160-0.162 s
// throughout; the process's processor time 4.7-4.9 s before, 4.1-4.3 s after).
// The disk on the main thread (strace -f -y -k -e trace=fsync,fdatasync -T, per run): 10 fdatasync calls
// of the preferences (QSettings syncs its lock file and its new file on each of the five sets), 4 of
// client cache files (the bootstrap writes the client's profile, settings, permissions and the employee's
// stores at once) and 9 of the offline queue (a new file made WAL: journal, file, folder; the schema's
// commit: log, folder; its close at the end, outside the wait). 0.5-1 ms a call on this machine's disk.
// Tried and not kept: preferences written on a worker (read back from memory at once, on disk before a
// removal, a flush, suspension and quit) and the queue's schema written with synchronous=NORMAL. Eight
// alternating standalone runs each at load 4-14: before 1.574-1.680 (median 1.632, s_signin 0.265 s),
// after 1.545-1.781 (median 1.603, 0.262 s), the floor 0.161-0.166 s throughout: within the noise, for a
// set a crash could lose and a second thread in the preferences. What holds the figure off is the shell,
// side menu and My Schedule made before the first frame.
// Tried and not kept: the side menu's rows made when the menu first shows or after the window's next
// frame, whichever comes first (the menu's list got its model only then; on a phone the resting front
// hides the menu). Four alternating standalone runs each at load 1-5: before 1.538, 1.544, 1.632,
// 1.633 (median 1.588, s_signin 0.251-0.273 s), after 1.516, 1.522, 1.596, 1.681 (median 1.559,
// 0.249-0.278 s), the floor 0.161-0.167 s throughout: within the noise. The rows alone are not what
// holds the figure off; the shell's push and the lists' delegates made in the first frame's polish
// are the larger parts left.
// Changed: what My Schedule shows only later is made when it shows: the container's offline notice,
// pay-card and unread-messages banners, the week list's two refresh headers, its refresh error, its
// error view (made at the first failure and kept, so it fades out as it fades in) and the bar's bell
// (hidden until the messages load). Hidden, each was made, bound and laid out, its pictures looked up
// through the engine's file selector, in the push before the first frame after Done. Callgrind of the
// main thread over a whole run (six sign-ins with their floors): the root stack's pushes 359 M
// instructions before, 272 M after (-24 %); the thread's total moves with how many frames valgrind's
// slowed clock lets the animations draw (4.17 G before, 4.06-4.22 G after), so it is no measure here.
// The pushes' count moves by about 6 M from run to run: the bell's share (272 M against 279 M without
// it) is within that. Five alternating standalone runs each at load 2-11: before 1.632-1.732 (median
// 1.640, s_signin 0.268 s), after 1.565-1.655 (median 1.608, 0.263 s), the floor 0.161-0.167 s
// throughout; at load 26-41 the same pairs gave 2.43-3.09 against 2.56-2.91 and are only noise. Still
// on the main thread: the engine's file selector resolving each picture's address, 13 % of its
// instructions over the run, and the week list's placeholder cards made in the first frame's polish.
// Tried and not kept: a day title's today circle made for today alone. The first frames' polish went
// from 120.5 M to 119.5 M instructions over the six sign-ins (0.2 M a sign-in, under the pushes' noise).
// Then the file selector: the app's start drops the one the engine makes on its first load, but it did so
// only for the first engine of a process. The engine marks the application when it makes its selector, and
// the mark is a property set to true: a later engine (this bench makes others before the app's) set it again to
// the value it held, which sends no change event, so the app's engine kept its selector and every picture's and
// file's address went through it (a debugger's breakpoint on the selector: hit hundreds of times a run
// before, never after). The mark is now cleared before each load. Standalone, three runs at load 1.7:
// 1.515, 1.529, 1.571 against the median of 1.608 just before (the floor 0.166-0.168 s). The app alone, one
// engine a process, already went without it: only the benchmarks and tests that start a second engine change.
// Counted next (a console line at each creation): each placeholder day is made once a sign-in, 19 of them (the
// current week's days left and the next two weeks', the third from the list's cache buffer after the first
// frame), and each gives way once to its day's block when the load answers: nothing of the week list is made
// twice. Callgrind of the main thread from the tap on Done to the first frame swapped after it (collection
// switched on and off there, one dump a sign-in; the five counted sign-ins within 0.1 % of each other): 46.9 M
// instructions, of which the first frame's polish (the week list's cards) 17.6 M, the root stack's push 11.2 M
// (8.5 M of it the side menu's model reset making its rows), the module front with My Schedule's screen 8.0 M,
// the scene graph's sync 7.9 M and the frame's drawing 1.2 M. Changed: a loading day places its parts itself
// instead of in a row and a column (45.7 M), and the placeholders share one band gradient, a singleton of the
// module, where each of the fourteen made a gradient and three stops of its own (42.5 M: the polish 13.3 M,
// -24 %; the whole wait before that frame -9.4 %). Twelve alternating standalone runs at load 1.3-13.5: before
// 1.417-1.937 (median 1.531, s_signin 0.248 s), after 1.406-1.525 (median 1.483, 0.243 s), the floor
// 0.160-0.166 s throughout. Still before that frame: the side menu's rows, the module front and the sync.
// Then the harness: its waits were QTest's, which process what is pending and then sleep 10 ms whatever comes,
// so each hop of the sign-in through the event loop (an answer, a worker's hop back, a frame's update request)
// waited up to 10 ms more than in the app, whose loop sleeps only until the next event. The waits now run an
// event loop that wakes on each event (demosession.cpp), on both sides. Three alternating standalone pairs at
// load under 1: before 1.498, 1.462, 1.501 (s_signin 0.238-0.241 s, the floor 0.161-0.164 s), after 1.372, 1.415,
// 1.358 (0.203-0.211 s, the floor 0.148-0.151 s). The floor's frames wait on fewer hops than the sign-in's
// chain of requests, so they gain less.
// Then My Schedule's unread banner opens as its screen asks, from 0 to 64 over 350 ms once the store's messages
// are in, and the week's last text to enter ("New Broadcast Notification") came 0.33-0.38 s after Done; a whole
// run on a quiet machine gave 1.678 (0.252 s against 0.151 s). The floor's frame now opens a slot of the same
// texts the same way from its fill (demosession.cpp), as the app's cannot before the messages' answer: their
// request leaves 55-61 ms after Done, behind the shell's push, and the pay-card configuration's before it, as
// the screen orders them. Standalone at load 28: 0.358-0.419 s against a floor of 0.215-0.217 s.
// On the large store, by step (timestamps in a scratch build): the week's requests are handed to the network
// manager within 1.5 ms of each other and the store's messages 11 ms later, after the pay-card configuration's
// answer, as the screen orders them; the loopback server, on one thread, answers one request at a time in the
// order they come in: the store's posted shifts take it 32 ms, the other stores' 5 ms, and the messages reach it
// 64 ms after the week's first request, the last-seen after their answer. The kit holds none of them back
// (modules_bench.cpp has the module's trace). Nothing was changed. In a scratch build (not kept) whose loopback
// server ran its GET handlers on a thread pool, four alternating standalone pairs at load 4-4.5, before -> with
// it: 1.576-1.626 (median 1.596, s_signin 0.338-0.352 s) -> 1.362-1.415 (median 1.393, 0.297-0.308 s), the floor
// 0.215-0.218 s in both.

#include "demosession.h"

#include "testserver/request.h"

#include <benchmark/benchmark.h>

#include <QQuickItem>

#include <cstdio>
#include <cstdlib>

namespace {

using namespace kv::bench;

constexpr int counted = 5;

void BM_SignInToFirstWeek(benchmark::State &state)
{
    DemoServer server;
    if (!server.start()) {
        state.SkipWithError("the demo server did not start");
        return;
    }
    std::vector<double> waits, floors, decodes, frames, ratios;
    for (auto _ : state) {
        for (int run = -1; run < counted; ++run) {
            DemoSession session;
            if (!session.start(server)) {
                state.SkipWithError("the app did not start");
                return;
            }
            const DemoUser user = demoEmployee();
            session.type(QStringLiteral("usernameTextField"), user.name);
            session.type(QStringLiteral("passwordTextField"), user.password);
            const qsizetype first = server.requestCount();
            (void)session.shows(QStringLiteral("loginButton"));
            QQuickItem *login = session.item(QStringLiteral("loginButton"));
            if (!session.readyToTap(login)) {
                state.SkipWithError("Log In never took a tap");
                return;
            }
            double tappedAt = wallNow();
            double doneAt = 0;
            session.click(login);
            auto shown = waitForFirstFullFrame(session, server, tappedAt);
            if (!shown) {
                state.SkipWithError("the sign-in never came to rest");
                return;
            }
            double wait = shown->seconds;
            const double firstPart = shown->seconds;
            const int firstFrames = shown->frames;
            std::vector<ShownScene> scenes{shown->scene};
            qsizetype end = shown->requestsBefore;
            if (QQuickItem *done = session.item(QStringLiteral("storeSelectDoneButton")); done && done->isVisible()) {
                if (!session.readyToTap(done)) {
                    state.SkipWithError("the chooser's Done never took a tap");
                    return;
                }
                tappedAt = wallNow();
                doneAt = tappedAt;
                session.click(done);
                shown = waitForFirstFullFrame(session, server, tappedAt);
                if (!shown) {
                    state.SkipWithError("the store's first week never came to rest");
                    return;
                }
                wait += shown->seconds;
                scenes.push_back(shown->scene);
                end = shown->requestsBefore;
            }
            if (!session.item(QStringLiteral("myScheduleWeekList"))) {
                state.SkipWithError("the sign-in did not end on the schedule's weeks");
                return;
            }
            std::vector<const ShownScene *> pointers;
            for (const ShownScene &scene : scenes)
                pointers.push_back(&scene);
            const Floor floor = measureFloor(session, server, first, end, pointers);
            if (std::getenv("KV_BENCH_TRACE")) {
                const auto arrivals = server.arrivals();
                const auto requests = server.requests();
                std::printf("  to the chooser %.3f s (%d frames), then %.3f s (%d frames)\n", firstPart, firstFrames,
                    wait - firstPart, shown->frames);
                // Each request's arrival from the sign-in's first request, or after Done from the tap on Done.
                for (qsizetype i = first; i < end && i < qsizetype(arrivals.size()); ++i)
                    std::printf("  %+.3f %s %s\n",
                        arrivals[std::size_t(i)]
                            - (doneAt > 0 && arrivals[std::size_t(i)] > doneAt ? doneAt : arrivals[std::size_t(first)]),
                        requests[i].method.constData(), qPrintable(requests[i].path));
            }
            if (run < 0)
                continue;
            waits.push_back(wait);
            floors.push_back(floor.seconds());
            decodes.push_back(floor.decodeSeconds);
            frames.push_back(floor.frameSeconds);
            ratios.push_back(wait / floor.seconds());
            std::printf(
                "sign-in run %d: %.3f s against a floor of %.3f s (decode %.4f s of %d answers, %d XML, %lld bytes; "
                "frames %.4f s)\n",
                run, wait, floor.seconds(), floor.decodeSeconds, floor.answers, floor.xmlAnswers,
                static_cast<long long>(floor.answerBytes), floor.frameSeconds);
        }
        state.SetIterationTime(median(waits));
    }
    state.counters["s_signin"] = median(waits);
    state.counters["s_floor"] = median(floors);
    state.counters["s_decode"] = median(decodes);
    state.counters["s_frame"] = median(frames);
    state.counters["signin_ratio"] = median(ratios);
}

BENCHMARK(BM_SignInToFirstWeek)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

void kv::bench::registerBenchmarks()
{
}

void kv::bench::endBenchmarks()
{
}
