// The in-app server page in a real browser engine, offscreen, against two loopback servers: the store's
// server and a third party. What each server received shows which requests carried the token; the spinner
// and the alert are looked for on the page itself.
#include "webpage/punchedits.h"
#include "webpage/serverpageheader.h"
#include "webpage/serverpageprofile.h"
#include "webpage/webpagecontroller.h"
#include "webpage/webpageenvironment.h"

#include "uicore/presenters/spinnerpresenter.h"

#include "kvkit/uicomponents/quickscene.h"
#include "testserver/testserver.h"
#include "uicomponents/alerts/alertpresenter.h"

#include <QDir>
#include <QGuiApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWebEngineProfile>
#include <QQuickWindow>
#include <QTest>
#include <QWebEngineLoadingInfo>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

namespace ts = testserver;

// The engine must be set up before the application object exists, which the shared test main makes.
const bool webPageEngineReady = [] {
    // The engine's setuid sandbox cannot start for root.
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // Initializing a namespace-scope constant runs this lambda before main, and so before any
    // application object that main creates.
    QtWebEngineQuick::initialize();
    return true;
}();

// An upper limit only: qWaitFor returns as soon as its condition holds, so a passing run does not
// wait this long.
constexpr int webPageWaitMs = 60000;

// The page hands its loading information's status to the controller as it is.
static_assert(int(WebPageController::LoadStatus::Started) == QWebEngineLoadingInfo::LoadStartedStatus);
static_assert(int(WebPageController::LoadStatus::Stopped) == QWebEngineLoadingInfo::LoadStoppedStatus);
static_assert(int(WebPageController::LoadStatus::Succeeded) == QWebEngineLoadingInfo::LoadSucceededStatus);
static_assert(int(WebPageController::LoadStatus::Failed) == QWebEngineLoadingInfo::LoadFailedStatus);

// Looks through all top-level windows because its callers, the spinner's presenter among them,
// have no window to hand over. Gives nullptr until a container exists, so it can be polled.
QQuickItem *shownWebPage()
{
    const QWindowList windows = QGuiApplication::topLevelWindows();
    for (QWindow *window : windows) {
        if (QQuickItem *page = test::findItem(qobject_cast<QQuickWindow *>(window), u"webPageContainer"_s))
            return page;
    }
    return nullptr;
}

// The title is how these tests see into the page: its HTML or script sets one, and the engine's
// view reports it. Without a view the result is an empty string, which matches none of the awaited
// titles.
QString documentTitle(QQuickWindow *window)
{
    QQuickItem *view = test::findItem(window, u"webPageView"_s);
    return view ? view->property("title").toString() : QString();
}

// The name is used twice, as the suffix of the test's name and in the picture's file name.
struct Device {
    const char *name;
    QSize size;
};

// The screen's side of the page: the session's token, and what the page opened outside and how it closed.
class RecordingWebPage final : public WebPageEnvironment {
public:
    explicit RecordingWebPage(QString token) : m_token(std::move(token)) {}
    [[nodiscard]] std::optional<QString> authorization() override { return m_token; }
    // The address is recorded before the answer is given, so a link the system refuses still
    // counts as an attempt.
    bool openOutside(const QUrl &url) override
    {
        openedOutside.append(url);
        return opens;
    }
    // The flag tells the two ways out apart: true when the page reached its close marker, false
    // when the user left through the bar.
    void close(bool pageFinished) override { closes.append(pageFinished); }

    QList<QUrl> openedOutside;
    QList<bool> closes;
    /** Whether the system can open what it is handed. */
    bool opens = true;

private:
    QString m_token;
};

// Holds the two servers, the QML engine and one shown page at a time. A test first adds its routes
// and sets `systemOpens`, then calls `show`, then waits on the title, the controller or the
// recorded requests.
class WebPageScreen : public testing::TestWithParam<Device> {
protected:
    WebPageScreen()
    {
        EXPECT_TRUE(webPageEngineReady);
        // The app's QML modules are in the resources under this path; without it the import of
        // Kelvaro.WebPage would not be found.
        engine.addImportPath(u"qrc:/qt/qml"_s);
        EXPECT_TRUE(server.listen());
        EXPECT_TRUE(thirdParty.listen());
        // The store's own server issues the token, so its protected routes accept it. The third
        // party's server has no part in this.
        token = server.tokens().issueToken(u"maria.manager"_s, std::chrono::hours(1));
    }

