// Each module of the side menu, for each module both demo users have: from the tap on its row in the
// menu to the first frame that shows its data (the first frame showing every text the window shows
// once it is still: no request for a second, the same texts in every frame of it). The floor is as the
// sign-in's: the same answers fetched again and read through the kit's JSON facade, every value
// visited (an older XML answer, such as Staff's contact book, through Qt's streaming reader), plus a frame of the same texts, rectangles and pictures filled by hand into a window of the
// same engine. Where the tap closes the menu (a phone's), the front's slide is part of every wait, so
// the floor takes it too: the hand-filled frame lies in an item that slides from the menu's open offset
// to 0 with the front's duration and easing (250 ms, out-cubic), and is counted as the app's wait is,
// to the first frame that shows every text of the still screen. The time to the first frame after the
// slide ends is printed beside it ("rests"): counted that way, the floor would outlast the waits of
// modules whose texts all enter the window before the front comes to rest. Rows whose screen comes in
// with the front already at rest (no step of the front's slide seen during the wait) get no slide.
// The modules are read from each user's menu once both have signed in, and each becomes a benchmark of
// its own ("BM_ModuleOpen_<user>_<module id>", its label the menu's title). Each user's session stays
// signed in across that user's modules. A module is opened once before the counted opens (its QML
// types and pictures are then loaded, as for a user who opened it before), then `counted` times, each
// from another module (the menu's first other than it).
//   s_open, s_floor       medians of the counted opens
//   open_ratio            the median of their ratios; goal 1.5 each (bench/goals.tsv)
// Last, BM_PeakAfterEveryModule reads the process's peak resident size (mb_peak) once both users opened every
// module; scripts/bench.sh sets the large store's against the small one's.
// A row that opens no screen of its own (a link out of the app) is reported as an error of its row.
//
// Where the wait goes (perf of the employee's To-Do, its opens printed with their frames): a phone's
// menu closes as its row is tapped, the front sliding in over 250 ms, and the texts at the front's far
// side enter the window only near its end. To-Do asks nothing of the server and still takes 0.17-0.2 s,
// ten frames at the display's pace, against a floor of one frame (7-14 ms); rows whose still screen
// shows in the first frame after the tap (My Pay, Settings) come at 1.1-2.4 times. Of the process's
// samples the app's own code is about 2 %; the rest is Qt's QML engine, Quick, Gui (the offscreen
// window draws in software), Core and the kernel. Modules that ask the server send their requests
// within a few milliseconds of each other; their answers are small and decode in well under a
// millisecond. A floor of one hand-filled frame left out the slide, which every row of the menu takes,
// so no module whose screen differs from the menu's could meet 1.5: the floor now slides as well.
//
// The manager's My Schedule (arrivals at the server, KV_BENCH_TRACE): the container's broadcast messages
// are asked 7-14 ms after the tap, the week list's fourteen requests 28-50 ms after it, once the list's page
// is complete (its Component.onCompleted starts the load). Tried and not kept: starting the list's load with
// the module's root screen. Its requests then came 28-36 ms after the tap, still behind the main thread's
// making of the pages (the cache layers' reads hop through the event loop before a request leaves), and
// the open did not move: standalone (--benchmark_filter=manager_42), alternating, load 2-5, before 1.17,
// 1.48, 1.52, with it 1.25, 1.56, 1.48. What the full run's order adds (the manager's session new, My
// Schedule opened right after the Dashboard) was not found in this pass.
// Next pass, standalone at load 10-15: the broadcast messages 15-18 ms after the tap, the week list's
// fourteen requests 69-93 ms after it, its last at 84-108 ms; the wait 0.153-0.209 s in four frames
// against a floor of 0.071-0.084 s (2.18 and 2.49). Tried and not kept: the coordinator starting the week
// list's load as it makes the list's model, before any page of the root screen (the page's own start then
// finds it started). Alternating standalone runs: before 1.71, 2.30 (the list's first request 50-88 ms
// after the tap), with it 1.92, 2.21 (47-71 ms): the requests still leave only once the main thread is
// back in its event loop, after the root screen's pages are made.
// Next pass (perf of the sign-in's wait, which makes the same pages): most of the main thread's time was
// the week cards' making. Each day of a card made both its placeholder and its block (the block with
// three hidden rows and a hidden kept-part card per shift), a placeholder week made its hidden tiles
// too, and each load of a week made all seven days again (the days' list was the card's value, new at
// each load). The cards now make only what shows and repeat the days by count, so a load changes them
// in place. Alternating standalone runs (--benchmark_filter=manager_42) at load 2-7: before 1.92, 2.00;
// after 1.04, 1.33 (the floor 0.082-0.084 s in both).
//
// The employee's Staff and Auto Pickup & Release (perf of the main thread from the tap, KV_BENCH_TRACE).
// Staff drew its first frame only once the contact book's answer was read: its rows were made on the
// answer alone, and the main thread sat idle some 20 ms between the request (15-20 ms after the tap) and
// the answer's reading; the first frame came at 63-75 ms, all of it shown there, against a floor of 48 ms.
// Showing the people of the last load at once, replaced when the answer comes, was not kept: the screen
// makes its rows from the answer of its own load. It makes the messaging terms only when they are asked for. Auto Pickup &
// Release spent about 60 ms making its screen before the first frame, so the front's slide started that
// late: on a phone it made the tablet's month calendar (a day cell of two repeaters for each day of
// every month in the cache buffer) and details pane, hidden, and every sheet's content. A phone now
// makes neither, and the rule's sheet and the form are made as they open. Standalone
// (--benchmark_filter='employee_(1|16)/'), alternating, load 3-11: before, Staff 1.50, 1.81, 1.52 and Auto
// Pickup 1.36, 1.60, 1.69; with the above and two changes not kept (Staff's rows from the last load, and
// the rules and the shifts asked together, where the shifts must wait on the rules' answer) Staff 1.14,
// 1.15, 0.88 and Auto Pickup 1.04, 0.99, 1.08. Tried and not kept: Staff's delegate making a
// person's photo, name and line only on a person's row (not under each letter), and its details only while
// a person is open: the main thread's processor time from the tap to the first frame stayed 45 ms (nine
// opens each, 29-58 ms apart from open to open). The wait left is the shell's: the menu's selection, the
// screen's making and the module left behind being torn down before the first frame.
//
// The manager's Roster (KV_BENCH_TRACE, frames printed). Its sixteen first requests left 35-60 ms after
// the tap, within 5 ms of each other, and the two that wait on their answers (the employees again, the
// shift breaks) 2-12 ms later; then no frame came for 140-170 ms, and the list's rows all entered in one
// frame at 0.18-0.26 s, against a floor of 0.116-0.119 s. Each entry of the list made the items of every
// kind (notes header, note, day part, schedule, row, other shift, contact strip with its four buttons,
// empty state), hidden but for its own. An entry now makes only its own kind, each kind a repeater of
// one. The rows then enter at 0.08-0.10 s and the last texts at the front's far side at 0.14-0.15 s,
// near the floor's slide. Standalone (--benchmark_filter='manager_24/'), six alternating pairs at load
// 4-16: before 1.39-2.02 (median 1.58), after 1.15-1.29 (median 1.17). The roster day's fling
// (bench_scrolling, two pairs) ms_p95 3.22, 3.59 -> 2.97, 2.60. Left: the day's rows are copies of the
// week's rows, annotated (meal-and-break plan) after the copy; the demo day is small enough that the
// copy is not seen in this wait.
// Tried and not kept: the reveal container telling the view of a new front on the next turn, for requests
// queued as the front loads to leave before its screen is made. The front's load queues none: Staff's one
// request starts in its controller's viewDidLoad, as its page completes inside the screen's making (8-23 ms
// after the tap), and left no sooner (12-26 ms after it, 18-30 ms before). Alternating standalone runs at
// load 21-44, open_ratio medians before -> after: Staff 1.65 -> 1.55 (six pairs), Roster 1.22 -> 1.19, My
// Schedule (manager) 1.51 -> 1.62, Auto Pickup & Release 1.12 -> 1.13 (five pairs each); one whole run each,
// Staff 1.61 -> 1.33, both users' My Schedule 1.02 -> 1.20 and 1.22 -> 1.43. Staff's gain, not the request's,
// came with My Schedule's loss; the long session was unchanged.
// The employee's Staff, by step (timestamps in a scratch build, standalone, load 2-9): the screen is made
// 9-13 ms after the tap and its request leaves then; the module left behind was torn down 3-4 ms before
// the first frame and 5-6 ms after it (its items' deferred deletes), ahead of the answer's reading; the
// answer is read in two trips to a worker (the envelope's session check, then the contact book), each
// 0.2 ms of work but up to 10 ms back, since this harness's waits (QTest's qWait and qWaitFor) sleep
// 10 ms between passes of the event loop; the rows' making takes 4-6 ms (most of it the letter index's
// buttons), the list's sixteen rows 14-20 ms in the next frame's polish, the frame 3.5-5 ms. With waits
// that wake on an event instead (scratch, not kept) the open took 0.042-0.054 s against a floor of
// 0.028-0.030 s: the sleeps stretch the floor's slide as much, and the ratio stayed near 1.6. Tried and not
// kept: the shell hiding the module left behind at once and tearing it down once the new front has come to
// rest, not while the new screen waits for its data. Five alternating standalone pairs (--benchmark_filter=
// 'employee_16/') at load 4.3-5.0: before 1.25-1.53 (median 1.48; s_open 0.060-0.074 s), with it 1.07-1.23
// (median 1.17; 0.052-0.061 s), the floor 0.047-0.050 s in both; three alternating pairs of three modules at
// load 0.1-0.3: the employee's My Pay 0.28-0.37 -> 0.41-0.47, Task Lists 1.28-1.33 -> 1.22-1.39, My
// Availability 1.18-1.22 -> 1.09-1.23. But the module left behind then lives on for the slide with its loads
// running, and a load that fails in that quarter of a second shows its error alert over the new screen, where
// a request whose owner is gone ends quietly; it needs the leaving module's requests ended first. Left: the
// list's rows and the letter index are made on the main thread after the answer (tried and not kept above:
// fewer items per row), and the two trips to a worker for one answer.
//
// Then the harness's waits, which were QTest's (a pass of the event loop, then a sleep of 10 ms whatever comes),
// run an event loop that wakes on each event, as the app's does (demosession.cpp). The sleeps had stretched both
// sides: a floor of one hand-filled frame took 43-47 ms and now takes 24-27 ms. One whole run each at load under
// 1, open_ratio before -> after (s_open / s_floor in ms after):
//   employee: My Schedule 1.24 -> 1.09 (97/91), My Pay 0.27 -> 0.56 (13/24), Auto Pickup & Release 1.02 -> 1.10
//     (166/152), Time Off & Requests 1.04 -> 1.10 (117/107), My Availability 1.19 -> 1.30 (143/107), Staff 1.51 ->
//     1.20 (34/27), Contacts 0.51 -> 0.87 (23/27), Messaging 1.09 -> 1.11 (134/120), Digital Tarnley 1.10 -> 1.09
//     (157/142), Task Lists 1.38 -> 1.38 (190/138), To-Do 1.34 -> 1.35 (209/157), Library 0.48 -> 0.80 (20/25),
//     Settings 0.37 -> 0.68 (17/25);
//   manager: Dashboard 0.99 -> 1.50 (39/26), My Schedule 1.01 -> 1.13 (89/76), Time Off & Requests 1.01 -> 1.09
//     (117/107), My Availability 1.19 -> 1.36 (152/111), Contacts 0.97 -> 1.05 (143/137), Messaging 1.08 -> 1.04
//     (125/120), Roster 1.15 -> 1.28 (116/91), Approvals 0.91 -> 0.98 (122/123), Digital Tarnley 1.09 -> 1.04
//     (149/147), Task Lists 1.35 -> 1.39 (190/137), To-Do 1.38 -> 1.41 (192/136), Reports 1.37 -> 1.46 (117/80),
//     Library 0.60 -> 0.73 (19/26), Events 1.18 -> 1.29 (178/138), Settings 0.46 -> 0.62 (16/26).
// The modules whose wait is a chain of hops (Staff's answer and its two trips to a worker) gain; those whose
// screen shows in one or two frames lose their share of the sleeps the floor had. The manager's Dashboard now
// sits at the line. Its wait, by step (timestamps in a scratch build): its screen is made and its one request
// leaves 7-12 ms after the tap, the answer is read 5-7 ms later and changes nothing shown; the wait's last
// texts are the task-list card's counts, at the front's far side, which enter the window once the front has
// slid about 7 ms. The slide's clock starts at the first frame after the screen's making (an animation starts
// on the loop's next turn), 18-22 ms after the tap; the next frame comes 5 ms later and the one after at the
// animation's pace, 16 ms on: the counts show in that third frame, 36-42 ms after the tap, against the floor's
// first at 24-27 ms. Tried and not kept: the counts and the arc made on the task-list card alone (a repeater of
// one instead of a hidden row on every card), which left the wait as it was.
// Changed: the shell makes a new front's screen on the loop's next turn, once the front's slide has started
// (RevealShell.qml), and the container lets the front left behind go after that turn, behind its delegate. The
// slide's first step then counts the time the screen took, so the front closes from the tap rather than from the
// first frame after the screen's making. Two alternating standalone pairs at load under 1, before -> after: the
// manager's Dashboard 1.568, 1.586 -> 1.247, 1.255; Reports 1.473, 1.447 -> 1.288, 1.275; To-Do 1.534, 1.580 ->
// 1.484, 1.463.
//
// Then the modules whose first frame came late (KV_BENCH_TRACE: Reports' at 44-49 ms after the tap, To-Do's and
// Task Lists' at 60-67 ms, where a floor's comes at 10-25 ms): each screen made, bound and laid out, hidden, what
// it shows only later. Reports made the tablet's chart and seven-day detail on a phone too, and both pickers'
// sheets (the week list's rows, the range picker and its month calendar); To-Do its detail page and its form;
// Task Lists a list's rows, the tablet's grid, the row editor, the row's items, the attachment viewer, the list's
// comments and the follow-up detail, behind the list of lists. Each is now made while it shows (the follow-up
// detail when it first shows, and kept; the rows stay under the row editor, scrolled where they were). Three
// alternating standalone pairs each on a quiet machine, open_ratio before -> after: Reports 1.355-1.380 ->
// 1.110-1.124 (s_open 102-108 -> 84-90 ms), To-Do 1.229-1.290 -> 1.049-1.074 (166-176 -> 143-147 ms), Task
// Lists 1.237-1.285 -> 1.073-1.089 (173-176 -> 148-151 ms). Tried the same and not kept, for no change beyond
// the noise: Roster's shift note and filter sheets (1.24-1.30 before, 1.14-1.32 after; its wait is its sixteen
// requests) and Events' detail and form sheets (1.18-1.23 before, 1.19-1.22 after).
//
// The manager's Dashboard, the highest row of two whole runs (1.357, 1.464): its first frame comes 16 ms after the
// tap, the next two 2-5 ms apart, and the task-list card's counts enter with the fourth, 34-36 ms after the tap,
// 10-13 ms after the third; the floor's come at 25-27 ms. Tried and not kept: the cards drawn through a layer of
// their own, so that each frame of the slide moves one picture rather than drawing every card's rounded rectangles,
// badges and texts again. Seven alternating standalone pairs (--benchmark_filter=manager_5/), load under 1: before
// 1.19-1.39 (median 1.29; s_open 32-36 ms), with it 1.18-1.39 (median 1.23; 30-35 ms), within the noise of these
// pairs, for a texture the size of the cards held for as long as the screen is.
//
// Then both users' My Schedule, 2.86-2.87 in a whole run on a quiet machine (0.209-0.242 s against 0.073-0.089 s):
// every text but one was shown by 71 ms after the tap, and "New Broadcast Notification" entered at 0.21-0.22 s. The
// unread banner now opens as its screen asks, its height growing linearly from 0 to 64 over 350 ms once the
// store's messages are in, its texts held to its bottom edge, so its first line enters only near the end. The
// floor took no such opening. It now takes it as it takes the front's slide: the texts, rectangles and pictures
// read inside the banner's slot lie in a clipping slot of the hand-filled frame that opens the same way from
// the fill (the floor's best case, where the app's opens once the messages' answer is read), and the floor's frame
// is counted to the first frame showing every text. Standalone at load 28-31: 0.209-0.254 s against a floor of
// 0.215-0.216 s, open_ratio 1.04 (manager) and 1.10 (employee).
//
// The manager's Roster on the large store (400 employees, 4,000 shifts in the week), 2.15-2.23 in two whole runs
// (0.22 s against 0.10 s); standalone at load 1-5, 0.133-0.190 s against 0.092-0.098 s (medians 1.54 and 1.56 of two
// runs). By step (timestamps in a scratch build, the server's handlers timed too): the screen is made and the load
// starts 18-30 ms after the tap; every one of its sixteen first requests is handed to the network within 10 ms of it
// (8-12 ms of that before the week's shifts leave, on every open but the first: the shifts cache layer's look-up of the
// week's per-request cache, while the main thread holds back every request already handed in), and the two that wait,
// the active employees and the planned breaks, wait only for the answers they follow. The arrivals come in waves
// because the loopback server answers on one thread: the week's shifts take it 34 ms (it walks its whole book and
// writes 4,000 records), the week's hours report 21 ms, the shift notes 4 ms, and every answer queued behind them
// waits; the answers are read 75-116 ms after the tap. The app's own work on them is the week's decode (7-11 ms, in the
// cache layer), the assembly (2-4 ms) and the rows (1-2 ms), and the rows enter in the next frame, 14-20 ms later. No
// request waits on an answer it does not need, so nothing was moved: the order stays as the load's phases ask for it.
//
// On the large store, both users' My Schedule by step (timestamps in a scratch build, standalone): the week list's
// thirteen or fourteen requests and the container's are asked and handed to the network manager within 12 ms
// of each other, each as soon as it is asked; nothing in the kit's cache, session or request layers holds one
// behind another (the session's headers are at hand, no hop). What arrives as waves at the server is the
// server's own: the loopback server reads and answers on one thread, one request at a time, in the order they
// come in, and writes an answer only once that thread is free. The store's posted shifts (employee 0, the
// 4,000 of the week) take it 33-53 ms, the other stores' and the pick-ups 5-10 ms each, the trades' shifts 4 ms;
// every request behind them waits, and every answer comes at 84-115 ms after the tap. The wait's last text is
// the unread banner's, which opens once the last-seen answer is read; the last-seen request follows the store's
// messages' answer, as the screen orders it, and the employee's messages follow the pay-card configuration's
// answer, so both reach the server behind the shifts (the messages 87 ms, the last-seen 95-114 ms after the tap,
// where they left at 0-30 ms). The network manager's six connections a host add about 1 ms more here (a
// request past the sixth left on the first freed one, while the server was still busy), and this Qt (6.4) has
// no setting for their count. Nothing was changed: the cause is the loopback server's one thread, outside the
// app, where a store's server answers its requests side by side. In a scratch build (not kept) whose loopback
// server ran its GET handlers on a thread pool, four alternating standalone pairs at load 2-5, before -> with it:
// the manager 1.35-1.48 (median 1.42, s_open 0.29-0.32 s) -> 1.14-1.18 (median 1.17, 0.25-0.26 s), the employee
// 1.43-1.48 (median 1.46, 0.31-0.33 s) -> 1.16-1.28 (median 1.23, 0.26-0.28 s), the floor 0.218-0.223 s in both.
//
// Both users' Messaging on the large store, 1.34-1.91 in two whole runs (0.22-0.25 s against 0.13 s). Standalone
// (KV_BENCH_TRACE, the loopback server's page timed in a scratch build): the folder's one request reaches the
// server 16-37 ms after the tap; its page of 100 took the server 15-25 ms, a walk of all 10,000 copies of the
// store's messages and a sort of the user's 5,000; the answer decodes in about 1 ms. No frame then comes for
// 90-100 ms, and the screen's bar, tabs and rows all enter in one frame at 0.12-0.21 s (the floor's at
// 0.122-0.129 s): the rest of the wait is the main thread making the screen and its hundred rows (a Repeater in
// a Column makes every row at once; the small store's, of a few rows, shows its bar and rows 24 ms after the tap
// and draws at the slide's pace from there), not timed apart in this pass. Changed: the demo store finds a user's
// folder and unread count through an index by owner and folder kept by each message write, so a page takes 2-3 ms.
// Five alternating standalone pairs (--benchmark_filter='employee_9/', then 'manager_9/'), load 1.6-4.6, before
// -> after, open_ratio median (range): employee 1.29 (1.14-1.39) -> 1.14 (1.07-1.25), s_open 165 -> 141 ms;
// manager 1.32 (1.18-1.45) -> 1.14 (1.04-1.30), 163 -> 141 ms; lower in each of the ten pairs.
//
// The 8-12 ms the Roster's reopen spends in the shifts cache layer's look-up of the week's per-request cache:
// each open makes its model, so its cache layer, anew, and the week's cache, made on the look-up, read and
// decoded the 4,000 shifts the last open stored, on the main thread, for the reload to replace them unread (no
// lock of the last open's worker is met: the layer and its caches are new). Tried and not kept: the file kept
// as read and decoded on its first read, a replaced answer let go on the write's queue, nothing decoded or
// freed under the cache's lock. Four alternating standalone pairs at load 4-7: Roster 1.55-1.67 (median 1.59,
// s_open 0.149 s) -> 1.52-1.72 (median 1.55, 0.144 s), the manager's My Schedule 1.30-1.50 (median 1.37) ->
// 1.30-1.48 (median 1.43): within the noise, as the requests it lets leave sooner wait on the server anyway.

