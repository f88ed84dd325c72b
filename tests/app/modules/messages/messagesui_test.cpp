// The real app offscreen against the demo store, on a phone and a tablet: the demo employee opens
// Messages from the side menu and finds his unread messages, opens one, switches to the sent items and the
// trash, accepts the terms of use on his first message, chooses the manager on the recipient chooser and
// sends; the message reaches the manager's inbox on the server. A link to a message opens it in the inbox or
// the trash, or says it is gone. Senders show their photos (asked with the client pod only), and a photo
// that comes late never lands on the detail of the next sender. A swipe deletes one message, edit mode
// the chosen ones; the trash deletes nothing. Pictures of each step.
#include "app/main/demoappscreentest.h"
#include "app/support/selectedbackground.h"

#include "messages/messagingmasterfolderviewcontroller.h"
#include "shell/deeplinking/deeplinkingtransitioncoordinator.h"
#include "shell/navigation/stackviewnavigator.h"
#include "uicomponents/alerts/alertpresenter.h"
#include "uicomponents/images/cachedasyncimageloader.h"
#include "uicore/reveal/revealcontainer.h"
#include "uicore/reveal/revealfrontviewcontroller.h"
#include "uicore/reveal/revealrearviewcontroller.h"
#include "uicore/reveal/shellnotifications.h"
#include "mobilecore/util/notificationcenter.h"
#include "testserver/fixtures.h"
#include "testserver/routes/authdirectory.h"
#include "testserver/routes/demomessages.h"
#include "support/openedurls.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QClipboard>
#include <QStandardPaths>
#include <QFile>
#include <QDir>
#include <QUrlQuery>
#include <QColor>
#include <QFont>
#include <QPointer>
#include <QGuiApplication>

#include <functional>
#include <memory>
#include <vector>

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Kelvaro_UIComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_UICorePlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_LoginPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_MySchedulePlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_MessagesPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_RosterPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_OlderRosterPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_LibraryPlugin)

using namespace Qt::StringLiterals;

namespace kv {
namespace {

constexpr int messagesModule = 9;
constexpr int messagesOutletRosterModule = 14;
constexpr int messagesMarketRosterModule = 24;
constexpr int messagesLibraryModule = 8;
// The demo photo's background colour of Maria Alvarez, the manager.
const QString messagesMariasColour = u"#2a9d8f"_s;

/** The colour of the photo an avatar shows (a corner of its picture); empty while it shows the initials. */
QString messagesShownPhoto(QQuickItem *avatar)
{
    if (!avatar || !avatar->property("showsPhoto").toBool())
        return {};
    QQuickItem *canvas = test::findItem(avatar, u"cachedAsyncImageCanvas"_s);
    const auto *loader = canvas ? canvas->property("loader").value<CachedAsyncImageLoader *>() : nullptr;
    return loader && !loader->image().isNull() ? QColor(loader->image().pixel(4, 4)).name() : QString();
}

class MessagesScreens : public test::DemoAppScreenTest {
protected:
    /** Taps a segment of the named segmented control (every control names its segments alike). */
    void tapSegment(const QString &control, int segment)
    {
        ASSERT_TRUE(shows(control)) << control.toStdString();
        QQuickItem *target = test::findItem(item(control), u"segment_"_s + QString::number(segment));
        ASSERT_TRUE(target);
        QTest::qWait(400);
        test::tap(window, target);
    }

    /** Whether the app's analytics log holds `text`, once it has been written out. */
    [[nodiscard]] static bool analyticsLogShows(const QByteArray &text)
    {
        const QString path
            = QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(u"analytics.jsonl"_s);
        return QTest::qWaitFor(
            [&] {
                QFile log(path);
                return log.open(QIODevice::ReadOnly) && log.readAll().contains(text);
            },
            10000);
    }

    void snap(const QString &name)
    {
        QTest::qWait(600);
        picture(u"messages"_s, name);
    }

    /** Whether the folders' control marks that folder's segment. */
    [[nodiscard]] bool folderShown(int folder) const
    {
        QQuickItem *segment = test::findItem(item(u"messagesFolders"_s), u"segment_"_s + QString::number(folder));
        return segment && segment->property("selected").toBool();
    }

    /** A fresh app on the named fixture, signed in to the demo store, Messages opened from the side menu. */
    void openMessages(const QString &test)
    {
        ASSERT_NO_FATAL_FAILURE(startApp(test, false));
        ASSERT_TRUE(signIn());
        ASSERT_NO_FATAL_FAILURE(openFromSideMenu(messagesModule));
    }

    /** The recipient ids of the folder's rows, top down. */
    [[nodiscard]] static QStringList shownIds(MessagingMasterFolderViewController *controller)
    {
        QStringList ids;
        for (const auto &row : controller->rowModel().items())
            ids.append(row.recipId);
        return ids;
    }

    /** The recipient id of the selected row, or none. */
    [[nodiscard]] static QString selectedId(MessagingMasterFolderViewController *controller)
    {
        for (const auto &row : controller->rowModel().items())
            if (row.selected)
                return row.recipId;
        return {};
    }

    [[nodiscard]] MessagingMasterFolderViewController *folders() const
    {
        return qobject_cast<MessagingMasterFolderViewController *>(moduleController());
    }

