// Drives the real app offscreen against the demo manager's outlet store, which runs the older approval
// screens: she chooses it at sign-in, opens Approvals from the side menu and finds the older inbox in five
// sections; a paid time-off request is approved in the editor with one day unpaid (its hours stay in the
// pay week's total), a swap shows both sides, and every pending effective-date entry is approved at once; a
// time-off request and a weekly change are denied with reasons, a swap and a photo approved, each leaving
// the list; a release's pick-ups are denied and approved one by one and an effective-date entry denied
// with a reason; deep links open their request or say it is gone. Phone and tablet, with pictures.
#include "app/main/demoappscreentest.h"
#include "app/support/selectedbackground.h"

#include "approvals/older/ntoapprovalsmasterlistviewmodel.h"
#include "foundation/instant.h"
#include "mobilecore/session/appmodule.h"
#include "mobilecore/util/notificationcenter.h"
#include "shell/deeplinking/deeplinkingtransitioncoordinator.h"
#include "testserver/routes/approvalinbox.h"
#include "testserver/routes/authdirectory.h"
#include "testserver/routes/demoshifts.h"
#include "testserver/routes/demostate.h"
#include "uicomponents/alerts/alertpresenter.h"
#include "uicomponents/scrolling/kvrefreshviewmodel.h"
#include "uicomponents/theme/color.h"
#include "uicomponents/theme/kvtheme.h"
#include "uicore/reveal/revealfrontviewcontroller.h"
#include "uicore/reveal/revealrearviewcontroller.h"
#include "uicore/reveal/shellnotifications.h"

#include <QCoreApplication>
#include <QDir>
#include <cmath>
#include <QFile>
#include <QStandardPaths>
#include <QUrlQuery>
#include <QWheelEvent>

#include <atomic>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QColor>
#include <QFont>
#include <QClipboard>
#include <QGuiApplication>
#include <QTimeZone>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Kelvaro_UIComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_UICorePlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_LoginPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_MySchedulePlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_ApprovalsPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_ApprovalDetailsPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_OlderApprovalsPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_TimeOffPlugin)

using namespace Qt::StringLiterals;

namespace kv {
namespace {

constexpr int olderApprovalsModule = 0;

/** How many shown items under `root` read exactly `text`. */
int countReading(QQuickItem *root, const QString &text)
{
    if (!root || !root->isVisible())
        return 0;
    int count = root->property("text").toString() == text ? 1 : 0;
    for (QQuickItem *child : root->childItems())
        count += countReading(child, text);
    return count;
}

/** The shown item under `root` that reads exactly `text`, the deepest first; none when none does. */
QQuickItem *itemReading(QQuickItem *root, const QString &text)
{
    if (!root || !root->isVisible())
        return nullptr;
    for (QQuickItem *child : root->childItems())
        if (QQuickItem *found = itemReading(child, text))
            return found;
    return root->property("text").toString() == text ? root : nullptr;
}

class OlderApprovalsScreen : public test::DemoAppScreenTest {
protected:
    /** On a phone: the pane's back button, as the manager taps it, until the list shows again. */
    void backToList()
    {
        ASSERT_TRUE(shows(u"approvalsDetailsBack"_s));
        tap(u"approvalsDetailsBack"_s);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return inbox()->detailKind() == NTOApprovalsMasterListViewModel::NoDetail; }, 5000));
    }

    void openOlderApprovals(bool waitForRows = true, const std::function<void()> &beforeSignIn = {})
    {
        // A folder of its own per test: a store chosen at one sign-in is not asked for again.
        const QString test
            = QString::fromLatin1(testing::UnitTest::GetInstance()->current_test_info()->name()).section(u'/', 0, 0);
        ASSERT_NO_FATAL_FAILURE(startApp(u"olderapprovals-"_s + test, false));
        if (beforeSignIn)
            beforeSignIn();
        // The demo manager's outlet store runs the older approval screens.
        ASSERT_NO_FATAL_FAILURE(signInChoosingStore(u"Kelvaro Demo Outlet"_s, u"maria.manager"_s, u"Harbour-Demo-1"_s));
        QQuickItem *stack = item(u"rootStack"_s);
        ASSERT_TRUE(stack && QTest::qWaitFor([&] { return !stack->property("busy").toBool(); }, 10000));
        RevealRearViewController *menu = graph->sideMenu();
        RevealContainer *container = menu->revealViewController();
        ASSERT_NO_FATAL_FAILURE(setMenuOpen(container, true));
        // The store on the older screens lists no newer approvals module.
        EXPECT_FALSE(item(u"sideMenuRow_44"_s) && item(u"sideMenuRow_44"_s)->isVisible());
        ASSERT_TRUE(shows(u"sideMenuRow_%1"_s.arg(olderApprovalsModule)));
        tap(u"sideMenuRow_%1"_s.arg(olderApprovalsModule));
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu->selectedModuleId() == olderApprovalsModule; }, 5000));
        ASSERT_NO_FATAL_FAILURE(setMenuOpen(container, false));
        ASSERT_TRUE(shows(u"olderApprovalsModuleScreen"_s));
        ASSERT_TRUE(inbox());
        if (waitForRows)
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return !inbox()->rowItems().isEmpty() && !inbox()->request()->isBusy(); }, 30000));
    }

    NTOApprovalsMasterListViewModel *inbox() const
    {
        QQuickItem *screen = item(u"olderApprovalsModuleScreen"_s);
        return screen ? screen->property("inbox").value<NTOApprovalsMasterListViewModel *>() : nullptr;
    }

    QStringList rowIds() const
    {
        QStringList ids;
        for (const auto &row : inbox()->rowItems())
            ids << row.rowId;
        return ids;
    }

    /** Opens the drop-down and taps its line that reads `text`, as the manager chooses from it. */
    void chooseFromDropDown(const QString &dropDown, const QString &text)
    {
        tap(dropDown);
        QQuickItem *choice = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                auto *popup = item(dropDown)->property("popup").value<QObject *>();
                auto *list = popup && popup->property("opened").toBool()
                    ? popup->property("contentItem").value<QQuickItem *>()
                    : nullptr;
                choice = list ? itemReading(list, text) : nullptr;
                return choice != nullptr;
            },
            5000))
            << text.toStdString();
        tapWhenDrawn(choice);
    }

    /** The signed-in store's profile as the directory has it, with one client permission more. */
    void serveStoreProfileWithRight(int right)
    {
        testserver::AuthDirectory *directory = &testserver::AuthDirectory::ensure(server);
        server.addRoute(
            testserver::Method::Get, u"/kv/rest/client/info"_s,
            [directory, right](const testserver::Request &request) {
                auto profile = directory->storeProfile(request.user);
                if (!profile)
                    return testserver::Response::error(404, u"NOT_FOUND"_s, u"No profile"_s);
                QJsonArray rights = profile->value(u"clientPermissions"_s).toArray();
                rights.append(right);
                profile->insert(u"clientPermissions"_s, rights);
                return testserver::Response::json(*profile);
            },
            testserver::TestServer::Access::Protected);
    }

    /** The one pending effective-date entry, and the employee's entries: the one in force and that one. */
    void servePendingBesideInForce(const QJsonObject &pending, const QJsonObject &inForce)
    {
        server.addRoute(
            testserver::Method::Get, u"/kv/rest/availability-calendar/pending"_s,
            [pending](const testserver::Request &) { return testserver::Response::json(QJsonArray{pending}); },
            testserver::TestServer::Access::Protected);
        server.addRoute(
            testserver::Method::Get, u"/kv/rest/availability-calendar/"_s,
            [pending, inForce](const testserver::Request &) {
                return testserver::Response::json(QJsonArray{inForce, pending});
            },
            testserver::TestServer::Access::Protected);
    }

    void tapRow(const QString &id)
    {
        ASSERT_TRUE(shows(u"olderApprovalRowTap "_s + id)) << id.toStdString();
        tap(u"olderApprovalRowTap "_s + id);
    }

    void snap(const QString &name)
    {
        QTest::qWait(400); // animations settle
        ASSERT_NO_FATAL_FAILURE(picture(u"olderapprovals"_s, name));
    }

    [[nodiscard]] bool idle() const
    {
        return QTest::qWaitFor([&] { return !inbox()->request()->isBusy(); }, 20000);
    }

    /** Types a denial's reason into the reason screen and sends it. */
    void giveReason(const QString &reason, const QString &pictureName)
    {
        ASSERT_TRUE(shows(u"olderApprovalReasonView"_s));
        ASSERT_TRUE(shows(u"olderReasonEditor"_s));
        type(u"olderReasonEditor"_s, reason);
        snap(pictureName);
        tap(u"olderReasonBarTrailing"_s);
    }

    /** Waits until the decided row left the list; on a phone the list shows again by itself. */
    [[nodiscard]] bool rowLeaves(const QString &id) const
    {
        return QTest::qWaitFor([&] { return !rowIds().contains(id) && !inbox()->request()->isBusy(); }, 20000);
    }

    /** The requests sent to a path, with their query. */
    [[nodiscard]] std::vector<testserver::Request> sentTo(const QString &path) const
    {
        std::vector<testserver::Request> out;
        for (const auto &request : server.requests())
            if (request.path == path)
                out.push_back(request);
        return out;
    }

    /** What the app's event log holds once the app has written it out. */
    [[nodiscard]] static bool eventLogShows(const QByteArray &text)
    {
        const QString path
            = QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(u"analytics.jsonl"_s);
        return QTest::qWaitFor(
            [&] {
                QFile log(path);
                return log.open(QIODevice::ReadOnly) && log.readAll().contains(text);
            },
            10000);
    }

    /** Twenty unpaid requests of Priya's waiting, 9931 to 9950, the last well below what the list shows. */
    void serveTwentyTimeOffRequests()
    {
        server.addRoute(
            testserver::Method::Get, u"/kv/rest/timeoff/approvals/list"_s,
            [](const testserver::Request &) {
                const double day = 24 * 3600 * 1000.0;
                const double start = std::floor(Instant::now().toUDate() / day) * day + 7 * day;
                QJsonArray sets;
                for (int i = 0; i < 20; ++i)
                    sets.append(QJsonObject{{u"id"_s, 9931 + i}, {u"employeeId"_s, 503},
                        {u"startDate"_s, start + i * day}, {u"endDate"_s, start + (i + 1) * day}, {u"requestType"_s, 0},
                        {u"currentStatus"_s, u"PendingApproval"_s}, {u"timeStamp"_s, start - 8 * day + i * 1000}});
                return testserver::Response::json(QJsonObject{{u"requestSets"_s, sets},
                    {u"employees"_s, QJsonArray{QJsonObject{{u"id"_s, 503}, {u"name"_s, u"Priya Nair"_s}}}},
                    {u"shifts"_s, QJsonArray()}, {u"jobs"_s, QJsonArray()}});
            },
            testserver::TestServer::Access::Protected);
    }

    /** Turns the mouse wheel `notches` notches down over the middle of `target`, each at its own moment. */
    void wheelDownOver(QQuickItem *target, int notches)
    {
        static quint64 stamp = 1000000;
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        for (int notch = 0; notch < notches; ++notch) {
            QWheelEvent wheel(centre, window->mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton,
                Qt::NoModifier, Qt::NoScrollPhase, false);
            wheel.setTimestamp(stamp += 200);
            QCoreApplication::sendEvent(window, &wheel);
            QTest::qWait(100);
        }
    }

    /** The weekday's row of a weekly change's week in force (section 0) or asked for (1); none when not shown. */
    [[nodiscard]] QQuickItem *weeklyChangeDay(int section, const QString &day) const
    {
        for (int row = 0; row < 7; ++row)
            if (QQuickItem *found = item(u"olderAvailabilityDay%1_%2"_s.arg(section).arg(row));
                found && showsText(found, day))
                return found;
        return nullptr;
    }

    /**
     * The load-data banner's text as the manager reads it: the list's own banner on a phone, the front's on a
     * tablet; empty while that banner is closed.
     */
    [[nodiscard]] QString loadDataBannerText() const
    {
        QQuickItem *banner = item(GetParam().idiom == UserInterfaceIdiom::pad ? u"loadDataErrorBanner"_s
                                                                              : u"olderApprovalsLoadErrorBanner"_s);
        if (!banner || !banner->isVisible() || banner->height() <= 0)
            return {};
        QQuickItem *text = test::findItem(banner, u"loadDataErrorDescription"_s);
        return text ? text->property("text").toString() : QString();
    }

    /** Waits until that banner is open on the screen. */
    [[nodiscard]] bool loadDataBannerShows() const
    {
        return QTest::qWaitFor([&] { return !loadDataBannerText().isEmpty(); }, 30000);
    }

    void linkTo(std::optional<std::int64_t> requestId)
    {
        inbox()->revealFront()->setLinkCoordinator(QVariant::fromValue(
            DeepLinkingTransitionCoordinator(AppModule::approvals, DeepLinkingModule::timeOffCreated, requestId)));
    }
};

