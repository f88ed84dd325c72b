// The kit gallery: every component of the kit rendered offscreen in its states, at phone and tablet
// sizes, and written to the build folder's screenshots/kit/ for people to look at. Each shot also fails
// on any QML warning its page raises, which catches broken bindings in the components.
#include "kittestmodels.h"

#include "uicomponents/alerts/toastmessagepresenter.h"
#include "uicomponents/coordinators/basesplitcoordinator.h"
#include "uicomponents/coordinators/splitcontroller.h"
#include "uicomponents/images/imagecache.h"
#include "uicomponents/lists/listviewmodel.h"

#include "foundation/deviceenvironment.h"
#include "kvkit/uicomponents/quickscene.h"
#include "mobilecore/network/networkenvironment.h"
#include "support/testenv.h"
#include "support/warningrecorder.h"
#include "testserver/routes/routes.h"
#include "testserver/testserver.h"

#include <QDir>
#include <QNetworkAccessManager>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimeZone>
#include <QTranslator>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

// The name ends up in the test's name and in the picture's file name, so it must keep to letters,
// digits and underscores, as GoogleTest asks of parameter names. isPad is handed to the QML page.
struct Device {
    const char *name;
    QSize size;
    bool isPad;
};

// The English of the app's string table for the kit's keys that are not their own English.
class GalleryStrings final : public QTranslator {
public:
    // A null string tells Qt that this translator has no entry, and the source text is then used.
    // Only TodayKey in the Localizable context is replaced, by "Today".
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        if (QLatin1StringView(context) == "Localizable"_L1 && QLatin1StringView(sourceText) == "TodayKey"_L1)
            return u"Today"_s;
        return {};
    }
    // A QTranslator with no file loaded calls itself empty, and installTranslator() returns false
    // for such a one. The strings here come from code, so it has to say otherwise.
    bool isEmpty() const override { return false; }
};

class GallerySplitCoordinator final : public BaseSplitCoordinator {
public:
    std::shared_ptr<ScreenContainer> startFlow() override
    {
        std::shared_ptr<SplitNavigator> split = splitVC();
        if (split->viewControllers().isEmpty())
            split->setViewControllers({toViewController({QUrl(u"qrc:/kitgallery/gallery/GalleryMaster.qml"_s), {}}),
                toViewController({QUrl(u"qrc:/kitgallery/gallery/GalleryDetail.qml"_s), {}})});
        return split;
    }
};