    /** Drags the named row to the left, as a finger swipes it. */
    void swipeLeft(const QString &objectName)
    {
        ASSERT_TRUE(shows(objectName)) << objectName.toStdString();
        QTest::qWait(400);
        QQuickItem *target = item(objectName);
        const QPoint from = target->mapToScene(QPointF(target->width() - 30, target->height() / 2)).toPoint();
        QTest::mouseMove(window, from, 16);
        QTest::mousePress(window, Qt::LeftButton, {}, from, 16);
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(window, from - QPoint(step * 15, 0), 16);
        QTest::mouseRelease(window, Qt::LeftButton, {}, from - QPoint(150, 0), 16);
    }
};

TEST_P(MessagesScreens, InboxDetailTermsComposeAndSend)
{
    ASSERT_NO_FATAL_FAILURE(openMessages(u"messages"_s));
    ASSERT_TRUE(shows(u"messagesModuleScreen"_s));
    ASSERT_TRUE(shows(u"messageRow_7101"_s));
    // A tablet opens the first message beside the list, which reads it: the unread mark is checked on another.
    EXPECT_TRUE(shows(u"messageUnread_7103"_s));
    EXPECT_TRUE(shows(u"messageRow_7104"_s));
    MessagingMasterFolderViewController *controller = folders();
    ASSERT_TRUE(controller);
    EXPECT_TRUE(analyticsLogShows(R"("item_category":"Message Screen")"));
    snap(u"inbox"_s);

    // The message opens with its body and loses its unread mark.
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"messageRow_7103"_s));
    ASSERT_TRUE(shows(u"messageDetail"_s));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return item(u"OPENED_MESSAGE_MESSAGE_BODY"_s)->property("text").toString().contains(u"Saturday"_s); },
        20000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !item(u"messageUnread_7103"_s)->isVisible(); }, 20000));
    if (GetParam().idiom == UserInterfaceIdiom::pad) {
        // The message read beside the list is drawn with the shared cells' selected background.
        ASSERT_NO_FATAL_FAILURE(test::expectSharedSelectedBackground(window, item(u"messageRow_7103"_s)));
    }
    EXPECT_GE(requestsTo(u"/kv/rest/message/status/7103/3001"_s), 1);
    // Captions and values in the small regular type, captions light and values dark; the body in the same
    // type across the pane, its lines indented 20 points on both sides.
    EXPECT_EQ(item(u"messageFromCaption"_s)->property("text").toString(), u"From:"_s);
    EXPECT_EQ(item(u"messageToCaption"_s)->property("text").toString(), u"To:"_s);
    EXPECT_FALSE(item(u"OPENED_MESSAGE_SENDER"_s)->property("text").toString().isEmpty());
    EXPECT_FALSE(item(u"OPENED_MESSAGE_TO"_s)->property("text").toString().startsWith(u"To"_s));
    QQuickItem *body = item(u"OPENED_MESSAGE_MESSAGE_BODY"_s);
    const QColor light = item(u"messageFromCaption"_s)->property("color").value<QColor>();
    const QColor dark = body->property("color").value<QColor>();
    EXPECT_NE(light, dark);
    for (const QString &name :
        {u"messageFromCaption"_s, u"messageToCaption"_s, u"messageSentCaption"_s, u"OPENED_MESSAGE_SENDER"_s,
            u"OPENED_MESSAGE_TO"_s, u"messageSentTime"_s, u"OPENED_MESSAGE_MESSAGE_BODY"_s}) {
        const QFont font = item(name)->property("font").value<QFont>();
        EXPECT_EQ(font.pixelSize(), 12) << name.toStdString();
        EXPECT_EQ(font.weight(), QFont::Normal) << name.toStdString();
        EXPECT_EQ(item(name)->property("color").value<QColor>(), name.contains(u"Caption"_s) ? light : dark)
            << name.toStdString();
    }
    QQuickItem *detail = item(u"messageDetail"_s);
    EXPECT_NEAR(body->mapToItem(detail, QPointF(0, 0)).x(), 0, 0.5);
    EXPECT_NEAR(body->width(), detail->width(), 0.5);
    EXPECT_EQ(body->property("leftPadding").toReal(), 20);
    EXPECT_EQ(body->property("rightPadding").toReal(), 20);
    EXPECT_TRUE(analyticsLogShows(R"("item_category":"View Message Screen")"));
    snap(u"detail"_s);

    // A new message asks for the terms first; declined, nothing opens, and they are asked again.
    for (int attempt = 0; attempt < 2; ++attempt) {
        ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"messagesComposeButton"_s));
        ASSERT_TRUE(shows(u"messagingTerms"_s));
        ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"termsDeclineButton"_s));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !item(u"messagingTerms"_s) || !item(u"messagingTerms"_s)->isVisible(); }, 5000));
        EXPECT_FALSE(controller->compose());
    }
    if (GetParam().idiom != UserInterfaceIdiom::pad) {
        ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"messageDetailBack"_s));
    }

    // The sent items and the trash, each with the demo's message.
    ASSERT_NO_FATAL_FAILURE(tapSegment(u"messagesFolders"_s, 1));
    ASSERT_TRUE(shows(u"messageRow_7106"_s));
    // A sent item names its sender, whose initials stand beside it, as every folder does.
    EXPECT_EQ(
        item(u"messageRowOpen_7106"_s)->property("text").toString().toStdString(), "Eric Chen, Running late tomorrow");
    ASSERT_NO_FATAL_FAILURE(tapSegment(u"messagesFolders"_s, 2));
    ASSERT_TRUE(shows(u"messageRow_7108"_s));
    EXPECT_FALSE(item(u"messagesEditButton"_s)->isVisible()) << "the trash cannot be edited";
    snap(u"trash"_s);
    ASSERT_NO_FATAL_FAILURE(tapSegment(u"messagesFolders"_s, 0));
    ASSERT_TRUE(shows(u"messageRow_7101"_s));

    // The first message asks for the terms of use.
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"messagesComposeButton"_s));
    ASSERT_TRUE(shows(u"messagingTerms"_s));
    snap(u"terms"_s);
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"termsAcceptButton"_s));
    ASSERT_TRUE(shows(u"messageCompose"_s));
    EXPECT_FALSE(item(u"composeSendButton"_s)->isEnabled()) << "no recipient yet";
    EXPECT_TRUE(analyticsLogShows(R"("item_category":"Message Compose Screen")"));

    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"composeAddRecipient"_s));
    ASSERT_TRUE(shows(u"messageRecipients"_s));
    ASSERT_TRUE(shows(u"recipientSchedule_Café"_s));
    EXPECT_TRUE(analyticsLogShows(R"("item_category":"Message Recipients Screen")"));
    snap(u"recipients-schedules"_s);
    ASSERT_NO_FATAL_FAILURE(tapSegment(u"recipientsSegments"_s, 1));
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"recipientStaff_501"_s));
    snap(u"recipients-staff"_s);
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"recipientsDoneButton"_s));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !item(u"messageRecipients"_s) || !item(u"messageRecipients"_s)->isVisible(); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return item(u"RECIPIENT_FIELD"_s)->property("text").toString().endsWith(u"Maria Alvarez"_s); }, 5000));
    // A paste that would make the subject longer than 80 characters is refused whole; one that fits is taken.
    QQuickItem *subject = item(u"SUBJECT_FIELD"_s);
    ASSERT_TRUE(subject);
    subject->forceActiveFocus();
    QGuiApplication::clipboard()->setText(QString(81, u'a'));
    QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(subject->property("text").toString(), QString());
    QGuiApplication::clipboard()->setText(QString(80, u'a'));
    QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(subject->property("text").toString(), QString(80, u'a'));
    QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
    type(u"SUBJECT_FIELD"_s, u"Friday"_s);
    ASSERT_EQ(subject->property("text").toString(), u"Friday"_s);
    type(u"MESSAGE_BODY_FIELD"_s, u"Could I leave early"_s);
    snap(u"compose"_s);
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"composeSendButton"_s));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !item(u"messageCompose"_s) || !item(u"messageCompose"_s)->isVisible(); }, 20000));
    EXPECT_EQ(requestsTo(u"/kv/rest/message/sendMessage/"_s), 1);

    // The manager finds it in her inbox.
    const QByteArray inbox = testserver::demoMessageFolder(*testserver::demoMessages(server), 501, 0, 0, {}, 100);
    EXPECT_TRUE(inbox.contains("<subject>Friday</subject>")) << inbox.toStdString();
    ASSERT_NO_FATAL_FAILURE(tapSegment(u"messagesFolders"_s, 1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->rowModel().items().size() == 2; }, 20000));
    snap(u"sent"_s);
}

TEST_P(MessagesScreens, AShareableMessageIsSharedWithItsOwnTextAndOthersOfferNoShare)
{
    test::OpenedUrls mails(QStringLiteral("mailto"));
    ASSERT_NO_FATAL_FAILURE(openMessages(u"messages"_s));
    ASSERT_TRUE(shows(u"messageRow_7103"_s));
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"messageRow_7103"_s));
    ASSERT_TRUE(shows(u"messageDetail"_s));
    QQuickItem *share = item(u"messageShareButton"_s);
    EXPECT_TRUE(!share || !share->isVisible()) << "the swap request may not be shared";
    if (GetParam().idiom != UserInterfaceIdiom::pad)
        ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"messageDetailBack"_s));

    // The welcome may be: its share text, not its body, goes to the mail composer with its subject.
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"messageRow_7104"_s));
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"messageShareButton"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !mails.opened().isEmpty(); }, 5000));
    const QUrlQuery query(mails.opened().front());
    EXPECT_EQ(query.queryItemValue(u"subject"_s, QUrl::FullyDecoded), u"Welcome to the team"_s);
    EXPECT_EQ(query.queryItemValue(u"body"_s, QUrl::FullyDecoded),
        u"Our team welcomes Eric Chen at Kelvaro Demo Market. Hours & shifts: see the schedule."_s);
    snap(u"share"_s);
}

