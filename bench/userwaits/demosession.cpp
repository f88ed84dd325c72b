#include "demosession.h"

#include "dto/coding/json.h"
#include "login/authenticationviewcontroller.h"
#include "mobilecore/util/defaultsstore.h"
#include "mobilecore/util/userdefaults.h"
#include "shell/navigation/stackviewnavigator.h"
#include "testserver/request.h"
#include "testserver/routes/demoroutes.h"
#include "testserver/routes/routes.h"
#include "testserver/serverthread.h"
#include "testserver/testserver.h"
#include "uicomponents/modifiers/tapguard.h"
#include "uicore/reveal/revealcontainer.h"
#include "uicore/reveal/revealfrontviewcontroller.h"
#include "uicore/reveal/revealrearviewcontroller.h"
#include "uicore/reveal/sidemenumodel.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDir>
#include <QMutex>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QEasingCurve>
#include <QQmlComponent>
#include <QQmlListReference>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>
#include <QXmlStreamReader>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace kv::bench {

DemoUser demoEmployee()
{
    return {QStringLiteral("eric.employee"), QStringLiteral("Harbour-Demo-2"), QStringLiteral("employee")};
}

DemoUser demoManager()
{
    return {QStringLiteral("maria.manager"), QStringLiteral("Harbour-Demo-1"), QStringLiteral("manager")};
}

double threadCpuNow()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

double wallNow()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

double residentMb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::ranges::sort(values);
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::ranges::sort(values);
    const auto at = std::size_t(std::ceil(p * double(values.size()))) - 1;
    return values[std::min(at, values.size() - 1)];
}

// ---------------------------------------------------------------- the server

struct DemoServer::Arrivals {
    QMutex mutex;
    std::vector<double> times;
};

DemoServer::DemoServer()
    : m_thread(std::make_unique<testserver::ServerThread>()), m_arrivals(std::make_shared<Arrivals>())
{
}

DemoServer::~DemoServer() = default;

bool benchOnLargeStore()
{
    static const bool large = qEnvironmentVariable("KV_BENCH_STORE") == u"large";
    return large;
}

bool DemoServer::start(const std::function<void(testserver::TestServer &)> &extra, Reads reads)
{
    if (benchOnLargeStore())
        testserver::setDemoStoreSize(testserver::DemoStoreSize::large);
    return m_thread->start([extra, reads, arrivals = m_arrivals](testserver::TestServer &server) {
        // A store's own server answers the app's reads side by side, not one after another. Standalone on the
        // large store, alternating, four pairs (medians): the manager's My Schedule 1.41 -> 1.09, the
        // employee's 1.37 -> 1.09, the sign-in 1.63 -> 1.30; the manager's Roster 1.66 -> 1.48, within its noise.
        server.setConcurrentReads(reads == Reads::sideBySide);
        testserver::registerDefaultRoutes(server);
        testserver::registerDemoRoutes(server);
        if (extra)
            extra(server);
        QObject::connect(
            &server, &testserver::TestServer::requestRecorded, &server,
            [arrivals] {
                const QMutexLocker lock(&arrivals->mutex);
                arrivals->times.push_back(wallNow());
            },
            Qt::DirectConnection);
    });
}

void DemoServer::stop()
{
    m_thread->stop();
}

QString DemoServer::address() const
{
    QString url = m_thread->server()->baseUrl().toString();
    if (url.endsWith(u'/'))
        url.chop(1);
    return url;
}

QList<testserver::Request> DemoServer::requests() const
{
    return m_thread->server()->requests();
}

qsizetype DemoServer::requestCount() const
{
    return m_thread->server()->requestCount();
}

void DemoServer::clearRequests()
{
    const QMutexLocker lock(&m_arrivals->mutex);
    m_thread->server()->clearRequests();
    m_arrivals->times.clear();
}

std::vector<double> DemoServer::arrivals() const
{
    const QMutexLocker lock(&m_arrivals->mutex);
    return m_arrivals->times;
}

testserver::TestServer &DemoServer::server() const
{
    return *m_thread->server();
}

// ---------------------------------------------------------------- what the window shows

QStringList ShownScene::textSet() const
{
    std::set<QString> unique;
    for (const ShownText &t : texts)
        unique.insert(t.text);
    return QStringList(unique.begin(), unique.end());
}

