// The real app offscreen against the demo store, on a phone and a tablet: the demo manager opens Contacts
// from the side menu and finds the store's people in one sorted run, searches with the text as typed, opens a
// card, creates a card (Done waits for text; empty fields are not sent), changes it and deletes it after
// confirming. Pictures of each step.
#include "app/main/demoappscreentest.h"
#include "app/support/heldroute.h"

#include "contacts/contactcreateeditviewmodel.h"
#include "contacts/contactdetailsviewmodel.h"
#include "contacts/contactscoordinator.h"
#include "contacts/contactsviewmodel.h"

#include "reachability/manualpathsource.h"
#include "reachability/reachabilitybridge.h"
#include "testserver/handlers.h"
#include "uicomponents/alerts/alertpresenter.h"

#include <QColor>
#include <QPointer>
#include <QScopeGuard>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>
#include <vector>

Q_IMPORT_QML_PLUGIN(Kelvaro_UIComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_UICorePlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_LoginPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_MySchedulePlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_ContactsPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_MessagesPlugin)

using namespace Qt::StringLiterals;

namespace kv {
namespace {

constexpr int contactsModule = 4;

class ContactsScreens : public test::DemoAppScreenTest {
protected:
    void snap(const QString &name)
    {
        QTest::qWait(600);
        picture(u"contacts"_s, name);
    }

    [[nodiscard]] QJsonObject lastBody(const QByteArray &method) const
    {
        QJsonObject body;
        for (const auto &request : server.requests())
            if (request.method == method && request.path.startsWith(u"/kv/rest/qtl/contact"_s))
                body = QJsonDocument::fromJson(request.body).object();
        return body;
    }

    [[nodiscard]] int contactRequests(const QByteArray &method, const QString &path) const
    {
        int count = 0;
        for (const auto &request : server.requests())
            count += request.method == method && request.path == path ? 1 : 0;
        return count;
    }

    // The manager signed in and on the contacts, each save to `path` held until the test answers it.
    void openContactsHoldingSaves(const QString &tag, testserver::Method method, const QString &path)
    {
        ASSERT_NO_FATAL_FAILURE(startApp(tag, false));
        heldSaves = test::holdAnswers(server, method, path);
        ASSERT_TRUE(signIn(u"maria.manager"_s, u"Harbour-Demo-1"_s));
        ASSERT_NO_FATAL_FAILURE(openFromSideMenu(contactsModule));
    }

    [[nodiscard]] ContactsViewModel *contactsList() const
    {
        return qobject_cast<ContactsViewModel *>(moduleController());
    }