    // The window goes first, because its QML is bound to the controller through the
    // `pageController` context property.
    ~WebPageScreen() override
    {
        test::closeWindow(window);
        controller.reset();
        // Let the engine's page go before the profile's owner does.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    /** Shows `url` in the container, with the session's token and the recording hooks. */
    void show(const QUrl &url, std::optional<QString> clientError = std::nullopt, QSize size = {390, 844})
    {
        WebPageController::Dependencies deps;
        deps.url = url;
        deps.title = u"Support"_s;
        // Names the origin that receives the token. The port comes from the running server, so the
        // third party on the same machine is still another origin.
        deps.server = server.url(u"/kv/"_s);
        deps.clientError = std::move(clientError);
        deps.spinner = &spinner;
        // Made anew for each call, so a second `show` in one test starts with empty records.
        environment = std::make_shared<RecordingWebPage>(token);
        // Copied at this point: a test that wants the system to refuse links has to clear
        // `systemOpens` before it calls `show`.
        environment->opens = systemOpens;
        controller = std::make_unique<WebPageController>(environment, std::move(deps));
        // Set before the window is loaded, because the QML text below reads `pageController` while
        // the container is being created.
        engine.rootContext()->setContextProperty(u"pageController"_s, controller.get());
        window = test::loadWindow(
            engine, "Kelvaro.WebPage", size, "WebPageContainer { anchors.fill: parent; controller: pageController }");
        // A failed ASSERT returns from this helper only; the test that called it goes on.
        ASSERT_TRUE(window);
    }

    bool waitForTitle(const QString &title)
    {
        return QTest::qWaitFor([&] { return documentTitle(window.get()) == title; }, webPageWaitMs);
    }

    /** A picture of the window in the build folder's screenshots/uicore/. */
    void shoot(const QString &name)
    {
        QTest::qWait(500); // the page's drawing settles before the picture
        const QImage picture = window->grabWindow();
        ASSERT_FALSE(picture.isNull());
        const QString folder
            = QDir(qEnvironmentVariable("KV_BINARY_DIR", QDir::currentPath())).filePath(u"screenshots/uicore"_s);
        // mkpath also succeeds when the folder is already there, so repeated runs write over the
        // earlier pictures.
        ASSERT_TRUE(QDir().mkpath(folder));
        EXPECT_TRUE(picture.save(QDir(folder).filePath(name + u".png"_s)));
    }

    // Compares the path alone, and returns an empty list when the server was never asked. Tests
    // use that both to prove that a page was fetched and to prove that it was not.
    [[nodiscard]] QList<ts::Request> requestsFor(const ts::TestServer &from, const QString &path) const
    {
        QList<ts::Request> found;
        const QList<ts::Request> all = from.requests();
        for (const ts::Request &request : all) {
            if (request.path == path)
                found.append(request);
        }
        return found;
    }

    QQmlEngine engine;
    ts::TestServer server;
    ts::TestServer thirdParty;
    QString token;
    // The presenter gets a lookup instead of an item, because the container does not exist yet
    // when the fixture is built.
    SpinnerPresenter spinner{[] { return shownWebPage(); }};
    std::shared_ptr<RecordingWebPage> environment;
    /** Whether the system can open what the page hands it. */
    bool systemOpens = true;
    // Declared before `window`, so even without the destructor's explicit order the window would
    // be destroyed first.
    std::unique_ptr<WebPageController> controller;
    std::unique_ptr<QQuickWindow> window;
};

TEST_P(WebPageScreen, LoadsTheServersPageWithTheTokenThatNoThirdPartyReceives)
{
    // The third party's absolute address, built into the page's HTML. The handlers capture it by
    // value, since they run later, when the page is requested.
    const QByteArray third = thirdParty.baseUrl().toString().toUtf8();
    // The page answers late, so the spinner can be seen while it loads; it opens only with a valid token.
    server.addAsyncRoute(ts::Method::Get, u"/kv/store-page"_s,
        ts::delayed(std::chrono::milliseconds(1500),
            [third](const ts::Request &) {
                return ts::Response::html("<html><head><title>Store page</title><script src=\"" + third
                    + "/lib.js\"></script><link rel=\"stylesheet\" href=\"/kv/store.css\"></head><body>"
                      "<div class=\"banner\"><h1>Help and support</h1></div><p>Questions about your schedule, "
                      "your pay or the app? Our team answers every day from 7 am to 9 pm.</p><p><a href=\"tel:"
                      "+15551234567\">Call support</a></p><img src=\""
                    + third + "/pixel.png\" width=\"1\" height=\"1\"></body></html>");
            }),
        ts::TestServer::Access::Protected);
    // The style sheet is protected as well: it proves that the page's own subresources carry the
    // token, not just the first navigation.
    server.addRoute(
        ts::Method::Get, u"/kv/store.css"_s,
        [](const ts::Request &) {
            return ts::Response(200,
                "body { margin: 0; font-family: 'Open Sans', sans-serif; color: #22272b; }"
                " .banner { background: linear-gradient(135deg, #0a9ed1, #7fd0ee); padding: 48px 20px 20px; }"
                " h1 { margin: 0; color: white; font-size: 24px; }"
                " p { margin: 16px 20px; color: #5a5f66; line-height: 1.5; } a { color: #0a9ed1; }",
                "text/css");
        },
        ts::TestServer::Access::Protected);
    // The script and the picture below exist to be requested. What matters is the headers their
    // requests arrive with, not what they do to the page.
    thirdParty.addRoute(ts::Method::Get, u"/lib.js"_s,
        [](const ts::Request &) { return ts::Response(200, "document.title += '';", "text/javascript"); });
    thirdParty.addRoute(ts::Method::Get, u"/pixel.png"_s, [](const ts::Request &) {
        return ts::Response(200,
            QByteArray::fromBase64(
                "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAQAAAC1HAwCAAAAC0lEQVR42mNkYAAAAAYAAjCB0C8AAAAASUVORK5CYII="),
            "image/png");
    });

    show(server.url(u"/kv/store-page"_s), std::nullopt, GetParam().size);

    // Waits for the container and for a running load before looking for the spinner; the delayed
    // answer leaves about a second and a half to catch it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownWebPage() && controller->isLoading(); }, webPageWaitMs));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return SpinnerPresenter::activityIndicator(shownWebPage()) != nullptr; }, webPageWaitMs))
        << "the spinner shows while the page loads";

    ASSERT_TRUE(waitForTitle(u"Store page"_s)) << "the protected page opened with the session's token";
    // All subresources must have been asked for before the headers are checked. A loop over an
    // empty list would pass without having tested anything.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return !controller->isLoading() && !requestsFor(thirdParty, u"/lib.js"_s).isEmpty()
                && !requestsFor(thirdParty, u"/pixel.png"_s).isEmpty()
                && !requestsFor(server, u"/kv/store.css"_s).isEmpty();
        },
        webPageWaitMs));
    EXPECT_EQ(SpinnerPresenter::activityIndicator(shownWebPage()), nullptr);

    for (const QString &path : {u"/kv/store-page"_s, u"/kv/store.css"_s}) {
        // The header's value is the bare token, with no scheme word in front of it.
        for (const ts::Request &request : requestsFor(server, path))
            EXPECT_EQ(request.header("Authorization"), token.toUtf8()) << path.toStdString();
    }
    // Goes over everything the third party received, not just the two known paths, so an
    // unexpected request with the token would fail as well.
    const QList<ts::Request> thirdPartyRequests = thirdParty.requests();
    for (const ts::Request &request : thirdPartyRequests)
        EXPECT_FALSE(request.hasHeader("Authorization")) << request.path.toStdString();
    EXPECT_FALSE(controller->alerts()->isVisible());

    shoot(u"webpage-"_s + QString::fromLatin1(GetParam().name));
}