namespace {

// A stack view's transitions move its pages with animators, which leave the pages' x as it is until they
// end: the page is drawn elsewhere than its geometry says. While a stack moves, its pages are read where
// its transition draws them: the transition's x animator at the time the frame was animated, counted
// from the first frame that found the stack busy (the animator's first step). A stack is read at every
// frame of a wait, so that frame is seen.
struct StackAtRest {
    QPointer<QObject> stack; ///< null once the stack is gone (its address may then serve another)
    QPointer<QQuickItem> item; ///< its current page when last seen still
    int depth = 0;
    std::optional<double> slideStartedAt;
};

StackAtRest &restOf(QQuickItem *stack)
{
    static std::map<const QObject *, StackAtRest> stacks;
    StackAtRest &rest = stacks[stack];
    if (!rest.stack)
        rest = StackAtRest{stack, nullptr, -1, std::nullopt};
    return rest;
}

/** The x the transition's x animator gives its target at `at`, less the target's own x; 0 when there is none. */
double animatorShift(QObject *transition, QQuickItem *target, double since)
{
    if (!transition || !target)
        return 0;
    QQmlListReference animations(transition, "animations");
    for (qsizetype i = 0; i < animations.count(); ++i) {
        QObject *animation = animations.at(i);
        if (!animation || !animation->inherits("QQuickXAnimator"))
            continue;
        const double duration = animation->property("duration").toDouble() / 1000.0;
        const double progress = duration <= 0 ? 1.0 : std::clamp(since / duration, 0.0, 1.0);
        const double from = animation->property("from").toDouble();
        const double to = animation->property("to").toDouble();
        const auto easing = animation->property("easing").value<QEasingCurve>();
        return from + (to - from) * easing.valueForProgress(progress) - target->x();
    }
    return 0;
}

struct ReadContext {
    double at = 0; ///< when the frame read was animated (steady clock)
    ShownScene &out;
    bool inRevealingSlot = false;
};

// The app's slot that opens by a timed animation as its content arrives (the unread banner's; its duration
// and easing are those of revealingSlotAnimation below).
constexpr QLatin1StringView revealingSlotName("broadcastMessagesBannerSlot");

void readItem(QQuickItem *item, double opacity, QRectF clip, double shift, ReadContext &context)
{
    if (!item->isVisible())
        return;
    opacity *= item->opacity();
    if (opacity <= 0.01)
        return;
    ShownScene &out = context.out;
    const QRectF rect = item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).translated(shift, 0);
    if (item->clip())
        clip = clip.intersected(rect);
    if (clip.isEmpty())
        return;
    const QRectF shown = rect.intersected(clip);
    if (!shown.isEmpty()) {
        if (item->inherits("QQuickText") || item->inherits("QQuickTextEdit") || item->inherits("QQuickTextInput")) {
            const bool input = item->inherits("QQuickTextInput");
            const QString text = item->property(input ? "displayText" : "text").toString();
            if (!text.trimmed().isEmpty())
                out.texts.push_back(ShownText{text, rect, item->property("font"), item->property("color"),
                    item->property("horizontalAlignment").toInt(), context.inRevealingSlot});
        } else if (item->inherits("QQuickRectangle")) {
            const QColor color = item->property("color").value<QColor>();
            if (color.alpha() > 0)
                out.rectangles.push_back(
                    ShownShape{rect, color, item->property("radius").toDouble(), {}, context.inRevealingSlot});
        } else if (item->inherits("QQuickImage")) {
            const QString source = item->property("source").toUrl().toString();
            if (!source.isEmpty())
                out.images.push_back(ShownShape{rect, {}, 0, source, context.inRevealingSlot});
        }
    }
    QQuickItem *entering = nullptr;
    QQuickItem *leaving = nullptr;
    double enterShift = 0;
    double leaveShift = 0;
    if (item->inherits("QQuickStackView")) {
        auto *current = item->property("currentItem").value<QQuickItem *>();
        const int depth = item->property("depth").toInt();
        StackAtRest &rest = restOf(item);
        if (!item->property("busy").toBool()) {
            rest.item = current;
            rest.depth = depth;
            rest.slideStartedAt.reset();
        } else if (rest.depth >= 0) {
            if (!rest.slideStartedAt)
                rest.slideStartedAt = context.at;
            const double startedAt = *rest.slideStartedAt;
            // Which transition runs: a push keeps the page it leaves under the new one, a replace keeps
            // the depth, a pop leaves a shallower stack.
            QQuickItem *resting = rest.item;
            const int restingDepth = rest.depth;
            QQuickItem *below = nullptr;
            if (depth >= 2)
                QMetaObject::invokeMethod(item, "get", Q_RETURN_ARG(QQuickItem *, below), Q_ARG(int, depth - 2));
            const char *enter = "popEnter";
            const char *exit = "popExit";
            if (depth == restingDepth + 1 && below == resting) {
                enter = "pushEnter";
                exit = "pushExit";
                out.pushed = true;
            } else if (depth == restingDepth) {
                enter = "replaceEnter";
                exit = "replaceExit";
            }
            const double since = context.at - startedAt;
            entering = current;
            enterShift = animatorShift(item->property(enter).value<QObject *>(), current, since);
            if (resting && resting != current) {
                leaving = resting;
                leaveShift = animatorShift(item->property(exit).value<QObject *>(), resting, since);
            }
        }
    }
    const bool opensSlot = !context.inRevealingSlot && item->objectName() == revealingSlotName;
    if (opensSlot) {
        out.revealingSlot = rect;
        context.inRevealingSlot = true;
    }
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children)
        readItem(child, opacity, clip,
            shift + (child == entering ? enterShift : 0) + (child == leaving ? leaveShift : 0), context);
    if (opensSlot)
        context.inRevealingSlot = false;
}

