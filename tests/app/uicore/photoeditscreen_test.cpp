// The older profile photo editor's screen: the first layout, Done cutting and sizing off the main thread,
// the alert for a frame off the photo, Cancel, and pictures (phone and tablet) with and without the alert.
#include "uicore/photoeditor/kvprofilephotoeditviewcontroller.h"
#include "uicore/presenters/spinnerpresenter.h"

#include "kvkit/uicomponents/quickscene.h"
#include "uicomponents/alerts/alertpresenter.h"
#include "uicomponents/theme/kvtheme.h"

#include <QDir>
#include <QPainter>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTranslator>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

using PhotoOrientation = KVProfilePhotoEditor::Orientation;

QImage editorPhoto(QSize size)
{
    QImage photo(size, QImage::Format_RGB32);
    QPainter painter(&photo);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(0x7f, 0xb3, 0xd5));
    sky.setColorAt(1, QColor(0xe8, 0xc3, 0x9e));
    painter.fillRect(photo.rect(), sky);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xf1, 0xcf, 0xae));
    const int unit = std::min(size.width(), size.height());
    painter.drawEllipse(QPoint(size.width() / 2, size.height() * 2 / 5), unit / 5, unit / 4);
    painter.setBrush(QColor(0x3d, 0x55, 0x6e));
    painter.drawEllipse(QPoint(size.width() / 2, size.height() + unit / 8), unit * 2 / 5, unit / 2);
    painter.end();
    return photo;
}

/** An editor over a photo, laid out in a 375 x 667 point area as a phone shows it. */
class PhotoEditScreen : public testing::Test {
protected:
    std::unique_ptr<KVProfilePhotoEditViewController> editor(
        QSize photo, PhotoOrientation orientation = PhotoOrientation::Up)
    {
        auto e = std::make_unique<KVProfilePhotoEditViewController>(editorPhoto(photo), orientation, alerts, nullptr,
            [this](std::optional<KVProfilePhotoEditor::Result> result) {
                ++answers;
                answer = std::move(result);
            });
        e->loadViewIfNeeded();
        e->layoutScrollArea({375, 667});
        return e;
    }

    bool waitUntilIdle(const KVProfilePhotoEditViewController &e)
    {
        return QTest::qWaitFor([&] { return !e.isBusy(); }, 60000);
    }

    AlertPresenter alerts;
    int answers = 0;
    std::optional<KVProfilePhotoEditor::Result> answer;
};

TEST_F(PhotoEditScreen, TheFirstLayoutFitsThePhotoCentredInADoubleContainer)
{
    auto wide = editor({3000, 2000});
    EXPECT_EQ(wide->imageViewFrame(), QRectF(187.5, 542, 375, 250));
    EXPECT_EQ(wide->containerSize(), QSizeF(750, 1334));
    EXPECT_EQ(wide->contentOffset(), QPointF(187.5, 333.5));
    EXPECT_EQ(wide->cropRect(), QRectF(75, 221, 225, 225));
    wide->layoutScrollArea({500, 500});
    EXPECT_EQ(wide->containerSize(), QSizeF(750, 1334)) << "laid out once";

    // Stored sideways, shown upright: the tall photo fills the height.
    auto turned = editor({3000, 2000}, PhotoOrientation::Right);
    EXPECT_EQ(turned->displayedImage().size(), QSize(2000, 3000));
    EXPECT_NEAR(turned->imageViewFrame().width(), 667 / 1.5, 1e-9);
    EXPECT_DOUBLE_EQ(turned->imageViewFrame().height(), 667);
}

TEST_F(PhotoEditScreen, DoneCutsTheSquareUnderTheFrameAtUploadSize)
{
    auto large = editor({3000, 2000});
    large->donePressed();
    EXPECT_TRUE(large->isBusy());
    large->donePressed(); // ignored while the first runs
    ASSERT_TRUE(waitUntilIdle(*large));
    ASSERT_EQ(answers, 1);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->image.size(), QSize(1500, 1500)) << "a cut of 1800 brought down to 1500";
    EXPECT_LE(answer->jpeg.size(), KVProfilePhotoEditor::maxImageSize);

    auto small = editor({600, 400});
    small->donePressed();
    ASSERT_TRUE(waitUntilIdle(*small));
    ASSERT_EQ(answers, 2);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->image.size(), QSize(400, 400)) << "a cut of 360 enlarged";
    EXPECT_FALSE(alerts.isVisible());
}

