#pragma once

// What the benchmarks of what a user waits for share: the demo store on a loopback server of its own
// thread, the whole app started offscreen against it in folders of its own, and a user's steps (taps,
// typing, the side menu) as the screen tests take them. Each frame the window draws can be watched
// (its time, its processor time on the thread that draws it) and the window's shown texts read, so a
// benchmark can tell the first frame that shows what the user waits for.

#include "main/appgraph.h"

#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantList>
#include <QQuickWindow>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QQuickItem;

namespace kv::testserver {
class ServerThread;
class TestServer;
struct Request;
} // namespace kv::testserver

namespace kv::bench {

/** The demo store's two users. */
struct DemoUser {
    QString name;
    QString password;
    QString label; ///< "employee", "manager"
};
[[nodiscard]] DemoUser demoEmployee();
[[nodiscard]] DemoUser demoManager();

/** Seconds on this thread's processor clock. */
[[nodiscard]] double threadCpuNow();
/** Seconds on the steady clock. */
[[nodiscard]] double wallNow();

/** The process's resident size now, in MB. */
[[nodiscard]] double residentMb();

/**
 * One frame as the window drew it: when it was swapped (steady clock, seconds), and the processor time
 * the drawing thread spent from the frame's start (animations advanced, before polish) to its swap.
 */
struct Frame {
    double swappedAt = 0;
    double cpuSeconds = 0;
    double animatedAt = 0; ///< when its animations were advanced (steady clock, seconds)
};

/**
 * Whether this run measures the large demo store: KV_BENCH_STORE=large in the environment (scripts/bench.sh runs
 * the benchmarks of what a user waits for once on each store). The store is the process's, chosen before its
 * first server starts.
 */
[[nodiscard]] bool benchOnLargeStore();

/** The demo store on a loopback server of its own thread; its routes are the demo's unless `setup` adds more. */
class DemoServer {
public:
    DemoServer();
    ~DemoServer();
    DemoServer(const DemoServer &) = delete;
    DemoServer &operator=(const DemoServer &) = delete;

    /** How the server answers reads: side by side, as a store's server does, or one at a time. */
    enum class Reads { sideBySide, oneAtATime };
    /** `extra` adds or replaces routes after the demo's. */
    [[nodiscard]] bool start(
        const std::function<void(testserver::TestServer &)> &extra = {}, Reads reads = Reads::sideBySide);
    /** Stops the server and its thread; what a static server needs before the application ends. */
    void stop();
    [[nodiscard]] QString address() const;
    [[nodiscard]] QList<testserver::Request> requests() const;
    [[nodiscard]] qsizetype requestCount() const;
    /**
     * Forgets the requests recorded so far (the server keeps each one, with its headers and body, in this
     * process); for a quiet network, between waits.
     */
    void clearRequests();
    /** When each request came (steady clock, seconds), in the record's order. */
    [[nodiscard]] std::vector<double> arrivals() const;
    /** The running server: from this thread, only its thread-safe members (routes, tokens, the record). */
    [[nodiscard]] testserver::TestServer &server() const;

private:
    std::unique_ptr<testserver::ServerThread> m_thread;
    struct Arrivals;
    std::shared_ptr<Arrivals> m_arrivals;
};

/** A text the window shows, where it shows it and how it is drawn; what a hand-made frame draws again. */
struct ShownText {
    QString text;
    QRectF rect; ///< in the window
    QVariant font;
    QVariant color;
    int horizontalAlignment = 0;
    bool inRevealingSlot = false; ///< drawn inside the slot that reveals itself (ShownScene::revealingSlot)
};
/** A filled rectangle or a picture the window shows. */
struct ShownShape {
    QRectF rect;
    QVariant color; ///< rectangles
    double radius = 0;
    QString source; ///< pictures
    bool inRevealingSlot = false;
};
struct ShownScene {
    std::vector<ShownText> texts;
    std::vector<ShownShape> rectangles;
    std::vector<ShownShape> images;
    /** A stack view pushed a page in while it was read (its texts are read where the push draws them). */
    bool pushed = false;
    /**
     * Where the window holds a slot that opens by a timed animation once its content arrives (My Schedule's
     * unread banner grows from 0 to its height, linearly over 350 ms): the slot's place at rest.
     */
    std::optional<QRectF> revealingSlot;
    /** The texts alone, each once, sorted: what two frames are compared by. */
    [[nodiscard]] QStringList textSet() const;
};

/**
 * Reads what the window shows: the visible texts, rectangles and pictures of its content that lie
 * inside the window and inside every clipping item above them, with their opacity above zero. The pages
 * of a stack view in a transition are read where the transition draws them at `animatedAt` (the frame's
 * animation time; now where it is 0).
 */
[[nodiscard]] ShownScene readScene(QQuickWindow *window, double animatedAt = 0);

/** The app against the demo server: started on `start`, stopped (its window and graph gone) on `stop`. */
class DemoSession {
public:
    DemoSession();
    ~DemoSession();
    DemoSession(const DemoSession &) = delete;
    DemoSession &operator=(const DemoSession &) = delete;

    /** Starts the app in fresh folders against the server, phone layout, its login form up. */
    [[nodiscard]] bool start(const DemoServer &server);
    void stop();

    [[nodiscard]] AppGraph *graph() const { return m_graph.get(); }
    [[nodiscard]] QQuickWindow *window() const { return m_window; }
    [[nodiscard]] QQmlApplicationEngine &engine() { return m_engine; }