QQuickItem *findNamed(QQuickItem *root, const QString &objectName, bool shownOnly)
{
    if (!root || (shownOnly && !root->isVisible()))
        return nullptr;
    if (root->objectName() == objectName)
        return root;
    const QList<QQuickItem *> children = root->childItems();
    for (QQuickItem *child : children)
        if (QQuickItem *found = findNamed(child, objectName, shownOnly))
            return found;
    return nullptr;
}

} // namespace

ShownScene readScene(QQuickWindow *window, double animatedAt)
{
    ShownScene scene;
    if (window) {
        ReadContext context{animatedAt > 0 ? animatedAt : wallNow(), scene};
        readItem(window->contentItem(), 1.0, QRectF(0, 0, window->width(), window->height()), 0, context);
    }
    return scene;
}

// ---------------------------------------------------------------- the app

DemoSession::DemoSession() = default;

DemoSession::~DemoSession()
{
    stop();
}

bool DemoSession::start(const DemoServer &server)
{
    if (!m_folders.isValid())
        return false;
    // Everything the app writes goes to folders of this session; the group folder follows them.
    for (const char *name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "KELVARO_GROUP_DIR"})
        qputenv(name, QFile::encodeName(m_folders.filePath(QString::fromLatin1(name))));
    UserDefaults::standard().setValue(RevealFrontViewController::didRunPadAppBeforeKey(), true);

    AppOptions options;
    options.serverAddress = server.address();
    options.idiom = UserInterfaceIdiom::phone;
    options.inMemoryKeychain = true;
    // The pop-ups after sign-in wait on the user, not on the app.
    options.launchPopUps = false;
    options.startUpPrompts = false;
    options.webContent = false;
    m_graph = std::make_unique<AppGraph>(options);
    bool ready = false;
    bool loaded = false;
    m_graph->start(m_engine, [&](bool ok) {
        loaded = ok;
        ready = true;
    });
    if (!waitFor([&] { return ready; }, 20000) || !loaded)
        return false;
    m_window = qobject_cast<QQuickWindow *>(m_engine.rootObjects().value(0));
    if (!m_window || !QTest::qWaitForWindowExposed(m_window))
        return false;
    connectFrames();
    AuthenticationViewController *login = m_graph->login();
    return login && waitFor([&] { return login->formVisible() && !login->splashVisible(); }, 30000)
        && shows(QStringLiteral("usernameTextField"));
}

void DemoSession::stop()
{
    m_watch = {};
    const QList<QObject *> roots = m_engine.rootObjects();
    for (QObject *root : roots)
        delete root;
    m_engine.clearComponentCache();
    m_graph.reset();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void DemoSession::connectFrames()
{
    // Offscreen, the window draws on this thread: a frame runs from the animations' advance through
    // polish, sync and render to the swap.
    QObject::connect(
        m_window, &QQuickWindow::afterAnimating, m_window,
        [this] {
            m_frameStartCpu = threadCpuNow();
            m_frameAnimatedAt = wallNow();
            m_frameStarted = true;
        },
        Qt::DirectConnection);
    QObject::connect(
        m_window, &QQuickWindow::frameSwapped, m_window,
        [this] {
            Frame frame{wallNow(), m_frameStarted ? threadCpuNow() - m_frameStartCpu : 0,
                m_frameStarted ? m_frameAnimatedAt : 0};
            m_frameStarted = false;
            if (m_watch)
                m_watch(frame);
        },
        Qt::DirectConnection);
}

void DemoSession::watchFrames(std::function<void(const Frame &)> watch)
{
    m_watch = std::move(watch);
}

bool DemoSession::nextFrame(int timeoutMs)
{
    bool swapped = false;
    const auto connection = QObject::connect(m_window, &QQuickWindow::frameSwapped, m_window, [&] { swapped = true; });
    m_window->update();
    const bool ok = waitFor([&] { return swapped; }, timeoutMs);
    QObject::disconnect(connection);
    return ok;
}

QQuickItem *DemoSession::item(const QString &objectName) const
{
    if (!m_window)
        return nullptr;
    QQuickItem *first = findNamed(m_window->contentItem(), objectName, false);
    if (!first || first->isVisible())
        return first;
    QQuickItem *shown = findNamed(m_window->contentItem(), objectName, true);
    return shown ? shown : first;
}

bool DemoSession::shows(const QString &objectName, int timeoutMs) const
{
    return waitFor(
        [&] {
            QQuickItem *found = item(objectName);
            return found && found->isVisible() && found->opacity() > 0.99 && found->height() > 0;
        },
        timeoutMs);
}

namespace {

// Runs the event loop as the app's own runs: asleep until an event is due, so an answer, a worker's hop
// back or a timer is taken when it comes. QTest's waits sleep 10 ms between passes of the loop instead,
// which delays each hop by up to that much, a wait no user of the app has. The condition is looked at
// each time the loop is about to sleep, and at least every few milliseconds for what other threads
// change (the server's count of requests).
bool runLoopUntil(const std::function<bool()> &condition, int timeoutMs)
{
    if (condition && condition())
        return true;
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    QTimer poll;
    const auto look = [&] {
        if (condition && condition())
            loop.quit();
    };
    if (condition) {
        QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &loop, look);
        QObject::connect(&poll, &QTimer::timeout, &loop, look);
        poll.start(5);
    }
    deadline.start(timeoutMs);
    loop.exec();
    // As QTest's waits do: what was deleted later outside any loop goes now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return !condition || condition();
}

} // namespace

