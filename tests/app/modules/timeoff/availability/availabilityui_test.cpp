// Drives the real app offscreen against the demo store as the demo employee, phone and tablet: My
// Availability by day part from the side menu with its pending banner, withdrawing that change and
// sending a new one through the day editor and the manager chooser; and, where the store uses effective
// dates, the strip with the pending entry, a new date from the picker, a weekday in the range chooser and
// the submit over HTTP, edit mode's Cancel in the menu button's place and the pull that reloads only outside
// it; the weekday rows' pictures and the range chooser opened from a day's second range; the submit form's
// managers, its busy indicator, a refusal and a second opening, and a store that names the approver
// itself; an own change approved entry by entry at once, a refused approval alone asked again, an unanswered
// one ending in the time-out alert, one failing once the screen was left or the app closed told nowhere; the
// threshold fields following the entry on show; the add chip up to a fourth entry; and a
// store without an approving manager, whose weekly Submit stays disabled and says why; with no entry the
// placeholder dated from the day the profile was made, the chips' colours, the picker as a card on a
// tablet, and Today offered by the store's day with the device far away.
// Pictures under build/test/screenshots/timeoff/availability/.

#include "app/main/demoappscreentest.h"
#include "app/support/pageviews.h"
#include "app/support/selectedbackground.h"
#include "availabilitytestsupport.h"
#include "dto/account/kvperm.h"
#include "foundation/clock.h"
#include "kvkit/uicomponents/quickscene.h"
#include "mobilecore/util/analyticsevent.h"
#include "mobilecore/util/analyticslogger.h"
#include "shell/registry/registry.h"
#include "shell/user/kvusermanager.h"
#include "support/pinnedmoment.h"
#include "support/scopeddevicezone.h"
#include "support/testenv.h"
#include "testserver/handlers.h"
#include "uicomponents/alerts/alertpresenter.h"
#include "uicomponents/modifiers/tapguard.h"
#include "uicore/presenters/spinnerpresenter.h"

#include "timeoff/availability/vxqavailabilityviewcontroller.h"
#include "timeoff/availability/weeklyavailabilityviewcontroller.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>
#include <QTranslator>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>
#include <utility>

Q_IMPORT_QML_PLUGIN(Kelvaro_UIComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_UICorePlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_LoginPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_MySchedulePlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_TimeOffPlugin)

namespace kv::test {
namespace {

using namespace Qt::StringLiterals;

constexpr int weeklyModule = 2;
constexpr int effectiveDateModule = 3;
constexpr int timeOffModule = 18;

class AvailabilityScreen : public DemoAppScreenTest {
protected:
    template <class Controller> [[nodiscard]] Controller *controllerOf(const QString &screenName) const
    {
        QQuickItem *screen = item(screenName);
        return screen ? screen->property("controller").value<Controller *>() : nullptr;
    }

    /**
     * Signs in, opens the module from the side menu and waits until its screen has loaded; the screen's
     * controller, or none with the failure recorded.
     */
    template <class Controller> [[nodiscard]] Controller *openLoaded(int module, const QString &screenName)
    {
        if (!signIn()) {
            ADD_FAILURE() << "the sign-in failed";
            return nullptr;
        }
        openFromSideMenu(module);
        if (HasFatalFailure() || !shows(screenName)) {
            ADD_FAILURE() << screenName.toStdString() << " is not shown";
            return nullptr;
        }
        auto *ctl = controllerOf<Controller>(screenName);
        if (!ctl || !QTest::qWaitFor([&] { return ctl->loaded() && !ctl->loadRequest()->isBusy(); }, 30000)) {
            ADD_FAILURE() << screenName.toStdString() << " has not loaded";
            return nullptr;
        }
        return ctl;
    }

    void shot(const QString &name)
    {
        QTest::qWait(400); // animations settle
        picture(u"timeoff/availability"_s, name);
    }

    /** A new date at the earliest day the picker offers, sent from the submit form with a reason. */
    void submitANewDate(VXQAvailabilityViewController *ctl)
    {
        tap(u"effectiveDateAddChip"_s);
        ASSERT_TRUE(shows(u"pickerDone"_s));
        tap(u"pickerDone"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return ctl->editMode(); }, 5000));
        tap(u"effectiveSaveButton"_s);
        ASSERT_TRUE(shows(u"submitReason"_s));
        type(u"submitReason"_s, u"Evening classes"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return item(u"submitButton"_s)->isEnabled(); }, 5000));
        tap(u"submitButton"_s);
    }

    [[nodiscard]] QList<testserver::Request> posts(const QString &path) const
    {
        QList<testserver::Request> found;
        for (const auto &request : server.requests())
            if (request.method == "POST" && request.path == path)
                found << request;
        return found;
    }
};

TEST_P(AvailabilityScreen, TheWeekWithItsPendingChangeIsWithdrawnAndChangedAgain)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"availability"_s, false));
    auto *ctl = openLoaded<WeeklyAvailabilityViewController>(weeklyModule, u"weeklyAvailabilityScreen"_s);
    ASSERT_TRUE(ctl);
    EXPECT_EQ(ctl->moduleTitle(), u"My Availability"_s);
    ASSERT_TRUE(shows(u"weeklyPendingBanner"_s));
    ASSERT_TRUE(shows(u"weeklyDayRow 2"_s));
    shot(u"weekly"_s);

    // The pending change is read only in the edit list; it is withdrawn there.
    tap(u"weeklyEditButton"_s);
    ASSERT_TRUE(shows(u"weeklyCancelRequest"_s));
    shot(u"weekly-pending-edit"_s);
    QSignalSpy loads(ctl, &WeeklyAvailabilityViewController::loadFinished);
    tap(u"weeklyCancelRequest"_s);
    ASSERT_TRUE(loads.wait(30000));
    EXPECT_FALSE(ctl->hasPending());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"weeklyPendingBanner"_s)->isVisible(); }, 5000));

    // Monday's midday: available after 14:00 instead of before, sent to the second manager.
    tap(u"weeklyEditButton"_s);
    ASSERT_TRUE(shows(u"weeklyEditRow 2.12"_s));
    {
        // While the finger is down the day part is drawn with the shared cells' selected background.
        QQuickItem *row = item(u"weeklyEditRow 2.12"_s);
        const QPoint at = row->mapToScene(QPointF(row->width() / 2, row->height() / 2)).toPoint();
        // As a finger does: on the row once the list that just came up is still.
        ASSERT_TRUE(QTest::qWaitFor([&] { return TapGuard::takesTap(row) && TapGuard::takesTapAt(window, at); }, 5000));
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, at);
        ASSERT_NO_FATAL_FAILURE(test::expectSharedSelectedBackground(window, row));
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at);
    }
    ASSERT_TRUE(shows(u"weeklyEditorDone"_s)) << "the press opened the day part";
    ASSERT_TRUE(shows(u"weeklyEditorDone"_s));
    EXPECT_EQ(ctl->editorChoice(), 2);
    EXPECT_TRUE(ctl->editorBefore());
    // The wheel's middle shows the line's time with the editor's first frames, not on its way there.
    EXPECT_EQ(ctl->editorTime(), u"14:00"_s);
    EXPECT_EQ(ctl->editorChoices()->rows().at(2).value, u"Available before 2:00 PM"_s);
    test::nextFrame(window);
    EXPECT_EQ(test::tumblerMiddleText(item(u"weeklyTimeWheelHours"_s)), u"14"_s);
    EXPECT_EQ(test::tumblerMiddleText(item(u"weeklyTimeWheelMinutes"_s)), u"00"_s);
    // The choice marked is the one tapped; back on before or after a time, the time can be set.
    tap(u"formRow_editorChoice1"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctl->editorChoice() == 1; }, 5000));
    EXPECT_FALSE(item(u"formCheck_editorChoice2"_s)->isVisible());
    tap(u"formRow_editorChoice2"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctl->editorChoice() == 2; }, 5000));
    EXPECT_TRUE(item(u"formCheck_editorChoice2"_s)->isVisible());
    tap(u"weeklyAfterButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ctl->editorBefore(); }, 5000));
    shot(u"weekly-day-editor"_s);
    tap(u"weeklyEditorDone"_s);
    ASSERT_TRUE(shows(u"weeklyEditSubmit"_s));
    tap(u"weeklyEditSubmit"_s);
    ASSERT_TRUE(shows(u"formRow_1"_s));
    tap(u"formRow_1"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctl->managerRows().at(1).checked; }, 5000));
    shot(u"weekly-managers"_s);
    tap(u"weeklySubmitButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctl->hasPending() && ctl->page() == 0; }, 30000));
    ASSERT_TRUE(shows(u"weeklyPendingBanner"_s));
    shot(u"weekly-submitted"_s);

    const auto sent = posts(u"/kv/rest/new/useravailability/availability"_s);
    ASSERT_EQ(sent.size(), 1);
    const QJsonObject body = QJsonDocument::fromJson(sent.at(0).body).object();
    EXPECT_EQ(body.value(u"managerId"_s).toInteger(), 19);
    bool midday = false;
    for (const QJsonValue &entry : body.value(u"availabiltyEntries"_s).toArray())
        if (entry[u"dayOfWeek"_s].toInt() == 2 && entry[u"shiftId"_s].toInt() == 12) {
            midday = true;
            EXPECT_TRUE(entry[u"limited"_s].toBool());
            EXPECT_FALSE(entry[u"before"_s].toBool());
            EXPECT_EQ(entry[u"limitedTime"_s].toString(), u"14:00"_s);
        }
    EXPECT_TRUE(midday);
}

