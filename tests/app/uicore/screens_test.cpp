// The arc chart's drawing table, the crop screen's gestures and cut, and pictures (phone and tablet) of
// the update prompt, the arc chart and the crop screen in the build folder's screenshots/uicore/.
#include "uicore/charts/kvpiechart.h"
#include "uicore/images/imagecropcontroller.h"
#include "uicore/update/updatepromptcontroller.h"
#include "uicore/update/updaterequiredmanager.h"

#include "app/uicore/updateenvironments.h"
#include "kvkit/uicomponents/quickscene.h"
#include "mobilecore/util/defaultsstore.h"
#include "support/testenv.h"
#include "testserver/testserver.h"

#include <QDir>
#include <QNetworkAccessManager>
#include <QPainter>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

namespace ts = testserver;

constexpr double screensFullTurn = 2 * std::numbers::pi;

struct ChartCase {
    const char *name;
    double share;
    bool enabled;
    bool completeArc;
    bool incompleteArc;
    bool checkmark;
};

class PieChartDrawing : public testing::TestWithParam<ChartCase> {};

// drawing() works out the geometry without painting, so no window is needed. The radius check
// counts on the default arc width of 3: half of 40 is 20, less ceil(1.5) = 2.
TEST_P(PieChartDrawing, DrawsTheArcsOfItsShare)
{
    const ChartCase &c = GetParam();
    KVPieChart chart;
    chart.setSize({40, 40});
    chart.setChartEnabled(c.enabled);
    chart.setPercentComplete(c.share);
    const KVPieChart::Drawing d = chart.drawing();
    EXPECT_DOUBLE_EQ(d.radius, 18) << "20 - ceil(3 / 2)";
    EXPECT_EQ(d.complete.has_value(), c.completeArc);
    EXPECT_EQ(d.incomplete.has_value(), c.incompleteArc);
    EXPECT_EQ(d.checkmark, c.checkmark);
    if (d.complete) {
        EXPECT_EQ(d.complete->color, c.enabled ? chart.completeColor() : chart.disabledColor());
    }
    // With both arcs present they must meet without gap or overlap: one starts at the angle where
    // the other ends, and the second closes the turn.
    if (d.complete && d.incomplete) {
        EXPECT_DOUBLE_EQ(d.complete->end, d.incomplete->start);
        EXPECT_DOUBLE_EQ(d.incomplete->end, screensFullTurn);
    }
}

// The edges of the share: 0.999 still leaves a remaining arc, exactly 1 drops it and adds the
// checkmark, and 1.5 drops both. A disabled chart ignores its share and draws one ring in the
// disabled colour.
INSTANTIATE_TEST_SUITE_P(Table, PieChartDrawing,
    testing::Values(ChartCase{"empty", 0, true, false, true, false}, ChartCase{"part", 0.35, true, true, true, false},
        ChartCase{"almost", 0.999, true, true, true, false}, ChartCase{"whole_with_check", 1, true, true, false, true},
        ChartCase{"above_whole_no_check", 1.5, true, true, false, false},
        ChartCase{"disabled_is_one_grey_ring", 0.35, false, true, false, false}),
    [](const auto &info) { return std::string(info.param.name); });

// With redrawOnChange off, a new share does not ask for a repaint. After it is turned back on, a
// changed arc width does.
TEST(PieChartRedraw, WithoutRedrawOnChangeTheRingStaysUntilAnotherPass)
{
    KVPieChart chart;
    chart.setRedrawOnChange(false);
    chart.setPercentComplete(0.5);
    EXPECT_FALSE(chart.needsDisplay());
    chart.setRedrawOnChange(true);
    chart.setArcWidth(4);
    EXPECT_TRUE(chart.needsDisplay());
}