bool DemoSession::waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    return runLoopUntil(condition, timeoutMs);
}

void DemoSession::idle(int ms)
{
    (void)runLoopUntil({}, ms);
}

bool DemoSession::readyToTap(QQuickItem *target)
{
    // As a user does: an item that has just come up is laid out in the next frame, and a control that
    // has just moved is tapped once it is still and nothing over it would take the tap.
    const QPointer<QQuickItem> guarded(target);
    (void)nextFrame(2000);
    return waitFor(
               [&] {
                   return !guarded
                       || (TapGuard::takesTap(guarded) && TapGuard::takesTapAt(m_window, middleOf(guarded)));
               },
               5000)
        && guarded;
}

QPointF DemoSession::middleOf(const QQuickItem *target)
{
    return target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
}

void DemoSession::click(QQuickItem *target)
{
    QTest::mouseClick(m_window, Qt::LeftButton, {}, middleOf(target).toPoint());
}

void DemoSession::tap(QQuickItem *target)
{
    const QPointer<QQuickItem> guarded(target);
    (void)readyToTap(target);
    if (guarded)
        click(guarded);
}

bool DemoSession::tap(const QString &objectName)
{
    QQuickItem *target = nullptr;
    if (!waitFor([&] { return (target = item(objectName)) != nullptr; }, 10000))
        return false;
    tap(target);
    return true;
}

void DemoSession::type(const QString &fieldName, const QString &text)
{
    QQuickItem *field = item(fieldName);
    if (!field)
        return;
    field->forceActiveFocus();
    for (const QChar c : text)
        QTest::keyClick(m_window, c.toLatin1());
}

bool DemoSession::signIn(
    const DemoUser &user, const std::function<void()> &onTap, const std::function<void()> &onChooser)
{
    type(QStringLiteral("usernameTextField"), user.name);
    type(QStringLiteral("passwordTextField"), user.password);
    QQuickItem *login = item(QStringLiteral("loginButton"));
    if (!login)
        return false;
    // The tap the user makes is the moment the wait starts: it is taken once the button takes taps.
    (void)readyToTap(login);
    if (onTap)
        onTap();
    click(login);
    bool chose = false;
    const bool signedIn = waitFor(
        [&] {
            QQuickItem *sheet = item(QStringLiteral("sheetContent"));
            if (m_graph->navigator().depth() == 1 && m_graph->sideMenu() && !m_graph->navigator().sheetPresented()
                && (!sheet || !sheet->isVisible()))
                return true;
            QQuickItem *done = item(QStringLiteral("storeSelectDoneButton"));
            if (!chose && done && done->isVisible() && done->isEnabled() && done->opacity() > 0.99
                && TapGuard::takesTap(done)) {
                chose = true;
                if (onChooser)
                    onChooser();
                if (readyToTap(done)) {
                    if (onTap)
                        onTap();
                    click(done);
                }
            }
            return false;
        },
        60000);
    return signedIn && settle();
}

bool DemoSession::settle(int timeoutMs)
{
    QQuickItem *stack = item(QStringLiteral("rootStack"));
    RevealRearViewController *menu = m_graph->sideMenu();
    return waitFor(
        [&] {
            return (!stack || !stack->property("busy").toBool())
                && (!menu || !menu->revealViewController()->isMoving());
        },
        timeoutMs);
}

std::vector<std::pair<int, QString>> DemoSession::menuModules() const
{
    std::vector<std::pair<int, QString>> modules;
    RevealRearViewController *menu = m_graph ? m_graph->sideMenu() : nullptr;
    if (!menu)
        return modules;
    SideMenuModel *model = menu->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row);
        if (model->data(index, SideMenuModel::IsHeaderRole).toBool())
            continue;
        modules.emplace_back(model->data(index, SideMenuModel::ModuleIdRole).toInt(),
            model->data(index, SideMenuModel::TitleRole).toString());
    }
    return modules;
}