    /** The shown item of that name, else the first of that name; null when there is none. */
    [[nodiscard]] QQuickItem *item(const QString &objectName) const;
    [[nodiscard]] bool shows(const QString &objectName, int timeoutMs = 20000) const;
    [[nodiscard]] static bool waitFor(const std::function<bool()> &condition, int timeoutMs);
    /** A click in the middle of the item once it takes a tap, as the user's finger. */
    void tap(QQuickItem *target);
    /** Waits for the next frame and until the item and its middle take a tap; false when they never did. */
    [[nodiscard]] bool readyToTap(QQuickItem *target);
    /** The click of a tap at once, in the item's middle: what follows `readyToTap` when the tap is timed. */
    void click(QQuickItem *target);
    [[nodiscard]] bool tap(const QString &objectName);
    void type(const QString &fieldName, const QString &text);
    /** Runs the event loop for `ms`. */
    static void idle(int ms);

    /**
     * Types the user's name and password and taps Log In. `onTap` runs right after each tap the sign-in
     * takes (Log In, then the store chooser's Done where it asks), `onChooser` once the chooser is up
     * and still, before its Done is tapped. False when the shell never came.
     */
    [[nodiscard]] bool signIn(
        const DemoUser &user, const std::function<void()> &onTap = {}, const std::function<void()> &onChooser = {});
    /** Waits until the stack and the side menu are still. */
    [[nodiscard]] bool settle(int timeoutMs = 20000);

    /** The side menu's modules: id and title, in the menu's order, headers left out. */
    [[nodiscard]] std::vector<std::pair<int, QString>> menuModules() const;
    [[nodiscard]] bool setMenuOpen(bool open);
    /** Opens the menu and taps the module's row; `onTap` runs right after the tap. */
    [[nodiscard]] bool openModule(int moduleId, const std::function<void()> &onTap = {});

    /** Every frame from now on is handed to `watch` (null stops it), after its figures are taken. */
    void watchFrames(std::function<void(const Frame &)> watch);
    /** Asks for a frame and waits for it; false when none came. */
    [[nodiscard]] bool nextFrame(int timeoutMs = 3000);

private:
    void connectFrames();
    [[nodiscard]] static QPointF middleOf(const QQuickItem *target);

    QTemporaryDir m_folders;
    QQmlApplicationEngine m_engine;
    std::unique_ptr<AppGraph> m_graph;
    QPointer<QQuickWindow> m_window;
    std::function<void(const Frame &)> m_watch;
    double m_frameStartCpu = 0;
    double m_frameAnimatedAt = 0;
    bool m_frameStarted = false;
};

/**
 * Waits, watching every frame, for what follows a tap: the first frame that shows every text the
 * window shows once it is still, the network quiet and its content unchanged. The time is taken from
 * `tappedAt` to that frame's swap, less the time spent reading the frames' texts. None when the window
 * never came to rest within the time-out.
 */
struct FirstFullFrame {
    double seconds = 0; ///< tap to that frame
    ShownScene scene; ///< what the still window shows
    int frames = 0; ///< frames drawn from the tap to that one
    qsizetype requestsBefore = 0; ///< the server's requests when that frame was swapped
};
[[nodiscard]] std::optional<FirstFullFrame> waitForFirstFullFrame(
    DemoSession &session, const DemoServer &server, double tappedAt, int timeoutMs = 60000);

/**
 * The floor of a wait: the answers to the app's requests from `firstRequest` up to `endRequest`, fetched
 * again as they were asked (GET only; the app's writes are left out), then read through the kit's JSON
 * facade with every value visited (best of `runs`); and for each scene, a frame of its texts, rectangles
 * and pictures filled by hand into a window of the same engine (best of `runs`). Where the app slides its
 * front in as the wait ends (a phone's menu closing), `slideFrom` is the distance it slides: the hand-filled
 * frame then slides the same way, and its time runs, as the app's wait does, to the first frame that shows
 * every text of the scene (the frames' reading left out); the time to the first frame after the slide has
 * come to rest is noted beside it. Where the scene came in by a stack's push (`ShownScene::pushed`), the
 * hand-filled frame is pushed in by a stack of the same style and counted the same way.
 */
struct Floor {
    double decodeSeconds = 0;
    double frameSeconds = 0;
    double slideEndSeconds = 0; ///< where the frame slides: to the first frame after the slide, else 0
    qsizetype answerBytes = 0;
    int answers = 0;
    int xmlAnswers = 0; ///< of `answers`, those read as XML
    [[nodiscard]] double seconds() const { return decodeSeconds + frameSeconds; }
};
[[nodiscard]] Floor measureFloor(DemoSession &session, const DemoServer &server, qsizetype firstRequest,
    qsizetype endRequest, const std::vector<const ShownScene *> &scenes, int runs = 5, double slideFrom = 0);

/**
 * Registers the benchmarks an executable finds at run time (the modules of the demo users' menus);
 * each executable defines it, empty where its benchmarks are declared with BENCHMARK.
 */
void registerBenchmarks();
/** Ends what `registerBenchmarks` keeps alive (sessions, servers) while the application still runs. */
void endBenchmarks();

[[nodiscard]] double median(std::vector<double> values);
/** The value at the fraction `p` (0.95) of the sorted values. */
[[nodiscard]] double percentile(std::vector<double> values, double p);

} // namespace kv::bench
