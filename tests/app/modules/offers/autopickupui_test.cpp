// The real app offscreen against the demo store, on a phone and a tablet: the demo employee opens Auto
// Pickup & Release from the side menu, reads his standing rule (on the tablet first in the month
// calendar), makes pick-up rules for two of the store's shifts in the form, and deletes one from its
// details; the server keeps what he did. The app's analytics log names each screen he opens. Pictures of
// each.
#include "app/main/demoappscreentest.h"
#include "app/support/selectedbackground.h"

#include "offers/autopickup/autopickupdetailcontroller.h"
#include "offers/autopickup/autopickupformcontroller.h"
#include "offers/autopickup/autopickuplistcontroller.h"
#include "offers/autopickup/autopickupviewmodel.h"
#include "main/appgraph.h"
#include "uicomponents/alerts/alertpresenter.h"
#include "uicore/reveal/revealcontainer.h"
#include "uicore/reveal/revealrearviewcontroller.h"

#include "timeoff/monthcalendargrid.h"
#include "support/testenv.h"

#include <QCoreApplication>
#include <QAbstractItemModelTester>
#include <QDir>
#include <QColor>
#include <QFile>
#include <QFont>
#include <QLocale>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTimeZone>

#include <algorithm>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

constexpr int autoPickupScreenModule = 1;

class AutoPickupScreens : public test::DemoAppScreenTest {
protected:
    /** A kind of the create menu as the device shows it: the phone's sheet row, the tablet's popover menu row. */
    [[nodiscard]] QString createItem(int kind) const
    {
        return (model && model->isPad() ? u"popoverMenuRow_%1"_s : u"autoPickupCreateItem_%1"_s).arg(kind);
    }

    void snap(const QString &name)
    {
        QTest::qWait(600);
        picture(u"offers"_s, u"autopickup-"_s + name);
    }

    /** `beforeSignIn` replaces routes of the demo store once it is up. */
    void openAutoPickup(const std::function<void()> &beforeSignIn = {})
    {
        const QString name = QString::fromLatin1(testing::UnitTest::GetInstance()->current_test_info()->name());
        ASSERT_NO_FATAL_FAILURE(startApp(u"autopickup-"_s + name.section(u'/', 0, 0), false));
        if (beforeSignIn)
            beforeSignIn();
        ASSERT_TRUE(signIn());
        ASSERT_NO_FATAL_FAILURE(openFromSideMenu(autoPickupScreenModule));
        ASSERT_TRUE(shows(u"autoPickupModuleScreen"_s));
        model = qobject_cast<AutoPickupViewModel *>(moduleController());
        ASSERT_TRUE(model);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !model->loadRequest()->isBusy() && !model->list()->rowModel().items().isEmpty(); }, 30000));
    }

    [[nodiscard]] QList<testserver::Request> sent(const QByteArray &method) const
    {
        QList<testserver::Request> out;
        for (const auto &request : server.requests())
            if (request.method == method && request.path.startsWith(u"/kv/rest/autorequests/"_s))
                out.append(request);
        return out;
    }

    /**
     * A finger pulls the list 59 points down and lets go: nothing is asked, the gap shows the last load; then
     * 60 points: the rules come again from the server.
     */
    void pullsFromSixtyPoints(const QString &listName)
    {
        QQuickItem *list = item(listName);
        ASSERT_TRUE(list);
        ASSERT_TRUE(test::restsAtTop(list));
        const qsizetype gets = sent("GET").size();
        const auto updatedLine = [&] { return test::refreshUpdatedLine(list); };
        ASSERT_TRUE(test::pullDownBy(window, list, 59,
            [&] { EXPECT_TRUE(updatedLine().startsWith(u"Updated "_s)) << updatedLine().toStdString(); }));
        ASSERT_TRUE(test::restsAtTop(list));
        QTest::qWait(300);
        EXPECT_EQ(sent("GET").size(), gets) << "59 points ask for nothing";
        ASSERT_TRUE(test::pullDownBy(window, list, 60));
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return sent("GET").size() > gets && !model->loadRequest()->isBusy(); }, 20000))
            << "the rules from the server";
    }

    /** The app's analytics log as written out so far; the cases of one run share it. */
    [[nodiscard]] static QByteArray autoPickupAnalyticsLog()
    {
        QFile log(
            QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(u"analytics.jsonl"_s));
        return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
    }

    /** Whether the log, past its first `from` bytes, comes to hold `text`. */
    [[nodiscard]] static bool autoPickupAnalyticsShow(qsizetype from, const QByteArray &text)
    {
        return QTest::qWaitFor([&] { return autoPickupAnalyticsLog().mid(from).contains(text); }, 10000);
    }

    /** The calendar cell of that day in its own month's section. */
    [[nodiscard]] QString dayCell(QDate day) const
    {
        const MonthCalendarGrid &grid = model->grid();
        for (int m = 0; m < int(grid.months().size()); ++m)
            for (int item = 0; item < grid.itemCount(m); ++item) {
                const Instant date = grid.dateForCell(m, item);
                if (grid.isActive(m, date) && QDateTime::fromMSecsSinceEpoch(qint64(date.toUDate())).date() == day)
                    return u"autoPickupDay_%1_%2"_s.arg(m).arg(item);
            }
        return {};
    }

    /** The segment of that name among the control's items. */
    [[nodiscard]] static QQuickItem *segmentNamed(QQuickItem *under, const QString &name)
    {
        for (QQuickItem *child : under->childItems()) {
            if (child->objectName() == name)
                return child;
            if (QQuickItem *found = segmentNamed(child, name))
                return found;
        }
        return nullptr;
    }

    /** A finger goes down on the item, moves by `by` in steps, holds still and lets go. */
    void drag(const QString &objectName, QPoint by, qreal fromY = 0.5)
    {
        QQuickItem *on = item(objectName);
        ASSERT_TRUE(on) << objectName.toStdString();
        const QPoint from = on->mapToScene(QPointF(on->width() / 2, on->height() * fromY)).toPoint();
        QTest::mouseMove(window, from, 16);
        QTest::mousePress(window, Qt::LeftButton, {}, from, 16);
        for (int step = 1; step <= 20; ++step)
            QTest::mouseMove(window, from + by * step / 20, 16);
        QTest::mouseMove(window, from + by, 100);
        QTest::mouseRelease(window, Qt::LeftButton, {}, from + by, 16);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !on->property("moving").toBool(); }, 5000));
    }

    /** Whether an item of that name is there and shown. */
    [[nodiscard]] bool visibleNow(const QString &objectName) const
    {
        QQuickItem *found = item(objectName);
        return found && found->isVisible();
    }

    /** The text an item draws, once it has come to be drawn. */
    [[nodiscard]] QString textOf(const QString &objectName) const
    {
        QQuickItem *found = item(objectName);
        return found ? found->property("text").toString() : QString();
    }

    /** Taps the segment of that index in the tablet's calendar-or-list control and waits for its load. */
    void chooseSegment(int index)
    {
        QQuickItem *segments = item(u"autoPickupSegments"_s);
        ASSERT_TRUE(segments);
        QQuickItem *segment = segmentNamed(segments, u"segment_%1"_s.arg(index));
        ASSERT_TRUE(segment);
        QTest::qWait(450);
        test::tap(window, segment);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return model->segment() == index && !model->loadRequest()->isBusy(); }, 10000));
    }

    AutoPickupViewModel *model = nullptr;
};

