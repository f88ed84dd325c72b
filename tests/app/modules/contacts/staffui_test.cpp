// Drives the real app offscreen against the demo store: the demo employee opens Staff from the side menu,
// finds his coworkers in sections by letter, narrows them with a two-word search, opens one and calls,
// texts and e-mails her through the desktop's handlers, and writes her a message behind the terms of use.
// In a store too large for one screen, a letter of the index brings its own section to the top, and a
// reload leaves the open person readable. People with a photo show it in their row and detail (asked with
// the client pod only), a photo that comes late never lands on the detail of the next person, and photos
// whose server cannot be reached give one notice, not one each. The book loads under the front's spinner; the
// side menu, the search bar's Cancel and its Search key end or keep a search as a user expects; a pull of 60 points
// reloads, and a stale failed load opens the banner. The detail's rows carry their pictures, and a real photo opens
// full screen.

#include "app/main/demoappscreentest.h"
#include "app/support/heldroute.h"
#include "app/modules/myschedule/road/daydetailsurlrecorder.h"

#include "contacts/staffviewcontroller.h"
#include "messages/messagingcomposeviewcontroller.h"

#include "mobilecore/util/defaultsstore.h"
#include "mobilecore/util/userdefaults.h"
#include "support/pinnedmoment.h"
#include "testserver/fixtures.h"
#include "testserver/routes/authdirectory.h"
#include "testserver/routes/demomessages.h"
#include "testserver/routes/olderroad.h"

#include "uicomponents/alerts/alertpresenter.h"
#include "uicore/editors/commonimageviewcontroller.h"
#include "uicore/reveal/revealfrontviewcontroller.h"
#include "uicomponents/images/cachedasyncimageloader.h"
#include "kvkit/uicomponents/quickscene.h"

#include <QAbstractItemModelTester>
#include <QColor>
#include <QDir>
#include <QFont>
#include <QFile>
#include <QStandardPaths>
#include <QTcpSocket>

#include <memory>
#include <optional>
#include <vector>

namespace kv {
namespace {

using namespace Qt::StringLiterals;

constexpr int staffModule = 16;
const QString staffBookPath = u"/kv/rest/contacts/getAllContactsBySchedule/"_s;
const QString staffPhotoRoute = u"/kv/rest/demo/staff/{name}"_s;
// The demo photos' background colours: Maria Alvarez and Lena Hoffmann.
const QString staffMariasColour = u"#2a9d8f"_s;
const QString staffLenasColour = u"#e99628"_s;

/** The colour of the photo an avatar shows (a corner of its picture); empty while it shows the grey avatar. */
QString staffShownPhoto(QQuickItem *avatar)
{
    if (!avatar || !avatar->property("showsPhoto").toBool())
        return {};
    QQuickItem *canvas = test::findItem(avatar, u"cachedAsyncImageCanvas"_s);
    const auto *loader = canvas ? canvas->property("loader").value<CachedAsyncImageLoader *>() : nullptr;
    return loader && !loader->image().isNull() ? QColor(loader->image().pixel(4, 4)).name() : QString();
}

class StaffScreen : public test::DemoAppScreenTest {
protected:
    [[nodiscard]] StaffViewController *staff() const
    {
        QQuickItem *screen = item(u"staffModuleScreen"_s);
        return screen ? screen->property("controller").value<StaffViewController *>() : nullptr;
    }

    void snap(const QString &name)
    {
        QTest::qWait(500);
        picture(u"contacts"_s, u"staff-"_s + name);
    }

    /** The demo's contact book with `added` contact elements at its end. */
    void serveStaffBookAdding(const QByteArray &added)
    {
        server.addRoute(
            testserver::Method::Get, staffBookPath,
            [host = &server, added](const testserver::Request &request) {
                if (auto refused = testserver::unlessHeader(request, "Content-type", "text/xml"))
                    return *refused;
                if (auto refused = testserver::unlessUsersPod(testserver::AuthDirectory::ensure(*host), request))
                    return *refused;
                QByteArray book = testserver::demoContactsXml(*host).value_or(QByteArray());
                book.replace(QByteArrayView("</envelope>"), QByteArray(added + "</envelope>"));
                return testserver::Response::xml(book);
            },
            testserver::TestServer::Access::Protected);
    }

    /** The demo's contact book with coworkers added under letters it lacks, two each: longer than a screen. */
    void serveLargeStaffBook()
    {
        QByteArray added;
        int id = 9601;
        for (const char *first : {"Bea", "Bruno", "Cleo", "Cyrus", "Dana", "Dario", "Fay", "Felix", "Gus", "Greta",
                 "Hana", "Hugo", "Ida", "Igor", "Kai", "Kira", "Nadia", "Nils", "Olga", "Omar", "Rhea", "Rolf", "Uma",
                 "Ugo", "Vera", "Viktor", "Wes", "Wanda"})
            added += "<contact id=\"" + QByteArray::number(id++) + "\" firstName=\"" + first
                + "\" lastName=\"Extra\" sharedRole=\"true\" active=\"true\" phone=\"(207)555-0199\"/>";
        serveStaffBookAdding(added);
    }

