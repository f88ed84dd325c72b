// The store chooser, the first-time form and the help page as pages of their own, offscreen, over their
// controllers.
#include "login/forgot/authenticationcoordinator.h"
#include "login/forgot/forgotflowenvironment.h"
#include "login/storeselect/storechooserenvironment.h"
#include "login/storeselect/storeselectviewcontroller.h"
#include "uicore/presenters/spinnerpresenter.h"
#include "login/web/firstloginenvironment.h"
#include "login/web/externallinkopener.h"
#include "login/web/firstloginviewcontroller.h"

#include "kvkit/mobilecore/session/sessionharness.h"
#include "kvkit/uicomponents/quickscene.h"

#include "uicomponents/alerts/alert.h"
#include "uicomponents/coordinators/screencontainer.h"

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTask>
#include <QDir>
#include <QNetworkReply>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kv::test {
namespace {

// Loads the login module's QML pages into a real window over their real controllers, and replaces
// the session and platform behind them with recording environments. A test builds the environment,
// then the controller, then the page, drives it with taps, keys or direct controller calls, and
// reads the outcome from the controller and the recordings. That order matters at the end too:
// locals die in reverse, so the page goes before the controller it is bound to. The chooser and
// first-time form tests run once per layout below, the help page at a single size.
struct PageLayout {
    const char *name;
    bool isPad;
};

void PrintTo(const PageLayout &c, std::ostream *os)
{
    *os << c.name;
}

// One page of the login module in a window of a phone's or a tablet's size.
class LoginPageWindow {
public:
    // A fatal assertion cannot be used in a constructor, so a page that fails to load is recorded
    // as a failure and leaves page null. Tests have to check page before using it.
    LoginPageWindow(
        const QString &file, QObject *controller, bool isPad, const QVariantMap &extra = {}, QSize size = {})
    {
        // The style has to be chosen before the first QML that imports Qt Quick Controls is
        // loaded; later calls have no effect.
        QQuickStyle::setStyle(u"Basic"_s);
        engine.addImportPath(u"qrc:/qt/qml"_s);
        // An explicit size wins over the layout. The default QSize is invalid, which selects 768
        // by 1024 for a tablet and 390 by 844 for a phone.
        window.resize(size.isValid() ? size : isPad ? QSize(768, 1024) : QSize(390, 844));
        QQmlComponent component(&engine, QUrl(u"qrc:/qt/qml/Kelvaro/Login/qml/"_s + file));
        QVariantMap properties = extra;
        // Inserted after the extra properties, so these two replace entries of the same name.
        // Passing them at creation lets the page's bindings see the controller from their first
        // evaluation.
        properties.insert(u"controller"_s, QVariant::fromValue(controller));
        properties.insert(u"isPad"_s, isPad);
        page.reset(qobject_cast<QQuickItem *>(component.createWithInitialProperties(properties)));
        if (!page) {
            ADD_FAILURE() << component.errorString().toStdString();
            return;
        }
        // This sets the visual parent only; the unique_ptr goes on owning the page.
        page->setParentItem(window.contentItem());
        page->setSize(window.size());
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    ~LoginPageWindow()
    {
        // The page is deleted while its window and engine still exist.
        page.reset();
        window.close();
    }

    QQuickItem *item(const QString &name) const { return findItem(page.get(), name); }
    void tap(const QString &name)
    {
        QQuickItem *target = item(name);
        ASSERT_TRUE(target) << name.toStdString();
        // The qualified name is needed because this member hides the free function. A missing item
        // ends this helper alone, and the calling test carries on after the recorded failure.
        kv::test::tap(&window, target);
    }
    void screenshot(const QString &name)
    {
        // Gives animations and late layout time to settle before the window is grabbed. The
        // picture is saved, not compared, so it fails a test only when grabbing or writing fails.
        QTest::qWait(300);
        const QString dir = qEnvironmentVariable("KV_BINARY_DIR", QDir::currentPath()) + u"/screenshots/login"_s;
        QDir().mkpath(dir);
        const QImage image = window.grabWindow();
        ASSERT_FALSE(image.isNull());
        ASSERT_TRUE(image.save(dir + u'/' + name + u".png"_s));
    }

    // Declared first and so destroyed last, after the window and the page created from it.
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> page;
};

// Builds the first count stores with ids rising from 3100, so Harborside, at index 8, is 3108 and
// Lakeside, at index 12, is 3112. The count may not exceed the 14 names. The map orders capitals
// before small letters, which puts "east Market" and "harbor Street" last, so the order seen in
// the chooser has to come from its own sorting.
std::map<QString, StoreId> storesOfMany(int count)
{
    std::map<QString, StoreId> stores;
    const QStringList names = {u"harbor Street"_s, u"Alder Park"_s, u"Bayview"_s, u"Cedar Hill"_s, u"Dock Road"_s,
        u"east Market"_s, u"Fairview"_s, u"Glen Cove"_s, u"Harborside"_s, u"Ivy Lane"_s, u"Juniper"_s, u"Kestrel"_s,
        u"Lakeside"_s, u"Mill Pond"_s};
    for (int i = 0; i < count; ++i)
        stores.emplace(names.at(i), StoreId(3100 + i));
    return stores;
}

// The chooser's session and platform as a test sees them: fixed stores with Lakeside current and
// remembered, a console answer of its choosing, and what the chooser opened, showed and logged.
class RecordingStoreChooser final : public StoreChooserEnvironment {
public:
    RecordingStoreChooser(int stores, bool asc) : m_stores(stores), m_asc(asc) {}