    std::shared_ptr<testserver::HeldAnswers> heldSaves;
};

TEST_P(ContactsScreens, ListSearchDetailCreateEditDelete)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"contacts"_s, false));
    ASSERT_TRUE(signIn(u"maria.manager"_s, u"Harbour-Demo-1"_s));
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(contactsModule));
    ASSERT_TRUE(shows(u"contactsModuleScreen"_s));
    ASSERT_TRUE(shows(u"contactRow_8501"_s));
    snap(u"list"_s);

    QQuickItem *search = test::findItem(item(u"contactsSearch"_s), u"searchBarField"_s);
    ASSERT_TRUE(search);
    search->forceActiveFocus();
    for (const char c : {'A', 'l', 'v'})
        QTest::keyClick(window, c);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"contactRow_8502"_s); }, 5000));
    EXPECT_TRUE(shows(u"contactRow_8501"_s));
    search->forceActiveFocus();
    QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(window, Qt::Key_Backspace);
    ASSERT_TRUE(shows(u"contactRow_8502"_s, 5000));

    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"contactRow_8601"_s));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return item(u"contactHeaderCompany"_s)->property("text").toString() == u"Harbour Dairy Supply"_s; },
        5000));
    EXPECT_EQ(item(u"contactDetailTitle"_s)->property("text").toString(), u"Contact"_s);
    EXPECT_TRUE(shows(u"contactField_email"_s));
    EXPECT_TRUE(shows(u"contactEmail_email"_s)) << "the e-mail row carries its action";
    EXPECT_FALSE(item(u"contactEditButton"_s)->isVisible()) << "the supplier's card is not editable";
    snap(u"detail"_s);
    if (GetParam().idiom != UserInterfaceIdiom::pad) {
        auto *list = qobject_cast<ContactsViewModel *>(moduleController());
        ASSERT_TRUE(list);
        QSignalSpy shownAgain(list, &ContactsViewModel::loadFinished);
        ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"contactDetailBack"_s));
        // The list shown again loads under the app's activity indicator, which takes the taps until it goes.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !shownAgain.isEmpty(); }, 20000));
    }

    // A new card: Done waits for text, and only the fields typed are sent.
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"contactsAddButton"_s));
    ASSERT_TRUE(shows(u"contactForm"_s));
    EXPECT_EQ(item(u"sheetNavigationTitle"_s)->property("text").toString(), u"Add Contact"_s);
    EXPECT_FALSE(item(u"contactFormDone"_s)->isEnabled());
    snap(u"form-empty"_s);
    type(u"contactFormField_company"_s, u"Bay Bakery"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return item(u"contactFormDone"_s)->isEnabled(); }, 5000));
    // A number written with a dash is no number the form takes: Done goes grey until it is mended.
    type(u"contactFormField_office"_s, u"555-0400"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"contactFormDone"_s)->isEnabled(); }, 5000));
    QQuickItem *office = item(u"contactFormField_office"_s);
    office->forceActiveFocus();
    QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(window, Qt::Key_Backspace);
    type(u"contactFormField_office"_s, u"5550400"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return item(u"contactFormDone"_s)->isEnabled(); }, 5000));
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"contactFormDone"_s));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !item(u"contactForm"_s) || !item(u"contactForm"_s)->isVisible(); }, 20000));
    EXPECT_EQ(lastBody("POST"), (QJsonObject{{u"company"_s, u"Bay Bakery"_s}, {u"office"_s, u"5550400"_s}}));

    auto *model = qobject_cast<ContactsViewModel *>(moduleController());
    ASSERT_TRUE(model);
    double created = 0;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (const auto &row : model->rowModel().items())
                if (row.title == u"Bay Bakery"_s)
                    created = double(row.id);
            return created != 0;
        },
        20000));
    ASSERT_GT(created, 0);
    const QString rowName = u"contactRow_"_s + QString::number(qint64(created));
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(rowName));
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"contactEditButton"_s));
    ASSERT_TRUE(shows(u"contactForm"_s));
    type(u"contactFormField_firstName"_s, u"Rosa"_s);
    snap(u"form-edit"_s);
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"contactFormDone"_s));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !item(u"contactForm"_s) || !item(u"contactForm"_s)->isVisible(); }, 20000));
    EXPECT_EQ(lastBody("PUT"),
        (QJsonObject{{u"id"_s, qint64(created)}, {u"company"_s, u"Bay Bakery"_s}, {u"firstName"_s, u"Rosa"_s},
            {u"office"_s, u"5550400"_s}}));
    // The details show the changed card once the list has it again: beside the list on a tablet; a phone is
    // back on its list and opens the card anew.
    if (GetParam().idiom != UserInterfaceIdiom::pad) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"contactDetail"_s)->isVisible(); }, 20000));
        // The list reloads under the app's activity indicator, which takes the taps until it goes.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !activityIndicatorShown(window->contentItem()); }, 20000));
        ASSERT_NO_FATAL_FAILURE(tapWhenShown(rowName));
    }
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QQuickItem *name = item(u"contactHeaderRepresentativeValue"_s);
            return name && name->isVisible() && name->property("text").toString() == u"Rosa"_s;
        },
        20000));

    // Delete asks first: Cancel keeps the card, Delete removes it.
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"contactDeleteButton"_s));
    ASSERT_TRUE(shows(u"contactDeleteConfirmation"_s));
    EXPECT_EQ(item(u"alertTitle"_s)->property("text").toString(), u"Delete this Contact"_s);
    ContactDetailsViewModel *detail = model->coordinator()->detail();
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->alerts()->buttonTitles(), (QStringList{u"Delete"_s, u"Cancel"_s}));
    EXPECT_EQ(
        detail->alerts()->buttonStyles(), (QList<int>{AlertPresenter::DestructiveStyle, AlertPresenter::DefaultStyle}));
    snap(u"delete-confirm"_s);
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"alertButton_1"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"contactDeleteConfirmation"_s); }, 5000));
    EXPECT_EQ(contactRequests("DELETE", u"/kv/rest/qtl/contact/"_s + QString::number(qint64(created))), 0);
    ASSERT_TRUE(item(rowName));
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"contactDeleteButton"_s));
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"alertButton_0"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !item(rowName); }, 20000));
    EXPECT_EQ(contactRequests("DELETE", u"/kv/rest/qtl/contact/"_s + QString::number(qint64(created))), 1);
    EXPECT_TRUE(item(u"contactRow_8501"_s)) << "only that card leaves the list";
    if (GetParam().idiom == UserInterfaceIdiom::pad) {
        // The first card that remains shows beside the list.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                auto *shown = model->coordinator()->detail();
                return shown && shown->hasContact() && !model->displayContacts().empty()
                    && shown->contact()->id == model->displayContacts().front().id;
            },
            20000));
    } else {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"contactDetail"_s)->isVisible(); }, 20000))
            << "a phone is back on its list";
    }
    snap(u"after-delete"_s);
}