    /** How far below the list's top edge an item of the list is drawn. */
    [[nodiscard]] qreal belowListTop(const QString &objectName) const
    {
        QQuickItem *row = item(objectName);
        QQuickItem *list = item(u"StaffTableView"_s);
        return row && list ? row->mapToItem(list, QPointF(0, 0)).y() : -1000;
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

    [[nodiscard]] QString photoOf(const QString &avatarName) const { return staffShownPhoto(item(avatarName)); }

    [[nodiscard]] std::vector<testserver::Request> photoRequests() const
    {
        std::vector<testserver::Request> out;
        for (const auto &request : server.requests())
            if (request.path.startsWith(u"/kv/rest/demo/staff/"_s))
                out.push_back(request);
        return out;
    }

    /** The search bar's text replaced as a user does: select all, then type. */
    void searchFor(const QString &text)
    {
        QQuickItem *search = test::findItem(item(u"staffSearch"_s), u"searchBarField"_s);
        ASSERT_TRUE(search);
        search->forceActiveFocus();
        QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(window, Qt::Key_Backspace);
        for (const QChar c : text)
            QTest::keyClick(window, c.toLatin1());
    }

    /** A finger pulls the list well down and lets go, once the list rests at its top as the user sees it. */
    void pullList()
    {
        QQuickItem *list = item(u"StaffTableView"_s);
        ASSERT_TRUE(list);
        ASSERT_TRUE(test::restsAtTop(list)) << "the list rests at its top";
        test::pullDown(window, list);
    }

    /** The first person of the first section: whom a tablet shows after a load. */
    [[nodiscard]] QString firstPerson() const
    {
        return staff()->sections().empty() || staff()->sections().front().people.empty()
            ? QString()
            : staff()->sections().front().people.front().displayName;
    }

    /**
     * The load-error banner the user sees, starting with `text`: the list's own on a phone, the front's, over the
     * whole module, on a tablet.
     */
    void expectBanner(const QString &text)
    {
        const bool pad = GetParam().idiom == UserInterfaceIdiom::pad;
        const QString name = pad ? u"loadDataErrorBanner"_s : u"staffLoadDataErrorBanner"_s;
        ASSERT_TRUE(shows(name)) << name.toStdString();
        QQuickItem *banner = item(name);
        EXPECT_EQ(banner->height(), 42);
        QQuickItem *description = test::findItem(banner, u"loadDataErrorDescription"_s);
        ASSERT_TRUE(description);
        EXPECT_TRUE(description->property("text").toString().startsWith(text))
            << description->property("text").toString().toStdString();
        if (pad) {
            QQuickItem *own = item(u"staffLoadDataErrorBanner"_s);
            EXPECT_FALSE(own && own->isVisible()) << "a tablet shows the front's banner only";
        }
    }

    [[nodiscard]] bool bannerShown() const
    {
        QQuickItem *banner = item(
            GetParam().idiom == UserInterfaceIdiom::pad ? u"loadDataErrorBanner"_s : u"staffLoadDataErrorBanner"_s);
        return banner && banner->isVisible() && banner->height() > 0;
    }

    [[nodiscard]] bool spinnerShows() const
    {
        QQuickItem *spinner = item(u"frontSpinner"_s);
        return spinner && spinner->isVisible();
    }

    [[nodiscard]] QStringList shownPeople() const
    {
        QStringList ids;
        for (const StaffRow &row : staff()->listRows().items())
            if (!row.isHeader)
                ids << row.contactId;
        return ids;
    }
};

TEST_P(StaffScreen, SectionsSearchDetailAndItsActions)
{
    test::DayDetailsUrlRecorder desktop({u"tel"_s, u"sms"_s, u"mailto"_s});
    ASSERT_NO_FATAL_FAILURE(startApp(u"staff"_s, false));
    UserDefaults::standard().remove(UserDefaults::keyName(UserDefaults::Keys::acceptTermOfUseFlag));
    ASSERT_TRUE(signIn());
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(staffModule));
    ASSERT_TRUE(shows(u"staffModuleScreen"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return staff() && staff()->loaded(); }, 30000));
    const QAbstractItemModelTester tester(staff()->rowsModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(staff()->moduleTitle(), u"Staff"_s);
    EXPECT_EQ(staff()->sectionIndex(), QStringList({u"A"_s, u"E"_s, u"J"_s, u"L"_s, u"M"_s, u"P"_s, u"S"_s, u"T"_s}));
    ASSERT_TRUE(shows(u"staffSection_A"_s));
    ASSERT_TRUE(shows(u"staffRow_505"_s));
    EXPECT_FALSE(staff()->showsProblemLoading());
    if (GetParam().idiom == UserInterfaceIdiom::pad) {
        // A tablet shows the first person beside the list without a tap.
        ASSERT_TRUE(QTest::qWaitFor([&] { return staff()->detailOpen(); }, 5000));
        EXPECT_EQ(staff()->detailName(), firstPerson());
    } else {
        EXPECT_FALSE(staff()->detailOpen()) << "a phone opens nobody until a tap";
    }
    snap(u"list"_s);

    // Two words: a name and a schedule, case and accents aside.
    ASSERT_NO_FATAL_FAILURE(searchFor(u"CAFE"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownPeople() == QStringList({u"505"_s, u"507"_s}); }, 5000));
    EXPECT_TRUE(staff()->inSearch());
    ASSERT_NO_FATAL_FAILURE(searchFor(u"cafe LENA"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownPeople() == QStringList({u"507"_s}); }, 5000));
    ASSERT_NO_FATAL_FAILURE(searchFor(u"lena  hoffmann"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownPeople().isEmpty(); }, 5000)) << "two spaces match nobody";
    ASSERT_NO_FATAL_FAILURE(searchFor(u"lena hoffmann"_s));
    ASSERT_TRUE(shows(u"staffRow_507"_s));
    snap(u"search"_s);

    tap(u"staffRow_507"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return staff()->detailOpen(); }, 5000));
    ASSERT_TRUE(shows(u"staffDetailName"_s));
    EXPECT_EQ(staff()->detailName(), u"Lena Hoffmann"_s);
    if (GetParam().idiom == UserInterfaceIdiom::pad) {
        // The open person's row is drawn with the shared cells' selected background, over the row's white.
        QQuickItem *row = item(u"staffRow_507"_s);
        ASSERT_TRUE(row);
        auto *background = row->property("selectedBackgroundView").value<QQuickItem *>();
        ASSERT_TRUE(background) << "the row draws a selection of its own";
        EXPECT_TRUE(QTest::qWaitFor([&] { return background->isVisible(); }, 5000));
        EXPECT_EQ(background->property("color").value<QColor>(), QColor::fromRgbF(0.91f, 0.94f, 0.98f));
        const qreal ratio = window->effectiveDevicePixelRatio();
        const QPointF inside = row->mapToScene(QPointF(row->width() - 4, 4));
        const QColor shown = window->grabWindow().pixelColor((inside * ratio).toPoint());
        EXPECT_EQ(shown.name(), background->property("color").value<QColor>().name());
    }
    EXPECT_TRUE(analyticsLogShows(R"("item_category":"Contact Detail Screen")")) << "the details' screen view";
    EXPECT_TRUE(staff()->canMessage());
    ASSERT_TRUE(shows(u"staffAction 3"_s));
    snap(u"detail"_s);

    // Call and text hand over the number's digits only; e-mail the address.
    tap(u"staffAction 0"_s);
    tap(u"staffAction 1"_s);
    tap(u"staffAction 2"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return desktop.opened().size() == 3; }, 5000));
    EXPECT_EQ(desktop.opened().at(0).toString(), u"tel:(207)555-0134"_s);
    EXPECT_EQ(desktop.opened().at(1).toString(), u"sms:(207)555-0134"_s);
    EXPECT_EQ(desktop.opened().at(2).toString(), u"mailto:lena.hoffmann@demo.example"_s);

    // The first message: the terms, then the compose screen with her as the only recipient.
    tap(u"staffAction 3"_s);
    ASSERT_TRUE(shows(u"termsAcceptButton"_s));
    snap(u"terms"_s);
    tap(u"termsAcceptButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return staff()->compose() != nullptr; }, 5000));
    EXPECT_EQ(staff()->compose()->recipients(), QStringList({u"507"_s}));
    EXPECT_TRUE(
        UserDefaults::standard().value(UserDefaults::keyName(UserDefaults::Keys::acceptTermOfUseFlag)).toBool());
    ASSERT_TRUE(QTest::qWaitFor([&] { return staff()->compose()->recipientsText().contains(u"Lena"_s); }, 5000));
    snap(u"compose"_s);
    staff()->compose()->cancel();
    ASSERT_TRUE(QTest::qWaitFor([&] { return staff()->compose() == nullptr; }, 5000));
}