TEST_P(AutoPickupScreens, ReadCreateAndDeleteRules)
{
    // A device whose language writes short dates its own way ("31/12/2026"): the module writes the app's.
    const QLocale device;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    const auto restore = qScopeGuard([device] { QLocale::setDefault(device); });
    const qsizetype logged = autoPickupAnalyticsLog().size();
    // Eric's schedule at the home store: the fixture's first shift (id 1234), on the day after tomorrow.
    const auto employeeSchedule = [&] {
        const QDate shiftDay = kv::test::testToday().addDays(2);
        server.addRoute(
            testserver::Method::Get, u"/kv/rest/shift/emp4/{start}/{end}/"_s,
            [shiftDay](const testserver::Request &) {
                const qint64 midnight = QDateTime(shiftDay, QTime(0, 0)).toMSecsSinceEpoch();
                const QString xml
                    = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><envelope><success>true</success>"
                      u"<client-shift id=\"11\"><label>Morning</label><time hour=\"6\" minute=\"0\">start</time>"
                      u"<time hour=\"11\" minute=\"0\">end</time></client-shift><employee-shifts>"
                      u"<shift id=\"1234\" role=\"Front\" job=\"Cashier\" location=\"Till 1\" owner=\"502\" "
                      u"ownerid=\"502\" name=\"Eric\" part=\"11\" hours=\"8\" timeoff=\"false\">"
                      u"<date day=\"%1\" month=\"%2\" year=\"%3\" long=\"%4\"/>"
                      u"<time hour=\"8\" minute=\"00\" ampm=\"am\" full-hours=\"8\" long=\"28800000\">start</time>"
                      u"<time hour=\"4\" minute=\"00\" ampm=\"pm\" full-hours=\"16\" long=\"57600000\">end</time>"
                      u"</shift></employee-shifts></envelope>"_s.arg(shiftDay.day())
                          .arg(shiftDay.month() - 1)
                          .arg(shiftDay.year())
                          .arg(midnight);
                return testserver::Response::xml(xml.toUtf8());
            },
            testserver::TestServer::Access::Protected);
    };
    ASSERT_NO_FATAL_FAILURE(openAutoPickup(employeeSchedule));
    const QByteArray container = R"("item_category":"Auto Pickup Screen")";
    if (model->isPad()) {
        EXPECT_TRUE(autoPickupAnalyticsShow(logged, container)) << "the tablet's container";
    }
    QAbstractItemModelTester rows(model->list()->rows(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    const QDate today = kv::test::testToday();
    ASSERT_EQ(model->list()->rowModel().items().size(), 1);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            QQuickItem *title = item(u"titleViewModuleHeaderLabel"_s);
            return title && title->property("text").toString() == u"Auto Pickup & Release"_s;
        },
        5000))
        << "the front's bar names the module";
    const qint64 seeded = model->list()->rowModel().items().at(0).tradeId;

    if (model->isPad()) {
        // The calendar first: the seeded rule on its day, today's cell and the window's last day white.
        ASSERT_TRUE(shows(u"autoPickupCalendar"_s));
        const QString ruleDay = dayCell(today.addDays(3));
        ASSERT_FALSE(ruleDay.isEmpty());
        const QString ruleMarker = QString(ruleDay).replace(u"autoPickupDay_"_s, u"autoPickupRule_"_s) + u"_0"_s;
        ASSERT_TRUE(shows(ruleMarker));
        snap(u"calendar"_s);
        tapWhenShown(ruleMarker);
        ASSERT_TRUE(shows(u"autoPickupDetail"_s));
        snap(u"calendar-rule"_s);
        tapWhenShown(u"autoPickupDetailClose"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !model->detail()->detailShown(); }, 5000));
        // One of his own shifts, from its marker: its day part and times.
        QString shiftMarker;
        QString shiftTitle;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                for (const AutoPickupCalendarMonth &month : model->monthRows().items())
                    for (const QVariant &value : month.days) {
                        const auto cell = value.value<AutoPickupCalendarDay>();
                        if (shiftMarker.isEmpty() && cell.active && !cell.shiftTitles.isEmpty()) {
                            shiftMarker = u"autoPickupShift_%1_%2_0"_s.arg(month.index).arg(cell.item);
                            shiftTitle = cell.shiftTitles.front();
                        }
                    }
                return !shiftMarker.isEmpty();
            },
            15000))
            << "the demo gives Eric shifts in the calendar";
        tapWhenShown(shiftMarker);
        ASSERT_TRUE(shows(u"autoPickupShiftDetail"_s));
        ASSERT_GE(model->shiftDetail()->lines().size(), 3);
        EXPECT_EQ(model->shiftDetail()->lines().at(2), shiftTitle) << "the shift's times";
        EXPECT_FALSE(model->shiftDetail()->lines().at(1).isEmpty()) << "its day part";
        snap(u"calendar-shift"_s);
        tapWhenShown(u"autoPickupShiftDetailClose"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !model->shiftDetail()->shown(); }, 5000));
        QQuickItem *segments = item(u"autoPickupSegments"_s);
        ASSERT_TRUE(segments);
        QQuickItem *listSegment = segmentNamed(segments, u"segment_1"_s);
        ASSERT_TRUE(listSegment);
        QTest::qWait(450);
        test::tap(window, listSegment);
        ASSERT_TRUE(QTest::qWaitFor([&] { return model->segment() == 1 && !model->loadRequest()->isBusy(); }, 10000));
    }

    ASSERT_TRUE(shows(u"autoPickupRow_0"_s));
    if (model->isPad()) {
        // The list opens its first rule beside it.
        ASSERT_TRUE(shows(u"autoPickupDetailBeside"_s));
        EXPECT_TRUE(model->list()->rowModel().items().at(0).shown);
        // The rule shown is drawn with the shared cells' selected background, over the row's white.
        ASSERT_NO_FATAL_FAILURE(test::expectSharedSelectedBackground(window, item(u"autoPickupRow_0"_s)));
    }
    snap(u"list"_s);
    tapWhenShown(u"autoPickupRow_0"_s);
    ASSERT_TRUE(shows(model->isPad() ? u"autoPickupDetailBeside"_s : u"autoPickupDetail"_s));
    EXPECT_EQ(model->detail()->detailValues().at(1), u"Mid, after 11:00 AM"_s);
    snap(u"detail"_s);
    if (!model->isPad()) {
        tapWhenShown(u"autoPickupDetailClose"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !model->detail()->detailShown(); }, 5000));
    }

    // Pick-ups of the opening and mid shifts: the closing one is dropped in the form.
    const qsizetype beforeForm = autoPickupAnalyticsLog().size();
    tapWhenShown(u"autoPickupAddButton"_s);
    tapWhenShown(createItem(0));
    ASSERT_TRUE(shows(u"autoPickupForm"_s));
    EXPECT_TRUE(autoPickupAnalyticsShow(beforeForm, R"("item_category":"Auto Pickup Create Screen")"));
    EXPECT_TRUE(autoPickupAnalyticsShow(beforeForm, R"("item_category":"Auto Pickup Checklist Screen")"))
        << "the form holds the shift chooser";
    if (!model->isPad()) {
        EXPECT_FALSE(autoPickupAnalyticsLog().mid(logged).contains(container)) << "a phone has no container";
    }
    tapWhenShown(u"autoPickupShift_2"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->form()->formShiftIds().size() == 2; }, 5000));
    snap(u"form"_s);
    tapWhenShown(u"autoPickupFormDone"_s);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return model->list()->rowModel().items().size() == 3 && !model->loadRequest()->isBusy(); }, 30000));
    const auto posts = sent("POST");
    ASSERT_EQ(posts.size(), 2);
    EXPECT_TRUE(posts[0].body.contains("<shiftId>3101</shiftId>"));
    EXPECT_TRUE(posts[1].body.contains("<shiftId>3102</shiftId>"));
    // The form proposes the calendar's today, the device's, unless the store's day has already moved past it.
    const QDate firstDay = std::max(kv::test::testToday(QTimeZone::systemTimeZone()), kv::test::testToday());
    const QByteArray date = firstDay.toString(u"MM/dd/yyyy"_s).toLatin1();
    EXPECT_TRUE(posts[0].body.contains(QByteArray("<date>" + date + "</date>")));
    ASSERT_TRUE(shows(u"autoPickupRow_2"_s));
    // Each rule's day reads as the app's short dates do (month/day/year), whatever the device's language.
    int createdOnTheFirstDay = 0;
    for (const AutoPickupListRow &row : model->list()->rowModel().items()) {
        EXPECT_TRUE(QRegularExpression(u"^\\d{1,2}/\\d{1,2}/\\d{2}$"_s).match(row.dateText).hasMatch())
            << row.dateText.toStdString();
        createdOnTheFirstDay += row.dateText == firstDay.toString(u"M/d/yy"_s) ? 1 : 0;
    }
    EXPECT_EQ(createdOnTheFirstDay, 2);
    // The store lists its rules by their day: today's new ones above the seeded one three days on.
    const auto &listed = model->list()->rowModel().items();
    ASSERT_EQ(listed.size(), 3);
    EXPECT_EQ(listed.at(2).tradeId, seeded);
    EXPECT_EQ(listed.at(2).dateText, today.addDays(3).toString(u"M/d/yy"_s));
    snap(u"created"_s);

    // The seeded rule goes; the server keeps the two new ones.
    tapWhenShown(u"autoPickupRow_2"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->detailTradeId() == seeded; }, 5000));
    tapWhenShown(u"autoPickupDeleteButton"_s);
    ASSERT_TRUE(shows(u"alertButton_0"_s));
    snap(u"delete-question"_s);
    tap(u"alertButton_0"_s);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return model->list()->rowModel().items().size() == 2 && !model->loadRequest()->isBusy(); }, 30000));
    ASSERT_EQ(sent("DELETE").size(), 1);
    EXPECT_EQ(sent("DELETE")[0].path, u"/kv/rest/autorequests/%1/"_s.arg(seeded));
    for (const AutoPickupListRow &row : model->list()->rowModel().items())
        EXPECT_NE(row.tradeId, seeded);
    snap(u"deleted"_s);
}