// The demo employee may not edit contacts: the list offers him no "+", as the server would refuse the card.
// The contact cards carry the kit's store-aware title, "Contacts" over the store's name, in place of the front's.
TEST_P(ContactsScreens, TheTitleIsTheStoreAwareOne)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"contacts-title"_s, false));
    ASSERT_TRUE(signIn(u"maria.manager"_s, u"Harbour-Demo-1"_s));
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(contactsModule));
    ASSERT_TRUE(shows(u"contactsModuleScreen"_s));
    ASSERT_TRUE(shows(u"navigationTitleView"_s)) << "the screen's own title is not placed";
    EXPECT_EQ(item(u"navigationTitleText"_s)->property("text").toString(), u"Contacts"_s);
    QQuickItem *frontStore = item(u"titleViewStoreNameLabel"_s);
    ASSERT_TRUE(frontStore);
    EXPECT_FALSE(frontStore->isVisible()) << "the front's title stays beside the screen's";
    const QString store = item(u"navigationTitleStoreName"_s)->property("text").toString();
    EXPECT_FALSE(store.isEmpty());
    EXPECT_EQ(store, frontStore->property("text").toString());
}

TEST_P(ContactsScreens, AUserWithoutTheRightToEditContactsIsOfferedNoNewCard)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"contacts-employee"_s, false));
    ASSERT_TRUE(signIn());
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(contactsModule));
    ASSERT_TRUE(shows(u"contactRow_8501"_s));
    EXPECT_FALSE(item(u"contactsAddButton"_s) && item(u"contactsAddButton"_s)->isVisible())
        << "the list offers a card the server refuses";
    snap(u"list-employee"_s);
}

// A store without cards says so over the list, and says how to get one.
TEST_P(ContactsScreens, AnEmptyBookSaysSo)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"contacts-empty"_s, false));
    server.addRoute(
        testserver::Method::Get, u"/kv/rest/qtl/contact"_s,
        [](const testserver::Request &) { return testserver::Response::json(QJsonArray()); },
        testserver::TestServer::Access::Protected);
    ASSERT_TRUE(signIn(u"maria.manager"_s, u"Harbour-Demo-1"_s));
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(contactsModule));
    ASSERT_TRUE(shows(u"contactsEmpty"_s));
    EXPECT_FALSE(item(u"contactRow_8501"_s) && item(u"contactRow_8501"_s)->isVisible());
    snap(u"list-empty"_s);
}

