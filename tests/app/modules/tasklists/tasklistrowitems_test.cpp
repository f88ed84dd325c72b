// A task row's comments and photos: what the server's list names, which photo addresses are read, the
// ten-photo limit, and what Done hands on (a photo added and deleted again is in neither set).

#include "faketasklistsenvironment.h"
#include "modules/tasklists/tasklistphotofiles.h"
#include "modules/tasklists/tasklistrowitemscontroller.h"
#include "offline/tasklistitems.h"

#include <gtest/gtest.h>

#include <optional>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

namespace {

using kv::TaskListPhotoFiles;
using kv::TaskListRowItemsController;
using namespace Qt::StringLiterals;

TEST(TaskListPhotoAddresses, OnlyTheAppsOwnFilesAndTheServersWebAddressesAreRead)
{
    struct Case {
        QString fileURL;
        QString remote;
        QString shown;
    };
    const Case cases[]{
        {{}, u"https://photos.example.com/a.jpg"_s, u"https://photos.example.com/a.jpg"_s},
        {{}, u"http://127.0.0.1:8080/p/1.jpg"_s, u"http://127.0.0.1:8080/p/1.jpg"_s},
        {{}, u"file:///etc/passwd"_s, {}},
        {{}, u"/home/user/secret.jpg"_s, {}},
        {{}, u"ftp://photos.example.com/a.jpg"_s, {}},
        {{}, u"https:///no-host.jpg"_s, {}},
        {{}, u"javascript:alert(1)"_s, {}},
        {u"file:///data/photos/kept.jpg"_s, u"https://photos.example.com/a.jpg"_s, u"file:///data/photos/kept.jpg"_s},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TaskListPhotoFiles::shownAddress(c.fileURL, c.remote), c.shown) << c.remote.toStdString();
}

class TaskListRowItemsTest : public testing::Test {
protected:
    // Leaves one picture that decodes and one that cannot. Opening broken.jpg for writing is
    // enough to create it with zero bytes, since the temporary QFile closes at the end of the
    // statement.
    void SetUp() override
    {
        ASSERT_TRUE(pictures.isValid() && stored.isValid());
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        ASSERT_TRUE(image.save(pictures.filePath(u"a.png"_s)));
        ASSERT_TRUE(QFile(pictures.filePath(u"broken.jpg"_s)).open(QIODevice::WriteOnly));
    }

    // Builds a controller on a fake environment, so that the signed-in name, the store's zone and
    // the clock are set by the test. Without a time, fixedNow stays empty. New photos are stored
    // in one folder and the library points at the other, so a file found in the first was written
    // by the controller.
    std::unique_ptr<TaskListRowItemsController> make(
        const QString &storeZone = u"America/New_York"_s, std::optional<QDateTime> now = std::nullopt)
    {
        auto environment = std::make_shared<kv::test::FakeTaskListsEnvironment>();
        environment->fullName = u"Eric Employee"_s;
        environment->storeZone = storeZone;
        environment->fixedNow = std::move(now);
        TaskListRowItemsController::Dependencies deps;
        deps.environment = environment;
        deps.photoFolder = stored.path();
        deps.photoLibrary = pictures.path();
        return std::make_unique<TaskListRowItemsController>(std::move(deps));
    }

    // Passes through readRowItems, so the photos arrive as they would from a server's reply. Ids
    // count up from 100: serverPhotos(2) holds 100 and 101, which lets a test tell which photo is
    // left after a deletion.
    static TaskListRowItemsController::RowItems serverPhotos(int count)
    {
        QJsonArray photos;
        for (int i = 0; i < count; ++i)
            photos.append(QJsonObject{{u"id"_s, 100 + i}, {u"url"_s, u"https://photos.example.com/%1.jpg"_s.arg(i)}});
        return TaskListRowItemsController::readRowItems(QJsonObject{{u"photos"_s, photos}});
    }

    // Adding a picture finishes later, through the event loop, so this waits up to ten seconds for
    // busy() to end. A failed ASSERT returns only from this helper, which is why callers wrap it
    // in ASSERT_NO_FATAL_FAILURE.
    void addPicture(TaskListRowItemsController &items, const QString &name)
    {
        items.addPhoto(QUrl::fromLocalFile(pictures.filePath(name)).toString());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !items.busy(); }, 10000));
    }

    // Both folders are removed with the fixture, after the controllers, which are local to the
    // test bodies.
    QTemporaryDir pictures;
    QTemporaryDir stored;
};

