// The resource tree's SVG pictures drawn by the provider: the same pixels the SVG image reader gives at
// the same size (both sides asked, one side left open, none asked), nothing for an id outside the
// resource tree or a file that is no drawing, and an Image item of Qt Quick shown through it.
#include "uicomponents/images/resourcesvgprovider.h"

#include <QBuffer>
#include <QImageReader>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

const QString pullRefresh = u"qt/qml/Kelvaro/UIComponents/icons/icon-pull-refresh.svg"_s;

QImage readerImage(const QString &id, QSize scaled)
{
    QImageReader reader(u":/"_s + id, "svg");
    if (scaled.isValid())
        reader.setScaledSize(scaled);
    return reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

TEST(ResourceSvgProvider, DrawsTheReadersPixelsAtTheAskedSize)
{
    ResourceSvgProvider provider;
    QSize natural;
    const QImage plain = provider.requestImage(pullRefresh, &natural, {});
    ASSERT_FALSE(plain.isNull());
    ASSERT_FALSE(natural.isEmpty());
    EXPECT_EQ(plain.size(), natural);
    EXPECT_EQ(plain, readerImage(pullRefresh, {}));

    const QSize wide(natural.width() * 3, natural.height() * 2);
    EXPECT_EQ(provider.requestImage(pullRefresh, nullptr, wide), readerImage(pullRefresh, wide));

    // One side open: the other follows the drawing's aspect ratio.
    const QSize byWidth(natural.width() * 2, 0);
    const QImage widthOnly = provider.requestImage(pullRefresh, nullptr, byWidth);
    EXPECT_EQ(widthOnly.size(), natural * 2);
    EXPECT_EQ(widthOnly, readerImage(pullRefresh, natural * 2));
    EXPECT_EQ(provider.requestImage(pullRefresh, nullptr, QSize(0, natural.height() * 2)).size(), natural * 2);
}

TEST(ResourceSvgProvider, GivesNothingOutsideTheResourceTreeOrForAFileThatIsNoDrawing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile outside(dir.filePath(u"outside.svg"_s));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    QFile icon(u":/"_s + pullRefresh);
    ASSERT_TRUE(icon.open(QIODevice::ReadOnly));
    outside.write(icon.readAll());
    outside.close();

    ResourceSvgProvider provider;
    // The device's own file, named as an absolute path and from the resource root upwards.
    EXPECT_TRUE(provider.requestImage(dir.filePath(u"outside.svg"_s), nullptr, {}).isNull());
    EXPECT_TRUE(provider.requestImage(u"../"_s + dir.filePath(u"outside.svg"_s), nullptr, {}).isNull());
    EXPECT_TRUE(provider.requestImage(u"qt/qml/Kelvaro/UIComponents/icons/none.svg"_s, nullptr, {}).isNull());
    // A resource that is not a drawing (the module's own type listing).
    EXPECT_TRUE(provider.requestImage(u"qt/qml/Kelvaro/UIComponents/qmldir"_s, nullptr, {}).isNull());
}

TEST(ResourceSvgProvider, AnImageItemShowsThePictureAtItsSourceSize)
{
    QQmlEngine engine;
    engine.addImageProvider(QString::fromLatin1(ResourceSvgProvider::name), new ResourceSvgProvider);
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nImage { source: \"image://resourcesvg/" + pullRefresh.toUtf8()
            + "\"; sourceSize.width: 48; sourceSize.height: 48 }\n",
        QUrl(u"qrc:/resourcesvgprovider_test.qml"_s));
    const std::unique_ptr<QObject> image(component.create());
    ASSERT_TRUE(image) << component.errorString().toStdString();
    // Ready at once: the picture is there for the item's first frame.
    EXPECT_EQ(image->property("status").toInt(), 1);
    EXPECT_EQ(image->property("implicitWidth").toReal(), 48);
}

} // namespace
} // namespace kv
