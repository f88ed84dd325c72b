// The to-do photo rules: a picked picture is kept as a JPEG scaled to fit 1024 × 1024 under a new name,
// with the capture time its data names; the choices are the pictures of a folder; a local photo shows only
// from the to-do photo folder, a photo held on the server only from a web address.

#include "todos/todophotos.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace kv::todos {
namespace {

using namespace Qt::StringLiterals;

QString toDoPhotosWritePicture(const QTemporaryDir &dir, const QString &name, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    const QString path = dir.filePath(name);
    EXPECT_TRUE(image.save(path));
    return path;
}

struct ToDoPhotoSizeCase {
    const char *name;
    QSize picked;
    QSize kept;
};

class ToDoPhotoSizes : public testing::TestWithParam<ToDoPhotoSizeCase> {};

TEST_P(ToDoPhotoSizes, AreKeptAsJPEGWithinTheMaximumSide)
{
    QTemporaryDir source;
    QTemporaryDir folder;
    const QString picture = toDoPhotosWritePicture(source, u"picked.png"_s, GetParam().picked);
    const auto photo = prepareToDoPhoto(QUrl::fromLocalFile(picture).toString(), folder.filePath(u"ToDo"_s));
    ASSERT_TRUE(photo);
    ASSERT_TRUE(photo->fileURL);
    EXPECT_EQ(photo->photoId, 0) << "not on the server yet";
    EXPECT_EQ(photo->timestamp, 0U) << "a picture that names no capture time";
    const QString kept = QUrl(*photo->fileURL).toLocalFile();
    EXPECT_TRUE(kept.startsWith(folder.filePath(u"ToDo/"_s)));
    EXPECT_TRUE(kept.endsWith(u".jpg"_s));
    QImageReader reader(kept);
    EXPECT_EQ(reader.format(), "jpeg");
    EXPECT_EQ(reader.size(), GetParam().kept);
    EXPECT_TRUE(QFile::exists(picture)) << "the picked picture stays as it was";
}

INSTANTIATE_TEST_SUITE_P(All, ToDoPhotoSizes,
    testing::Values(ToDoPhotoSizeCase{"camera_landscape", {4000, 3000}, {1024, 768}},
        ToDoPhotoSizeCase{"tall", {1500, 3000}, {512, 1024}}, ToDoPhotoSizeCase{"small_kept", {800, 600}, {800, 600}},
        ToDoPhotoSizeCase{"exact_side_kept", {1024, 1024}, {1024, 1024}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ToDoPhotoFiles, UnreadablePicturesGiveNoneAndEachPickGetsItsOwnFile)
{
    QTemporaryDir source;
    QTemporaryDir folder;
    QFile notAPicture(source.filePath(u"notes.jpg"_s));
    ASSERT_TRUE(notAPicture.open(QIODevice::WriteOnly));
    notAPicture.write("not an image");
    notAPicture.close();
    EXPECT_FALSE(prepareToDoPhoto(notAPicture.fileName(), folder.path()));
    EXPECT_FALSE(prepareToDoPhoto(source.filePath(u"missing.png"_s), folder.path()));
    EXPECT_TRUE(QDir(folder.path()).isEmpty()) << "nothing is written for a picture that cannot be read";

    const QString picture = toDoPhotosWritePicture(source, u"a.png"_s, {40, 30});
    const auto first = prepareToDoPhoto(picture, folder.path());
    const auto second = prepareToDoPhoto(picture, folder.path());
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->fileURL, second->fileURL);
}

TEST(ToDoPhotoFiles, ChoicesAreThePicturesOfTheFolderByName)
{
    QTemporaryDir library;
    toDoPhotosWritePicture(library, u"b.jpg"_s, {4, 4});
    toDoPhotosWritePicture(library, u"a.png"_s, {4, 4});
    QFile text(library.filePath(u"c.txt"_s));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.close();
    EXPECT_EQ(toDoPhotoChoices(library.path()),
        QStringList({QUrl::fromLocalFile(library.filePath(u"a.png"_s)).toString(),
            QUrl::fromLocalFile(library.filePath(u"b.jpg"_s)).toString()}));
    EXPECT_TRUE(toDoPhotoChoices(library.filePath(u"absent"_s)).isEmpty());
}

TEST(ToDoPhotoFiles, CaptureTimesReadTheDevicesZone)
{
    const QTimeZone berlin("Europe/Berlin");
    // 10:20:30 in Berlin's summer time is 08:20:30 UTC.
    EXPECT_EQ(toDoPhotoTimestamp(u"2024:05:01 10:20:30"_s, berlin), 1714551630000ULL);
    for (const QString &unreadable : {u""_s, u"2024-05-01T10:20:30"_s, u"2024:13:01 10:20:30"_s, u"soon"_s})
        EXPECT_EQ(toDoPhotoTimestamp(unreadable, berlin), 0U) << unreadable.toStdString();
}

TEST(ToDoPhotoFiles, LocalPhotosShowOnlyFromTheToDoFolder)
{
    const QString folder = u"/var/tmp/kvtodo/ToDo"_s;
    EXPECT_EQ(
        toDoLocalPhotoSource(u"file:///var/tmp/kvtodo/ToDo/a.jpg"_s, folder), u"file:///var/tmp/kvtodo/ToDo/a.jpg"_s);
    for (const QString &outside : {u"file:///etc/passwd"_s, u"file:///var/tmp/kvtodo/ToDo/../secret.jpg"_s,
             u"file:///var/tmp/kvtodo/ToDoOther/a.jpg"_s, u"http://host/a.jpg"_s, u"a.jpg"_s})
        EXPECT_TRUE(toDoLocalPhotoSource(outside, folder).isEmpty()) << outside.toStdString();
    EXPECT_TRUE(toDoLocalPhotoSource(std::nullopt, folder).isEmpty());
}

TEST(ToDoPhotoFiles, ServerPhotosShowOnlyFromTheWeb)
{
    for (const QString &web :
        {u"http://files.example.test/todo/952/shelf.png"_s, u"https://files.example.test/todo/952/shelf.png?sig=a1"_s,
            u"HTTPS://files.example.test/shelf.png"_s, u"http://127.0.0.1:8080/demo/todo-photos/71"_s})
        EXPECT_EQ(toDoWebPhotoSource(web), web) << web.toStdString();
    for (const QString &refused :
        {u"file:///etc/passwd"_s, u"data:image/png;base64,iVBORw0KGgo="_s, u"qrc:/qt/qml/Kelvaro/ToDos/shelf.png"_s,
            u"ftp://files.example.test/shelf.png"_s, u"javascript:alert(1)"_s, u"todo/952/shelf.png"_s,
            u"//files.example.test/shelf.png"_s, u"http:///shelf.png"_s, u"https:shelf.png"_s, u""_s})
        EXPECT_TRUE(toDoWebPhotoSource(refused).isEmpty()) << refused.toStdString();
    EXPECT_TRUE(toDoWebPhotoSource(std::nullopt).isEmpty());
}

} // namespace
} // namespace kv::todos