TEST_P(MessagesScreens, AFolderTheServerRefusesSaysSoAndAPullBringsItBack)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"messages"_s, false));
    // The sent items are refused until the server is back.
    auto down = std::make_shared<bool>(true);
    server.addRoute(
        testserver::Method::Get, u"/kv/rest/message/getmessages/1/0/(null)/100"_s,
        [down, srv = &server](const testserver::Request &) {
            if (*down)
                return testserver::Response::error(500, u"DOWN"_s, u"Down"_s);
            // The demo employee's sent items, as the demo store answers them.
            return testserver::Response::xml(
                testserver::demoMessageFolder(*testserver::demoMessages(*srv), 502, 1, 0, {}, 100));
        },
        testserver::TestServer::Access::Protected);
    ASSERT_TRUE(signIn());
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(messagesModule));
    ASSERT_TRUE(shows(u"messageRow_7101"_s));

    const auto bannerText = [&] {
        QQuickItem *shown = item(u"loadDataErrorDescription"_s);
        return shown && shown->isVisible() ? shown->property("text").toString() : QString();
    };
    EXPECT_TRUE(bannerText().isEmpty()) << "a fresh inbox shows no banner";
    ASSERT_NO_FATAL_FAILURE(tapSegment(u"messagesFolders"_s, 1));
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"alertButton_0"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !bannerText().isEmpty(); }, 10000)) << "a refused folder is no empty one";
    EXPECT_EQ(bannerText(), u"Pull Down to Refresh"_s) << "the sent items never loaded";
    EXPECT_EQ(folders()->loadDataErrorView()->height() > 0, GetParam().idiom != UserInterfaceIdiom::pad)
        << "a tablet opens the front's banner instead";
    EXPECT_FALSE(item(u"messagesEmpty"_s)->isVisible());
    snap(u"sent-refused"_s);

    *down = false;
    QQuickItem *list = item(u"messagesList"_s);
    ASSERT_TRUE(list);
    const QPoint from = list->mapToScene(QPointF(list->width() / 2, 40)).toPoint();
    QTest::mouseMove(window, from, 16);
    QTest::mousePress(window, Qt::LeftButton, {}, from, 16);
    for (int step = 1; step <= 12; ++step)
        QTest::mouseMove(window, from + QPoint(0, step * 20), 16);
    QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(0, 240), 16);
    ASSERT_TRUE(shows(u"messageRow_7106"_s));
    EXPECT_TRUE(QTest::qWaitFor([&] { return bannerText().isEmpty(); }, 10000));
}

// The manager works at the Market and the Outlet, whose people differ: the Outlet has the fixture's staff
// besides the demo's. A store switch from the title brings each store's own roster to the front, and once
// back at the Market the message recipients are its own people, not those the Outlet's roster had loaded.
TEST_P(MessagesScreens, AStoreSwitchBringsTheNewStoresRosterAndRecipients)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"messages-switch"_s, false));
    ASSERT_NO_FATAL_FAILURE(signInChoosingStore(u"Kelvaro Demo Market"_s, u"maria.manager"_s, u"Harbour-Demo-1"_s));
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(messagesMarketRosterModule));
    ASSERT_TRUE(shows(u"rosterModuleScreen"_s));

    // At the Outlet the roster is the older one, and it loads the Outlet's people.
    ASSERT_NO_FATAL_FAILURE(switchStoreFromTitle(u"Kelvaro Demo Outlet"_s));
    EXPECT_EQ(graph->sideMenu()->selectedModuleId(), messagesOutletRosterModule);
    ASSERT_TRUE(shows(u"olderRosterModuleScreen"_s)) << "the Market's roster stayed in front of the Outlet";
    const auto outletBook = [](const testserver::Request &r) {
        const auto session = testserver::AuthDirectory::splitSessionUser(r.user);
        return r.path == u"/kv/rest/contacts/getAllContactsBySchedule/"_s && session && session->second == 9300;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::ranges::any_of(server.requests(), outletBook); }, 20000));
    snap(u"switched-outlet-roster"_s);

    // From the library, which keeps no people, back to the Market, and a message to its people.
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(messagesLibraryModule));
    ASSERT_NO_FATAL_FAILURE(switchStoreFromScreenTitle(u"Kelvaro Demo Market"_s));
    EXPECT_EQ(graph->sideMenu()->selectedModuleId(), messagesLibraryModule);
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(messagesModule));
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"messagesComposeButton"_s));
    if (shows(u"messagingTerms"_s, 5000))
        ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"termsAcceptButton"_s));
    ASSERT_TRUE(shows(u"messageCompose"_s));
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"composeAddRecipient"_s));
    ASSERT_TRUE(shows(u"messageRecipients"_s));
    ASSERT_NO_FATAL_FAILURE(tapSegment(u"recipientsSegments"_s, 1));
    ASSERT_TRUE(shows(u"recipientStaff_503"_s)) << "Priya works at the Market";
    // Ann Berg works at the Outlet only.
    EXPECT_FALSE(item(u"recipientStaff_18"_s) && item(u"recipientStaff_18"_s)->isVisible())
        << "the recipients mix the Outlet's people with the Market's";
    snap(u"switched-market-recipients"_s);
}

TEST_P(MessagesScreens, SendersShowTheirPhotosAndALatePhotoStaysWithItsSender)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"messages-photos"_s, false));
    // Maria's photo waits until the test lets it go.
    // Shared with the route, which may still be asked after the test body.
    const auto held = std::make_shared<std::vector<testserver::Responder>>();
    server.addAsyncRoute(testserver::Method::Get, u"/kv/rest/demo/staff/{name}"_s,
        [held](const testserver::Request &, testserver::Responder answer) { held->push_back(std::move(answer)); });
    ASSERT_TRUE(signIn());
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(messagesModule));
    ASSERT_TRUE(shows(u"messageRow_7101"_s));
    ASSERT_TRUE(shows(u"messageRow_7103"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !held->empty(); }, 20000));
    EXPECT_TRUE(messagesShownPhoto(item(u"messagePhoto_7101"_s)).isEmpty()) << "the initials while it loads";

    // Maria's message opens with her photo still on its way; the next one is Priya's, who has none.
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"messageRow_7101"_s));
    ASSERT_TRUE(shows(u"messageDetail"_s));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return item(u"OPENED_MESSAGE_SENDER"_s)->property("text").toString().endsWith(u"Maria Alvarez"_s); },
        5000));
    // A phone steps down from the detail; a tablet's detail beside the list takes the next row.
    const bool pad = GetParam().idiom == UserInterfaceIdiom::pad;
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(pad ? u"messageRow_7103"_s : u"messageNext"_s));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return item(u"OPENED_MESSAGE_SENDER"_s)->property("text").toString().endsWith(u"Priya Nair"_s); }, 5000));
    const QByteArray photo = testserver::fixture(u"demo/photos/501.png"_s).value_or(QByteArray());
    for (const auto &answer : *held)
        answer.send(testserver::Response(200, photo, "image/png"));
    if (pad) {
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return messagesShownPhoto(item(u"messagePhoto_7101"_s)) == messagesMariasColour; }, 20000));
        EXPECT_EQ(messagesShownPhoto(item(u"messagePhoto_7104"_s)), messagesMariasColour);
        EXPECT_TRUE(messagesShownPhoto(item(u"messagePhoto_7103"_s)).isEmpty()) << "Priya has no photo";
    }
    QTest::qWait(300);
    EXPECT_TRUE(messagesShownPhoto(item(u"messageDetailPhoto"_s)).isEmpty())
        << "Maria's late photo stays off Priya's message";
    snap(u"detail-initials"_s);

    // Back on Maria's message, her photo is there at once.
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(pad ? u"messageRow_7101"_s : u"messagePrevious"_s));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return item(u"OPENED_MESSAGE_SENDER"_s)->property("text").toString().endsWith(u"Maria Alvarez"_s); },
        5000));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return messagesShownPhoto(item(u"messageDetailPhoto"_s)) == messagesMariasColour; }, 20000));
    snap(u"detail-photo"_s);
    if (!pad) {
        ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"messageDetailBack"_s));
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return messagesShownPhoto(item(u"messagePhoto_7101"_s)) == messagesMariasColour; }, 20000));
        EXPECT_TRUE(messagesShownPhoto(item(u"messagePhoto_7103"_s)).isEmpty()) << "Priya has no photo";
    }
    snap(u"inbox-photos"_s);

    // Pictures carry the client pod alone: never the session's token.
    int photos = 0;
    for (const auto &request : server.requests()) {
        if (!request.path.startsWith(u"/kv/rest/demo/staff/"_s))
            continue;
        ++photos;
        EXPECT_EQ(request.path, u"/kv/rest/demo/staff/501.png"_s);
        EXPECT_EQ(request.header("Client-Pod"), "pod-demo");
        EXPECT_FALSE(request.hasHeader("Authorization"));
    }
    EXPECT_GE(photos, 1);
}