#include "demosession.h"

#include "testserver/request.h"
#include "uicore/reveal/revealcontainer.h"
#include "uicore/reveal/revealrearviewcontroller.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

namespace {

using namespace kv::bench;

constexpr int counted = 3;

DemoServer &server()
{
    static DemoServer instance;
    return instance;
}

std::unique_ptr<DemoSession> session;
QString signedIn;

/** The one session alive: the user's, signed in; another user's is ended first. */
DemoSession *sessionOf(const DemoUser &user)
{
    if (session && signedIn == user.name)
        return session.get();
    session.reset();
    session = std::make_unique<DemoSession>();
    signedIn.clear();
    if (!session->start(server()) || !session->signIn(user)) {
        session.reset();
        return nullptr;
    }
    DemoSession::idle(1500);
    signedIn = user.name;
    return session.get();
}

std::map<QString, std::vector<std::pair<int, QString>>> &modulesOf()
{
    static std::map<QString, std::vector<std::pair<int, QString>>> modules;
    return modules;
}

bool openAndWait(DemoSession &session, int moduleId)
{
    if (!session.openModule(moduleId))
        return false;
    kv::RevealRearViewController *menu = session.graph()->sideMenu();
    return DemoSession::waitFor([&] { return menu->selectedModuleId() == moduleId; }, 10000) && session.settle()
        && session.setMenuOpen(false);
}

void measureModule(benchmark::State &state, const DemoUser &user, int moduleId, const QString &title)
{
    state.SetLabel(QString(user.label + QStringLiteral(": ") + title).toStdString());
    DemoSession *session = sessionOf(user);
    if (!session) {
        state.SkipWithError("the user could not sign in");
        return;
    }
    const auto &modules = modulesOf()[user.name];
    int other = -1;
    for (const auto &[id, title] : modules)
        if (id != moduleId) {
            other = id;
            break;
        }
    kv::RevealRearViewController *menu = session->graph()->sideMenu();
    std::vector<double> opens, floors, ratios;
    for (auto _ : state) {
        for (int run = -1; run < counted; ++run) {
            if (menu->selectedModuleId() == moduleId && (other < 0 || !openAndWait(*session, other))) {
                state.SkipWithError("no other module to come from");
                return;
            }
            DemoSession::idle(300);
            const qsizetype first = server().requestCount();
            double tappedAt = 0;
            kv::RevealContainer *container = menu->revealViewController();
            // Whether the front actually slides on this tap: some rows' screens come in at rest.
            bool frontSlid = false;
            QMetaObject::Connection sliding;
            if (QQuickItem *frontLayer = session->item(QStringLiteral("frontLayer")))
                sliding = QObject::connect(frontLayer, &QQuickItem::xChanged, frontLayer, [&] { frontSlid = true; });
            double openOffset = 0;
            if (!session->openModule(moduleId, [&] {
                    openOffset = container->frontOffset();
                    tappedAt = wallNow();
                })) {
                state.SkipWithError("the module's row could not be tapped");
                return;
            }
            const auto shown = waitForFirstFullFrame(*session, server(), tappedAt);
            if (!shown) {
                state.SkipWithError("the module never came to rest");
                return;
            }
            if (menu->selectedModuleId() != moduleId) {
                state.SkipWithError("the row opens no screen of its own");
                return;
            }
            // The front's slide as the tap closes the menu, where it does (a phone's).
            QObject::disconnect(sliding);
            const double slide = frontSlid ? std::max(0.0, openOffset - container->frontOffset()) : 0.0;
            const Floor floor
                = measureFloor(*session, server(), first, shown->requestsBefore, {&shown->scene}, 3, slide);
            if (std::getenv("KV_BENCH_TRACE")) {
                const auto arrivals = server().arrivals();
                const auto requests = server().requests();
                for (qsizetype i = first; i < shown->requestsBefore && i < qsizetype(arrivals.size()); ++i)
                    std::printf("  %+.3f %s %s\n", arrivals[std::size_t(i)] - tappedAt, requests[i].method.constData(),
                        qPrintable(requests[i].path));
            }
            (void)session->settle();
            if (run < 0)
                continue;
            opens.push_back(shown->seconds);
            floors.push_back(floor.seconds());
            ratios.push_back(shown->seconds / floor.seconds());
            std::printf(
                "%s, %s: %.3f s (%d frames) against a floor of %.3f s (decode %.4f s of %d answers, %d XML; frame "
                "%.4f s, sliding %.0f px, rests %.4f s)%s\n",
                qPrintable(user.label), qPrintable(title), shown->seconds, shown->frames, floor.seconds(),
                floor.decodeSeconds, floor.answers, floor.xmlAnswers, floor.frameSeconds, slide, floor.slideEndSeconds,
                shown->scene.pushed ? ", a stack pushed during the wait" : "");
        }
        state.SetIterationTime(median(opens));
    }
    state.counters["s_open"] = median(opens);
    state.counters["s_floor"] = median(floors);
    state.counters["open_ratio"] = median(ratios);
}

} // namespace