bool DemoSession::setMenuOpen(bool open)
{
    RevealRearViewController *menu = m_graph->sideMenu();
    if (!menu)
        return false;
    RevealContainer *container = menu->revealViewController();
    if (!waitFor([&] { return !container->isMoving(); }, 20000))
        return false;
    const auto target = open ? RevealContainer::Position::Open : RevealContainer::Position::Resting;
    if (container->isAt(target))
        return true;
    if (!tap(QStringLiteral("MagicMenuButton")))
        return false;
    return waitFor([&] { return container->isAt(target); }, 20000);
}

bool DemoSession::openModule(int moduleId, const std::function<void()> &onTap)
{
    if (!settle() || !setMenuOpen(true))
        return false;
    const QString rowName = QStringLiteral("sideMenuRow_%1").arg(moduleId);
    if (!shows(rowName))
        return false;
    QQuickItem *row = item(rowName);
    if (!readyToTap(row))
        return false;
    if (onTap)
        onTap();
    click(row);
    return true;
}

// ---------------------------------------------------------------- the first frame with what the user waits for

std::optional<FirstFullFrame> waitForFirstFullFrame(
    DemoSession &session, const DemoServer &server, double tappedAt, int timeoutMs)
{
    struct Seen {
        double swappedAt;
        double readsBefore; // time spent reading earlier frames' texts, which delayed this one
        qsizetype requests; // the requests the server had had by then
        QStringList texts;
        bool pushed;
    };
    std::vector<Seen> frames;
    double readSeconds = 0;
    session.watchFrames([&](const Frame &frame) {
        const double before = wallNow();
        const ShownScene scene = readScene(session.window(), frame.animatedAt);
        frames.push_back(Seen{frame.swappedAt, readSeconds, server.requestCount(), scene.textSet(), scene.pushed});
        readSeconds += wallNow() - before;
    });

    // Still: no request for a while, and every frame of that while shows the same texts.
    constexpr double quiet = 1.0;
    qsizetype requests = server.requestCount();
    double lastRequestAt = wallNow();
    const double deadline = wallNow() + timeoutMs / 1000.0;
    bool still = false;
    while (!still && wallNow() < deadline) {
        DemoSession::idle(50);
        if (server.requestCount() != requests) {
            requests = server.requestCount();
            lastRequestAt = wallNow();
        }
        if (wallNow() - lastRequestAt < quiet)
            continue;
        if (!session.nextFrame() || frames.empty())
            continue;
        const QStringList &now = frames.back().texts;
        const double since = wallNow() - quiet;
        still = std::ranges::all_of(frames, [&](const Seen &f) { return f.swappedAt < since || f.texts == now; });
    }
    session.watchFrames({});
    if (!still)
        return std::nullopt;

    FirstFullFrame out;
    out.scene = readScene(session.window());
    const QStringList wanted = out.scene.textSet();
    for (const Seen &f : frames) {
        if (f.swappedAt < tappedAt)
            continue;
        ++out.frames;
        out.scene.pushed = out.scene.pushed || f.pushed;
        if (std::getenv("KV_BENCH_TRACE")) {
            std::printf("    frame %+.3f s: %lld of %lld texts, %lld requests\n",
                f.swappedAt - f.readsBefore - tappedAt,
                static_cast<long long>(std::ranges::count_if(
                    f.texts, [&](const QString &t) { return std::ranges::binary_search(wanted, t); })),
                static_cast<long long>(wanted.size()), static_cast<long long>(f.requests));
            // The still screen's texts this frame does not show yet: what the wait is waiting on.
            for (const QString &t : wanted)
                if (!std::ranges::binary_search(f.texts, t))
                    std::printf("      missing: %s\n", qPrintable(t));
        }
        if (std::ranges::includes(f.texts, wanted) || &f == &frames.back()) {
            out.seconds = f.swappedAt - f.readsBefore - tappedAt;
            out.requestsBefore = f.requests;
            return out;
        }
    }
    return std::nullopt;
}

// ---------------------------------------------------------------- the floor