TEST_P(MessagesScreens, ALinkOpensItsMessageWhereverItIsOrSaysItIsGone)
{
    ASSERT_NO_FATAL_FAILURE(openMessages(u"messages-link"_s));
    ASSERT_TRUE(shows(u"messageRow_7101"_s));
    MessagingMasterFolderViewController *controller = folders();
    ASSERT_TRUE(controller);
    ASSERT_TRUE(controller->revealFrontViewController());
    const auto follow = [&](qint64 messageId) {
        controller->revealFrontViewController()->setLinkCoordinator(QVariant::fromValue(
            DeepLinkingTransitionCoordinator(AppModule::messaging, DeepLinkingModule::newMessage, messageId)));
    };
    const auto opened = [&](const QString &recipId) {
        for (const auto &row : controller->rowModel().items())
            if (row.selected)
                return row.recipId == recipId && controller->detailShown();
        return false;
    };

    // From the sent items to the trash, where the only copy lies.
    ASSERT_NO_FATAL_FAILURE(tapSegment(u"messagesFolders"_s, 1));
    ASSERT_TRUE(shows(u"messageRow_7106"_s));
    follow(6105);
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->folder() == 2 && opened(u"7108"_s); }, 20000));
    ASSERT_TRUE(shows(u"messageDetail"_s));
    EXPECT_TRUE(controller->revealFrontViewController()->linkCoordinator().isNull()) << "the link is answered once";
    EXPECT_TRUE(QTest::qWaitFor([&] { return folderShown(2); }, 5000)) << "the folders show the trash";
    snap(u"link-trash"_s);

    // Back to the inbox for an unread one, which the opening marks read.
    follow(6102);
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->folder() == 0 && opened(u"7103"_s); }, 20000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return folderShown(0); }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return requestsTo(u"/kv/rest/message/status/7103/3001"_s) >= 1; }, 20000));

    // The user's own sent message is in neither folder.
    follow(6104);
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->alerts()->isVisible(); }, 20000));
    EXPECT_EQ(controller->alerts()->title(), u"Item no longer available"_s);
    EXPECT_EQ(controller->alerts()->message(), u"Message has been deleted"_s);
    snap(u"link-gone"_s);
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"alertButton_0"_s));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !controller->alerts()->isVisible(); }, 5000));
}

TEST_P(MessagesScreens, ASwipeDeletesOneMessageAndEditModeDeletesTheChosen)
{
    ASSERT_NO_FATAL_FAILURE(openMessages(u"messages-delete"_s));
    ASSERT_TRUE(shows(u"messageRow_7104"_s));
    MessagingMasterFolderViewController *controller = folders();
    ASSERT_TRUE(controller);
    ASSERT_EQ(shownIds(controller), (QStringList{u"7101"_s, u"7103"_s, u"7104"_s}));
    const bool pad = GetParam().idiom == UserInterfaceIdiom::pad;
    if (pad)
        ASSERT_TRUE(QTest::qWaitFor([&] { return selectedId(controller) == u"7101"_s; }, 5000));

    // A swipe to the left offers Delete; its tap removes just that row.
    ASSERT_NO_FATAL_FAILURE(swipeLeft(u"messageRow_7103"_s));
    ASSERT_TRUE(shows(u"messageSwipeDelete_7103"_s));
    snap(u"swiped"_s);
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"messageSwipeDelete_7103"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownIds(controller) == QStringList{u"7101"_s, u"7104"_s}; }, 20000));
    EXPECT_EQ(requestsTo(u"/kv/rest/message/delete/7103/"_s), 1);
    if (pad)
        EXPECT_TRUE(QTest::qWaitFor([&] { return selectedId(controller) == u"7104"_s; }, 5000))
            << "a tablet shows the message that took the deleted row, not " << selectedId(controller).toStdString();
    else
        EXPECT_FALSE(controller->detailShown());

    // A search gives way to edit mode, which works on the whole folder: Delete waits for a chosen row;
    // Select All and Delete empty the folder, which reloads.
    type(u"searchBarField"_s, u"welcome"_s);
    QTest::keyClick(window, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownIds(controller) == QStringList{u"7104"_s}; }, 20000));
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"messagesEditButton"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownIds(controller) == QStringList{u"7101"_s, u"7104"_s}; }, 20000));
    EXPECT_EQ(item(u"searchBarField"_s)->property("text").toString(), QString());
    ASSERT_TRUE(shows(u"messagesSelectAll"_s));
    EXPECT_EQ(item(u"messagesSelectAll"_s)->property("text").toString(), u"Select All"_s);
    ASSERT_TRUE(item(u"messagesDeleteChosen"_s)->isVisible());
    EXPECT_FALSE(item(u"messagesDeleteChosen"_s)->isEnabled()) << "nothing chosen yet";
    EXPECT_FALSE(item(u"messagesComposeButton"_s)->isVisible()) << "editing hides compose";
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"messagesSelectAll"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return item(u"messagesDeleteChosen"_s)->isEnabled(); }, 5000));
    snap(u"edit-all-chosen"_s);
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"messagesDeleteChosen"_s));
    ASSERT_TRUE(shows(u"messagesEmpty"_s));
    EXPECT_TRUE(shownIds(controller).isEmpty());
    EXPECT_EQ(requestsTo(u"/kv/rest/message/changestatusofmessages/7101,7104/3002/"_s), 1);
    EXPECT_FALSE(controller->editing());
    EXPECT_FALSE(item(u"messagesEditButton"_s)->isEnabled()) << "an empty folder has nothing to edit";

    // The trash offers no swipe delete.
    ASSERT_NO_FATAL_FAILURE(tapSegment(u"messagesFolders"_s, 2));
    ASSERT_TRUE(shows(u"messageRow_7108"_s));
    ASSERT_NO_FATAL_FAILURE(swipeLeft(u"messageRow_7108"_s));
    QTest::qWait(300);
    EXPECT_FALSE(item(u"messageSwipeDelete_7108"_s) && item(u"messageSwipeDelete_7108"_s)->isVisible());
    snap(u"trash-no-swipe"_s);
}

// The folder is pulled as the shell's older table lists are: an arrow turns in the gap above the rows over the last
// load's date, a finger that lifts with the rows 60 points down loads the folder again (59 loads nothing).
TEST_P(MessagesScreens, APullOfSixtyPointsLoadsTheFolderAgainAndFiftyNineDoesNot)
{
    ASSERT_NO_FATAL_FAILURE(openMessages(u"messages"_s));
    ASSERT_TRUE(shows(u"messageRow_7104"_s));
    MessagingMasterFolderViewController *controller = folders();
    ASSERT_TRUE(controller);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !controller->loadRequest()->isBusy(); }, 20000));
    const QString inbox = u"/kv/rest/message/getmessages/0/0/(null)/100"_s;
    QQuickItem *list = item(u"messagesList"_s);
    ASSERT_TRUE(list);
    ASSERT_TRUE(test::restsAtTop(list));
    QTest::qWait(1100);
    const auto arrowTurn = [&] { return test::refreshArrowTurn(list); };
    const auto updatedLine = [&] { return test::refreshUpdatedLine(list); };
    const int asked = requestsTo(inbox);

    ASSERT_TRUE(test::pullDownBy(window, list, 59, [&] {
        EXPECT_NEAR(arrowTurn(), 180.0 * 43 / 44, 1e-6);
        EXPECT_TRUE(updatedLine().startsWith(u"Updated "_s)) << updatedLine().toStdString();
    }));
    ASSERT_TRUE(test::restsAtTop(list));
    QTest::qWait(300);
    EXPECT_EQ(requestsTo(inbox), asked) << "59 points load nothing";

    ASSERT_TRUE(test::pullDownBy(window, list, 60, [&] { EXPECT_NEAR(arrowTurn(), 180.0, 1e-6); }));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return requestsTo(inbox) > asked && !controller->loadRequest()->isBusy(); }, 20000))
        << "60 points load the folder again";
    EXPECT_TRUE(test::restsAtTop(list));
    EXPECT_TRUE(shows(u"messageRow_7104"_s));
}

