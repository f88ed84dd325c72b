// The photos a screen adds to an object: a picked picture is kept upright as a JPEG under a new name,
// scaled to fit the maximum side when one is set, with the capture time its data names; the choices are
// the pictures of a folder; the limit counts the pictures still being prepared; a picture prepared for an
// object the screen has left is dropped with its file; the viewer pages within its photos.

#include "uicore/photos/photoattachments.h"

#include "uicomponents/alerts/alertpresenter.h"

#include <QBuffer>
#include <QTimeZone>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QTest>
#include <QElapsedTimer>
#include <QThread>
#include <QUrl>

#include <gtest/gtest.h>

namespace kv {
namespace {

using namespace Qt::StringLiterals;

// Paints one opaque colour and saves it at the path, the format following the suffix of name. A
// failed save is reported by EXPECT_TRUE but the path is still returned, so the test goes on to
// its own checks.
QString photoAttachmentsPicture(const QTemporaryDir &dir, const QString &name, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(0x0C, 0xA2, 0xD0));
    const QString path = dir.filePath(name);
    EXPECT_TRUE(image.save(path));
    return path;
}

// A JPEG with an EXIF block naming when it was taken, in either byte order.
QByteArray jpegTakenAt(const QByteArray &when, bool little, int pointerShift = 0)
{
    // Writes the lowest byte first when little is set, otherwise the highest: 42 in two bytes
    // becomes 2A 00 or 00 2A.
    const auto put = [little](QByteArray &to, quint32 value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            const int shift = 8 * (little ? i : bytes - 1 - i);
            to.append(char((value >> shift) & 0xFF));
        }
    };
    // The mark tells a reader which byte order the rest of the block uses, so it must agree with
    // what put writes.
    QByteArray tiff(little ? "II" : "MM");
    put(tiff, 42, 2);
    // Offsets count from the start of tiff, not of the file: the header takes 8 bytes, so the
    // first directory starts at 8.
    put(tiff, 8, 4);
    // The first directory points to the EXIF directory, which holds the capture time.
    put(tiff, 1, 2);
    put(tiff, 0x8769, 2);
    put(tiff, 4, 2);
    put(tiff, 1, 4);
    // The first directory ends at 8 + 2 (entry count) + 12 (one entry) + 4 (no next directory) =
    // 26, which is where the second one starts.
    put(tiff, quint32(26 + pointerShift), 4);
    put(tiff, 0, 4);
    put(tiff, 1, 2);
    put(tiff, 0x9003, 2);
    put(tiff, 2, 2);
    put(tiff, 20, 4);
    // Text longer than four bytes is stored outside its entry. The second directory ends at 26 + 2
    // + 12 + 4 = 44, so the text appended next begins there; another entry would move both
    // offsets.
    put(tiff, 44, 4);
    put(tiff, 0, 4);
    tiff.append(when);
    tiff.append('\0');
    // The explicit length keeps the two NUL bytes, which the constructor would otherwise take for
    // the end of the string.
    QByteArray block = QByteArray("Exif\0\0", 6) + tiff;
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    QByteArray segment("\xFF\xE1", 2);
    // A JPEG segment's length is big-endian whatever order the TIFF part uses, and it counts its
    // own two bytes. Here the block is 6 + 64 = 70 bytes, so 72 is written as 00 48.
    segment.append(char(((block.size() + 2) >> 8) & 0xFF));
    segment.append(char((block.size() + 2) & 0xFF));
    // The first two bytes are the start-of-image marker, which must stay in front; the new segment
    // goes between it and everything Qt wrote.
    return jpeg.left(2) + segment + block + jpeg.mid(2);
}

