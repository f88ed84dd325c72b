// The follow-ups over real HTTP, by taps, as the demo employee: the buckets of the store's follow-ups;
// the tick closing one; the form editing one (subject, comment and a photo) and saving it; the status
// menu; a follow-up raised by a value out of range found in its bucket, then edited, given a photo and
// closed while the server refuses writes; a status change made while it refuses; the server's photos in
// the form and its viewer; a deletion. Each write reaches the server once, through the synchronizer.

#include "tasklistsdemoscreen.h"
#include "app/main/demoappscreentest.h"

#include "tasklists/tasklistfollowupscontroller.h"
#include "tasklists/tasklistsviewcontroller.h"

#include "datacache/kvdatamanager.h"
#include "mobilecore/util/notificationcenter.h"
#include "reachability/manualpathsource.h"
#include "reachability/reachabilitybridge.h"
#include "testserver/routes/tasklistwrites.h"
#include "support/testenv.h"

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimeZone>
#include <QUrl>

namespace kv::test {
namespace {

using namespace Qt::StringLiterals;

constexpr int followUpsModule = 17;

class FollowUpsScreen : public TaskListsDemoScreen {
protected:
    void shot(const QString &name)
    {
        QTest::qWait(400); // animations settle
        picture(u"tasklists"_s, name);
    }

    [[nodiscard]] bool visible(const QString &name) const
    {
        QQuickItem *found = item(name);
        return found && found->isVisible();
    }

    /** The app's analytics log past `from` bytes, as written out so far. */
    [[nodiscard]] static QByteArray analyticsLog(qint64 from = 0)
    {
        QFile log(
            QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(u"analytics.jsonl"_s));
        return log.open(QIODevice::ReadOnly) && log.seek(from) ? log.readAll() : QByteArray();
    }
    [[nodiscard]] static bool analyticsLogShows(const QByteArray &text, qint64 from)
    {
        return QTest::qWaitFor([&] { return analyticsLog(from).contains(text); }, 10000);
    }
    [[nodiscard]] static qint64 analyticsLogSize()
    {
        return QFileInfo(
            QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(u"analytics.jsonl"_s))
            .size();
    }

    [[nodiscard]] QList<testserver::TaskListWrite> followUpWrites() const
    {
        QList<testserver::TaskListWrite> found;
        for (const auto &write :
            testserver::TaskListWrites::of(const_cast<testserver::TestServer &>(server))->accepted())
            if (write.path.contains(u"followup"_s))
                found << write;
        return found;
    }

    [[nodiscard]] int writesTo(const QByteArray &method, const QString &path) const
    {
        int count = 0;
        for (const auto &write : followUpWrites())
            count += write.method == method && write.path == path ? 1 : 0;
        return count;
    }

    void openFollowUps()
    {
        ASSERT_NO_FATAL_FAILURE(startApp(u"tasklists"_s, false));
        ASSERT_TRUE(signIn());
        ASSERT_NO_FATAL_FAILURE(openFromSideMenu(followUpsModule));
        ASSERT_TRUE(shows(u"taskListsModuleScreen"_s));
        ASSERT_TRUE(QTest::qWaitFor([&] { return lists() && lists()->loaded(); }, 30000));
        ASSERT_TRUE(shows(u"taskListsSegment 1"_s));
        tap(u"taskListsSegment 1"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return followUps()->loaded(); }, 30000));
        ASSERT_TRUE(shows(u"followUpsList"_s));
    }

    /** The follow-ups of a bucket (0 today, 1 this work week, 2 later), by subject. */
    [[nodiscard]] QStringList bucket(int which) const
    {
        QStringList subjects;
        for (const FollowUpListRow &row : followUps()->listRows().items())
            if (row.kind == u"followUp"_s && row.bucket == which)
                subjects << row.title;
        return subjects;
    }

    /** Scrolls the form so that one of its items is in view, as a finger would before tapping it. */
    void scrollTo(const QString &objectName)
    {
        // The form lays out what the last step added (a comment grows it) in the next frame: measure after it,
        // and tap after the frame that draws the scrolled form.
        awaitFrame();
        QQuickItem *target = item(objectName);
        ASSERT_TRUE(target) << objectName.toStdString();
        QQuickItem *flickable = target->parentItem();
        while (flickable && !flickable->inherits("QQuickFlickable"))
            flickable = flickable->parentItem();
        ASSERT_TRUE(flickable);
        const QPointF at = target->mapToItem(flickable, QPointF(0, target->height()));
        if (at.y() > flickable->height())
            flickable->setProperty(
                "contentY", flickable->property("contentY").toReal() + at.y() - flickable->height() + 8);
        awaitFrame();
    }

    void awaitFrame() { test::nextFrame(window); }

    /** A tap on the follow-up's row shows its detail; Edit there opens the form. */
    void openForm(const QString &key)
    {
        ASSERT_TRUE(shows(u"followUpRow "_s + key));
        tap(u"followUpRow "_s + key);
        ASSERT_TRUE(QTest::qWaitFor([&] { return followUps()->detail()->key() == key; }, 5000));
        ASSERT_TRUE(shows(u"followUpDetailEdit"_s));
        tap(u"followUpDetailEdit"_s);
        ASSERT_TRUE(shows(u"followUpForm"_s));
    }

    /** The phone's detail covers the list: back to it. */
    void backToList()
    {
        if (!isPhone())
            return;
        ASSERT_TRUE(shows(u"followUpDetailBack"_s));
        tap(u"followUpDetailBack"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !followUps()->detailShown(); }, 5000));
    }

    [[nodiscard]] std::optional<FollowUpListRow> row(const QString &key) const
    {
        for (const FollowUpListRow &row : followUps()->listRows().items())
            if (row.key == key)
                return row;
        return std::nullopt;
    }
};

