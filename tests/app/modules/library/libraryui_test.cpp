// The real app offscreen against the demo store, on a phone and a tablet: the demo employee opens the Library
// from the side menu, sees its two categories, searches, downloads the menu picture and the checklist and
// sees each in the app, and is offered the handbook PDF, which a tap hands to the desktop's viewer as the file
// stored in the library folder.
#include "app/main/demoappscreentest.h"
#include "app/modules/myschedule/road/daydetailsurlrecorder.h"
#include "app/support/pageviews.h"
#include "kvkit/uicomponents/quickscene.h"
#include "testserver/handlers.h"

#include <QDir>

#include <algorithm>
#include <QJsonArray>
#include <QJsonObject>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Kelvaro_UIComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_UICorePlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_LoginPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_MySchedulePlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_LibraryPlugin)

using namespace Qt::StringLiterals;

namespace kv {
namespace {

constexpr int libraryModule = 8;

class LibraryScreens : public test::DemoAppScreenTest {
protected:
    void snap(const QString &name)
    {
        QTest::qWait(600);
        picture(u"library"_s, name);
    }

    [[nodiscard]] bool previewShows(const QString &kindItem) const
    {
        return QTest::qWaitFor(
            [&] {
                QQuickItem *preview = item(u"libraryPreview"_s);
                QQuickItem *shown = item(kindItem);
                return preview && preview->isVisible() && shown && shown->isVisible();
            },
            20000);
    }

    void closePreview()
    {
        ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"libraryPreviewDone"_s));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"libraryPreview"_s)->isVisible(); }, 5000));
    }
};

TEST_P(LibraryScreens, ListSearchDownloadAndPreview)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"library"_s, false));
    ASSERT_TRUE(signIn());
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(libraryModule));
    ASSERT_TRUE(shows(u"libraryModuleScreen"_s));
    ASSERT_TRUE(shows(u"libraryCategory_21"_s));
    ASSERT_TRUE(shows(u"libraryCategory_22"_s));
    ASSERT_TRUE(shows(u"libraryDocument_8102"_s));
    snap(u"list"_s);

    // A search keeps the category that holds a match, with only the match.
    type(u"searchBarField"_s, u"check"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"libraryCategory_21"_s); }, 5000));
    EXPECT_TRUE(shows(u"libraryDocument_8103"_s));
    EXPECT_FALSE(item(u"libraryDocument_8102"_s));
    snap(u"search"_s);

    // The checklist opens as text in the app.
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"libraryDocument_8103"_s));
    ASSERT_TRUE(previewShows(u"libraryPreviewText"_s));
    EXPECT_TRUE(item(u"libraryPreviewText"_s)->property("text").toString().startsWith(u"Opening checklist"_s));
    snap(u"preview-text"_s);
    // Done is a real button: the keyboard closes the preview too.
    QQuickItem *done = item(u"libraryPreviewDone"_s);
    done->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(done->hasActiveFocus());
    QTest::keyClick(window, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"libraryPreview"_s)->isVisible(); }, 5000));

    QQuickItem *field = item(u"searchBarField"_s);
    field->forceActiveFocus();
    QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(window, Qt::Key_Backspace);
    ASSERT_TRUE(shows(u"libraryCategory_21"_s)) << "clearing the search brings everything back";

    // The menu picture opens in the app.
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"libraryDocument_8101"_s));
    ASSERT_TRUE(previewShows(u"libraryPreviewImage"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return item(u"libraryPreviewImage"_s)->property("status").toInt() == 1; }, 10000))
        << "the picture loaded";
    snap(u"preview-image"_s);
    ASSERT_NO_FATAL_FAILURE(closePreview());

    // The handbook is a PDF: checked, then offered to the desktop's viewer, which gets it only on a tap.
    test::DayDetailsUrlRecorder desktop({u"file"_s});
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"libraryDocument_8102"_s));
    ASSERT_TRUE(previewShows(u"libraryPreviewOpen"_s));
    snap(u"preview-pdf"_s);
    EXPECT_TRUE(desktop.opened().isEmpty());
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"libraryPreviewOpen"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !desktop.opened().isEmpty(); }, 5000));
    ASSERT_EQ(desktop.opened().size(), 1);
    const QUrl handedOff = desktop.opened().first();
    ASSERT_TRUE(handedOff.isLocalFile()) << handedOff.toString().toStdString();
    const QFileInfo stored(handedOff.toLocalFile());
    const QDir libraryFolder(
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + u"/Documents/Library"_s);
    EXPECT_EQ(stored.absolutePath(), libraryFolder.absolutePath());
    QFile handbook(stored.absoluteFilePath());
    ASSERT_TRUE(handbook.open(QIODevice::ReadOnly));
    EXPECT_TRUE(handbook.read(5).startsWith("%PDF")) << "the downloaded document itself";
    ASSERT_NO_FATAL_FAILURE(closePreview());

    int fileRequests = 0;
    for (const auto &request : server.requests())
        if (request.path.startsWith(u"/kv/rest/demo/library-files/"_s)) {
            ++fileRequests;
            EXPECT_TRUE(request.header("Authorization").isEmpty()) << "the session never goes with a document";
        }
    EXPECT_EQ(fileRequests, 3);
}