// One full run for each size; the suffixes are the names, which must therefore be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Devices, WebPageScreen,
    testing::Values(Device{"phone", {390, 844}}, Device{"tablet", {1024, 768}}),
    [](const auto &info) { return std::string(info.param.name); });

using WebPageNavigation = WebPageScreen;

// The tests from here on use the fixture without a parameter. They must not call GetParam, and
// take the phone size that `show` has as its default.
TEST_F(WebPageNavigation, AFailedLoadSaysWhyAndLeavesThePageUsable)
{
    // A server listens to obtain a free port and is destroyed at the end of the block. The address
    // is then valid but nothing answers, which makes the load fail without a server's reply.
    quint16 closedPort = 0;
    {
        ts::TestServer gone;
        ASSERT_TRUE(gone.listen());
        closedPort = gone.port();
    }
    show(QUrl(u"http://127.0.0.1:%1/kv/store-page"_s.arg(closedPort)));

    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->alerts()->isVisible(); }, webPageWaitMs));
    // Only the opening sentence is compared; what follows it is left open.
    EXPECT_TRUE(controller->alerts()->message().startsWith(u"The page could not be loaded."_s))
        << controller->alerts()->message().toStdString();
    EXPECT_FALSE(controller->isLoading());
    EXPECT_EQ(SpinnerPresenter::activityIndicator(shownWebPage()), nullptr) << "nothing blocks the screen";
    shoot(u"webpage-error-phone"_s);

    // The alert has to be gone before the bar is tapped, so that the second tap shows the page is
    // usable again after a failure.
    test::tap(window.get(), test::findItem(window.get(), u"alertButton_0"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !controller->alerts()->isVisible(); }, webPageWaitMs));
    test::tap(window.get(), test::findItem(window.get(), u"webPageCloseButton"_s));
    EXPECT_EQ(environment->closes, QList<bool>{false}) << "the user leaves through the bar";
}