TEST_P(AvailabilityScreen, WithoutAnApprovingManagerTheWeeklySubmitIsDisabledAndSaysWhy)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"availability-no-manager"_s, false));
    // Nobody at the store may approve availability changes.
    server.addRoute(
        testserver::Method::Get, u"/kv/rest/new/useravailability/approvalManagers"_s,
        [](const testserver::Request &) { return testserver::Response::json(QJsonArray()); },
        testserver::TestServer::Access::Protected);
    auto *ctl = openLoaded<WeeklyAvailabilityViewController>(weeklyModule, u"weeklyAvailabilityScreen"_s);
    ASSERT_TRUE(ctl);

    // The pending change is withdrawn first, which takes no manager.
    tap(u"weeklyEditButton"_s);
    ASSERT_TRUE(shows(u"weeklyCancelRequest"_s));
    QSignalSpy loads(ctl, &WeeklyAvailabilityViewController::loadFinished);
    tap(u"weeklyCancelRequest"_s);
    ASSERT_TRUE(loads.wait(30000));
    ASSERT_FALSE(ctl->hasPending());

    tap(u"weeklyEditButton"_s);
    ASSERT_TRUE(shows(u"weeklyEditBanner"_s));
    EXPECT_TRUE(showsText(item(u"weeklyEditBanner"_s), u"No manager can approve availability changes."_s));
    QQuickItem *submit = item(u"weeklyEditSubmit"_s);
    ASSERT_TRUE(submit);
    EXPECT_TRUE(submit->isVisible());
    EXPECT_FALSE(submit->isEnabled());
    shot(u"weekly-no-manager"_s);
    tap(u"weeklyEditSubmit"_s);
    EXPECT_EQ(ctl->page(), WeeklyAvailabilityViewController::EditList) << "no manager chooser opens";
    ctl->submit(QString());
    EXPECT_FALSE(ctl->writeRequest()->isBusy()) << "nothing is sent";
    EXPECT_TRUE(posts(u"/kv/rest/new/useravailability/availability"_s).isEmpty());
}

// The day editor's choices read the string table's keys, whatever the English text.
class WeeklyChoiceStrings final : public QTranslator {
public:
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        const QString key = QString::fromUtf8(sourceText);
        if (QLatin1StringView(context) == "Localizable"_L1 && (key == u"AvailableNOT"_s || key == u"BeforeAfter"_s))
            return u"<"_s + key + u">"_s;
        return {};
    }
    bool isEmpty() const override { return false; }
};

TEST_P(AvailabilityScreen, ADayPartWithoutEntryStartsUnavailableAndTheChangeGoesToTheFirstManagerWithoutReason)
{
    WeeklyChoiceStrings strings;
    QCoreApplication::installTranslator(&strings);
    const auto removeStrings = qScopeGuard([&] { QCoreApplication::removeTranslator(&strings); });
    ASSERT_NO_FATAL_FAILURE(startApp(u"availability-day-editor"_s, false));
    auto *ctl = openLoaded<WeeklyAvailabilityViewController>(weeklyModule, u"weeklyAvailabilityScreen"_s);
    ASSERT_TRUE(ctl);
    tap(u"weeklyEditButton"_s);
    ASSERT_TRUE(shows(u"weeklyCancelRequest"_s));
    QSignalSpy loads(ctl, &WeeklyAvailabilityViewController::loadFinished);
    tap(u"weeklyCancelRequest"_s);
    ASSERT_TRUE(loads.wait(30000));
    ASSERT_FALSE(ctl->hasPending());

    // Monday's evening has no entry: not available, the time 00:00 under the cover.
    tap(u"weeklyEditButton"_s);
    ASSERT_TRUE(shows(u"weeklyEditRow 2.13"_s));
    tap(u"weeklyEditRow 2.13"_s);
    ASSERT_TRUE(shows(u"weeklyEditorDone"_s));
    EXPECT_EQ(ctl->editorChoice(), 1);
    EXPECT_TRUE(item(u"formCheck_editorChoice1"_s)->isVisible());
    EXPECT_EQ(ctl->editorTime(), u"00:00"_s);
    EXPECT_FALSE(item(u"weeklyTimeWheel"_s)->isEnabled());
    EXPECT_TRUE(showsText(item(u"formRow_editorChoice1"_s), u"<AvailableNOT>"_s));
    EXPECT_TRUE(showsText(item(u"formRow_editorChoice2"_s), u"<BeforeAfter>"_s));
    tap(u"weeklyEditorBack"_s);

    // Monday's midday was available before 14:00; "Available" makes it unlimited.
    ASSERT_TRUE(shows(u"weeklyEditRow 2.12"_s));
    tap(u"weeklyEditRow 2.12"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctl->editorChoice() == 2; }, 5000));
    tap(u"formRow_editorChoice0"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctl->editorChoice() == 0; }, 5000));
    tap(u"weeklyEditorDone"_s);
    ASSERT_TRUE(shows(u"weeklyEditSubmit"_s));

    // The list untouched and a reason of blanks: the first manager, no reason. While the change is sent
    // the indicator covers the screen; a refusal leaves the chooser open to send again.
    testserver::HeldAnswers held;
    server.addAsyncRoute(testserver::Method::Post, u"/kv/rest/new/useravailability/availability"_s, held.handler(),
        testserver::TestServer::Access::Protected);
    tap(u"weeklyEditSubmit"_s);
    ASSERT_TRUE(shows(u"weeklyReason"_s));
    EXPECT_TRUE(ctl->managerRows().at(0).checked);
    type(u"weeklyReason"_s, u"   "_s);
    tap(u"weeklySubmitButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.count() == 1; }, 20000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return activityIndicatorShown(window->contentItem()); }, 5000));
    held.answerAll(testserver::Response::error(500, u"SERVER_ERROR"_s, u"Try again later"_s));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !activityIndicatorShown(window->contentItem()); }, 20000));
    // The data cache tells the refusal.
    ASSERT_TRUE(shows(u"alertButton_0"_s, 20000)) << "a refused change is not told";
    shot(u"weekly-submit-refused"_s);
    tap(u"alertButton_0"_s);
    EXPECT_EQ(ctl->page(), WeeklyAvailabilityViewController::ManagerChooser);
    EXPECT_TRUE(item(u"weeklySubmitButton"_s)->isEnabled());

    const auto sent = posts(u"/kv/rest/new/useravailability/availability"_s);
    ASSERT_EQ(sent.size(), 1);
    const QJsonObject body = QJsonDocument::fromJson(sent.at(0).body).object();
    EXPECT_EQ(body.value(u"managerId"_s).toInteger(), 17);
    EXPECT_TRUE(body.value(u"reason"_s).toString().isEmpty()) << "blanks are no reason";
    bool midday = false;
    for (const QJsonValue &entry : body.value(u"availabiltyEntries"_s).toArray())
        if (entry[u"dayOfWeek"_s].toInt() == 2 && entry[u"shiftId"_s].toInt() == 12) {
            midday = true;
            EXPECT_FALSE(entry[u"limited"_s].toBool());
            EXPECT_FALSE(entry[u"before"_s].toBool());
        }
    EXPECT_TRUE(midday);
}

TEST_P(AvailabilityScreen, ANewEffectiveDateIsPickedShapedAndSubmitted)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"availability-dated"_s, false));
    serveEffectiveDateProfile(server, {97, 184}, {});
    auto *ctl = openLoaded<VXQAvailabilityViewController>(effectiveDateModule, u"effectiveDateAvailabilityScreen"_s);
    ASSERT_TRUE(ctl);
    ASSERT_EQ(ctl->chipRows().rowCount(), 3) << "the entry in force, the pending one and the add chip";
    ASSERT_TRUE(shows(u"effectiveDateAddChip"_s));
    ASSERT_TRUE(shows(u"formRow_threshold0"_s));
    shot(u"effective"_s);

    const QString pending = u"effectiveDateChip %1"_s.arg(ctl->chipRows().items().at(1).key);
    tap(pending);
    ASSERT_TRUE(shows(u"effectiveCancelRequest"_s));
    shot(u"effective-pending"_s);

    tap(u"effectiveDateAddChip"_s);
    ASSERT_TRUE(shows(u"pickerDone"_s));
    shot(u"effective-picker"_s);
    tap(u"pickerDone"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctl->editMode(); }, 5000));
    EXPECT_EQ(ctl->moduleTitle(), u"Edit Availability"_s);
    ASSERT_TRUE(shows(u"effectiveSaveButton"_s));
    EXPECT_FALSE(item(u"effectiveOverlay"_s)->isVisible()) << "the new entry can be edited";
    EXPECT_EQ(ctl->chipRows().rowCount(), 4) << "every entry stays in the strip, and the add chip after them";
    shot(u"effective-edit-mode"_s);

    // Tuesday unavailable from 08:00 to 17:00.
    ASSERT_TRUE(shows(u"formRow_2s"_s));
    tap(u"formRow_2s"_s);
    ASSERT_TRUE(shows(u"formRow_PartiallyUnavailableTag"_s));
    tap(u"formRow_PartiallyUnavailableTag"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctl->pickersVisible(); }, 5000));
    shot(u"effective-chooser"_s);
    tap(u"chooserDone"_s);
    ASSERT_TRUE(shows(u"formRow_2r0"_s));

    tap(u"effectiveSaveButton"_s);
    ASSERT_TRUE(shows(u"submitReason"_s));
    type(u"submitReason"_s, u"New job"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctl->canSubmit(); }, 5000));
    shot(u"effective-submit"_s);
    tap(u"submitButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ctl->editMode() && ctl->page() == 0; }, 30000));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return ctl->chipRows().rowCount() == 4 && !ctl->loadRequest()->isBusy(); }, 30000));
    shot(u"effective-submitted"_s);

    const auto sent = posts(u"/kv/rest/availability-calendar/batch"_s);
    ASSERT_EQ(sent.size(), 1);
    const QJsonObject entry = QJsonDocument::fromJson(sent.at(0).body).array().at(0).toObject();
    EXPECT_EQ(entry.value(u"reason"_s).toString(), u"New job"_s);
    EXPECT_FALSE(entry.contains(u"managerId"_s)) << "\"Any\" names no manager";
    // Unavailable 08:00–17:00 goes to the server as available before and after.
    QStringList tuesday;
    for (const QJsonValue &range : entry.value(u"ranges"_s).toArray())
        if (range[u"weekDay"_s].toInt() == 2)
            tuesday << range[u"startTime"_s].toString() + u"-"_s + range[u"endTime"_s].toString();
    EXPECT_EQ(tuesday, (QStringList{u"00:00-08:00"_s, u"17:00-00:00"_s}));
}