TEST_P(StaffScreen, TheIndexBringsItsSectionToTheTopAndAReloadKeepsThePersonReadable)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"staff-index"_s, false));
    serveLargeStaffBook();
    ASSERT_TRUE(signIn());
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(staffModule));
    ASSERT_TRUE(shows(u"staffModuleScreen"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return staff() && staff()->loaded(); }, 30000));
    ASSERT_EQ(staff()->sectionIndex().size(), 22);
    EXPECT_TRUE(analyticsLogShows(R"("item_category":"Contacts Screen")")) << "the list's screen view";

    // Down to a section in the middle, then back up to one near the start: each time that section's
    // header, not its neighbour's, meets the top edge.
    for (const QString &letter : {u"M"_s, u"C"_s, u"L"_s}) {
        SCOPED_TRACE(letter.toStdString());
        ASSERT_TRUE(shows(u"staffIndex_"_s + letter));
        tap(u"staffIndex_"_s + letter);
        EXPECT_TRUE(QTest::qWaitFor([&] { return qAbs(belowListTop(u"staffSection_"_s + letter)) < 1; }, 5000))
            << "the header lies " << belowListTop(u"staffSection_"_s + letter) << " below the top";
    }
    snap(u"index-L"_s);

    tap(u"staffRow_507"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return staff()->detailOpen(); }, 5000));
    ASSERT_TRUE(shows(u"staffDetailName"_s));
    const QString phone = staff()->phoneText();
    const QString email = staff()->emailText();
    ASSERT_FALSE(phone.isEmpty());

    // The reload replaces the contact book the person was read from. A phone keeps the person open and
    // readable; a tablet shows the first person again, as after every load.
    const int loads = requestsTo(staffBookPath);
    if (GetParam().idiom != UserInterfaceIdiom::pad) {
        ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"staffDetailBack"_s));
    }
    ASSERT_TRUE(shows(u"StaffTableView"_s));
    tap(u"staffIndex_A"_s);
    QTest::qWait(300);
    ASSERT_NO_FATAL_FAILURE(pullList());
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return requestsTo(staffBookPath) > loads && !staff()->request()->isBusy(); }, 20000));
    if (GetParam().idiom == UserInterfaceIdiom::pad) {
        ASSERT_TRUE(staff()->detailOpen());
        EXPECT_EQ(staff()->detailName(), firstPerson());
        EXPECT_EQ(item(u"staffDetailName"_s)->property("text").toString(), firstPerson());
    } else {
        tap(u"staffIndex_L"_s);
        ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"staffRow_507"_s));
        ASSERT_TRUE(QTest::qWaitFor([&] { return staff()->detailOpen(); }, 5000));
        EXPECT_EQ(staff()->detailName(), u"Lena Hoffmann"_s);
        EXPECT_EQ(staff()->phoneText(), phone);
        EXPECT_EQ(staff()->emailText(), email);
        EXPECT_EQ(item(u"staffDetailName"_s)->property("text").toString(), u"Lena Hoffmann"_s);
        EXPECT_TRUE(staff()->canCall());
    }
    snap(u"detail-after-reload"_s);

    // A reload the server refuses keeps the people and opens the bar with the time of the last good load.
    server.addRoute(
        testserver::Method::Get, staffBookPath,
        [](const testserver::Request &) {
            return testserver::Response::error(503, u"SERVER"_s, u"Down for maintenance"_s);
        },
        testserver::TestServer::Access::Protected);
    if (GetParam().idiom != UserInterfaceIdiom::pad && staff()->detailOpen()) {
        ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"staffDetailBack"_s));
    }
    tap(u"staffIndex_A"_s);
    QTest::qWait(300);
    const int before = requestsTo(staffBookPath);
    ASSERT_NO_FATAL_FAILURE(pullList());
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return requestsTo(staffBookPath) > before && !staff()->request()->isBusy(); }, 20000));
    ASSERT_NO_FATAL_FAILURE(expectBanner(u"Last Updated "_s));
    EXPECT_EQ(staff()->sectionIndex().size(), 22) << "the people last loaded stay";
    snap(u"load-failed"_s);
}