// Each failing case changes one thing in a block that otherwise reads well, so an empty answer can
// be put down to that change.
TEST(PhotoAttachmentsCapture, TheTimeIsReadFromTheExifBlock)
{
    const QString taken = u"2026:03:14 09:26:53"_s;
    EXPECT_EQ(PhotoAttachments::exifCaptureText(jpegTakenAt("2026:03:14 09:26:53", true)), taken);
    EXPECT_EQ(PhotoAttachments::exifCaptureText(jpegTakenAt("2026:03:14 09:26:53", false)), taken);
    // This text also has 19 characters, so the block's lengths and offsets still hold and only the
    // separators differ.
    EXPECT_TRUE(PhotoAttachments::exifCaptureText(jpegTakenAt("2026-03-14T09:26:53", true)).isEmpty())
        << "not the EXIF form";
    // The pointer becomes 26 + 4000 = 4026 in a TIFF part of 64 bytes, so following it unchecked
    // would read outside the data.
    EXPECT_TRUE(PhotoAttachments::exifCaptureText(jpegTakenAt("2026:03:14 09:26:53", true, 4000)).isEmpty())
        << "a directory beyond the block";
    // Of the 40 bytes left, 6 are the markers and length and 6 the Exif prefix. That leaves 28
    // TIFF bytes, which end right after the second directory's entry count, while the segment
    // still claims 72.
    EXPECT_TRUE(PhotoAttachments::exifCaptureText(jpegTakenAt("2026:03:14 09:26:53", true).left(40)).isEmpty())
        << "a cut-off file";
    QImage plain(16, 16, QImage::Format_RGB32);
    plain.fill(Qt::white);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    plain.save(&buffer, "JPEG");
    EXPECT_TRUE(PhotoAttachments::exifCaptureText(bytes).isEmpty()) << "no EXIF block";

    // A kept photo carries the moment.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile source(folder.filePath(u"taken.jpg"_s));
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    source.write(jpegTakenAt("2026:03:14 09:26:53", true));
    // Closing flushes QFile's buffer, so prepare, which opens the file by its name, finds all the
    // bytes.
    source.close();
    // The kept folder does not exist yet, so prepare has to create it. A maximum side of 0 leaves
    // the size alone.
    const PhotoPreparation how{0, 60, folder.filePath(u"kept"_s)};
    const auto photo = PhotoAttachments::prepare(source.fileName(), how);
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->captureText, taken);
    // EXIF text names no zone and is read here as local time. Building the expected milliseconds
    // in the system's zone too lets the test pass wherever it runs.
    EXPECT_EQ(photo->timestamp,
        std::uint64_t(
            QDateTime(QDate(2026, 3, 14), QTime(9, 26, 53), QTimeZone::systemTimeZone()).toMSecsSinceEpoch()));
}

struct PhotoAttachmentsSizeCase {
    const char *name;
    // The longest side allowed, in pixels, for width and height alike; 0 sets no limit.
    int maximumSide;
    QSize picked;
    QSize kept;
};

class PhotoAttachmentsSizes : public testing::TestWithParam<PhotoAttachmentsSizeCase> {};

// Runs once per row of the table below, each time with fresh folders, so the file found can only
// come from that row's pick.
TEST_P(PhotoAttachmentsSizes, AreKeptAsJPEGWithinTheMaximumSide)
{
    QTemporaryDir source;
    QTemporaryDir folder;
    const QString picture = photoAttachmentsPicture(source, u"picked.png"_s, GetParam().picked);
    const PhotoPreparation how{GetParam().maximumSide, 60, folder.filePath(u"ToDo"_s)};
    // The picture is given as a file URL here and as a plain path in other tests; prepare has to
    // take both.
    const auto photo = PhotoAttachments::prepare(QUrl::fromLocalFile(picture).toString(), how);
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->timestamp, 0U) << "a picture that names no capture time";
    EXPECT_TRUE(photo->captureText.isEmpty());
    const QString kept = QUrl(photo->fileURL).toLocalFile();
    EXPECT_TRUE(kept.startsWith(folder.filePath(u"ToDo/"_s)));
    EXPECT_TRUE(kept.endsWith(u".jpg"_s));
    QFile file(kept);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The upload uses data and the screen shows fileURL, so encoding twice or changing the file
    // after reading it would let the two drift apart.
    EXPECT_EQ(file.readAll(), photo->data) << "the bytes sent are the file kept";
    QImageReader reader(kept);
    EXPECT_EQ(reader.format(), "jpeg");
    EXPECT_EQ(reader.size(), GetParam().kept);
    EXPECT_TRUE(QFile::exists(picture)) << "the picked picture stays as it was";
}