TEST_P(AvailabilityScreen, EditModeTakesTheMenuButtonsPlaceAndPullingReloadsOnlyOutsideIt)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"availability-dated-bar"_s, false));
    serveEffectiveDateProfile(server, {97}, {});
    const auto recorder = recordPageViews(graph->registry());
    auto *ctl = openLoaded<VXQAvailabilityViewController>(effectiveDateModule, u"effectiveDateAvailabilityScreen"_s);
    ASSERT_TRUE(ctl);
    // Signing in passes the demo's store chooser ("Select Store"); opening the screen records its page once.
    EXPECT_EQ(recorder->pages.count(u"My Availability"_s), 1) << recorder->pages.join(u", "_s).toStdString();
    EXPECT_EQ(recorder->pages.value(recorder->pages.size() - 1), u"My Availability"_s);
    EXPECT_TRUE(ctl->lastUpdated().isValid()) << "the load's date goes to the refresh header";
    ASSERT_TRUE(shows(u"MagicMenuButton"_s));
    const int chips = ctl->chipRows().rowCount();

    const auto centreX = [&](const QString &name) {
        QQuickItem *at = item(name);
        return at ? at->mapToScene(QPointF(at->width() / 2, 0)).x() : -1.0;
    };
    tap(u"effectiveDateAddChip"_s);
    ASSERT_TRUE(shows(u"pickerDone"_s));
    tap(u"pickerDone"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctl->editMode(); }, 5000));
    ASSERT_TRUE(shows(u"effectiveCancelButton"_s));
    ASSERT_TRUE(shows(u"effectiveSaveButton"_s));
    // The bar's row takes Cancel's width as it is next laid out, with the next frame.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !item(u"MagicMenuButton"_s)->isVisible(); }, 5000))
        << "Cancel stands in the menu button's place";
    EXPECT_LT(centreX(u"effectiveCancelButton"_s), window->width() / 2.0) << "Cancel on the left";
    EXPECT_GT(centreX(u"effectiveSaveButton"_s), window->width() / 2.0) << "Save on the right";
    shot(u"effective-edit-bar"_s);

    // In edit mode a pull would lose the new entry: nothing is loaded.
    const auto loads = [&] {
        return std::ranges::count_if(server.requests(), [](const testserver::Request &request) {
            return request.method == "GET" && request.path == u"/kv/rest/availability-calendar/"_s;
        });
    };
    const auto loadsBefore = loads();
    test::pullDown(window, item(u"effectiveForm"_s));
    QTest::qWait(500);
    EXPECT_EQ(loads(), loadsBefore);
    EXPECT_TRUE(ctl->editMode());

    tap(u"effectiveCancelButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ctl->editMode(); }, 5000));
    ASSERT_TRUE(shows(u"MagicMenuButton"_s)) << "the menu button is back";
    EXPECT_FALSE(item(u"effectiveCancelButton"_s)->isVisible());
    EXPECT_EQ(ctl->moduleTitle(), u"My Availability"_s);
    ASSERT_TRUE(test::restsAtTop(item(u"effectiveForm"_s)));
    // The entry to come is on show when the reload below fails.
    ASSERT_GE(ctl->chipRows().rowCount(), 3);
    tap(u"effectiveDateChip "_s + QString::number(ctl->chipRows().items().at(1).key));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctl->chipRows().items().at(1).selected; }, 5000));

    // Outside it a pull reloads under the front's busy indicator; a failed reload keeps what was shown.
    // Pulled as the shell's older table lists are: 59 points reload nothing, 60 do.
    testserver::HeldAnswers held;
    server.addAsyncRoute(testserver::Method::Get, u"/kv/rest/availability-calendar/"_s, held.handler(),
        testserver::TestServer::Access::Protected);
    ASSERT_TRUE(test::pullDownBy(window, item(u"effectiveForm"_s), 59));
    ASSERT_TRUE(test::restsAtTop(item(u"effectiveForm"_s)));
    QTest::qWait(500);
    EXPECT_EQ(held.count(), 0) << "59 points reload nothing";
    ASSERT_TRUE(test::pullDownBy(window, item(u"effectiveForm"_s), 60));
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.count() > 0; }, 30000)) << "the pull reloaded nothing";
    EXPECT_TRUE(QTest::qWaitFor([&] { return item(u"frontSpinner"_s)->isVisible(); }, 5000));
    held.answerAll(testserver::Response::error(500, u"SERVER_ERROR"_s, u"Down"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ctl->loadRequest()->isBusy(); }, 30000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !item(u"frontSpinner"_s)->isVisible(); }, 5000));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            for (QQuickItem *at = item(u"effectiveDateAvailabilityScreen"_s); at; at = at->parentItem())
                if (AlertPresenter *alerts = ScreenAlertPresenter::alertPresenter(at); alerts && alerts->isVisible())
                    return true;
            return false;
        },
        10000))
        << "the failure is told";
    EXPECT_EQ(ctl->chipRows().rowCount(), chips) << "the entries stay on show";
    EXPECT_TRUE(ctl->chipRows().items().at(1).selected) << "and so does the entry that was on show";
    EXPECT_FALSE(ctl->chipRows().items().at(0).selected);
}

// Opening "My Availability" is recorded as a page view; the week is pulled as the shell's older table lists are:
// the arrow turns over when the week last came, and a finger that lifts 60 points down (not 59) fetches it again.
TEST_P(AvailabilityScreen, TheWeekIsRecordedAsViewedAndPulledDownAgainFromTheServer)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"availability-pull"_s, false));
    ASSERT_TRUE(signIn());
    const auto views = recordPageViews(graph->registry());
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(weeklyModule));
    ASSERT_TRUE(shows(u"weeklyAvailabilityScreen"_s));
    auto *ctl = controllerOf<WeeklyAvailabilityViewController>(u"weeklyAvailabilityScreen"_s);
    ASSERT_TRUE(ctl);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctl->loaded() && !ctl->loadRequest()->isBusy(); }, 30000));
    EXPECT_EQ(views->pages.count(u"My Availability"_s), 1) << views->pages.join(u", "_s).toStdString();
    // Each weekday's row: 21 points a store day part and 38 for the rest.
    ASSERT_EQ(ctl->dayRows().items().size(), 7);
    const auto dayParts = qsizetype(ctl->dayRows().items().front().parts.size());
    ASSERT_GT(dayParts, 0);
    ASSERT_TRUE(shows(u"weeklyDayRow 2"_s));
    EXPECT_DOUBLE_EQ(item(u"weeklyDayRow 2"_s)->height(), double(dayParts * 21 + 38));
    const QDateTime first = ctl->lastRefresh();
    ASSERT_TRUE(first.isValid());
    ASSERT_TRUE(item(u"weeklyDaysPull"_s));
    EXPECT_EQ(item(u"weeklyDaysPull"_s)->property("updatedDate").toDateTime(), first);

    const QString path = u"/kv/rest/new/useravailability/availability"_s;
    const int before = requestsTo(path);
    ASSERT_GE(before, 1);
    QSignalSpy loads(ctl, &WeeklyAvailabilityViewController::loadFinished);
    QQuickItem *list = item(u"weeklyDays"_s);
    ASSERT_TRUE(restsAtTop(list));
    const auto arrowTurn = [&] { return test::refreshArrowTurn(list); };
    const auto updatedLine = [&] { return test::refreshUpdatedLine(list); };
    ASSERT_TRUE(test::pullDownBy(window, list, 59, [&] {
        EXPECT_NEAR(arrowTurn(), 180.0 * 43 / 44, 1e-6);
        EXPECT_TRUE(updatedLine().startsWith(u"Updated "_s)) << updatedLine().toStdString();
    }));
    ASSERT_TRUE(restsAtTop(list));
    QTest::qWait(300);
    EXPECT_EQ(requestsTo(path), before) << "59 points fetch nothing";
    ASSERT_TRUE(test::pullDownBy(window, list, 60, [&] { EXPECT_NEAR(arrowTurn(), 180.0, 1e-6); }));
    ASSERT_TRUE(loads.wait(30000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ctl->loadRequest()->isBusy(); }, 30000));
    EXPECT_EQ(requestsTo(path), before + 1);
    EXPECT_GE(ctl->lastRefresh(), first);
    shot(u"weekly-pulled"_s);
}