TEST_F(PhotoEditScreen, AFrameOffThePhotoShowsTheAlertAndKeepsTheEditorOpen)
{
    auto e = editor({3000, 2000});
    e->zoomTo(40, {187.5, 333.5});
    EXPECT_DOUBLE_EQ(e->zoomScale(), KVProfilePhotoEditViewController::maximumZoom);
    e->panBy({-100000, 0}); // the photo dragged far to the left
    e->donePressed();
    ASSERT_TRUE(waitUntilIdle(*e));
    EXPECT_EQ(answers, 0);
    ASSERT_TRUE(alerts.isVisible());
    EXPECT_EQ(alerts.message(), u"PhotoEditCropOutsideMsg"_s);
    EXPECT_EQ(alerts.buttonTitles().size(), 1);
    EXPECT_EQ(alerts.tintColor(), KVTheme::kvBlueBrandColor()) << "the standard alert's brand tint";
    alerts.trigger(0);

    // Moved back to the middle, the same editor cuts.
    e->panBy({e->contentOffset().x() - 1312.5, 0});
    e->donePressed();
    ASSERT_TRUE(waitUntilIdle(*e));
    EXPECT_EQ(answers, 1);
    e->cancelPressed();
    EXPECT_EQ(answers, 2);
    EXPECT_FALSE(answer) << "Cancel answers nothing";
}

/** The alert's keys as the app's string table reads them. */
class PhotoEditStrings final : public QTranslator {
public:
    PhotoEditStrings() { QCoreApplication::installTranslator(this); }
    ~PhotoEditStrings() override { QCoreApplication::removeTranslator(this); }
    PhotoEditStrings(const PhotoEditStrings &) = delete;
    PhotoEditStrings &operator=(const PhotoEditStrings &) = delete;

    [[nodiscard]] QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        if (QLatin1StringView(context) != "Localizable"_L1)
            return {};
        const QLatin1StringView key(sourceText);
        if (key == "PhotoEditErrorTitle"_L1)
            return u"Photo Not Cropped"_s;
        if (key == "PhotoEditCropOutsideMsg"_L1)
            return u"The frame lies outside the photo. Move the photo under the frame and try again."_s;
        return {};
    }
    [[nodiscard]] bool isEmpty() const override { return false; }
};

struct PhotoEditDevice {
    const char *name;
    QSize size;
    double zoom; ///< how far the user zoomed in before the picture
};

class PhotoEditPictures : public testing::TestWithParam<PhotoEditDevice> {};

TEST_P(PhotoEditPictures, ThePageByObjectName)
{
    const PhotoEditStrings strings;
    QQmlEngine engine;
    engine.addImportPath(u"qrc:/qt/qml"_s);
    AlertPresenter alerts;
    QQuickItem *page = nullptr;
    SpinnerPresenter spinner([&] { return page; });
    std::optional<KVProfilePhotoEditor::Result> answer;
    KVProfilePhotoEditViewController editor(editorPhoto({2400, 1600}), PhotoOrientation::Up, alerts, &spinner,
        [&](std::optional<KVProfilePhotoEditor::Result> result) { answer = std::move(result); });
    engine.rootContext()->setContextProperty(u"editor"_s, &editor);
    engine.rootContext()->setContextProperty(u"alerts"_s, &alerts);
    auto window = test::loadWindow(engine, "Kelvaro.UICore\nimport Kelvaro.UIComponents", GetParam().size,
        "ProfilePhotoEditPage { anchors.fill: parent; controller: editor }\n"
        "AlertView { presenter: alerts }");
    ASSERT_TRUE(window);
    page = test::findItem(window.get(), u"profilePhotoEditPage"_s);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor.containerSize().isEmpty(); }, 5000));
    const QString folder
        = QDir(qEnvironmentVariable("KV_BINARY_DIR", QDir::currentPath())).filePath(u"screenshots/uicore"_s);
    ASSERT_TRUE(QDir().mkpath(folder));
    const auto shoot = [&](const QString &name) {
        QTest::qWait(300);
        EXPECT_TRUE(window->grabWindow().save(
            QDir(folder).filePath(name + u'-' + QString::fromLatin1(GetParam().name) + u".png"_s)));
    };
    const QQuickItem *area = test::findItem(window.get(), u"photoEditScrollArea"_s);
    ASSERT_NE(area, nullptr);
    editor.zoomTo(GetParam().zoom, {area->width() / 2, area->height() / 2});
    shoot(u"profile-photo-editor"_s);

    test::tap(window.get(), test::findItem(window.get(), u"photoEditDoneButton"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 60000));
    EXPECT_EQ(answer->image.width(), answer->image.height());

    editor.zoomTo(4, {0, 0});
    editor.panBy({-100000, -100000});
    test::tap(window.get(), test::findItem(window.get(), u"photoEditDoneButton"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return alerts.isVisible(); }, 60000));
    shoot(u"profile-photo-editor-alert"_s);
    test::closeWindow(window);
}

INSTANTIATE_TEST_SUITE_P(Devices, PhotoEditPictures,
    testing::Values(PhotoEditDevice{"phone", {390, 844}, 1.6}, PhotoEditDevice{"tablet", {1024, 768}, 1}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace kv