    [[nodiscard]] std::map<QString, StoreId> additionalClients() const override
    {
        // A list set by the test takes precedence over the count given to the constructor.
        return stores ? *stores : storesOfMany(m_stores);
    }
    // With fewer than 13 of the fixed stores, this id belongs to no listed row.
    [[nodiscard]] QString currentClientId() const override { return u"3112"_s; }
    [[nodiscard]] std::optional<QString> defaultStoreId() const override { return u"3112"_s; }
    [[nodiscard]] bool hasASCAccess() const override { return m_asc; }
    [[nodiscard]] QCoro::Task<QByteArray> downloadASCToken() override
    {
        // The timer has to be started after this wait has begun, since a timeout fired earlier
        // would be missed. Until it fires, the chooser's request stays pending.
        if (holdConsoleAnswer)
            co_await qCoro(&releaseConsoleAnswer, &QTimer::timeout);
        co_return consoleAnswer;
    }
    [[nodiscard]] QString serviceUrl() const override { return u"https://kv.example.test"_s; }
    bool openExternally(const QUrl &url) override
    {
        opened.push_back(url);
        return true;
    }
    void showAlert(Alert alert) override { alerts.push_back(std::move(alert)); }
    void logScreenView(const QString &category) override { events.emplace_back(u"view_item"_s, category); }
    void logSelectStoreViewed(const QString &store) override { events.emplace_back(u"viewed"_s, store); }
    void logSelectStoreDoneButtonClicked(const QString &store) override { events.emplace_back(u"done"_s, store); }
    void logSelectStoreCancelButtonClicked(const QString &store) override { events.emplace_back(u"cancel"_s, store); }

    // Set: the user's stores instead of the first ones of the fixed names.
    std::optional<std::map<QString, StoreId>> stores;
    QByteArray consoleAnswer;
    // Held: the console's answer waits until the timer fires.
    bool holdConsoleAnswer = false;
    QTimer releaseConsoleAnswer;
    std::vector<QUrl> opened;
    std::vector<Alert> alerts;
    // Pairs of event kind and name in the order of the calls, so back() is the latest one.
    std::vector<std::pair<QString, QString>> events;

private:
    int m_stores;
    bool m_asc;
};

class StoreChooserPage : public testing::TestWithParam<PageLayout> {
protected:
    // Makes a new environment on each call, so its recordings start empty, while reported is kept
    // for the whole test. The second option is true here, and the first test finds no Cancel
    // button under it.
    std::unique_ptr<StoreSelectViewController> chooser(int stores, bool asc)
    {
        environment = std::make_shared<RecordingStoreChooser>(stores, asc);
        return std::make_unique<StoreSelectViewController>(environment,
            StoreSelectViewController::Options{GetParam().isPad, true},
            [this](std::optional<StoreId> id) { reported.push_back(id); });
    }

