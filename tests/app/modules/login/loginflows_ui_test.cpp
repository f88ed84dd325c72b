// The screens the login screen starts, in the real app offscreen against the loopback server: single
// sign-on, the hidden change-host screen, the recovery flows and the help page, on a phone and a tablet.
#include "app/support/browserlauncher.h"
#include "app/modules/myschedule/demosignin.h"
#include "main/appgraph.h"

#include "login/authenticationviewcontroller.h"
#include "login/changehost/changehostviewcontroller.h"
#include "login/web/ssowebpagecontroller.h"
#include "dto/account/authenticateddto.h"
#include "mobilecore/session/authcachelayer.h"
#include "shell/navigation/stackviewnavigator.h"

#include "testserver/routes/demoroutes.h"
#include "testserver/routes/routes.h"
#include "testserver/testserver.h"
#include "mobilecore/util/defaultsstore.h"
#include "mobilecore/util/notificationcenter.h"
#include "mobilecore/util/userdefaults.h"
#include "uicomponents/alerts/alertpresenter.h"
#include "uicomponents/theme/color.h"
#include "uicomponents/theme/uifont.h"
#include "uicore/presenters/spinnerpresenter.h"
#include "uicore/reveal/revealfrontviewcontroller.h"

#include "app/support/runningapp.h"
#include "kvkit/uicomponents/quickscene.h"
#include "support/screenlayouts.h"
#include "support/testenv.h"
#include "support/warningrecorder.h"

#include <QDir>
#include <QAccessible>
#include <QFile>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

// Runs each test once per layout against a fresh loopback server and a fresh app. SetUp leaves the
// login form on screen, the tests drive it by object name through item, waitForItem, tap and type,
// and the outcome is read from the alert presenter, the server's recorded requests or the stored
// settings. TearDown stops the app and removes the settings the tests write.
class LoginFlowsScreen : public testing::TestWithParam<test::ScreenLayout> {
protected:
    void SetUp() override
    {
        // The layout's name becomes part of the app's start name and of each screenshot's name, so
        // phone and tablet pictures of one screen do not replace each other.
        layout = QString::fromLatin1(GetParam().name);
        // The routes are in place before the server listens, so the app's first request already
        // finds them. Tests that need another answer add their own route later, before the flow
        // asks for it.
        testserver::registerDefaultRoutes(server);
        testserver::registerDemoRoutes(server);
        testserver::registerSsoRoutes(server);
        ASSERT_TRUE(server.listen());
        // These two settings are written by the change-host and single sign-on tests. They have to
        // go before the app starts, or a value left by an earlier run could send it to another
        // host or show another login box.
        UserDefaults::standard().remove(u"baseURL"_s);
        UserDefaults::standard().remove(u"SSOLoginEnabled"_s);
        // A fatal failure in SetUp skips the test body, but TearDown still runs. With webContent
        // off, the single sign-on test gives the addresses to the page's controller itself instead
        // of clicking in a web view.
        ASSERT_TRUE(app.start(
            server, u"flows-"_s + layout, GetParam().idiom, [](AppOptions &options) { options.webContent = false; }));
        // Read only after a successful start, since the address, graph, window and login
        // controller come from the running app. The tests append paths that begin with a slash to
        // base.
        base = app.serverAddress();
        graph = app.graph();
        window = app.window();
        login = graph->login();
        // The form can be up while the splash is still over it, so both are checked before the
        // first tap.
        ASSERT_TRUE(QTest::qWaitFor([&] { return login->formVisible() && !login->splashVisible(); }, 5000));
    }

    void TearDown() override
    {
        // The app stops before the settings are removed, so it is no longer running when they go.
        // FastExpire is removed only here, which keeps the switch turned on in one test from
        // lasting into the next.
        app.stop();
        UserDefaults::standard().remove(u"SSOLoginEnabled"_s);
        UserDefaults::standard().remove(u"baseURL"_s);
        UserDefaults::standard().remove(u"FastExpire"_s);
    }

    // The shown item of that name (the window keeps a hidden alert view below a presented screen), else
    // any item of that name.
    QQuickItem *item(const QString &objectName) const
    {
        QQuickItem *shown = shownItem(window->contentItem(), objectName);
        // The fallback can return a hidden item, so a non-null result does not prove that the item
        // is on screen: callers that care also check isVisible. It is null only when neither
        // search finds the name.
        return shown ? shown : test::findItem(window, objectName);
    }

    // Walks the tree depth first and leaves out everything below a hidden item. With two shown
    // items of one name, the first met in child order wins.
    static QQuickItem *shownItem(QQuickItem *root, const QString &objectName)
    {
        if (!root || !root->isVisible())
            return nullptr;
        if (root->objectName() == objectName)
            return root;
        const QList<QQuickItem *> children = root->childItems();
        for (QQuickItem *child : children) {
            if (QQuickItem *found = shownItem(child, objectName))
                return found;
        }
        return nullptr;
    }

    // The item is shown and the page it is on has finished moving in.
    bool waitForItem(const QString &objectName, int timeoutMs = 5000) const
    {
        // Only this first wait decides the result. The two waits below just let the screen settle,
        // and they also run after a time-out, so a failed call takes longer than timeoutMs.
        const bool shown = QTest::qWaitFor(
            [&] {
                QQuickItem *found = item(objectName);
                return found && found->isVisible();
            },
            timeoutMs);
        // A flow's stack takes no taps while a page slides in.
        (void)QTest::qWaitFor(
            [&] {
                // The stack is looked up again at each poll, because a flow may create or remove
                // it meanwhile. With no stack there is nothing to wait for.
                QQuickItem *stack = item(u"navigationStack"_s);
                return !stack || !stack->property("busy").toBool();
            },
            3000);
        // Alerts and sheets outside the stack have no busy flag polled here, so a fixed pause
        // gives their movement time to end before the caller taps by position.
        QTest::qWait(350);
        return shown;
    }