// The folder's refresh date follows each good load; a pull loads the first page again (a tablet then shows
// the newest message), a store switch does too, and the side menu opening over a search ends it.
TEST_P(MessagesScreens, APullLoadsTheFolderAgainAStoreSwitchTooAndTheSideMenuEndsASearch)
{
    ASSERT_NO_FATAL_FAILURE(openMessages(u"messages"_s));
    ASSERT_TRUE(shows(u"messageRow_7104"_s));
    MessagingMasterFolderViewController *controller = folders();
    ASSERT_TRUE(controller);
    const bool pad = GetParam().idiom == UserInterfaceIdiom::pad;
    const QString inbox = u"/kv/rest/message/getmessages/0/0/(null)/100"_s;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !controller->loadRequest()->isBusy(); }, 20000));
    ASSERT_TRUE(controller->lastUpdated().isValid()) << "the refresh control dates the last load";
    const QDateTime firstLoad = controller->lastUpdated();
    EXPECT_EQ(item(u"messagesList"_s)->property("updatedDate").toDateTime(), firstLoad);

    // A tablet shows the message tapped; after a pull, the newest again.
    if (pad) {
        ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"messageRow_7104"_s));
        ASSERT_TRUE(QTest::qWaitFor([&] { return controller->selectedIndex() == 2; }, 10000));
    }
    const int asked = requestsTo(inbox);
    QQuickItem *list = item(u"messagesList"_s);
    ASSERT_TRUE(list);
    QTest::qWait(1100);
    const QPoint from = list->mapToScene(QPointF(list->width() / 2, 40)).toPoint();
    QTest::mouseMove(window, from, 16);
    QTest::mousePress(window, Qt::LeftButton, {}, from, 16);
    for (int step = 1; step <= 12; ++step)
        QTest::mouseMove(window, from + QPoint(0, step * 20), 16);
    QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(0, 240), 16);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return requestsTo(inbox) > asked && !controller->loadRequest()->isBusy(); }, 20000));
    EXPECT_GT(controller->lastUpdated(), firstLoad);
    if (pad)
        EXPECT_TRUE(QTest::qWaitFor([&] { return controller->selectedIndex() == 0; }, 10000))
            << "the pull left message " << controller->selectedIndex() << " beside the list";

    // A store switch makes the screen afresh, which loads the new store's folder.
    const int beforeSwitch = requestsTo(inbox);
    const QPointer<MessagingMasterFolderViewController> before(controller);
    NotificationCenter::defaultCenter().post(ShellNotifications::revealFrontDidStoreChanged());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            controller = before ? nullptr : folders();
            return requestsTo(inbox) > beforeSwitch && controller && controller->loaded()
                && !controller->loadRequest()->isBusy();
        },
        20000))
        << "the old store's folder stayed";
    ASSERT_TRUE(shows(u"messageRow_7104"_s));

    // A search, then the menu button: the search ends and the whole folder is back.
    type(u"searchBarField"_s, u"welcome"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->rowModel().items().size() == 1; }, 20000));
    EXPECT_EQ(controller->searchTerm(), u"welcome"_s);
    RevealContainer *container = graph->sideMenu()->revealViewController();
    // A tablet's taps on the list may have widened it: the menu opens from the front at rest.
    ASSERT_NO_FATAL_FAILURE(setMenuOpen(container, false));
    EXPECT_EQ(controller->searchTerm(), u"welcome"_s);
    ASSERT_NO_FATAL_FAILURE(setMenuOpen(container, true));
    EXPECT_TRUE(QTest::qWaitFor([&] { return controller->searchTerm().isEmpty(); }, 5000));
    EXPECT_EQ(item(u"searchBarField"_s)->property("text").toString(), QString());
    EXPECT_TRUE(QTest::qWaitFor([&] { return controller->rowModel().items().size() > 1; }, 20000));
    ASSERT_NO_FATAL_FAILURE(setMenuOpen(container, false));
    snap(u"search-ended-by-menu"_s);

    // A compose screen closed without sending loads the folder again too.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !controller->loadRequest()->isBusy(); }, 20000));
    const int beforeCompose = requestsTo(inbox);
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"messagesComposeButton"_s));
    if (shows(u"messagingTerms"_s, 5000))
        ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"termsAcceptButton"_s));
    ASSERT_TRUE(shows(u"messageCompose"_s));
    EXPECT_EQ(requestsTo(inbox), beforeCompose);
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"composeCancelButton"_s));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return requestsTo(inbox) > beforeCompose && !controller->loadRequest()->isBusy(); }, 20000));
    EXPECT_EQ(controller->compose(), nullptr);
}

// An unread message opened loses its unread mark once the server has it as read: the mark fades out over
// half a second rather than vanishing.
TEST_P(MessagesScreens, AnOpenedUnreadMessageLosesItsMarkWithAFade)
{
    ASSERT_NO_FATAL_FAILURE(openMessages(u"messages"_s));
    ASSERT_TRUE(shows(u"messageUnread_7103"_s));
    QQuickItem *mark = item(u"messageUnread_7103"_s);
    ASSERT_TRUE(mark);
    EXPECT_DOUBLE_EQ(mark->opacity(), 1.0);
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"messageRow_7103"_s));
    // Sampled on every frame: the mark is seen half faded before it goes.
    bool halfFaded = false;
    const bool gone = QTest::qWaitFor(
        [&] {
            halfFaded = halfFaded || (mark->isVisible() && mark->opacity() > 0.05 && mark->opacity() < 0.95);
            return !mark->isVisible();
        },
        20000);
    ASSERT_TRUE(gone) << "the mark stayed";
    EXPECT_TRUE(halfFaded) << "the mark vanished without fading";
    EXPECT_EQ(requestsTo(u"/kv/rest/message/status/7103/3001"_s), 1);
    EXPECT_DOUBLE_EQ(mark->opacity(), 1.0) << "ready for the next unread message the row draws";
}

// Edit mode gives way to a search: a tap into the search field ends it, with nothing chosen left.
TEST_P(MessagesScreens, ATapIntoTheSearchFieldEndsEditMode)
{
    ASSERT_NO_FATAL_FAILURE(openMessages(u"messages"_s));
    ASSERT_TRUE(shows(u"messageRow_7104"_s));
    MessagingMasterFolderViewController *controller = folders();
    ASSERT_TRUE(controller);
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"messagesEditButton"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->editing(); }, 5000));
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"messagesSelectAll"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->chosenCount() == 3; }, 5000));
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"searchBarField"_s));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !controller->editing(); }, 5000)) << "edit mode stayed";
    EXPECT_EQ(controller->chosenCount(), 0);
    EXPECT_FALSE(item(u"messagesDeleteChosen"_s)->isVisible());

    // While the search is typed Edit waits; Return searches at once and gives it back, as Cancel does.
    QQuickItem *edit = item(u"messagesEditButton"_s);
    EXPECT_FALSE(edit->isEnabled()) << "Edit offered while the search is typed";
    type(u"searchBarField"_s, u"welcome"_s);
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return controller->searchTerm() == u"welcome"_s; }, 200))
        << "Return waited for the typing pause";
    EXPECT_TRUE(QTest::qWaitFor([&] { return edit->isEnabled(); }, 5000)) << "Edit stayed off after the search";
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"searchBarField"_s));
    EXPECT_FALSE(edit->isEnabled());
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return edit->isEnabled(); }, 5000)) << "Edit stayed off after Cancel";
}