// A fresh fixture is built for each device, and its models serve every shot of that run. A shot
// that changes a model therefore affects the shots after it.
class KitGallery : public testing::TestWithParam<Device> {
protected:
    void SetUp() override
    {
        testserver::registerDefaultRoutes(m_server);
        ASSERT_TRUE(m_server.listen());
        QCoreApplication::installTranslator(&m_strings);

        m_chooser.title = u"Choose a Store"_s;
        m_chooser.header = u"You work in more than one store. Choose where to continue."_s;
        m_chooser.choices = {{412, u"Store 0412 · Main Street"_s}, {7310, u"Store 7310 · Dock Road"_s},
            {55, u"Store 0055 · Harbour"_s}, {88, u"Store 0088 · Hillside"_s}, {130, u"Store 0130 · Market Square"_s},
            {204, u"Store 0204 · Riverside"_s}};
        // The second choice, 7310, is selected, so the picture shows a chosen row that is not
        // simply the first.
        m_chooser.selected = m_chooser.choices.at(1);

        m_stores.stores = {StoreItem(kv::StoreId(412), u"Store 0412 · Main Street"_s, StoreItemType::storeClient),
            StoreItem(kv::StoreId(7310), u"Store 7310 · Dock Road"_s, StoreItemType::storeClient),
            StoreItem(kv::StoreId(55), u"Store 0055 · Harbour"_s, StoreItemType::storeClient),
            StoreItem(kv::StoreId(88), u"Store 0088 · Hillside"_s, StoreItemType::storeClient),
            StoreItem(kv::StoreId(130), u"Store 0130 · Market Square"_s, StoreItemType::storeClient)};
        m_stores.current = m_stores.stores.first();
        m_stores.selected = m_stores.current;
        m_oneStore.stores = {m_oneStore.current};

        // The fixture keeps this pointer because the coordinator does not own its split. QML gets
        // a bare pointer to it further down, which would dangle if nobody held the split.
        m_split = m_splitCoordinator->startFlow();

        // The context properties are set before a page is loaded, so bindings find them at their
        // first evaluation. The models go in as plain pointers and stay owned by the fixture.
        QQmlContext *context = m_engine.rootContext();
        context->setContextProperty(u"galleryFacts"_s, &m_facts);
        context->setContextProperty(u"galleryChooser"_s, &m_chooser);
        context->setContextProperty(u"galleryStores"_s, &m_stores);
        context->setContextProperty(u"galleryOneStore"_s, &m_oneStore);
        context->setContextProperty(u"galleryImageCache"_s, &m_images);
        // The address comes from the running server, so listen() must have succeeded first. One
        // photo is meant to load and the other to fail, for the two states in the images shot.
        context->setContextProperty(u"galleryPhotoUrl"_s, m_server.url(u"/kv/rest/media/avatar.webp"_s));
        context->setContextProperty(u"galleryBrokenPhotoUrl"_s, m_server.url(u"/kv/rest/media/broken.webp"_s));
        context->setContextProperty(
            u"gallerySplit"_s, static_cast<SplitController *>(dynamic_cast<SplitController *>(m_split.get())));
        // Naming the zone fixes these as instants whatever zone the machine is in. The range runs
        // from the first minute of 5 March to the last minute of 30 April.
        const QTimeZone zone("America/New_York");
        context->setContextProperty(u"galleryDate"_s, QDateTime(QDate(2026, 3, 16), QTime(9, 0), zone));
        context->setContextProperty(u"galleryRangeStart"_s, QDateTime(QDate(2026, 3, 5), QTime(0, 0), zone));
        context->setContextProperty(u"galleryRangeEnd"_s, QDateTime(QDate(2026, 4, 30), QTime(23, 59), zone));
        // Five minutes, or 300 seconds, before the tests' fixed now.
        context->setContextProperty(u"galleryLastUpdate"_s, kv::test::testNow().toLocalTime().addSecs(qint64{-5} * 60));
        m_engine.addImportPath(u"qrc:/qt/qml"_s);
    }

    void TearDown() override
    {
        // The window closes first, so no live page is there to react to the language change event
        // that removing the translator sends.
        test::closeWindow(m_window);
        QCoreApplication::removeTranslator(&m_strings);
    }

    // Renders a page, lets `drive` bring it into the state to show, and writes the picture.
    void shoot(const QString &name, const char *page, const std::function<void()> &drive = {})
    {
        // One test takes all the shots, so the trace is what tells which of them a failure belongs
        // to.
        SCOPED_TRACE(name.toStdString());
        const Device &device = GetParam();
        // The old window is closed before the recorder is cleared; the other way round, warnings
        // raised while the old page goes away would count against the new one.
        test::closeWindow(m_window);
        test::WarningRecorder::clear();
        // setSource() passes isPad as an initial property, so the page has it from creation and
        // not after a first layout. For "Cards" on the phone the call is
        // setSource("qrc:/kitgallery/gallery/Cards.qml", { isPad: false }).
        m_window = test::loadWindow(m_engine, "Kelvaro.UIComponents", device.size,
            QByteArray("color: \"white\"\nLoader { anchors.fill: parent\n Component.onCompleted: "
                       "setSource(\"qrc:/kitgallery/gallery/")
                + page + ".qml\", { isPad: " + (device.isPad ? "true" : "false") + " }) }");
        // A failed assertion leaves only this function: the test is marked as failed, but the
        // remaining shots are still tried. In the same way, one inside a drive callback ends just
        // the callback, and the picture is still taken.
        ASSERT_TRUE(m_window);
        // Key clicks in the drive callbacks need a text field with focus, and fields take focus
        // only in the active window.
        m_window->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
        if (drive)
            drive();
        QTest::qWait(300); // transitions and fades settle
        const QImage picture = m_window->grabWindow();
        ASSERT_FALSE(picture.isNull());
        // Without KV_BINARY_DIR the pictures go below the current directory. mkpath() also
        // succeeds when the folder is already there.
        const QString folder
            = QDir(qEnvironmentVariable("KV_BINARY_DIR", QDir::currentPath())).filePath(u"screenshots/kit"_s);
        ASSERT_TRUE(QDir().mkpath(folder));
        // The device name keeps the two runs apart, as in cards-phone.png and cards-tablet.png. A
        // later run writes over the same names.
        EXPECT_TRUE(picture.save(QDir(folder).filePath(name + u'-' + QString::fromLatin1(device.name) + u".png"_s)));
        // Any QML warning raised while the shot was made.
        EXPECT_TRUE(test::WarningRecorder::qmlWarnings().isEmpty())
            << test::WarningRecorder::qmlWarnings().toStdString();
    }