// Two rules chosen in editing mode go with one question; the last one goes by a swipe.
TEST_P(AutoPickupScreens, EditModeDeletesChosenRulesAndASwipeDeletesOne)
{
    ASSERT_NO_FATAL_FAILURE(openAutoPickup());
    AutoPickupListController *list = model->list();
    if (model->isPad()) {
        QQuickItem *listSegment = segmentNamed(item(u"autoPickupSegments"_s), u"segment_1"_s);
        ASSERT_TRUE(listSegment);
        QTest::qWait(450);
        test::tap(window, listSegment);
        ASSERT_TRUE(QTest::qWaitFor([&] { return model->segment() == 1 && !model->loadRequest()->isBusy(); }, 10000));
    }
    // Two pick-ups more, from the form: three rules in all.
    tapWhenShown(u"autoPickupAddButton"_s);
    tapWhenShown(createItem(0));
    ASSERT_TRUE(shows(u"autoPickupForm"_s));
    tapWhenShown(u"autoPickupShift_2"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->form()->formShiftIds().size() == 2; }, 5000));
    tapWhenShown(u"autoPickupFormDone"_s);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return list->rowModel().items().size() == 3 && !model->loadRequest()->isBusy(); }, 30000));

    tapWhenShown(u"autoPickupEditButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->editing(); }, 5000));
    ASSERT_TRUE(shows(u"autoPickupDeleteChosen"_s));
    EXPECT_FALSE(item(u"autoPickupDeleteChosen"_s)->isEnabled()) << "nothing chosen yet";
    // A phone's editing mode drops the add button; a tablet's container keeps its own.
    EXPECT_EQ(item(u"autoPickupAddButton"_s)->isVisible(), model->isPad());
    const qint64 kept = list->rowModel().items().at(2).tradeId;
    tapWhenShown(u"autoPickupRow_0"_s);
    tapWhenShown(u"autoPickupRow_1"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return item(u"autoPickupDeleteChosen"_s)->isEnabled(); }, 5000));
    EXPECT_FALSE(model->detail()->detailInSheet()) << "a tap in editing mode chooses the row";
    snap(u"editing"_s);
    tapWhenShown(u"autoPickupDeleteChosen"_s);
    ASSERT_TRUE(shows(u"alertButton_0"_s));
    EXPECT_EQ(model->alerts()->title(), u"Are you sure you want to proceed?"_s);
    tap(u"alertButton_0"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sent("DELETE").size() == 2 && !list->deleteRequest()->isBusy(); }, 30000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->rowModel().items().size() == 1; }, 10000));
    EXPECT_EQ(list->rowModel().items().at(0).tradeId, kept);
    EXPECT_FALSE(list->editing()) << "editing mode ends with the deletions";

    // The last rule, swiped aside; on a tablet the swipe widens the list beside the details, brought back first.
    ASSERT_TRUE(shows(u"autoPickupRow_0"_s));
    RevealContainer *inner = model->masterDetailContainer();
    if (model->isPad()) {
        ASSERT_TRUE(inner);
        QQuickItem *detailArea = item(u"masterDetailDetail"_s);
        ASSERT_TRUE(detailArea);
        tapWhenDrawn(detailArea, QPointF(40, detailArea->height() - 40));
        ASSERT_TRUE(QTest::qWaitFor([&] { return inner->isAt(RevealContainer::Position::Resting); }, 5000));
    }
    QTest::qWait(450);
    QQuickItem *row = item(u"autoPickupRow_0"_s);
    const QPoint from = row->mapToScene(QPointF(row->width() - 30, row->height() / 2)).toPoint();
    QTest::mouseMove(window, from, 16);
    QTest::mousePress(window, Qt::LeftButton, {}, from, 16);
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(window, from - QPoint(step * 15, 0), 16);
    QTest::mouseRelease(window, Qt::LeftButton, {}, from - QPoint(150, 0), 16);
    ASSERT_TRUE(shows(u"autoPickupRowDelete_0"_s));
    if (model->isPad())
        EXPECT_TRUE(QTest::qWaitFor([&] { return inner->isAt(RevealContainer::Position::Open); }, 5000))
            << "the swipe leaves the list as it was";
    snap(u"swiped"_s);
    tapWhenShown(u"autoPickupRowDelete_0"_s);
    ASSERT_TRUE(shows(u"alertButton_0"_s));
    EXPECT_EQ(model->alerts()->title(), u"Are you sure you want to delete this Auto Pickup?"_s);
    tap(u"alertButton_0"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sent("DELETE").size() == 3; }, 30000));
    EXPECT_EQ(sent("DELETE")[2].path, u"/kv/rest/autorequests/%1/"_s.arg(kept));
    ASSERT_TRUE(shows(u"autoPickupEmptyState"_s)) << "no rule left";
    EXPECT_FALSE(item(u"autoPickupEditButton"_s)->isEnabled());
}