    bool waitForGone(const QString &objectName, int timeoutMs = 5000) const
    {
        // Gone means destroyed or hidden, because item also returns hidden items. A name that
        // never existed counts as gone at once, so the tests first wait for the item to be shown
        // and then for it to go.
        return QTest::qWaitFor(
            [&] {
                QQuickItem *found = item(objectName);
                return !found || !found->isVisible();
            },
            timeoutMs);
    }

    void tap(const QString &objectName)
    {
        // The assertion leaves only this helper, not the test that called it, and it needs a
        // function returning void. Tests therefore wait for an item with their own ASSERT before
        // they tap it.
        QQuickItem *target = item(objectName);
        ASSERT_TRUE(target) << objectName.toStdString();
        test::tap(window, target);
    }

    void type(const QString &fieldName, const QString &text)
    {
        QQuickItem *field = item(fieldName);
        ASSERT_TRUE(field) << fieldName.toStdString();
        // Key events go to the item with focus, so the field takes it first. Select-all and
        // Backspace then remove the old text, so a second call replaces the text instead of adding
        // to it.
        field->forceActiveFocus();
        QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(window, Qt::Key_Backspace);
        // One key press for each character sends the text through the field's own input handling,
        // as real typing would. toLatin1 gives 0 for a character outside Latin-1, so the text has
        // to stay within that set.
        for (const QChar c : text)
            QTest::keyClick(window, c.toLatin1());
    }

    void screenshot(const QString &name) { ASSERT_TRUE(app.saveScreenshot(u"login"_s, name + u'-' + layout)); }

    // The alert on screen reads `message`; its only button is tapped.
    void acknowledgeAlert(const QString &message, const QString &button)
    {
        // The presenter is asked first and the button's item second, because the alert's state can
        // change before its view is ready for a tap. The ten seconds leave room for a server
        // answer that brings the alert.
        AlertPresenter &alerts = graph->alertPresenter();
        ASSERT_TRUE(QTest::qWaitFor([&] { return alerts.isVisible(); }, 10000));
        // These are EXPECTs, so an alert with the wrong words is still closed and does not block
        // the steps after it.
        EXPECT_EQ(alerts.message(), message);
        EXPECT_EQ(alerts.buttonTitles(), QStringList{button});
        ASSERT_TRUE(waitForItem(u"alertButton_0"_s));
        tap(u"alertButton_0"_s);
        // Waiting until the alert has closed keeps the next call from reading this one again.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !alerts.isVisible(); }, 5000));
    }

    // The action of the provider page's form, fetched as the browser would.
    QString providerFormAction(const QString &path)
    {
        // The manager is declared before the reply, so the reply is destroyed first. The request
        // is the test's own and does not pass through the app's page.
        QNetworkAccessManager manager;
        std::unique_ptr<QNetworkReply> reply(manager.get(QNetworkRequest(QUrl(base + path))));
        // qWaitFor runs the event loop, which the reply needs in order to finish. A time-out gives
        // an empty string, and the callers' assertions on the address then fail.
        if (!QTest::qWaitFor([&] { return reply->isFinished(); }, 5000))
            return {};
        // Takes the first action attribute in the page and turns its HTML ampersands back into
        // plain ones: action="/a?x=1&amp;y=2" gives /a?x=1&y=2. A page without a form action gives
        // an empty string.
        const auto match = QRegularExpression(u"action=\"([^\"]+)\""_s).match(QString::fromUtf8(reply->readAll()));
        return match.hasMatch() ? match.captured(1).replace(u"&amp;"_s, u"&"_s) : QString();
    }

    // Whether the app's activity indicator shows over a screen of the window.
    static bool activityIndicatorShown(QQuickItem *root)
    {
        // As in shownItem, a hidden item ends the search below it. The indicator is known by its
        // C++ type and not by an object name, so it is found over whichever screen it covers.
        if (!root || !root->isVisible())
            return false;
        if (qobject_cast<ActivityIndicatorView *>(root))
            return true;
        const QList<QQuickItem *> children = root->childItems();
        return std::ranges::any_of(children, [](QQuickItem *child) { return activityIndicatorShown(child); });
    }

    template <class T> T *controllerOf(const QString &pageName) const
    {
        // Reads the object the page exposes as its controller property. The result is null when
        // the page is missing and also when the controller is not a T, so callers assert on it
        // before use.
        QQuickItem *page = item(pageName);
        return page ? qobject_cast<T *>(page->property("controller").value<QObject *>()) : nullptr;
    }

    // Declared before app, so it is destroyed after it and the app never outlives the server it
    // talks to.
    testserver::TestServer server;
    QString base;
    QString layout;
    test::RunningApp app;
    // This pointer and the two below are borrowed from the running app. SetUp fills them in, and
    // they are not to be used once TearDown has stopped the app.
    AppGraph *graph = nullptr;
    QQuickWindow *window = nullptr;
    AuthenticationViewController *login = nullptr;
};