namespace {

std::uint64_t visit(const json::Value &value)
{
    switch (value.kind()) {
    case json::Kind::array: {
        std::uint64_t sum = 0;
        json::ArrayCursor cursor(value);
        json::Value element;
        while (cursor.next(element))
            sum += visit(element);
        return sum;
    }
    case json::Kind::object: {
        std::uint64_t sum = 0;
        json::ObjectCursor cursor(value);
        std::string_view key;
        json::Value member;
        while (cursor.next(key, member))
            sum += key.size() + visit(member);
        return sum;
    }
    case json::Kind::string:
        return value.stringView().size();
    case json::Kind::boolean:
        return value.boolValue() ? 1 : 0;
    case json::Kind::null:
        return 0;
    case json::Kind::signedInteger:
    case json::Kind::unsignedInteger:
    case json::Kind::floating:
        // The value's bits: a negative or huge number has no unsigned value of its own.
        return std::bit_cast<std::uint64_t>(value.doubleValue());
    }
    return 0;
}

/**
 * Every element name, attribute value and text of an older XML answer, visited with the streaming reader
 * those answers are read with; none for a body that does not read as XML.
 */
std::optional<std::uint64_t> visitXml(const QByteArray &body)
{
    QXmlStreamReader reader(body);
    std::uint64_t sum = 0;
    bool element = false;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            element = true;
            sum += std::uint64_t(reader.name().size());
            for (const QXmlStreamAttribute &attribute : reader.attributes())
                sum += std::uint64_t(attribute.value().size());
            break;
        case QXmlStreamReader::Characters:
            sum += std::uint64_t(reader.text().size());
            break;
        default:
            break;
        }
    }
    if (reader.hasError() || !element)
        return std::nullopt;
    return sum;
}

struct Answer {
    QByteArray body;
    QByteArray contentType;
};

/** The answers to the app's GETs since `first`, asked again as the app asked them. */
std::vector<Answer> answersAgain(const DemoServer &server, qsizetype first, qsizetype end)
{
    std::vector<Answer> bodies;
    QNetworkAccessManager network;
    const QList<testserver::Request> requests = server.requests();
    for (qsizetype i = first; i < std::min(end, requests.size()); ++i) {
        const testserver::Request &asked = requests[i];
        if (asked.method != "GET")
            continue;
        QByteArray target = asked.encodedPath;
        if (!asked.encodedQuery.isEmpty())
            target += '?' + asked.encodedQuery;
        QNetworkRequest request(QUrl(server.address() + QString::fromLatin1(target)));
        for (const auto &[name, value] : asked.headers) {
            const QByteArray lower = name.toLower();
            if (lower != "host" && lower != "accept-encoding" && lower != "connection" && lower != "content-length")
                request.setRawHeader(name, value);
        }
        QNetworkReply *reply = network.get(request);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
        if (reply->isFinished() && reply->error() == QNetworkReply::NoError)
            bodies.push_back({reply->readAll(), reply->header(QNetworkRequest::ContentTypeHeader).toByteArray()});
        reply->deleteLater();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return bodies;
}

// The shapes and texts of the revealing slot (inSlot) are placed relative to the slot's place at rest, the
// others in the window.
QVariantList rectList(const std::vector<ShownShape> &shapes, const ShownScene &scene, bool inSlot)
{
    QVariantList out;
    const QPointF origin = inSlot && scene.revealingSlot ? scene.revealingSlot->topLeft() : QPointF();
    for (const ShownShape &shape : shapes) {
        if (shape.inRevealingSlot != inSlot)
            continue;
        const QRectF r = shape.rect.translated(-origin);
        out.push_back(QVariantMap{{QStringLiteral("x"), r.x()}, {QStringLiteral("y"), r.y()},
            {QStringLiteral("w"), r.width()}, {QStringLiteral("h"), r.height()}, {QStringLiteral("color"), shape.color},
            {QStringLiteral("radius"), shape.radius}, {QStringLiteral("source"), shape.source}});
    }
    return out;
}

QVariantList textList(const std::vector<ShownText> &texts, const ShownScene &scene, bool inSlot)
{
    QVariantList out;
    const QPointF origin = inSlot && scene.revealingSlot ? scene.revealingSlot->topLeft() : QPointF();
    for (const ShownText &t : texts) {
        if (t.inRevealingSlot != inSlot)
            continue;
        const QRectF r = t.rect.translated(-origin);
        out.push_back(
            QVariantMap{{QStringLiteral("x"), r.x()}, {QStringLiteral("y"), r.y()}, {QStringLiteral("w"), r.width()},
                {QStringLiteral("h"), r.height()}, {QStringLiteral("text"), t.text}, {QStringLiteral("font"), t.font},
                {QStringLiteral("color"), t.color}, {QStringLiteral("align"), t.horizontalAlignment}});
    }
    return out;
}

// The hand-made frame: the same texts, rectangles and pictures at the same places, from plain lists,
// in a front that slides in as the app's does when a row of the phone's menu closes the menu (the
// duration and easing of RevealShell.qml's front), or that a stack view of the app's style pushes in
// where the app's scene came in by a push (the sign-in's shell).
constexpr const char *handFilledWindow = R"qml(
import QtQuick
import QtQuick.Controls.Basic
Window {
    id: root
    property var rects: []
    property var images: []
    property var texts: []
    property var slotRects: []
    property var slotImages: []
    property var slotTexts: []
    property rect slotPlace
    property alias front: front
    property alias slide: slide
    property alias reveal: reveal
    property alias stack: stack
    width: 390; height: 844; visible: true; color: "white"
    function pushFront() { stack.push(front) }
    function popFront() {
        stack.pop(null, StackView.Immediate)
        front.visible = true
    }
    component Shapes: Item {
        property var rects: []
        property var images: []
        property var texts: []
        Repeater {
            model: parent.rects
            Rectangle {
                required property var modelData
                x: modelData.x; y: modelData.y; width: modelData.w; height: modelData.h
                color: modelData.color; radius: modelData.radius
            }
        }
        Repeater {
            model: parent.images
            Image {
                required property var modelData
                x: modelData.x; y: modelData.y; width: modelData.w; height: modelData.h
                source: modelData.source; fillMode: Image.PreserveAspectFit
                sourceSize.width: width; sourceSize.height: height
            }
        }
        Repeater {
            model: parent.texts
            Text {
                required property var modelData
                x: modelData.x; y: modelData.y; width: modelData.w; height: modelData.h
                text: modelData.text; font: modelData.font; color: modelData.color
                horizontalAlignment: modelData.align; elide: Text.ElideRight
            }
        }
    }
    StackView {
        id: stack
        anchors.fill: parent
        initialItem: Item {}
    }
    Item {
        id: front
        width: root.width; height: root.height
        NumberAnimation {
            id: slide
            target: front; property: "x"; to: 0
            duration: 250; easing.type: Easing.OutCubic
        }
        Shapes {
            rects: root.rects; images: root.images; texts: root.texts
        }
        // The slot that opens as the app's unread banner does: from nothing to its height, its content
        // held to the slot's bottom edge.
        Item {
            id: revealingSlot
            x: root.slotPlace.x; y: root.slotPlace.y; width: root.slotPlace.width
            height: 0
            clip: true
            NumberAnimation {
                id: reveal
                target: revealingSlot; property: "height"; from: 0; to: root.slotPlace.height
                duration: 350; easing.type: Easing.Linear
            }
            Shapes {
                y: revealingSlot.height - root.slotPlace.height
                rects: root.slotRects; images: root.slotImages; texts: root.slotTexts
            }
        }
    }
}
)qml";

