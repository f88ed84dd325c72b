// Where the to-do's photos show from: a local photo only from the to-do photo folder, a photo held on the
// server only from a web address.

#include "todos/todophotos.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace kv::todos {
namespace {

using namespace Qt::StringLiterals;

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

TEST(ToDoPhotoTimes, TheViewerWritesTheShortDateAndTimeInTheStoresZone)
{
    const QTimeZone store("America/New_York");
    const auto taken = std::uint64_t(QDateTime(QDate(2027, 1, 1), QTime(15, 4), store).toMSecsSinceEpoch());
    const QString there = toDoPhotoTimeText(taken, store);
    EXPECT_TRUE(there.startsWith(u"1/1/27"_s)) << there.toStdString();
    EXPECT_TRUE(there.contains(u"3:04"_s)) << there.toStdString();
    EXPECT_FALSE(there.contains(u"2027"_s)) << there.toStdString();
    // The same moment in a store an hour behind.
    EXPECT_TRUE(toDoPhotoTimeText(taken, QTimeZone("America/Chicago")).contains(u"2:04"_s));
    // A photo that names no capture time shows none.
    EXPECT_TRUE(toDoPhotoTimeText(0, store).isEmpty());
}

} // namespace
} // namespace kv::todos