// Follows the e-mail route from an empty field, through the choice among three stores, to the
// request that is sent. The address is typed on one screen and the store chosen on the next, so
// the final request shows that the flow carried both.
TEST_P(LoginFlowsScreen, ForgotUserNameByEmailWithSeveralAccountsSendsForTheChosenOne)
{
    tap(u"forgotUsernameButton"_s);
    ASSERT_TRUE(waitForItem(u"forgotUsernameView"_s));
    screenshot(u"forgot-username"_s);
    tap(u"forgotUsernameEmailButton"_s);
    ASSERT_TRUE(waitForItem(u"forgotUsernameEmailView"_s));
    tap(u"forgotContinueButton"_s);
    acknowledgeAlert(u"Email cannot be empty."_s, u"Done"_s);
    EXPECT_TRUE(item(u"forgotUsernameEmailView"_s)) << "an error alert keeps the screen";

    type(u"forgotContactField"_s, u"ben.marsh@example.com"_s);
    screenshot(u"forgot-username-email"_s);
    tap(u"forgotContinueButton"_s);
    ASSERT_TRUE(waitForItem(u"forgotMultiAccountsView"_s, 10000));
    screenshot(u"forgot-username-accounts"_s);
    QObject *chooser = item(u"forgotMultiAccountsView"_s)->property("viewModel").value<QObject *>();
    ASSERT_TRUE(chooser);
    // The order matters, as the options are named by index: forgotAccountOption_1 is Harbor Street
    // here, and its store number is the one expected in the request below.
    EXPECT_EQ(chooser->property("accountNames").toStringList(),
        (QStringList{u"Alder Park"_s, u"Harbor Street"_s, u"Bayview"_s}));
    // The store is chosen from the picker's list, as the user does.
    tap(u"forgotAccountPicker"_s);
    ASSERT_TRUE(waitForItem(u"forgotAccountOption_1"_s));
    // The menu's opening is not covered by the stack's busy flag, so it gets a little longer
    // before its options are read and tapped.
    QTest::qWait(300);
    EXPECT_EQ(item(u"forgotAccountOption_1"_s)->property("text").toString(), u"Harbor Street"_s);
    tap(u"forgotAccountOption_1"_s);
    // Checks the view model's index, not just the label, since the index says which account is
    // chosen even where two labels read the same.
    ASSERT_TRUE(QTest::qWaitFor([&] { return chooser->property("selectedIndex").toInt() == 1; }, 3000));
    ASSERT_TRUE(waitForGone(u"forgotAccountOption_1"_s));
    // Opened again, the menu marks the account chosen, and only that one.
    tap(u"forgotAccountPicker"_s);
    ASSERT_TRUE(waitForItem(u"forgotAccountOption_1"_s));
    QTest::qWait(300);
    // The mark is searched for inside one option's own subtree, because the options share the
    // mark's object name. A missing mark and a hidden one both count as not marked.
    const auto marked = [&](int index) {
        QQuickItem *mark
            = test::findItem(item(u"forgotAccountOption_"_s + QString::number(index)), u"forgotAccountChosenMark"_s);
        return mark && mark->isVisible();
    };
    EXPECT_TRUE(marked(1));
    EXPECT_FALSE(marked(0));
    EXPECT_FALSE(marked(2));
    QAccessibleInterface *option = QAccessible::queryAccessibleInterface(item(u"forgotAccountOption_1"_s));
    ASSERT_TRUE(option);
    EXPECT_TRUE(option->state().checked) << "a screen reader hears which account is chosen";
    // Choosing the marked account again closes the menu and has to keep the choice: the request
    // below still expects Harbor Street's store.
    tap(u"forgotAccountOption_1"_s);
    ASSERT_TRUE(waitForGone(u"forgotAccountOption_1"_s));
    // Drops the earlier look-up from the record, so the count of one below covers only what
    // Continue sends and a doubled request would fail.
    server.clearRequests();
    tap(u"forgotContinueButton"_s);
    acknowledgeAlert(
        u"If your email matches an active username, you will be sent an email with your username details."_s,
        u"Done"_s);
    // The address typed on the screen before, for the chosen store.
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests().first().path, u"/kv/rest/loginDetails/multistoreUsername"_s);
    const auto form = server.requests().first().formItems();
    EXPECT_TRUE(form.contains(testserver::QueryItem{u"email"_s, u"ben.marsh@example.com"_s}));
    EXPECT_TRUE(form.contains(testserver::QueryItem{u"storeId"_s, u"3100"_s}));
    EXPECT_TRUE(waitForGone(u"forgotFlowPage"_s)) << "Done closes the whole flow";
    EXPECT_TRUE(item(u"loginButton"_s)->isVisible());
}

TEST_P(LoginFlowsScreen, ForgotUserNameByPhoneSendsTheDigits)
{
    tap(u"forgotUsernameButton"_s);
    ASSERT_TRUE(waitForItem(u"forgotUsernamePhoneButton"_s));
    tap(u"forgotUsernamePhoneButton"_s);
    ASSERT_TRUE(waitForItem(u"forgotUsernamePhoneView"_s));
    // Fourteen characters are typed and ten stay: the field drops the brackets, the space and the
    // hyphen, so (555) 010-6070 becomes 5550106070.
    type(u"forgotContactField"_s, u"(555) 010-6070"_s);
    EXPECT_EQ(item(u"forgotContactField"_s)->property("text").toString(), u"5550106070"_s);
    screenshot(u"forgot-username-phone"_s);
    tap(u"forgotContinueButton"_s);
    acknowledgeAlert(
        u"If your mobile number matches an active username, you will be sent a message with your username details."_s,
        u"Done"_s);
    EXPECT_TRUE(waitForGone(u"forgotFlowPage"_s));
}