// Qt Quick treats the children of a disabled item as disabled too, so a chart going by the
// inherited state would turn grey here. Only the second chart sets enabled to false itself.
TEST(PieChartEnabled, OnlyItsOwnEnabledGreysTheRingNotADisabledPageAroundIt)
{
    QQmlEngine engine;
    engine.addImportPath(u"qrc:/qt/qml"_s);
    auto window = test::loadWindow(engine, "Kelvaro.UICore", {200, 120}, R"(
        Item {
            objectName: "page"
            anchors.fill: parent
            enabled: false
            Row {
                KVPieChart { objectName: "ring"; width: 40; height: 40; percentComplete: 0.5 }
                KVPieChart { objectName: "off"; width: 40; height: 40; enabled: false; percentComplete: 0.5 }
            }
        }
    )");
    ASSERT_TRUE(window);
    auto *ring = qobject_cast<KVPieChart *>(test::findItem(window.get(), u"ring"_s));
    auto *off = qobject_cast<KVPieChart *>(test::findItem(window.get(), u"off"_s));
    ASSERT_TRUE(ring && off);

    const KVPieChart::Drawing onPage = ring->drawing();
    ASSERT_TRUE(onPage.complete && onPage.incomplete) << "half done, though the page is disabled";
    EXPECT_EQ(onPage.complete->color, ring->completeColor());
    EXPECT_EQ(onPage.incomplete->color, ring->incompleteColor());
    const KVPieChart::Drawing disabled = off->drawing();
    ASSERT_TRUE(disabled.complete);
    EXPECT_EQ(disabled.complete->color, off->disabledColor());
    EXPECT_FALSE(disabled.incomplete);

    // A row going while its page is disabled takes its chart with it cleanly.
    delete ring;
    // An item leaves its parent when it is destroyed, so closing the window does not delete it a
    // second time.
    delete off;
    test::closeWindow(window);
}

/** A crop screen over a 1000 x 500 photo, its layout measured at 400 x 200 points. */
class CropGestures : public testing::Test {
protected:
    // A new QImage holds undefined pixels, hence the fill before painting. The red square is
    // centred on the photo's middle, (500, 250), so its colour tells whether a cut is centred.
    CropGestures()
    {
        photo.fill(Qt::white);
        QPainter painter(&photo);
        painter.fillRect(QRect(400, 150, 200, 200), Qt::red); // the middle
    }

    // Builds a screen with a largest zoom of 4 and a mask radius of 50 points. Measuring by hand
    // gives 1000 pixels over 400 points, or 2.5 pixels a point; with measured false the controller
    // has no size to work from. The callback writes to the fixture, so several screens in one test
    // share the counter.
    std::unique_ptr<ImageCropController> controller(ImageCropController::MaskShape shape, bool measured = true)
    {
        auto c = std::make_unique<ImageCropController>(
            photo, shape, ImageCropController::Configuration{4, 50}, [this](std::optional<QImage> image) {
                ++completions;
                result = std::move(image);
            });
        if (measured)
            c->measureImage({400, 200});
        return c;
    }

    QImage photo{1000, 500, QImage::Format_RGB32};
    int completions = 0;
    // Empty both before a callback and after one without an image; completions tells the two
    // apart.
    std::optional<QImage> result;
};

// The mask is 100 points wide, thus 250 pixels, and with no shift the cut starts at (375, 125).
// Its pixel (125, 125) is the photo's (500, 250), inside the red square.
TEST_F(CropGestures, AFreshScreenCutsTheCentredSquare)
{
    auto c = controller(ImageCropController::MaskShape::Circle);
    c->save();
    ASSERT_EQ(completions, 1);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->size(), QSize(250, 250)) << "2 x 50 points x 2.5 pixels a point, square under a circle";
    EXPECT_EQ(result->pixelColor(125, 125), QColor(Qt::red));
    c->save();
    EXPECT_EQ(completions, 1) << "saved once";
}

// The mask is 100 points across and the photo's shorter side 200, so the smallest zoom is 100 /
// 200 = 0.5; the largest comes from the configuration. Each step works on the zoom reached so far,
// which is why forty steps are enough to run into either bound.
TEST_F(CropGestures, ZoomAndShiftStayWithinTheirBounds)
{
    auto c = controller(ImageCropController::MaskShape::Square);
    for (int i = 0; i < 40; ++i)
        c->magnificationChanged(3);
    EXPECT_DOUBLE_EQ(c->scale(), 4) << "no more than the largest zoom";
    c->gestureEnded();
    for (int i = 0; i < 40; ++i)
        c->magnificationChanged(0.2);
    EXPECT_DOUBLE_EQ(c->scale(), 0.5) << "the mask no wider than the photo's shorter side";
    c->gestureEnded();

    // At 0.5 the photo is 100 points high under a mask of 100: no room to move that way.
    c->dragChanged({500, 500});
    // Half of what the photo exceeds the mask by: at 0.5 it is 200 by 100 points, leaving (200 -
    // 100) / 2 = 50 sideways and 0 up and down.
    EXPECT_EQ(c->offset(), QSizeF(50, 0));
    c->gestureEnded();
    // Zooming in keeps the earlier shift, clamped to the new bounds.
    c->magnificationChanged(3);
    EXPECT_DOUBLE_EQ(c->scale(), 0.7);
    // At 0.7 the photo is 280 by 140 points and the limits are 90 and 20, so the shift of 50 still
    // fits.
    EXPECT_EQ(c->offset(), QSizeF(50, 0));
    c->magnificationChanged(-1); // |m| - 1 = 0: no change
    EXPECT_DOUBLE_EQ(c->scale(), 0.7);
}