TEST_P(FollowUpsScreen, BucketsTheTickAndTheFormReachTheServerOnceEach)
{
    ASSERT_NO_FATAL_FAILURE(openFollowUps());
    QAbstractItemModelTester tester(followUps()->rows(), QAbstractItemModelTester::FailureReportingMode::Warning);

    // Today's heading is the short weekday and month of the device's day, in capitals ("SAT, DEC 19").
    const auto &first = followUps()->listRows().items().at(0);
    EXPECT_EQ(first.kind, u"header"_s);
    const QString day = QString::number(kv::test::testToday(kv::test::testDeviceZone()).day());
    EXPECT_TRUE(QRegularExpression(u"^[A-Z]{3}, [A-Z]{3} "_s + day + u"$"_s).match(first.title).hasMatch())
        << first.title.toStdString();

    // Overdue work and work due later today are today's; work due next week is later.
    EXPECT_EQ(bucket(0), (QStringList{u"Cooler door seal torn"_s, u"Recheck cooler 1 after defrost"_s}));
    EXPECT_TRUE(bucket(2).contains(u"Order new hood filters"_s));
    const QString sealKey = u"601,40,9101"_s;
    const QString recheckKey = u"602,101,9102"_s;
    const QString mopKey = u"601,70,9103"_s;
    ASSERT_TRUE(row(sealKey) && row(recheckKey) && row(mopKey));
    EXPECT_TRUE(row(sealKey)->overdue);
    EXPECT_FALSE(row(sealKey)->canDelete) << "raised by someone else";
    EXPECT_TRUE(row(mopKey)->canDelete);
    EXPECT_EQ(row(recheckKey)->statusText, u"In Progress"_s);
    EXPECT_EQ(row(recheckKey)->taskName, u"Cooler 1"_s);
    ASSERT_TRUE(shows(u"followUpOverdue "_s + sealKey));
    shot(u"follow-ups"_s);

    // The tick closes a follow-up: one status write, and it sorts after the open ones.
    tap(u"followUpTick "_s + recheckKey);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return writesTo("PUT", u"/kv/rest/qtl/tasklist/followup/9102/status"_s) == 1; }, 20000));
    EXPECT_EQ(QJsonDocument::fromJson(followUpWrites().constLast().body).object().value(u"status"_s), u"Complete"_s);
    EXPECT_EQ(row(recheckKey)->status, 2);
    EXPECT_FALSE(followUps()->formOpen()) << "the tick does not also open the row beneath it";
    EXPECT_EQ(bucket(0).constLast(), u"Recheck cooler 1 after defrost"_s);

    // The status menu of another's follow-up: in progress.
    tap(u"followUpStatusButton "_s + sealKey);
    ASSERT_TRUE(shows(u"followUpStatusChoice 1"_s));
    shot(u"follow-up-status-menu"_s);
    tap(u"followUpStatusChoice 1"_s);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return writesTo("PUT", u"/kv/rest/qtl/tasklist/followup/9101/status"_s) == 1; }, 20000));
    EXPECT_EQ(row(sealKey)->status, 1);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QQuickItem *menu = item(u"followUpStatusChoice 1"_s);
            return !menu || !menu->isVisible();
        },
        5000));

    // The form: a new subject, a comment and a photo, saved once.
    QTemporaryDir pictures;
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(pictures.filePath(u"mop.png"_s)));
    followUpForm()->setPhotoLibrary(pictures.path());
    const qint64 logFrom = analyticsLogSize();
    ASSERT_NO_FATAL_FAILURE(openForm(mopKey));
    EXPECT_TRUE(followUpForm()->canEditFields());
    // The assignee is the kit's choice: a white field in the theme's outline, read with its title.
    QQuickItem *assignee = item(u"followUpFormAssignee"_s);
    ASSERT_TRUE(assignee);
    QQuickItem *assigneeFrame = test::findItem(assignee, u"kvComboFrame"_s);
    ASSERT_TRUE(assigneeFrame);
    EXPECT_EQ(assigneeFrame->property("color").value<QColor>(), QColor(Qt::white));
    EXPECT_EQ(test::readAsScreenReader(assignee).name, u"Assigned To, "_s + followUpForm()->formAssignee());
    QQuickItem *subject = item(u"followUpFormSubject"_s);
    subject->forceActiveFocus();
    subject->setProperty("text", QString());
    QMetaObject::invokeMethod(subject, "selectAll");
    for (const QChar c : u"Replace mop heads and buckets"_s)
        QTest::keyClick(window, c.toLatin1());
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return followUpForm()->formSubject() == u"Replace mop heads and buckets"_s; }, 5000));
    ASSERT_NO_FATAL_FAILURE(type(u"followUpFormComment"_s, u"Ordered from the depot"_s));
    tapInFollowUpForm(u"followUpFormAddComment"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return followUpForm()->formComments().size() == 1; }, 5000));
    tapInFollowUpForm(u"followUpFormAddPhoto"_s);
    ASSERT_TRUE(shows(u"followUpPhotoChoice 0"_s));
    // The pictures open with their event; the spinner covers the form while the picked photo is stored.
    EXPECT_TRUE(analyticsLogShows("Choose from Photo Library button selected for Follow Up", logFrom));
    QQuickItem *busy = item(u"followUpFormBusy"_s);
    ASSERT_TRUE(busy);
    EXPECT_FALSE(busy->isVisible());
    bool spun = false;
    const auto watchBusy
        = QObject::connect(busy, &QQuickItem::visibleChanged, busy, [&] { spun = spun || busy->isVisible(); });
    tap(u"followUpPhotoChoice 0"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return followUpForm()->formPhotos().size() == 1; }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !busy->isVisible(); }, 10000));
    QObject::disconnect(watchBusy);
    EXPECT_TRUE(spun) << "a spinner while the photo is stored";
    const QString stored = QUrl(followUpForm()->formPhotos().constFirst()).toLocalFile();
    EXPECT_TRUE(QRegularExpression(u"^[0-9a-f-]{36}\\.jpg$"_s).match(QFileInfo(stored).fileName()).hasMatch())
        << stored.toStdString();
    EXPECT_EQ(QImage(stored).size(), QSize(64, 48));
    ASSERT_TRUE(shows(u"followUpFormPhoto 0"_s));
    shot(u"follow-up-form"_s);
    tap(u"followUpFormSave"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !followUps()->formOpen(); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return writesTo("PUT", u"/kv/rest/qtl/tasklist/followup/9103"_s) == 1; }, 20000));
    EXPECT_EQ(writesTo("POST", u"/kv/rest/qtl/tasklist/followup/9103/comment"_s), 1);
    EXPECT_EQ(writesTo("POST", u"/kv/rest/qtl/tasklist/followup/9103/attachment"_s), 1);
    EXPECT_EQ(row(mopKey)->title, u"Replace mop heads and buckets"_s);
    QFile::remove(stored);

    // A reload shows what the server now holds, in the same buckets.
    followUps()->reload();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return row(mopKey) && row(mopKey)->hasPhotos && row(mopKey)->hasComments; }, 20000));
    EXPECT_EQ(row(recheckKey)->status, 2);
    shot(u"follow-ups-worked"_s);
}