// A desktop without a viewer for PDFs takes nothing: Open says so under the button instead of doing nothing.
// The Library's title is the kit's store-aware one, in place of the front's: "Library" over the store, with the
// arrow for a user of several stores. Through its "Select Store" sheet the user switches to another store, and
// the title then names that store.
TEST_P(LibraryScreens, TheTitleNamesTheStoreAndSwitchesIt)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"library-title"_s, false));
    ASSERT_TRUE(signIn());
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(libraryModule));
    ASSERT_TRUE(shows(u"libraryModuleScreen"_s));
    ASSERT_TRUE(shows(u"navigationTitleView"_s)) << "the screen's own title is not placed";
    EXPECT_EQ(item(u"navigationTitleText"_s)->property("text").toString(), u"Library"_s);
    EXPECT_EQ(item(u"navigationTitleStoreName"_s)->property("text").toString(), u"Kelvaro Demo Market"_s);
    EXPECT_TRUE(shows(u"navigationTitleArrow"_s, 0)) << "the demo employee works at several stores";
    QQuickItem *frontStore = item(u"titleViewStoreNameLabel"_s);
    EXPECT_FALSE(frontStore && frontStore->isVisible()) << "the front's title stays beside the screen's";

    // After the switch the library (made again for the new store, or kept) names Harbour Point.
    ASSERT_NO_FATAL_FAILURE(switchStoreFromScreenTitle(u"Harbour Point"_s));
}

TEST_P(LibraryScreens, OpenWithNoViewerSaysSo)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"library-noviewer"_s, false));
    ASSERT_TRUE(signIn(u"maria.manager"_s, u"Harbour-Demo-1"_s));
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(libraryModule));
    ASSERT_TRUE(shows(u"libraryModuleScreen"_s));
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"libraryDocument_8102"_s));
    ASSERT_TRUE(previewShows(u"libraryPreviewOpen"_s));
    EXPECT_FALSE(item(u"libraryPreviewOpenFailure"_s)->isVisible());
    // No program on the path opens files, and no handler of the app's takes them.
    const QTemporaryDir noPrograms;
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", noPrograms.path().toLocal8Bit());
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"libraryPreviewOpen"_s));
    qputenv("PATH", path);
    ASSERT_TRUE(previewShows(u"libraryPreviewOpenFailure"_s));
    EXPECT_EQ(item(u"libraryPreviewOpenFailure"_s)->property("text").toString(),
        u"No app on this device opens this document."_s);
    snap(u"preview-pdf-no-viewer"_s);
    ASSERT_NO_FATAL_FAILURE(closePreview());
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"libraryDocument_8102"_s));
    ASSERT_TRUE(previewShows(u"libraryPreviewOpen"_s));
    EXPECT_FALSE(item(u"libraryPreviewOpenFailure"_s)->isVisible()) << "a document opened again starts afresh";
    // The address is asked once between two loads; the file itself is fetched at every opening.
    const auto asked = [&](const QString &path) {
        return std::ranges::count_if(server.requests(), [&](const auto &r) { return r.path == path; });
    };
    EXPECT_EQ(asked(u"/kv/rest/qtl/library/8102/view"_s), 1);
    EXPECT_EQ(asked(u"/kv/rest/demo/library-files/8102"_s), 2);
}