TEST_P(StaffScreen, PhotosShowOnTheirOwnPeopleEvenWhenOneComesLate)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"staff-photos"_s, false));
    // Maria's photo waits until the test lets it go; the others come at once.
    // Shared with the route, which may still be asked after the test body.
    const auto held = std::make_shared<std::vector<testserver::Responder>>();
    const auto photo = [](const QString &name) {
        return testserver::Response(
            200, testserver::fixture(u"demo/photos/"_s + name).value_or(QByteArray()), "image/png");
    };
    server.addAsyncRoute(testserver::Method::Get, staffPhotoRoute,
        [held, photo](const testserver::Request &request, testserver::Responder answer) {
            if (request.param(u"name"_s) == u"501.png"_s)
                held->push_back(std::move(answer));
            else
                answer.send(photo(request.param(u"name"_s)));
        });
    ASSERT_TRUE(signIn());
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(staffModule));
    ASSERT_TRUE(QTest::qWaitFor([&] { return staff() && staff()->loaded(); }, 30000));
    ASSERT_TRUE(shows(u"staffRow_507"_s));
    EXPECT_TRUE(QTest::qWaitFor([&] { return photoOf(u"staffPhoto_507"_s) == staffLenasColour; }, 20000));
    EXPECT_TRUE(photoOf(u"staffPhoto_502"_s).isEmpty()) << "no photo: the grey avatar";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !held->empty(); }, 20000));
    EXPECT_TRUE(photoOf(u"staffPhoto_501"_s).isEmpty()) << "the grey avatar while it loads";

    // Maria's detail asks for her photo; before it comes, the same detail shows Lena.
    tap(u"staffRow_501"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return staff()->detailName() == u"Maria Alvarez"_s; }, 5000));
    const std::size_t asked = held->size();
    if (GetParam().idiom != UserInterfaceIdiom::pad) {
        ASSERT_TRUE(shows(u"staffDetailBack"_s));
        tap(u"staffDetailBack"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !staff()->detailOpen(); }, 5000));
    }
    ASSERT_TRUE(shows(u"staffRow_507"_s));
    tap(u"staffRow_507"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return staff()->detailName() == u"Lena Hoffmann"_s; }, 5000));
    ASSERT_TRUE(shows(u"staffDetailPhoto"_s));
    EXPECT_TRUE(QTest::qWaitFor([&] { return photoOf(u"staffDetailPhoto"_s) == staffLenasColour; }, 20000));
    for (const auto &answer : *held)
        answer.send(photo(u"501.png"_s));
    if (GetParam().idiom == UserInterfaceIdiom::pad) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return photoOf(u"staffPhoto_501"_s) == staffMariasColour; }, 20000));
    }
    QTest::qWait(300);
    EXPECT_EQ(photoOf(u"staffDetailPhoto"_s), staffLenasColour) << "Maria's late photo stays off Lena's detail";
    EXPECT_GE(asked, 1U);
    snap(u"detail-photo"_s);
    if (GetParam().idiom != UserInterfaceIdiom::pad) {
        tap(u"staffDetailBack"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !staff()->detailOpen(); }, 5000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return photoOf(u"staffPhoto_501"_s) == staffMariasColour; }, 20000));
    }
    snap(u"list-photos"_s);

    // Pictures carry the client pod alone: never the session's token.
    const auto requests = photoRequests();
    ASSERT_FALSE(requests.empty());
    for (const auto &request : requests) {
        EXPECT_EQ(request.header("Client-Pod"), "pod-demo") << request.path.toStdString();
        EXPECT_FALSE(request.hasHeader("Authorization")) << request.path.toStdString();
    }
}