// The tablet's calendar names the month in view over its days (the name, then the year), follows the
// month scrolled to the top, and starts again from the first month when shown again; a rule's marker
// carries its kind's icon and shows selected while its details are open.
TEST_P(AutoPickupScreens, TheTabletCalendarNamesTheMonthInViewAndMarksTheOpenRule)
{
    ASSERT_NO_FATAL_FAILURE(openAutoPickup());
    if (!model->isPad())
        GTEST_SKIP() << "a phone has no calendar";
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QDate today = kv::test::testToday(QTimeZone::systemTimeZone());
    const QDate next = today.addMonths(1);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return textOf(u"autoPickupMonthHeaderName"_s) == english.monthName(today.month()); }, 10000))
        << textOf(u"autoPickupMonthHeaderName"_s).toStdString();
    EXPECT_EQ(textOf(u"autoPickupMonthHeaderRest"_s), u" %1"_s.arg(today.year()));
    // The month's name in the heavier face, the year in the regular one, both at 20 points.
    const QFont nameFont = item(u"autoPickupMonthHeaderName"_s)->property("font").value<QFont>();
    const QFont restFont = item(u"autoPickupMonthHeaderRest"_s)->property("font").value<QFont>();
    EXPECT_GT(nameFont.weight(), restFont.weight())
        << nameFont.toString().toStdString() << " " << restFont.toString().toStdString();
    EXPECT_EQ(nameFont.pixelSize(), 20);
    EXPECT_EQ(restFont.pixelSize(), 20);

    // White from the first day a rule may take (the later of the device's today and the store's) through 29
    // days on, grey after it and before, in the month's own days or not.
    const QColor grey = QColor::fromRgbF(0.9f, 0.9f, 0.9f);
    const QDate first = std::max(today, kv::test::testToday());
    for (const auto &[day, white] :
        {std::pair{first, true}, std::pair{today.addDays(29), true}, std::pair{today.addDays(30), false}}) {
        QQuickItem *cell = item(dayCell(day));
        ASSERT_TRUE(cell) << day.toString().toStdString();
        EXPECT_EQ(cell->property("color").value<QColor>(), white ? QColor(Qt::white) : grey)
            << day.toString().toStdString();
    }
    const MonthCalendarGrid &grid = model->grid();
    if (!grid.isActive(0, grid.dateForCell(0, 0))) {
        QQuickItem *before = item(u"autoPickupDay_0_0"_s);
        ASSERT_TRUE(before);
        EXPECT_EQ(before->property("color").value<QColor>(), grey) << "a day of the month before";
    }

    // The seeded pick-up three days on: its icon, and its look while its details are open.
    const QString marker = dayCell(kv::test::testToday().addDays(3)).replace(u"autoPickupDay_"_s, u""_s) + u"_0"_s;
    ASSERT_TRUE(shows(u"autoPickupRule_"_s + marker));
    QQuickItem *icon = item(u"autoPickupRuleIcon_"_s + marker);
    ASSERT_TRUE(icon && icon->isVisible());
    EXPECT_TRUE(icon->property("source").toString().contains(u"ios7-icon-auto-pickup-gray"_s));
    QQuickItem *look = item(u"autoPickupRuleLook_"_s + marker);
    ASSERT_TRUE(look);
    const QColor resting = look->property("color").value<QColor>();
    tapWhenShown(u"autoPickupRule_"_s + marker);
    ASSERT_TRUE(shows(u"autoPickupDetail"_s));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QQuickItem *now = item(u"autoPickupRuleLook_"_s + marker);
            return now && now->property("color").value<QColor>() != resting;
        },
        5000))
        << "the open rule's marker is selected";
    snap(u"calendar-rule-selected"_s);
    tapWhenShown(u"autoPickupDetailClose"_s);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QQuickItem *now = item(u"autoPickupRuleLook_"_s + marker);
            return now && now->property("color").value<QColor>() == resting;
        },
        5000))
        << "and no longer once they close";

    // Scrolled on, the header names the month at the top.
    for (int drags = 0; drags < 4 && textOf(u"autoPickupMonthHeaderName"_s) != english.monthName(next.month()); ++drags)
        ASSERT_NO_FATAL_FAILURE(drag(u"autoPickupMonths"_s, QPoint(0, -500), 0.8));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return textOf(u"autoPickupMonthHeaderName"_s) == english.monthName(next.month()); }, 5000))
        << textOf(u"autoPickupMonthHeaderName"_s).toStdString();
    snap(u"calendar-next-month"_s);

    // Pulled down at its first day as the older lists are: 59 points ask for nothing, 60 load again, and the
    // gap above the first day notes the last load.
    QMetaObject::invokeMethod(item(u"autoPickupMonths"_s), "positionViewAtBeginning");
    ASSERT_NO_FATAL_FAILURE(pullsFromSixtyPoints(u"autoPickupMonths"_s));

    // The list clears the header; the calendar shown again starts at its first month.
    ASSERT_NO_FATAL_FAILURE(chooseSegment(1));
    EXPECT_EQ(textOf(u"autoPickupMonthHeaderName"_s), QString());
    ASSERT_NO_FATAL_FAILURE(chooseSegment(0));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return textOf(u"autoPickupMonthHeaderName"_s) == english.monthName(today.month()); }, 10000))
        << textOf(u"autoPickupMonthHeaderName"_s).toStdString();
    EXPECT_LE(item(u"autoPickupMonths"_s)->property("contentY").toDouble(), 1.0) << "back at the first day";
}