    std::shared_ptr<RecordingStoreChooser> environment;
    // An empty optional is a cancelled choice, as opposed to no entry, which means that the
    // chooser has not reported.
    std::vector<std::optional<StoreId>> reported;
};

TEST_P(StoreChooserPage, ListsByNameSearchesAndReportsTheMarkedStore)
{
    const auto chosen = chooser(14, false);
    StoreSelectViewController &controller = *chosen;
    LoginPageWindow page(u"StoreSelectPage.qml"_s, &controller, GetParam().isPad);
    ASSERT_TRUE(page.page);
    ASSERT_EQ(controller.filteredStoreNames().size(), 14);
    EXPECT_EQ(controller.filteredStoreNames().first(), u"Alder Park"_s);
    EXPECT_EQ(controller.filteredStoreNames().at(6), u"Glen Cove"_s);
    EXPECT_EQ(controller.filteredStoreNames().at(7), u"harbor Street"_s) << "sorted without regard to case";
    // The height counts 44 points a row: 14 rows make 616.
    EXPECT_EQ(controller.preferredContentHeight(), 616);
    EXPECT_TRUE(controller.searchVisible());
    EXPECT_EQ(controller.selectedStoreName(), u"Lakeside"_s);
    EXPECT_FALSE(page.item(u"storeSelectCancelButton"_s)->isVisible()) << "at login there is no way out";
    page.screenshot(u"store-chooser-"_s + QString::fromLatin1(GetParam().name));

    // A text found in the middle of one name and at the start of another lists both, in order.
    page.item(u"storeSearchField"_s)->forceActiveFocus();
    // Typed in capitals to show that the search ignores case, as it finds both "harbor Street" and
    // "Harborside".
    for (const char c : {'H', 'A', 'R', 'B', 'O', 'R'})
        QTest::keyClick(&page.window, c, Qt::ShiftModifier);
    EXPECT_EQ(controller.filteredStoreNames(), (QStringList{u"harbor Street"_s, u"Harborside"_s}));
    page.screenshot(u"store-chooser-search-"_s + QString::fromLatin1(GetParam().name));
    // Cell numbers follow the filtered list, so cell 1 is now Harborside, not the second of the 14
    // stores.
    page.tap(u"storeCell_1"_s);
    EXPECT_EQ(controller.selectedId(), StoreId(3108));

    // Deleting the whole text lists every store again.
    controller.setSearchText(QString());
    EXPECT_EQ(controller.filteredStoreNames().size(), 14);
    page.tap(u"storeSelectDoneButton"_s);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported.front(), StoreId(3108));
    ASSERT_FALSE(environment->events.empty());
    EXPECT_EQ(environment->events.back(), std::make_pair(u"done"_s, u"Harborside"_s));
}

// A list longer than its window opens at the marked store; the search's Cancel, shown while searching,
// lists every store again and goes back to the marked one.
TEST_P(StoreChooserPage, OpensAtTheMarkedStoreAndTheSearchCancelListsEveryStoreAgain)
{
    const auto chosen = chooser(14, false);
    StoreSelectViewController &controller = *chosen;
    // At 44 points a row, Lakeside in row 12 starts at 528, below the foot of this 400 point
    // window. It can be visible only if the list has scrolled.
    LoginPageWindow page(u"StoreSelectPage.qml"_s, &controller, GetParam().isPad, {}, QSize(390, 400));
    ASSERT_TRUE(page.page);
    QQuickItem *list = page.item(u"selectStoreTable"_s);
    ASSERT_TRUE(list);
    // The cell is looked up anew on each call because a list view creates delegates as they come
    // near the view, so it can be missing at first. Half a point of tolerance absorbs rounding of
    // the scroll position.
    const auto marked = [&] {
        QQuickItem *cell = page.item(u"storeCell_%1"_s.arg(controller.selectedRow()));
        const qreal top = list->property("contentY").toReal();
        return cell && cell->y() >= top - 0.5 && cell->y() + cell->height() <= top + list->height() + 0.5;
    };
    ASSERT_EQ(controller.filteredStoreNames().at(controller.selectedRow()), u"Lakeside"_s);
    // Polled, since the list may reach its position some frames after the window is shown.
    EXPECT_TRUE(QTest::qWaitFor(marked, 3000)) << "contentY " << list->property("contentY").toReal();

    QQuickItem *cancel = page.item(u"storeSearchCancelButton"_s);
    ASSERT_TRUE(cancel);
    EXPECT_FALSE(cancel->isVisible());
    page.tap(u"storeSearchField"_s);
    for (const char c : {'h', 'a', 'r'})
        QTest::keyClick(&page.window, c);
    EXPECT_EQ(controller.filteredStoreNames(), (QStringList{u"harbor Street"_s, u"Harborside"_s}));
    ASSERT_TRUE(cancel->isVisible());
    page.tap(u"storeSearchCancelButton"_s);
    EXPECT_EQ(controller.searchText(), QString());
    EXPECT_EQ(controller.filteredStoreNames().size(), 14);
    EXPECT_FALSE(page.item(u"storeSearchField"_s)->hasActiveFocus()) << "the keyboard is put away";
    // Hiding may take a moment, so this is waited for, unlike the text and the focus, which have
    // to change with the tap itself.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !cancel->isVisible(); }, 1000));
    EXPECT_TRUE(QTest::qWaitFor(marked, 3000)) << "contentY " << list->property("contentY").toReal();
}

TEST_P(StoreChooserPage, AShortListHasNoSearchAndTheConsoleRowOnlyOnTablets)
{
    // Both layouts are given console access, so the missing row on the phone is due to the layout
    // alone.
    const auto chosen = chooser(2, true);
    StoreSelectViewController &controller = *chosen;
    LoginPageWindow page(u"StoreSelectPage.qml"_s, &controller, GetParam().isPad);
    ASSERT_TRUE(page.page);
    EXPECT_FALSE(controller.searchVisible());
    if (!GetParam().isPad) {
        EXPECT_EQ(controller.filteredStoreNames(), (QStringList{u"Alder Park"_s, u"harbor Street"_s}));
        // Two rows of 44 points, without a console row.
        EXPECT_EQ(controller.preferredContentHeight(), 88);
        return;
    }
    EXPECT_EQ(controller.filteredStoreNames(),
        (QStringList{StoreSelectViewController::aboveStoreConsoleName(), u"Alder Park"_s, u"harbor Street"_s}));
    // The console row counts like a store: 3 rows of 44 points make 132.
    EXPECT_EQ(StoreSelectViewController::contentHeightFor(3), 132);
    page.screenshot(u"store-chooser-console-tablet"_s);
}

// A row is as high as its name, wrapped within the list's width less 50 points, and 24 points more.
TEST_P(StoreChooserPage, ARowIsAsHighAsItsWrappedName)
{
    const QString longName
        = u"Harborside Market and Pharmacy at the Old Ferry Terminal, North Entrance by the Bus Loop"_s;
    environment = std::make_shared<RecordingStoreChooser>(0, false);
    // The explicit list replaces the fixed names, which is why the count above can be 0. Bayview
    // carries the current store's id.
    environment->stores = std::map<QString, StoreId>{{u"Bayview"_s, StoreId(3112)}, {longName, StoreId(3113)}};
    StoreSelectViewController controller(
        environment, StoreSelectViewController::Options{GetParam().isPad, true}, [](std::optional<StoreId>) {});
    LoginPageWindow page(u"StoreSelectPage.qml"_s, &controller, GetParam().isPad, {}, QSize(390, 844));
    ASSERT_TRUE(page.page);
    QQuickItem *list = page.item(u"selectStoreTable"_s);
    ASSERT_TRUE(list);
    for (int row = 0; row < 2; ++row) {
        QQuickItem *cell = page.item(u"storeCell_%1"_s.arg(row));
        ASSERT_TRUE(cell) << row;
        QQuickItem *name = findItem(cell, u"storeName"_s);
        ASSERT_TRUE(name) << row;
        // The width is checked first because it decides where the name wraps, and through that the
        // height expected below.
        EXPECT_EQ(name->width(), list->width() - 50) << row;
        EXPECT_EQ(cell->height(), std::ceil(name->implicitHeight()) + 24) << row;
    }
    // The height formula would also hold for a name kept on one line. A difference of more than 15
    // points shows that the long name really takes another line.
    EXPECT_GT(page.item(u"storeCell_1"_s)->height(), page.item(u"storeCell_0"_s)->height() + 15)
        << "the long name wraps";
}

// The line under a store row is the display's hairline: half a point on the 2x run's screen.
TEST_P(StoreChooserPage, TheRowSeparatorIsAHairline)
{
    environment = std::make_shared<RecordingStoreChooser>(0, false);
    environment->stores = std::map<QString, StoreId>{{u"Bayview"_s, StoreId(3112)}, {u"Harbor"_s, StoreId(3113)}};
    StoreSelectViewController controller(
        environment, StoreSelectViewController::Options{GetParam().isPad, true}, [](std::optional<StoreId>) {});
    LoginPageWindow page(u"StoreSelectPage.qml"_s, &controller, GetParam().isPad, {}, QSize(390, 844));
    ASSERT_TRUE(page.page);
    QQuickItem *cell = page.item(u"storeCell_0"_s);
    ASSERT_TRUE(cell);
    QQuickItem *separator = findItem(cell, u"storeSeparator"_s);
    ASSERT_TRUE(separator);
    // The expected height depends on the screen of the run: 0.5 when the pixel ratio is above 1,
    // otherwise a full point.
    EXPECT_EQ(separator->height(), cell->window()->effectiveDevicePixelRatio() > 1 ? 0.5 : 1.0);
    EXPECT_EQ(separator->y() + separator->height(), cell->height()) << "at the row's foot";
}

// The console row hands over to the store console in the browser with a fresh token, never reporting a
// store; an answer without a token says so. Either way the current store is marked again.
TEST_P(StoreChooserPage, TheConsoleRowOpensTheConsoleWithItsTokenOrSaysItFailed)
{
    if (!GetParam().isPad)
        GTEST_SKIP() << "the console row is a tablet's";
    struct Case {
        QByteArray answer;
        QString opened; ///< empty: an alert instead
    };
    // The first token holds a space and an ampersand, so it has to be percent-encoded as
    // a%20b%26c; a bare ampersand would end the parameter after "a b". The other two answers, a
    // status without a token and text that is no JSON, have to take the same alert path.
    for (const Case &c :
        {Case{R"({"statusCode": 0, "token": "a b&c"})", u"https://kv.example.test/kv/asc?token=a%20b%26c"_s},
            Case{R"({"statusCode": 3})", QString()}, Case{"not json", QString()}}) {
        SCOPED_TRACE(c.answer.toStdString());
        // A new chooser for each answer, so that opened and alerts hold the outcome of this round
        // alone.
        const auto chosen = chooser(2, true);
        StoreSelectViewController &controller = *chosen;
        LoginPageWindow page(u"StoreSelectPage.qml"_s, &controller, true);
        ASSERT_TRUE(page.page);
        environment->consoleAnswer = c.answer;
        // Row 0 is the console, which stands above the stores on a tablet.
        controller.didSelectRow(0);
        controller.doneButtonPressed();
        // The hand-off is a coroutine, so its outcome is read after busy has cleared.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !controller.busy(); }, 5000));
        EXPECT_TRUE(reported.empty()) << "the console is not a store";
        if (c.opened.isEmpty()) {
            EXPECT_TRUE(environment->opened.empty());
            EXPECT_EQ(environment->alerts.size(), 1u);
        } else {
            ASSERT_EQ(environment->opened.size(), 1u);
            // Compared fully encoded, because the default form of toString would show %20 as a
            // space and hide how the address was built.
            EXPECT_EQ(environment->opened.front().toString(QUrl::FullyEncoded), c.opened);
            EXPECT_TRUE(environment->alerts.empty());
        }
        EXPECT_EQ(controller.selectedId(), StoreId(3112)) << "the current store is marked again";
    }
}

// While the hand-off is on its way the bar's buttons take no tap: a Cancel then would report no store to
// a caller whose chooser is still busy handing over.
TEST_P(StoreChooserPage, TheBarTakesNoTapWhileTheConsoleHandOffRuns)
{
    if (!GetParam().isPad)
        GTEST_SKIP() << "the console row is a tablet's";
    environment = std::make_shared<RecordingStoreChooser>(2, true);
    // The app's activity indicator, over the chooser's page as the top-most screen.
    QPointer<QQuickItem> screen;
    // The presenter is made before the page exists, so it gets a function that looks the screen up
    // when needed. The QPointer is null until it is set below and becomes null again when the page
    // is deleted.
    SpinnerPresenter spinner([&screen] { return screen.data(); });
    // With false as the second option, the chooser has a Cancel button that can be used, which
    // this test needs.
    StoreSelectViewController controller(environment, StoreSelectViewController::Options{true, false, &spinner},
        [this](std::optional<StoreId> id) { reported.push_back(id); });
    LoginPageWindow page(u"StoreSelectPage.qml"_s, &controller, true);
    ASSERT_TRUE(page.page);
    screen = page.page.get();
    environment->consoleAnswer = R"({"statusCode": 0, "token": "t"})";
    // Holding the answer keeps the hand-off running for as long as the checks below need it.
    environment->holdConsoleAnswer = true;
    environment->releaseConsoleAnswer.setSingleShot(true);
    page.tap(u"storeCell_0"_s);
    EXPECT_FALSE(SpinnerPresenter::activityIndicator(page.page.get()));
    page.tap(u"storeSelectDoneButton"_s);
    // Checked without waiting: the chooser has to be busy as soon as the tap returns, leaving no
    // gap for a second one.
    ASSERT_TRUE(controller.busy());
    EXPECT_TRUE(SpinnerPresenter::activityIndicator(page.page.get())) << "the hand-off runs under the app's indicator";
    EXPECT_FALSE(page.item(u"storeSelectCancelButton"_s)->isEnabled());
    EXPECT_FALSE(page.item(u"storeSelectDoneButton"_s)->isEnabled());
    page.tap(u"storeSelectCancelButton"_s);
    EXPECT_TRUE(reported.empty()) << "a tap on the bar while busy reports nothing";
    page.tap(u"storeCell_1"_s);
    // The console row has id 0. Had the tap reached cell 1, the id would now be that of Alder
    // Park, 3101.
    EXPECT_EQ(controller.selectedId(), StoreId(0)) << "the indicator takes a tap on the list";

    // A zero interval fires on the next turn of the event loop, which the wait below runs.
    environment->releaseConsoleAnswer.start(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !controller.busy(); }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !SpinnerPresenter::activityIndicator(page.page.get()); }, 5000))
        << "the indicator goes with the answer";
    EXPECT_EQ(environment->opened.size(), 1u);
    EXPECT_TRUE(page.item(u"storeSelectCancelButton"_s)->isEnabled());
    // The same tap that did nothing during the hand-off now reports an empty choice, so the
    // buttons do come back to life.
    page.tap(u"storeSelectCancelButton"_s);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported.front(), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Layouts, StoreChooserPage,
    testing::Values(PageLayout{"phone", false}, PageLayout{"tablet", true}),
    [](const auto &info) { return std::string(info.param.name); });