TEST_P(StaffScreen, PhotosThatCannotBeReachedGiveOneNotice)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"staff-photo-notice"_s, false));
    // Every photo's connection drops before an answer, once the list is in front: the notice covers the
    // whole window, the side menu too, so the menu has closed by then.
    auto held = std::make_shared<std::vector<testserver::Responder>>();
    auto dropping = std::make_shared<bool>(false);
    const auto drop = [](const testserver::Responder &r) {
        if (auto *socket = qobject_cast<QTcpSocket *>(r.context()))
            socket->abort();
    };
    server.addAsyncRoute(testserver::Method::Get, staffPhotoRoute,
        [held, dropping, drop](const testserver::Request &, testserver::Responder r) {
            if (*dropping)
                drop(r);
            else
                held->push_back(std::move(r));
        });
    ASSERT_TRUE(signIn());
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(staffModule));
    *dropping = true;
    for (const testserver::Responder &r : *held)
        drop(r);
    held->clear();
    ASSERT_TRUE(QTest::qWaitFor([&] { return staff() && staff()->loaded(); }, 30000));
    const QStringList withPhotos{u"staffPhoto_501"_s, u"staffPhoto_505"_s, u"staffPhoto_507"_s, u"staffPhoto_508"_s};
    const auto failed = [&] {
        return std::ranges::all_of(withPhotos, [&](const QString &name) {
            QQuickItem *avatar = item(name);
            QQuickItem *image = avatar ? test::findItem(avatar, u"cachedAsyncImage"_s) : nullptr;
            return image && image->property("phase").toInt() == int(CachedAsyncImageLoader::Phase::Failure);
        });
    };
    ASSERT_TRUE(QTest::qWaitFor(failed, 30000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return staff()->alerts()->isVisible(); }, 5000));
    EXPECT_EQ(staff()->alerts()->message(), u"The picture could not be loaded."_s);
    EXPECT_EQ(staff()->alerts()->waitingCount(), 0) << "one notice for four photos";
    EXPECT_TRUE(analyticsLogShows(R"("item_category":"Alert")")) << "the notice is recorded";
    EXPECT_TRUE(analyticsLogShows(R"("item_name":"The picture could not be loaded.")"));
    EXPECT_TRUE(photoOf(u"staffPhoto_501"_s).isEmpty()) << "the grey avatar stays";
    snap(u"photo-notice"_s);
    staff()->alerts()->trigger(0);

    // The detail's photo fails again: nothing more is said.
    tap(u"staffRow_505"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return staff()->detailName() == u"Aisha Okafor"_s; }, 5000));
    QQuickItem *detail = item(u"staffDetailPhoto"_s);
    ASSERT_TRUE(detail);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QQuickItem *image = test::findItem(detail, u"cachedAsyncImage"_s);
            return image && image->property("phase").toInt() == int(CachedAsyncImageLoader::Phase::Failure);
        },
        30000));
    QTest::qWait(300);
    EXPECT_FALSE(staff()->alerts()->isVisible());
}

// Eric also works at the Outlet here, whose people differ from the Market's: Bo Park (19) is the Outlet's only.
// A store switch from the title makes the staff list again for the store chosen, with that store's people, both
// ways: the old store's list stays neither in front nor in the cache the new one reads.
TEST_P(StaffScreen, AStoreSwitchFromTheTitleShowsTheChosenStoresPeople)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"staff-switch"_s, false));
    testserver::AuthDirectory &directory = testserver::AuthDirectory::ensure(server);
    std::optional<testserver::AuthUser> eric = directory.user(u"eric.employee"_s);
    ASSERT_TRUE(eric);
    eric->stores[u"9300"_s] = u"Kelvaro Demo Outlet"_s;
    directory.addUser(*eric);
    ASSERT_TRUE(signIn());
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(staffModule));
    const auto listed = [&](const QString &id, bool wanted) {
        return QTest::qWaitFor(
            [&] { return staff() && staff()->loaded() && shownPeople().contains(id) == wanted; }, 30000);
    };
    ASSERT_TRUE(listed(u"503"_s, true)) << "Priya works at the Market";
    EXPECT_FALSE(shownPeople().contains(u"19"_s));

    ASSERT_NO_FATAL_FAILURE(switchStoreFromTitle(u"Kelvaro Demo Outlet"_s));
    EXPECT_EQ(graph->sideMenu()->selectedModuleId(), staffModule);
    // A tablet shows the list with the menu beside it, as when Staff is opened from the menu.
    ASSERT_NO_FATAL_FAILURE(setMenuOpen(graph->sideMenu()->revealViewController(), false));
    ASSERT_TRUE(listed(u"19"_s, true)) << "the Market's people stayed under the Outlet";
    ASSERT_TRUE(shows(u"staffRow_19"_s));
    snap(u"switched-outlet"_s);

    ASSERT_NO_FATAL_FAILURE(switchStoreFromTitle(u"Kelvaro Demo Market"_s));
    ASSERT_TRUE(listed(u"19"_s, false)) << "the Outlet's people stayed under the Market";
    EXPECT_TRUE(shownPeople().contains(u"503"_s));
    EXPECT_FALSE(item(u"staffRow_19"_s) && item(u"staffRow_19"_s)->isVisible());
}