/** The hand-filled frame's best time, and where it slides, the best time to its slide's end. */
std::pair<double, double> handFilledFrameSeconds(
    QQmlEngine &engine, const ShownScene &scene, int runs, double slideFrom)
{
    QQmlComponent component(&engine);
    // A local name: the engine loads a component of another scheme in the background.
    component.setData(
        handFilledWindow, QUrl::fromLocalFile(QDir::tempPath() + QStringLiteral("/HandFilledWindow.qml")));
    std::unique_ptr<QObject> object(component.create());
    auto *window = qobject_cast<QQuickWindow *>(object.get());
    if (!window || !QTest::qWaitForWindowExposed(window)) {
        std::fprintf(stderr, "the hand-filled window did not load: %s\n", qPrintable(component.errorString()));
        return {};
    }
    const QVariantList rects = rectList(scene.rectangles, scene, false);
    const QVariantList images = rectList(scene.images, scene, false);
    const QVariantList texts = textList(scene.texts, scene, false);
    const bool revealing = scene.revealingSlot.has_value();
    if (revealing) {
        window->setProperty("slotPlace", *scene.revealingSlot);
        window->setProperty("slotRects", rectList(scene.rectangles, scene, true));
        window->setProperty("slotImages", rectList(scene.images, scene, true));
        window->setProperty("slotTexts", textList(scene.texts, scene, true));
    }
    auto *front = window->property("front").value<QQuickItem *>();
    auto *slide = window->property("slide").value<QObject *>();
    auto *reveal = window->property("reveal").value<QObject *>();
    auto *stack = window->property("stack").value<QQuickItem *>();
    if (slideFrom > 0 && (!front || !slide)) {
        std::fputs("the hand-filled window has no front to slide\n", stderr);
        return {};
    }
    // Where the app's scene came in by a stack's push, the frame is pushed in by a stack of the same style.
    const bool pushed = scene.pushed && slideFrom <= 0;
    if (pushed && !stack) {
        std::fputs("the hand-filled window has no stack to push its frame onto\n", stderr);
        return {};
    }
    const bool moves = slideFrom > 0 || pushed;
    double animatedAt = 0;
    const auto animated = QObject::connect(
        window, &QQuickWindow::afterAnimating, window, [&] { animatedAt = wallNow(); }, Qt::DirectConnection);
    const QStringList wanted = scene.textSet();
    double best = 1e9;
    double bestRested = 1e9;
    // One fill before those counted, so each counted one finds the pictures read and the fonts loaded.
    for (int run = -1; run < runs; ++run) {
        if (pushed)
            QMetaObject::invokeMethod(window, "popFront");
        window->setProperty("rects", QVariantList());
        window->setProperty("images", QVariantList());
        window->setProperty("texts", QVariantList());
        if (revealing) {
            QMetaObject::invokeMethod(reveal, "stop");
            reveal->property("target").value<QQuickItem *>()->setHeight(0);
        }
        bool swapped = false;
        const auto emptied = QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] { swapped = true; });
        window->update();
        (void)DemoSession::waitFor([&] { return swapped; }, 3000);
        QObject::disconnect(emptied);
        DemoSession::idle(20);
        (void)readScene(window); // the stack at rest, what its next push is told from

        swapped = false;
        // Where the front slides or is pushed, the frame counted is the first one that shows every text of
        // the scene, as the app's wait is counted (the time spent reading the frames left out as there); the
        // first frame after the slide has come to rest (its last step sets the front at 0, or the stack is
        // no longer busy) is noted beside it.
        std::atomic<bool> slid = !moves;
        bool rested = !moves;
        double swappedAt = 0;
        double restedAt = 0;
        double reading = 0;
        const auto filled = QObject::connect(
            window, &QQuickWindow::frameSwapped, window,
            [&] {
                const double now = wallNow();
                if (pushed && !slid && !stack->property("busy").toBool() && stack->property("depth").toInt() > 1)
                    slid = true;
                if (slid && !rested) {
                    rested = true;
                    restedAt = now - reading;
                }
                if (swapped)
                    return;
                // A revealing slot's texts count once they have entered the window, as in the app's wait.
                if (((moves && !slid) || revealing)
                    && !std::ranges::includes(readScene(window, animatedAt).textSet(), wanted)) {
                    reading += wallNow() - now;
                    return;
                }
                swappedAt = now - reading;
                swapped = true;
            },
            Qt::DirectConnection);
        QMetaObject::Connection resting;
        if (slideFrom > 0) {
            front->setX(slideFrom);
            resting = QObject::connect(front, &QQuickItem::xChanged, window, [&] {
                if (front->x() == 0)
                    slid = true;
            });
        }
        const double start = wallNow();
        window->setProperty("rects", rects);
        window->setProperty("images", images);
        window->setProperty("texts", texts);
        if (slideFrom > 0)
            QMetaObject::invokeMethod(slide, "start");
        if (revealing)
            QMetaObject::invokeMethod(reveal, "start");
        if (pushed)
            QMetaObject::invokeMethod(window, "pushFront");
        window->update();
        (void)DemoSession::waitFor([&] { return bool(swapped) && rested; }, 3000);
        QObject::disconnect(filled);
        QObject::disconnect(resting);
        if (rested && run >= 0 && moves)
            bestRested = std::min(bestRested, restedAt - start);
        if (swapped && run >= 0)
            best = std::min(best, swappedAt - start);
    }
    QObject::disconnect(animated);
    window->close();
    object.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return {best < 1e9 ? best : 0, bestRested < 1e9 ? bestRested : 0};
}

} // namespace