// A rightward swipe over the message slides the front right to the menu, as the menu button does: on a
// tablet where the message sits beside the list too. The message's own buttons still take their taps.
TEST_P(MessagesScreens, ASwipeRightOverTheMessageShowsTheMenu)
{
    ASSERT_NO_FATAL_FAILURE(openMessages(u"messages"_s));
    ASSERT_TRUE(shows(u"messageRow_7104"_s));
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"messageRowOpen_7104"_s));
    ASSERT_TRUE(shows(u"OPENED_MESSAGE_MESSAGE_BODY"_s));
    RevealContainer *container = graph->sideMenu()->revealViewController();
    const auto at = [&](RevealContainer::Position position) {
        return QTest::qWaitFor([&] { return !container->isMoving() && container->isAt(position); }, 5000);
    };
    ASSERT_TRUE(at(RevealContainer::Position::Resting));

    QQuickItem *body = item(u"OPENED_MESSAGE_MESSAGE_BODY"_s);
    const auto swipe = [&](int dx) {
        const QPoint from = body->mapToScene(QPointF(body->width() / 2, 10)).toPoint();
        QTest::mouseMove(window, from, 16);
        QTest::mousePress(window, Qt::LeftButton, {}, from, 16);
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(window, from + QPoint(step * dx / 10, 0), 16);
        QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(dx, 0), 16);
    };
    // Leftward nothing moves.
    swipe(-150);
    EXPECT_TRUE(at(RevealContainer::Position::Resting));
    swipe(150);
    EXPECT_TRUE(at(RevealContainer::Position::Open)) << "the rightward swipe left the front";
    ASSERT_NO_FATAL_FAILURE(setMenuOpen(container, false));
    // The message's own buttons still take their taps.
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"messageDeleteButton"_s));
    EXPECT_TRUE(QTest::qWaitFor([&] { return requestsTo(u"/kv/rest/message/delete/7104/"_s) == 1; }, 20000));
}

// The roster's Message button leads through the same terms of use as the message centre, on the app's
// sheet: declined, nothing opens and they are asked again; accepted, the compose screen opens to that
// coworker once the terms are gone, and the next message skips them.
TEST_P(MessagesScreens, TheRostersMessageButtonAsksTheTermsThenComposesToTheCoworker)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"messages-roster"_s, false));
    ASSERT_NO_FATAL_FAILURE(signInChoosingStore(u"Kelvaro Demo Market"_s, u"maria.manager"_s, u"Harbour-Demo-1"_s));
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(messagesMarketRosterModule));
    ASSERT_TRUE(shows(u"rosterModuleScreen"_s));
    // The first coworker's row the roster shows opens his contact buttons.
    const std::function<QQuickItem *(QQuickItem *)> firstRow = [&](QQuickItem *root) -> QQuickItem * {
        if (!root || !root->isVisible())
            return nullptr;
        if (root->objectName().startsWith(u"rosterRow "_s))
            return root;
        for (QQuickItem *child : root->childItems())
            if (QQuickItem *found = firstRow(child))
                return found;
        return nullptr;
    };
    QQuickItem *row = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (row = firstRow(window->contentItem())) != nullptr; }, 20000));
    QTest::qWait(400);
    tapWhenDrawn(row);
    ASSERT_TRUE(shows(u"rosterMessageButton"_s));
    for (int attempt = 0; attempt < 2; ++attempt) {
        ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"rosterMessageButton"_s));
        ASSERT_TRUE(shows(u"messagingTerms"_s)) << "attempt " << attempt;
        ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"termsDeclineButton"_s));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !graph->navigator().sheetPresented(); }, 5000));
        QTest::qWait(600);
        EXPECT_FALSE(item(u"messageCompose"_s) && item(u"messageCompose"_s)->isVisible());
    }
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"rosterMessageButton"_s));
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"termsAcceptButton"_s));
    ASSERT_TRUE(shows(u"messageCompose"_s));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !item(u"RECIPIENT_FIELD"_s)->property("text").toString().isEmpty(); }, 5000))
        << "the coworker is not named as the recipient";
    snap(u"roster-compose"_s);
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"composeCancelButton"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !graph->navigator().sheetPresented(); }, 5000));
    QTest::qWait(600);
    // Accepted once: straight to the compose screen.
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"rosterMessageButton"_s));
    ASSERT_TRUE(shows(u"messageCompose"_s));
    EXPECT_FALSE(item(u"messagingTerms"_s) && item(u"messagingTerms"_s)->isVisible());
}

// The older roster's Message button takes the same road: the terms on the app's sheet, then the compose
// screen to that coworker.
TEST_P(MessagesScreens, TheOlderRostersMessageButtonAsksTheTermsThenComposesToTheCoworker)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"messages-older-roster"_s, false));
    ASSERT_NO_FATAL_FAILURE(signInChoosingStore(u"Kelvaro Demo Outlet"_s, u"maria.manager"_s, u"Harbour-Demo-1"_s));
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(messagesOutletRosterModule));
    ASSERT_TRUE(shows(u"olderRosterModuleScreen"_s));
    const std::function<QQuickItem *(QQuickItem *)> firstRow = [&](QQuickItem *root) -> QQuickItem * {
        if (!root || !root->isVisible())
            return nullptr;
        // A phone lists the day's people, a tablet draws them on its chart.
        const QString rowName
            = GetParam().idiom == UserInterfaceIdiom::pad ? u"olderRosterChartRow "_s : u"olderRosterRow "_s;
        if (root->objectName().startsWith(rowName) && root->objectName().contains(u"shift:"_s))
            return root;
        for (QQuickItem *child : root->childItems())
            if (QQuickItem *found = firstRow(child))
                return found;
        return nullptr;
    };
    QQuickItem *row = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (row = firstRow(window->contentItem())) != nullptr; }, 20000));
    QTest::qWait(400);
    tapWhenDrawn(row);
    // The tablet opens the coworker's details, with its own Message button.
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(
        GetParam().idiom == UserInterfaceIdiom::pad ? u"olderRosterDetailMessage"_s : u"olderRosterMessageButton"_s));
    ASSERT_TRUE(shows(u"messagingTerms"_s)) << "the terms never came";
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"termsAcceptButton"_s));
    ASSERT_TRUE(shows(u"messageCompose"_s));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !item(u"RECIPIENT_FIELD"_s)->property("text").toString().isEmpty(); }, 5000))
        << "the coworker is not named as the recipient";
}

// An empty inbox after a good load fills the list with the messaging empty state; its button writes a
// message, through the terms of use the first time.
TEST_P(MessagesScreens, AnEmptyInboxShowsTheMessagingEmptyStateWhoseButtonComposes)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"messages-empty"_s, false));
    server.addRoute(
        testserver::Method::Get, u"/kv/rest/message/getmessages/0/0/(null)/100"_s,
        [srv = &server](const testserver::Request &) {
            // A term nothing holds: the demo employee's inbox, empty.
            return testserver::Response::xml(testserver::demoMessageFolder(
                *testserver::demoMessages(*srv), 502, 0, 0, u"no such words anywhere"_s, 100));
        },
        testserver::TestServer::Access::Protected);
    ASSERT_TRUE(signIn());
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(messagesModule));
    ASSERT_TRUE(shows(u"messagesEmptyState"_s));
    EXPECT_TRUE(shows(u"emptyStateIllustration"_s));
    EXPECT_TRUE(item(u"emptyStateTitle"_s)->property("text").toString().startsWith(u"Say hi"_s));
    EXPECT_GE(item(u"messagesEmpty"_s)->height(), item(u"messagesList"_s)->height() - 1)
        << "the empty row fills the list";
    EXPECT_FALSE(item(u"messagesNoMatch"_s)->isVisible());
    snap(u"empty-inbox"_s);
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"emptyStateButton"_s));
    ASSERT_TRUE(shows(u"messagingTerms"_s)) << "the first message waits for the terms";
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"termsAcceptButton"_s));
    ASSERT_TRUE(shows(u"messageCompose"_s));
}