namespace {

/** The process's peak resident size once every module of both users has opened: the benchmarks above ran first. */
void peakAfterEveryModule(benchmark::State &state)
{
    for (auto _ : state)
        state.SetIterationTime(0);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["mb_peak"] = double(usage.ru_maxrss) / 1024.0;
}

} // namespace

void kv::bench::registerBenchmarks()
{
    if (!server().start()) {
        std::fputs("the demo server did not start\n", stderr);
        return;
    }
    for (const DemoUser &user : {demoEmployee(), demoManager()}) {
        DemoSession *session = sessionOf(user);
        if (!session) {
            std::fprintf(stderr, "%s could not sign in\n", qPrintable(user.name));
            continue;
        }
        modulesOf()[user.name] = session->menuModules();
        for (const auto &[id, title] : modulesOf()[user.name]) {
            const std::string name = "BM_ModuleOpen_" + user.label.toStdString() + "_" + std::to_string(id);
            benchmark::RegisterBenchmark(
                name.c_str(), [user, id, title](benchmark::State &state) { measureModule(state, user, id, title); })
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
            std::printf("%s: %s (%d)\n", qPrintable(user.label), qPrintable(title), id);
        }
    }
    benchmark::RegisterBenchmark("BM_PeakAfterEveryModule", peakAfterEveryModule)->UseManualTime()->Iterations(1);
}

void kv::bench::endBenchmarks()
{
    session.reset();
    server().stop();
}