// A store that does not let its employees propose changes: a phone offers no Edit while a tablet's bar still
// does, and nobody asks for the approving managers.
TEST_P(AvailabilityScreen, WithoutTheRightToProposeChangesOnlyATabletOffersEdit)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"availability-no-proposals"_s, false));
    serveDemoEmployeeProfile(server, [](QJsonObject &profile) {
        QJsonArray client;
        for (const QJsonValue &permission : profile.value(u"clientPermissions"_s).toArray())
            if (permission.toInteger() != std::int64_t(KV_PERM::weeklyAvailability))
                client.append(permission);
        profile.insert(u"clientPermissions"_s, client);
    });
    auto *ctl = openLoaded<WeeklyAvailabilityViewController>(weeklyModule, u"weeklyAvailabilityScreen"_s);
    ASSERT_TRUE(ctl);
    ASSERT_TRUE(shows(u"weeklyDayRow 2"_s)) << "the week in force shows all the same";
    QQuickItem *edit = item(u"weeklyEditButton"_s);
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->isVisible(), ctl->isPad());
    EXPECT_EQ(requestsTo(u"/kv/rest/new/useravailability/approvalManagers"_s), 0);
}

// Withdrawing the pending change runs under the app's activity indicator, and the edit list's Back takes
// no tap until the answer is in.
TEST_P(AvailabilityScreen, APendingChangeIsWithdrawnUnderTheActivityIndicator)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"availability-withdraw"_s, false));
    auto *ctl = openLoaded<WeeklyAvailabilityViewController>(weeklyModule, u"weeklyAvailabilityScreen"_s);
    ASSERT_TRUE(ctl);
    ASSERT_TRUE(ctl->hasPending());
    tap(u"weeklyEditButton"_s);
    ASSERT_TRUE(shows(u"weeklyCancelRequest"_s));
    ASSERT_TRUE(shows(u"weeklyEditClose"_s));
    EXPECT_FALSE(activityIndicatorShown(window->contentItem()));
    bool sawSpinner = false;
    bool backHeld = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!ctl->writeRequest()->isBusy())
            return;
        sawSpinner = sawSpinner || activityIndicatorShown(window->contentItem());
        backHeld = backHeld || !item(u"weeklyEditClose"_s)->isEnabled();
    });
    watch.start(5);
    QSignalSpy loads(ctl, &WeeklyAvailabilityViewController::loadFinished);
    tap(u"weeklyCancelRequest"_s);
    // The tap itself starts the request: what it shows is there before the answer.
    sawSpinner = sawSpinner || activityIndicatorShown(window->contentItem());
    backHeld = backHeld || !item(u"weeklyEditClose"_s)->isEnabled();
    ASSERT_TRUE(loads.wait(30000));
    watch.stop();
    EXPECT_TRUE(sawSpinner) << "the cancellation runs under the activity indicator";
    EXPECT_TRUE(backHeld) << "Back takes no tap while the cancellation runs";
    EXPECT_FALSE(ctl->hasPending());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !activityIndicatorShown(window->contentItem()); }, 5000))
        << "and the indicator goes with the answer";
}

/** The week list's top margin, where the pending banner's room is made. */
double weekTopMargin(QQuickItem *list)
{
    QObject *anchors = list ? list->property("anchors").value<QObject *>() : nullptr;
    return anchors ? anchors->property("topMargin").toDouble() : -1;
}

// The week loads under the front's busy indicator and slides down to uncover the pending change's banner,
// over half a second; a pull loads it again under the front's busy indicator; once the change is withdrawn the
// week slides back up over the banner.
TEST_P(AvailabilityScreen, TheBannerSlidesInAndOutUnderTheLoadsSpinners)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"availability-banner"_s, false));
    ASSERT_TRUE(signIn());
    bool frontBusy = false;
    QList<double> margins;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QQuickItem *screen = item(u"weeklyAvailabilityScreen"_s);
        if (!screen || !screen->isVisible())
            return;
        if (QQuickItem *spinner = item(u"frontSpinner"_s); spinner && spinner->isVisible())
            frontBusy = true;
        const double m = weekTopMargin(item(u"weeklyDays"_s));
        if (m >= 0 && (margins.isEmpty() || margins.back() != m))
            margins << m;
    });
    watch.start(10);
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(weeklyModule));
    ASSERT_TRUE(shows(u"weeklyAvailabilityScreen"_s));
    auto *ctl = controllerOf<WeeklyAvailabilityViewController>(u"weeklyAvailabilityScreen"_s);
    ASSERT_TRUE(ctl);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctl->loaded() && !ctl->loadRequest()->isBusy(); }, 30000));
    ASSERT_TRUE(ctl->hasPending());
    QQuickItem *banner = item(u"weeklyPendingBanner"_s);
    QQuickItem *list = item(u"weeklyDays"_s);
    ASSERT_TRUE(banner && list);
    const double resting = ctl->isPad() ? 20 : 0;
    const auto between = [&](double m) { return m > resting + 0.5 && m < banner->height() + resting - 0.5; };
    ASSERT_TRUE(QTest::qWaitFor([&] { return weekTopMargin(list) == banner->height() + resting; }, 3000));
    EXPECT_TRUE(frontBusy) << "the week loads under the front's busy indicator";
    EXPECT_TRUE(std::ranges::any_of(margins, between)) << "the banner comes in at once, not sliding";
    EXPECT_TRUE(banner->isVisible());
    shot(u"weekly-banner-in"_s);

    // Pulled: the week loads again under the front's busy indicator.
    QSignalSpy loads(ctl, &WeeklyAvailabilityViewController::loadFinished);
    ASSERT_TRUE(restsAtTop(list));
    frontBusy = false;
    pullDown(window, list);
    ASSERT_TRUE(loads.wait(30000));
    EXPECT_TRUE(frontBusy) << "the pulled week loads under the front's busy indicator";

    // Withdrawn: the list slides back up over the banner.
    tap(u"weeklyEditButton"_s);
    ASSERT_TRUE(shows(u"weeklyCancelRequest"_s));
    margins.clear();
    loads.clear();
    tap(u"weeklyCancelRequest"_s);
    ASSERT_TRUE(loads.wait(30000));
    ASSERT_FALSE(ctl->hasPending());
    ASSERT_TRUE(QTest::qWaitFor([&] { return weekTopMargin(list) == resting; }, 3000));
    watch.stop();
    EXPECT_TRUE(std::ranges::any_of(margins, between)) << "the banner goes at once, not covered";
    EXPECT_FALSE(banner->isVisible());
}

// A withdrawal the server refuses is told by the data cache, and the edit list stays open, taking taps again.
TEST_P(AvailabilityScreen, ARefusedWithdrawalIsToldAndTheEditListStaysOpen)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"availability-withdraw-refused"_s, false));
    auto *ctl = openLoaded<WeeklyAvailabilityViewController>(weeklyModule, u"weeklyAvailabilityScreen"_s);
    ASSERT_TRUE(ctl);
    ASSERT_TRUE(ctl->hasPending());
    tap(u"weeklyEditButton"_s);
    ASSERT_TRUE(shows(u"weeklyCancelRequest"_s));
    server.addRoute(
        testserver::Method::Post, u"/kv/rest/new/useravailability/cancelavailability"_s,
        [](const testserver::Request &) {
            return testserver::Response::error(500, u"SERVER_ERROR"_s, u"Try again later"_s);
        },
        testserver::TestServer::Access::Protected);
    tap(u"weeklyCancelRequest"_s);
    ASSERT_TRUE(shows(u"alertButton_0"_s, 20000)) << "a refused withdrawal is not told";
    shot(u"weekly-withdraw-refused"_s);
    tap(u"alertButton_0"_s);
    EXPECT_EQ(ctl->page(), WeeklyAvailabilityViewController::EditList);
    EXPECT_TRUE(ctl->hasPending());
    EXPECT_TRUE(QTest::qWaitFor([&] { return item(u"weeklyCancelRequest"_s)->isEnabled(); }, 5000));
    EXPECT_TRUE(item(u"weeklyEditClose"_s)->isEnabled());
}