// An HTTP error differs from a failed connection: the server did send a page, and the controller
// has to hide it. The caller's own text decides whether an alert appears; without one the view
// just stays empty.
TEST_F(WebPageNavigation, AnErrorStatusShowsTheCallersErrorOverNoPageOrNothing)
{
    server.addRoute(ts::Method::Get, u"/kv/help"_s, [](const ts::Request &) {
        return ts::Response::html("<html><head><title>Missing</title></head><body style=\"background: #c00\">"
                                  "<h1>404 Not Found</h1></body></html>",
            404);
    });
    // Looks the view up afresh on each call, because the test shows two windows one after the
    // other. It uses the item without a null check, so call it only while a page is shown.
    const auto pageDrawn = [&] { return test::findItem(window.get(), u"webPageView"_s)->isVisible(); };

    show(server.url(u"/kv/help"_s), u"The support page is not available."_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->alerts()->isVisible(); }, webPageWaitMs));
    EXPECT_EQ(controller->alerts()->message(), u"The support page is not available."_s);
    EXPECT_FALSE(controller->isLoading());
    EXPECT_FALSE(pageDrawn()) << "the server's error page is not drawn under the alert";
    shoot(u"webpage-error-status-phone"_s);
    test::tap(window.get(), test::findItem(window.get(), u"alertButton_0"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !controller->alerts()->isVisible(); }, webPageWaitMs));
    // Gives an unwanted redraw or reload time to happen. The checks below are for something
    // absent, so they cannot wait on a condition.
    QTest::qWait(300);
    EXPECT_FALSE(pageDrawn()) << "nor after the alert";
    EXPECT_EQ(requestsFor(server, u"/kv/help"_s).size(), 1) << "nothing reloads after the alert";
    // The second `show` replaces the controller, so the window whose QML still refers to the first
    // one has to be closed before that.
    test::closeWindow(window);

    // Without this the request from the first half would satisfy the wait below at once.
    server.clearRequests();
    show(server.url(u"/kv/help"_s));
    // Not loading is also the state before a load begins, so the wait asks for a received request
    // too.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !requestsFor(server, u"/kv/help"_s).isEmpty() && !controller->isLoading(); }, webPageWaitMs));
    EXPECT_FALSE(controller->alerts()->isVisible()) << "no error of the caller's, no alert";
    EXPECT_FALSE(pageDrawn());
    EXPECT_TRUE(environment->closes.isEmpty());
}