Floor measureFloor(DemoSession &session, const DemoServer &server, qsizetype firstRequest, qsizetype endRequest,
    const std::vector<const ShownScene *> &scenes, int runs, double slideFrom)
{
    Floor floor;
    const std::vector<Answer> answers = answersAgain(server, firstRequest, endRequest);
    std::vector<const QByteArray *> json, xml;
    for (const Answer &answer : answers) {
        try {
            json::Document doc(answer.body);
            json.push_back(&answer.body);
            continue;
        } catch (const json::DecodingError &) {
        }
        // The oldest features answer in XML, which the app reads as well; anything else (a picture, a
        // page) the app does not decode, so neither does the floor.
        if (answer.contentType.contains("xml") && visitXml(answer.body))
            xml.push_back(&answer.body);
    }
    floor.answers = int(json.size() + xml.size());
    floor.xmlAnswers = int(xml.size());
    double best = 1e9;
    for (int run = 0; run < runs; ++run) {
        std::uint64_t sum = 0;
        const double start = wallNow();
        for (const QByteArray *body : json) {
            json::Document doc(*body);
            sum += visit(doc.root());
        }
        for (const QByteArray *body : xml)
            sum += visitXml(*body).value_or(0);
        best = std::min(best, wallNow() - start);
        if (sum == 42)
            std::fputs("", stderr); // keeps the walk
    }
    for (const QByteArray *body : json)
        floor.answerBytes += body->size();
    for (const QByteArray *body : xml)
        floor.answerBytes += body->size();
    floor.decodeSeconds = floor.answers == 0 ? 0 : best;
    for (const ShownScene *scene : scenes) {
        const auto [frame, rested] = handFilledFrameSeconds(session.engine(), *scene, runs, slideFrom);
        floor.frameSeconds += frame;
        floor.slideEndSeconds += rested;
    }
    return floor;
}

} // namespace kv::bench