// Each weekday row shows its state's picture, the chooser's choices too; a day of two ranges opened from
// its second range offers another range at once, and "Partially Available" then edits that second range,
// the check mark standing on the choice alone.
TEST_P(AvailabilityScreen, TheChooserOpenedFromARangeEditsThatRangeAndOffersAnother)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"availability-dated-ranges"_s, false));
    serveEffectiveDateProfile(server, {97}, {});
    auto *ctl = openLoaded<VXQAvailabilityViewController>(effectiveDateModule, u"effectiveDateAvailabilityScreen"_s);
    ASSERT_TRUE(ctl);

    const auto showsPicture = [&](const QString &key, const QString &file) {
        QQuickItem *picture = item(u"formIcon_"_s + key);
        if (!picture || !picture->isVisible())
            return testing::AssertionFailure() << key.toStdString() << " shows no picture";
        const QString source = picture->property("source").toUrl().toString();
        if (!source.endsWith(file) || picture->property("status").toInt() != 1 /* Image.Ready */)
            return testing::AssertionFailure() << key.toStdString() << " shows " << source.toStdString();
        return testing::AssertionSuccess();
    };
    // The entry in force: Monday unavailable before 09:00 and after 17:00, Tuesday free, Saturday off.
    EXPECT_TRUE(showsPicture(u"1r0"_s, u"vxq_partial.svg"_s));
    EXPECT_TRUE(showsPicture(u"2s"_s, u"vxq_available.svg"_s));
    EXPECT_TRUE(showsPicture(u"6s"_s, u"vxq_unavailable.svg"_s));
    EXPECT_FALSE(item(u"formRow_6r0"_s)) << "a day off all day is one row";
    EXPECT_FALSE(item(u"formRow_1a"_s)) << "a saved entry's day offers no range to add";
    EXPECT_FALSE(item(u"formRow_threshold0"_s)) << "no thresholds without client permission 184";
    tap(u"formRow_1r0"_s);
    QTest::qWait(300);
    EXPECT_EQ(ctl->page(), VXQAvailabilityViewController::Main) << "a saved entry's range opens no chooser";

    tap(u"effectiveDateAddChip"_s);
    ASSERT_TRUE(shows(u"pickerDone"_s));
    tap(u"pickerDone"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctl->editMode(); }, 5000));

    // Tuesday: 08:00-17:00, then a second range moved past it by its start wheel.
    ASSERT_TRUE(shows(u"formRow_2s"_s));
    tap(u"formRow_2s"_s);
    ASSERT_TRUE(shows(u"formRow_PartiallyUnavailableTag"_s));
    EXPECT_FALSE(item(u"chooserAddRange"_s)->isVisible()) << "an available day has no range to add to";
    EXPECT_TRUE(showsPicture(u"AvailableAllDayTag"_s, u"vxq_available.svg"_s));
    EXPECT_TRUE(showsPicture(u"UnavailableTag"_s, u"vxq_unavailable.svg"_s));
    EXPECT_TRUE(showsPicture(u"PartiallyUnavailableTag"_s, u"vxq_partial.svg"_s));
    tap(u"formRow_PartiallyUnavailableTag"_s);
    ASSERT_TRUE(shows(u"chooserAddRange"_s));
    tap(u"chooserAddRange"_s);
    ASSERT_TRUE(shows(u"formRow_partialRangeIndex1"_s));
    QQuickItem *hours = item(u"rangeStartWheelHours"_s);
    ASSERT_TRUE(hours);
    const auto startHour = [&] { return ctl->rangeStart().left(2).toInt(); };
    for (int turn = 0; turn < 40 && startHour() < 17; ++turn) {
        const QPoint from = hours->mapToScene(QPointF(hours->width() / 2, hours->height() / 2 + 16)).toPoint();
        QTest::mouseMove(window, from);
        QTest::mousePress(window, Qt::LeftButton, {}, from, 20);
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(window, from - QPoint(0, step * 8), 20);
        QTest::mouseRelease(window, Qt::LeftButton, {}, from - QPoint(0, 32), 20);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !hours->property("moving").toBool(); }, 10000));
    }
    ASSERT_GE(startHour(), 17) << "the start wheel did not turn";
    const QString secondStart = ctl->rangeStart();
    tap(u"chooserDone"_s);
    ASSERT_TRUE(shows(u"formRow_2r1"_s));
    EXPECT_TRUE(showsPicture(u"2r1"_s, u"vxq_partial.svg"_s));
    shot(u"effective-two-ranges"_s);

    tap(u"formRow_2r1"_s);
    ASSERT_TRUE(shows(u"formRow_PartiallyUnavailableTag"_s));
    EXPECT_TRUE(shows(u"chooserAddRange"_s, 2000)) << "a day with ranges offers another at once";
    EXPECT_FALSE(ctl->pickersVisible());
    tap(u"formRow_PartiallyUnavailableTag"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctl->pickersVisible(); }, 5000));
    EXPECT_EQ(ctl->rangeStart(), secondStart) << "the pickers edit the range the chooser was opened from";
    EXPECT_TRUE(item(u"formCheck_PartiallyUnavailableTag"_s)->isVisible());
    EXPECT_FALSE(item(u"formCheck_partialRangeIndex0"_s)->isVisible());
    EXPECT_FALSE(item(u"formCheck_partialRangeIndex1"_s)->isVisible());
    shot(u"effective-chooser-second-range"_s);

    // Ranges added one after another: the newest row comes into view each time.
    QQuickItem *list = item(u"chooserChoices"_s);
    ASSERT_TRUE(list);
    for (int added = 0; added < 10; ++added) {
        tap(u"chooserAddRange"_s);
        const QString last = u"formRow_partialRangeIndex%1"_s.arg(ctl->choiceRows().size() - 4);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                QQuickItem *row = item(last);
                if (!row)
                    return false;
                const QRectF at = row->mapRectToItem(list, QRectF(0, 0, row->width(), row->height()));
                return at.top() >= -0.5 && at.bottom() <= list->height() + 0.5;
            },
            5000))
            << last.toStdString() << " stays out of view";
    }
    tap(u"chooserCancel"_s);
    ASSERT_TRUE(shows(u"formRow_2r1"_s));
}

// The submit form lists "Any" first and then the visible managers by name; while it sends, the front's
// busy indicator runs and Submit and Cancel hold; a refusal leaves the reason and the chosen manager; and
// opened again it starts from an empty reason.
TEST_P(AvailabilityScreen, TheSubmitFormSendsUnderTheBusyIndicatorAndOpensAgainEmpty)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"availability-dated-submit"_s, false));
    serveEffectiveDateProfile(server, {97}, {});
    auto *ctl = openLoaded<VXQAvailabilityViewController>(effectiveDateModule, u"effectiveDateAvailabilityScreen"_s);
    ASSERT_TRUE(ctl);
    tap(u"effectiveDateAddChip"_s);
    ASSERT_TRUE(shows(u"pickerDone"_s));
    tap(u"pickerDone"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctl->editMode(); }, 5000));
    tap(u"effectiveSaveButton"_s);
    ASSERT_TRUE(shows(u"submitReason"_s));

    QStringList managers;
    for (const FormRow &row : ctl->managerRows())
        managers << row.key + u" "_s + row.title;
    EXPECT_EQ(managers, (QStringList{u"AnyManagerRowTag Any"_s, u"19 Raj Patel"_s, u"17 Zoe Park"_s}));
    EXPECT_TRUE(shows(u"formCheck_AnyManagerRowTag"_s, 2000)) << "\"Any\" is chosen for a new entry";
    tap(u"formRow_19"_s);
    ASSERT_TRUE(shows(u"formCheck_19"_s));
    EXPECT_FALSE(item(u"formCheck_AnyManagerRowTag"_s)->isVisible());

    type(u"submitReason"_s, u"ab"_s);
    EXPECT_FALSE(item(u"submitButton"_s)->isEnabled()) << "two characters are no reason";
    type(u"submitReason"_s, u"c"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return item(u"submitButton"_s)->isEnabled(); }, 5000));

    testserver::HeldAnswers held;
    server.addAsyncRoute(testserver::Method::Post, u"/kv/rest/availability-calendar/batch"_s, held.handler(),
        testserver::TestServer::Access::Protected);
    tap(u"submitButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.count() == 1; }, 20000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return item(u"frontSpinner"_s)->isVisible(); }, 5000))
        << "the module's busy indicator runs while the entries are sent";
    EXPECT_FALSE(item(u"submitButton"_s)->isEnabled());
    EXPECT_FALSE(item(u"submitCancel"_s)->isEnabled());
    held.answerAll(testserver::Response::error(500, u"SERVER_ERROR"_s, u"Try again later"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ctl->writeRequest()->isBusy(); }, 20000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !item(u"frontSpinner"_s)->isVisible(); }, 5000));
    ASSERT_TRUE(shows(u"alertButton_0"_s, 5000)) << "the refusal is told";
    tap(u"alertButton_0"_s);
    EXPECT_EQ(ctl->page(), VXQAvailabilityViewController::Submit) << "the form stays open";
    EXPECT_EQ(item(u"submitReason"_s)->property("text").toString(), u"abc"_s);
    EXPECT_TRUE(item(u"formCheck_19"_s)->isVisible());
    EXPECT_TRUE(item(u"submitButton"_s)->isEnabled());
    EXPECT_TRUE(item(u"submitCancel"_s)->isEnabled());

    tap(u"submitCancel"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctl->page() == VXQAvailabilityViewController::Main; }, 5000));
    EXPECT_TRUE(ctl->editMode()) << "Cancel closes only the form";
    tap(u"effectiveSaveButton"_s);
    ASSERT_TRUE(shows(u"submitReason"_s));
    EXPECT_EQ(item(u"submitReason"_s)->property("text").toString(), QString()) << "a new form, an empty reason";
    EXPECT_FALSE(item(u"submitButton"_s)->isEnabled());
}