// The follow-ups are pulled as the older lists are: a finger that lifts with the rows 60 points down reads them
// again; at 59 points nothing is asked.
TEST_P(FollowUpsScreen, APullOfSixtyPointsReadsTheFollowUpsAgainAndFiftyNineDoesNot)
{
    ASSERT_NO_FATAL_FAILURE(openFollowUps());
    QQuickItem *list = item(u"followUpsList"_s);
    ASSERT_TRUE(list);
    ASSERT_TRUE(test::restsAtTop(list));
    const QString followUpsRead = u"/kv/rest/qtl/tasklist/followup/view"_s;
    const int asked = requestsTo(followUpsRead);
    ASSERT_GE(asked, 1) << "the tab read them";

    const auto updatedLine = [&] { return test::refreshUpdatedLine(window->contentItem()); };
    // The gap the pull opens says when the follow-ups last came.
    QString shown;
    ASSERT_TRUE(test::pullDownBy(window, list, 59, [&] { shown = updatedLine(); }));
    EXPECT_TRUE(shown.startsWith(u"Updated "_s) && shown.size() > 8) << shown.toStdString();
    ASSERT_TRUE(test::restsAtTop(list));
    QTest::qWait(500);
    EXPECT_EQ(requestsTo(followUpsRead), asked) << "59 points ask for nothing";

    const QDateTime before = followUps()->lastUpdated();
    QTest::qWait(1100);
    ASSERT_TRUE(test::pullDownBy(window, list, 60));
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo(followUpsRead) > asked; }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return followUps()->lastUpdated() > before; }, 20000))
        << "the reload moves the date on";

    // A pull asks the server even while the network path says there is none.
    auto *path = new ManualPathSource; // owned by the bridge
    ReachabilityBridge::shared().setPathSource(std::unique_ptr<NetworkPathSource>(path));
    const auto restore = qScopeGuard([path] { path->setPath({NetworkPath::Status::satisfied, false, false}); });
    path->setPath({NetworkPath::Status::unsatisfied, false, false});
    ASSERT_TRUE(QTest::qWaitFor([] { return !ReachabilityBridge::shared().isReachable(); }, 5000));
    const int offlineAsked = requestsTo(followUpsRead);
    QTest::qWait(1100);
    ASSERT_TRUE(test::restsAtTop(list));
    ASSERT_TRUE(test::pullDownBy(window, list, 60));
    EXPECT_TRUE(QTest::qWaitFor([&] { return requestsTo(followUpsRead) > offlineAsked; }, 20000));
}

// Follow-ups that could not be read stay stale, and the shared problem-loading row stands on top of their list.
TEST_P(FollowUpsScreen, FollowUpsThatDidNotComeShowTheSharedProblemRow)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"tasklists"_s, false));
    ASSERT_TRUE(signIn());
    server.addRoute(
        testserver::Method::Get, u"/kv/rest/qtl/tasklist/followup/view"_s,
        [](const testserver::Request &) {
            return testserver::Response::error(500, u"DOWN"_s, u"The follow-ups are down for maintenance"_s);
        },
        testserver::TestServer::Access::Protected);
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(followUpsModule));
    ASSERT_TRUE(QTest::qWaitFor([&] { return lists() && lists()->loaded(); }, 30000));
    if (shows(u"taskListsAlert"_s, 3000))
        tap(u"alertButton_0"_s);
    ASSERT_TRUE(shows(u"taskListsSegment 1"_s));
    tap(u"taskListsSegment 1"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return followUps()->loaded(); }, 30000));
    ASSERT_TRUE(shows(u"followUpsProblemLoading"_s));
    QQuickItem *problem = item(u"followUpsProblemLoading"_s);
    EXPECT_EQ(problem->height(), 56) << "the shared row's height";
    EXPECT_TRUE(drawsText(problem, u"Problem loading page"_s));
    EXPECT_TRUE(item(u"followUpsList"_s)->isAncestorOf(problem)) << "the row scrolls with the follow-ups";
    shot(u"follow-ups-problem-loading"_s);
}