// The phone route ends in the same chooser as the e-mail route, but with its own wording, its own
// send path and two accounts. It also checks the chooser before anything is chosen.
TEST_P(LoginFlowsScreen, ForgotUserNameByPhoneWithSeveralAccountsAsksForOneAndSendsItsStore)
{
    tap(u"forgotUsernameButton"_s);
    ASSERT_TRUE(waitForItem(u"forgotUsernamePhoneButton"_s));
    tap(u"forgotUsernamePhoneButton"_s);
    ASSERT_TRUE(waitForItem(u"forgotUsernamePhoneView"_s));
    type(u"forgotContactField"_s, u"555-010-4050"_s);
    tap(u"forgotContinueButton"_s);
    ASSERT_TRUE(waitForItem(u"forgotMultiAccountsView"_s, 10000));
    screenshot(u"forgot-username-phone-accounts"_s);
    EXPECT_EQ(item(u"forgotAccountsDescription"_s)->property("text").toString(),
        u"Your mobile phone number appears more than once. Select the account you are trying to access. If you are "
        "unsure which account to select, please consult with your manager."_s);
    // Until a choice, the label asks for one in the disabled-text colour.
    QQuickItem *picker = item(u"forgotAccountPicker"_s);
    // Asks the picker for its label at each use, so the checks before and after the choice both
    // read the item it holds at that moment.
    const auto label = [&] { return picker->property("contentItem").value<QQuickItem *>(); };
    ASSERT_TRUE(label());
    EXPECT_EQ(label()->property("text").toString(), u"Select account"_s);
    EXPECT_EQ(label()->property("color").value<QColor>(), Color::disabledTextColor());
    EXPECT_DOUBLE_EQ(picker->height(), 34);
    // The picker's spoken name follows its label: first the request to select, later the chosen
    // account. Without it a screen reader user could not tell whether a choice had been made.
    const test::ScreenReaderView read = test::readAsScreenReader(picker);
    EXPECT_EQ(read.role, QAccessible::ComboBox);
    EXPECT_EQ(read.name, u"Select account"_s);

    // Continue before a choice names what is missing and sends nothing.
    server.clearRequests();
    tap(u"forgotContinueButton"_s);
    acknowledgeAlert(u"Please select an account."_s, u"Done"_s);
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_TRUE(item(u"forgotMultiAccountsView"_s)->isVisible());

    tap(u"forgotAccountPicker"_s);
    ASSERT_TRUE(waitForItem(u"forgotAccountOption_1"_s));
    QTest::qWait(300);
    // The accounts drop on the kit's menu card.
    auto *accounts = picker->property("popup").value<QObject *>();
    ASSERT_TRUE(accounts);
    auto *card = accounts->property("background").value<QQuickItem *>();
    ASSERT_TRUE(card);
    EXPECT_DOUBLE_EQ(card->property("radius").toDouble(), 12);
    EXPECT_EQ(card->property("color").value<QColor>(), QColor(Qt::white));
    EXPECT_EQ(item(u"forgotAccountOption_0"_s)->property("text").toString(), u"Alder Park"_s);
    EXPECT_EQ(item(u"forgotAccountOption_1"_s)->property("text").toString(), u"Bayview"_s);
    tap(u"forgotAccountOption_1"_s);
    ASSERT_TRUE(waitForGone(u"forgotAccountOption_1"_s));
    EXPECT_EQ(label()->property("text").toString(), u"Bayview"_s);
    EXPECT_EQ(label()->property("color").value<QColor>(), QColor(u"gray"_s));
    EXPECT_EQ(test::readAsScreenReader(picker).name, u"Bayview"_s) << "a screen reader hears the chosen account";

    // The user name goes to the number typed on the screen before, for the chosen account's store.
    tap(u"forgotContinueButton"_s);
    acknowledgeAlert(
        u"If your mobile number matches an active username, you will be sent a message with your username details."_s,
        u"Done"_s);
    // Counts only the requests to the sending path, so other traffic in the record does not
    // matter, but sending twice would still fail.
    QList<testserver::Request> sent;
    for (const auto &request : server.requests())
        if (request.path == u"/kv/rest/loginDetails/multistore-username-by-phone")
            sent.append(request);
    ASSERT_EQ(sent.size(), 1);
    const auto form = sent.first().formItems();
    // The number typed as 555-010-4050 is sent as its ten digits, and 4700 is the store of
    // Bayview, the second option in this list.
    EXPECT_TRUE(form.contains(testserver::QueryItem{u"phone"_s, u"5550104050"_s}));
    EXPECT_TRUE(form.contains(testserver::QueryItem{u"storeId"_s, u"4700"_s}));
    EXPECT_TRUE(waitForGone(u"forgotFlowPage"_s)) << "Done closes the whole flow";
}

TEST_P(LoginFlowsScreen, TwoStoresOfOneNameAreTwoChoicesEachWithItsOwnStore)
{
    // The answer maps store numbers to names. QJsonObject keeps its keys sorted, so 2200 comes
    // first and 4700 second. With both named Main Street, finding the store again by its name
    // could not tell them apart, so the choice has to be kept by position.
    server.addRoute(
        testserver::Method::Get, u"/kv/rest/loginDetails/multistoreInfo"_s, [](const testserver::Request &) {
            return testserver::Response::json(
                QJsonObject{{u"2200"_s, u"Main Street"_s}, {u"4700"_s, u"Main Street"_s}});
        });
    tap(u"forgotUsernameButton"_s);
    ASSERT_TRUE(waitForItem(u"forgotUsernameEmailButton"_s));
    tap(u"forgotUsernameEmailButton"_s);
    ASSERT_TRUE(waitForItem(u"forgotUsernameEmailView"_s));
    type(u"forgotContactField"_s, u"ben.marsh@example.com"_s);
    tap(u"forgotContinueButton"_s);
    ASSERT_TRUE(waitForItem(u"forgotMultiAccountsView"_s, 10000));
    tap(u"forgotAccountPicker"_s);
    ASSERT_TRUE(waitForItem(u"forgotAccountOption_1"_s));
    QTest::qWait(300);
    EXPECT_EQ(item(u"forgotAccountOption_0"_s)->property("text").toString(), u"Main Street"_s);
    EXPECT_EQ(item(u"forgotAccountOption_1"_s)->property("text").toString(), u"Main Street"_s);
    tap(u"forgotAccountOption_1"_s);
    ASSERT_TRUE(waitForGone(u"forgotAccountOption_1"_s));
    server.clearRequests();
    tap(u"forgotContinueButton"_s);
    acknowledgeAlert(
        u"If your email matches an active username, you will be sent an email with your username details."_s,
        u"Done"_s);
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_TRUE(server.requests().first().formItems().contains(testserver::QueryItem{u"storeId"_s, u"4700"_s}))
        << "the second of the two stands for its own store";
}