// Where the store names the approver itself (client permission 183) the form asks only for the reason and
// the entries go without a manager.
TEST_P(AvailabilityScreen, WithTheStoresOwnApproverTheSubmitFormAsksOnlyTheReason)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"availability-dated-no-managers"_s, false));
    serveEffectiveDateProfile(server, {97, 183}, {});
    auto *ctl = openLoaded<VXQAvailabilityViewController>(effectiveDateModule, u"effectiveDateAvailabilityScreen"_s);
    ASSERT_TRUE(ctl);
    tap(u"effectiveDateAddChip"_s);
    ASSERT_TRUE(shows(u"pickerDone"_s));
    tap(u"pickerDone"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctl->editMode(); }, 5000));
    tap(u"effectiveSaveButton"_s);
    ASSERT_TRUE(shows(u"submitReason"_s));
    EXPECT_FALSE(item(u"submitManagers"_s)->isVisible());
    EXPECT_TRUE(ctl->managerRows().isEmpty());
    type(u"submitReason"_s, u"  Night shifts  "_s);
    tap(u"submitButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ctl->editMode() && !ctl->loadRequest()->isBusy(); }, 30000));
    const auto sent = posts(u"/kv/rest/availability-calendar/batch"_s);
    ASSERT_EQ(sent.size(), 1);
    const QJsonArray entries = QJsonDocument::fromJson(sent.at(0).body).array();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_FALSE(entries.at(0).toObject().contains(u"managerId"_s));
    EXPECT_EQ(entries.at(0)[u"reason"_s].toString(), u"Night shifts"_s);
}

// The threshold fields show the numbers of the entry on show, read-only for a saved one: another entry
// chosen in the strip brings its own (none for the pending entry), and a new entry's are typed, with a
// decimal comma read as the point.
TEST_P(AvailabilityScreen, TheThresholdFieldsFollowTheEntryOnShow)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"availability-dated-thresholds"_s, false));
    serveEffectiveDateProfile(server, {97, 184}, {});
    auto *ctl = openLoaded<VXQAvailabilityViewController>(effectiveDateModule, u"effectiveDateAvailabilityScreen"_s);
    ASSERT_TRUE(ctl);
    const auto fields = [&] {
        QStringList shown;
        for (const QString &name :
            {u"formField_threshold0"_s, u"formSecondField_threshold0"_s, u"formField_threshold1"_s,
                u"formSecondField_threshold1"_s, u"formField_threshold2"_s, u"formField_threshold3"_s}) {
            QQuickItem *field = item(name);
            shown << (field ? field->property("text").toString() : u"?"_s);
        }
        return shown;
    };
    // The entry in force: at least 2 and at most 5 days, at most 32 hours a week; zero and none stay empty.
    ASSERT_TRUE(shows(u"formField_threshold0"_s));
    scrollIntoView(u"formField_threshold3"_s, u"effectiveForm"_s);
    EXPECT_EQ(fields(), (QStringList{u"2"_s, u"5"_s, QString(), u"32"_s, QString(), QString()}));
    EXPECT_FALSE(item(u"formField_threshold0"_s)->isEnabled()) << "a saved entry's thresholds are read-only";

    const QString pending = u"effectiveDateChip %1"_s.arg(ctl->chipRows().items().at(1).key);
    tap(pending);
    ASSERT_TRUE(shows(u"effectiveCancelRequest"_s));
    EXPECT_TRUE(QTest::qWaitFor([&] { return fields() == QStringList(6, QString()); }, 5000))
        << "the pending entry has no thresholds, yet the fields show " << fields().join(u',').toStdString();

    // A new entry from tomorrow starts from the thresholds in force, and takes typed ones.
    tap(u"effectiveDateAddChip"_s);
    ASSERT_TRUE(shows(u"pickerDone"_s));
    tap(u"pickerDone"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctl->editMode(); }, 5000));
    ASSERT_TRUE(shows(u"formField_threshold2"_s));
    EXPECT_TRUE(QTest::qWaitFor([&] { return fields().at(0) == u"2"_s && fields().at(3) == u"32"_s; }, 5000))
        << fields().join(u',').toStdString();
    EXPECT_TRUE(item(u"formField_threshold2"_s)->isEnabled());
    scrollIntoView(u"formField_threshold2"_s, u"effectiveForm"_s);
    type(u"formField_threshold2"_s, u"8,75"_s);
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return fields().at(4) == u"8.75"_s; }, 5000))
        << fields().join(u',').toStdString();
    const AvailabilityEntry *shown = ctl->selectedEntry();
    ASSERT_TRUE(shown && shown->threshold);
    EXPECT_EQ(shown->threshold->hoursInDayMax, 8.75);
    EXPECT_FALSE(item(u"formMessage_threshold2"_s)->isVisible());
}

// Two dates added, the later one first: both go in the one batch, by effective date.
TEST_P(AvailabilityScreen, EveryNewDateGoesInOneBatchByEffectiveDate)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"availability-dated-batch"_s, false));
    serveEffectiveDateProfile(server, {97}, {});
    auto *ctl = openLoaded<VXQAvailabilityViewController>(effectiveDateModule, u"effectiveDateAvailabilityScreen"_s);
    ASSERT_TRUE(ctl);

    tap(u"effectiveDateAddChip"_s);
    ASSERT_TRUE(shows(u"pickerDone"_s));
    ASSERT_TRUE(ctl->pickedDay());
    const QDate first = *ctl->pickedDay();
    const QDate later = first.addDays(7);
    tap(u"pickerDay "_s + later.toString(Qt::ISODate));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctl->pickedDay() == later; }, 5000));
    tap(u"pickerDone"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctl->editMode(); }, 5000));
    tap(u"effectiveDateAddChip"_s);
    ASSERT_TRUE(shows(u"pickerDone"_s));
    tap(u"pickerDone"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctl->editList().size() == 2; }, 5000));

    tap(u"effectiveSaveButton"_s);
    ASSERT_TRUE(shows(u"submitReason"_s));
    type(u"submitReason"_s, u"Two changes"_s);
    tap(u"submitButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ctl->editMode() && !ctl->loadRequest()->isBusy(); }, 30000));
    const auto sent = posts(u"/kv/rest/availability-calendar/batch"_s);
    ASSERT_EQ(sent.size(), 1);
    QStringList days;
    for (const QJsonValue &entry : QJsonDocument::fromJson(sent.at(0).body).array())
        days << entry[u"effectiveDate"_s].toString();
    EXPECT_EQ(days, (QStringList{first.toString(Qt::ISODate), later.toString(Qt::ISODate)}));
}

// An employee who approves his own changes: Submit makes the entries in one batch and asks for every
// approval at once, each before any is answered; one refused, a second Submit asks again for that one only.
TEST_P(AvailabilityScreen, AnOwnChangeIsApprovedEntryByEntryAtOnceAndOnlyARefusedOneAgain)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"availability-dated-own-approval"_s, false));
    serveEffectiveDateProfile(server, {97, 176}, {104, 319});
    struct Approvals {
        std::mutex lock;
        std::vector<std::pair<QString, testserver::Responder>> held;
        bool answerAtOnce = false;
    };
    auto approvals = std::make_shared<Approvals>();
    const auto approved = [](const QString &id) {
        return testserver::Response::json(
            QJsonObject{{u"id"_s, id.toLongLong()}, {u"effectiveDate"_s, u"2030-01-07"_s}, {u"approvalStatus"_s, 1}});
    };
    server.addAsyncRoute(
        testserver::Method::Post, u"/kv/rest/availability-calendar/{id}/approve"_s,
        [approvals, approved](const testserver::Request &request, testserver::Responder responder) {
            const QString id = request.param(u"id"_s);
            const std::lock_guard guard(approvals->lock);
            if (approvals->answerAtOnce)
                responder.send(approved(id));
            else
                approvals->held.emplace_back(id, std::move(responder));
        },
        testserver::TestServer::Access::Protected);
    const auto heldCount = [&] {
        const std::lock_guard guard(approvals->lock);
        return approvals->held.size();
    };
    auto *ctl = openLoaded<VXQAvailabilityViewController>(effectiveDateModule, u"effectiveDateAvailabilityScreen"_s);
    ASSERT_TRUE(ctl);
    tap(u"effectiveDateAddChip"_s);
    ASSERT_TRUE(shows(u"pickerDone"_s));
    ASSERT_TRUE(ctl->pickedDay());
    const QDate later = ctl->pickedDay()->addDays(7);
    tap(u"pickerDay "_s + later.toString(Qt::ISODate));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctl->pickedDay() == later; }, 5000));
    tap(u"pickerDone"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctl->editMode(); }, 5000));
    tap(u"effectiveDateAddChip"_s);
    ASSERT_TRUE(shows(u"pickerDone"_s));
    tap(u"pickerDone"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctl->editList().size() == 2; }, 5000));
    tap(u"effectiveSaveButton"_s);
    ASSERT_TRUE(shows(u"submitReason"_s));
    EXPECT_FALSE(item(u"submitManagers"_s)->isVisible()) << "an own change names no manager to choose";
    type(u"submitReason"_s, u"Evening classes"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return item(u"submitButton"_s)->isEnabled(); }, 5000));
    tap(u"submitButton"_s);

    // Both approvals arrive while neither is answered: no one waits for the other.
    ASSERT_TRUE(QTest::qWaitFor([&] { return heldCount() == 2; }, 20000))
        << heldCount() << " approval(s) asked for before any answer";
    const auto batches = posts(u"/kv/rest/availability-calendar/batch"_s);
    ASSERT_EQ(batches.size(), 1);
    const QJsonArray sentEntries = QJsonDocument::fromJson(batches.at(0).body).array();
    ASSERT_EQ(sentEntries.size(), 2);
    EXPECT_EQ(sentEntries.at(0)[u"managerId"_s].toInteger(), 502) << "the employee approves as his own manager";
    QString refused;
    QString accepted;
    {
        const std::lock_guard guard(approvals->lock);
        refused = approvals->held.at(0).first;
        accepted = approvals->held.at(1).first;
        EXPECT_NE(refused, accepted);
        approvals->held.at(0).second.send(testserver::Response::error(500, u"SERVER_ERROR"_s, u"Try again later"_s));
        approvals->held.at(1).second.send(approved(accepted));
        approvals->held.clear();
        approvals->answerAtOnce = true;
    }
    ASSERT_TRUE(shows(u"alertButton_0"_s, 20000)) << "the refused approval is told";
    tap(u"alertButton_0"_s);
    EXPECT_EQ(ctl->page(), VXQAvailabilityViewController::Submit) << "the form stays open";
    EXPECT_EQ(ctl->unapprovedIds(), std::vector<QString>{refused});
    ASSERT_TRUE(QTest::qWaitFor([&] { return item(u"submitButton"_s)->isEnabled(); }, 5000));

    tap(u"submitButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ctl->editMode() && !ctl->loadRequest()->isBusy(); }, 30000));
    EXPECT_EQ(posts(u"/kv/rest/availability-calendar/batch"_s).size(), 1) << "nothing is made twice";
    EXPECT_EQ(posts(u"/kv/rest/availability-calendar/"_s + refused + u"/approve"_s).size(), 2);
    EXPECT_EQ(posts(u"/kv/rest/availability-calendar/"_s + accepted + u"/approve"_s).size(), 1);
}