TEST_F(WebPageNavigation, APageThatReachesTheCloseMarkerIsFinishedWithoutLoadingIt)
{
    // The script leaves by itself after 100 ms. This covers a navigation the page starts, with no
    // link being followed.
    server.addRoute(ts::Method::Get, u"/kv/ack"_s, [](const ts::Request &) {
        return ts::Response::html("<html><head><title>Edits</title><script>setTimeout(function() {"
                                  " location.href = '/kv/ack/CLOSE_WINDOW?done=1'; }, 100);</script></head></html>");
    });
    // The marker's address has a real page behind it, so the load would succeed if it were let
    // through. The empty request list below shows that the navigation was refused before it
    // reached the network.
    server.addRoute(ts::Method::Get, u"/kv/ack/CLOSE_WINDOW"_s,
        [](const ts::Request &) { return ts::Response::html("<html><head><title>Closed</title></head></html>"); });

    show(server.url(u"/kv/ack"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !environment->closes.isEmpty(); }, webPageWaitMs));
    EXPECT_EQ(environment->closes, QList<bool>{true});
    EXPECT_TRUE(requestsFor(server, u"/kv/ack/CLOSE_WINDOW"_s).isEmpty());
    EXPECT_FALSE(controller->isLoading());
    EXPECT_FALSE(controller->alerts()->isVisible()) << "the refused navigation is no failure";

    // The page has already reported its end. A late tap on the close button must not report a
    // second one, or the caller would run its closing steps twice.
    controller->closeAction();
    EXPECT_EQ(environment->closes, QList<bool>{true}) << "a finished page closes once";
}

TEST_F(WebPageNavigation, FollowsRedirectsAndSendsFollowedLinksOutsideOnlyForWebMailAndPhone)
{
    server.addRoute(ts::Method::Get, u"/kv/moved"_s,
        [](const ts::Request &) { return ts::Response(302).setHeader("Location", "/kv/links"); });
    server.addRoute(ts::Method::Get, u"/kv/links"_s, [](const ts::Request &) {
        // A script clicks four links in a row. The title changes 500 ms later, and only if the
        // document is still there, so waiting for "Clicked" also proves that no click navigated
        // away.
        return ts::Response::html(
            "<html><head><title>Links</title></head><body>"
            "<a id=\"help\" href=\"https://help.example/topic\">Help</a>"
            "<a id=\"same\" href=\"/kv/other\">Other</a>"
            "<a id=\"app\" href=\"kelvaro://open\">App</a>"
            "<a id=\"file\" href=\"file:///etc/hosts\">File</a>"
            "<script>window.onload = function() {"
            " ['help', 'same', 'app', 'file'].forEach(function(id) { document.getElementById(id).click(); });"
            " setTimeout(function() { document.title = 'Clicked'; }, 500); };</script></body></html>");
    });

    show(server.url(u"/kv/moved"_s));
    ASSERT_TRUE(waitForTitle(u"Clicked"_s)) << "the redirect was followed and the page stayed";
    // Two of the four clicks arrive, in order. The link to the store's own server goes outside as
    // well, resolved to a full address; the custom scheme and the file are dropped without being
    // handed over.
    EXPECT_EQ(
        environment->openedOutside, (QList<QUrl>{QUrl(u"https://help.example/topic"_s), server.url(u"/kv/other"_s)}));
    EXPECT_TRUE(requestsFor(server, u"/kv/other"_s).isEmpty());
    EXPECT_TRUE(environment->closes.isEmpty());
}