// The book loads under the front's spinner, which holds the module's touches until it is in. A search ends when
// the side menu opens over the list: the sections come back and the search field is left.
TEST_P(StaffScreen, TheBookLoadsUnderTheSpinnerAndOpeningTheSideMenuEndsASearch)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"staff-busy"_s, false));
    ASSERT_TRUE(signIn());
    // The book waits until the test lets it go.
    const auto held = test::holdAnswers(server, testserver::Method::Get, staffBookPath);
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(staffModule));
    ASSERT_TRUE(QTest::qWaitFor([&] { return held->count() > 0; }, 30000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return spinnerShows(); }, 5000)) << "no spinner while the book loads";
    EXPECT_FALSE(item(u"moduleContent"_s)->isEnabled()) << "the list takes touches while it loads";
    const bool pad = GetParam().idiom == UserInterfaceIdiom::pad;
    QQuickItem *detail = item(u"stafListfDetailView"_s);
    ASSERT_TRUE(detail);
    // A tablet's detail stays blank until the first person shows, and then fades in.
    EXPECT_FALSE(detail->isVisible());
    EXPECT_FALSE(showsText(window->contentItem(), u"Select a person"_s));
    std::optional<qreal> opacityAtOpening;
    ASSERT_TRUE(staff());
    // Read the moment the person opens; gone with the test's locals, whatever ends it.
    const std::unique_ptr<QObject> watcher = std::make_unique<QObject>();
    QObject::connect(staff(), &StaffViewController::detailChanged, watcher.get(), [&] {
        if (!opacityAtOpening && staff()->detailOpen())
            opacityAtOpening = detail->opacity();
    });
    snap(u"loading"_s);
    const QByteArray book = testserver::demoContactsXml(server).value_or(QByteArray());
    held->answerAll(testserver::Response::xml(book));
    ASSERT_TRUE(QTest::qWaitFor([&] { return staff() && staff()->loaded(); }, 30000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !spinnerShows(); }, 10000));
    EXPECT_TRUE(item(u"moduleContent"_s)->isEnabled());
    ASSERT_TRUE(shows(u"staffSection_A"_s));
    if (pad) {
        ASSERT_TRUE(opacityAtOpening);
        EXPECT_LT(*opacityAtOpening, 1) << "the first person shows at once, without fading in";
        EXPECT_TRUE(shows(u"stafListfDetailView"_s));
    }

    ASSERT_NO_FATAL_FAILURE(searchFor(u"lena"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownPeople() == QStringList({u"507"_s}); }, 5000));
    RevealContainer *container = graph->sideMenu()->revealViewController();
    ASSERT_NO_FATAL_FAILURE(setMenuOpen(container, true));
    EXPECT_FALSE(staff()->inSearch()) << "the side menu left the search on";
    ASSERT_NO_FATAL_FAILURE(setMenuOpen(container, false));
    QQuickItem *field = test::findItem(item(u"staffSearch"_s), u"searchBarField"_s);
    ASSERT_TRUE(field);
    EXPECT_TRUE(field->property("text").toString().isEmpty());
    EXPECT_FALSE(field->hasActiveFocus()) << "the keyboard stays up";
    EXPECT_TRUE(shows(u"staffSection_A"_s)) << "the sections are back";
    EXPECT_GT(shownPeople().size(), 1);
}

// The search bar reads "Search"; focused, it lists everybody by name; its Search key keeps the filter and puts
// the keyboard down; its Cancel gives the search up and brings the sections back.
TEST_P(StaffScreen, TheSearchKeyKeepsTheFilterAndCancelBringsTheSectionsBack)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"staff-search-bar"_s, false));
    ASSERT_TRUE(signIn());
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(staffModule));
    ASSERT_TRUE(QTest::qWaitFor([&] { return staff() && staff()->loaded(); }, 30000));
    ASSERT_TRUE(shows(u"staffSection_A"_s));
    EXPECT_EQ(item(u"staffSection_A"_s)->height(), 27);
    QQuickItem *field = test::findItem(item(u"staffSearch"_s), u"searchBarField"_s);
    ASSERT_TRUE(field);
    EXPECT_EQ(field->property("placeholderText").toString(), u"Search"_s);
    int people = 0;
    for (const auto &section : staff()->sections())
        people += int(section.people.size());

    tapWhenDrawn(field);
    ASSERT_TRUE(QTest::qWaitFor([&] { return staff()->inSearch(); }, 5000));
    EXPECT_EQ(shownPeople().size(), people) << "before a word, everybody";
    EXPECT_FALSE(item(u"staffSection_A"_s) && item(u"staffSection_A"_s)->isVisible()) << "by name, no sections";
    for (const QChar c : u"lena"_s)
        QTest::keyClick(window, c.toLatin1());
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownPeople() == QStringList({u"507"_s}); }, 5000));
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !field->hasActiveFocus(); }, 5000)) << "the keyboard stays up";
    EXPECT_TRUE(staff()->inSearch());
    EXPECT_EQ(shownPeople(), QStringList({u"507"_s})) << "the filter goes on";
    snap(u"search-kept"_s);

    tapWhenDrawn(field);
    ASSERT_TRUE(shows(u"searchBarCancelButton"_s, 5000));
    tap(u"searchBarCancelButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !staff()->inSearch(); }, 5000)) << "Cancel left the search on";
    EXPECT_TRUE(field->property("text").toString().isEmpty());
    EXPECT_TRUE(shows(u"staffSection_A"_s));
    EXPECT_EQ(shownPeople().size(), people);
}