// On a tablet the follow-up the detail shows is marked with the shared cells' selected background, over the
// row's white; follow-ups just read are not stale.
TEST_P(FollowUpsScreen, TheShownFollowUpTakesTheSharedSelectedBackground)
{
    ASSERT_NO_FATAL_FAILURE(openFollowUps());
    EXPECT_FALSE(item(u"followUpsProblemLoading"_s)->isVisible());
    if (isPhone())
        return; // the phone's detail covers the list
    const QString key = u"601,40,9101"_s;
    ASSERT_TRUE(shows(u"followUpRow "_s + key));
    tap(u"followUpRow "_s + key);
    ASSERT_TRUE(QTest::qWaitFor([&] { return followUps()->selectedKey() == key; }, 5000));
    QQuickItem *row = item(u"followUpRow "_s + key);
    ASSERT_TRUE(row);
    auto *background = row->property("selectedBackgroundView").value<QQuickItem *>();
    ASSERT_TRUE(background) << "the row draws a selection of its own";
    EXPECT_TRUE(QTest::qWaitFor([&] { return background->isVisible(); }, 5000));
    EXPECT_EQ(background->property("color").value<QColor>(), QColor::fromRgbF(0.91f, 0.94f, 0.98f));
    const qreal ratio = window->effectiveDevicePixelRatio();
    const QPointF inside = row->mapToScene(QPointF(row->width() / 2, row->height() - 4));
    const QColor shown = window->grabWindow().pixelColor((inside * ratio).toPoint());
    EXPECT_EQ(shown.name(), background->property("color").value<QColor>().name());
}

TEST_P(FollowUpsScreen, AStatusChangeWhileTheServerRefusesIsSentOnceWhenItIsBack)
{
    ASSERT_NO_FATAL_FAILURE(openFollowUps());
    auto *recorder = testserver::TaskListWrites::of(server);
    recorder->answerNext(QList<int>(200, 503));
    const QString sealKey = u"601,40,9101"_s;
    ASSERT_TRUE(shows(u"followUpTick "_s + sealKey));
    tap(u"followUpTick "_s + sealKey);
    ASSERT_TRUE(QTest::qWaitFor([&] { return lists()->showOfflineBanner(); }, 20000));
    ASSERT_TRUE(shows(u"taskListsOfflineBanner"_s));
    EXPECT_EQ(row(sealKey)->status, 2) << "the list shows the change at once";
    shot(u"follow-ups-offline"_s);

    while (recorder->takeNextStatus() != 200) {}
    graph->dataManager()->saveModule(followUpsModule);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !lists()->showOfflineBanner(); }, 60000));
    ASSERT_EQ(writesTo("PUT", u"/kv/rest/qtl/tasklist/followup/9101/status"_s), 1);
    EXPECT_TRUE(followUpWrites().constLast().offline);
}