TEST_P(LoginFlowsScreen, ALostConnectionOnTheChooserShowsItsErrorAndKeepsTheChoice)
{
    // Only the sending path loses its connection, with no answer at all. The look-up before it
    // still works, so the flow reaches the chooser and fails at the last step.
    server.addAsyncRoute(testserver::Method::Post, u"/kv/rest/loginDetails/multistoreUsername"_s,
        [](const testserver::Request &, testserver::Responder responder) { responder.hangUp(); });
    tap(u"forgotUsernameButton"_s);
    ASSERT_TRUE(waitForItem(u"forgotUsernameEmailButton"_s));
    tap(u"forgotUsernameEmailButton"_s);
    ASSERT_TRUE(waitForItem(u"forgotUsernameEmailView"_s));
    type(u"forgotContactField"_s, u"ben.marsh@example.com"_s);
    tap(u"forgotContinueButton"_s);
    ASSERT_TRUE(waitForItem(u"forgotMultiAccountsView"_s, 10000));
    tap(u"forgotAccountPicker"_s);
    ASSERT_TRUE(waitForItem(u"forgotAccountOption_2"_s));
    QTest::qWait(300);
    tap(u"forgotAccountOption_2"_s);
    ASSERT_TRUE(waitForGone(u"forgotAccountOption_2"_s));
    tap(u"forgotContinueButton"_s);

    // Done step by step instead of through acknowledgeAlert, because the title is checked too and
    // that helper compares only the message and the buttons.
    AlertPresenter &alerts = graph->alertPresenter();
    ASSERT_TRUE(QTest::qWaitFor([&] { return alerts.isVisible(); }, 10000));
    EXPECT_FALSE(alerts.title().isEmpty());
    EXPECT_EQ(alerts.message(), u"The server could not be reached. Check your connection and try again."_s);
    EXPECT_EQ(alerts.buttonTitles(), QStringList{u"Done"_s});
    ASSERT_TRUE(waitForItem(u"alertButton_0"_s));
    tap(u"alertButton_0"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alerts.isVisible(); }, 5000));
    // The screen stays with its choice, so the user can send again.
    ASSERT_TRUE(item(u"forgotMultiAccountsView"_s)->isVisible());
    // Bayview is option 2 in the e-mail route's list of Alder Park, Harbor Street and Bayview.
    EXPECT_EQ(item(u"forgotAccountPicker"_s)->property("displayText").toString(), u"Bayview"_s);
}

TEST_P(LoginFlowsScreen, ForgotPasswordWithBothContactsOffersTheChoice)
{
    tap(u"forgotPasswordButton"_s);
    ASSERT_TRUE(waitForItem(u"forgotPasswordView"_s));
    type(u"forgotUsernameField"_s, u"ada.lowe"_s);
    screenshot(u"forgot-password"_s);
    tap(u"forgotContinueButton"_s);
    ASSERT_TRUE(waitForItem(u"forgotRetrievalView"_s, 10000));
    // The button shows the address masked, so the screen does not give the whole contact to
    // someone who knows only the user name. The phone button does the same and leaves the last
    // four digits.
    EXPECT_EQ(item(u"forgotRetrievalEmailButton"_s)->property("text").toString(), u"a***@example.com"_s);
    EXPECT_EQ(item(u"forgotRetrievalPhoneButton"_s)->property("text").toString(), u"***-***-2030"_s);
    screenshot(u"forgot-password-choice"_s);
    tap(u"forgotRetrievalEmailButton"_s);
    acknowledgeAlert(
        u"If your email matches an active username, you will be sent an email with a link to reset your password."_s,
        u"OK"_s);
    EXPECT_TRUE(waitForGone(u"forgotFlowPage"_s));
}

// Checks the first recovery screen in three steps: its size and look, its field when emptied, and
// its behaviour while the server has not yet answered. The last step holds the answer back so that
// the waiting state lasts long enough to be seen.
TEST_P(LoginFlowsScreen, ForgotPasswordClearsItsFieldAndAsksUnderTheAppsActivityIndicator)
{
    tap(u"forgotPasswordButton"_s);
    ASSERT_TRUE(waitForItem(u"forgotPasswordView"_s));
    // The flow covers the whole screen, on a tablet too.
    EXPECT_DOUBLE_EQ(item(u"forgotFlowPage"_s)->width(), window->width());
    EXPECT_DOUBLE_EQ(item(u"forgotFlowPage"_s)->height(), window->height());
    EXPECT_EQ(item(u"forgotFlowPage"_s)->mapToScene({0, 0}), QPointF(0, 0));
    // The recovery screens' own look: the prompt in the small body face, the login buttons' white outline,
    // the typed text in grey.
    EXPECT_EQ(item(u"forgotPasswordPrompt"_s)->property("font").value<QFont>(),
        UIFont::font(UIFont::Size::body4, UIFont::CustomWeight::regular));
    QQuickItem *continueButton = item(u"forgotContinueButton"_s);
    QQuickItem *frame = test::findItem(continueButton, u"buttonFrame"_s);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->property("color").value<QColor>().alpha(), 0) << "outlined, not filled";
    const QObject *border = frame->property("border").value<QObject *>();
    ASSERT_TRUE(border);
    EXPECT_EQ(border->property("color").value<QColor>(), QColor(Qt::white));
    EXPECT_EQ(border->property("width").toReal(), 1.0);
    EXPECT_GE(continueButton->height(), 40);
    QQuickItem *field = item(u"forgotUsernameField"_s);
    EXPECT_EQ(field->property("color").value<QColor>(), QColor(u"gray"_s));
    // In the column of at most 310 points, the field sits 8 points in on each side and the button 20.
    const qreal column = std::min<qreal>(310, item(u"forgotPasswordView"_s)->width() - 64);
    EXPECT_DOUBLE_EQ(field->width(), column - 16);
    EXPECT_DOUBLE_EQ(continueButton->width(), column - 40);
    EXPECT_DOUBLE_EQ(continueButton->mapToScene({0, 0}).x() - field->mapToScene({0, 0}).x(), 12);

    // The field's cross empties it; Continue then names the empty user name and sends nothing.
    QQuickItem *clear = test::findItem(window, u"forgotUsernameClearButton"_s);
    ASSERT_TRUE(clear) << "the user-name field has its cross";
    EXPECT_FALSE(clear->isVisible()) << "no cross on an empty field";
    type(u"forgotUsernameField"_s, u"ada.lowe"_s);
    ASSERT_TRUE(clear->isVisible());
    tap(u"forgotUsernameClearButton"_s);
    EXPECT_EQ(field->property("text").toString(), QString());
    server.clearRequests();
    tap(u"forgotContinueButton"_s);
    acknowledgeAlert(u"Username cannot be empty!"_s, u"OK"_s);
    EXPECT_TRUE(server.requests().isEmpty());

    // While the look-up runs, the app's activity indicator covers the flow and takes every tap.
    auto held = std::make_shared<std::vector<testserver::Responder>>();
    server.addAsyncRoute(testserver::Method::Get, u"/kv/rest/loginDetails/user-info"_s,
        [held](const testserver::Request &, testserver::Responder responder) { held->push_back(responder); });
    type(u"forgotUsernameField"_s, u"ada.lowe"_s);
    // Shows that no indicator is up before the look-up, so the one found afterwards belongs to it.
    EXPECT_FALSE(activityIndicatorShown(window->contentItem()));
    tap(u"forgotContinueButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !held->empty(); }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return activityIndicatorShown(window->contentItem()); }, 5000))
        << "the look-up runs under the app's activity indicator";
    // The tap goes to the button's position, where the indicator now lies on top. The pause gives
    // a wrongly sent second request time to arrive before the count is read.
    tap(u"forgotContinueButton"_s);
    QTest::qWait(300);
    EXPECT_EQ(held->size(), 1u) << "a tap under the indicator sends nothing";
    // The answer is sent only now. It carries the contacts already masked, and the flow moves on
    // to the choice between them.
    held->front().send(testserver::Response::json(
        QJsonObject{{u"email"_s, u"a***@example.com"_s}, {u"phoneNumber"_s, u"***-***-2030"_s}}));
    ASSERT_TRUE(waitForItem(u"forgotRetrievalView"_s, 10000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !activityIndicatorShown(window->contentItem()); }, 5000))
        << "the indicator goes with the answer";
}