// A save without a measured size still calls back once, with no image. Cancelling emits finished
// but leaves the callback alone, so the count stays at the 1 from the first screen.
TEST_F(CropGestures, SaveBeforeMeasuringHandsBackNothingAndCancelNeverCallsBack)
{
    auto unmeasured = controller(ImageCropController::MaskShape::Square, false);
    unmeasured->magnificationChanged(2); // no bound yet: nothing divides by zero
    EXPECT_TRUE(std::isfinite(unmeasured->scale()));
    unmeasured->save();
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(result);

    auto cancelled = controller(ImageCropController::MaskShape::Square);
    QSignalSpy finished(cancelled.get(), &ImageCropController::finished);
    cancelled->cancel();
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(completions, 1);
}

// The drag is cut down to (400 - 100) / 2 = 150 and (200 - 100) / 2 = 50 points, or 375 and 125
// pixels, which brings the cut right to the photo's edge. The checks allow a smaller result, so a
// pixel lost to rounding does not fail them.
TEST_F(CropGestures, ACutPastThePhotosEdgeKeepsThePartInside)
{
    auto c = controller(ImageCropController::MaskShape::Square);
    c->dragChanged({1000, 1000});
    c->gestureEnded();
    c->save();
    ASSERT_TRUE(result);
    EXPECT_LE(result->width(), 250);
    EXPECT_TRUE(QRect(QPoint(), photo.size()).contains(QRect(QPoint(), result->size())));
}

struct Device {
    const char *name;
    QSize size;
    bool isPad;
};

/** Pictures of the screens, at both sizes. */
class UICoreScreens : public testing::TestWithParam<Device> {
protected:
    // The engine finds the Kelvaro modules under this resource path, so it is set before a test
    // loads its window.
    UICoreScreens() { engine.addImportPath(u"qrc:/qt/qml"_s); }

    // Saves the window as, for example, crop-screen-phone.png, below KV_BINARY_DIR or else the
    // current folder. A failed ASSERT leaves only this function; the calling test goes on.
    void shoot(QQuickWindow *window, const QString &name)
    {
        QTest::qWait(300); // layout and images settle
        const QImage picture = window->grabWindow();
        ASSERT_FALSE(picture.isNull());
        const QString folder
            = QDir(qEnvironmentVariable("KV_BINARY_DIR", QDir::currentPath())).filePath(u"screenshots/uicore"_s);
        ASSERT_TRUE(QDir().mkpath(folder));
        EXPECT_TRUE(
            picture.save(QDir(folder).filePath(name + u'-' + QString::fromLatin1(GetParam().name) + u".png"_s)));
    }

    /** The body of a screen: full screen on a phone, a centred sheet over a dimmed screen on a tablet. */
    QByteArray framed(const QByteArray &page) const
    {
        // The text goes inside the window's root, so it can begin with the root's own colour. On a
        // tablet the extra Item becomes the page's parent: anchors.fill then fills the 540 by 660
        // sheet, and the last brace closes that Item.
        if (!GetParam().isPad)
            return "color: 'white'\n" + page;
        return "color: '#5a5f66'\nItem { anchors.centerIn: parent; width: 540; height: 660; clip: true\n" + page
            + "\n}";
    }

    // Outlives the objects that tests put in its context, as these are locals of the test body. So
    // each test closes its window before it returns.
    QQmlEngine engine;
};