TEST_P(OlderApprovalsScreen, ListTimeOffWithPaidEditSwapAndAnEffectiveDateEntryApprovedAlone)
{
    ASSERT_NO_FATAL_FAILURE(openOlderApprovals());
    const bool pad = GetParam().idiom == UserInterfaceIdiom::pad;
    // Five sections in their order: time off (oldest first), the trades, the photo, the weekly change
    // and the effective-date entry.
    EXPECT_EQ(rowIds(),
        (QStringList{u"TimeOff9911"_s, u"TimeOff9912"_s, u"Trade9512"_s, u"Trade9511"_s, u"Image9811"_s,
            u"Availability7301"_s, u"VXQAvailability9861"_s}));
    if (pad) {
        // A tablet chooses the first row by itself.
        EXPECT_TRUE(shows(u"olderTimeOffPane"_s));
    }
    // The store gives requests times of day: a day's hours read after an "@", whole days as "All Day".
    const auto rowReads = [&](const QString &id, const QString &text) {
        return QTest::qWaitFor([&] { return showsText(item(u"olderApprovalRow "_s + id), text); }, 5000);
    };
    EXPECT_TRUE(rowReads(u"TimeOff9912"_s, u"@9:00 AM - 5:00 PM"_s));
    EXPECT_TRUE(rowReads(u"TimeOff9911"_s, u"All Day"_s));
    snap(u"list"_s);

    // The paid request: the unpaid one and an approved one of other employees fall in its time.
    ASSERT_NO_FATAL_FAILURE(tapRow(u"TimeOff9911"_s));
    ASSERT_TRUE(shows(u"olderTimeOffPane"_s));
    EXPECT_EQ(item(u"olderTimeOffName"_s)->property("text").toString(), u"Priya Nair"_s);
    snap(u"timeoff"_s);
    tap(u"olderTimeOffApproveButton"_s);
    ASSERT_TRUE(shows(u"olderEditPTOPage"_s));
    NTOApprovalsEditPTOViewModel *editor = inbox()->editor();
    ASSERT_TRUE(editor);
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->isLoaded(); }, 20000));
    ASSERT_EQ(editor->dayStates().size(), 3U);
    // The job, each day's type and its hours are the app's own fields: white in a rounded outline.
    for (const QString &name : {u"olderEditJob"_s, u"olderEditType0"_s, u"olderEditHours0"_s}) {
        QQuickItem *frame = test::findItem(item(name), u"kvComboFrame"_s);
        ASSERT_TRUE(frame) << name.toStdString() << " is drawn as the app's fields are";
        EXPECT_GT(frame->property("radius").toDouble(), 0) << name.toStdString();
        EXPECT_EQ(frame->property("color").value<QColor>(), QColor(Qt::white)) << name.toStdString();
    }
    // One pay week: 8 + 8 + 4 paid hours from the 20.5 hours of vacation left.
    ASSERT_TRUE(shows(u"olderEditWeekHours0"_s));
    EXPECT_EQ(item(u"olderEditWeekHours0"_s)->property("text").toString(), u"20:00"_s);
    // The last day unpaid: it is not booked, but its hours stay in the pay week's total.
    tap(u"olderEditPaid2"_s);
    ASSERT_TRUE(shows(u"olderEditUnpaidChoice"_s));
    tap(u"olderEditUnpaidChoice"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor->dayStates().at(2).paid; }, 5000));
    EXPECT_EQ(item(u"olderEditWeekHours0"_s)->property("text").toString(), u"20:00"_s);
    // The job from the editor's list, as the manager picks it: open the list, tap the first job.
    const QString firstJob = editor->jobNames().value(0);
    ASSERT_FALSE(firstJob.isEmpty());
    ASSERT_NO_FATAL_FAILURE(chooseFromDropDown(u"olderEditJob"_s, firstJob));
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->jobText() == firstJob; }, 5000));
    // A reason past 128 characters is shortened, with a word; the reason screen opens again on what it reads.
    const QString longReason = u"Approved as asked, "_s + QString(120, u'x');
    tap(u"olderEditReasonTap"_s);
    ASSERT_TRUE(shows(u"olderReasonEditor"_s));
    EXPECT_EQ(item(u"olderReasonEditor"_s)->property("text").toString(), QString());
    type(u"olderReasonEditor"_s, longReason);
    tap(u"olderReasonBarTrailing"_s);
    ASSERT_TRUE(shows(u"alertMessage"_s));
    EXPECT_EQ(item(u"alertMessage"_s)->property("text").toString(), u"Reason shortened to 128 characters"_s);
    tap(u"alertButton_0"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->reason() == longReason.left(128); }, 5000));
    EXPECT_EQ(item(u"olderEditReason"_s)->property("text").toString(), longReason.left(128));
    tap(u"olderEditReasonTap"_s);
    ASSERT_TRUE(shows(u"olderReasonEditor"_s));
    EXPECT_EQ(item(u"olderReasonEditor"_s)->property("text").toString(), longReason.left(128));
    tap(u"olderReasonBarLeading"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"olderReasonEditor"_s); }, 5000));
    snap(u"paid-edit"_s);
    tap(u"olderEditBarTrailing"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !rowIds().contains(u"TimeOff9911"_s); }, 20000))
        << rowIds().join(u" "_s).toStdString();
    EXPECT_FALSE(inbox()->editor());
    int approvals = 0;
    for (const auto &request : server.requests()) {
        if (request.path != u"/kv/rest/timeoff/approval/Approved/9911"_s)
            continue;
        ++approvals;
        const QJsonArray days = QJsonDocument::fromJson(request.body).object()[u"newAdjustments"_s].toArray();
        ASSERT_EQ(days.size(), 2);
        EXPECT_EQ(days[0].toObject()[u"jobId"_s].toInt(), 13);
        EXPECT_EQ(days[0].toObject()[u"reason"_s].toString(), longReason.left(128));
    }
    EXPECT_EQ(approvals, 1);
    if (pad) {
        // The list starts again from its first row, now the other time-off request.
        EXPECT_EQ(inbox()->selectedRowId(), u"TimeOff9912"_s);
    }

    // The swap: both sides, each with its shift. (A phone's pane went with the decision.)
    if (!pad)
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return inbox()->detailKind() == NTOApprovalsMasterListViewModel::NoDetail; }, 5000));
    ASSERT_TRUE(idle());
    ASSERT_NO_FATAL_FAILURE(tapRow(u"Trade9512"_s));
    ASSERT_TRUE(shows(u"olderTradePane"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !inbox()->tradePane()->isLoading(); }, 20000));
    EXPECT_EQ(inbox()->tradePane()->initiatorSection().releasor, u"Aisha Okafor (Cashier)"_s);
    ASSERT_TRUE(inbox()->tradePane()->hasAcceptor());
    EXPECT_EQ(inbox()->tradePane()->acceptorSection().releasor, u"Jonas Becker (Barista)"_s);
    snap(u"swap"_s);

    // The effective-date entry, compared with the entry in force: its footer offers the decision on this
    // entry alone, approve or deny, and approving sends this entry's approval only.
    if (!pad)
        ASSERT_NO_FATAL_FAILURE(backToList());
    ASSERT_NO_FATAL_FAILURE(tapRow(u"VXQAvailability9861"_s));
    ASSERT_TRUE(shows(u"olderVXQPane"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return inbox()->vxqPane()->isLoaded(); }, 20000));
    snap(u"effective-date"_s);
    // The change holds Tuesdays and Thursdays from 17:00 on as the server keeps them: the manager reads each
    // of those days as unavailable until 17:00, against the whole day available in force, and the Sunday
    // off that stays reads once. The server's own ranges (17:00 to midnight) are never what is read.
    QQuickItem *comparison = item(u"olderVXQPane"_s);
    EXPECT_EQ(countReading(comparison, u"Partially Available"_s), 2);
    EXPECT_EQ(countReading(comparison, u"12:00 AM - 5:00 PM"_s), 2);
    EXPECT_EQ(countReading(comparison, u"5:00 PM - 12:00 AM"_s), 0);
    EXPECT_EQ(countReading(comparison, u"Unavailable"_s), 1);
    QStringList offered;
    const std::function<void(QQuickItem *)> collect = [&](QQuickItem *at) {
        for (QQuickItem *child : at->childItems()) {
            if (child->isVisible() && child->objectName().endsWith(u"Button"_s))
                offered << child->objectName();
            collect(child);
        }
    };
    collect(item(u"olderVXQFooter"_s));
    EXPECT_EQ(offered, (QStringList{u"olderVXQApproveButton"_s, u"olderVXQDenyButton"_s}));
    tap(u"olderVXQApproveButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !rowIds().contains(u"VXQAvailability9861"_s); }, 20000))
        << rowIds().join(u" "_s).toStdString();
    EXPECT_EQ(requestsTo(u"/kv/rest/availability-calendar/9861/approve"_s), 1);
    snap(u"after-approval"_s);
}

TEST_P(OlderApprovalsScreen, DenialsWithReasonsAndApprovalsOfASwapAndAPhoto)
{
    ASSERT_NO_FATAL_FAILURE(openOlderApprovals());
    const bool pad = GetParam().idiom == UserInterfaceIdiom::pad;

    // The unpaid request denied with a reason: it travels as one query value and the row leaves.
    ASSERT_NO_FATAL_FAILURE(tapRow(u"TimeOff9912"_s));
    ASSERT_TRUE(shows(u"olderTimeOffPane"_s));
    // Hours of a day, in a store with times of day: the times stand under the dates without a caption,
    // each after an "@".
    ASSERT_TRUE(QTest::qWaitFor([&] { return inbox()->timeOffPane()->nameText() == u"Sam Whitfield"_s; }, 5000));
    EXPECT_TRUE(item(u"olderTimeOffDayParts"_s)->isVisible());
    EXPECT_FALSE(item(u"olderTimeOffDayPartsCaption"_s)->isVisible());
    const QString times = item(u"olderTimeOffDayParts"_s)->property("text").toString();
    EXPECT_TRUE(QRegularExpression(u"^ {18}@9:00 AM +@5:00 PM$"_s).match(times).hasMatch()) << times.toStdString();
    snap(u"timeoff-hours"_s);
    ASSERT_TRUE(shows(u"olderTimeOffDenyButton"_s));
    tap(u"olderTimeOffDenyButton"_s);
    ASSERT_NO_FATAL_FAILURE(giveReason(u"Short-staffed & busy"_s, u"timeoff-deny-reason"_s));
    ASSERT_TRUE(rowLeaves(u"TimeOff9912"_s)) << rowIds().join(u" "_s).toStdString();
    const auto denials = sentTo(u"/kv/rest/timeoff/approval/Denied/9912"_s);
    ASSERT_EQ(denials.size(), 1U);
    EXPECT_EQ(denials[0].queryValue(u"reason"), std::optional<QString>(u"Short-staffed & busy"_s));
    if (pad) {
        // After a time-off decision the list starts again from its first row.
        EXPECT_EQ(inbox()->selectedRowId(), rowIds().value(0));
        EXPECT_EQ(inbox()->selectedRowId(), u"TimeOff9911"_s);
    }

    // The swap approved: its pane is recorded as viewed, the trade leaves.
    ASSERT_NO_FATAL_FAILURE(tapRow(u"Trade9512"_s));
    ASSERT_TRUE(shows(u"olderTradePane"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !inbox()->tradePane()->isLoading(); }, 20000));
    ASSERT_TRUE(shows(u"olderTradeApproveButton"_s));
    tap(u"olderTradeApproveButton"_s);
    ASSERT_TRUE(rowLeaves(u"Trade9512"_s)) << rowIds().join(u" "_s).toStdString();
    int swapApprovals = 0;
    for (const auto &request : server.requests())
        swapApprovals += request.path.contains(u"/approveWithReason/9512/"_s) ? 1 : 0;
    EXPECT_EQ(swapApprovals, 1);
    if (pad) {
        // Only the swap left the list: the row now at its place is chosen.
        EXPECT_TRUE(QTest::qWaitFor([&] { return inbox()->selectedRowId() == u"Trade9511"_s; }, 5000))
            << inbox()->selectedRowId().toStdString() << " of " << rowIds().join(u" "_s).toStdString();
    }

    // The photo approved.
    ASSERT_NO_FATAL_FAILURE(tapRow(u"Image9811"_s));
    ASSERT_TRUE(shows(u"olderPhotoName"_s));
    snap(u"photo"_s);
    // A tap on the photo opens it large under the employee's name; Done closes it.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QQuickItem *open = item(u"olderPhotoOpen"_s);
            return open && open->isEnabled();
        },
        20000));
    tap(u"olderPhotoOpen"_s);
    ASSERT_TRUE(shows(u"olderPhotoViewer"_s));
    EXPECT_TRUE(showsText(item(u"olderPhotoViewer"_s), u"Priya Nair"_s));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return item(u"olderPhotoViewerImage"_s)->property("status").toInt() == 1; }, 10000)); // Image.Ready
    snap(u"photo-viewer"_s);
    tap(u"olderPhotoViewerDone"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"olderPhotoViewer"_s)->isVisible(); }, 5000));
    tap(u"olderTradeApproveButton"_s);
    ASSERT_TRUE(rowLeaves(u"Image9811"_s)) << rowIds().join(u" "_s).toStdString();
    EXPECT_EQ(requestsTo(u"/kv/rest/userprofile/approveImage/9811/"_s), 1);

    // The weekly change denied with a reason.
    ASSERT_NO_FATAL_FAILURE(tapRow(u"Availability7301"_s));
    ASSERT_TRUE(shows(u"olderAvailabilitySubmittedBy"_s));
    // Named from the store's contacts.
    EXPECT_TRUE(showsText(item(u"olderAvailabilitySubmittedBy"_s), u"Sam Whitfield"_s));
    // Each weekday lists every day part of the store, in force and as asked for; the parts that change are
    // marked: Tuesday mornings only after 10:00, no Saturday evenings.
    ASSERT_TRUE(shows(u"olderAvailabilitySection1"_s));
    for (int section = 0; section < 2; ++section)
        for (const QString &part : {u"Morning"_s, u"Midday"_s, u"Evening"_s, u"Overnight"_s})
            EXPECT_TRUE(showsText(weeklyChangeDay(section, u"Sat"_s), part)) << section << " " << part.toStdString();
    EXPECT_TRUE(showsText(weeklyChangeDay(1, u"Tue"_s), u"Available after 10:00 AM *"_s));
    EXPECT_TRUE(showsText(weeklyChangeDay(1, u"Sat"_s), u"Not Available *"_s));
    EXPECT_FALSE(showsText(weeklyChangeDay(0, u"Sat"_s), u"Not Available"_s));
    EXPECT_FALSE(showsText(weeklyChangeDay(1, u"Mon"_s), u"*"_s));
    snap(u"weekly-availability"_s);
    ASSERT_NO_FATAL_FAILURE(scrollIntoView(u"olderTradeDenyButton"_s));
    tap(u"olderTradeDenyButton"_s);
    ASSERT_NO_FATAL_FAILURE(giveReason(u"Saturday evenings are short"_s, u"weekly-deny-reason"_s));
    ASSERT_TRUE(rowLeaves(u"Availability7301"_s)) << rowIds().join(u" "_s).toStdString();
    std::optional<QJsonObject> decision;
    for (const auto &request : server.requests())
        if (request.path.endsWith(u"/approveDenyRequest"_s))
            decision = QJsonDocument::fromJson(request.body).object();
    ASSERT_TRUE(decision);
    EXPECT_EQ(decision->value(u"requestId"_s).toInteger(), 7301);
    EXPECT_FALSE(decision->value(u"approve"_s).toBool(true));
    EXPECT_EQ(decision->value(u"reason"_s).toString(), u"Saturday evenings are short"_s);
    snap(u"after-decisions"_s);

    // The inbox and each kind of pane shown are in the event log.
    EXPECT_TRUE(eventLogShows("Swap Approval Screen"));
    EXPECT_TRUE(eventLogShows("Image Approval Screen"));
    EXPECT_TRUE(eventLogShows("Availability Approval Screen"));
    // The weekly change's denial asked its reason on a screen of its own.
    EXPECT_TRUE(eventLogShows("Reason Screen"));
}