TEST_P(LoginFlowsScreen, HelpPageShowsItsAnswersAndTheHelpCentreLink)
{
    // Taken before the sheet opens, as the reference for the check further down that the area
    // around it is dimmed.
    const QImage before = window->grabWindow();
    tap(u"questionsAboutLoginButton"_s);
    ASSERT_TRUE(waitForItem(u"questionsAboutLoggingView"_s));
    EXPECT_TRUE(item(u"sheetGrabber"_s));
    EXPECT_TRUE(
        item(u"helpCenterLink"_s)
            ->property("text")
            .toString()
            .contains(u"https://help.kelvaro.com/hc/en-us/sections/1000000000001-Login-Issues-Account-Setup"_s));
    screenshot(u"login-help"_s);
    // The page takes its whole height, its long answers wrapped over several lines, and the sheet is as tall
    // as the page under its grabber, down to the window's bottom edge.
    QQuickItem *page = item(u"questionsAboutLoggingView"_s);
    QQuickItem *card = item(u"loginHelpCard"_s);
    ASSERT_TRUE(card);
    EXPECT_DOUBLE_EQ(page->height(), page->implicitHeight());
    EXPECT_DOUBLE_EQ(card->height(), page->height() + 20);
    EXPECT_DOUBLE_EQ(card->mapToScene({0, card->height()}).y(), window->height());
    EXPECT_DOUBLE_EQ(card->mapToScene({card->width() / 2, 0}).x(), window->width() / 2.0);
    // On a tablet the sheet is a centred card 540 wide; on a phone it fills the width. The check
    // above holds its middle to the window's middle in both.
    EXPECT_DOUBLE_EQ(card->width(), GetParam().idiom == UserInterfaceIdiom::pad ? 540 : window->width());
    // Rounded at the top only: the sheet's bottom corners meet the screen's edge.
    const QImage shown = window->grabWindow();
    // Both points lie one point inside the card's corners. A square corner is white there, while a
    // rounded one lets the dimmed screen show through.
    const QPointF bottomLeft = card->mapToScene({1, card->height() - 1});
    const QPointF topLeft = card->mapToScene({1, 1});
    // The picture is in device pixels and the items are in logical points. At a ratio of 2, the
    // point (4, 12) is read at pixel (8, 24).
    const qreal ratio = qreal(shown.width()) / window->width();
    // Over the whole login screen, on a tablet too: the window's corners beside and above the sheet are dimmed.
    std::vector<QPointF> outside{QPointF(4, 12), QPointF(window->width() - 4, 12)};
    // The bottom corners are checked only on a tablet, where the narrower sheet leaves them free.
    // On a phone the sheet covers them.
    if (GetParam().idiom == UserInterfaceIdiom::pad)
        outside.insert(
            outside.end(), {QPointF(4, window->height() - 4), QPointF(window->width() - 4, window->height() - 4)});
    for (const QPointF &at : outside)
        EXPECT_NE(shown.pixelColor((at * ratio).toPoint()), before.pixelColor((at * ratio).toPoint()))
            << at.x() << "," << at.y();
    EXPECT_EQ(shown.pixelColor((bottomLeft * ratio).toPoint()), QColor(Qt::white));
    EXPECT_NE(shown.pixelColor((topLeft * ratio).toPoint()), QColor(Qt::white));
    int wrapped = 0;
    // A lambda cannot call itself by name, so it is passed to itself as an argument. The written
    // return type is needed because the body calls itself before a type could be deduced.
    const auto countWrapped = [&](const auto &self, QQuickItem *at) -> void {
        // The text item's class is not in Qt's public headers, so it is recognised by its class
        // name and read through its properties.
        if (at->inherits("QQuickText") && at->property("lineCount").toInt() > 1) {
            ++wrapped;
            EXPECT_GE(at->height(), at->implicitHeight()) << "a wrapped text is shown whole";
        }
        for (QQuickItem *child : at->childItems())
            self(self, child);
    };
    countWrapped(countWrapped, page);
    EXPECT_GE(wrapped, 3) << "the answers wrap instead of running off the sheet";

    // The underlined words open the help centre outside the app; so does Return on the focused link.
    const QUrl helpCentre(u"https://help.kelvaro.com/hc/en-us/sections/1000000000001-Login-Issues-Account-Setup"_s);
    // Records the addresses the app asks to have opened. It has to be ready before the first tap,
    // since the checks below count what it has seen.
    test::BrowserLauncher browser;
    ASSERT_TRUE(browser.ready());
    QQuickItem *link = item(u"helpCenterLink"_s);
    std::optional<QPointF> onWords;
    // Tries points four apart, starting at (1, 2), until one lies on the link; setting onWords
    // ends both loops. Where the words fall depends on the font and the wrapping, so a fixed
    // position would not hold for both layouts.
    for (qreal y = 2; y < link->height() && !onWords; y += 4) {
        for (qreal x = 1; x < link->width() && !onWords; x += 4) {
            QString at;
            // linkAt is called by name and gives an empty string where no link lies under the
            // point.
            QMetaObject::invokeMethod(link, "linkAt", Q_RETURN_ARG(QString, at), Q_ARG(qreal, x), Q_ARG(qreal, y));
            if (!at.isEmpty())
                onWords = QPointF(x + 2, y);
        }
    }
    ASSERT_TRUE(onWords) << "the link's words are drawn";
    // The page's text on the surface colour, the link's words in the link colour.
    EXPECT_EQ(link->property("color").value<QColor>(), Color::sysColorOnSurface());
    EXPECT_EQ(link->property("linkColor").value<QColor>(), Color::sysColorOnTertiaryContainer());
    EXPECT_TRUE(link->property("text").toString().contains(Color::sysColorOnTertiaryContainer().name()));
    // The sentence's first word, then a heading: neither opens anything nor closes the page.
    test::tap(window, link, QPointF(4, 6));
    test::tap(window, item(u"questionsAboutLoggingView"_s), QPointF(30, 30));
    // Gives a wrongly opened address time to arrive, since the next check expects none.
    QTest::qWait(300);
    EXPECT_TRUE(browser.opened().isEmpty()) << "the words around the link open nothing";
    ASSERT_TRUE(item(u"questionsAboutLoggingView"_s)->isVisible()) << "a tap on the page keeps it open";
    test::tap(window, link, *onWords);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !browser.opened().isEmpty(); }, 2000));
    EXPECT_EQ(browser.opened().first(), helpCentre);
    EXPECT_TRUE(link->activeFocusOnTab());
    link->forceActiveFocus();
    QTest::keyClick(window, Qt::Key_Return);
    // The list already holds the address from the tap, so a size of two means that Return opened
    // exactly one more.
    ASSERT_TRUE(QTest::qWaitFor([&] { return browser.opened().size() == 2; }, 2000))
        << "Return on the focused link opens it too";
    EXPECT_EQ(browser.opened().last(), helpCentre);

    // A tap above the sheet closes it.
    test::tap(window, window->contentItem(), QPointF(window->width() / 2.0, 12));
    EXPECT_TRUE(waitForGone(u"questionsAboutLoggingView"_s));
    // Escape closes it as well.
    tap(u"questionsAboutLoginButton"_s);
    ASSERT_TRUE(waitForItem(u"questionsAboutLoggingView"_s));
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_TRUE(waitForGone(u"questionsAboutLoggingView"_s));
    // And its grabber, the sheet's own close control: read as "Close", reached by Tab, pressed with Return.
    tap(u"questionsAboutLoginButton"_s);
    ASSERT_TRUE(waitForItem(u"questionsAboutLoggingView"_s));
    QQuickItem *grabber = item(u"sheetGrabber"_s);
    ASSERT_TRUE(grabber);
    const test::ScreenReaderView read = test::readAsScreenReader(grabber);
    EXPECT_EQ(read.role, QAccessible::Button);
    EXPECT_EQ(read.name, u"Close"_s);
    ASSERT_TRUE(test::tabTo(window, grabber));
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_TRUE(waitForGone(u"questionsAboutLoggingView"_s));
}

