// How a photo is taken from the device's pictures: only picture files of the folder are offered, a
// picture is turned upright as its metadata says and kept as a JPEG, a file that is no picture gives
// nothing, and an entry or a reply holds ten photos at most.

#include "storelogs/storelogphotos.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QUrl>

#include <cstddef>

#include <gtest/gtest.h>

namespace kv {
namespace {

QImage photosTestPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(0x0C, 0xA2, 0xD0));
    return image;
}

TEST(StoreLogPhotos, OnlyPicturesOfTheFolderAreOffered)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const QString &name : QStringList{QStringLiteral("b.jpg"), QStringLiteral("A.PNG"), QStringLiteral("c.jpeg"),
             QStringLiteral("notes.txt"), QStringLiteral("d.gif")}) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("e.jpg")));
    const QStringList offered = StoreLogPhotos::libraryPictures(folder.path());
    QStringList names;
    for (const QString &address : offered) {
        ASSERT_TRUE(QUrl(address).isLocalFile()) << address.toStdString();
        names << QUrl(address).fileName();
    }
    EXPECT_EQ(names, (QStringList{QStringLiteral("A.PNG"), QStringLiteral("b.jpg"), QStringLiteral("c.jpeg")}));
    EXPECT_TRUE(StoreLogPhotos::libraryPictures(QString()).isEmpty());
    EXPECT_TRUE(StoreLogPhotos::libraryPictures(folder.filePath(QStringLiteral("missing"))).isEmpty());
}

TEST(StoreLogPhotos, APictureIsKeptUprightAsJpegAndAnythingElseGivesNothing)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // A camera picture stored sideways, 40 wide and 20 high, whose metadata says to turn it.
    const QString sideways = folder.filePath(QStringLiteral("sideways.jpg"));
    QImageWriter writer(sideways, "jpeg");
    writer.setTransformation(QImageIOHandler::TransformationRotate90);
    ASSERT_TRUE(writer.write(photosTestPicture(40, 20)));
    const QString png = folder.filePath(QStringLiteral("screen.png"));
    ASSERT_TRUE(photosTestPicture(30, 10).save(png, "PNG"));
    const QString text = folder.filePath(QStringLiteral("fake.jpg"));
    QFile fake(text);
    ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
    fake.write("not a picture");
    fake.close();

    struct Case {
        const char *name;
        QString file;
        QSize expected; ///< invalid: nothing is kept
    };
    for (const Case &c :
        {Case{"upright", sideways, QSize(20, 40)}, Case{"png", png, QSize(30, 10)}, Case{"no picture", text, QSize()},
            Case{"missing", folder.filePath(QStringLiteral("gone.jpg")), QSize()}}) {
        const auto data = StoreLogPhotos::encode(c.file);
        ASSERT_EQ(data.has_value(), c.expected.isValid()) << c.name;
        if (!data)
            continue;
        EXPECT_TRUE(data->startsWith(QByteArrayLiteral("\xFF\xD8\xFF"))) << c.name;
        QBuffer buffer;
        buffer.setData(*data);
        QImageReader reader(&buffer, "jpeg");
        EXPECT_EQ(reader.read().size(), c.expected) << c.name;
    }
}

TEST(StoreLogPhotos, AnEntryOrAReplyHoldsTenPhotosAtMost)
{
    struct Case {
        std::size_t held;
        bool room;
    };
    for (const Case c : {Case{0, true}, Case{9, true}, Case{10, false}, Case{11, false}})
        EXPECT_EQ(StoreLogPhotos::roomForAnother(c.held), c.room) << c.held;
}

} // namespace
} // namespace kv