    QQuickItem *find(const char *name) const { return test::findItem(m_window.get(), QString::fromLatin1(name)); }

    // Thursday 12 March 2026 in New York: the date picker's "today".
    ScopedDeviceEnvironment m_device{
        {u"America/New_York"_s, u"en_US"_s, 0, fixedClock(Instant::fromSecondsSince1970(1773327600))}};
    GalleryStrings m_strings;
    // Declared ahead of the engine and the window, so it outlives both of them.
    const test::WarningRecorder m_warnings;
    testserver::TestServer m_server;
    // Must stay above the image cache, which is built with a pointer to it.
    QNetworkAccessManager m_network;
    ImageCache m_images{NetworkEnvironment(&m_network, nullptr), test::makeTempDir(u"gallery-images"_s)};
    ListViewModel m_facts{{{u"Position"_s, u"Bakery Associate"_s, Image::KVSymbol::personOutline},
        {u"Store"_s, u"Store 0412 · Main Street"_s, Image::KVSymbol::store},
        {u"Break"_s, u"30 min unpaid · 12:00 PM"_s, Image::KVSymbol::coffee},
        {u"Shift note"_s, u"Bring the new price labels for the bread aisle."_s, Image::KVSymbol::stickyNote}}};
    // Must stay above the two store models, which are built from it.
    QStringList m_log;
    test::RecordingChooserModel m_chooser;
    test::RecordingStoreModel m_stores{m_log};
    test::RecordingStoreModel m_oneStore{m_log};
    std::shared_ptr<GallerySplitCoordinator> m_splitCoordinator = std::make_shared<GallerySplitCoordinator>();
    std::shared_ptr<ScreenContainer> m_split;
    // Members are destroyed in reverse order, so the window goes first, then the engine, and only
    // then the models, the split and the image cache that pages are bound to. Moving the engine up
    // would leave it alive with dangling context properties.
    QQmlEngine m_engine;
    std::unique_ptr<QQuickWindow> m_window;
};