TEST_F(WebPageNavigation, ALinkTheSystemCannotOpenIsNotTriedAgainUntilAnotherIsTapped)
{
    server.addRoute(ts::Method::Get, u"/kv/links"_s, [](const ts::Request &) {
        // The clicks are help, help, same, help. The expected attempts are help, same, help: only
        // the last refused address is remembered, so a different link in between makes the first
        // one worth trying again.
        return ts::Response::html("<html><head><title>Links</title></head><body>"
                                  "<a id=\"help\" href=\"https://help.example/topic\">Help</a>"
                                  "<a id=\"same\" href=\"/kv/other\">Other</a>"
                                  "<script>window.onload = function() {"
                                  " ['help', 'help', 'same', 'help'].forEach(function(id) {"
                                  " document.getElementById(id).click(); });"
                                  " setTimeout(function() { document.title = 'Clicked'; }, 500); };</script>"
                                  "</body></html>");
    });

    // Has to come before `show`, which copies the value into the environment.
    systemOpens = false;
    show(server.url(u"/kv/links"_s));
    ASSERT_TRUE(waitForTitle(u"Clicked"_s));
    EXPECT_EQ(environment->openedOutside,
        (QList<QUrl>{
            QUrl(u"https://help.example/topic"_s), server.url(u"/kv/other"_s), QUrl(u"https://help.example/topic"_s)}))
        << "the second tap of the same link tries nothing";
}

// The first argument is the address being requested, the second the page that asks. Both must be
// on the server's origin, except that an empty asking page is accepted.
TEST(WebPageToken, OnlyTheServersOwnPagesAndTheirRequestsToItCarryIt)
{
    const ServerPageHeader header(QUrl(u"http://127.0.0.1:8080/kv/"_s), [] { return std::optional<QString>(u"t"_s); });
    const QUrl own(u"http://127.0.0.1:8080/kv/page"_s);
    const QUrl other(u"http://127.0.0.1:8081/page"_s);
    EXPECT_TRUE(header.mayCarryAuthorization(own, own));
    // With no page named as the asker, the requested address alone decides.
    EXPECT_TRUE(header.mayCarryAuthorization(own, QUrl()));
    EXPECT_FALSE(header.mayCarryAuthorization(other, own)) << "a third party's subresource";
    // The address is the server's own, but a foreign page wants it. Sending the token here would
    // let any page act with the user's session.
    EXPECT_FALSE(header.mayCarryAuthorization(own, other)) << "a third party's page asking the server";
    EXPECT_EQ(header.valueFor(own, own), QByteArray("t"));
    EXPECT_EQ(header.valueFor(other, own), std::nullopt);
    // An empty string counts as no token, so the result is nullopt and not an empty header value.
    EXPECT_EQ(ServerPageHeader(QUrl(u"http://127.0.0.1:8080/kv/"_s), [] { return std::optional<QString>(u""_s); })
                  .valueFor(own, own),
        std::nullopt)
        << "an empty value sends no header";
}