TEST_P(OlderApprovalsScreen, APaidDayIsMadeUnpaidFromItsMenuAndTheDaysSentCarryTheRequestsPeriod)
{
    ASSERT_NO_FATAL_FAILURE(openOlderApprovals());
    ASSERT_NO_FATAL_FAILURE(tapRow(u"TimeOff9911"_s));
    ASSERT_TRUE(shows(u"olderTimeOffApproveButton"_s));
    const older::UserRequestSet request = *inbox()->timeOffPane()->request();
    tap(u"olderTimeOffApproveButton"_s);
    ASSERT_TRUE(shows(u"olderEditPTOPage"_s));
    NTOApprovalsEditPTOViewModel *editor = inbox()->editor();
    ASSERT_TRUE(editor);
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->isLoaded(); }, 20000));
    ASSERT_EQ(editor->dayStates().size(), 3U);
    // A paid day's type and hours stand under headers in the brand blue; the hours list opens on the day's
    // hours (8, 8 and the 4 left of the balance).
    ASSERT_TRUE(shows(u"olderEditHoursHeader2"_s));
    EXPECT_EQ(item(u"olderEditHoursHeader2"_s)->property("color").value<QColor>(), KVTheme::kvBlueBrandColor());
    EXPECT_EQ(item(u"olderEditTypeHeader0"_s)->property("color").value<QColor>(), KVTheme::kvBlueBrandColor());
    EXPECT_EQ(item(u"olderEditHours2"_s)->property("currentIndex").toInt(), 3);
    EXPECT_EQ(item(u"olderEditHours0"_s)->property("currentIndex").toInt(), 7);
    // The balances block is at least 100 tall.
    ASSERT_TRUE(shows(u"olderEditBalances"_s));
    EXPECT_GE(item(u"olderEditBalances"_s)->height(), 100);

    // The day's kind opens a menu: paid, the store's unpaid text and Cancel. Cancel changes nothing.
    tap(u"olderEditPaid0"_s);
    ASSERT_TRUE(shows(u"olderEditPaidMenu"_s));
    EXPECT_EQ(item(u"olderEditPaidChoice"_s)->property("text").toString(), u"Paid Time Off"_s);
    EXPECT_EQ(item(u"olderEditUnpaidChoice"_s)->property("text").toString(), editor->unpaidText());
    EXPECT_FALSE(editor->unpaidText().isEmpty());
    snap(u"paid-menu"_s);
    // A closed menu leaves the screen.
    const auto menuClosed = [&] {
        QQuickItem *menu = item(u"olderEditPaidMenu"_s);
        return !menu || !menu->isVisible();
    };
    tap(u"olderEditPaidCancel"_s);
    ASSERT_TRUE(QTest::qWaitFor(menuClosed, 5000));
    EXPECT_TRUE(editor->dayStates().at(0).paid);

    // Unpaid: the type goes, the hours stay (greyed, not to be chosen) and still count in the pay week.
    tap(u"olderEditPaid0"_s);
    ASSERT_TRUE(shows(u"olderEditUnpaidChoice"_s));
    tap(u"olderEditUnpaidChoice"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor->dayStates().at(0).paid; }, 5000));
    EXPECT_FALSE(item(u"olderEditType0"_s)->isVisible());
    EXPECT_FALSE(item(u"olderEditHours0"_s)->isEnabled());
    EXPECT_EQ(item(u"olderEditHours0"_s)->property("displayText").toString(), u"8"_s);
    EXPECT_EQ(item(u"olderEditPaidText0"_s)->property("text").toString(), editor->unpaidText());
    EXPECT_EQ(item(u"olderEditHoursHeader0"_s)->property("color").value<QColor>(), QColor(u"#555555"_s));
    EXPECT_EQ(item(u"olderEditWeekHours0"_s)->property("text").toString(), u"20:00"_s);
    // Paid again from the same menu.
    tap(u"olderEditPaid0"_s);
    ASSERT_TRUE(shows(u"olderEditPaidChoice"_s));
    tap(u"olderEditPaidChoice"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->dayStates().at(0).paid; }, 5000));
    EXPECT_TRUE(item(u"olderEditHours0"_s)->isEnabled());
    // The first two days unpaid, the job chosen: only the last day goes, carrying the request's own start
    // and end and today's date in the store.
    for (const QString &day : {u"olderEditPaid0"_s, u"olderEditPaid1"_s}) {
        tap(day);
        ASSERT_TRUE(shows(u"olderEditUnpaidChoice"_s));
        tap(u"olderEditUnpaidChoice"_s);
        ASSERT_TRUE(QTest::qWaitFor(menuClosed, 5000));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor->dayStates().at(1).paid; }, 5000));
    EXPECT_EQ(item(u"olderEditWeekHours0"_s)->property("text").toString(), u"20:00"_s);
    ASSERT_NO_FATAL_FAILURE(chooseFromDropDown(u"olderEditJob"_s, editor->jobNames().value(0)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->jobText() == editor->jobNames().value(0); }, 5000));
    const QTimeZone store("America/New_York");
    const auto storeMidnight = [&store] {
        const QDate today = QDateTime::fromMSecsSinceEpoch(qint64(Instant::now().toUDate()), store).date();
        return double(QDateTime(today, QTime(0, 0), store).toMSecsSinceEpoch());
    };
    const double before = storeMidnight();
    tap(u"olderEditBarTrailing"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !rowIds().contains(u"TimeOff9911"_s); }, 20000));
    const double after = storeMidnight();
    const auto approvals = sentTo(u"/kv/rest/timeoff/approval/Approved/9911"_s);
    ASSERT_EQ(approvals.size(), 1U);
    const QJsonArray days = QJsonDocument::fromJson(approvals[0].body).object()[u"newAdjustments"_s].toArray();
    ASSERT_EQ(days.size(), 1);
    const QJsonObject day = days[0].toObject();
    EXPECT_EQ(day[u"hours"_s].toInt(), 4);
    EXPECT_EQ(day[u"startDate"_s].toDouble(), request.startDate->toUDate());
    EXPECT_EQ(day[u"endDate"_s].toDouble(), request.endDate->toUDate());
    const double created = day[u"creationDate"_s].toDouble();
    EXPECT_TRUE(created == before || created == after) << qint64(created);
}

// The balances in the paid editor are the app's one balance block, as the employee's request form shows
// them: "PTO Hours *", one line per balance sorted by its name, the hours in words, and the footnote.
TEST_P(OlderApprovalsScreen, ThePaidEditorListsTheBalancesAsTheRequestFormDoes)
{
    ASSERT_NO_FATAL_FAILURE(openOlderApprovals());
    ASSERT_NO_FATAL_FAILURE(tapRow(u"TimeOff9911"_s));
    ASSERT_TRUE(shows(u"olderTimeOffApproveButton"_s));
    tap(u"olderTimeOffApproveButton"_s);
    ASSERT_TRUE(shows(u"olderEditPTOPage"_s));
    NTOApprovalsEditPTOViewModel *editor = inbox()->editor();
    ASSERT_TRUE(editor);
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->isLoaded(); }, 20000));
    ASSERT_TRUE(shows(u"olderEditBalances"_s));
    QQuickItem *block = item(u"olderEditBalances"_s);
    EXPECT_GE(block->height(), 100);
    QQuickItem *header = test::findItem(block, u"ptoBalanceHeader"_s);
    ASSERT_TRUE(header && header->isVisible()) << "the app's balance block";
    EXPECT_EQ(header->property("text").toString(), u"PTO Hours *"_s);
    QQuickItem *sick = test::findItem(block, u"ptoBalanceLine Sick"_s);
    QQuickItem *vacation = test::findItem(block, u"ptoBalanceLine Vacation"_s);
    ASSERT_TRUE(sick && vacation);
    EXPECT_LT(sick->mapToScene({0, 0}).y(), vacation->mapToScene({0, 0}).y()) << "sorted by name";
    EXPECT_TRUE(itemReading(vacation, u" - 20.5 hours"_s));
    EXPECT_TRUE(itemReading(sick, u" - 16 hours"_s));
    QQuickItem *footnote = test::findItem(block, u"ptoBalanceFootnote"_s);
    EXPECT_TRUE(footnote && footnote->isVisible());
    snap(u"paid-edit-balances"_s);
}

TEST_P(OlderApprovalsScreen, PaidHoursPastTheBalanceAreRefusedAndTheDayKeepsItsOwn)
{
    ASSERT_NO_FATAL_FAILURE(openOlderApprovals());
    ASSERT_NO_FATAL_FAILURE(tapRow(u"TimeOff9911"_s));
    ASSERT_TRUE(shows(u"olderTimeOffApproveButton"_s));
    tap(u"olderTimeOffApproveButton"_s);
    ASSERT_TRUE(shows(u"olderEditPTOPage"_s));
    NTOApprovalsEditPTOViewModel *editor = inbox()->editor();
    ASSERT_TRUE(editor);
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->isLoaded(); }, 20000));
    const auto chooseHours = [&](const QString &hours) { chooseFromDropDown(u"olderEditHours0"_s, hours); };
    // 20.5 hours of vacation left and the other two days hold 8 + 4: 9 more on the first day is too many.
    ASSERT_NO_FATAL_FAILURE(chooseHours(u"9"_s));
    ASSERT_TRUE(shows(u"alertMessage"_s));
    EXPECT_EQ(item(u"alertTitle"_s)->property("text").toString(), u"⚠️"_s);
    EXPECT_EQ(item(u"alertMessage"_s)->property("text").toString(),
        u"Request exceeds the available hours for Vacation. Adjust hours or select a different time off type to "
        u"proceed."_s);
    snap(u"paid-hours-warning"_s);
    tap(u"alertButton_0"_s);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QQuickItem *alert = item(u"alertMessage"_s);
            return !alert || !alert->isVisible();
        },
        5000));
    EXPECT_EQ(editor->dayStates().at(0).hours, 8);
    EXPECT_EQ(item(u"olderEditHours0"_s)->property("displayText").toString(), u"8"_s);
    EXPECT_EQ(item(u"olderEditHours0"_s)->property("currentIndex").toInt(), 7);
    // The second day unpaid books nothing of the balance: now the 9 fit, and the pay week's total follows
    // (the unpaid day's hours still in it).
    tap(u"olderEditPaid1"_s);
    ASSERT_TRUE(shows(u"olderEditUnpaidChoice"_s));
    tap(u"olderEditUnpaidChoice"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor->dayStates().at(1).paid; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QQuickItem *menu = item(u"olderEditPaidMenu"_s);
            return !menu || !menu->isVisible();
        },
        5000));
    ASSERT_NO_FATAL_FAILURE(chooseHours(u"9"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->dayStates().at(0).hours == 9; }, 5000));
    EXPECT_EQ(item(u"olderEditWeekHours0"_s)->property("text").toString(), u"21:00"_s);
}

TEST_P(OlderApprovalsScreen, APaidEditorWhoseBalancesFailToLoadSaysSoAndClosesOnOk)
{
    ASSERT_NO_FATAL_FAILURE(openOlderApprovals(true, [this] {
        server.addRoute(
            testserver::Method::Get, u"/kv/rest/timeoff/balance/{employeeId}"_s,
            [](const testserver::Request &) {
                return testserver::Response::error(500, u"SERVER_ERROR"_s, u"Balances are down"_s);
            },
            testserver::TestServer::Access::Protected);
    }));
    ASSERT_NO_FATAL_FAILURE(tapRow(u"TimeOff9911"_s));
    ASSERT_TRUE(shows(u"olderTimeOffApproveButton"_s));
    tap(u"olderTimeOffApproveButton"_s);
    ASSERT_TRUE(shows(u"olderEditPTOPage"_s));
    ASSERT_TRUE(shows(u"alertMessage"_s));
    EXPECT_EQ(item(u"alertTitle"_s)->property("text").toString(), u"Failed to load PTO balances"_s);
    EXPECT_EQ(item(u"alertMessage"_s)->property("text").toString(), u"Please, try again later"_s);
    // Every day was left at 0 hours.
    ASSERT_TRUE(inbox()->editor());
    for (const auto &day : inbox()->editor()->dayStates())
        EXPECT_EQ(day.hours, 0);
    tap(u"alertButton_0"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !inbox()->editor(); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"olderEditPTOPage"_s); }, 5000));
    EXPECT_EQ(requestsTo(u"/kv/rest/timeoff/approval/Approved/9911"_s), 0);
}