// Pulled as the older lists are: the last update's date in the gap, a reload at 60 points and none at 59. A load
// that fails once the people are over five minutes old keeps them, opens the banner with the last good load's
// time and starts the index with an empty title; the next good load closes the banner and drops that title.
TEST_P(StaffScreen, APullOfSixtyPointsReloadsAndAStaleFailedLoadOpensTheBanner)
{
    test::PinnedMoment moment(QTime(10, 0));
    ASSERT_NO_FATAL_FAILURE(startApp(u"staff-stale"_s, false));
    ASSERT_TRUE(signIn());
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(staffModule));
    ASSERT_TRUE(QTest::qWaitFor([&] { return staff() && staff()->loaded() && !spinnerShows(); }, 30000));
    const QStringList letters = staff()->sectionIndex();
    ASSERT_FALSE(letters.isEmpty());
    EXPECT_FALSE(letters.front().isEmpty());
    EXPECT_FALSE(bannerShown());
    QQuickItem *list = item(u"StaffTableView"_s);
    ASSERT_TRUE(list);
    ASSERT_TRUE(test::restsAtTop(list));
    const int loads = requestsTo(staffBookPath);
    const auto updatedLine = [&] { return test::refreshUpdatedLine(window->contentItem()); };
    ASSERT_TRUE(test::pullDownBy(window, list, 59,
        [&] { EXPECT_TRUE(updatedLine().startsWith(u"Updated "_s)) << updatedLine().toStdString(); }));
    ASSERT_TRUE(test::restsAtTop(list));
    QTest::qWait(300);
    EXPECT_EQ(requestsTo(staffBookPath), loads) << "59 points ask for nothing";
    ASSERT_TRUE(test::pullDownBy(window, list, 60));
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo(staffBookPath) == loads + 1; }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !staff()->request()->isBusy() && !spinnerShows(); }, 20000));

    moment.moveDeviceTo(test::PinnedMoment::storeTime(QTime(10, 6)));
    server.addRoute(
        testserver::Method::Get, staffBookPath,
        [](const testserver::Request &) {
            return testserver::Response::error(503, u"SERVER"_s, u"Down for maintenance"_s);
        },
        testserver::TestServer::Access::Protected);
    ASSERT_NO_FATAL_FAILURE(pullList());
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo(staffBookPath) == loads + 2; }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !staff()->request()->isBusy() && !spinnerShows(); }, 20000));
    ASSERT_NO_FATAL_FAILURE(expectBanner(u"Last Updated "_s));
    EXPECT_EQ(staff()->sectionIndex(), QStringList{QString()} + letters) << "the index starts with an empty title";
    EXPECT_FALSE(item(u"staffEmpty"_s) && item(u"staffEmpty"_s)->isVisible());
    EXPECT_TRUE(shownPeople().contains(u"507"_s)) << "the people last loaded stay";
    snap(u"stale-failed"_s);

    // The data cache says the feed refused in its own alert; the user closes it and pulls again.
    if (shows(u"alertButton_0"_s, 3000))
        ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"alertButton_0"_s));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !item(u"alertButton_0"_s) || !item(u"alertButton_0"_s)->isVisible(); }, 5000));
    serveStaffBookAdding({});
    ASSERT_NO_FATAL_FAILURE(pullList());
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo(staffBookPath) == loads + 3; }, 20000))
        << requestsTo(staffBookPath) - loads << " loads";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !staff()->request()->isBusy() && !bannerShown(); }, 20000));
    EXPECT_EQ(staff()->sectionIndex(), letters);
}

// The detail's action rows carry their pictures: the brand's while the person has the number or address, grey and
// doing nothing otherwise. A real photo opens full screen under the person's name; the grey avatar opens nothing.
TEST_P(StaffScreen, TheActionsShowTheirPicturesAndAPhotoOpensFullScreen)
{
    test::DayDetailsUrlRecorder desktop({u"tel"_s, u"sms"_s, u"mailto"_s});
    ASSERT_NO_FATAL_FAILURE(startApp(u"staff-detail-rows"_s, false));
    serveStaffBookAdding(R"(<contact id="9701" firstName="Otto" lastName="Quist" sharedRole="true" active="true" )"
                         R"(phone="no number" email="ab"/>)");
    ASSERT_TRUE(signIn());
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(staffModule));
    ASSERT_TRUE(QTest::qWaitFor([&] { return staff() && staff()->loaded() && !spinnerShows(); }, 30000));
    const bool pad = GetParam().idiom == UserInterfaceIdiom::pad;
    const auto icon = [&](int row) {
        QQuickItem *image = item(u"staffActionIcon "_s + QString::number(row));
        return image ? image->property("source").toUrl().fileName() : QString();
    };
    const auto openPerson = [&](const QString &id, const QString &name) {
        if (!pad && staff()->detailOpen())
            ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"staffDetailBack"_s));
        ASSERT_NO_FATAL_FAILURE(scrollIntoView(u"staffRow_"_s + id, u"StaffTableView"_s));
        ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"staffRow_"_s + id));
        ASSERT_TRUE(QTest::qWaitFor([&] { return staff()->detailName() == name; }, 5000));
        ASSERT_TRUE(shows(u"staffDetailName"_s));
    };

    const auto greyAvatarShown = [&](const QString &avatar) {
        QQuickItem *grey = test::findItem(item(avatar), u"staffDefaultAvatar"_s);
        return grey && grey->isVisible()
            && grey->property("source").toUrl().fileName() == u"ios7-avatar-white-on-gray.svg"_s;
    };
    ASSERT_NO_FATAL_FAILURE(scrollIntoView(u"staffRow_9701"_s, u"StaffTableView"_s));
    EXPECT_TRUE(greyAvatarShown(u"staffPhoto_9701"_s)) << "without a photo, the grey avatar";
    ASSERT_NO_FATAL_FAILURE(openPerson(u"9701"_s, u"Otto Quist"_s));
    EXPECT_EQ(staff()->phoneText(), u"No Number"_s);
    EXPECT_EQ(icon(0), u"ios7-icon-phone-disabled.svg"_s);
    EXPECT_EQ(icon(1), u"ios7-icon-sms-disabled.svg"_s);
    EXPECT_EQ(icon(2), u"ios7-icon-message-disabled.svg"_s);
    EXPECT_EQ(icon(3), u"kv-logo-template.svg"_s);
    EXPECT_TRUE(greyAvatarShown(u"staffDetailPhoto"_s)) << "without a photo, the grey avatar";
    for (int row = 0; row < 3; ++row)
        tap(u"staffAction "_s + QString::number(row));
    QTest::qWait(300);
    EXPECT_TRUE(desktop.opened().isEmpty()) << "a grey row opened something";
    tap(u"staffDetailPhotoRow"_s);
    QTest::qWait(300);
    EXPECT_EQ(staff()->photoViewer(), nullptr) << "the grey avatar opened a viewer";
    snap(u"detail-grey"_s);

    ASSERT_NO_FATAL_FAILURE(openPerson(u"507"_s, u"Lena Hoffmann"_s));
    EXPECT_EQ(icon(0), u"phone-template.svg"_s);
    EXPECT_EQ(icon(1), u"sms-template.svg"_s);
    EXPECT_EQ(icon(2), u"message-template.svg"_s);
    EXPECT_EQ(item(u"staffAction 0"_s)->height(), 44);
    EXPECT_EQ(item(u"staffDetailName"_s)->property("font").value<QFont>().pixelSize(), 17);
    EXPECT_EQ(item(u"staffDetailSchedules"_s)->property("font").value<QFont>().pixelSize(), 14);
    ASSERT_TRUE(QTest::qWaitFor([&] { return photoOf(u"staffDetailPhoto"_s) == staffLenasColour; }, 20000));
    tap(u"staffDetailPhotoRow"_s);
    ASSERT_TRUE(shows(u"imageViewerPage"_s));
    ASSERT_TRUE(staff()->photoViewer());
    EXPECT_EQ(staff()->photoViewer()->imageTitle(), u"Lena Hoffmann"_s);
    EXPECT_EQ(QColor(staff()->photoViewer()->image().pixel(4, 4)).name(), staffLenasColour);
    snap(u"photo-viewer"_s);
    tap(u"imageViewerDoneButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return staff()->photoViewer() == nullptr; }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !item(u"imageViewerPage"_s); }, 5000));
}