// The longer side is brought to the limit and the other follows: 3000 * 1024 / 4000 = 768, and for
// the tall one 1500 * 1024 / 3000 = 512. A picture at or under the limit is never enlarged.
INSTANTIATE_TEST_SUITE_P(All, PhotoAttachmentsSizes,
    testing::Values(PhotoAttachmentsSizeCase{"camera_landscape", 1024, {4000, 3000}, {1024, 768}},
        PhotoAttachmentsSizeCase{"tall", 1024, {1500, 3000}, {512, 1024}},
        PhotoAttachmentsSizeCase{"small_kept", 1024, {800, 600}, {800, 600}},
        PhotoAttachmentsSizeCase{"exact_side_kept", 1024, {1024, 1024}, {1024, 1024}},
        PhotoAttachmentsSizeCase{"any_size_kept", 0, {4000, 3000}, {4000, 3000}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PhotoAttachmentsFiles, APictureIsKeptUprightAndAnythingElseGivesNothing)
{
    QTemporaryDir source;
    QTemporaryDir folder;
    // A camera picture stored sideways, 40 wide and 20 high, whose metadata says to turn it.
    const QString sideways = source.filePath(u"sideways.jpg"_s);
    QImageWriter writer(sideways, "jpeg");
    // For JPEG this writes only an orientation tag; the stored pixels remain 40 by 20.
    writer.setTransformation(QImageIOHandler::TransformationRotate90);
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    ASSERT_TRUE(writer.write(image));
    const PhotoPreparation how{0, 80, folder.path()};
    const auto upright = PhotoAttachments::prepare(sideways, how);
    ASSERT_TRUE(upright);
    // QImageReader::size gives the stored size without applying orientation, so 20 by 40 shows
    // that the pixels themselves were turned and a reader that ignores the tag also sees the photo
    // upright.
    EXPECT_EQ(QImageReader(QUrl(upright->fileURL).toLocalFile()).size(), QSize(20, 40));

    // The name ends in .jpg, so it takes reading the content, not checking the suffix, to refuse
    // it.
    QFile notAPicture(source.filePath(u"notes.jpg"_s));
    ASSERT_TRUE(notAPicture.open(QIODevice::WriteOnly));
    notAPicture.write("not an image");
    notAPicture.close();
    // A folder of its own is needed for the emptiness check, since the other one already holds the
    // upright photo.
    QTemporaryDir empty;
    const PhotoPreparation intoEmpty{0, 80, empty.path()};
    EXPECT_FALSE(PhotoAttachments::prepare(notAPicture.fileName(), intoEmpty));
    EXPECT_FALSE(PhotoAttachments::prepare(source.filePath(u"missing.png"_s), intoEmpty));
    EXPECT_TRUE(QDir(empty.path()).isEmpty()) << "nothing is written for a picture that cannot be read";

    const QString picture = photoAttachmentsPicture(source, u"a.png"_s, {40, 30});
    const auto first = PhotoAttachments::prepare(picture, how);
    const auto second = PhotoAttachments::prepare(picture, how);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->fileURL, second->fileURL) << "each pick gets its own file";
}

TEST(PhotoAttachmentsFiles, ChoicesAreThePicturesOfTheFolderByName)
{
    QTemporaryDir library;
    // A.PNG shows that the suffix is matched whatever its case, while the text file and the GIF
    // are left out. One byte of content is enough because the listing goes by name and does not
    // decode.
    for (const QString &name : {u"b.jpg"_s, u"A.PNG"_s, u"c.jpeg"_s, u"notes.txt"_s, u"d.gif"_s}) {
        QFile file(library.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    // A folder with a picture's name must not be offered, as there would be nothing to read when
    // it is picked.
    ASSERT_TRUE(QDir(library.path()).mkdir(u"e.jpg"_s));
    QStringList names;
    for (const QString &address : PhotoAttachments::libraryPictures(library.path())) {
        ASSERT_TRUE(QUrl(address).isLocalFile()) << address.toStdString();
        names << QUrl(address).fileName();
    }
    EXPECT_EQ(names, QStringList({u"A.PNG"_s, u"b.jpg"_s, u"c.jpeg"_s}));
    EXPECT_TRUE(PhotoAttachments::libraryPictures(QString()).isEmpty());
    EXPECT_TRUE(PhotoAttachments::libraryPictures(library.filePath(u"absent"_s)).isEmpty());
}

// The zone is a parameter, so the expected value does not depend on the machine. The result is in
// milliseconds, and 0 stands for no known time.
TEST(PhotoAttachmentsFiles, CaptureTimesReadTheDevicesZone)
{
    const QTimeZone berlin("Europe/Berlin");
    // 10:20:30 in Berlin's summer time is 08:20:30 UTC.
    EXPECT_EQ(PhotoAttachments::captureTimestamp(u"2024:05:01 10:20:30"_s, berlin), 1714551630000ULL);
    // The third text has the right shape but names month 13, so matching the pattern is not
    // enough; it must also be a real date.
    for (const QString &unreadable : {u""_s, u"2024-05-01T10:20:30"_s, u"2024:13:01 10:20:30"_s, u"soon"_s})
        EXPECT_EQ(PhotoAttachments::captureTimestamp(unreadable, berlin), 0U) << unreadable.toStdString();
}

// Plays the screen's part: held is the object's own list of photos, filled by the prepared signal
// and read back through the held count. Each test creates its PhotoAttachments locally, so it is
// destroyed before the fixture members its callbacks use.
class PhotoAttachmentsFlow : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(library.isValid() && kept.isValid());
        picture = QUrl::fromLocalFile(photoAttachmentsPicture(library, u"shelf.png"_s, {64, 48})).toString();
    }

    // A limit of 0 means no limit. The library folder and the folder for kept photos are separate,
    // so a prepared photo never turns up among the choices.
    [[nodiscard]] std::unique_ptr<PhotoAttachments> make(std::size_t limit)
    {
        PhotoAttachments::Options options;
        options.limit = limit;
        options.limitTitle = u"At most two photos."_s;
        options.unreadableTitle = u"Unable to add the photo"_s;
        options.library = library.path();
        options.preparation = {1024, 60, kept.path()};
        auto photos = std::make_unique<PhotoAttachments>(options, &alerts);
        // The count is asked for through a callback and not stored, so a test that changes held
        // directly changes the room left at once.
        photos->setHeldCount([this] { return held.size(); });
        // With no receiver object the lambda runs on the thread that emits prepared, and held has
        // no lock, so the signal has to arrive on the test's own thread.
        QObject::connect(
            photos.get(), &PhotoAttachments::prepared, [this](const PreparedPhoto &photo) { held.push_back(photo); });
        return photos;
    }

    QTemporaryDir library;
    QTemporaryDir kept;
    QString picture;
    AlertPresenter alerts;
    std::vector<PreparedPhoto> held;
};

TEST_F(PhotoAttachmentsFlow, TheLimitCountsPicturesStillBeingPreparedAndTheFullChooserSaysWhy)
{
    auto photos = make(2);
    ASSERT_TRUE(photos->openChooser());
    ASSERT_EQ(photos->choices(), QStringList({picture}));
    // Picking starts the first preparation; the add that follows starts the second.
    EXPECT_TRUE(photos->pick(0));
    EXPECT_FALSE(photos->chooserOpen()) << "a pick closes the chooser";
    EXPECT_TRUE(photos->add(picture));
    EXPECT_TRUE(photos->preparing());
    // No event has been processed since the picks, so held is still empty and the refusal comes
    // from the count 0 held + 2 being prepared = 2.
    EXPECT_FALSE(photos->add(picture)) << "the two being prepared fill the object";
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.size() == 2 && !photos->preparing(); }, 20000));
    EXPECT_TRUE(QFile::exists(QUrl(held.at(0).fileURL).toLocalFile()));

    EXPECT_FALSE(photos->openChooser());
    EXPECT_FALSE(photos->chooserOpen());
    ASSERT_TRUE(alerts.isVisible());
    EXPECT_EQ(alerts.title(), u"At most two photos."_s);
    // Leaves one held and none being prepared, which is below the limit of 2.
    held.pop_back();
    EXPECT_TRUE(photos->hasRoom()) << "a removed photo makes room";
}