// A module screen's server page (the training page) sends the session's client pod to the server with
// every request of its own, the first one included, and to nobody else; without a pod, no header.
TEST(ServerPageProfile, SendsTheClientPodOnlyToTheServerAndOnlyWhenThereIsOne)
{
    ASSERT_TRUE(webPageEngineReady);
    ts::TestServer server;
    ts::TestServer thirdParty;
    ASSERT_TRUE(server.listen());
    ASSERT_TRUE(thirdParty.listen());
    const QByteArray third = thirdParty.baseUrl().toString().toUtf8();
    server.addRoute(
        ts::Method::Get, u"/kv/jsp/preload/mlurvane/lurvane-intro-ios.html"_s, [third](const ts::Request &) {
            return ts::Response::html("<html><head><title>Training</title><link rel=\"stylesheet\" href=\"/kv/t.css\">"
                                      "</head><body><img src=\""
                + third + "/pixel.png\"></body></html>");
        });
    server.addRoute(ts::Method::Get, u"/kv/t.css"_s,
        [](const ts::Request &) { return ts::Response(200, "body { margin: 0 }", "text/css"); });
    // The picture answers 404 on purpose of the test's needs: only the request's headers are
    // looked at, and the page's title and loading state do not depend on the picture.
    thirdParty.addRoute(
        ts::Method::Get, u"/pixel.png"_s, [](const ts::Request &) { return ts::Response(404, "", "text/plain"); });

    // The profile's callback captures this variable by reference, so the reset further down
    // reaches the profile that already exists.
    std::optional<QString> pod = u"pod-7"_s;
    // Owns the profile as its parent and is declared before the QML engine, so the engine and its
    // views are destroyed first.
    QObject owner;
    auto *profile = qobject_cast<QQuickWebEngineProfile *>(makeServerPageProfile(
        server.url(u"/"_s), QByteArrayLiteral("Client-Pod"), [&pod] { return pod; }, &owner));
    ASSERT_TRUE(profile) << "the browser part made the profile";
    ASSERT_EQ(profile->parent(), &owner);
    // An off-the-record profile keeps its cookies and cache in memory and writes none of them to
    // disk.
    EXPECT_TRUE(profile->isOffTheRecord());

    QQmlEngine engine;
    engine.addImportPath(u"qrc:/qt/qml"_s);
    engine.rootContext()->setContextProperty(u"podProfile"_s, profile);
    const QUrl page = server.url(u"/kv/jsp/preload/mlurvane/lurvane-intro-ios.html"_s);
    // Shows the page in a window of its own, waits for its title and the end of loading, then
    // closes the window. Posted deletions are carried out before it returns, so the view is gone
    // before the next load and before the profile.
    const auto load = [&](const QString &name) {
        auto window = test::loadWindow(engine, "Kelvaro.UICore", {390, 844},
            "PopUpWebContent { objectName: '" + name.toUtf8()
                + "'; anchors.fill: parent; serverProfile: podProfile; url: '" + page.toString().toUtf8() + "' }");
        EXPECT_TRUE(window);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                QQuickItem *view = test::findItem(window.get(), name);
                return view && view->property("title").toString() == u"Training"_s
                    && !view->property("loading").toBool();
            },
            webPageWaitMs));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !thirdParty.requests().isEmpty(); }, webPageWaitMs));
        test::closeWindow(window);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };

    load(u"withPod"_s);
    const QList<ts::Request> withPod = server.requests();
    // The page and its style sheet make at least two requests. This keeps the loop below from
    // passing on too few.
    ASSERT_GE(withPod.size(), 2);
    for (const ts::Request &request : withPod)
        EXPECT_EQ(request.header("Client-Pod"), QByteArray("pod-7")) << request.path.toStdString();
    for (const ts::Request &request : thirdParty.requests())
        EXPECT_FALSE(request.hasHeader("Client-Pod")) << "a third party never learns the pod";

    // Only the session's value changes; the profile is not made again. The missing header below
    // therefore shows that the callback is asked anew and its answer is not kept.
    pod.reset();
    // The server's list still holds the first load, whose requests rightly carry the pod. Checking
    // starts behind them.
    const qsizetype before = server.requests().size();
    load(u"withoutPod"_s);
    const QList<ts::Request> all = server.requests();
    ASSERT_GT(all.size(), before);
    // The engine may still be fetching the first page's icon; the page and its style are what count.
    for (qsizetype i = before; i < all.size(); ++i) {
        if (all[i].path != u"/favicon.ico"_s) {
            EXPECT_FALSE(all[i].hasHeader("Client-Pod")) << all[i].path.toStdString();
        }
    }
}

struct AddressCase {
    const char *name;
    const char *base;
    const char *page; ///< empty: no page
};

// Each base address either leads to the acknowledgements page at the root of its host or to no
// page at all.
class PunchEditsAddress : public testing::TestWithParam<AddressCase> {};

TEST_P(PunchEditsAddress, IsAtTheRootOfTheServersHost)
{
    const std::optional<QUrl> page = punchEditsAcknowledgementsUrl(QUrl(QString::fromLatin1(GetParam().base)));
    // Tests the first character: an empty C string begins with its terminating zero, which marks a
    // case that expects no page.
    if (*GetParam().page == 0)
        EXPECT_FALSE(page.has_value()) << page->toString().toStdString();
    else
        EXPECT_EQ(page, QUrl(QString::fromLatin1(GetParam().page)));
}