// An own change whose approval the server never answers: the call ends at the time-out and the form says
// so with the time-out texts of the standard error alert, staying open with the entry still owed. The older
// services' time-out is cut to a few seconds here; the app keeps its own.
TEST_P(AvailabilityScreen, AnApprovalThatIsNeverAnsweredEndsInTheTimeOutAlert)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"availability-dated-approval-timeout"_s, false,
        [](AppOptions &options) { options.olderRoadTimeout = std::chrono::seconds(4); }));
    serveEffectiveDateProfile(server, {97, 176}, {104, 319});
    testserver::HeldAnswers approvals;
    server.addAsyncRoute(testserver::Method::Post, u"/kv/rest/availability-calendar/{id}/approve"_s,
        approvals.handler(), testserver::TestServer::Access::Protected);
    auto *ctl = openLoaded<VXQAvailabilityViewController>(effectiveDateModule, u"effectiveDateAvailabilityScreen"_s);
    ASSERT_TRUE(ctl);
    ASSERT_NO_FATAL_FAILURE(submitANewDate(ctl));

    ASSERT_TRUE(shows(u"alertButton_0"_s)) << "the unanswered approval is told";
    EXPECT_EQ(approvals.count(), 1u) << "the approval reached the server";
    AlertPresenter *alerts = nullptr;
    for (QQuickItem *at = item(u"effectiveDateAvailabilityScreen"_s); at && !alerts; at = at->parentItem())
        if (AlertPresenter *found = ScreenAlertPresenter::alertPresenter(at); found && found->isVisible())
            alerts = found;
    ASSERT_TRUE(alerts);
    EXPECT_EQ(alerts->title(), u"Loading Error"_s);
    EXPECT_EQ(alerts->message(), u"The server did not answer in time. Check your connection and try again."_s);
    EXPECT_EQ(alerts->tintColor(), QColor::fromRgbF(0.05f, 0.64f, 0.82f)) << "the standard error alert's tint";
    tap(u"alertButton_0"_s);
    EXPECT_EQ(ctl->page(), VXQAvailabilityViewController::Submit) << "the form stays open";
    EXPECT_EQ(ctl->unapprovedIds().size(), 1u);
    EXPECT_TRUE(QTest::qWaitFor([&] { return item(u"submitButton"_s)->isEnabled(); }, 5000));
}

// An own change whose approval is still on its way when the employee leaves for another module: the
// approval that fails then is told nowhere, neither over the module now open nor to the screen left.
TEST_P(AvailabilityScreen, AnApprovalThatFailsAfterTheScreenWasLeftIsToldNowhere)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"availability-dated-approval-left"_s, false));
    serveEffectiveDateProfile(server, {97, 176}, {104, 319});
    testserver::HeldAnswers approvals;
    server.addAsyncRoute(testserver::Method::Post, u"/kv/rest/availability-calendar/{id}/approve"_s,
        approvals.handler(), testserver::TestServer::Access::Protected);
    auto *ctl = openLoaded<VXQAvailabilityViewController>(effectiveDateModule, u"effectiveDateAvailabilityScreen"_s);
    ASSERT_TRUE(ctl);
    ASSERT_NO_FATAL_FAILURE(submitANewDate(ctl));
    ASSERT_TRUE(QTest::qWaitFor([&] { return approvals.count() == 1; }, 20000)) << "the approval reached the server";

    const QPointer<VXQAvailabilityViewController> left(ctl);
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(timeOffModule));
    ASSERT_TRUE(shows(u"timeOffModuleScreen"_s));
    approvals.answerAll(testserver::Response::error(500, u"SERVER_ERROR"_s, u"Try again later"_s));
    EXPECT_FALSE(shows(u"alertButton_0"_s, 3000)) << "the failure of a screen left is shown nowhere";
    EXPECT_TRUE(left.isNull()) << "the screen left is gone";
}

// The app closes while the server holds an own change's approval: the call fails as the app's network goes,
// after the app's alerts went, and that failure is dropped (under the sanitizers, a call on the gone alerts
// ends the run).
TEST_P(AvailabilityScreen, AnApprovalStillOnItsWayWhenTheAppClosesIsToldNowhere)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"availability-dated-approval-closed"_s, false));
    serveEffectiveDateProfile(server, {97, 176}, {104, 319});
    testserver::HeldAnswers approvals;
    server.addAsyncRoute(testserver::Method::Post, u"/kv/rest/availability-calendar/{id}/approve"_s,
        approvals.handler(), testserver::TestServer::Access::Protected);
    auto *ctl = openLoaded<VXQAvailabilityViewController>(effectiveDateModule, u"effectiveDateAvailabilityScreen"_s);
    ASSERT_TRUE(ctl);
    ASSERT_NO_FATAL_FAILURE(submitANewDate(ctl));
    ASSERT_TRUE(QTest::qWaitFor([&] { return approvals.count() == 1; }, 20000)) << "the approval reached the server";
    ASSERT_TRUE(ctl->writeRequest()->isBusy());

    app.stop();
    EXPECT_EQ(approvals.count(), 1u) << "the approval was never answered";
}

// A saved entry's thresholds are shown as the server keeps them, without a check's message even where a
// check would fail (a zero the employee cannot mend there); a new entry that starts from them is told.
TEST_P(AvailabilityScreen, ASavedEntrysThresholdsCarryNoMessageAndANewEntrysDo)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"availability-dated-zero"_s, false));
    serveEffectiveDateProfile(server, {97, 184}, {});
    const QDate today = testToday();
    const QJsonArray entries{QJsonObject{{u"id"_s, 9790},
        {u"effectiveDate"_s, today.addDays(-30).toString(Qt::ISODate)}, {u"employeeId"_s, 502}, {u"clientId"_s, 9100},
        {u"groupToken"_s, 97900}, {u"approvalStatus"_s, 1}, {u"current"_s, true}, {u"ranges"_s, QJsonArray()},
        {u"threshold"_s,
            QJsonObject{{u"id"_s, 979}, {u"availabilityCalendarId"_s, 9790}, {u"daysInWeekMin"_s, 2},
                {u"daysInWeekMax"_s, 5}, {u"hoursBetweenShiftMin"_s, 0}}}}};
    server.addRoute(
        testserver::Method::Get, u"/kv/rest/availability-calendar/"_s,
        [entries](const testserver::Request &) {
            return testserver::Response::json(QJsonObject{{u"availability"_s, entries}});
        },
        testserver::TestServer::Access::Protected);
    auto *ctl = openLoaded<VXQAvailabilityViewController>(effectiveDateModule, u"effectiveDateAvailabilityScreen"_s);
    ASSERT_TRUE(ctl);
    ASSERT_TRUE(shows(u"formField_threshold0"_s));
    scrollIntoView(u"formField_threshold3"_s, u"effectiveForm"_s);
    EXPECT_EQ(item(u"formField_threshold3"_s)->property("text").toString(), QString()) << "a zero stays empty";
    EXPECT_FALSE(item(u"formMessage_threshold3"_s)->isVisible()) << "the saved entry's rows say nothing";

    tap(u"effectiveDateAddChip"_s);
    ASSERT_TRUE(shows(u"pickerDone"_s));
    tap(u"pickerDone"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctl->editMode(); }, 5000));
    scrollIntoView(u"formField_threshold3"_s, u"effectiveForm"_s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return item(u"formMessage_threshold3"_s)->isVisible(); }, 5000))
        << "the new entry's row, which can be mended, tells the failed check";
    EXPECT_EQ(item(u"formMessage_threshold3"_s)->property("text").toString(), u"Zero values are not allowed"_s);
}