TEST_F(PhotoAttachmentsFlow, APicturePreparedForAnObjectLeftMeanwhileIsDroppedWithItsFile)
{
    auto photos = make(0);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(photos->add(picture)) << "no limit";
    // The three are written before the screen leaves their object; their answers are still to come.
    const auto written = [&] { return QDir(kept.path()).entryList({u"*.jpg"_s}, QDir::Files).size(); };
    // Sleeping, where the other tests use qWaitFor, keeps the event loop from running. The files
    // get written on other threads, but their answers stay queued until after reset, which is the
    // order this test needs.
    QElapsedTimer waited;
    waited.start();
    while (written() < 3 && !waited.hasExpired(20000))
        QThread::msleep(5);
    ASSERT_EQ(written(), 3);
    // Ends the wait for all three at once, although their answers have yet to be delivered.
    photos->reset();
    EXPECT_FALSE(photos->preparing());
    // A fourth, for the object now open, is the only one kept.
    ASSERT_TRUE(photos->add(picture));
    // The event loop runs again here, so the three late answers arrive along with the fourth and
    // have to be told apart from it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.size() == 1 && !photos->preparing(); }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return written() == 1; }, 20000)) << "the dropped pictures' files are gone";
    // A count of one would also fit a wrong file surviving; comparing names shows that the file
    // left is the held photo's.
    EXPECT_EQ(QUrl(held.at(0).fileURL).fileName(), QDir(kept.path()).entryList({u"*.jpg"_s}, QDir::Files).at(0));
}