TEST_P(UICoreScreens, UpdatePrompt)
{
    ts::TestServer server;
    ASSERT_TRUE(server.listen());
    // The offered 6.2.0 is newer than the installed 6.0.3, while the required OS 12.0 equals the
    // one running. That leaves only the app to update.
    server.addRoute(ts::Method::Get, u"/lookup"_s, [](const ts::Request &) {
        return ts::Response::rawJson(R"({"results":[{"version":"6.2.0","minimumOsVersion":"12.0","trackId":77}]})");
    });
    QNetworkAccessManager network;
    // A file for each device, because the tap below stores a date in it. The manager gets just a
    // pointer, so the store is declared first and outlives it.
    DefaultsStore defaults(
        test::makeTempDir(u"prompt-shot-"_s + QString::fromLatin1(GetParam().name)) + u"/defaults.ini"_s);
    UpdateRequiredManager::Options options;
    options.defaults = &defaults;
    options.bundleVersion = u"6.0.3"_s;
    options.osVersion = u"12.0"_s;
    UpdatePromptController::Dependencies deps;
    deps.manager = std::make_shared<UpdateRequiredManager>(
        std::make_shared<test::FixedUpdateRequiredEnvironment>(u"https://prod.example"_s), options);
    UpdatePromptController prompt(
        std::make_shared<test::RecordingUpdatePromptEnvironment>(&network, server.url(u"/lookup"_s)), deps);
    prompt.presentUpdateRequiredIfNeeded({});
    ASSERT_TRUE(QTest::qWaitFor([&] { return prompt.isShown(); }, 20000));

    // Set before the window loads, because the page's controller binding looks the name up while
    // it is created.
    engine.rootContext()->setContextProperty(u"prompt"_s, &prompt);
    auto window = test::loadWindow(engine, "Kelvaro.UICore\nimport Kelvaro.UIComponents", GetParam().size,
        framed("UpdateRequiredPage { anchors.fill: parent; controller: prompt }"));
    ASSERT_TRUE(window);
    auto *title = test::findItem(window.get(), u"updateTitle"_s);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->property("text").toString(), u"New app version is available!"_s);
    shoot(window.get(), u"update-prompt"_s);

    test::tap(window.get(), test::findItem(window.get(), u"remindLaterButton"_s));
    EXPECT_FALSE(prompt.isShown());
    EXPECT_TRUE(defaults.contains(QString::fromLatin1(UpdateRequiredConstants::updateRemindLaterDateKey)));
    test::closeWindow(window);
}

// The OS case by taps: its picture, title and both cards, and "UPDATE NOW" to the system settings; the
// bar's "Close" defers like "REMIND ME LATER".
TEST_P(UICoreScreens, UpdatePromptForAnOutdatedOs)
{
    ts::TestServer server;
    ASSERT_TRUE(server.listen());
    // Both versions are behind here: 6.0.3 against 6.2.0 and OS 16.4 against 16.4.1. The OS case
    // decides the title, and both cards are filled.
    server.addRoute(ts::Method::Get, u"/lookup"_s, [](const ts::Request &) {
        return ts::Response::rawJson(R"({"results":[{"version":"6.2.0","minimumOsVersion":"16.4.1","trackId":77}]})");
    });
    QNetworkAccessManager network;
    DefaultsStore defaults(
        test::makeTempDir(u"prompt-os-"_s + QString::fromLatin1(GetParam().name)) + u"/defaults.ini"_s);
    UpdateRequiredManager::Options options;
    options.defaults = &defaults;
    options.bundleVersion = u"6.0.3"_s;
    options.osVersion = u"16.4"_s;
    UpdatePromptController::Dependencies deps;
    deps.manager = std::make_shared<UpdateRequiredManager>(
        std::make_shared<test::FixedUpdateRequiredEnvironment>(u"https://prod.example"_s), options);
    deps.settingsUrl = QUrl(u"settings:kelvaro"_s);
    const auto environment
        = std::make_shared<test::RecordingUpdatePromptEnvironment>(&network, server.url(u"/lookup"_s));
    UpdatePromptController prompt(environment, deps);
    int wentOn = 0;
    prompt.presentUpdateRequiredIfNeeded([&] { ++wentOn; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return prompt.isShown(); }, 20000));

    engine.rootContext()->setContextProperty(u"prompt"_s, &prompt);
    auto window = test::loadWindow(engine, "Kelvaro.UICore\nimport Kelvaro.UIComponents", GetParam().size,
        framed("UpdateRequiredPage { anchors.fill: parent; controller: prompt }"));
    ASSERT_TRUE(window);
    EXPECT_EQ(test::findItem(window.get(), u"updateTitle"_s)->property("text").toString(),
        u"Your OS is No Longer Supported"_s)
        << "16.4 is older than 16.4.1";
    EXPECT_TRUE(
        test::findItem(window.get(), u"updateImage"_s)->property("source").toString().contains(u"maintenance"_s));
    // Collects the text of everything below a card, whatever the inner items are called. An object
    // without a text property yields an invalid QVariant and is skipped.
    const auto cardTexts = [&](const QString &card) {
        QStringList texts;
        for (const QObject *child : test::findItem(window.get(), card)->findChildren<QObject *>()) {
            if (child->property("text").isValid())
                texts.append(child->property("text").toString());
        }
        return texts;
    };
    EXPECT_TRUE(cardTexts(u"appVersionCard"_s).contains(u"6.2.0"_s));
    EXPECT_TRUE(cardTexts(u"osVersionCard"_s).contains(u"16.4.1"_s));
    shoot(window.get(), u"update-prompt-os"_s);

    // Going to the settings closes the prompt, lets the caller go on and stores no date, so this
    // choice does not defer anything.
    test::tap(window.get(), test::findItem(window.get(), u"updateNowButton"_s));
    EXPECT_FALSE(prompt.isShown());
    EXPECT_EQ(wentOn, 1);
    EXPECT_EQ(environment->opened, QList<QUrl>{QUrl(u"settings:kelvaro"_s)});
    EXPECT_FALSE(defaults.contains(QString::fromLatin1(UpdateRequiredConstants::updateRemindLaterDateKey)));

    // The Close case comes last: it stores the date whose absence is checked just above. The
    // caller's continuation runs on this way out too, hence the count of 2.
    prompt.presentUpdateRequiredIfNeeded([&] { ++wentOn; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return prompt.isShown(); }, 20000));
    test::tap(window.get(), test::findItem(window.get(), u"updateCloseButton"_s));
    EXPECT_FALSE(prompt.isShown());
    EXPECT_EQ(wentOn, 2);
    EXPECT_TRUE(defaults.contains(QString::fromLatin1(UpdateRequiredConstants::updateRemindLaterDateKey)))
        << "Close defers like REMIND ME LATER";
    test::closeWindow(window);
}