// Goes through one refused and two accepted addresses. Nothing has to answer at the new hosts: the
// checks look at the stored address, the notification and the login form.
TEST_P(LoginFlowsScreen, ChangeHostTakesHttpsOrLoopbackHttpOnly)
{
    std::vector<QString> posted;
    NotificationCenter::defaultCenter().observe(
        u"KVAppDidCleanCachedData"_s, window, [&](const Notification &n) { posted.push_back(n.name); });
    // The handler is called directly, as the login screen shows no button for this page.
    login->changeHostURLGestureRecognizer();
    ASSERT_TRUE(waitForItem(u"changeHostPage"_s));
    // The page opens with the address in use, which here is the loopback server's.
    EXPECT_EQ(item(u"kelvaroUrlTextField"_s)->property("text").toString(), base);
    screenshot(u"change-host"_s);

    type(u"kelvaroUrlTextField"_s, u"http://kv.example.test"_s);
    tap(u"changeHostDoneButton"_s);
    acknowledgeAlert(u"Please double-check host URL"_s, u"OK"_s);
    EXPECT_TRUE(item(u"changeHostPage"_s)->isVisible()) << "the field keeps the text for correction";

    type(u"kelvaroUrlTextField"_s, u"https://kv.example.test"_s);
    tap(u"changeHostDoneButton"_s);
    ASSERT_TRUE(waitForGone(u"changeHostPage"_s));
    EXPECT_EQ(UserDefaults::standard().value(u"baseURL"_s).toString(), u"https://kv.example.test"_s);
    // The notification may come after the page has closed, so it is waited for and not read at
    // once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !posted.empty(); }, 5000));
    EXPECT_TRUE(login->formVisible()) << "the login screen stays on the form";

    login->changeHostURLGestureRecognizer();
    ASSERT_TRUE(waitForItem(u"changeHostPage"_s));
    type(u"kelvaroUrlTextField"_s, u"http://127.0.0.1:8080"_s);
    tap(u"changeHostDoneButton"_s);
    ASSERT_TRUE(waitForGone(u"changeHostPage"_s));
    EXPECT_EQ(UserDefaults::standard().value(u"baseURL"_s).toString(), u"http://127.0.0.1:8080"_s);
}