// A rule's details name each value for the accessibility tools; pulled down, the list reloads, notes the
// load in its header and, on a tablet, opens its first rule beside it again.
TEST_P(AutoPickupScreens, TheDetailsNameTheirValuesAndAPullReloadsTheList)
{
    ASSERT_NO_FATAL_FAILURE(openAutoPickup());
    if (model->isPad())
        ASSERT_NO_FATAL_FAILURE(chooseSegment(1));
    ASSERT_TRUE(shows(u"autoPickupReleaseTableView"_s));
    const AutoPickupListRow rule = model->list()->rowModel().items().at(0);
    if (!model->isPad())
        tapWhenShown(u"autoPickupRow_0"_s);
    ASSERT_TRUE(shows(u"dateValueLabel"_s));
    EXPECT_EQ(textOf(u"dateValueLabel"_s), rule.dateText);
    EXPECT_EQ(textOf(u"shiftValueLabel"_s), rule.shiftText);
    EXPECT_EQ(textOf(u"schedulesValueLabel"_s), u"Any"_s);
    for (const QString &name : {u"jobsValueLabel"_s, u"locationsValueLabel"_s, u"employeesValueLabel"_s})
        EXPECT_TRUE(shows(name)) << name.toStdString();
    EXPECT_TRUE(textOf(u"bufferValueLabel"_s).contains(u"2"_s)) << textOf(u"bufferValueLabel"_s).toStdString();
    if (model->isPad()) {
        // Editing mode takes the details away; Done leaves them closed.
        tapWhenShown(u"autoPickupEditButton"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return model->list()->editing(); }, 5000));
        tapWhenShown(u"autoPickupEditButton"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !model->list()->editing(); }, 5000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !model->detail()->detailShown(); }, 5000));
    } else {
        tapWhenShown(u"autoPickupDetailClose"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !model->detail()->detailShown(); }, 5000));
    }
    QTest::qWait(450);
    ASSERT_NO_FATAL_FAILURE(pullsFromSixtyPoints(u"autoPickupReleaseTableView"_s));
    if (model->isPad()) {
        EXPECT_TRUE(shows(u"autoPickupDetailBeside"_s)) << "the first rule beside the list";
        EXPECT_EQ(model->detailTradeId(), rule.tradeId);
        // Upright, the details keep their 483 points beside the list and move aside as the list is tapped; a
        // tap on a rule brings them back with that rule, and in editing mode the row's tap only chooses it.
        QQuickItem *screen = item(u"autoPickupModuleScreen"_s);
        RevealContainer *inner = nullptr;
        ASSERT_NO_FATAL_FAILURE(turnUpright(screen, u"autoPickupMasterDetail"_s, inner));
        RevealContainer *menu = graph->sideMenu()->revealViewController();
        QQuickItem *detailArea = item(u"masterDetailDetail"_s);
        ASSERT_TRUE(detailArea);
        const qreal beside = screen->width() - 483;
        const qreal aside = 2 * beside;
        const auto detailStopsAt = [&](qreal x) {
            return QTest::qWaitFor(
                [&] { return !inner->isMoving() && qAbs(detailArea->mapToItem(screen, QPointF(0, 0)).x() - x) < 0.5; },
                5000);
        };
        // A tap on the details brings them beside the list.
        tapWhenDrawn(detailArea, QPointF(40, detailArea->height() - 40));
        ASSERT_TRUE(detailStopsAt(beside)) << "the details are not beside the list";
        EXPECT_EQ(model->detailTradeId(), rule.tradeId);

        tapWhenShown(u"autoPickupEditButton"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return model->list()->editing(); }, 5000));
        tapWhenShown(u"autoPickupRow_0"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return model->list()->rowModel().items().at(0).chosen; }, 5000));
        // Longer than the list's own tap waits.
        QTest::qWait(300);
        EXPECT_TRUE(detailStopsAt(beside)) << "choosing a row widens the list";
        EXPECT_TRUE(item(u"autoPickupDeleteChosen"_s)->isEnabled());
        tapWhenShown(u"autoPickupEditButton"_s);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return !model->list()->editing() && !model->detail()->detailShown(); }, 5000));

        // A tap on the list below its rows widens it; a tap on the rule brings the details back, showing it.
        QQuickItem *table = item(u"autoPickupReleaseTableView"_s);
        tapWhenDrawn(table, QPointF(table->width() / 2, table->height() - 40));
        EXPECT_TRUE(detailStopsAt(aside)) << "the list does not widen";
        EXPECT_TRUE(menu->isAt(RevealContainer::Position::Resting));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !model->isMasterViewTapPending(); }, 5000));
        tapWhenShown(u"autoPickupRow_0"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return model->detailTradeId() == rule.tradeId; }, 5000));
        QTest::qWait(300);
        EXPECT_TRUE(detailStopsAt(beside)) << "the rule's tap leaves the details aside";
        EXPECT_TRUE(inner->isAt(RevealContainer::Position::Resting));
        EXPECT_TRUE(menu->isAt(RevealContainer::Position::Resting));
        ASSERT_TRUE(shows(u"dateValueLabel"_s));
        EXPECT_EQ(textOf(u"dateValueLabel"_s), rule.dateText);
        EXPECT_EQ(textOf(u"shiftValueLabel"_s), rule.shiftText);
        snap(u"upright"_s);
    } else {
        EXPECT_FALSE(model->detail()->detailShown()) << "a phone opens nothing";
    }
}