// The session and login screen the first-time form works over: a token of the test's choosing, and
// what the form finished with, cancelled and opened.
class RecordingFirstLogin final : public FirstLoginEnvironment {
public:
    // Passing nullopt plays a session that has no token to give.
    explicit RecordingFirstLogin(std::optional<QString> token) : m_token(std::move(token)) {}
    [[nodiscard]] std::optional<QString> accessToken() override { return m_token; }
    void didFinishFirstTimeLoginWithArgs(QVariantMap args) override { finished.push_back(std::move(args)); }
    void cancelFirstTimeLogin() override { ++cancelled; }
    bool openExternally(const QUrl &url) override
    {
        opened.push_back(url);
        return true;
    }

    std::vector<QVariantMap> finished;
    // Counted rather than flagged, so that a second cancel would show.
    int cancelled = 0;
    std::vector<QUrl> opened;

private:
    std::optional<QString> m_token;
};

// The first-time form against the loopback server: the form opens with the session's token and its
// closing address hands over the user name and e-mail.
class FirstLoginPage : public testing::TestWithParam<PageLayout> {};

TEST_P(FirstLoginPage, OpensWithTheTokenAndFinishesWithTheValuesOfTheClosingAddress)
{
    SessionHarness harness;
    // These routes serve the form that is fetched further down.
    testserver::registerSsoRoutes(harness.server);
    const LoginOutcome signedIn = harness.login(u"ann.ng"_s, u"Harbour-42"_s);
    ASSERT_TRUE(signedIn.success);
    // The signed-in state is itself checked for null, so a lost session ends in the assertion
    // below and not in a crash.
    const auto token = harness.session->authenticated() ? harness.session->authenticated()->jwt() : std::nullopt;
    ASSERT_TRUE(token);

    const auto environment = std::make_shared<RecordingFirstLogin>(token);
    const QString server = harness.server.baseUrl().toString();
    FirstLoginViewController controller(environment, server);
    const QUrl form = controller.ftlURL();
    EXPECT_EQ(form.path(), u"/kv/mobileSetup"_s);

    // The server takes the address as it is built, and its form posts to the closing address.
    std::unique_ptr<QNetworkReply> reply(harness.manager.get(QNetworkRequest(form)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return reply->isFinished(); }, 5000));
    EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    const auto match = QRegularExpression(u"action=\"([^\"]+)\""_s).match(QString::fromUtf8(reply->readAll()));
    ASSERT_TRUE(match.hasMatch());
    // In the HTML attribute the ampersand is written as an entity. Left as it is, the parameter
    // after it would be read as "amp;email" and the e-mail would be lost. The action is then
    // resolved against the form's own address.
    const QUrl closing = form.resolved(QUrl(match.captured(1).replace(u"&amp;"_s, u"&"_s)));

    // The web content is switched off, so the navigation decisions below are asked of the
    // controller directly.
    LoginPageWindow page(u"FirstLoginPage.qml"_s, &controller, GetParam().isPad, {{u"webContentEnabled"_s, false}});
    ASSERT_TRUE(page.page);
    page.screenshot(u"first-login-"_s + QString::fromLatin1(GetParam().name));

    using Type = FirstLoginViewController::NavigationType;
    EXPECT_TRUE(controller.decidePolicy(closing, Type::Other)) << "only a form submission closes the form";
    // A submission to another step of the form is let through, so a form of several pages can go
    // on inside the page.
    EXPECT_TRUE(controller.decidePolicy(form.resolved(QUrl(u"/kv/mobileSetup/step2"_s)), Type::FormSubmitted));
    // A clicked link to another host is refused in the page and handed outside the app instead.
    EXPECT_FALSE(controller.decidePolicy(QUrl(u"https://help.example.test/page"_s), Type::LinkClicked));
    EXPECT_EQ(environment->opened, std::vector<QUrl>{QUrl(u"https://help.example.test/page"_s)});
    EXPECT_FALSE(controller.decidePolicy(closing, Type::FormSubmitted));
    // A single entry also proves that the earlier navigation to the closing address, which was no
    // submission, finished nothing.
    ASSERT_EQ(environment->finished.size(), 1u);
    EXPECT_EQ(environment->finished.front(),
        (QVariantMap{{u"username"_s, u"maria.manager"_s}, {u"email"_s, u"maria@example.com"_s}}));
    // A closing address without a query still parses, with no arguments.
    EXPECT_EQ(FirstLoginViewController::parse(QUrl(u"https://x.test/a/CLOSE_WINDOW"_s))->args(), QVariantMap());

    page.tap(u"firstLoginCancelButton"_s);
    EXPECT_EQ(environment->cancelled, 1);

    // Without a token nothing loads; the page says why and the user can only cancel.
    FirstLoginViewController expired(std::make_shared<RecordingFirstLogin>(std::nullopt), server);
    EXPECT_TRUE(expired.ftlURL().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Layouts, FirstLoginPage,
    testing::Values(PageLayout{"phone", false}, PageLayout{"tablet", true}),
    [](const auto &info) { return std::string(info.param.name); });