// A tablet keeps the detail's 483 points beside the list. Turned upright, the list widens as it is used (a tap on
// it, a search) and pushes the detail aside, undimmed; a tap on another person's row brings the detail back beside
// it with that person open, and so does a tap on the detail. The menu opened from its button still dims the module.
TEST_P(StaffScreen, TheDetailMovesAsideAsTheListIsUsedAndATapOnARowOrTheDetailBringsItBack)
{
    if (GetParam().idiom != UserInterfaceIdiom::pad)
        GTEST_SKIP() << "a phone's detail covers the list";
    ASSERT_NO_FATAL_FAILURE(startApp(u"staff-aside"_s, false));
    ASSERT_TRUE(signIn());
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(staffModule));
    ASSERT_TRUE(QTest::qWaitFor([&] { return staff() && staff()->loaded() && staff()->detailOpen(); }, 30000));
    ASSERT_NE(firstPerson(), u"Lena Hoffmann"_s);

    QQuickItem *screen = item(u"staffModuleScreen"_s);
    RevealContainer *inner = nullptr;
    ASSERT_NO_FATAL_FAILURE(turnUpright(screen, u"staffMasterDetail"_s, inner));
    RevealContainer *menu = graph->sideMenu()->revealViewController();
    RevealFrontViewController *front = menu->front();
    QQuickItem *detail = item(u"stafListfDetailView"_s);
    const qreal beside = screen->width() - 483;
    const qreal aside = 2 * beside;
    // Where the detail's leading edge (after the 1-point line) is drawn once it stopped, and whether the user sees
    // the module dimmed.
    const auto detailStopsAt = [&](qreal x) {
        return QTest::qWaitFor(
            [&] { return !inner->isMoving() && qAbs(detail->mapToItem(screen, QPointF(0, 0)).x() - 1 - x) < 0.5; },
            5000);
    };
    const auto dimmed = [&] {
        QQuickItem *overlay = item(u"disableOverlayView"_s);
        return front->isOverlayVisible() || (overlay && overlay->isVisible());
    };
    const auto tapLowOnTheDetail = [&] { tapWhenDrawn(detail, QPointF(40, detail->height() - 40)); };

    tapLowOnTheDetail();
    ASSERT_TRUE(detailStopsAt(beside)) << "the detail is not beside the list";
    EXPECT_EQ(staff()->detailName(), firstPerson());

    // A tap on the list (a section's header) moves the detail aside; another person's row brings it back, open.
    tap(u"staffSection_A"_s);
    EXPECT_TRUE(detailStopsAt(aside)) << "the list does not widen";
    EXPECT_TRUE(menu->isAt(RevealContainer::Position::Resting));
    EXPECT_FALSE(dimmed()) << "the detail moved aside is dimmed";
    ASSERT_TRUE(shows(u"staffRow_507"_s));
    tap(u"staffRow_507"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return staff()->detailName() == u"Lena Hoffmann"_s; }, 5000));
    // Longer than the list's own tap waits: the row's tap wins over it.
    QTest::qWait(300);
    EXPECT_TRUE(detailStopsAt(beside)) << "the row's tap leaves the detail aside";
    EXPECT_TRUE(inner->isAt(RevealContainer::Position::Resting));
    EXPECT_EQ(item(u"staffDetailName"_s)->property("text").toString(), u"Lena Hoffmann"_s);

    // A search widens the list too; a tap on the detail brings it back and keeps the person.
    tap(u"staffSearch"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return staff()->inSearch(); }, 5000));
    EXPECT_TRUE(detailStopsAt(aside)) << "the search does not widen the list";
    EXPECT_FALSE(dimmed());
    // The tap on the search bar was a tap on the list as well: its widening is done before the next tap.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !staff()->isMasterViewTapPending(); }, 5000));
    tapLowOnTheDetail();
    EXPECT_TRUE(detailStopsAt(beside)) << "the detail's tap leaves it aside";
    EXPECT_EQ(staff()->detailName(), u"Lena Hoffmann"_s);
    snap(u"upright"_s);

    // The menu from its button dims the module and leaves the detail where it is.
    ASSERT_NO_FATAL_FAILURE(setMenuOpen(menu, true));
    EXPECT_TRUE(dimmed()) << "the open menu does not dim the module";
    EXPECT_TRUE(inner->isAt(RevealContainer::Position::Resting));
    ASSERT_NO_FATAL_FAILURE(setMenuOpen(menu, false));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dimmed(); }, 5000));
}

INSTANTIATE_TEST_SUITE_P(
    Devices, StaffScreen, testing::Values(test::phoneLayout, test::tabletLayout), test::screenLayoutName);

} // namespace
} // namespace kv