// The hidden screen's fast-expire switch gives the next sign-in a token of five minutes, whatever the server says.
TEST_P(LoginFlowsScreen, FastExpireSwitchShortensTheNextSignInsToken)
{
    login->changeHostURLGestureRecognizer();
    ASSERT_TRUE(waitForItem(u"changeHostPage"_s));
    QQuickItem *fastExpire = item(u"fastExpireSwitch"_s);
    ASSERT_TRUE(fastExpire);
    // The switch has to start off, or the tap below would turn it off instead of on.
    EXPECT_FALSE(fastExpire->property("checked").toBool());
    tap(u"fastExpireSwitch"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fastExpire->property("checked").toBool(); }, 2000));
    tap(u"changeHostDoneButton"_s);
    ASSERT_TRUE(waitForGone(u"changeHostPage"_s));

    ASSERT_TRUE(waitForItem(u"usernameTextField"_s));
    type(u"usernameTextField"_s, u"maria.manager"_s);
    type(u"passwordTextField"_s, u"Harbour-Demo-1"_s);
    // The token is issued at some moment between before and after, so its expiry has to lie
    // between those two plus the short lifetime. With a sign-in from 10:00:00 to 10:00:08 and five
    // minutes, that is 10:05:00 to 10:05:08.
    const Instant before = Instant::now();
    tap(u"loginButton"_s);
    // The depth is 0 on the login screen and 1 once the signed-in screen is on the stack. If that
    // never happens, the failure prints the alert's message, which usually names the cause.
    ASSERT_TRUE(test::waitPastDemoStoreChooser(
        window, [&] { return graph->navigator().depth() == 1; }, 30000))
        << graph->alertPresenter().message().toStdString();
    const Instant after = Instant::now();
    const auto session = graph->session()->authenticated();
    ASSERT_TRUE(session);
    EXPECT_GE(session->tokenExpiresAt(), before.addingSeconds(AuthenticatedDTO::fastExpireSeconds));
    EXPECT_LE(session->tokenExpiresAt(), after.addingSeconds(AuthenticatedDTO::fastExpireSeconds));
}

TEST_P(LoginFlowsScreen, SingleSignOnLogsInWithTheProvidersTokenAndRefusesAForeignOne)
{
    // Created before the login box changes, so it also records warnings given while the box and
    // the alert are being made.
    const test::WarningRecorder warnings;
    // The app is already running when this setting changes, so configureLoginBox is called to make
    // the login screen show the single sign-on box.
    UserDefaults::standard().setValue(u"SSOLoginEnabled"_s, true);
    login->configureLoginBox();
    ASSERT_TRUE(waitForItem(u"loginSSOView"_s));
    screenshot(u"sso-box"_s);

    // An empty company is unknown without asking the server.
    tap(u"ssoContinueButton"_s);
    acknowledgeAlert(u"Provider not found."_s, u"OK"_s);
    // The box and the alert are each made when first shown, without their loaders written again while loading.
    EXPECT_TRUE(test::WarningRecorder::qmlFaults().isEmpty()) << test::WarningRecorder::qmlFaults().toStdString();

    // The company is found whatever the letter case.
    type(u"providerNameTextField"_s, u"loopback IDENTITY"_s);
    tap(u"ssoContinueButton"_s);
    ASSERT_TRUE(waitForItem(u"ssoWebPage"_s));
    // The page's controller decides on each address the page wants to load. The test asks it
    // directly, with true as the second argument when a form is posted.
    auto *page = controllerOf<SSOWebPageController>(u"ssoWebPage"_s);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->startUrl(), QUrl(base + u"/kv/sso/login/maria.manager"_s));
    screenshot(u"sso-page"_s);

    // A link to a token address is followed, not taken; a form that posts it to another host is refused.
    const QString foreign = providerFormAction(u"/kv/sso/foreign/maria.manager"_s);
    // Checked with contains and not startsWith, because this form's address names a host before
    // its path. An empty result from a failed fetch would stop the test here.
    ASSERT_TRUE(foreign.contains(u"/kv/sso/token/"_s));
    EXPECT_TRUE(page->decidePolicy(QUrl(foreign), false));
    EXPECT_FALSE(page->decidePolicy(QUrl(foreign), true));
    EXPECT_TRUE(item(u"ssoWebPage"_s)) << "the page stays";
    // The refusal must also leave the app signed out: a depth of 0 shows that the foreign token
    // was not used.
    EXPECT_EQ(graph->navigator().depth(), 0) << "no login with a foreign token";

    const QString action = providerFormAction(u"/kv/sso/login/maria.manager"_s);
    // This form's action is a path on the same server, so base is put in front of it below.
    ASSERT_TRUE(action.startsWith(u"/kv/sso/token/"_s)) << action.toStdString();
    // This also answers false, as the foreign address did, but here the token is taken and the
    // sign-in starts. The depth reached below tells the two cases apart.
    EXPECT_FALSE(page->decidePolicy(QUrl(base + action), true)) << "the token address itself is never loaded";
    // The demo manager works at two stores: her first sign-in asks which one, her home store marked.
    ASSERT_TRUE(test::waitPastDemoStoreChooser(
        window, [&] { return graph->navigator().depth() == 1; }, 30000))
        << graph->alertPresenter().message().toStdString();
    // The session is remembered as a single sign-on one, which an ordinary password sign-in would
    // not show.
    EXPECT_TRUE(UserDefaults::standard().value(u"IsSSOUser"_s).toBool());
    EXPECT_TRUE(waitForGone(u"ssoWebPage"_s));
}

// Every test above runs once on the phone layout and once on the tablet layout, and
// screenLayoutName supplies the ending of each test's name. A new TEST_P on this fixture is
// included without a change here.
INSTANTIATE_TEST_SUITE_P(
    Layouts, LoginFlowsScreen, testing::Values(test::phoneLayout, test::tabletLayout), test::screenLayoutName);

} // namespace
} // namespace kv