TEST_P(OlderApprovalsScreen, TheTimeOffPaneListsTheRequestsInItsTimeEachOpenedByMore)
{
    // Priya's paid request with three requests in its time: her approved and pending ones and a denied one of
    // Jonas's; Jonas's later request shares no time with any.
    ASSERT_NO_FATAL_FAILURE(openOlderApprovals(true, [this] {
        using testserver::Method;
        using Access = testserver::TestServer::Access;
        server.addRoute(
            Method::Get, u"/kv/rest/timeoff/approvals/list"_s,
            [](const testserver::Request &) {
                const double day = 24 * 3600 * 1000.0;
                const double start = std::floor(Instant::now().toUDate() / day) * day + 7 * day;
                const auto set = [&](int id, int employee, int type, double from, double to, const QString &status) {
                    return QJsonObject{{u"id"_s, id}, {u"employeeId"_s, employee}, {u"startDate"_s, start + from * day},
                        {u"endDate"_s, start + to * day}, {u"requestType"_s, type}, {u"timeoffTypeId"_s, 1},
                        {u"currentStatus"_s, status}, {u"reason"_s, u"Reason %1"_s.arg(id)},
                        {u"timeStamp"_s, start - (10 - id % 10) * day}};
                };
                const QJsonArray sets{set(9921, 503, 1, 0, 3, u"PendingApproval"_s),
                    set(9922, 503, 3, 1, 2, u"PendingApproval"_s), set(9923, 504, 0, 2, 3, u"Denied"_s),
                    set(9924, 503, 1, 0, 1, u"Approved"_s), set(9925, 504, 3, 5, 6, u"PendingApproval"_s)};
                return testserver::Response::json(QJsonObject{{u"requestSets"_s, sets},
                    {u"employees"_s,
                        QJsonArray{QJsonObject{{u"id"_s, 503}, {u"name"_s, u"Priya Nair"_s}},
                            QJsonObject{{u"id"_s, 504}, {u"name"_s, u"Jonas Becker"_s}}}},
                    {u"shifts"_s, QJsonArray()}, {u"jobs"_s, QJsonArray()}});
            },
            Access::Protected);
    }));
    const bool pad = GetParam().idiom == UserInterfaceIdiom::pad;
    ASSERT_NO_FATAL_FAILURE(tapRow(u"TimeOff9921"_s));
    ASSERT_TRUE(shows(u"olderTimeOffPane"_s));
    // By their start: the approved one, the pending one, the denied one; each names whose it is.
    ASSERT_TRUE(shows(u"olderOverlapRow2"_s));
    EXPECT_FALSE(item(u"olderOverlapRow3"_s));
    EXPECT_FALSE(item(u"olderTimeOffNoOverlaps"_s)->isVisible());
    EXPECT_TRUE(showsText(item(u"olderOverlapRow0"_s), u"Approved"_s));
    EXPECT_TRUE(showsText(item(u"olderOverlapRow2"_s), u"Denied"_s));
    const QStringList names{u"Priya Nair"_s, u"Priya Nair"_s, u"Jonas Becker"_s};
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(item(u"olderOverlapName%1"_s.arg(row))->property("text").toString(), names[row]) << row;
        EXPECT_EQ(item(u"olderOverlapRow%1"_s.arg(row))->height(), 103) << row;
    }
    snap(u"overlaps"_s);
    // "more" on the second row opens it alone.
    ASSERT_TRUE(shows(u"olderOverlapMore1"_s));
    tap(u"olderOverlapMore1"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return item(u"olderOverlapRow1"_s)->height() == 220; }, 5000));
    EXPECT_FALSE(item(u"olderOverlapMore1"_s)->isVisible());
    EXPECT_TRUE(showsText(item(u"olderOverlapRow1"_s), u"Reason 9922"_s));
    EXPECT_EQ(item(u"olderOverlapRow0"_s)->height(), 103);
    EXPECT_EQ(item(u"olderOverlapRow2"_s)->height(), 103);
    // The same request chosen again keeps the opened row open.
    if (!pad)
        ASSERT_NO_FATAL_FAILURE(backToList());
    ASSERT_NO_FATAL_FAILURE(tapRow(u"TimeOff9921"_s));
    ASSERT_TRUE(shows(u"olderTimeOffPane"_s));
    EXPECT_EQ(item(u"olderOverlapRow1"_s)->height(), 220);
    // Another request of the set shows its own overlaps, all closed.
    if (!pad)
        ASSERT_NO_FATAL_FAILURE(backToList());
    ASSERT_NO_FATAL_FAILURE(tapRow(u"TimeOff9922"_s));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return inbox()->timeOffPane()->request() && inbox()->timeOffPane()->request()->requestId == 9922; },
        5000));
    ASSERT_TRUE(shows(u"olderOverlapRow0"_s));
    EXPECT_EQ(item(u"olderOverlapRow0"_s)->height(), 103);
    // A request nothing else shares time with: one line of 44 under the overlaps' title.
    if (!pad)
        ASSERT_NO_FATAL_FAILURE(backToList());
    ASSERT_NO_FATAL_FAILURE(tapRow(u"TimeOff9925"_s));
    ASSERT_TRUE(shows(u"olderTimeOffNoOverlaps"_s));
    EXPECT_EQ(item(u"olderTimeOffNoOverlaps"_s)->height(), 44);
    EXPECT_FALSE(item(u"olderOverlapRow0"_s));
}

TEST_P(OlderApprovalsScreen, AOneDayRequestReadsItsDayTwiceAndTheDenialReasonRefusesALongPaste)
{
    ASSERT_NO_FATAL_FAILURE(openOlderApprovals());
    const bool pad = GetParam().idiom == UserInterfaceIdiom::pad;
    ASSERT_NO_FATAL_FAILURE(tapRow(u"TimeOff9912"_s));
    ASSERT_TRUE(shows(u"olderTimeOffPane"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return inbox()->timeOffPane()->nameText() == u"Sam Whitfield"_s; }, 5000));
    // Hours of one day: "start - end", the end time standing under the end's date.
    const QString dates = item(u"olderTimeOffDates"_s)->property("text").toString();
    EXPECT_TRUE(QRegularExpression(u"^(\\w{3}, \\d+/\\d+/\\d+) - \\1$"_s).match(dates).hasMatch())
        << dates.toStdString();
    // Priya's paid days cover Sam's day: her request is listed under it, named.
    ASSERT_TRUE(shows(u"olderOverlapName0"_s));
    EXPECT_EQ(item(u"olderOverlapName0"_s)->property("text").toString(), u"Priya Nair"_s);

    // The denial's reason: a 200-character paste is refused whole; typing stops at 128 characters.
    tap(u"olderTimeOffDenyButton"_s);
    ASSERT_TRUE(shows(u"olderReasonEditor"_s));
    QGuiApplication::clipboard()->setText(QString(200, u'p'));
    item(u"olderReasonEditor"_s)->forceActiveFocus();
    QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier);
    QTest::qWait(50);
    EXPECT_EQ(item(u"olderReasonEditor"_s)->property("text").toString(), QString());
    type(u"olderReasonEditor"_s, QString(130, u'a'));
    EXPECT_EQ(item(u"olderReasonEditor"_s)->property("text").toString(), QString(128, u'a'));
    tap(u"olderReasonBarLeading"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"olderReasonEditor"_s); }, 5000));
    EXPECT_TRUE(sentTo(u"/kv/rest/timeoff/approval/Denied/9912"_s).empty());

    if (!pad)
        return;
    // The tablet's container: the time-off pane hidden behind a trade keeps what it showed and comes back
    // with it; of two quick choices the last one's pane is the one left showing.
    ASSERT_NO_FATAL_FAILURE(tapRow(u"Trade9512"_s));
    ASSERT_TRUE(shows(u"olderTradePane"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"olderTimeOffPane"_s)->isVisible(); }, 5000));
    EXPECT_EQ(inbox()->timeOffPane()->nameText(), u"Sam Whitfield"_s);
    EXPECT_EQ(item(u"olderTimeOffDates"_s)->property("text").toString(), dates);
    ASSERT_NO_FATAL_FAILURE(tapRow(u"TimeOff9912"_s));
    ASSERT_TRUE(shows(u"olderTimeOffPane"_s));
    EXPECT_EQ(item(u"olderTimeOffDates"_s)->property("text").toString(), dates);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"olderTradePane"_s)->isVisible(); }, 5000));
    tap(u"olderApprovalRowTap Image9811"_s);
    tap(u"olderApprovalRowTap TimeOff9911"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return inbox()->selectedRowId() == u"TimeOff9911"_s; }, 5000));
    ASSERT_TRUE(shows(u"olderTimeOffPane"_s));
    EXPECT_EQ(inbox()->timeOffPane()->nameText(), u"Priya Nair"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"olderTradePane"_s)->isVisible(); }, 5000));
    EXPECT_FALSE(item(u"olderVXQPane"_s)->isVisible());
}

TEST_P(OlderApprovalsScreen, AReleaseDecidedPickupByPickupAndAnEffectiveDateEntryDenied)
{
    ASSERT_NO_FATAL_FAILURE(openOlderApprovals());
    const bool pad = GetParam().idiom == UserInterfaceIdiom::pad;

    // Aisha's release with its two pick-up requests, each with its own buttons.
    ASSERT_NO_FATAL_FAILURE(tapRow(u"Trade9511"_s));
    ASSERT_TRUE(shows(u"olderTradePane"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !inbox()->tradePane()->isLoading(); }, 20000));
    ASSERT_TRUE(shows(u"olderPickupSection0"_s));
    ASSERT_TRUE(shows(u"olderPickupSection1"_s));
    EXPECT_TRUE(showsText(item(u"olderPickupSection0"_s), u"Priya Nair"_s));
    EXPECT_TRUE(showsText(item(u"olderPickupSection1"_s), u"Sam Whitfield"_s));
    // Sam's pick-up breaks the rest rule, and says so as a pick-up; Priya's breaks nothing.
    ASSERT_TRUE(shows(u"pickupRulesWarning1"_s));
    EXPECT_TRUE(showsText(item(u"pickupRulesWarning1"_s),
        u"This shift pickup breaks rules for the time-between-shifts and may result in penalty pay if approved."_s));
    EXPECT_FALSE(item(u"pickupRulesWarning0"_s) && item(u"pickupRulesWarning0"_s)->isVisible());
    snap(u"release"_s);

    // Sam's pick-up denied with a reason: the release keeps waiting for Priya's.
    ASSERT_TRUE(shows(u"denyPickupButton1"_s));
    tap(u"denyPickupButton1"_s);
    ASSERT_NO_FATAL_FAILURE(giveReason(u"Overtime for Sam"_s, u"pickup-deny-reason"_s));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !sentTo(u"/kv/rest/trade/denyWithReason/9511/508/1.1.2009/"_s).empty(); }, 20000));
    ASSERT_TRUE(idle());
    EXPECT_TRUE(rowIds().contains(u"Trade9511"_s)) << rowIds().join(u" "_s).toStdString();

    // Priya's pick-up approved: the release leaves the list.
    if (!pad || !item(u"approvePickupButton0"_s) || !item(u"approvePickupButton0"_s)->isVisible()) {
        ASSERT_NO_FATAL_FAILURE(tapRow(u"Trade9511"_s));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !inbox()->tradePane()->isLoading(); }, 20000));
    ASSERT_TRUE(shows(u"approvePickupButton0"_s));
    tap(u"approvePickupButton0"_s);
    ASSERT_TRUE(rowLeaves(u"Trade9511"_s)) << rowIds().join(u" "_s).toStdString();
    EXPECT_EQ(sentTo(u"/kv/rest/trade/approveWithReason/9511/503/1.1.2009/"_s).size(), 1U);

    // The effective-date entry denied with a reason, which travels as the body's text.
    ASSERT_NO_FATAL_FAILURE(tapRow(u"VXQAvailability9861"_s));
    ASSERT_TRUE(shows(u"olderVXQPane"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return inbox()->vxqPane()->isLoaded(); }, 20000));
    ASSERT_TRUE(shows(u"olderVXQDenyButton"_s));
    tap(u"olderVXQDenyButton"_s);
    ASSERT_NO_FATAL_FAILURE(giveReason(u"Evenings are short-staffed"_s, u"effective-date-deny-reason"_s));
    ASSERT_TRUE(rowLeaves(u"VXQAvailability9861"_s)) << rowIds().join(u" "_s).toStdString();
    const auto denials = sentTo(u"/kv/rest/availability-calendar/9861/deny"_s);
    ASSERT_EQ(denials.size(), 1U);
    EXPECT_EQ(QString::fromUtf8(denials[0].body), u"Evenings are short-staffed"_s);
    // The list starts again from its first row: a tablet shows it, a phone is back at the list.
    ASSERT_FALSE(rowIds().isEmpty());
    if (pad)
        EXPECT_TRUE(QTest::qWaitFor([&] { return inbox()->selectedRowId() == rowIds().front(); }, 5000))
            << inbox()->selectedRowId().toStdString();
    else
        EXPECT_EQ(inbox()->detailKind(), NTOApprovalsMasterListViewModel::NoDetail);
    snap(u"after-release-and-denial"_s);
}