// The strip offers its add chip while it holds at most three entries: the demo's two and one new date keep
// it, a second new date takes it away, and Cancel brings it back with the saved entries.
TEST_P(AvailabilityScreen, TheAddChipMakesAFourthEntryAtMostAndCancelBringsItBack)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"availability-dated-four"_s, false));
    serveEffectiveDateProfile(server, {97}, {});
    auto *ctl = openLoaded<VXQAvailabilityViewController>(effectiveDateModule, u"effectiveDateAvailabilityScreen"_s);
    ASSERT_TRUE(ctl);
    ASSERT_EQ(ctl->model().availabilityList().size(), 2u) << "the entry in force and a pending one";
    const auto addChipGone = [&] {
        return QTest::qWaitFor(
            [&] {
                QQuickItem *add = item(u"effectiveDateAddChip"_s);
                return !add || !add->isVisible();
            },
            5000);
    };
    const auto showsEveryEntry = [&] {
        for (const AvailabilityEntry &entry : ctl->model().availabilityList())
            if (!shows(u"effectiveDateChip "_s + QString::number(entry.key), 5000))
                return false;
        return true;
    };

    tap(u"effectiveDateAddChip"_s);
    ASSERT_TRUE(shows(u"pickerDone"_s));
    ASSERT_TRUE(ctl->pickedDay());
    const QDate later = ctl->pickedDay()->addDays(7);
    tap(u"pickerDay "_s + later.toString(Qt::ISODate));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctl->pickedDay() == later; }, 5000));
    tap(u"pickerDone"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctl->editMode(); }, 5000));
    ASSERT_EQ(ctl->model().availabilityList().size(), 3u);
    EXPECT_TRUE(showsEveryEntry());
    ASSERT_TRUE(shows(u"effectiveDateAddChip"_s)) << "three entries keep the add chip";

    tap(u"effectiveDateAddChip"_s);
    ASSERT_TRUE(shows(u"pickerDone"_s));
    tap(u"pickerDone"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctl->model().availabilityList().size() == 4u; }, 5000));
    EXPECT_TRUE(showsEveryEntry());
    EXPECT_TRUE(addChipGone()) << "four entries leave no add chip";
    shot(u"effective-four-entries"_s);

    tap(u"effectiveCancelButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ctl->editMode(); }, 5000));
    EXPECT_EQ(ctl->model().availabilityList().size(), 2u);
    EXPECT_TRUE(shows(u"effectiveDateAddChip"_s)) << "the add chip is back";
}

QColor borderColorOf(QQuickItem *item)
{
    QObject *border = item ? item->property("border").value<QObject *>() : nullptr;
    return border ? border->property("color").value<QColor>() : QColor();
}

TEST_P(AvailabilityScreen, WithoutAnEntryTheStripShowsOnePlaceholderFromTheDayTheProfileWasMade)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"availability-dated-none"_s, false));
    serveEffectiveDateProfile(server, {97}, {});
    // An answer that holds no list of entries at all.
    server.addRoute(
        testserver::Method::Get, u"/kv/rest/availability-calendar/"_s,
        [](const testserver::Request &) { return testserver::Response::json(QJsonObject{}); },
        testserver::TestServer::Access::Protected);
    auto *ctl = openLoaded<VXQAvailabilityViewController>(effectiveDateModule, u"effectiveDateAvailabilityScreen"_s);
    ASSERT_TRUE(ctl);
    const auto &list = ctl->model().availabilityList();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_TRUE(list.front().dto.isFake);
    const std::optional<Instant> created = graph->registry().resolve<KVUserManager>()->userProfile().creationDate;
    ASSERT_TRUE(created);
    const QDate day
        = QDateTime::fromMSecsSinceEpoch(qint64(created->secondsSince1970 * 1000.0), deviceQTimeZone()).date();
    const QString chip = u"effectiveDateChip %1"_s.arg(list.front().key);
    ASSERT_TRUE(shows(chip));
    QQuickItem *dayText = test::findItem(item(chip), u"effectiveDateChipDay"_s);
    ASSERT_TRUE(dayText);
    EXPECT_EQ(dayText->property("text").toString(), QString::number(day.day()));
    EXPECT_EQ(
        ctl->chipRows().items().at(0).month, QLocale::system().monthName(day.month(), QLocale::ShortFormat).toUpper());
    tap(chip);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctl->chipRows().items().at(0).selected; }, 5000));
    EXPECT_FALSE(ctl->showsDelete()) << "the placeholder is never deleted";
    EXPECT_FALSE(ctl->showsCancelRequest()) << "nor withdrawn";
}

TEST_P(AvailabilityScreen, OnlyTheSelectedDateChipTakesTheBrandColourTheOthersTheSystemGrey)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"availability-dated-chips"_s, false));
    serveEffectiveDateProfile(server, {97}, {});
    auto *ctl = openLoaded<VXQAvailabilityViewController>(effectiveDateModule, u"effectiveDateAvailabilityScreen"_s);
    ASSERT_TRUE(ctl);
    const auto &list = ctl->model().availabilityList();
    ASSERT_EQ(list.size(), 2u) << "the entry in force and the pending one";
    const QString first = u"effectiveDateChip %1"_s.arg(list.at(0).key);
    const QString second = u"effectiveDateChip %1"_s.arg(list.at(1).key);
    ASSERT_TRUE(shows(second));
    tap(second);

    // The chip's border, its month band's border and fill, and its day.
    const QString brand = QColor::fromRgbF(0.05f, 0.64f, 0.82f).name();
    const QString grey = u"#8e8e93"_s;
    const auto colours = [this](const QString &chip) {
        QQuickItem *cell = item(chip);
        QQuickItem *month = test::findItem(cell, u"effectiveDateChipMonth"_s);
        QQuickItem *day = test::findItem(cell, u"effectiveDateChipDay"_s);
        return QStringList{borderColorOf(cell).name(), borderColorOf(month).name(),
            month ? month->property("color").value<QColor>().name() : QString(),
            day ? day->property("color").value<QColor>().name() : QString()};
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return colours(second).at(0) == brand; }, 5000));
    EXPECT_EQ(colours(second), QStringList(4, brand));
    EXPECT_EQ(colours(first), QStringList(4, grey));
    tap(first);
    ASSERT_TRUE(QTest::qWaitFor([&] { return colours(first).at(0) == brand; }, 5000));
    EXPECT_EQ(colours(second), QStringList(4, grey));
    shot(u"effective-chips"_s);
}

TEST_P(AvailabilityScreen, ThePickerIsTheWholePageOnAPhoneAndACardOnATablet)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"availability-dated-picker"_s, false));
    serveEffectiveDateProfile(server, {97}, {});
    auto *ctl = openLoaded<VXQAvailabilityViewController>(effectiveDateModule, u"effectiveDateAvailabilityScreen"_s);
    ASSERT_TRUE(ctl);
    tap(u"effectiveDateAddChip"_s);
    ASSERT_TRUE(shows(u"pickerDone"_s));
    QQuickItem *picker = item(u"effectiveDatePicker"_s);
    QQuickItem *screen = item(u"effectiveDateAvailabilityScreen"_s);
    ASSERT_TRUE(picker && screen);
    if (GetParam().idiom == UserInterfaceIdiom::pad) {
        EXPECT_EQ(picker->size(), QSizeF(320, 362));
        // Every control of the card lies within it.
        for (const QString &name : {u"pickerToday"_s, u"pickerDone"_s, u"pickerNext"_s}) {
            QQuickItem *control = item(name);
            ASSERT_TRUE(control) << name.toStdString();
            const QRectF box = control->mapRectToItem(picker, QRectF(QPointF(), control->size()));
            EXPECT_TRUE(QRectF(QPointF(), picker->size()).contains(box)) << name.toStdString();
        }
    } else {
        EXPECT_EQ(picker->size(), screen->size());
    }
    shot(u"effective-picker-size"_s);
    // Only the card's own buttons close it: a tap beside it on a tablet (on a phone the page is all there is)
    // keeps it, Escape cancels it as Cancel does.
    if (GetParam().idiom == UserInterfaceIdiom::pad) {
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(8, int(window->height()) - 8));
        QTest::qWait(300);
        EXPECT_TRUE(item(u"pickerDone"_s)->isVisible()) << "a tap beside the card keeps it";
    }
    QTest::keyClick(window, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QQuickItem *done = item(u"pickerDone"_s);
            return !done || !done->isVisible();
        },
        5000))
        << "Escape closes it";
    EXPECT_FALSE(ctl->editMode()) << "Escape adds no entry";
    tap(u"effectiveDateAddChip"_s);
    ASSERT_TRUE(shows(u"pickerDone"_s));
    tap(u"pickerDone"_s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ctl->editMode(); }, 5000)) << "a tap on the card reaches it";
}

TEST_P(AvailabilityScreen, TodayIsOfferedOnTheStoresFirstDayOfTheWeekWhereverTheDeviceIs)
{
    // 20:00 of a Sunday at the store (its week starts on Sunday), already Monday afternoon in Chatham.
    const QDate sunday = testToday().addDays(7 - testToday().dayOfWeek());
    const PinnedMoment evening(QDateTime(sunday, QTime(20, 0), QTimeZone(pinnedNowTimeZone)));
    const ScopedDeviceZone abroad(u"Pacific/Chatham"_s);
    ASSERT_NO_FATAL_FAILURE(startApp(u"availability-dated-weekstart"_s, false));
    serveEffectiveDateProfile(server, {396}, {});
    auto *ctl = openLoaded<VXQAvailabilityViewController>(effectiveDateModule, u"effectiveDateAvailabilityScreen"_s);
    ASSERT_TRUE(ctl);
    tap(u"effectiveDateAddChip"_s);
    ASSERT_TRUE(shows(u"pickerToday"_s));
    EXPECT_TRUE(item(u"pickerToday"_s)->isEnabled()) << "Sunday at the store starts its week";
}

INSTANTIATE_TEST_SUITE_P(
    Devices, AvailabilityScreen, testing::Values(test::phoneLayout, test::tabletLayout), test::screenLayoutName);

} // namespace
} // namespace kv::test