TEST_P(KitGallery, RendersEveryComponent)
{
    shoot(u"empty-state"_s, "EmptyStates");
    shoot(u"empty-state-kinds"_s, "EmptyStateKinds");
    shoot(u"cards"_s, "Cards");
    shoot(u"custom-popup"_s, "Popup");
    // The sheet may not be in the scene right after loading, so the wait checks that the item
    // exists before asking whether it is visible.
    shoot(u"bottom-sheet"_s, "BottomSheet", [&] {
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return find("galleryBottomSheet") && find("galleryBottomSheet")->isVisible(); }));
    });
    shoot(u"prompt"_s, "Prompt", [&] {
        ASSERT_TRUE(QTest::qWaitFor([&] { return find("galleryPrompt") && find("galleryPrompt")->isVisible(); }));
        for (const char c : {'d', 'e', 'm', 'o'})
            QTest::keyClick(m_window.get(), c);
    });
    shoot(u"question"_s, "Question", [&] {
        ASSERT_TRUE(QTest::qWaitFor([&] { return find("galleryQuestion") && find("galleryQuestion")->isVisible(); }));
    });
    shoot(u"popover"_s, "Popover", [&] {
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return find("galleryPopoverContent") && find("galleryPopoverContent")->isVisible(); }));
    });
    shoot(u"busy-cover"_s, "Busy");
    shoot(u"action-menu"_s, "ActionMenu", [&] {
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return find("galleryActionMenu") && find("galleryActionMenu")->isVisible(); }));
    });
    // A pull of 62 points stays short of the 68 at which the list's header turns, so the picture
    // shows a pull still under way.
    shoot(u"refresh-pulling"_s, "Refresh", [&] { find("galleryRefresh")->setProperty("contentY", -62); });
    // Pulls to 70, beyond the 68-point threshold, and lets go by returning to 0. Events are
    // processed in between so the pull is noticed. While loading, the list rests at -68, which is
    // what the wait looks for.
    shoot(u"refresh-loading"_s, "Refresh", [&] {
        QQuickItem *list = find("galleryRefresh");
        list->setProperty("contentY", -70);
        QCoreApplication::processEvents();
        list->setProperty("contentY", 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return qFuzzyCompare(list->property("contentY").toDouble(), -68); }));
    });
    shoot(u"search"_s, "Search");
    shoot(u"search-editing"_s, "Search", [&] {
        test::tap(m_window.get(), find("searchBarField"));
        for (const char c : {'d', 'a'})
            QTest::keyClick(m_window.get(), c);
    });
    shoot(u"chooser"_s, "Chooser");
    shoot(u"picker"_s, "Picker");
    shoot(u"date-picker"_s, "DatePicker");
    shoot(u"stepper"_s, "Stepper");
    shoot(u"store-switcher"_s, "StoreSwitcher");
    // Changes the selection in the shared store model, so the plain store-switcher shot has to
    // come before it to show the first store as selected.
    shoot(u"store-switcher-sheet"_s, "StoreSwitcher", [&] {
        m_stores.setSelectedStore(m_stores.stores.at(1));
        m_stores.setShowingSelectStorePicker(true);
        ASSERT_TRUE(QTest::qWaitFor([&] { return find("selectStoreView") != nullptr; }));
    });
    m_stores.clear();
    shoot(u"tags"_s, "Tags");
    shoot(u"images"_s, "Images", [&] {
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                // Both photos come over the network, so the shot waits up to ten seconds until the
                // good one reports phase 1 and the broken one phase 2. A picture taken earlier
                // could show either still loading.
                QQuickItem *loaded = find("galleryPhoto_Dana");
                QQuickItem *broken = find("galleryPhoto_Harriet");
                return loaded && broken && loaded->property("phase").toInt() == 1
                    && broken->property("phase").toInt() == 2;
            },
            10000));
    });
    shoot(u"split"_s, "Coordinators");
    // As the offered-shifts list makes it: the inverse surface colours.
    ToastMessagePresenter toast;
    toast.setDuration(30);
    shoot(u"toast"_s, "Toast", [&] {
        toast.show(u"Shift accepted. It is on your schedule now."_s, 32);
        // The toast's window may not exist yet, hence the null check; full opacity means its
        // fade-in is over.
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return toast.toastWindow() && qFuzzyCompare(toast.toastWindow()->opacity(), 1.0); }));
    });
}

// Runs the whole gallery twice, at 390 by 844 and at 1024 by 768. The lambda ends the test names
// in "phone" and "tablet" in place of an index.
INSTANTIATE_TEST_SUITE_P(Devices, KitGallery,
    testing::Values(Device{"phone", {390, 844}, false}, Device{"tablet", {1024, 768}, true}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace kv