// A store without documents says so over the list, and the pull there asks again.
TEST_P(LibraryScreens, AnEmptyLibrarySaysSo)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"library-empty"_s, false));
    server.addRoute(
        testserver::Method::Get, u"/kv/rest/qtl/library"_s,
        [](const testserver::Request &) { return testserver::Response::json(QJsonArray()); },
        testserver::TestServer::Access::Protected);
    ASSERT_TRUE(signIn());
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(libraryModule));
    ASSERT_TRUE(shows(u"libraryModuleScreen"_s));
    ASSERT_TRUE(shows(u"libraryEmpty"_s));
    EXPECT_EQ(item(u"libraryEmpty"_s)->property("text").toString(), u"No files in the library."_s);
    EXPECT_FALSE(item(u"libraryCategory_21"_s) && item(u"libraryCategory_21"_s)->isVisible());
    snap(u"empty"_s);

    // Pulling the empty view down asks the server again, as on the list.
    const auto asked = [&] {
        return std::ranges::count_if(
            server.requests(), [](const auto &r) { return r.path == u"/kv/rest/qtl/library"_s; });
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return !activityIndicatorShown(window->contentItem()); }, 10000));
    const auto before = asked();
    test::pullDown(window, item(u"libraryList"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked() == before + 1; }, 10000)) << "the pull reloads";
    EXPECT_TRUE(shows(u"libraryEmpty"_s));
}

// The list and a tapped document come under the app's activity indicator, which holds the screen's touches
// until the answer; a document whose address is refused takes the indicator away and says why, with no
// preview. The screen logs its one page view, "Library".
TEST_P(LibraryScreens, ListAndDocumentComeUnderTheActivityIndicator)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"library-spinner"_s, false));
    const auto views = test::recordPageViews(graph->registry());
    const QJsonObject rota{{u"id"_s, 9301}, {u"name"_s, u"Rota.pdf"_s}, {u"fileType"_s, u"application/pdf"_s},
        {u"key"_s, u"k-9301"_s}, {u"categoryId"_s, 31}, {u"categoryName"_s, u"Rotas"_s}, {u"editable"_s, true}};
    server.addAsyncRoute(testserver::Method::Get, u"/kv/rest/qtl/library"_s,
        testserver::delayed(std::chrono::milliseconds(1500),
            [rota](const testserver::Request &) { return testserver::Response::json(QJsonArray{rota}); }),
        testserver::TestServer::Access::Protected);
    server.addAsyncRoute(testserver::Method::Get, u"/kv/rest/qtl/library/{id}/view"_s,
        testserver::delayed(std::chrono::milliseconds(1500),
            [](const testserver::Request &) {
                return testserver::Response::error(404, u"NOT_FOUND"_s, u"No such document"_s);
            }),
        testserver::TestServer::Access::Protected);
    const auto asked = [&](const QString &path) {
        return std::ranges::count_if(server.requests(), [&](const auto &r) { return r.path == path; });
    };
    ASSERT_TRUE(signIn());
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(libraryModule));
    ASSERT_TRUE(shows(u"libraryModuleScreen"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked(u"/kv/rest/qtl/library"_s) == 1; }, 20000));
    EXPECT_TRUE(activityIndicatorShown(window->contentItem())) << "the first load runs under the indicator";
    EXPECT_TRUE(shows(u"libraryEmpty"_s, 0)) << "over the empty view";
    ASSERT_TRUE(shows(u"libraryDocument_9301"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !activityIndicatorShown(window->contentItem()); }, 10000));
    EXPECT_EQ(views->pages.count(u"Library"_s), 1) << views->pages.join(u", "_s).toStdString();

    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"libraryDocument_9301"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked(u"/kv/rest/qtl/library/9301/view"_s) == 1; }, 20000));
    EXPECT_TRUE(activityIndicatorShown(window->contentItem())) << "the document is fetched under the indicator";
    ASSERT_TRUE(shows(u"alertTitle"_s));
    EXPECT_EQ(item(u"alertTitle"_s)->property("text").toString(), u"Error"_s);
    EXPECT_FALSE(activityIndicatorShown(window->contentItem()));
    EXPECT_FALSE(item(u"libraryPreview"_s)->isVisible());
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"alertButton_0"_s));
    EXPECT_EQ(views->pages.count(u"Library"_s), 1) << "one page view";
}