TEST_P(FollowUpsScreen, AFollowUpRaisedByAValueOutOfRangeIsEditedGivenAPhotoAndClosedAcrossAnOutage)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"tasklists"_s, false));
    ASSERT_TRUE(signIn());
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(followUpsModule));
    ASSERT_TRUE(QTest::qWaitFor([&] { return lists() && lists()->loaded(); }, 30000));
    ASSERT_TRUE(shows(u"taskListEntry 601"_s));
    tap(u"taskListEntry 601"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return detail()->detailOpen() && !detail()->detailLoading(); }, 20000));
    // The phone types the value in the row's editor, the tablet in its grid.
    QString fieldName = u"taskGridField 5 1"_s;
    if (isPhone()) {
        ASSERT_TRUE(shows(u"taskRow 5"_s));
        tap(u"taskRow 5"_s);
        fieldName = u"taskControlField 1"_s;
    }
    ASSERT_TRUE(shows(fieldName));
    QQuickItem *field = item(fieldName);
    field->forceActiveFocus();
    field->setProperty("text", QString());
    for (const QChar c : u"900"_s)
        QTest::keyClick(window, c.toLatin1());
    QTest::keyClick(window, Qt::Key_Return);
    // The form opens on the follow-up the value calls for; Done saves it as it was made.
    ASSERT_TRUE(shows(u"followUpFormSave"_s));
    tap(u"followUpFormSave"_s);
    const QString created = u"/kv/rest/qtl/tasklist/601/task/50/followup/v2"_s;
    ASSERT_TRUE(QTest::qWaitFor([&] { return writesTo("POST", created) == 1; }, 20000));
    if (isPhone()) {
        tap(u"taskRowEditorBack"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !editor()->editorOpen(); }, 5000));
    }
    tap(u"taskListBackButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !detail()->detailOpen(); }, 5000));

    tap(u"taskListsSegment 1"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return followUps()->loaded(); }, 30000));
    // Known by the id the server gave it, due an hour after it was raised: today's work.
    const QString key = u"601,50,501"_s;
    ASSERT_TRUE(QTest::qWaitFor([&] { return row(key).has_value(); }, 20000));
    EXPECT_EQ(row(key)->title, u"Task Out of Tolerance"_s);
    EXPECT_EQ(row(key)->bucket, 0);
    EXPECT_EQ(row(key)->taskName, u"Sanitizer strength (ppm)"_s);

    // The server goes away: the edit, its comment and photo, and the close all wait on the device.
    auto *recorder = testserver::TaskListWrites::of(server);
    recorder->answerNext(QList<int>(200, 503));
    QTemporaryDir pictures;
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::darkMagenta);
    ASSERT_TRUE(picture.save(pictures.filePath(u"sanitizer.png"_s)));
    followUpForm()->setPhotoLibrary(pictures.path());
    ASSERT_NO_FATAL_FAILURE(openForm(key));
    EXPECT_TRUE(followUpForm()->canEditFields()) << "its raiser edits it";
    QQuickItem *subject = item(u"followUpFormSubject"_s);
    subject->forceActiveFocus();
    subject->setProperty("text", QString());
    for (const QChar c : u"Sanitizer remixed"_s)
        QTest::keyClick(window, c.toLatin1());
    ASSERT_TRUE(QTest::qWaitFor([&] { return followUpForm()->formSubject() == u"Sanitizer remixed"_s; }, 5000));
    ASSERT_NO_FATAL_FAILURE(scrollTo(u"followUpFormAddComment"_s));
    ASSERT_NO_FATAL_FAILURE(type(u"followUpFormComment"_s, u"Fresh bucket"_s));
    tapInFollowUpForm(u"followUpFormAddComment"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return followUpForm()->formComments().size() == 2; }, 5000));
    ASSERT_NO_FATAL_FAILURE(scrollTo(u"followUpFormAddPhoto"_s));
    tapInFollowUpForm(u"followUpFormAddPhoto"_s);
    ASSERT_TRUE(shows(u"followUpPhotoChoice 0"_s));
    tap(u"followUpPhotoChoice 0"_s);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return followUpForm()->formPhotos().size() == 1 && followUpForm()->canSave(); }, 10000));
    tap(u"followUpFormSave"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !followUps()->formOpen(); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return lists()->showOfflineBanner(); }, 20000));
    EXPECT_EQ(row(key)->title, u"Sanitizer remixed"_s) << "the list shows the edit at once";
    EXPECT_EQ(followUps()->detail()->subject(), u"Sanitizer remixed"_s) << "and so does its detail";
    ASSERT_NO_FATAL_FAILURE(backToList());
    tap(u"followUpTick "_s + key);
    ASSERT_TRUE(QTest::qWaitFor([&] { return row(key)->status == 2; }, 5000));
    shot(u"follow-up-raised-edited-offline"_s);

    // Back again: each write goes out once.
    while (recorder->takeNextStatus() != 200) {}
    graph->dataManager()->saveModule(followUpsModule);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !lists()->showOfflineBanner(); }, 60000));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return writesTo("PUT", u"/kv/rest/qtl/tasklist/followup/501/status"_s) == 1; }, 30000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return writesTo("PUT", u"/kv/rest/qtl/tasklist/followup/501"_s) == 1; }, 30000));
    EXPECT_EQ(writesTo("POST", u"/kv/rest/qtl/tasklist/followup/501/comment"_s), 1);
    EXPECT_EQ(writesTo("POST", u"/kv/rest/qtl/tasklist/followup/501/attachment"_s), 1);
    EXPECT_EQ(writesTo("POST", created), 1) << "created once";

    // What the server now holds: the one follow-up, edited, with its photo and comments, and closed.
    followUps()->reload();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return row(key) && row(key)->hasPhotos && row(key)->title == u"Sanitizer remixed"_s; }, 20000));
    EXPECT_EQ(row(key)->status, 2);
    EXPECT_TRUE(row(key)->hasComments);
    shot(u"follow-up-raised-and-closed"_s);
}

TEST_P(FollowUpsScreen, TheFormShowsTheServersPhotosOpensOneAndRemovesAnother)
{
    ASSERT_NO_FATAL_FAILURE(openFollowUps());
    const QString sealKey = u"601,40,9101"_s;
    ASSERT_NO_FATAL_FAILURE(openForm(sealKey));
    // The server's photo by its http address; the one named by a local path is not read.
    const QString served = server.url(u"/kv/rest/qtl/tasklist/followup/9101/attachment/8101"_s).toString();
    EXPECT_EQ(followUpForm()->formPhotos(), (QStringList{served, QString()}));
    ASSERT_TRUE(shows(u"followUpFormPhoto 1"_s));
    ASSERT_NO_FATAL_FAILURE(scrollTo(u"followUpFormPhoto 1"_s));

    tap(u"followUpFormPhoto 0"_s);
    ASSERT_TRUE(shows(u"followUpPhotoViewer"_s));
    EXPECT_EQ(followUpForm()->viewerSource(), served);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return item(u"followUpPhotoViewerImage"_s)->property("status").toInt() == 1; }, 20000))
        << "the viewer loads the photo from the server";
    shot(u"follow-up-photo-viewer"_s);
    // The shared viewer pages through the form's photos.
    ASSERT_TRUE(shows(u"followUpPhotoViewerNext"_s));
    tap(u"followUpPhotoViewerNext"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return followUpForm()->viewerIndex() == 1; }, 5000));
    tap(u"followUpPhotoViewerClose"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return followUpForm()->viewerIndex() < 0; }, 5000));

    ASSERT_NO_FATAL_FAILURE(scrollTo(u"followUpFormRemovePhoto 1"_s));
    tap(u"followUpFormRemovePhoto 1"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return followUpForm()->formPhotos() == QStringList{served}; }, 5000));
    EXPECT_TRUE(followUps()->formOpen()) << "removing a photo does not also open the viewer";
    EXPECT_LT(followUpForm()->viewerIndex(), 0);
    shot(u"follow-up-form-server-photos"_s);
    tap(u"followUpFormSave"_s);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return writesTo("DELETE", u"/kv/rest/qtl/tasklist/followup/9101/attachment/8102"_s) == 1; }, 20000));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return writesTo("PUT", u"/kv/rest/qtl/tasklist/followup/9101/status"_s) == 1; }, 20000));
    EXPECT_EQ(writesTo("DELETE", u"/kv/rest/qtl/tasklist/followup/9101/attachment/8101"_s), 0);
}