// Another manager decides Aisha's release while the swap is on show: the swap's approval takes two trades off
// the list, so a tablet starts again from the list's first row rather than the row now at the swap's place.
TEST_P(OlderApprovalsScreen, ATradeListChangedMeanwhileStartsAgainFromTheFirstRowAfterADecision)
{
    ASSERT_NO_FATAL_FAILURE(openOlderApprovals());
    const bool pad = GetParam().idiom == UserInterfaceIdiom::pad;
    ASSERT_NO_FATAL_FAILURE(tapRow(u"Trade9512"_s));
    ASSERT_TRUE(shows(u"olderTradePane"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !inbox()->tradePane()->isLoading(); }, 20000));
    const QString trades = testserver::demoApprovalList(testserver::demoApprovalTradesList, testserver::demoOutletId);
    testserver::DemoState::ensure(server).change([&trades](testserver::DemoState::Lists &lists, auto &&) {
        QJsonArray &list = lists[trades];
        for (qsizetype i = list.size() - 1; i >= 0; --i)
            if (list[i].toObject()[u"tradeId"_s].toInteger() == 9511)
                list.removeAt(i);
        return 0;
    });
    // The swap's details fade in after its shifts are in; until then the wheel has nothing to turn.
    ASSERT_TRUE(shows(u"olderTradeContent"_s));
    ASSERT_NO_FATAL_FAILURE(scrollIntoView(u"olderTradeApproveButton"_s));
    tap(u"olderTradeApproveButton"_s);
    ASSERT_TRUE(rowLeaves(u"Trade9512"_s)) << rowIds().join(u" "_s).toStdString();
    EXPECT_FALSE(rowIds().contains(u"Trade9511"_s));
    ASSERT_FALSE(rowIds().isEmpty());
    if (pad)
        EXPECT_TRUE(QTest::qWaitFor([&] { return inbox()->selectedRowId() == rowIds().front(); }, 5000))
            << inbox()->selectedRowId().toStdString();
    else
        EXPECT_EQ(inbox()->detailKind(), NTOApprovalsMasterListViewModel::NoDetail);
}

// The Market runs the newer approval screens: a switch to it from the title brings those to the front,
// with the Market's own inbox, in place of the Outlet's older list.
TEST_P(OlderApprovalsScreen, AStoreSwitchBringsTheNewStoresApprovalScreens)
{
    ASSERT_NO_FATAL_FAILURE(openOlderApprovals());
    ASSERT_NO_FATAL_FAILURE(switchStoreFromTitle(u"Kelvaro Demo Market"_s));
    EXPECT_EQ(graph->sideMenu()->selectedModuleId(), 44);
    ASSERT_TRUE(shows(u"approvalsModuleScreen"_s)) << "the Outlet's older approvals stayed in front of the Market";
    EXPECT_FALSE(item(u"olderApprovalsModuleScreen"_s) && item(u"olderApprovalsModuleScreen"_s)->isVisible());
    ASSERT_NO_FATAL_FAILURE(picture(u"approvals"_s, u"older-switched-market"_s));
}

TEST_P(OlderApprovalsScreen, ADeepLinkOpensItsRequestOrTellsItIsGone)
{
    ASSERT_NO_FATAL_FAILURE(openOlderApprovals());
    ASSERT_TRUE(inbox()->revealFront());

    // A link that arrives while the inbox loads waits for the load, then opens its request.
    inbox()->loadData();
    ASSERT_TRUE(inbox()->request()->isBusy());
    linkTo(9912);
    ASSERT_TRUE(QTest::qWaitFor([&] { return inbox()->selectedRowId() == u"TimeOff9912"_s; }, 20000));
    ASSERT_TRUE(shows(u"olderTimeOffPane"_s));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !inbox()->revealFront()->linkCoordinator().isValid(); }, 5000))
        << "a served link is forgotten";
    snap(u"deep-link"_s);

    // A request no longer pending: the alert, once, and the link is forgotten.
    linkTo(424242);
    ASSERT_TRUE(shows(u"olderApprovalLinkGone"_s));
    EXPECT_FALSE(inbox()->revealFront()->linkCoordinator().isValid());
    snap(u"deep-link-gone"_s);
}

// Another manager decides the unpaid request while this inbox still lists it; the push about it, tapped
// afterwards, finds it gone once the inbox has loaded again.
TEST_P(OlderApprovalsScreen, ADeepLinkToARequestDecidedMeanwhileSaysItIsGone)
{
    ASSERT_NO_FATAL_FAILURE(openOlderApprovals());
    ASSERT_TRUE(inbox()->revealFront());
    ASSERT_TRUE(rowIds().contains(u"TimeOff9912"_s));
    testserver::DemoState::ensure(server).change([](testserver::DemoState::Lists &lists, const auto &) {
        for (auto &[name, sets] : lists) {
            if (!name.startsWith(testserver::demoApprovalTimeOffList.toString()))
                continue;
            for (qsizetype i = 0; i < sets.size(); ++i) {
                QJsonObject set = sets[i].toObject();
                if (set[u"id"_s].toInteger() != 9912)
                    continue;
                set[u"currentStatus"_s] = u"Denied"_s;
                sets[i] = set;
            }
        }
        return true;
    });
    linkTo(9912);
    ASSERT_TRUE(shows(u"olderApprovalLinkGone"_s)) << "the request was opened from the list as it stood";
    EXPECT_FALSE(rowIds().contains(u"TimeOff9912"_s));
    EXPECT_NE(inbox()->selectedRowId(), u"TimeOff9912"_s);
    EXPECT_FALSE(inbox()->revealFront()->linkCoordinator().isValid());
    snap(u"deep-link-decided-meanwhile"_s);
}

// The inbox could not load when a push about a request was tapped: the link waits. Once the server answers
// again, coming back to the app loads the inbox and opens the request.
TEST_P(OlderApprovalsScreen, ALinkThatWaitedForALoadIsServedWhenTheAppComesBack)
{
    auto down = std::make_shared<std::atomic_bool>(true);
    ASSERT_NO_FATAL_FAILURE(openOlderApprovals(false, [this, down] {
        testserver::TestServer *srv = &server;
        server.addRoute(
            testserver::Method::Get, u"/kv/rest/timeoff/approvals/list"_s,
            [srv, down](const testserver::Request &request) {
                if (*down)
                    return testserver::Response::error(503, u"DOWN"_s, u"Try again later"_s);
                const QJsonArray sets = testserver::DemoState::ensure(*srv).records(
                    testserver::demoApprovalListOf(testserver::demoApprovalTimeOffList, request));
                return testserver::Response::json(QJsonObject{{u"requestSets"_s, sets}, {u"employees"_s, QJsonArray()},
                    {u"shifts"_s, QJsonArray()}, {u"timeOffTypeInfo"_s, QJsonArray()}, {u"jobs"_s, QJsonArray()}});
            },
            testserver::TestServer::Access::Protected);
        // The trades, photos and weekly changes are down too, and then have nothing pending.
        server.addRoute(
            testserver::Method::Get, u"/kv/rest/new/approval/requestsForApproval/"_s,
            [down](const testserver::Request &) {
                if (*down)
                    return testserver::Response::error(503, u"DOWN"_s, u"Try again later"_s);
                return testserver::Response::json(QJsonObject{{u"trades"_s, QJsonArray()},
                    {u"imageApprovals"_s, QJsonArray()}, {u"availabilityRequests"_s, QJsonArray()}});
            },
            testserver::TestServer::Access::Protected);
    }));
    ASSERT_TRUE(inbox()->revealFront());
    ASSERT_TRUE(loadDataBannerShows());
    ASSERT_TRUE(idle());
    linkTo(9912);
    QTest::qWait(300);
    ASSERT_TRUE(idle());
    EXPECT_TRUE(inbox()->revealFront()->linkCoordinator().isValid()) << "nothing loaded: the link waits";
    EXPECT_FALSE(shows(u"olderApprovalLinkGone"_s, 500));

    *down = false;
    inbox()->revealFront()->context().notifications->post(ShellNotifications::applicationDidBecomeActive(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return inbox()->selectedRowId() == u"TimeOff9912"_s; }, 30000))
        << rowIds().join(u" "_s).toStdString();
    ASSERT_TRUE(shows(u"olderTimeOffPane"_s));
    EXPECT_FALSE(inbox()->revealFront()->linkCoordinator().isValid());
    snap(u"deep-link-after-coming-back"_s);
}

// Every list answers and nothing waits: the inbox fills with the kit's "All caught up!", without a banner.
TEST_P(OlderApprovalsScreen, ALoadWithNothingPendingSaysAllCaughtUp)
{
    ASSERT_NO_FATAL_FAILURE(openOlderApprovals(false, [this] {
        using testserver::Method;
        using Access = testserver::TestServer::Access;
        server.addRoute(
            Method::Get, u"/kv/rest/timeoff/approvals/list"_s,
            [](const testserver::Request &) {
                return testserver::Response::json(QJsonObject{{u"requestSets"_s, QJsonArray()},
                    {u"employees"_s, QJsonArray()}, {u"shifts"_s, QJsonArray()}, {u"jobs"_s, QJsonArray()}});
            },
            Access::Protected);
        server.addRoute(
            Method::Get, u"/kv/rest/new/approval/requestsForApproval/"_s,
            [](const testserver::Request &) {
                return testserver::Response::json(QJsonObject{{u"trades"_s, QJsonArray()},
                    {u"imageApprovals"_s, QJsonArray()}, {u"availabilityRequests"_s, QJsonArray()}});
            },
            Access::Protected);
        server.addRoute(
            Method::Get, u"/kv/rest/availability-calendar/pending"_s,
            [](const testserver::Request &) { return testserver::Response::json(QJsonArray()); }, Access::Protected);
    }));
    ASSERT_TRUE(shows(u"olderApprovalsEmptyState"_s, 30000));
    ASSERT_TRUE(idle());
    EXPECT_TRUE(inbox()->rowItems().isEmpty());
    QQuickItem *empty = item(u"olderApprovalsEmptyState"_s);
    EXPECT_TRUE(showsText(empty, u"All caught up!"_s));
    EXPECT_TRUE(showsText(empty, u"No more approval requests, take a moment to celebrate."_s));
    EXPECT_GE(empty->height(), item(u"olderApprovalsList"_s)->height()) << "the empty state fills the list";
    EXPECT_TRUE(loadDataBannerText().isEmpty());
    snap(u"all-caught-up"_s);
}

TEST_P(OlderApprovalsScreen, ALoadThatFailedInPartSaysSoInsteadOfAllCaughtUp)
{
    // The time-off list is down; the trades, photos and entries that answered have nothing pending.
    ASSERT_NO_FATAL_FAILURE(openOlderApprovals(false, [this] {
        using testserver::Method;
        using Access = testserver::TestServer::Access;
        server.addRoute(
            Method::Get, u"/kv/rest/timeoff/approvals/list"_s,
            [](const testserver::Request &) {
                return testserver::Response::error(500, u"DOWN"_s, u"The time-off list is down"_s);
            },
            Access::Protected);
        server.addRoute(
            Method::Get, u"/kv/rest/new/approval/requestsForApproval/"_s,
            [](const testserver::Request &) {
                return testserver::Response::json(QJsonObject{{u"trades"_s, QJsonArray()},
                    {u"imageApprovals"_s, QJsonArray()}, {u"availabilityRequests"_s, QJsonArray()}});
            },
            Access::Protected);
        server.addRoute(
            Method::Get, u"/kv/rest/availability-calendar/pending"_s,
            [](const testserver::Request &) { return testserver::Response::json(QJsonArray()); }, Access::Protected);
    }));
    ASSERT_TRUE(loadDataBannerShows());
    ASSERT_TRUE(idle());
    EXPECT_TRUE(inbox()->rowItems().isEmpty());
    EXPECT_FALSE(inbox()->showsEmptyState());
    EXPECT_FALSE(item(u"olderApprovalsEmptyState"_s)->isVisible());
    snap(u"partly-failed-load"_s);
}

// The inbox loaded once, then the time-off list goes down: a pull keeps what the manager saw and opens the
// module's load-data banner with the date of the load that passed (the front's on a tablet).
TEST_P(OlderApprovalsScreen, AFailedPullKeepsTheRowsUnderTheModulesBannerWithTheLastLoadsDate)
{
    ASSERT_NO_FATAL_FAILURE(openOlderApprovals());
    ASSERT_TRUE(idle());
    EXPECT_TRUE(loadDataBannerText().isEmpty()) << "a fresh inbox needs no banner";
    const QStringList before = rowIds();

    server.addRoute(
        testserver::Method::Get, u"/kv/rest/timeoff/approvals/list"_s,
        [](const testserver::Request &) {
            return testserver::Response::error(500, u"DOWN"_s, u"The time-off list is down"_s);
        },
        testserver::TestServer::Access::Protected);
    QQuickItem *list = item(u"olderApprovalsList"_s);
    ASSERT_TRUE(list);
    QTest::qWait(400);
    server.clearRequests();
    test::pullDown(window, list);
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo(u"/kv/rest/timeoff/approvals/list"_s) > 0; }, 20000))
        << "the pull reloaded nothing";
    ASSERT_TRUE(loadDataBannerShows());
    EXPECT_TRUE(loadDataBannerText().startsWith(u"Last Updated "_s)) << loadDataBannerText().toStdString();
    ASSERT_TRUE(idle());
    EXPECT_EQ(rowIds(), before) << "the rows of the last load stay";
    if (GetParam().idiom == UserInterfaceIdiom::pad)
        EXPECT_EQ(item(u"olderApprovalsLoadErrorBanner"_s)->height(), 0) << "a tablet shows the front's banner alone";
    snap(u"failed-pull"_s);
}