// A card the server refuses is said so over the form, which stays open with what was typed.
TEST_P(ContactsScreens, ARefusedCardIsSaidSoOverTheOpenForm)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"contacts-refused"_s, false));
    server.addRoute(
        testserver::Method::Post, u"/kv/rest/qtl/contact"_s,
        [](const testserver::Request &) {
            return testserver::Response::error(403, u"FORBIDDEN"_s, u"The user may not edit contacts"_s);
        },
        testserver::TestServer::Access::Protected);
    ASSERT_TRUE(signIn(u"maria.manager"_s, u"Harbour-Demo-1"_s));
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(contactsModule));
    // The cards are in: no activity indicator takes the tap.
    ASSERT_TRUE(shows(u"contactRow_8501"_s));
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"contactsAddButton"_s));
    ASSERT_TRUE(shows(u"contactForm"_s));
    ASSERT_TRUE(shows(u"contactFormField_company"_s));
    type(u"contactFormField_company"_s, u"Bay Bakery"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return item(u"contactFormDone"_s)->isEnabled(); }, 5000));
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"contactFormDone"_s));
    const auto refusal = [&]() -> QQuickItem * {
        QQuickItem *message = item(u"alertMessage"_s);
        return message && message->isVisible() ? message : nullptr;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return refusal() != nullptr; }, 20000));
    snap(u"form-refused"_s);
    // Its OK is on top, where the user sees it: a tap closes the alert, and the form is still there.
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"alertButton_0"_s));
    EXPECT_TRUE(QTest::qWaitFor([&] { return refusal() == nullptr; }, 5000)) << "the refusal lies under the form";
    EXPECT_TRUE(shows(u"contactForm"_s));
    EXPECT_EQ(item(u"contactFormField_company"_s)->property("text").toString(), u"Bay Bakery"_s);
}

// The demo employee works at three stores: a switch from the store-aware title empties the list at once and fills it
// with the chosen store's cards from the server.
TEST_P(ContactsScreens, AStoreSwitchReloadsTheListForTheNewStore)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"contacts-switch"_s, false));
    ASSERT_TRUE(signIn());
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(contactsModule));
    ASSERT_TRUE(shows(u"contactRow_8501"_s));
    const QPointer<QObject> before = moduleController();
    ASSERT_TRUE(qobject_cast<ContactsViewModel *>(before));

    // The cards asked of the server after the session signed in to the chosen store.
    const auto loadsAfterSwitch = [&] {
        int count = 0;
        bool switched = false;
        for (const auto &request : server.requests()) {
            switched = switched || request.header("Client-Id") == "9200";
            count += switched && request.method == "GET" && request.path.startsWith(u"/kv/rest/qtl/contact"_s) ? 1 : 0;
        }
        return count;
    };
    // The user switches from the cards' store-aware title: its sheet, the other store's row, Done.
    ASSERT_NO_FATAL_FAILURE(switchStoreFromScreenTitle(u"Harbour Point"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return loadsAfterSwitch() == 1; }, 20000))
        << "the new store's cards come from the server";
    ASSERT_TRUE(shows(u"contactRow_8501"_s));
    // The module in front is made again for the new store, with nothing of the old one's list.
    EXPECT_FALSE(before) << "the old store's list stayed in front";
    auto *model = qobject_cast<ContactsViewModel *>(moduleController());
    ASSERT_TRUE(model);
    EXPECT_TRUE(model->hasContacts());
    snap(u"after-store-switch"_s);
}