// A picture with no checks on its pixels. The model's -1 stands for a disabled chart, which gets a
// share of 0.4 that must not show. Labels keep one decimal, so 0.999 reads 99.9 % and not 100 %.
TEST_P(UICoreScreens, ArcChart)
{
    auto window = test::loadWindow(engine, "Kelvaro.UICore\nimport Kelvaro.UIComponents", GetParam().size, R"(
        color: "white"
        Grid {
            anchors.centerIn: parent
            columns: 3
            spacing: 36
            Repeater {
                model: [0, 0.35, 0.7, 0.999, 1, -1]
                delegate: Column {
                    required property real modelData
                    spacing: 8
                    KVPieChart {
                        width: 72; height: 72
                        arcWidth: 6
                        enabled: parent.modelData >= 0
                        percentComplete: parent.modelData >= 0 ? parent.modelData : 0.4
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: parent.modelData >= 0 ? Math.round(parent.modelData * 1000) / 10 + " %" : "disabled"
                        font: Theme.font(Theme.body3, "regular")
                    }
                }
            }
        }
    )");
    ASSERT_TRUE(window);
    shoot(window.get(), u"arc-chart"_s);
    test::closeWindow(window);
}

TEST_P(UICoreScreens, CropScreen)
{
    QImage photo(1200, 900, QImage::Format_RGB32);
    QPainter painter(&photo);
    QLinearGradient sky(0, 0, 0, 900);
    sky.setColorAt(0, QColor(0x3b, 0x82, 0xc4));
    sky.setColorAt(1, QColor(0xf4, 0xc0, 0x7a));
    painter.fillRect(photo.rect(), sky);
    painter.setBrush(QColor(0x2f, 0x6b, 0x3a));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPoint(600, 1100), 900, 500);
    painter.setBrush(QColor(0xff, 0xe0, 0x66));
    painter.drawEllipse(QPoint(850, 260), 110, 110);
    painter.end();

    ImageCropController crop(photo, ImageCropController::MaskShape::Circle, {4, 130}, {});
    engine.rootContext()->setContextProperty(u"crop"_s, &crop);
    auto window = test::loadWindow(
        engine, "Kelvaro.UICore", GetParam().size, "ImageCropPage { anchors.fill: parent; controller: crop }");
    ASSERT_TRUE(window);
    // The test does not call measureImage: the size arrives once the page has laid out its image,
    // so the picture has to wait for it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !crop.imageSizeInView().isEmpty(); }, 5000));
    shoot(window.get(), u"crop-screen"_s);
    test::closeWindow(window);
}

INSTANTIATE_TEST_SUITE_P(Devices, UICoreScreens,
    testing::Values(Device{"phone", {390, 844}, false}, Device{"tablet", {1024, 768}, true}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace kv