// The time-off list is down: the weekly change still lists every weekday with the store's day parts, as the
// manager's own schedule names them.
TEST_P(OlderApprovalsScreen, AWeeklyChangeShowsTheStoresDayPartsAlsoWhileTheTimeOffListIsDown)
{
    ASSERT_NO_FATAL_FAILURE(openOlderApprovals(true, [this] {
        server.addRoute(
            testserver::Method::Get, u"/kv/rest/timeoff/approvals/list"_s,
            [](const testserver::Request &) {
                return testserver::Response::error(500, u"DOWN"_s, u"The time-off list is down"_s);
            },
            testserver::TestServer::Access::Protected);
    }));
    ASSERT_NO_FATAL_FAILURE(tapRow(u"Availability7301"_s));
    ASSERT_TRUE(shows(u"olderAvailabilitySection1"_s));
    for (int section = 0; section < 2; ++section)
        for (const QString &part : {u"Morning"_s, u"Midday"_s, u"Evening"_s, u"Overnight"_s})
            EXPECT_TRUE(showsText(weeklyChangeDay(section, u"Sat"_s), part)) << section << " " << part.toStdString();
    EXPECT_TRUE(showsText(weeklyChangeDay(1, u"Sat"_s), u"Not Available *"_s));
    snap(u"weekly-change-without-time-off-list"_s);
}

TEST_P(OlderApprovalsScreen, AnEmployeeWithoutJobsIsSaidToHaveNone)
{
    // Priya's paid request, with no job held by anyone in the store.
    ASSERT_NO_FATAL_FAILURE(openOlderApprovals(true, [this] {
        using testserver::Method;
        using Access = testserver::TestServer::Access;
        server.addRoute(
            Method::Get, u"/kv/rest/timeoff/approvals/list"_s,
            [](const testserver::Request &) {
                const double day = 24 * 3600 * 1000.0;
                const double start = std::floor(Instant::now().toUDate() / day) * day + 7 * day;
                const QJsonObject set{{u"id"_s, 9921}, {u"employeeId"_s, 503}, {u"startDate"_s, start},
                    {u"endDate"_s, start + day}, {u"requestType"_s, 1}, {u"timeoffTypeId"_s, 1},
                    {u"currentStatus"_s, u"PendingApproval"_s}, {u"timeStamp"_s, start - 8 * day}};
                return testserver::Response::json(QJsonObject{{u"requestSets"_s, QJsonArray{set}},
                    {u"employees"_s, QJsonArray{QJsonObject{{u"id"_s, 503}, {u"name"_s, u"Priya Nair"_s}}}},
                    {u"shifts"_s, QJsonArray()}, {u"jobs"_s, QJsonArray()}});
            },
            Access::Protected);
    }));
    ASSERT_NO_FATAL_FAILURE(tapRow(u"TimeOff9921"_s));
    ASSERT_TRUE(shows(u"olderTimeOffApproveButton"_s));
    tap(u"olderTimeOffApproveButton"_s);
    ASSERT_TRUE(shows(u"olderEditPTOPage"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return inbox()->editor() && inbox()->editor()->isLoaded(); }, 20000));
    ASSERT_TRUE(shows(u"olderEditNoJobs"_s));
    tap(u"olderEditNoJobs"_s);
    ASSERT_TRUE(shows(u"alertMessage"_s));
    EXPECT_EQ(item(u"alertTitle"_s)->property("text").toString(), u"Oops"_s);
    EXPECT_EQ(item(u"alertMessage"_s)->property("text").toString(), u"User has no configured jobs."_s);
    snap(u"no-jobs"_s);
    tap(u"alertButton_0"_s);
    // Done without a job says what is missing; nothing is sent.
    tap(u"olderEditBarTrailing"_s);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QQuickItem *title = item(u"alertTitle"_s);
            return title && title->isVisible() && title->property("text").toString() == u"Incomplete Configuration"_s;
        },
        5000));
    EXPECT_EQ(requestsTo(u"/kv/rest/timeoff/approval/Approved/9921"_s), 0);
}

TEST_P(OlderApprovalsScreen, AContactKnownOnlyByANicknameGoesByIt)
{
    // The store's contact book knows Sam, who asks for the weekly change, only as "Sammy".
    ASSERT_NO_FATAL_FAILURE(openOlderApprovals(true, [this] {
        server.addRoute(
            testserver::Method::Get, u"/kv/rest/contacts/getAllContactsBySchedule/"_s,
            [](const testserver::Request &) {
                return testserver::Response::xml(R"(<?xml version="1.0" encoding="UTF-8"?>
<envelope><success>true</success>
<schedule name="Floor" disabled="false"><c id="508"/></schedule>
<contact id="508" firstName="" lastName="" sharedRole="false" active="true" nickName="Sammy"/>
</envelope>)");
            },
            testserver::TestServer::Access::Protected);
    }));
    // Her row and the change's pane both name her by it.
    ASSERT_TRUE(shows(u"olderApprovalRow Availability7301"_s));
    EXPECT_TRUE(showsText(item(u"olderApprovalRow Availability7301"_s), u"Sammy"_s));
    ASSERT_NO_FATAL_FAILURE(tapRow(u"Availability7301"_s));
    ASSERT_TRUE(shows(u"olderAvailabilitySubmittedBy"_s));
    EXPECT_TRUE(showsText(item(u"olderAvailabilitySubmittedBy"_s), u"Sammy"_s));
    snap(u"nickname-only-contact"_s);
}

TEST_P(OlderApprovalsScreen, TheChosenRowWearsTheListsSelectionColourAndAPhoneRowItsChevron)
{
    ASSERT_NO_FATAL_FAILURE(openOlderApprovals());
    const bool pad = GetParam().idiom == UserInterfaceIdiom::pad;
    const QString first = u"olderApprovalRow TimeOff9911"_s;
    ASSERT_TRUE(shows(first));
    QQuickItem *chevron = test::findItem(item(first), u"olderApprovalRowChevron"_s);
    ASSERT_TRUE(chevron);
    EXPECT_EQ(chevron->isVisible(), !pad);
    if (!pad)
        return;
    // A tablet chooses the first row by itself and marks it with the shared cells' selected background, in
    // the colour every list's chosen row has; its section's title above it keeps its grey.
    QQuickItem *row = test::findItem(item(first), u"olderApprovalRowBackground"_s);
    ASSERT_TRUE(row);
    ASSERT_TRUE(QTest::qWaitFor([&] { return inbox()->selectedRowId() == u"TimeOff9911"_s; }, 5000));
    ASSERT_NO_FATAL_FAILURE(test::expectSharedSelectedBackground(window, row));
    const QPointF title = item(first)->mapToScene(QPointF(item(first)->width() - 4, 4));
    EXPECT_NE(window->grabWindow().pixelColor((title * window->effectiveDevicePixelRatio()).toPoint()).name(),
        QColor::fromRgbF(0.91F, 0.94F, 0.98F).name())
        << "the section's title is not tinted";
    // The other rows show their white.
    QQuickItem *other = test::findItem(item(u"olderApprovalRow TimeOff9912"_s), u"olderApprovalRowBackground"_s);
    ASSERT_TRUE(other);
    auto *otherSelection = other->property("selectedBackgroundView").value<QQuickItem *>();
    ASSERT_TRUE(otherSelection);
    EXPECT_FALSE(otherSelection->isVisible());
    const QPointF inside = other->mapToScene(QPointF(other->width() - 4, 4));
    EXPECT_EQ(
        window->grabWindow().pixelColor((inside * window->effectiveDevicePixelRatio()).toPoint()), QColor(Qt::white));
}

TEST_P(OlderApprovalsScreen, APullReloadsTheInboxUnderAHeaderThatTellsWhenItLastLoaded)
{
    ASSERT_NO_FATAL_FAILURE(openOlderApprovals());
    ASSERT_TRUE(idle());
    QQuickItem *list = item(u"olderApprovalsList"_s);
    ASSERT_TRUE(list);
    QQuickItem *headerText = test::findItem(list, u"refreshHeaderText"_s);
    ASSERT_TRUE(headerText) << "the list has the kit's pull-to-refresh header";
    ASSERT_TRUE(inbox()->lastUpdatedDate().isValid());
    EXPECT_EQ(
        headerText->property("text").toString(), KVRefreshViewModel::formatLastUpdated(inbox()->lastUpdatedDate()));
    EXPECT_FALSE(headerText->property("text").toString().isEmpty());

    QTest::qWait(400);
    server.clearRequests();
    test::pullDown(window, list);
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo(u"/kv/rest/timeoff/approvals/list"_s) > 0; }, 20000))
        << "the pull reloaded nothing";
    ASSERT_TRUE(idle());
    // Once loaded the header goes back up and the rows rest at the top again.
    EXPECT_TRUE(QTest::qWaitFor([&] { return list->property("topMargin").toReal() == 0; }, 5000));
    EXPECT_EQ(rowIds().size(), 7);
}

TEST_P(OlderApprovalsScreen, ADeepLinkToARequestFarDownTheListBringsItsRowIntoView)
{
    // Twenty requests waiting: the last one lies well below what the list shows.
    ASSERT_NO_FATAL_FAILURE(openOlderApprovals(true, [this] { serveTwentyTimeOffRequests(); }));
    ASSERT_TRUE(idle());
    QQuickItem *list = item(u"olderApprovalsList"_s);
    ASSERT_TRUE(list);
    const QString last = u"olderApprovalRow TimeOff9950"_s;
    const auto inView = [&] {
        QQuickItem *row = item(last);
        if (!row || !row->isVisible() || !list->isVisible())
            return false;
        const QRectF view = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));
        const QRectF box = row->mapRectToScene(QRectF(0, 0, row->width(), row->height()));
        return box.top() >= view.top() - 0.5 && box.bottom() <= view.bottom() + 0.5;
    };
    ASSERT_FALSE(inView()) << "the window is tall enough to show every row: the case shows nothing";
    linkTo(9950);
    ASSERT_TRUE(QTest::qWaitFor([&] { return inbox()->selectedRowId() == u"TimeOff9950"_s; }, 10000));
    ASSERT_TRUE(shows(u"olderTimeOffPane"_s));
    if (GetParam().idiom != UserInterfaceIdiom::pad)
        return; // a phone's pane covers the list
    EXPECT_TRUE(QTest::qWaitFor(inView, 5000)) << "the linked request's row stays out of sight";
    snap(u"deep-link-far-down"_s);
}

// A tablet dims the inbox under a denial's reason sheet: a wheel turned over the dimmed list leaves it where it
// was; with the sheet gone the same wheel scrolls it.
TEST_P(OlderApprovalsScreen, TheDimmedInboxUnderAReasonSheetTakesNoWheel)
{
    ASSERT_NO_FATAL_FAILURE(openOlderApprovals(true, [this] { serveTwentyTimeOffRequests(); }));
    if (GetParam().idiom != UserInterfaceIdiom::pad)
        return; // a phone's sheet covers the whole screen
    ASSERT_TRUE(idle());
    ASSERT_TRUE(QTest::qWaitFor([&] { return inbox()->selectedRowId() == u"TimeOff9931"_s; }, 10000));
    QQuickItem *list = item(u"olderApprovalsList"_s);
    ASSERT_TRUE(list);
    ASSERT_TRUE(shows(u"olderTimeOffDenyButton"_s));
    tap(u"olderTimeOffDenyButton"_s);
    ASSERT_TRUE(shows(u"olderApprovalReasonView"_s));
    const qreal resting = list->property("contentY").toReal();
    wheelDownOver(list, 3);
    EXPECT_EQ(list->property("contentY").toReal(), resting) << "the wheel reached the list under the sheet";
    snap(u"reason-sheet-over-dimmed-inbox"_s);

    tap(u"olderReasonBarLeading"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"olderApprovalReasonView"_s); }, 5000));
    wheelDownOver(list, 3);
    EXPECT_TRUE(QTest::qWaitFor([&] { return list->property("contentY").toReal() > resting; }, 3000))
        << "the wheel scrolls the list once the sheet is gone";
}

TEST_P(OlderApprovalsScreen, AStoreWithThresholdsLeavesThemOutWhenNeitherEntrySetsAny)
{
    // Lena's change and the entry in force, neither with thresholds, in a store that uses them.
    ASSERT_NO_FATAL_FAILURE(openOlderApprovals(true, [this] {
        serveStoreProfileWithRight(184);
        const auto entry = [](qint64 id, const QString &effective, bool current, int status) {
            return QJsonObject{{u"id"_s, id}, {u"effectiveDate"_s, effective}, {u"employeeId"_s, 507},
                {u"clientId"_s, 9300}, {u"managerId"_s, 501}, {u"reason"_s, u"Evening classes this term"_s},
                {u"submitDate"_s, u"2027-01-01T09:00:00.000Z"_s}, {u"groupToken"_s, id * 10}, {u"current"_s, current},
                {u"approvalStatus"_s, status},
                {u"ranges"_s,
                    QJsonArray{QJsonObject{{u"id"_s, id * 10 + 1}, {u"availabilityCalendarId"_s, id},
                        {u"startTime"_s, u"17:00"_s}, {u"endTime"_s, u"00:00"_s}, {u"weekDay"_s, 2}}}}};
        };
        const QJsonObject pending = entry(9861, u"2030-02-04"_s, false, 0);
        const QJsonObject inForce = entry(9860, u"2020-01-06"_s, true, 1);
        servePendingBesideInForce(pending, inForce);
    }));
    // The entry's row is the list's last: the manager scrolls down to it.
    ASSERT_NO_FATAL_FAILURE(scrollIntoView(u"olderApprovalRowTap VXQAvailability9861"_s, u"olderApprovalsList"_s));
    ASSERT_NO_FATAL_FAILURE(tapRow(u"VXQAvailability9861"_s));
    ASSERT_TRUE(shows(u"olderVXQPane"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return inbox()->vxqPane()->isLoaded(); }, 20000));
    QTest::qWait(200);
    EXPECT_FALSE(inbox()->vxqPane()->showsThresholds());
    QQuickItem *section = test::findItem(item(u"olderVXQPane"_s), u"thresholdSection"_s);
    EXPECT_FALSE(section && section->isVisible()) << "four empty threshold rows for a change that sets none";
    EXPECT_FALSE(itemReading(item(u"olderVXQPane"_s), u"Employee Schedule Threshold"_s));
    snap(u"thresholds-none-set"_s);
}