// The chooser's coworkers show their photos, the initials for one without.
TEST_P(MessagesScreens, TheChoosersCoworkersShowTheirPhotos)
{
    ASSERT_NO_FATAL_FAILURE(openMessages(u"messages-chooser-photos"_s));
    ASSERT_TRUE(shows(u"messageRow_7101"_s));
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"messagesComposeButton"_s));
    if (shows(u"messagingTerms"_s, 5000))
        ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"termsAcceptButton"_s));
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"composeAddRecipient"_s));
    ASSERT_TRUE(shows(u"messageRecipients"_s));
    ASSERT_NO_FATAL_FAILURE(tapSegment(u"recipientsSegments"_s, 1));
    ASSERT_TRUE(shows(u"recipientStaff_501"_s));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return messagesShownPhoto(item(u"recipientPhoto_501"_s)) == messagesMariasColour; }, 20000));
    ASSERT_TRUE(shows(u"recipientStaff_503"_s));
    EXPECT_TRUE(messagesShownPhoto(item(u"recipientPhoto_503"_s)).isEmpty()) << "Priya has no photo";
    snap(u"recipients-photos"_s);
}

// A store without a schedule module offers the coworkers alone, with no segments; Done takes the choice and
// Cancel leaves the draft's recipients as they were.
TEST_P(MessagesScreens, WithoutAScheduleModuleTheChooserOffersTheCoworkersAlone)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"messages-chooser-staff"_s, false));
    testserver::AuthDirectory *directory = &testserver::AuthDirectory::ensure(server);
    server.addRoute(
        testserver::Method::Get, u"/kv/rest/client/info"_s,
        [directory](const testserver::Request &request) {
            QJsonObject profile = directory->storeProfile(request.user).value_or(QJsonObject());
            QJsonArray modules = profile.value(u"mobileModules"_s).toArray();
            for (qsizetype i = modules.size() - 1; i >= 0; --i)
                if (modules.at(i).toString() == u"MY_SCHEDULE"_s || modules.at(i).toString() == u"MY_SCHEDULE_V1"_s)
                    modules.removeAt(i);
            profile.insert(u"mobileModules"_s, modules);
            return testserver::Response::json(profile);
        },
        testserver::TestServer::Access::Protected);
    ASSERT_TRUE(signIn());
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(messagesModule));
    ASSERT_TRUE(shows(u"messageRow_7101"_s));
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"messagesComposeButton"_s));
    if (shows(u"messagingTerms"_s, 5000))
        ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"termsAcceptButton"_s));
    const auto openChooser = [&] {
        ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"composeAddRecipient"_s));
        ASSERT_TRUE(shows(u"messageRecipients"_s));
    };
    const auto chooserClosed = [&] {
        return QTest::qWaitFor(
            [&] { return !item(u"messageRecipients"_s) || !item(u"messageRecipients"_s)->isVisible(); }, 5000);
    };
    ASSERT_NO_FATAL_FAILURE(openChooser());
    ASSERT_TRUE(shows(u"recipientStaff_501"_s)) << "the coworkers come first";
    EXPECT_FALSE(item(u"recipientsSegments"_s)->isVisible());
    EXPECT_FALSE(item(u"recipientSchedule_Café"_s) && item(u"recipientSchedule_Café"_s)->isVisible());
    snap(u"recipients-staff-only"_s);
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"recipientStaff_501"_s));
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"recipientsDoneButton"_s));
    ASSERT_TRUE(chooserClosed());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return item(u"RECIPIENT_FIELD"_s)->property("text").toString().endsWith(u"Maria Alvarez"_s); }, 5000));
    const QString chosen = item(u"RECIPIENT_FIELD"_s)->property("text").toString();

    // Priya chosen and then cancelled: the draft keeps Maria alone.
    ASSERT_NO_FATAL_FAILURE(openChooser());
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"recipientStaff_503"_s));
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"recipientsCancelButton"_s));
    ASSERT_TRUE(chooserClosed());
    QTest::qWait(300);
    EXPECT_EQ(item(u"RECIPIENT_FIELD"_s)->property("text").toString(), chosen);
    EXPECT_FALSE(chosen.contains(u"Priya"_s));
}

// The module records the folder screen it opens on, besides the list's own screen.
TEST_P(MessagesScreens, OpeningTheModuleRecordsTheFolderScreen)
{
    ASSERT_NO_FATAL_FAILURE(openMessages(u"messages-folder-screen"_s));
    ASSERT_TRUE(shows(u"messageRow_7101"_s));
    EXPECT_TRUE(analyticsLogShows(R"("item_category":"Message Folder Screen")"));
}

// A failed trash reload still looks for the linked message in what the folders hold: the inbox's opens.
TEST_P(MessagesScreens, ALinkFollowsThroughAFailedTrashReload)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"messages-link-refused"_s, false));
    server.addRoute(
        testserver::Method::Get, u"/kv/rest/message/getmessages/2/0/(null)/100"_s,
        [](const testserver::Request &) { return testserver::Response::error(500, u"DOWN"_s, u"Down"_s); },
        testserver::TestServer::Access::Protected);
    ASSERT_TRUE(signIn());
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(messagesModule));
    ASSERT_TRUE(shows(u"messageRow_7101"_s));
    MessagingMasterFolderViewController *controller = folders();
    ASSERT_TRUE(controller && controller->revealFrontViewController());
    ASSERT_NO_FATAL_FAILURE(tapSegment(u"messagesFolders"_s, 1));
    ASSERT_TRUE(shows(u"messageRow_7106"_s));
    const int trashLoads = requestsTo(u"/kv/rest/message/getmessages/2/0/(null)/100"_s);
    controller->revealFrontViewController()->setLinkCoordinator(QVariant::fromValue(
        DeepLinkingTransitionCoordinator(AppModule::messaging, DeepLinkingModule::newMessage, 6102)));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (const auto &row : controller->rowModel().items())
                if (row.selected)
                    return controller->folder() == 0 && row.recipId == u"7103"_s && controller->detailShown();
            return false;
        },
        20000));
    EXPECT_GT(requestsTo(u"/kv/rest/message/getmessages/2/0/(null)/100"_s), trashLoads) << "the trash was asked";
    EXPECT_TRUE(controller->revealFrontViewController()->linkCoordinator().isNull());
}