// The segment's badge counts the follow-ups the server holds open: once one is ticked complete, the lists
// read when the module opens again count one fewer.
TEST_P(FollowUpsScreen, TheBadgeCountsTheOpenFollowUpsTheDayIsReadWith)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"tasklists"_s, false));
    ASSERT_TRUE(signIn());
    const int landing = graph->sideMenu()->selectedModuleId();
    ASSERT_NE(landing, followUpsModule);
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(followUpsModule));
    ASSERT_TRUE(QTest::qWaitFor([&] { return lists() && lists()->loaded(); }, 30000));
    ASSERT_EQ(lists()->followUpBadge(), u"4"_s);
    tap(u"taskListsSegment 1"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return followUps()->loaded(); }, 30000));
    const QString recheckKey = u"602,101,9102"_s;
    ASSERT_TRUE(shows(u"followUpTick "_s + recheckKey));
    tap(u"followUpTick "_s + recheckKey);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return writesTo("PUT", u"/kv/rest/qtl/tasklist/followup/9102/status"_s) == 1; }, 20000));

    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(landing));
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(followUpsModule));
    ASSERT_TRUE(shows(u"taskListsModuleScreen"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return lists() && lists()->loaded(); }, 30000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return lists()->followUpBadge() == u"3"_s; }, 10000))
        << lists()->followUpBadge().toStdString();
    ASSERT_TRUE(shows(u"taskListsFollowUpBadge"_s));
    shot(u"follow-ups-badge"_s);
}

TEST_P(FollowUpsScreen, ADeleteIsOneWriteOneNotificationAndOneStepOfTheBadge)
{
    ASSERT_NO_FATAL_FAILURE(openFollowUps());
    const int badge = lists()->followUpBadgeCount();
    ASSERT_GE(badge, 2) << "a badge of one or none would hide a second step down";
    int notified = 0;
    QObject observer;
    NotificationCenter::defaultCenter().observe(
        u"TaskListModelDeleteFollowUpNotification"_s, &observer, [&notified](const Notification &) { ++notified; });
    const QString mopKey = u"601,70,9103"_s;
    const qint64 logFrom = analyticsLogSize();
    // Delete asks first; kept on a phone's Cancel (on a tablet by a tap beside its menu), nothing is written.
    ASSERT_TRUE(shows(u"followUpDeleteButton "_s + mopKey));
    tap(u"followUpDeleteButton "_s + mopKey);
    ASSERT_TRUE(shows(u"followUpConfirmDelete"_s));
    EXPECT_TRUE(analyticsLogShows("Follow Up Delete Menu", logFrom));
    EXPECT_TRUE(row(mopKey).has_value());
    shot(u"follow-up-delete-question"_s);
    if (isPhone()) {
        ASSERT_TRUE(shows(u"followUpCancelDelete"_s));
        tap(u"followUpCancelDelete"_s);
    } else {
        EXPECT_FALSE(visible(u"followUpCancelDelete"_s)) << "a tablet's menu holds Delete alone";
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(8, int(window->height()) - 8));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !visible(u"followUpConfirmDelete"_s); }, 5000));
    QTest::qWait(300);
    EXPECT_EQ(writesTo("DELETE", u"/kv/rest/qtl/tasklist/followup/9103"_s), 0);
    EXPECT_TRUE(row(mopKey).has_value());
    EXPECT_EQ(notified, 0);

    tap(u"followUpDeleteButton "_s + mopKey);
    ASSERT_TRUE(shows(u"followUpConfirmDelete"_s));
    tap(u"followUpConfirmDelete"_s);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return writesTo("DELETE", u"/kv/rest/qtl/tasklist/followup/9103"_s) == 1; }, 20000));
    EXPECT_FALSE(row(mopKey).has_value());
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(lists()->followUpBadgeCount(), badge - 1);
    EXPECT_FALSE(followUps()->formOpen()) << "the delete button does not also open the row beneath it";

    // What the server now holds no longer has it, and the badge stays where the delete left it.
    followUps()->reload();
    ASSERT_TRUE(QTest::qWaitFor([&] { return row(u"601,40,9101"_s).has_value(); }, 20000));
    EXPECT_FALSE(row(mopKey).has_value());
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(lists()->followUpBadgeCount(), badge - 1);
}

// The tick is a check box a tap, the keyboard and a screen reader reach alike; the tick and the status menu are
// recorded as they are used.
TEST_P(FollowUpsScreen, TheTickAnswersATapAndTheKeyboardAndTheRowsActionsAreRecorded)
{
    ASSERT_NO_FATAL_FAILURE(openFollowUps());
    const QString recheckKey = u"602,101,9102"_s;
    const QString status = u"/kv/rest/qtl/tasklist/followup/9102/status"_s;
    const qint64 logFrom = analyticsLogSize();
    ASSERT_TRUE(shows(u"followUpTick "_s + recheckKey));
    tap(u"followUpTick "_s + recheckKey);
    ASSERT_TRUE(QTest::qWaitFor([&] { return writesTo("PUT", status) == 1; }, 20000));
    EXPECT_TRUE(analyticsLogShows("Follow Up Completion", logFrom));
    EXPECT_TRUE(analyticsLog(logFrom).contains("Button selected to mark Follow Up Completion"));
    ASSERT_EQ(row(recheckKey)->status, 2);

    QQuickItem *tick = item(u"followUpTickButton "_s + recheckKey);
    ASSERT_TRUE(tick);
    QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(tick);
    ASSERT_TRUE(spoken);
    EXPECT_EQ(spoken->role(), QAccessible::CheckBox);
    EXPECT_TRUE(spoken->state().checked);
    EXPECT_TRUE(spoken->text(QAccessible::Name).startsWith(u"Complete"_s))
        << spoken->text(QAccessible::Name).toStdString();
    // Space on the focused tick opens the follow-up again.
    tick->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(tick->hasActiveFocus());
    QTest::keyClick(window, Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([&] { return writesTo("PUT", status) == 2; }, 20000));
    EXPECT_EQ(row(recheckKey)->status, 0);

    tap(u"followUpStatusButton "_s + recheckKey);
    ASSERT_TRUE(shows(u"followUpStatusChoice 3"_s));
    EXPECT_TRUE(analyticsLogShows("Follow Up Status Menu", logFrom));
    tap(u"followUpStatusChoice 3"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !visible(u"followUpStatusChoice 3"_s); }, 5000));
    EXPECT_EQ(writesTo("PUT", status), 2) << "Cancel changes nothing";
}