// The form's header writes its window as two date lines, the name grey over a darker day; the chosen
// shifts are named over the chooser, whose reset is offered once some shift applies only after a time.
TEST_P(AutoPickupScreens, TheFormWritesItsWindowAndOffersTheResetOnceATimeIsSet)
{
    ASSERT_NO_FATAL_FAILURE(openAutoPickup());
    tapWhenShown(u"autoPickupAddButton"_s);
    ASSERT_TRUE(shows(createItem(1)));
    if (model->isPad()) {
        // A popover: titled, the shared popover menu 320 wide and 44 a kind, closed by a tap beside it.
        EXPECT_TRUE(shows(u"autoPickupCreateMenuTitle"_s));
        EXPECT_FALSE(item(u"autoPickupCreateItem_2"_s));
        ASSERT_TRUE(item(u"popoverMenu"_s));
        EXPECT_EQ(item(u"popoverMenu"_s)->width(), 320);
        EXPECT_EQ(item(u"popoverMenu"_s)->height(), 88);
        EXPECT_EQ(item(createItem(0))->property("text").toString(),
            QCoreApplication::translate("Localizable", "CreateAutoPickup"));
    } else {
        // An action sheet: no title, and Cancel.
        EXPECT_FALSE(visibleNow(u"autoPickupCreateMenuTitle"_s));
        EXPECT_TRUE(shows(u"autoPickupCreateItem_2"_s));
    }
    tapWhenShown(createItem(0));
    ASSERT_TRUE(shows(u"autoPickupForm"_s));
    const QDate first = std::max(kv::test::testToday(QTimeZone::systemTimeZone()), kv::test::testToday());
    const QDate last = kv::test::testToday(QTimeZone::systemTimeZone()).addDays(29);
    EXPECT_EQ(textOf(u"autoPickupFormWindowName_0"_s), u"Earliest trade date: "_s);
    EXPECT_EQ(textOf(u"autoPickupFormWindowDate_0"_s), first.toString(u"M/d/yy"_s));
    EXPECT_EQ(textOf(u"autoPickupFormWindowName_1"_s), u"Latest trade date: "_s);
    EXPECT_EQ(textOf(u"autoPickupFormWindowDate_1"_s), last.toString(u"M/d/yy"_s));
    ASSERT_TRUE(item(u"autoPickupFormWindowName_0"_s) && item(u"autoPickupFormWindowDate_0"_s));
    EXPECT_EQ(
        item(u"autoPickupFormWindowName_0"_s)->property("color").value<QColor>(), QColor::fromRgbF(0.4f, 0.4f, 0.4f));
    EXPECT_EQ(item(u"autoPickupFormWindowDate_0"_s)->property("color").value<QColor>(),
        QColor::fromRgbF(2.f / 15, 2.f / 15, 2.f / 15));
    for (const QString &line : {u"autoPickupFormWindowName_0"_s, u"autoPickupFormWindowDate_0"_s}) {
        ASSERT_TRUE(item(line)) << line.toStdString();
        EXPECT_EQ(item(line)->property("font").value<QFont>().pixelSize(), 11) << line.toStdString();
    }
    // The buffer row: "2 Hours" for a pick-up; a tap opens its choices on that one, a second closes them.
    ASSERT_TRUE(shows(u"autoPickupFormBuffer"_s));
    EXPECT_TRUE(showsText(item(u"autoPickupFormBuffer"_s), u"2 Hours"_s));
    EXPECT_FALSE(visibleNow(u"autoPickupBuffer_1"_s));
    tapWhenShown(u"autoPickupFormBuffer"_s);
    ASSERT_TRUE(shows(u"autoPickupBuffer_1"_s));
    EXPECT_EQ(model->form()->formBufferIndex(), 1);
    tapWhenShown(u"autoPickupFormBuffer"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !visibleNow(u"autoPickupBuffer_1"_s); }, 5000));

    // The date chooser is limited to the window, and says so.
    tapWhenShown(u"autoPickupFormDate"_s);
    ASSERT_TRUE(shows(u"autoPickupDatePicker"_s));
    EXPECT_EQ(textOf(u"autoPickupDateWindow_0"_s), u"Earliest trade date: "_s + first.toString(u"M/d/yy"_s));
    EXPECT_EQ(textOf(u"autoPickupDateWindow_1"_s), u"Latest trade date: "_s + last.toString(u"M/d/yy"_s));
    tapWhenShown(u"datePickerCancelButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !visibleNow(u"autoPickupDatePicker"_s); }, 5000));
    EXPECT_EQ(textOf(u"autoPickupFormShifts"_s), u"Opening, Mid, Closing"_s);
    tapWhenShown(u"autoPickupShift_2"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return textOf(u"autoPickupFormShifts"_s) == u"Opening, Mid"_s; }, 5000));

    EXPECT_FALSE(visibleNow(u"autoPickupResetTimes"_s)) << "every shift at any time";
    tapWhenShown(u"autoPickupShiftTime_0"_s);
    ASSERT_TRUE(shows(u"autoPickupTimeDone"_s));
    // The kit's wheels, turned by the keyboard from noon: two hours down, a quarter down, each read with what it
    // chooses; the hours go round past midnight and back; Done takes them.
    struct Turn {
        QString wheel;
        int lines; // down; negative: up
        QString read;
    };
    for (const Turn &turn :
        {Turn{u"autoPickupTimeHours"_s, 2, u"Hours, 14"_s}, Turn{u"autoPickupTimeMinutes"_s, 1, u"Minutes, 15"_s},
            Turn{u"autoPickupTimeHours"_s, 10, u"Hours, 0"_s}, Turn{u"autoPickupTimeHours"_s, -10, u"Hours, 14"_s}}) {
        ASSERT_TRUE(shows(turn.wheel)) << turn.wheel.toStdString();
        item(turn.wheel)->forceActiveFocus();
        for (int line = 0; line < std::abs(turn.lines); ++line)
            QTest::keyClick(window, turn.lines > 0 ? Qt::Key_Down : Qt::Key_Up);
        // A screen reader meets the kit's wheel by the view around it, which takes its steps.
        QQuickItem *view = item(turn.wheel)->parentItem();
        EXPECT_TRUE(QTest::qWaitFor([&] { return test::readAsScreenReader(view).name == turn.read; }))
            << test::readAsScreenReader(view).name.toStdString();
    }
    tapWhenShown(u"autoPickupTimeDone"_s);
    ASSERT_TRUE(shows(u"autoPickupResetTimes"_s)) << "a shift only after a time";
    EXPECT_EQ(model->form()->formSpecials().values(), QStringList{u"2:15 PM"_s});
    snap(u"form-time-set"_s);
    tapWhenShown(u"autoPickupResetTimes"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !visibleNow(u"autoPickupResetTimes"_s); }, 5000));
    EXPECT_TRUE(model->form()->formSpecials().isEmpty());

    // Cancel: a phone's form goes; a tablet's leaves the create menu's popover, until the user closes it.
    tapWhenShown(u"autoPickupFormCancel"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model->form()->formShown(); }, 5000));
    if (model->isPad()) {
        EXPECT_TRUE(shows(u"autoPickupCreateMenuTitle"_s));
        EXPECT_TRUE(model->createMenuShown());
    } else {
        QTest::qWait(300);
        EXPECT_FALSE(model->createMenuShown());
    }
}