// Opened without a network and without an earlier load: the no-connection bar, the alert that says so and the
// empty book's texts; once the network is back, a pull on the empty book asks the server.
TEST_P(ContactsScreens, OfflineTheFirstOpeningSaysSoOverTheEmptyBook)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"contacts-offline"_s, false));
    ASSERT_TRUE(signIn(u"maria.manager"_s, u"Harbour-Demo-1"_s));
    auto *path = new ManualPathSource; // owned by the bridge
    ReachabilityBridge::shared().setPathSource(std::unique_ptr<NetworkPathSource>(path));
    // The tests that follow in this process find the network, however this one ends.
    const auto online = qScopeGuard([path] { path->setPath({NetworkPath::Status::satisfied, false, false}); });
    path->setPath({NetworkPath::Status::unsatisfied, false, false});
    ASSERT_TRUE(QTest::qWaitFor([] { return !ReachabilityBridge::shared().isReachable(); }, 5000));

    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(contactsModule));
    ASSERT_TRUE(shows(u"contactsNoConnection"_s));
    const auto message = [&]() -> QQuickItem * {
        QQuickItem *text = item(u"alertMessage"_s);
        return text && text->isVisible() ? text : nullptr;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return message() != nullptr; }, 20000)) << "the failed load is not told";
    EXPECT_EQ(item(u"alertTitle"_s)->property("text").toString(), u"Error"_s);
    EXPECT_EQ(message()->property("text").toString(), u"Please check your network connection"_s);
    ASSERT_TRUE(shows(u"contactsEmpty"_s));
    EXPECT_TRUE(drawsText(item(u"contactsEmpty"_s), u"No Contacts"_s));
    EXPECT_TRUE(drawsText(item(u"contactsEmpty"_s), u"Pull down to refresh or Tap Add button"_s));
    snap(u"list-offline"_s);
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"alertButton_0"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return message() == nullptr; }, 5000));

    path->setPath({NetworkPath::Status::satisfied, false, false});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"contactsNoConnection"_s)->isVisible(); }, 5000));
    QQuickItem *list = item(u"contactsList"_s);
    ASSERT_TRUE(list);
    ASSERT_TRUE(test::restsAtTop(list));
    test::pullDown(window, list);
    EXPECT_TRUE(shows(u"contactRow_8501"_s)) << "the pull on the empty book asked the server nothing";
}

// The cards load under the app's activity indicator, and a deletion runs under it too: it goes with the
// answer, and a refusal shows once it has gone, each time. A phone's list loads again when its details close.
TEST_P(ContactsScreens, LoadsAndDeletionsRunUnderTheAppsActivityIndicator)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"contacts-indicator"_s, false));
    ASSERT_TRUE(signIn(u"maria.manager"_s, u"Harbour-Demo-1"_s));
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(contactsModule));
    ASSERT_TRUE(shows(u"contactRow_8501"_s));
    const auto indicatorShown = [this] { return activityIndicatorShown(window->contentItem()); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return !indicatorShown(); }, 20000));

    const QString base = u"/kv/rest/qtl/contact"_s;
    const QJsonArray cards{QJsonObject{{u"id"_s, 8801}, {u"company"_s, u"Bay Bakery"_s}, {u"editable"_s, true}},
        QJsonObject{{u"id"_s, 8802}, {u"company"_s, u"Cove Fish"_s}, {u"editable"_s, true}}};
    testserver::HeldAnswers loads;
    server.addAsyncRoute(testserver::Method::Get, base, loads.handler(), testserver::TestServer::Access::Protected);
    QQuickItem *list = item(u"contactsList"_s);
    ASSERT_TRUE(list);
    ASSERT_TRUE(test::restsAtTop(list));
    test::pullDown(window, list);
    ASSERT_TRUE(QTest::qWaitFor([&] { return loads.count() > 0; }, 20000)) << "the pull asked nothing";
    EXPECT_TRUE(QTest::qWaitFor(indicatorShown, 5000)) << "the cards load under the app's activity indicator";
    snap(u"list-loading"_s);
    server.addRoute(
        testserver::Method::Get, base,
        [cards](const testserver::Request &) { return testserver::Response::json(cards); },
        testserver::TestServer::Access::Protected);
    loads.answerAll(testserver::Response::json(cards));
    ASSERT_TRUE(shows(u"contactRow_8801"_s));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !indicatorShown(); }, 5000)) << "the indicator goes with the cards";

    testserver::HeldAnswers deletions;
    server.addAsyncRoute(
        testserver::Method::Delete, base + u"/{id}"_s, deletions.handler(), testserver::TestServer::Access::Protected);
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"contactRow_8801"_s));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return item(u"contactHeaderCompany"_s)->property("text").toString() == u"Bay Bakery"_s; }, 5000));
    const auto refusal = [&]() -> QQuickItem * {
        QQuickItem *message = item(u"alertMessage"_s);
        return message && message->isVisible() ? message : nullptr;
    };
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"contactDeleteButton"_s));
        ASSERT_TRUE(shows(u"contactDeleteConfirmation"_s));
        ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"alertButton_0"_s));
        ASSERT_TRUE(QTest::qWaitFor([&] { return deletions.count() > 0; }, 20000)) << "Delete sent nothing";
        EXPECT_TRUE(QTest::qWaitFor(indicatorShown, 5000)) << "the deletion runs under the app's activity indicator";
        deletions.answerAll(testserver::Response::error(500, u"DOWN"_s, u"The card could not be deleted."_s));
        ASSERT_TRUE(QTest::qWaitFor([&] { return refusal() != nullptr; }, 20000)) << "the refusal is not told";
        EXPECT_FALSE(indicatorShown()) << "the refusal shows once the indicator has gone";
        EXPECT_EQ(item(u"alertTitle"_s)->property("text").toString(), u"Error"_s);
        EXPECT_EQ(refusal()->property("text").toString(), u"The card could not be deleted."_s);
        ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"alertButton_0"_s));
        ASSERT_TRUE(QTest::qWaitFor([&] { return refusal() == nullptr; }, 5000));
        EXPECT_EQ(item(u"contactHeaderCompany"_s)->property("text").toString(), u"Bay Bakery"_s)
            << "a refused card stays";
    }
    if (GetParam().idiom == UserInterfaceIdiom::pad)
        return;

    // Back on a phone's list: it shows again and loads as each time it shows, with no row marked.
    auto *model = qobject_cast<ContactsViewModel *>(moduleController());
    ASSERT_TRUE(model);
    QSignalSpy loaded(model, &ContactsViewModel::loadFinished);
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"contactDetailBack"_s));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !loaded.isEmpty(); }, 20000)) << "the list shown again loads nothing";
    for (const auto &row : model->rowModel().items())
        EXPECT_FALSE(row.selected) << row.id;
}