// A reload that fails (the server down, the network gone) says so and leaves the list the user was reading:
// the empty view would tell them the store has no documents.
TEST_P(LibraryScreens, AFailedReloadKeepsTheListShown)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"library-reload-fails"_s, false));
    const QJsonObject rota{{u"id"_s, 9401}, {u"name"_s, u"Rota.pdf"_s}, {u"fileType"_s, u"application/pdf"_s},
        {u"key"_s, u"k-9401"_s}, {u"categoryId"_s, 41}, {u"categoryName"_s, u"Rotas"_s}, {u"editable"_s, true}};
    bool down = false;
    server.addRoute(
        testserver::Method::Get, u"/kv/rest/qtl/library"_s,
        [&down, rota](const testserver::Request &) {
            return down ? testserver::Response::error(500, u"SERVER_ERROR"_s, u"Try again later"_s)
                        : testserver::Response::json(QJsonArray{rota});
        },
        testserver::TestServer::Access::Protected);
    const auto asked = [&] {
        return std::ranges::count_if(
            server.requests(), [](const auto &r) { return r.path == u"/kv/rest/qtl/library"_s; });
    };
    ASSERT_TRUE(signIn());
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(libraryModule));
    ASSERT_TRUE(shows(u"libraryModuleScreen"_s));
    ASSERT_TRUE(shows(u"libraryDocument_9401"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !activityIndicatorShown(window->contentItem()); }, 10000));

    down = true;
    const auto before = asked();
    test::pullDown(window, item(u"libraryList"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked() == before + 1; }, 10000)) << "the pull reloads";
    ASSERT_TRUE(shows(u"alertTitle"_s));
    EXPECT_EQ(item(u"alertTitle"_s)->property("text").toString(), u"Error"_s);
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"alertButton_0"_s));
    EXPECT_TRUE(shows(u"libraryDocument_9401"_s)) << "the list stays after the failed reload";
    EXPECT_TRUE(shows(u"libraryCategory_41"_s));
    QQuickItem *empty = item(u"libraryEmpty"_s);
    EXPECT_FALSE(empty && empty->isVisible()) << "no empty view over a list that was loaded";
    snap(u"reload-failed"_s);
}

// A document whose file fails to come says so; the next tap fetches only the file again, with the address the
// server gave the first time.
TEST_P(LibraryScreens, AFailedDownloadKeepsTheAddressItCameWith)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"library-download-fails"_s, false));
    int fileAnswers = 0;
    server.addRoute(
        testserver::Method::Get, u"/kv/rest/demo/library-files/{id}"_s, [&fileAnswers](const testserver::Request &) {
            if (fileAnswers++ == 0)
                return testserver::Response::html(QByteArrayLiteral("<html><body>Busy</body></html>"), 503);
            return testserver::Response(200, QByteArrayLiteral("%PDF-1.4\n%%EOF\n"), "application/pdf");
        });
    const auto asked = [&](const QString &path) {
        return std::ranges::count_if(server.requests(), [&](const auto &r) { return r.path == path; });
    };
    ASSERT_TRUE(signIn());
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(libraryModule));
    ASSERT_TRUE(shows(u"libraryModuleScreen"_s));
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"libraryDocument_8102"_s));
    ASSERT_TRUE(shows(u"alertTitle"_s));
    EXPECT_EQ(item(u"alertTitle"_s)->property("text").toString(), u"Error"_s);
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"alertButton_0"_s));
    EXPECT_EQ(asked(u"/kv/rest/demo/library-files/8102"_s), 1);

    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"libraryDocument_8102"_s));
    ASSERT_TRUE(previewShows(u"libraryPreviewOpen"_s));
    EXPECT_EQ(asked(u"/kv/rest/qtl/library/8102/view"_s), 1) << "the address is asked once";
    EXPECT_EQ(asked(u"/kv/rest/demo/library-files/8102"_s), 2);
    ASSERT_NO_FATAL_FAILURE(closePreview());
}

INSTANTIATE_TEST_SUITE_P(
    Devices, LibraryScreens, testing::Values(test::phoneLayout, test::tabletLayout), test::screenLayoutName);

} // namespace
} // namespace kv