// A deletion the server refuses leaves the rule: a tablet keeps it beside the list, a phone's details close.
TEST_P(AutoPickupScreens, ARefusedDeletionFromTheDetailsKeepsTheRule)
{
    ASSERT_NO_FATAL_FAILURE(openAutoPickup([&] {
        server.addRoute(
            testserver::Method::Delete, u"/kv/rest/autorequests/{id}/"_s,
            [](const testserver::Request &) {
                return testserver::Response::xml(
                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><envelope><success>false</success>"
                    "<message>Not now</message></envelope>");
            },
            testserver::TestServer::Access::Protected);
    }));
    if (model->isPad())
        ASSERT_NO_FATAL_FAILURE(chooseSegment(1));
    const qint64 rule = model->list()->rowModel().items().at(0).tradeId;
    if (!model->isPad())
        tapWhenShown(u"autoPickupRow_0"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->detailTradeId() == rule; }, 5000));
    tapWhenShown(u"autoPickupDeleteButton"_s);
    ASSERT_TRUE(shows(u"alertButton_0"_s));
    tap(u"alertButton_0"_s);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return sent("DELETE").size() == 1 && !model->list()->deleteRequest()->isBusy(); }, 20000));
    QTest::qWait(300);
    ASSERT_EQ(model->list()->rowModel().items().size(), 1) << "the rule stays";
    if (model->isPad()) {
        EXPECT_EQ(model->detailTradeId(), rule) << "beside the list";
        EXPECT_TRUE(model->list()->rowModel().items().at(0).shown);
    } else {
        EXPECT_FALSE(model->detail()->detailShown());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Devices, AutoPickupScreens, testing::Values(test::phoneLayout, test::tabletLayout), test::screenLayoutName);

} // namespace
} // namespace kv