// Cancel drops what was typed at once, without a question. Done stays grey until the card may be saved; while the
// card is on its way the form takes no touch (Cancel neither) under its spinner, and closes once the server took it.
TEST_P(ContactsScreens, ASaveHoldsTheFormUntilTheServerAnswers)
{
    ASSERT_NO_FATAL_FAILURE(
        openContactsHoldingSaves(u"contacts-saving"_s, testserver::Method::Post, u"/kv/rest/qtl/contact"_s));
    const auto held = heldSaves;
    auto *model = contactsList();
    ASSERT_TRUE(model);
    const auto formOpen = [&] { return item(u"contactForm"_s) && item(u"contactForm"_s)->isVisible(); };

    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"contactsAddButton"_s));
    ASSERT_TRUE(shows(u"contactFormField_company"_s));
    type(u"contactFormField_company"_s, u"Bay Bakery"_s);
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"contactFormCancel"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !formOpen(); }, 5000)) << "Cancel asks nothing";
    EXPECT_EQ(held->count(), 0u);

    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"contactsAddButton"_s));
    ASSERT_TRUE(shows(u"contactFormField_company"_s));
    QQuickItem *done = item(u"contactFormDone"_s);
    ASSERT_TRUE(done);
    EXPECT_TRUE(item(u"contactFormField_company"_s)->property("text").toString().isEmpty()) << "a new form is empty";
    EXPECT_FALSE(done->isEnabled());
    EXPECT_EQ(done->property("textColor").value<QColor>(), QColor(u"gray"_s)) << "Done is not grey";
    type(u"contactFormField_company"_s, u"Bay Bakery"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return done->isEnabled(); }, 5000));
    EXPECT_EQ(done->property("textColor").value<QColor>(), QColor(Qt::white));
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"contactFormDone"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return held->count() > 0; }, 20000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return activityIndicatorShown(item(u"contactForm"_s)); }, 5000))
        << "the app's activity indicator is not over the form while the card is sent";
    snap(u"form-saving"_s);
    tap(u"contactFormCancel"_s);
    QTest::qWait(300);
    EXPECT_TRUE(formOpen()) << "Cancel closed the form while the card was on its way";
    EXPECT_TRUE(model->coordinator()->form());

    const auto listLoads = [&] {
        int count = 0;
        for (const auto &request : server.requests())
            count += request.method == "GET" && request.path.startsWith(u"/kv/rest/qtl/contact"_s) ? 1 : 0;
        return count;
    };
    const int loads = listLoads();
    held->answerAll(testserver::Response::json(QJsonObject{{u"id"_s, 8999}}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !formOpen(); }, 20000));
    EXPECT_FALSE(activityIndicatorShown(window->contentItem())) << "the indicator outlived the save";
    EXPECT_FALSE(item(u"alertMessage"_s) && item(u"alertMessage"_s)->isVisible()) << "no alert after a save";
    // The list hears of the new card and loads again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return listLoads() > loads && !model->loadRequest()->isBusy(); }, 20000));
}