// Deleting from the detail's trash button shows the message that took the deleted row, on a phone too; the
// last message gone, the folder reloads and a phone leaves the detail.
TEST_P(MessagesScreens, TheDetailsTrashButtonShowsTheNextMessageUntilTheFolderIsEmpty)
{
    ASSERT_NO_FATAL_FAILURE(openMessages(u"messages-detail-delete"_s));
    ASSERT_TRUE(shows(u"messageRow_7104"_s));
    MessagingMasterFolderViewController *controller = folders();
    ASSERT_TRUE(controller);
    const auto opened = [&](const QString &recipId) {
        for (const auto &row : controller->rowModel().items())
            if (row.selected)
                return row.recipId == recipId && controller->detailShown();
        return false;
    };
    ASSERT_EQ(shownIds(controller), (QStringList{u"7101"_s, u"7103"_s, u"7104"_s}));
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"messageRow_7103"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened(u"7103"_s); }, 5000));
    ASSERT_TRUE(shows(u"messageDeleteButton"_s));

    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"messageDeleteButton"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownIds(controller) == QStringList{u"7101"_s, u"7104"_s}; }, 20000));
    EXPECT_EQ(requestsTo(u"/kv/rest/message/delete/7103/"_s), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return opened(u"7104"_s); }, 5000)) << "the next message takes its place";
    ASSERT_TRUE(shows(u"messageDetail"_s));
    snap(u"detail-deleted-next"_s);

    // The last row gone, the one above it is shown.
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"messageDeleteButton"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownIds(controller) == QStringList{u"7101"_s}; }, 20000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return opened(u"7101"_s); }, 5000));

    // The folder emptied: it reloads from its newest message, and a phone steps back to the list.
    const int loads = requestsTo(u"/kv/rest/message/getmessages/0/0/(null)/100"_s);
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"messageDeleteButton"_s));
    ASSERT_TRUE(shows(u"messagesEmpty"_s));
    EXPECT_GT(requestsTo(u"/kv/rest/message/getmessages/0/0/(null)/100"_s), loads);
    EXPECT_FALSE(controller->detailShown());
    // An empty folder keeps its Edit button, which has nothing to edit.
    ASSERT_TRUE(item(u"messagesEditButton"_s));
    EXPECT_TRUE(item(u"messagesEditButton"_s)->isVisible());
    EXPECT_FALSE(item(u"messagesEditButton"_s)->isEnabled());
}

// A swipe delete spins the front until the server answers; one the server refuses keeps the list as it was.
TEST_P(MessagesScreens, ADeleteSpinsUntilAnsweredAndARefusedOneKeepsTheList)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"messages-delete-refused"_s, false));
    // Shared with the route, which may still be asked after the test body.
    const auto held = std::make_shared<std::vector<testserver::Responder>>();
    server.addAsyncRoute(testserver::Method::Get, u"/kv/rest/message/delete/7103/"_s,
        [held](const testserver::Request &, testserver::Responder answer) { held->push_back(std::move(answer)); });
    ASSERT_TRUE(signIn());
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(messagesModule));
    ASSERT_TRUE(shows(u"messageRow_7104"_s));
    MessagingMasterFolderViewController *controller = folders();
    ASSERT_TRUE(controller && controller->revealFrontViewController());
    RevealFrontViewController *front = controller->revealFrontViewController();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !front->isRefreshing(); }, 5000));

    ASSERT_NO_FATAL_FAILURE(swipeLeft(u"messageRow_7103"_s));
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"messageSwipeDelete_7103"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !held->empty(); }, 20000));
    EXPECT_TRUE(front->isRefreshing());
    EXPECT_TRUE(shows(u"frontSpinner"_s, 5000));
    snap(u"delete-spinning"_s);
    for (const auto &answer : *held)
        answer.send(testserver::Response::error(500, u"DOWN"_s, u"Down"_s));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !front->isRefreshing(); }, 20000));
    if (shows(u"alertButton_0"_s, 5000))
        ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"alertButton_0"_s));
    QStringList ids;
    for (const auto &row : controller->rowModel().items())
        ids.append(row.recipId);
    EXPECT_EQ(ids, (QStringList{u"7101"_s, u"7103"_s, u"7104"_s})) << "a refused delete changes nothing";
}

// A linked message's row is brought to the top of a list too short to show it.
TEST_P(MessagesScreens, ALinkedMessagesRowComesIntoView)
{
    ASSERT_NO_FATAL_FAILURE(openMessages(u"messages-link-scroll"_s));
    ASSERT_TRUE(shows(u"messageRow_7104"_s));
    MessagingMasterFolderViewController *controller = folders();
    ASSERT_TRUE(controller && controller->revealFrontViewController());
    auto *list = qobject_cast<QQuickItem *>(item(u"messagesList"_s));
    ASSERT_TRUE(list);
    // Room for one row and a half.
    const int chrome = window->height() - int(list->height());
    window->resize(window->width(), chrome + 100);
    ASSERT_TRUE(QTest::qWaitFor([&] { return qRound(list->height()) == 100; }, 5000));
    ASSERT_EQ(list->property("contentY").toReal(), 0.0);

    controller->revealFrontViewController()->setLinkCoordinator(QVariant::fromValue(
        DeepLinkingTransitionCoordinator(AppModule::messaging, DeepLinkingModule::newMessage, 6103)));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (const auto &row : controller->rowModel().items())
                if (row.selected)
                    return row.recipId == u"7104"_s && controller->detailShown();
            return false;
        },
        20000));
    QQuickItem *row = item(u"messageRow_7104"_s);
    ASSERT_TRUE(row);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const QRectF inList = row->mapRectToItem(list, QRectF(0, 0, row->width(), row->height()));
            return inList.top() >= -0.5 && inList.bottom() <= list->height() + 0.5;
        },
        5000))
        << "the list stays at " << list->property("contentY").toReal();
}

// One Reply button: its menu offers reply, reply to all and forward, an action sheet on a phone and the shared
// popover menu of 272 by 132 points on a tablet; a choice closes the menu and composes the answer it names.
TEST_P(MessagesScreens, TheReplyButtonsMenuOffersReplyReplyAllAndForward)
{
    ASSERT_NO_FATAL_FAILURE(openMessages(u"messages-reply-menu"_s));
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"messageRow_7103"_s));
    ASSERT_TRUE(shows(u"messageDetail"_s));
    const auto visible = [&](const QString &name) {
        QQuickItem *found = item(name);
        return found && found->isVisible();
    };
    EXPECT_FALSE(visible(u"messageReplyAllButton"_s)) << "no separate reply-all and forward buttons";
    EXPECT_FALSE(visible(u"messageForwardButton"_s));

    const bool pad = GetParam().idiom == UserInterfaceIdiom::pad;
    const auto rowName = [&](int row) {
        if (pad)
            return u"popoverMenuRow_%1"_s.arg(row);
        return QStringList{u"OPENED_MESSAGE_REPLY_MENU_BUTTON"_s, u"messageReplyAllButton"_s, u"messageForwardButton"_s}
            .at(row);
    };
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"messageReplyButton"_s));
    ASSERT_TRUE(shows(u"messageReplyMenu"_s));
    QStringList rows;
    for (int row = 0; row < 3; ++row)
        rows << (visible(rowName(row)) ? item(rowName(row))->property("text").toString() : QString());
    EXPECT_EQ(rows, (QStringList{u"Reply"_s, u"Reply All"_s, u"Forward"_s}));
    if (pad) {
        EXPECT_EQ(item(u"messageReplyMenu"_s)->width(), 272);
        EXPECT_EQ(item(u"messageReplyMenu"_s)->height(), 132);
        // A tap on the button again, outside the menu, closes it.
        test::tap(window, item(u"messageReplyButton"_s));
    } else {
        ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"messageReplyMenuCancel"_s));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !visible(u"messageReplyMenu"_s); }, 5000));
    EXPECT_FALSE(visible(u"messageCompose"_s));
    snap(u"reply-menu"_s);

    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"messageReplyButton"_s));
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(rowName(1)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !visible(u"messageReplyMenu"_s); }, 5000));
    // The first answer asks for the terms of use.
    ASSERT_TRUE(shows(u"messagingTerms"_s));
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"termsAcceptButton"_s));
    ASSERT_TRUE(shows(u"messageCompose"_s));
    EXPECT_TRUE(showsText(item(u"messageCompose"_s), u"Reply All"_s));
    EXPECT_TRUE(item(u"SUBJECT_FIELD"_s)->property("text").toString().startsWith(u"Re: "_s))
        << item(u"SUBJECT_FIELD"_s)->property("text").toString().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, MessagesScreens, testing::Values(test::phoneLayout, test::tabletLayout), test::screenLayoutName);

} // namespace
} // namespace kv