// The form's Delete asks first, as the list's does: kept, nothing is written; confirmed, one deletion.
TEST_P(FollowUpsScreen, TheFormsDeleteAsksFirst)
{
    ASSERT_NO_FATAL_FAILURE(openFollowUps());
    const QString mopKey = u"601,70,9103"_s;
    const QString path = u"/kv/rest/qtl/tasklist/followup/9103"_s;
    ASSERT_NO_FATAL_FAILURE(openForm(mopKey));
    tapInFollowUpForm(u"followUpFormDelete"_s);
    ASSERT_TRUE(shows(u"followUpFormConfirmDelete"_s));
    shot(u"follow-up-form-delete-question"_s);
    if (isPhone()) {
        ASSERT_TRUE(shows(u"followUpFormCancelDelete"_s));
        tap(u"followUpFormCancelDelete"_s);
    } else {
        EXPECT_FALSE(visible(u"followUpFormCancelDelete"_s)) << "a tablet's menu holds Delete alone";
        // A tap on the form beside the menu keeps the follow-up.
        QTest::mouseClick(
            window, Qt::LeftButton, Qt::NoModifier, QPoint(int(window->width()) / 2, int(window->height()) / 2 + 150));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !visible(u"followUpFormConfirmDelete"_s); }, 5000));
    QTest::qWait(300);
    EXPECT_TRUE(followUps()->formOpen()) << "kept, the form stays";
    EXPECT_EQ(writesTo("DELETE", path), 0);

    tapInFollowUpForm(u"followUpFormDelete"_s);
    ASSERT_TRUE(shows(u"followUpFormConfirmDelete"_s));
    tap(u"followUpFormConfirmDelete"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !followUps()->formOpen(); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return writesTo("DELETE", path) == 1; }, 20000));
    EXPECT_FALSE(row(mopKey).has_value());
}

TEST_P(FollowUpsScreen, PhotosPickedInARowJoinTheFormOnlyOnTheMainThread)
{
    ASSERT_NO_FATAL_FAILURE(openFollowUps());
    QTemporaryDir pictures;
    for (const QString &name : {u"a.png"_s, u"b.png"_s, u"c.png"_s}) {
        QImage picture(320, 240, QImage::Format_RGB32);
        picture.fill(Qt::darkYellow);
        ASSERT_TRUE(picture.save(pictures.filePath(name)));
    }
    followUpForm()->setPhotoLibrary(pictures.path());
    ASSERT_NO_FATAL_FAILURE(openForm(u"601,70,9103"_s));
    // Every change of the form is seen where it is made: a photo joined from the encoding worker would show
    // up here off the main thread.
    QList<QThread *> changedOn;
    QList<qsizetype> photosSeen;
    const auto watch = QObject::connect(
        followUpForm(), &TaskListFollowUpFormController::formChanged, followUpForm(),
        [&] {
            changedOn << QThread::currentThread();
            photosSeen << followUpForm()->formPhotos().size();
        },
        Qt::DirectConnection);
    for (int pick = 0; pick < 3; ++pick) {
        followUpForm()->choosePhoto();
        ASSERT_TRUE(shows(u"followUpPhotoChoice "_s + QString::number(pick)));
        tap(u"followUpPhotoChoice "_s + QString::number(pick));
    }
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return followUpForm()->formPhotos().size() == 3 && !followUpForm()->busy(); }, 20000));
    QObject::disconnect(watch);
    ASSERT_FALSE(changedOn.isEmpty());
    for (QThread *thread : changedOn)
        EXPECT_EQ(thread, qApp->thread());
    EXPECT_TRUE(std::is_sorted(photosSeen.begin(), photosSeen.end())) << "the photo list only grows while picking";
    for (const QString &photo : followUpForm()->formPhotos())
        EXPECT_TRUE(QUrl(photo).isLocalFile()) << photo.toStdString();
    followUpForm()->cancel();
}