// A card's form, opened from its details, is saved under the app's activity indicator over the form (its bar
// included) while the server holds the answer; a refusal takes the indicator away, leaves the form open with
// what was typed and says why; a second Done saves it again under the indicator.
TEST_P(ContactsScreens, AnEditedCardIsSavedUnderTheAppsActivityIndicatorOverTheForm)
{
    ASSERT_NO_FATAL_FAILURE(
        openContactsHoldingSaves(u"contacts-edit-saving"_s, testserver::Method::Put, u"/kv/rest/qtl/contact/{id}"_s));
    const auto held = heldSaves;
    auto *list = contactsList();
    ASSERT_TRUE(list);
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"contactRow_8501"_s));
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"contactEditButton"_s));
    ASSERT_TRUE(shows(u"contactFormField_notes"_s));
    const auto formOpen = [&] { return item(u"contactForm"_s) && item(u"contactForm"_s)->isVisible(); };
    const auto overForm = [&] { return activityIndicatorShown(item(u"contactForm"_s)); };
    EXPECT_FALSE(overForm());
    type(u"contactFormField_notes"_s, u"Deliveries before nine"_s);
    // The card's mobile as the store wrote it, with brackets and a dash, is no number the form takes: retyped.
    item(u"contactFormField_mobile"_s)->forceActiveFocus();
    QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(window, Qt::Key_Backspace);
    type(u"contactFormField_mobile"_s, u"2075550142"_s);
    QQuickItem *done = item(u"contactFormDone"_s);
    ASSERT_TRUE(done);
    ASSERT_TRUE(QTest::qWaitFor([&] { return done->isEnabled(); }, 5000));

    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"contactFormDone"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return held->count() == 1; }, 20000));
    ASSERT_TRUE(QTest::qWaitFor(overForm, 5000)) << "no indicator over the form while the server holds the answer";
    EXPECT_FALSE(done->isEnabled()) << "Done is greyed while the card is on its way";
    snap(u"form-edit-saving"_s);
    tap(u"contactFormCancel"_s);
    QTest::qWait(300);
    EXPECT_TRUE(formOpen()) << "the indicator lets Cancel through";

    held->answerAll(testserver::Response::error(503, u"UNAVAILABLE"_s, u"Try again later"_s));
    const auto refusal = [&]() -> QQuickItem * {
        QQuickItem *message = item(u"alertMessage"_s);
        return message && message->isVisible() ? message : nullptr;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return refusal() != nullptr; }, 20000));
    EXPECT_FALSE(activityIndicatorShown(window->contentItem())) << "the indicator outlived the failed save";
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"alertButton_0"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return refusal() == nullptr; }, 5000));
    ASSERT_TRUE(formOpen());
    EXPECT_EQ(item(u"contactFormField_notes"_s)->property("text").toString(), u"Deliveries before nine"_s);

    ASSERT_TRUE(QTest::qWaitFor([&] { return done->isEnabled(); }, 5000));
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"contactFormDone"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return held->count() == 1; }, 20000)) << "Done sends the card again";
    ASSERT_TRUE(QTest::qWaitFor(overForm, 5000));
    QSignalSpy listLoaded(list, &ContactsViewModel::loadFinished);
    held->answerAll(testserver::Response::json(QJsonObject{{u"id"_s, 8501}}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !formOpen(); }, 20000));
    // The list hears of the changed card and loads again; then nothing covers the screen.
    ASSERT_TRUE(!listLoaded.isEmpty() || listLoaded.wait(20000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !activityIndicatorShown(window->contentItem()); }, 20000))
        << "the indicator outlived the save";
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ContactsScreens, testing::Values(test::phoneLayout, test::tabletLayout), test::screenLayoutName);

} // namespace
} // namespace kv