TEST_F(TaskListRowItemsTest, ReadsTheRowsCommentsAndPhotosAndTakesOnlyRealComments)
{
    const auto read = TaskListRowItemsController::readRowItems(
        QJsonDocument::fromJson(R"({"comments": [{"id": 1, "text": "Oil topped up", "ownerName": "Maria Alvarez",
            "createDate": 1720000000000}, {"id": 2, "text": "   "}, "not an object"],
            "photos": [{"id": 5, "url": "https://photos.example.com/5.jpg", "timestamp": 1720000000000}]})")
            .object());
    // Of the three entries, the one with blank text and the one that is not an object are dropped.
    ASSERT_EQ(read.comments.size(), 1u);
    EXPECT_EQ(read.comments.front().owner, u"Maria Alvarez"_s);
    ASSERT_EQ(read.photos.size(), 1u);
    EXPECT_EQ(read.photos.front().photo->photoId, 5);

    auto items = make();
    items->openRow(7, 3, u"Fryer"_s, {});
    EXPECT_FALSE(items->doneEnabled()) << "a row without comments or photos has nothing to be done with";
    items->addComment(u"  \n "_s);
    EXPECT_FALSE(items->doneEnabled());
    EXPECT_TRUE(items->comments().isEmpty());
    // The first real comment enables Done, and its writer is the environment's full name, as no
    // name is passed in.
    items->addComment(u"Filter changed"_s);
    EXPECT_TRUE(items->doneEnabled());
    ASSERT_EQ(items->comments().size(), 1);
    EXPECT_EQ(items->comments().at(0).toMap().value(u"owner"_s), u"Eric Employee"_s);
}

TEST_F(TaskListRowItemsTest, ACommentsWriterIsNamedByTheCommentRowsRule)
{
    // Stands in for the store's staff list and knows only id 18. An empty string means the id is
    // unknown, as for 99 below.
    const auto storePerson = [](std::int64_t id) { return id == 18 ? u"Anna Berg"_s : QString(); };
    struct Case {
        const char *json;
        QString writer;
    };
    // The order is nickname, owner's name, the person looked up by ownerId, then "NoName". A blank
    // string or a value of another type counts as missing, so 7 and null both fall through to the
    // last step.
    const Case cases[] = {
        {R"({"nickName": "Mia", "ownerName": "Maria Alvarez", "ownerId": 18})", u"Mia"_s},
        {R"({"nickName": "  ", "ownerName": "Maria Alvarez", "ownerId": 18})", u"Maria Alvarez"_s},
        {R"({"ownerName": "", "ownerId": 18})", u"Anna Berg"_s},
        {R"({"ownerId": 99})", u"NoName"_s},
        {R"({"nickName": 7, "ownerName": null})", u"NoName"_s},
    };
    for (const Case &c : cases) {
        QJsonObject comment = QJsonDocument::fromJson(c.json).object();
        // A comment without text would be dropped on reading, and there would be no writer to
        // check.
        comment.insert(u"text"_s, u"Oil topped up"_s);
        const auto read
            = TaskListRowItemsController::readRowItems(QJsonObject{{u"comments"_s, QJsonArray{comment}}}, storePerson);
        ASSERT_EQ(read.comments.size(), 1u) << c.json;
        EXPECT_EQ(read.comments.front().owner, c.writer) << c.json;
    }
}

TEST_F(TaskListRowItemsTest, CommentTimesReadInTheStoresZoneWhereverTheDeviceIs)
{
    // The device is in New York; the store in Auckland, where it is already the next day.
    const QDateTime written(QDate(2026, 12, 27), QTime(4, 30), QTimeZone::utc());
    // Auckland is 13 hours ahead of UTC in December, so 11:59 UTC on 31 December is 00:59 on 1
    // January there, while New York still has 06:59 on 31 December. The comment written at 04:30
    // UTC on the 27th reads 17:30 on the 27th, where New York would give the evening of the 26th.
    const QDateTime now(QDate(2026, 12, 31), QTime(11, 59), QTimeZone::utc());
    auto items = make(u"Pacific/Auckland"_s, now);
    items->openRow(7, 3, u"Fryer"_s,
        TaskListRowItemsController::readRowItems(QJsonObject{{u"comments"_s,
            QJsonArray{QJsonObject{{u"text"_s, u"Oil topped up"_s}, {u"ownerName"_s, u"Maria Alvarez"_s},
                {u"createDate"_s, written.toMSecsSinceEpoch()}}}}}));
    items->addComment(u"Filter changed"_s);
    ASSERT_EQ(items->comments().size(), 2);
    const auto dateOf = [&](int i) { return items->comments().at(i).toMap().value(u"date"_s).toString(); };
    // The comma and the character before PM are left open, because locale data differs in whether
    // it has a comma and which kind of space it uses.
    const QRegularExpression storeDay(u"^12/27/2026,? 5:30.?PM$"_s);
    EXPECT_TRUE(storeDay.match(dateOf(0)).hasMatch()) << dateOf(0).toStdString();
    // Written now: the year turns at the store before it does on the device.
    const QRegularExpression storeNewYear(u"^1/1/2027,? 12:59.?AM$"_s);
    EXPECT_TRUE(storeNewYear.match(dateOf(1)).hasMatch()) << dateOf(1).toStdString();
}