TEST_P(FollowUpsScreen, AFollowUpMadeByHandFromARowsMoreMenu)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"tasklists"_s, false));
    ASSERT_TRUE(signIn());
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(followUpsModule));
    ASSERT_TRUE(QTest::qWaitFor([&] { return lists() && lists()->loaded(); }, 30000));
    const int badge = lists()->followUpBadgeCount();
    ASSERT_TRUE(shows(u"taskListEntry 601"_s));
    tap(u"taskListEntry 601"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return detail()->detailOpen() && !detail()->detailLoading(); }, 20000));
    const auto openMenu = [this] {
        if (isPhone()) {
            if (!editor()->editorOpen()) {
                ASSERT_TRUE(shows(u"taskRow 5"_s));
                tap(u"taskRow 5"_s);
            }
            ASSERT_TRUE(shows(u"taskRowMoreButton"_s));
            tap(u"taskRowMoreButton"_s);
        } else {
            ASSERT_TRUE(shows(u"taskGridMore 5"_s));
            tap(u"taskGridMore 5"_s);
        }
        ASSERT_TRUE(shows(u"taskRowMenuFollowUp"_s));
    };
    ASSERT_NO_FATAL_FAILURE(openMenu());
    shot(u"task-row-more-menu"_s);
    tap(u"taskRowMenuFollowUp"_s);
    ASSERT_TRUE(shows(u"followUpForm"_s));
    // A new follow-up of the row: the user's, due in an hour, saved only once it has a subject. The form is
    // titled Follow Up and saved with Done.
    ASSERT_TRUE(shows(u"followUpFormTitle"_s));
    EXPECT_EQ(item(u"followUpFormTitle"_s)->property("text").toString(), u"Follow Up"_s);
    EXPECT_TRUE(showsText(item(u"followUpFormSave"_s), u"Done"_s));
    EXPECT_TRUE(followUpForm()->formIsNew());
    EXPECT_TRUE(followUpForm()->canEditFields());
    EXPECT_FALSE(followUpForm()->canSave());
    EXPECT_FALSE(followUpForm()->canDeleteFollowUp());
    EXPECT_EQ(followUpForm()->formTaskText(), u"Opening checks \u2022 Sanitizer strength (ppm)"_s);
    // Its heading names who raises it and when, at the store.
    const QDateTime atStore = kv::test::testNow().toTimeZone(QTimeZone("America/New_York"));
    ASSERT_TRUE(shows(u"followUpFormCreatedBy"_s));
    EXPECT_EQ(item(u"followUpFormCreatedBy"_s)->property("text").toString().toStdString(), "Created By: Eric Chen");
    ASSERT_TRUE(shows(u"followUpFormCreated"_s));
    EXPECT_TRUE(item(u"followUpFormCreated"_s)
                    ->property("text")
                    .toString()
                    .startsWith(u"Created Date: "_s + QLocale().toString(atStore.date(), u"MMM d, yyyy"_s) + u" @ "_s))
        << item(u"followUpFormCreated"_s)->property("text").toString().toStdString();
    ASSERT_TRUE(followUpForm()->formFollowUp() && followUpForm()->formFollowUp()->dueDate);
    const qint64 dueIn = kv::test::testNow().secsTo(*followUpForm()->formFollowUp()->dueDate);
    EXPECT_GT(dueIn, 3500);
    EXPECT_LE(dueIn, 3600);
    // The due date is picked in the due-date picker: any day, not a day at a time.
    const QTimeZone store("America/New_York");
    const QDate dueDay = followUpForm()->formFollowUp()->dueDate->toTimeZone(store).date();
    const int pickedDay = dueDay.day() == 15 ? 16 : 15;
    tapInFollowUpForm(u"followUpFormDueButton"_s);
    ASSERT_TRUE(shows(u"datePickerPage"_s));
    ASSERT_TRUE(shows(u"datePickerDay_%1"_s.arg(pickedDay)));
    tap(u"datePickerDay_%1"_s.arg(pickedDay));
    shot(u"follow-up-due-picker"_s);
    tap(u"datePickerDoneButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !visible(u"datePickerPage"_s); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return followUpForm()->formFollowUp()->dueDate->toTimeZone(store).date().day() == pickedDay; }, 5000));
    EXPECT_EQ(followUpForm()->formFollowUp()->dueDate->toTimeZone(store).date().month(), dueDay.month());
    ASSERT_NO_FATAL_FAILURE(type(u"followUpFormSubject"_s, u"Test strips running low"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return followUpForm()->canSave(); }, 5000));
    shot(u"follow-up-by-hand"_s);
    tap(u"followUpFormSave"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !followUps()->formOpen(); }, 5000));
    const QString created = u"/kv/rest/qtl/tasklist/601/task/50/followup/v2"_s;
    ASSERT_TRUE(QTest::qWaitFor([&] { return writesTo("POST", created) == 1; }, 20000));
    EXPECT_TRUE(followUpWrites().constLast().body.contains("Test strips running low"));
    EXPECT_EQ(lists()->followUpBadgeCount(), badge + 1);

    // The row now has its follow-up, as the server numbered and holds it: the menu opens it for editing.
    followUps()->reload();
    ASSERT_TRUE(QTest::qWaitFor([&] { return row(u"601,50,501"_s).has_value(); }, 20000));
    EXPECT_EQ(row(u"601,50,501"_s)->title, u"Test strips running low"_s);
    ASSERT_NO_FATAL_FAILURE(openMenu());
    tap(u"taskRowMenuFollowUp"_s);
    ASSERT_TRUE(shows(u"followUpForm"_s));
    EXPECT_FALSE(followUpForm()->formIsNew());
    EXPECT_EQ(followUpForm()->formSubject(), u"Test strips running low"_s);
    EXPECT_TRUE(followUpForm()->canDeleteFollowUp());
    tap(u"followUpFormCancel"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !followUps()->formOpen(); }, 5000));
    EXPECT_EQ(writesTo("POST", created), 1);
    EXPECT_EQ(lists()->followUpBadgeCount(), badge + 1);
}

INSTANTIATE_TEST_SUITE_P(Devices, FollowUpsScreen, testing::Values(phoneLayout, tabletLayout), screenLayoutName);

} // namespace
} // namespace kv::test