TEST_F(PhotoAttachmentsFlow, AnUnreadablePictureSaysSoAndKeepsNothing)
{
    auto photos = make(10);
    QFile fake(library.filePath(u"fake.jpg"_s));
    ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
    fake.write("not a picture");
    fake.close();
    // add accepts the file because it is only read later; the failure is told through the alert,
    // not the return value.
    ASSERT_TRUE(photos->add(fake.fileName()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return alerts.isVisible(); }, 20000));
    EXPECT_EQ(alerts.title(), u"Unable to add the photo"_s);
    // A failed preparation must give back its place, or it would go on counting against the limit.
    EXPECT_FALSE(photos->preparing());
    EXPECT_TRUE(held.empty());
}

TEST(PhotoAttachmentsViewer, PagesWithinItsPhotosAndFollowsTheList)
{
    // The viewer needs neither options nor an alert presenter, so both are left out.
    PhotoAttachments photos({}, nullptr);
    const QList<PhotoViewerItem> three{
        {u"http://a/1"_s, u"one"_s, u"5/1/24 10:20"_s}, {u"http://a/2"_s, {}, {}}, {u"http://a/3"_s, {}, {}}};
    photos.setViewerItems(three);
    EXPECT_FALSE(photos.viewerOpen());
    photos.showPhoto(1);
    EXPECT_FALSE(photos.viewerOpen()) << "paging does not open the viewer";
    photos.openViewer(0);
    EXPECT_EQ(photos.viewerSource(), u"http://a/1"_s);
    EXPECT_EQ(photos.viewerTitle(), u"one"_s);
    EXPECT_EQ(photos.viewerTimeText(), u"5/1/24 10:20"_s);
    // Three photos have indexes 0 to 2, so 3 and -1 lie just outside.
    photos.showPhoto(3);
    photos.showPhoto(-1);
    EXPECT_EQ(photos.viewerIndex(), 0) << "nothing past either end";
    // Moves to the last photo so that the shorter list set next leaves the index out of range: 2
    // in a list of two has to become 1.
    photos.showPhoto(2);
    EXPECT_EQ(photos.viewerSource(), u"http://a/3"_s);
    // The last photo goes: the viewer shows the one now last; the last of all goes: it closes.
    photos.setViewerItems(three.mid(0, 2));
    EXPECT_EQ(photos.viewerIndex(), 1);
    photos.setViewerItems({});
    EXPECT_FALSE(photos.viewerOpen());
    // With no photos there is no item to read, so the address must come back empty instead of
    // being looked up.
    EXPECT_TRUE(photos.viewerSource().isEmpty());
}

} // namespace
} // namespace kv