/** An effective-date entry of the availability calendar, with its Monday ranges. */
QJsonObject olderVxqEntry(qint64 id, qint64 employee, const QString &effective, int status,
    const std::vector<std::pair<QString, QString>> &mondays)
{
    QJsonArray ranges;
    for (const auto &[start, end] : mondays)
        ranges.append(QJsonObject{{u"id"_s, id * 10 + ranges.size()}, {u"availabilityCalendarId"_s, id},
            {u"startTime"_s, start}, {u"endTime"_s, end}, {u"weekDay"_s, 1}});
    return QJsonObject{{u"id"_s, id}, {u"effectiveDate"_s, effective}, {u"employeeId"_s, employee},
        {u"clientId"_s, 9300}, {u"managerId"_s, 501}, {u"reason"_s, u"Evening classes this term"_s},
        {u"submitDate"_s, u"2027-01-01T09:00:00.000Z"_s}, {u"groupToken"_s, id * 10}, {u"current"_s, status == 1},
        {u"approvalStatus"_s, status}, {u"ranges"_s, ranges}};
}

// Lena's first effective date, with thresholds: nothing is in force before it, so her own availability
// shows with the thresholds she asks for beside empty current values.
TEST_P(OlderApprovalsScreen, AFirstEntryWithThresholdsShowsThemAgainstNoneInForce)
{
    ASSERT_NO_FATAL_FAILURE(openOlderApprovals(true, [this] {
        serveStoreProfileWithRight(184);
        QJsonObject pending = olderVxqEntry(9861, 507, u"2030-02-04"_s, 0, {{u"17:00"_s, u"00:00"_s}});
        pending.insert(u"threshold"_s,
            QJsonObject{
                {u"id"_s, 1}, {u"availabilityCalendarId"_s, 9861}, {u"daysInWeekMin"_s, 3}, {u"daysInWeekMax"_s, 6}});
        // The employee's only other entry takes effect later: none is in force before hers.
        const QJsonObject later = olderVxqEntry(9862, 507, u"2031-03-03"_s, 1, {});
        servePendingBesideInForce(pending, later);
    }));
    ASSERT_NO_FATAL_FAILURE(scrollIntoView(u"olderApprovalRowTap VXQAvailability9861"_s, u"olderApprovalsList"_s));
    ASSERT_NO_FATAL_FAILURE(tapRow(u"VXQAvailability9861"_s));
    ASSERT_TRUE(shows(u"olderVXQPane"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return inbox()->vxqPane()->isLoaded(); }, 20000));
    QTest::qWait(200);
    EXPECT_TRUE(inbox()->vxqPane()->showsThresholds());
    QQuickItem *section = test::findItem(item(u"olderVXQPane"_s), u"thresholdSection"_s);
    ASSERT_TRUE(section && section->isVisible());
    EXPECT_TRUE(itemReading(section, u"Employee Schedule Threshold"_s));
    EXPECT_TRUE(itemReading(section, u"6"_s)) << "the days asked for";
    snap(u"thresholds-first-entry"_s);
}

// Lena keeps her Monday morning and changes her afternoon: the pane lists what is in force, then only the
// part of the day she asks for anew; the morning she keeps is not asked for again.
TEST_P(OlderApprovalsScreen, AnEffectiveDateChangeAsksOnlyForThePartsOfTheDayNotInForce)
{
    ASSERT_NO_FATAL_FAILURE(openOlderApprovals(true, [this] {
        const QJsonObject pending
            = olderVxqEntry(9861, 507, u"2030-02-04"_s, 0, {{u"09:00"_s, u"12:00"_s}, {u"18:00"_s, u"20:00"_s}});
        const QJsonObject inForce
            = olderVxqEntry(9860, 507, u"2020-01-06"_s, 1, {{u"09:00"_s, u"12:00"_s}, {u"14:00"_s, u"16:00"_s}});
        servePendingBesideInForce(pending, inForce);
    }));
    ASSERT_NO_FATAL_FAILURE(scrollIntoView(u"olderApprovalRowTap VXQAvailability9861"_s, u"olderApprovalsList"_s));
    ASSERT_NO_FATAL_FAILURE(tapRow(u"VXQAvailability9861"_s));
    ASSERT_TRUE(shows(u"olderVXQPane"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return inbox()->vxqPane()->isLoaded(); }, 20000));
    QQuickItem *pane = item(u"olderVXQPane"_s);
    QTest::qWait(200);
    EXPECT_EQ(item(u"olderVXQPeriod"_s)->property("text").toString(), u"Mon, 2/4/30 - Ongoing"_s);
    // In force: the morning, the early afternoon and the evening; asked for: the longer afternoon and the
    // night. The morning she keeps reads once, with what is in force.
    EXPECT_EQ(countReading(pane, u"12:00 AM - 9:00 AM"_s), 1);
    EXPECT_EQ(countReading(pane, u"12:00 PM - 2:00 PM"_s), 1);
    EXPECT_EQ(countReading(pane, u"4:00 PM - 12:00 AM"_s), 1);
    EXPECT_EQ(countReading(pane, u"12:00 PM - 6:00 PM"_s), 1);
    EXPECT_EQ(countReading(pane, u"8:00 PM - 12:00 AM"_s), 1);
    snap(u"effective-date-kept-morning"_s);
}

// The employee's entries do not load: the pane says so, and shows the entry's own texts without a
// comparison or buttons to decide on.
TEST_P(OlderApprovalsScreen, AnEffectiveDateEntryWhoseEmployeesEntriesFailToLoadOffersNoDecision)
{
    ASSERT_NO_FATAL_FAILURE(openOlderApprovals(true, [this] {
        const QJsonObject pending = olderVxqEntry(9861, 507, u"2030-02-04"_s, 0, {{u"17:00"_s, u"00:00"_s}});
        server.addRoute(
            testserver::Method::Get, u"/kv/rest/availability-calendar/pending"_s,
            [pending](const testserver::Request &) { return testserver::Response::json(QJsonArray{pending}); },
            testserver::TestServer::Access::Protected);
        server.addRoute(
            testserver::Method::Get, u"/kv/rest/availability-calendar/"_s,
            [](const testserver::Request &) {
                return testserver::Response::error(500, u"SERVER_ERROR"_s, u"Availability is down"_s);
            },
            testserver::TestServer::Access::Protected);
    }));
    ASSERT_NO_FATAL_FAILURE(scrollIntoView(u"olderApprovalRowTap VXQAvailability9861"_s, u"olderApprovalsList"_s));
    ASSERT_NO_FATAL_FAILURE(tapRow(u"VXQAvailability9861"_s));
    ASSERT_TRUE(shows(u"olderVXQPane"_s));
    ASSERT_TRUE(shows(u"alertMessage"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return inbox()->vxqPane()->loadFailed(); }, 20000));
    // The failure is told by the standard error alert, in the brand tint.
    AlertPresenter *alerts = nullptr;
    for (QQuickItem *at = item(u"olderVXQPane"_s); at && !alerts; at = at->parentItem())
        if (AlertPresenter *found = ScreenAlertPresenter::alertPresenter(at); found && found->isVisible())
            alerts = found;
    ASSERT_TRUE(alerts);
    EXPECT_EQ(alerts->tintColor(), QColor::fromRgbF(0.05f, 0.64f, 0.82f));
    EXPECT_FALSE(alerts->message().isEmpty());
    EXPECT_FALSE(item(u"olderVXQFooter"_s)->isVisible());
    EXPECT_FALSE(item(u"olderVXQApproveButton"_s)->isVisible());
    EXPECT_FALSE(item(u"olderVXQName"_s)->property("text").toString().isEmpty());
    EXPECT_FALSE(item(u"olderVXQPeriod"_s)->property("text").toString().isEmpty());
    snap(u"effective-date-load-failed"_s);
    tap(u"alertButton_0"_s);
    EXPECT_EQ(requestsTo(u"/kv/rest/availability-calendar/9861/approve"_s), 0);
}

// Two effective-date entries chosen one after the other while the first one's entries still load: the
// pane shows the second entry against its own employee's entries.
TEST_P(OlderApprovalsScreen, AnEffectiveDateEntryChosenWhileAnotherLoadsLoadsItsOwnEmployee)
{
    if (GetParam().idiom != UserInterfaceIdiom::pad)
        GTEST_SKIP() << "a phone's pane covers the list";
    ASSERT_NO_FATAL_FAILURE(openOlderApprovals(true, [this] {
        const QJsonObject lena = olderVxqEntry(9861, 507, u"2030-02-04"_s, 0, {{u"17:00"_s, u"00:00"_s}});
        const QJsonObject sam = olderVxqEntry(9871, 508, u"2030-02-11"_s, 0, {{u"09:00"_s, u"12:00"_s}});
        const QJsonObject samInForce = olderVxqEntry(9870, 508, u"2020-01-06"_s, 1, {{u"00:00"_s, u"00:00"_s}});
        server.addRoute(
            testserver::Method::Get, u"/kv/rest/availability-calendar/pending"_s,
            [lena, sam](const testserver::Request &) {
                return testserver::Response::json(QJsonArray{lena, sam});
            },
            testserver::TestServer::Access::Protected);
        server.addAsyncRoute(
            testserver::Method::Get, u"/kv/rest/availability-calendar/"_s,
            [lena, sam, samInForce](const testserver::Request &request, testserver::Responder responder) {
                const bool isSam = request.queryValue(u"employeeId") == u"508"_s;
                // Lena's entries come slowly.
                testserver::delayed(std::chrono::milliseconds(isSam ? 0 : 1500), [=](const testserver::Request &) {
                    return testserver::Response::json(isSam ? QJsonArray{samInForce, sam} : QJsonArray{lena});
                })(request, std::move(responder));
            },
            testserver::TestServer::Access::Protected);
    }));
    ASSERT_NO_FATAL_FAILURE(scrollIntoView(u"olderApprovalRowTap VXQAvailability9861"_s, u"olderApprovalsList"_s));
    ASSERT_NO_FATAL_FAILURE(tapRow(u"VXQAvailability9861"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return inbox()->vxqPane()->request()->isBusy(); }, 5000));
    ASSERT_NO_FATAL_FAILURE(scrollIntoView(u"olderApprovalRowTap VXQAvailability9871"_s, u"olderApprovalsList"_s));
    ASSERT_NO_FATAL_FAILURE(tapRow(u"VXQAvailability9871"_s));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return inbox()->vxqPane()->isLoaded() && !inbox()->vxqPane()->request()->isBusy()
                && inbox()->vxqPane()->employeeName() == u"Sam Whitfield"_s;
        },
        20000));
    QTest::qWait(1800); // Lena's late answer has come and gone
    EXPECT_EQ(inbox()->vxqPane()->employeeName(), u"Sam Whitfield"_s);
    EXPECT_TRUE(inbox()->vxqPane()->isLoaded());
    // Sam's Monday in force is unavailable; he asks for most of it.
    QQuickItem *pane = item(u"olderVXQPane"_s);
    EXPECT_EQ(countReading(pane, u"Unavailable"_s), 1);
    EXPECT_EQ(countReading(pane, u"12:00 AM - 9:00 AM"_s), 1);
    EXPECT_FALSE(countReading(pane, u"12:00 AM - 5:00 PM"_s)) << "Lena's Monday shows on Sam's entry";
    bool askedForSam = false;
    for (const auto &sent : server.requests())
        if (sent.path == u"/kv/rest/availability-calendar/"_s && sent.queryValue(u"employeeId") == u"508"_s)
            askedForSam = true;
    EXPECT_TRUE(askedForSam);
}

// A release shows its pick-ups only once the shifts they are checked against have come, fading in.
TEST_P(OlderApprovalsScreen, AReleaseShowsItsPickupsOnceTheirShiftsHaveLoaded)
{
    testserver::HeldAnswers held;
    ASSERT_NO_FATAL_FAILURE(openOlderApprovals());
    server.addAsyncRoute(testserver::Method::Get, u"/kv/rest/shifts/posted"_s, held.handler(),
        testserver::TestServer::Access::Protected);
    ASSERT_NO_FATAL_FAILURE(tapRow(u"Trade9511"_s));
    ASSERT_TRUE(shows(u"olderTradePane"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.count() > 0; }, 20000)) << "no shifts were asked for";
    EXPECT_TRUE(inbox()->tradePane()->isLoading());
    QTest::qWait(400);
    EXPECT_FALSE(item(u"olderTradeContent"_s)->isVisible()) << "the release shows before its shifts";
    EXPECT_FALSE(item(u"olderPickupSection0"_s) && item(u"olderPickupSection0"_s)->isVisible());
    // Shifts that do not load leave the rows without overlaps, but the rows show.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            held.answerAll(testserver::Response::error(500, u"SERVER_ERROR"_s, u"Shifts are down"_s));
            return !inbox()->tradePane()->isLoading();
        },
        20000));
    ASSERT_TRUE(shows(u"olderPickupSection0"_s));
    ASSERT_TRUE(shows(u"olderPickupSection1"_s));
    EXPECT_TRUE(QTest::qWaitFor([&] { return item(u"olderTradeContent"_s)->opacity() == 1.0; }, 2000));
}