// The login screen's side of the help page: the help centre's address and what takes it outside the app.
class HelpPageFlow final : public ForgotFlowEnvironment {
public:
    // The opener is held as a plain pointer and not owned, so it has to outlive this object.
    HelpPageFlow(QUrl helpCenter, ExternalLinkOpener *links) : m_helpCenter(std::move(helpCenter)), m_links(links) {}
    // The help page is shown without a service or a spinner, so both are given as null.
    [[nodiscard]] std::shared_ptr<AuthenticationForgotServiceProtocol> makeService() override { return {}; }
    void showAlert(Alert alert) override { alerts.push_back(std::move(alert)); }
    void dismissFlow() override {}
    [[nodiscard]] SpinnerPresenterProtocol *spinner() override { return nullptr; }
    [[nodiscard]] QUrl helpCenterUrl() override { return m_helpCenter; }
    [[nodiscard]] ExternalLinkOpener *links() override { return m_links; }

    std::vector<Alert> alerts;

private:
    QUrl m_helpCenter;
    ExternalLinkOpener *m_links;
};

TEST(LoginHelpPage, TheCoordinatorsPageLinksToTheHelpCentreOutsideTheApp)
{
    QQuickStyle::setStyle(u"Basic"_s);
    const QUrl helpCentre(u"https://help.example.test/hc/en-us/sections/1000000000001-Login-Issues-Account-Setup"_s);
    std::vector<QUrl> opened;
    ExternalLinkOpener opener([&opened](const QUrl &url) {
        opened.push_back(url);
        return true;
    });
    auto environment = std::make_shared<HelpPageFlow>(helpCentre, &opener);
    // The coordinator is asked for its view as the app would ask, so a wrong page address or a
    // missing property shows up here. The view is kept because it supplies both below.
    const HostedView view
        = AuthenticationCoordinator::create(environment)->showQuestionsAboutLoggingView()->hostedView();

    // The page is made from exactly what the coordinator hands out.
    QQmlEngine engine;
    engine.addImportPath(u"qrc:/qt/qml"_s);
    QQuickWindow window;
    window.resize(390, 844);
    QQmlComponent component(&engine, view.page);
    std::unique_ptr<QQuickItem> page(
        qobject_cast<QQuickItem *>(component.createWithInitialProperties(view.properties)));
    ASSERT_TRUE(page) << component.errorString().toStdString();
    page->setParentItem(window.contentItem());
    page->setWidth(window.width());
    // The width is set first, as the height of wrapped text depends on it.
    page->setHeight(page->implicitHeight());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QQuickItem *link = findItem(page.get(), u"helpCenterLink"_s);
    ASSERT_TRUE(link);
    std::optional<QPointF> onWords;
    // The link covers only part of the text, and its place depends on the font and the wrapping.
    // The item is therefore probed every 4 points, row by row, until linkAt returns an address; it
    // returns an empty string beside the link.
    for (qreal y = 2; y < link->height() && !onWords; y += 4) {
        for (qreal x = 1; x < link->width() && !onWords; x += 4) {
            QString at;
            QMetaObject::invokeMethod(link, "linkAt", Q_RETURN_ARG(QString, at), Q_ARG(qreal, x), Q_ARG(qreal, y));
            if (!at.isEmpty())
                onWords = QPointF(x + 2, y);
        }
    }
    ASSERT_TRUE(onWords) << "the underlined words link to the help centre";
    tap(&window, link, *onWords);
    // The address reaches the opener through the page and its controller, so the tap is given time
    // to take effect.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !opened.empty(); }, 2000));
    EXPECT_EQ(opened, std::vector<QUrl>{helpCentre});
    EXPECT_TRUE(environment->alerts.empty());
}

} // namespace
} // namespace kv::test