// The base gives only scheme, host and port. "/tenant/api/" is replaced rather than extended, and
// the base's own query and fragment do not survive. "kv.example" without a scheme parses as a
// relative path, so it has no host and gives no page.
INSTANTIATE_TEST_SUITE_P(Table, PunchEditsAddress,
    testing::Values(AddressCase{"plain", "http://127.0.0.1:8080",
                        "http://127.0.0.1:8080/kv/mobileAcknowledgements.kv?fromMobile=true"},
        AddressCase{"base_with_a_path", "https://kv.example/tenant/api/",
            "https://kv.example/kv/mobileAcknowledgements.kv?fromMobile=true"},
        AddressCase{"query_and_fragment_dropped", "https://kv.example/x?a=1#top",
            "https://kv.example/kv/mobileAcknowledgements.kv?fromMobile=true"},
        AddressCase{"empty", "", ""}, AddressCase{"no_host", "kv.example", ""}),
    [](const auto &info) { return std::string(info.param.name); });

// The pop-up sequence's side of the punch-edit page: each step in order, the reload's answer held back.
class RecordingPunchEditsSteps final : public PunchEditsWebPageEnvironment {
public:
    // Keeps a reference to the test's list, which has to outlive this object and any callback that
    // still holds it.
    explicit RecordingPunchEditsSteps(QStringList &steps) : m_steps(steps) {}
    [[nodiscard]] std::optional<QString> authorization() override { return std::nullopt; }
    void reloadPunchEdits(std::function<void()> done) override
    {
        m_steps.append(u"reload"_s);
        // Stored instead of called, so the test decides when the reload has finished and can look
        // at the state before that.
        reloadDone = std::move(done);
    }
    void dismiss() override { m_steps.append(u"dismiss"_s); }
    void completion() override { m_steps.append(u"completion"_s); }

    std::function<void()> reloadDone;

private:
    QStringList &m_steps;
};

TEST(PunchEditsPage, TheCloseMarkerReloadsTheEditsThenClosesAndGoesOnOnce)
{
    EXPECT_TRUE(webPageEngineReady);
    QStringList steps;
    // The sequence is handed over as a shared pointer, so the test can keep its own hold on it and
    // reach `reloadDone` after the controller is gone.
    const auto page = [&](std::shared_ptr<RecordingPunchEditsSteps> sequence) {
        return PunchEditsWebPage{QUrl(u"http://127.0.0.1:8080/"_s), nullptr, std::move(sequence)};
    };
    const auto sequence = std::make_shared<RecordingPunchEditsSteps>(steps);
    auto controller = makePunchEditsWebPage(page(sequence));
    ASSERT_TRUE(controller);
    // This page differs from the general one: a link to the server is accepted and loads here,
    // where the general page hands it to the system.
    EXPECT_TRUE(controller->acceptNavigation(QUrl(u"http://127.0.0.1:8080/kv/punch/42"_s), /*followedLink=*/true))
        << "followed links stay in the page";
    // The marker is refused as a navigation, and the refusal is what starts the closing steps.
    EXPECT_FALSE(
        controller->acceptNavigation(QUrl(u"http://127.0.0.1:8080/kv/ack/CLOSE_WINDOW"_s), /*followedLink=*/false));
    EXPECT_EQ(steps, QStringList{u"reload"_s}) << "the page stays until the list is reloaded";
    controller.reset(); // the page may be gone by the time the reload answers
    // The answer holds the sequence: taken out of it, so that the two do not hold each other.
    std::exchange(sequence->reloadDone, {})();
    // The remaining steps run although the controller has been destroyed, so the callback must not
    // depend on it.
    EXPECT_EQ(steps, (QStringList{u"reload"_s, u"dismiss"_s, u"completion"_s}));

    steps.clear();
    // A new sequence over the same, now empty, list. This time the page ends by the user's hand.
    const auto byUser = makePunchEditsWebPage(page(std::make_shared<RecordingPunchEditsSteps>(steps)));
    ASSERT_TRUE(byUser);
    byUser->closeAction();
    // The second call must add nothing; otherwise the pop-ups that follow would be started twice.
    byUser->closeAction();
    EXPECT_EQ(steps, (QStringList{u"dismiss"_s, u"completion"_s})) << "closed by the user: no reload, once";
    // A default-made value has an empty address, and the result is then null, which callers have
    // to check before they show a page.
    EXPECT_FALSE(makePunchEditsWebPage(PunchEditsWebPage{})) << "no address, no page";
}

} // namespace
} // namespace kv