TEST_F(TaskListRowItemsTest, PhotosAreKeptAsJpegsNamedByANewIdUpToTen)
{
    auto items = make();
    // Nine from the server and one added make exactly ten, so the added picture is the last one
    // allowed.
    items->openRow(7, 3, u"Fryer"_s, serverPhotos(9));
    ASSERT_NO_FATAL_FAILURE(addPicture(*items, u"a.png"_s));
    ASSERT_EQ(items->photos().size(), 10);
    const QString kept = QUrl(items->photos().constLast()).toLocalFile();
    EXPECT_EQ(QFileInfo(kept).dir().path(), stored.path());
    // 36 characters of hex digits and hyphens are a UUID without braces, so nothing of the source
    // name "a.png" is left in the stored name.
    EXPECT_TRUE(QRegularExpression(u"^[0-9a-f-]{36}\\.jpg$"_s).match(QFileInfo(kept).fileName()).hasMatch())
        << kept.toStdString();
    // The source is a PNG, so this tells a picture encoded anew from one merely copied under a
    // .jpg name.
    EXPECT_EQ(QImageReader(kept).format(), "jpeg");

    // Ten shown: neither the chooser nor another picture adds one.
    items->choosePhoto();
    EXPECT_FALSE(items->photoChooserOpen());
    EXPECT_FALSE(items->alertText().isEmpty());
    // Clears the alert raised by the chooser before the second way of adding is tried. That one is
    // refused at once: busy() is already false when addPhoto returns, so no wait is needed.
    items->dismissAlert();
    items->addPhoto(QUrl::fromLocalFile(pictures.filePath(u"a.png"_s)).toString());
    EXPECT_FALSE(items->busy());
    EXPECT_EQ(items->photos().size(), 10);

    // A server that sends more than ten gets no more either.
    items->openRow(7, 4, u"Cooler"_s, serverPhotos(12));
    items->choosePhoto();
    EXPECT_FALSE(items->photoChooserOpen());
    EXPECT_FALSE(items->alertText().isEmpty());

    // A picture that is no picture says so and adds nothing.
    items->openRow(7, 5, u"Floor"_s, {});
    // The picture is only found unreadable after the work has started, so the test waits as for a
    // good one and then looks for the alert.
    ASSERT_NO_FATAL_FAILURE(addPicture(*items, u"broken.jpg"_s));
    EXPECT_TRUE(items->photos().isEmpty());
    EXPECT_FALSE(items->alertText().isEmpty());
}

TEST_F(TaskListRowItemsTest, DoneHandsOnWhatWasAddedAndDeletedAndCancelDropsIt)
{
    auto items = make();
    QSignalSpy changedRows(items.get(), &TaskListRowItemsController::rowChanged);
    // The server's photos 100 and 101 take places 0 and 1, and the two added pictures take places
    // 2 and 3.
    items->openRow(7, 3, u"Fryer"_s, serverPhotos(2));
    ASSERT_NO_FATAL_FAILURE(addPicture(*items, u"a.png"_s));
    ASSERT_NO_FATAL_FAILURE(addPicture(*items, u"a.png"_s));
    ASSERT_EQ(items->photos().size(), 4);
    // The path has to be read before the removal, because the list no longer holds it afterwards.
    const QString dropped = QUrl(items->photos().at(2)).toLocalFile();
    items->removePhoto(2); // added here, never sent: gone with its file
    EXPECT_FALSE(QFileInfo::exists(dropped));
    items->removePhoto(0); // the server's first photo
    EXPECT_EQ(items->photos().size(), 2);
    items->addComment(u"Two photos"_s);
    items->done();
    EXPECT_FALSE(items->isOpen());
    ASSERT_EQ(changedRows.size(), 1);
    // The row's items are the signal's third argument. Photo 100 was deleted, so 101 comes first,
    // followed by the remaining new picture, whose id is 0 because the server has not given it
    // one.
    const auto kept = changedRows.at(0).at(2).value<TaskListRowItemsController::RowItems>();
    ASSERT_EQ(kept.photos.size(), 2u);
    EXPECT_EQ(kept.photos.at(0).photo->photoId, 101);
    EXPECT_EQ(kept.photos.at(1).photo->photoId, 0);
    EXPECT_EQ(kept.comments.size(), 1u);

    // Cancel hands on nothing and lets the new photo's file go.
    items->openRow(7, 3, u"Fryer"_s, kept);
    // The row reopens with what Done handed on, so the new picture is the last of three. The
    // signal count stays at one after the cancel, which shows that the earlier Done is still the
    // only change handed on.
    ASSERT_NO_FATAL_FAILURE(addPicture(*items, u"a.png"_s));
    const QString unsent = QUrl(items->photos().constLast()).toLocalFile();
    items->cancel();
    EXPECT_FALSE(QFileInfo::exists(unsent));
    EXPECT_EQ(changedRows.size(), 1);
}

} // namespace