/** Every shown item under `root` with the object name. */
int countNamed(QQuickItem *root, const QString &name)
{
    if (!root || !root->isVisible())
        return 0;
    int count = root->objectName() == name ? 1 : 0;
    for (QQuickItem *child : root->childItems())
        count += countNamed(child, name);
    return count;
}

// Thresholds compared: days 3 to 5 in force against 3 to 6 asked shows the request, 3 in black and 6
// marked; equal hours in a day hide it; a 0 asked where none is in force is no threshold at all.
TEST_P(OlderApprovalsScreen, ThresholdsAskedForShowOnlyWhereTheyDifferAndAZeroIsNone)
{
    ASSERT_NO_FATAL_FAILURE(openOlderApprovals(true, [this] {
        serveStoreProfileWithRight(184);
        QJsonObject pending = olderVxqEntry(9861, 507, u"2030-02-04"_s, 0, {{u"17:00"_s, u"00:00"_s}});
        pending.insert(u"threshold"_s,
            QJsonObject{{u"id"_s, 1}, {u"availabilityCalendarId"_s, 9861}, {u"daysInWeekMin"_s, 3},
                {u"daysInWeekMax"_s, 6}, {u"hoursInDayMax"_s, 8}, {u"hoursBetweenShiftMin"_s, 0}});
        QJsonObject inForce = olderVxqEntry(9860, 507, u"2020-01-06"_s, 1, {{u"17:00"_s, u"00:00"_s}});
        inForce.insert(u"threshold"_s,
            QJsonObject{{u"id"_s, 2}, {u"availabilityCalendarId"_s, 9860}, {u"daysInWeekMin"_s, 3},
                {u"daysInWeekMax"_s, 5}, {u"hoursInDayMax"_s, 8}});
        servePendingBesideInForce(pending, inForce);
    }));
    ASSERT_NO_FATAL_FAILURE(scrollIntoView(u"olderApprovalRowTap VXQAvailability9861"_s, u"olderApprovalsList"_s));
    ASSERT_NO_FATAL_FAILURE(tapRow(u"VXQAvailability9861"_s));
    ASSERT_TRUE(shows(u"olderVXQPane"_s));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return inbox()->vxqPane()->isLoaded() && inbox()->vxqPane()->showsThresholds(); }, 20000));
    QTest::qWait(200);
    QQuickItem *section = test::findItem(item(u"olderVXQPane"_s), u"thresholdSection"_s);
    ASSERT_TRUE(section && section->isVisible());
    // Only the days in a week ask for something else.
    EXPECT_EQ(countNamed(section, u"thresholdRequest"_s), 1);
    EXPECT_FALSE(itemReading(section, u"0"_s)) << "a threshold of 0 reads as a value";
    snap(u"thresholds-compared"_s);
}

// A release as the older pane draws it: each pick-up gives the day it was requested, and a reason made
// of blanks and tabs reads as no reason, in italics, under a name whose "null" skill is left out.
TEST_P(OlderApprovalsScreen, AReleaseRowSaysWhenEachPickupWasRequestedAndWhenNoReasonWasGiven)
{
    ASSERT_NO_FATAL_FAILURE(openOlderApprovals());
    ASSERT_NO_FATAL_FAILURE(tapRow(u"Trade9511"_s));
    ASSERT_TRUE(shows(u"olderTradePane"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !inbox()->tradePane()->isLoading(); }, 20000));
    ASSERT_TRUE(shows(u"olderPickupSection0"_s));
    QQuickItem *requested = test::findItem(item(u"olderPickupSection0"_s), u"pickupSectionPickedUp"_s);
    ASSERT_TRUE(requested);
    EXPECT_TRUE(showsText(requested, u"Requested"_s));
    EXPECT_FALSE(showsText(requested, u"Picked Up"_s));
    ASSERT_TRUE(shows(u"releaseSectionReason"_s));
    EXPECT_EQ(item(u"releaseSectionReason"_s)->property("text").toString(), u"Doctor's appointment"_s);
    EXPECT_FALSE(item(u"releaseSectionReason"_s)->property("font").value<QFont>().italic());
    snap(u"release-requested"_s);
}

TEST_P(OlderApprovalsScreen, AReleaseWithABlankReasonAndANullSkillSaysSo)
{
    ASSERT_NO_FATAL_FAILURE(openOlderApprovals(true, [this] {
        using testserver::Method;
        using Access = testserver::TestServer::Access;
        server.addRoute(
            Method::Get, u"/kv/rest/new/approval/requestsForApproval/"_s,
            [](const testserver::Request &) {
                const QJsonObject pickup{{u"employeeId"_s, 503}, {u"employeeName"_s, u"Priya Nair"_s},
                    {u"employeeSkill"_s, u"null"_s}, {u"pickedUpDateTime"_s, u"1/3/2027"_s},
                    {u"hoursScheduled"_s, 30.0}, {u"projectedHoursWithShift"_s, 36.0}, {u"status"_s, u"none"_s}};
                const QJsonObject release{{u"shiftId"_s, 77001}, {u"tradeId"_s, 9531}, {u"releasedById"_s, 505},
                    {u"creationDate"_s, 1.0e12}, {u"type"_s, 0}, {u"releasedBy"_s, u"Aisha Okafor"_s},
                    {u"releaserSkill"_s, u"null"_s}, {u"shiftDate"_s, u"1/6/2027"_s}, {u"shiftTime"_s, u"12:00PM"_s},
                    {u"shiftEndDate"_s, u"1/6/2027"_s}, {u"shiftEndTime"_s, u"6:00PM"_s},
                    {u"dayPartName"_s, u"Midday"_s}, {u"shiftSchedule"_s, u"Front of Store"_s},
                    {u"shiftJob"_s, u"Cashier"_s}, {u"shiftLocation"_s, u"Register 2"_s}, {u"reason"_s, u" \t  "_s},
                    {u"hoursScheduled"_s, 25.0}, {u"projectedHoursWithShift"_s, 19.0},
                    {u"pickups"_s, QJsonArray{pickup}}};
                return testserver::Response::json(QJsonObject{{u"trades"_s, QJsonArray{release}},
                    {u"imageApprovals"_s, QJsonArray()}, {u"availabilityRequests"_s, QJsonArray()}});
            },
            Access::Protected);
    }));
    ASSERT_NO_FATAL_FAILURE(tapRow(u"Trade9531"_s));
    ASSERT_TRUE(shows(u"olderTradePane"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !inbox()->tradePane()->isLoading(); }, 20000));
    ASSERT_TRUE(shows(u"releaseSectionName"_s));
    EXPECT_EQ(item(u"releaseSectionName"_s)->property("text").toString(), u"Aisha Okafor"_s);
    ASSERT_TRUE(shows(u"pickupSectionName"_s));
    EXPECT_EQ(item(u"pickupSectionName"_s)->property("text").toString(), u"Priya Nair"_s);
    ASSERT_TRUE(shows(u"releaseSectionReason"_s));
    EXPECT_EQ(item(u"releaseSectionReason"_s)->property("text").toString(), u"No reason given"_s);
    EXPECT_TRUE(item(u"releaseSectionReason"_s)->property("font").value<QFont>().italic());
    snap(u"release-no-reason"_s);
}

/** The caption and value texts of one caption line under `section`, by the line's name. */
std::pair<QQuickItem *, QQuickItem *> captionLine(QQuickItem *section, const QString &line)
{
    QQuickItem *row = test::findItem(section, line);
    return {
        row ? test::findItem(row, u"captionText"_s) : nullptr, row ? test::findItem(row, u"captionValue"_s) : nullptr};
}

// The older pane writes a cost change in thousands groups, the dollar before its sign, rising in red and
// falling in green; a caption's last character takes its value's look: the hours past 40 in red, up to 40
// and the request's day in bold.
TEST_P(OlderApprovalsScreen, APickupsCostChangeIsGroupedAndItsCaptionsEndAsTheirValues)
{
    ASSERT_NO_FATAL_FAILURE(openOlderApprovals(true, [this] {
        server.addRoute(
            testserver::Method::Get, u"/kv/rest/new/approval/requestsForApproval/"_s,
            [](const testserver::Request &) {
                const auto cost = [](int pay) { return QJsonObject{{u"pay"_s, pay}, {u"ovtHours"_s, 0}}; };
                const QJsonObject rises{{u"employeeId"_s, 503}, {u"employeeName"_s, u"Priya Nair"_s},
                    {u"pickedUpDateTime"_s, u"1/3/2027"_s}, {u"hoursScheduled"_s, 40.01},
                    {u"projectedHoursWithShift"_s, 40.0}, {u"status"_s, u"none"_s}, {u"currentCost"_s, cost(100000)},
                    {u"updatedCost"_s, cost(200000)}};
                const QJsonObject falls{{u"employeeId"_s, 504}, {u"employeeName"_s, u"Tom Reyes"_s},
                    {u"pickedUpDateTime"_s, u"1/4/2027"_s}, {u"hoursScheduled"_s, 20.0},
                    {u"projectedHoursWithShift"_s, 26.0}, {u"status"_s, u"none"_s}, {u"currentCost"_s, cost(12000)},
                    {u"updatedCost"_s, cost(10500)}};
                const QJsonObject release{{u"shiftId"_s, 77001}, {u"tradeId"_s, 9541}, {u"releasedById"_s, 505},
                    {u"creationDate"_s, 1.0e12}, {u"type"_s, 0}, {u"releasedBy"_s, u"Aisha Okafor"_s},
                    {u"shiftDate"_s, u"1/6/2027"_s}, {u"shiftTime"_s, u"12:00PM"_s}, {u"shiftEndDate"_s, u"1/6/2027"_s},
                    {u"shiftEndTime"_s, u"6:00PM"_s}, {u"dayPartName"_s, u"Midday"_s},
                    {u"shiftSchedule"_s, u"Front of Store"_s}, {u"shiftJob"_s, u"Cashier"_s},
                    {u"shiftLocation"_s, u"Register 2"_s}, {u"reason"_s, u"Moving"_s}, {u"hoursScheduled"_s, 25.0},
                    {u"projectedHoursWithShift"_s, 19.0}, {u"pickups"_s, QJsonArray{rises, falls}}};
                return testserver::Response::json(QJsonObject{{u"trades"_s, QJsonArray{release}},
                    {u"imageApprovals"_s, QJsonArray()}, {u"availabilityRequests"_s, QJsonArray()}});
            },
            testserver::TestServer::Access::Protected);
    }));
    ASSERT_NO_FATAL_FAILURE(tapRow(u"Trade9541"_s));
    ASSERT_TRUE(shows(u"olderTradePane"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !inbox()->tradePane()->isLoading(); }, 20000));
    ASSERT_TRUE(shows(u"olderPickupSection0"_s));
    ASSERT_TRUE(shows(u"olderPickupSection1"_s));
    QQuickItem *first = item(u"olderPickupSection0"_s);
    QQuickItem *second = item(u"olderPickupSection1"_s);

    const auto [costCaption, costRise] = captionLine(first, u"pickupSectionCost"_s);
    ASSERT_TRUE(costCaption && costRise);
    EXPECT_EQ(costCaption->property("text").toString(), u"Total Cost change to shift: "_s);
    EXPECT_EQ(costCaption->property("color").value<QColor>(), Color::lightTextColor());
    EXPECT_EQ(costRise->property("text").toString(), u"$+ 1,000.00"_s);
    EXPECT_EQ(costRise->property("color").value<QColor>(), Color::redTextColor());
    const auto [fallCaption, costFall] = captionLine(second, u"pickupSectionCost"_s);
    ASSERT_TRUE(costFall);
    EXPECT_EQ(costFall->property("text").toString(), u"$\u2212 15.00"_s);
    EXPECT_EQ(costFall->property("color").value<QColor>(), Color::greenTextColor());

    struct Line {
        QString name;
        QString caption;
        QString value;
        QColor color;
    };
    const std::vector<Line> lines{
        {u"pickupSectionPickedUp"_s, u"Requested"_s, u": Sun, Jan 3"_s, Color::darkTextColor()},
        {u"pickupSectionHoursScheduled"_s, u"Hours Scheduled"_s, u": 40.01"_s, Color::redTextColor()},
        {u"pickupSectionHoursWithShift"_s, u"With Pickup Shift"_s, u": 40.00"_s, Color::darkTextColor()},
    };
    for (const Line &line : lines) {
        const auto [caption, value] = captionLine(first, line.name);
        ASSERT_TRUE(caption && value) << line.name.toStdString();
        EXPECT_EQ(caption->property("text").toString(), line.caption) << line.name.toStdString();
        EXPECT_EQ(caption->property("color").value<QColor>(), Color::lightTextColor()) << line.name.toStdString();
        EXPECT_EQ(value->property("text").toString(), line.value) << line.name.toStdString();
        EXPECT_EQ(value->property("color").value<QColor>(), line.color) << line.name.toStdString();
        EXPECT_GT(value->property("font").value<QFont>().weight(), caption->property("font").value<QFont>().weight())
            << line.name.toStdString() << ": the value and the caption's end are not bold";
    }
    snap(u"release-costs-grouped"_s);
}

INSTANTIATE_TEST_SUITE_P(
    Devices, OlderApprovalsScreen, testing::Values(test::phoneLayout, test::tabletLayout), test::screenLayoutName);

} // namespace
} // namespace kv
