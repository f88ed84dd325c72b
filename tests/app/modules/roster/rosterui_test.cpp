// Drives the real app offscreen against the demo store: the demo manager signs in, opens the roster from
// the side menu and finds today's store day with its schedules, day parts, house shift, minor, shift note,
// day note and a schedule not yet posted; then searches, opens a row and its note, and filters by a day
// part. Phone and tablet, with pictures.
#include "app/modules/myschedule/demosignin.h"
#include "main/appgraph.h"

#include "login/authenticationviewcontroller.h"
#include "roster/rosterfiltercontroller.h"
#include "roster/rosterfilterform.h"
#include "shifteditor/employeechooser.h"
#include "roster/rosterlistmodel.h"
#include "roster/rostermodel.h"
#include "roster/rostermasterlistviewcontroller.h"
#include "roster/rostershiftnotecontroller.h"
#include "shell/contacts/contactactionsservice.h"
#include "shell/navigation/stackviewnavigator.h"
#include "shell/registry/registry.h"

#include "mobilecore/util/analyticslogger.h"
#include "testserver/routes/authdirectory.h"
#include "testserver/routes/demoroutes.h"
#include "testserver/routes/demoshifts.h"
#include "testserver/routes/demostate.h"
#include "testserver/routes/routes.h"
#include "testserver/testserver.h"
#include "uicomponents/alerts/alertpresenter.h"
#include "uicomponents/scrolling/kvrefreshviewmodel.h"
#include "uicomponents/theme/uifont.h"
#include "uicore/reveal/revealcontainer.h"
#include "uicore/reveal/revealrearviewcontroller.h"

#include "app/support/runningapp.h"
#include "app/support/pageviews.h"
#include "kvkit/uicomponents/quickscene.h"
#include "support/screenlayouts.h"

#include <QFont>
#include <QJsonArray>
#include <QTimeZone>
#include <QLocale>
#include <QJsonObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

Q_IMPORT_QML_PLUGIN(Kelvaro_UIComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_UICorePlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_LoginPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_MySchedulePlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_RosterPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_ShiftEditorPlugin)

using namespace Qt::StringLiterals;

namespace kv {
namespace {

constexpr int rosterModule = 24;

class RosterScreen : public testing::TestWithParam<test::ScreenLayout> {
protected:
    void SetUp() override
    {
        testserver::registerDefaultRoutes(server);
        testserver::registerDemoRoutes(server);
        ASSERT_TRUE(server.listen());
        ASSERT_TRUE(app.start(server, u"roster-"_s + QString::fromLatin1(GetParam().name), GetParam().idiom));
        ASSERT_TRUE(app.loaded());
        graph = app.graph();
        window = app.window();
    }

    void TearDown() override { app.stop(); }

    /** The shown item of that name (a screen on its way out may hold a hidden one of the same name). */
    QQuickItem *item(const QString &objectName) const
    {
        QQuickItem *hidden = nullptr;
        std::function<QQuickItem *(QQuickItem *)> visit = [&](QQuickItem *at) -> QQuickItem * {
            for (QQuickItem *child : at->childItems()) {
                if (child->objectName() == objectName) {
                    if (child->isVisible())
                        return child;
                    if (!hidden)
                        hidden = child;
                }
                if (QQuickItem *found = visit(child))
                    return found;
            }
            return nullptr;
        };
        QQuickItem *shown = visit(window->contentItem());
        return shown ? shown : hidden;
    }

    bool shows(const QString &objectName, int timeoutMs = 10000) const
    {
        return QTest::qWaitFor(
            [&] {
                QQuickItem *found = item(objectName);
                return found && found->isVisible() && found->height() > 0;
            },
            timeoutMs);
    }

    bool gone(const QString &objectName, int timeoutMs = 10000) const
    {
        return QTest::qWaitFor(
            [&] {
                QQuickItem *found = item(objectName);
                return !found || !found->isVisible();
            },
            timeoutMs);
    }

    void tap(const QString &objectName)
    {
        QQuickItem *target = item(objectName);
        ASSERT_TRUE(target) << objectName.toStdString();
        test::tap(window, target);
    }

    /**
     * A finger draws the list up until the named item is wholly inside it (a day with more shifts puts a row
     * below the fold); false when it never got there.
     */
    [[nodiscard]] bool scrollIntoList(const QString &objectName)
    {
        QQuickItem *list = item(u"rosterList"_s);
        if (!list)
            return false;
        for (int drag = 0; drag < 10; ++drag) {
            if (QQuickItem *target = item(objectName); target && target->isVisible()) {
                const QPointF top = target->mapToItem(list, QPointF(0, 0));
                if (top.y() >= 0 && top.y() + target->height() <= list->height())
                    return true;
            }
            if (!test::dragUp(window, list, 200))
                return false;
        }
        return false;
    }

    /**
     * A finger moves the list, up or down as the named item lies, until it is wholly inside the list; false
     * when it never got there.
     */
    [[nodiscard]] bool bringIntoList(const QString &objectName)
    {
        QQuickItem *list = item(u"rosterList"_s);
        if (!list)
            return false;
        for (int drag = 0; drag < 12; ++drag) {
            int dy = -200; // towards later rows
            if (QQuickItem *target = item(objectName); target && target->isVisible()) {
                const QPointF top = target->mapToItem(list, QPointF(0, 0));
                if (top.y() >= 0 && top.y() + target->height() <= list->height())
                    return true;
                if (top.y() < 0)
                    dy = 200;
            }
            const QPoint from = list->mapToScene(QPointF(list->width() / 2, list->height() / 2)).toPoint();
            QTest::mousePress(window, Qt::LeftButton, {}, from);
            for (int step = 1; step <= 10; ++step)
                QTest::mouseMove(window, from + QPoint(0, step * dy / 10), 16);
            QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(0, dy), 16);
            QTest::qWait(600); // the list comes to rest
        }
        return false;
    }

    void type(const QString &fieldName, const QString &text)
    {
        // The search field is the list's first row: made once the list is.
        ASSERT_TRUE(shows(fieldName)) << fieldName.toStdString();
        QQuickItem *field = item(fieldName);
        field->forceActiveFocus();
        for (const QChar c : text)
            QTest::keyClick(window, c.toLatin1());
    }

    void picture(const QString &name)
    {
        QTest::qWait(400); // animations settle
        ASSERT_TRUE(app.saveScreenshot(u"roster"_s, name + u"-"_s + QString::fromLatin1(GetParam().name)));
    }

    /** The rows the list holds now, by shift id. */
    QList<qint64> rows() const
    {
        QList<qint64> ids;
        if (!ctl())
            return ids;
        for (const auto &e : ctl()->listModel()->entries())
            if (e.kind == RosterListModel::Kind::Row)
                ids << e.shiftId;
        return ids;
    }

    /** The names on the list's rows now. */
    QStringList rowNames() const { return headings(RosterListModel::Kind::Row); }

    QStringList headings(RosterListModel::Kind kind) const
    {
        QStringList out;
        for (const auto &e : ctl()->listModel()->entries())
            if (e.kind == kind)
                out << e.title;
        return out;
    }

    void setMenuOpen(RevealContainer *container, bool open)
    {
        // The button is ignored while the front moves.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !container->isMoving(); }, 5000));
        const auto target = open ? RevealContainer::Position::Open : RevealContainer::Position::Resting;
        if (container->isAt(target))
            return;
        ASSERT_TRUE(shows(u"MagicMenuButton"_s));
        tap(u"MagicMenuButton"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return container->isAt(target); }, 20000));
    }

    void openRoster()
    {
        AuthenticationViewController *login = graph->login();
        ASSERT_TRUE(login);
        ASSERT_TRUE(QTest::qWaitFor([&] { return login->formVisible() && !login->splashVisible(); }, 5000));
        ASSERT_TRUE(shows(u"usernameTextField"_s));
        type(u"usernameTextField"_s, u"maria.manager"_s);
        type(u"passwordTextField"_s, u"Harbour-Demo-1"_s);
        tap(u"loginButton"_s);
        AlertPresenter &alerts = graph->alertPresenter();
        ASSERT_TRUE(test::waitPastDemoStoreChooser(
            window, [&] { return graph->navigator().depth() == 1 && graph->sideMenu(); }))
            << alerts.title().toStdString() << " / " << alerts.message().toStdString();
        RevealRearViewController *menu = graph->sideMenu();
        RevealContainer *container = menu->revealViewController();
        ASSERT_TRUE(QTest::qWaitFor([&] { return container->isAt(RevealContainer::Position::Resting); }, 8000));
        QQuickItem *stack = item(u"rootStack"_s);
        ASSERT_TRUE(stack);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !stack->property("busy").toBool(); }, 30000));
        ASSERT_NO_FATAL_FAILURE(setMenuOpen(container, true));
        ASSERT_TRUE(shows(u"sideMenuRow_%1"_s.arg(rosterModule)));
        tap(u"sideMenuRow_%1"_s.arg(rosterModule));
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu->selectedModuleId() == rosterModule; }, 5000));
        ASSERT_NO_FATAL_FAILURE(setMenuOpen(container, false));
        ASSERT_TRUE(shows(u"rosterModuleScreen"_s));
        QQuickItem *screen = item(u"rosterModuleScreen"_s);
        ASSERT_TRUE(screen && ctl());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !ctl()->loading() && !rows().isEmpty(); }, 20000))
            << "loading " << ctl()->loading() << " entries " << ctl()->listModel()->rowCount() << " error "
            << ctl()->moduleLoadDataError().value_or(u"none"_s).toStdString() << " loaded " << ctl()->isViewLoaded();
        EXPECT_FALSE(ctl()->includeErrorNode());
    }

    testserver::TestServer server;
    test::RunningApp app;
    AppGraph *graph = nullptr;
    QQuickWindow *window = nullptr;

    /** The controller of the roster screen on show; none while there is none. */
    RosterMasterListViewController *ctl() const
    {
        QQuickItem *screen = item(u"rosterModuleScreen"_s);
        return screen ? screen->property("controller").value<RosterMasterListViewController *>() : nullptr;
    }
};

TEST_P(RosterScreen, TheManagersDayWithSearchAnOpenRowItsNoteAndAFilter)
{
    ASSERT_NO_FATAL_FAILURE(openRoster());
    EXPECT_TRUE(ctl()->dateTitle().endsWith(u" - Today"_s)) << ctl()->dateTitle().toStdString();
    // Today's additions of the demo roster: every schedule, day part and kind of row.
    for (const qint64 id : {890001, 890002, 890003, 890004, 890005, 890006})
        EXPECT_TRUE(rows().contains(id)) << id;
    const QStringList schedules = headings(RosterListModel::Kind::Schedule);
    EXPECT_TRUE(
        schedules.contains(u"Café"_s) && schedules.contains(u"Stockroom"_s) && schedules.contains(u"Front of Store"_s))
        << schedules.join(u", "_s).toStdString();
    EXPECT_EQ(headings(RosterListModel::Kind::DayPart), (QStringList{u"Morning"_s, u"Midday"_s, u"Evening"_s}));
    EXPECT_TRUE(shows(u"rosterDayNotesHeader"_s));
    EXPECT_TRUE(shows(u"rosterEntry row:890003"_s)) << "the house shift";
    EXPECT_TRUE(item(u"rosterDateHeader"_s)->isVisible());
    ASSERT_TRUE(shows(u"rosterDayPartTitle"_s));
    EXPECT_EQ(item(u"rosterDayPartTitle"_s)->property("font").value<QFont>().weight(), QFont::Normal);
    picture(u"day"_s);

    // The day note opens under its header.
    tap(u"rosterDayNotesHeader"_s);
    ASSERT_TRUE(shows(u"rosterEntry note:9901"_s));
    picture(u"daynote"_s);
    tap(u"rosterDayNotesHeader"_s);
    ASSERT_TRUE(gone(u"rosterEntry note:9901"_s));

    // Search: part of a name, any case; the notes stay on top. Every row left is Lena's: the roster's own,
    // and on the demo store's Wednesdays her shift there too.
    type(u"searchBarField"_s, u"LENA"_s);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return rows().contains(890002) && rowNames().filter(u"Lena"_s) == rowNames(); }, 5000))
        << rowNames().join(u", "_s).toStdString();
    EXPECT_TRUE(shows(u"rosterDayNotesHeader"_s));
    picture(u"search"_s);

    // Lena's row opens her shifts of the day with the note, and the note its own screen.
    ASSERT_TRUE(shows(u"rosterRow 890002"_s));
    // A finger on the row leaves it as it is drawn; lifting it opens the row.
    {
        QQuickItem *lenaRow = item(u"rosterRow 890002"_s);
        const QPoint at = lenaRow->mapToScene(QPointF(lenaRow->width() / 2, lenaRow->height() / 2)).toPoint();
        QTest::mousePress(window, Qt::LeftButton, {}, at);
        QTest::qWait(50);
        EXPECT_EQ(lenaRow->property("color").value<QColor>(), QColor(Qt::white)) << "no selection drawn";
        QTest::mouseRelease(window, Qt::LeftButton, {}, at, 16);
    }
    ASSERT_TRUE(shows(u"rosterOtherShift 890002"_s));
    ASSERT_TRUE(shows(u"rosterCallButton"_s));
    // The contact strip points up at the row; every shift of the day closes with its line, the last too.
    EXPECT_TRUE(shows(u"rosterContactArrow"_s));
    EXPECT_TRUE(shows(u"rosterOtherShiftSeparator 890002"_s));
    // The note is cut to two lines with "View More" where it does not fit (the phone's width), which opens
    // the whole note.
    ASSERT_TRUE(shows(u"rosterOtherShiftNote 890002"_s));
    picture(u"expanded"_s);
    if (GetParam().idiom == UserInterfaceIdiom::phone) {
        // A tap on the cut note itself opens it too.
        tap(u"rosterOtherShiftNote 890002"_s);
        ASSERT_TRUE(shows(u"rosterShiftNotePage"_s));
        EXPECT_FALSE(ctl()->shiftEditor()) << "the tap on the note stops there, short of the shift beneath";
        tap(u"rosterShiftNoteCloseButton"_s);
        ASSERT_TRUE(gone(u"rosterShiftNotePage"_s));
        ASSERT_TRUE(shows(u"rosterViewMore 890002"_s));
        tap(u"rosterViewMore 890002"_s);
        ASSERT_TRUE(shows(u"rosterShiftNotePage"_s));
        EXPECT_EQ(ctl()->shiftNote()->noteEmployee(), u"Lena Hoffmann"_s);
        EXPECT_TRUE(ctl()->shiftNote()->noteText().startsWith(u"Cover the espresso bar"_s));
        // Read only, in the roster's 13-point note text.
        QQuickItem *text = item(u"rosterShiftNoteText"_s);
        ASSERT_TRUE(text);
        EXPECT_TRUE(text->property("readOnly").toBool());
        EXPECT_EQ(text->property("font").value<QFont>().pixelSize(), 13);
        picture(u"note"_s);
        tap(u"rosterShiftNoteCloseButton"_s);
        ASSERT_TRUE(gone(u"rosterShiftNotePage"_s));
    }

    // Clearing the search brings the day back; the filter narrows it to the evening. The taps on the list
    // put the keyboard away: the field is tapped again for its clear button.
    EXPECT_FALSE(shows(u"searchBarClearButton"_s, 500)) << "the row's tap ended the search's editing";
    ASSERT_TRUE(shows(u"rosterSearchBar"_s));
    test::tap(window, test::findItem(item(u"rosterSearchBar"_s), u"searchBarField"_s));
    ASSERT_TRUE(shows(u"searchBarClearButton"_s));
    tap(u"searchBarClearButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rows().size() > 5; }, 5000));
    ASSERT_TRUE(shows(u"rosterFilterButton"_s));
    tap(u"rosterFilterButton"_s);
    ASSERT_TRUE(shows(u"rosterFilterOption Evening"_s));
    tap(u"rosterFilterOption Evening"_s);
    picture(u"filterform"_s);
    tap(u"rosterFilterDoneButton"_s);
    ASSERT_TRUE(gone(u"rosterFilterPage"_s));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return headings(RosterListModel::Kind::DayPart) == QStringList{u"Evening"_s}; }, 10000));
    EXPECT_TRUE(ctl()->filterApplied());
    EXPECT_TRUE(rows().contains(890005) && !rows().contains(890001));
    picture(u"filtered"_s);

    // Back to the whole day: the reset asks first, over the form.
    tap(u"rosterFilterButton"_s);
    ASSERT_TRUE(shows(u"rosterFilterResetButton"_s));
    tap(u"rosterFilterResetButton"_s);
    QQuickItem *form = item(u"rosterFilterPage"_s);
    ASSERT_TRUE(form);
    const auto questionButton = [&](int index) -> QQuickItem * {
        QQuickItem *button = item(u"alertButton_%1"_s.arg(index));
        return button && button->isVisible() ? button : nullptr;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return questionButton(0) != nullptr; }, 5000)) << "Reset the filter?";
    EXPECT_EQ(ctl()->filter()->form()->alerts()->title(), u"Reset the filter?"_s);
    EXPECT_EQ(ctl()->filter()->form()->alerts()->buttonTitles(), (QStringList{u"Reset"_s, u"Cancel"_s}));
    picture(u"filterreset"_s);
    test::tap(window, questionButton(0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return questionButton(0) == nullptr; }, 5000));
    tap(u"rosterFilterDoneButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return headings(RosterListModel::Kind::DayPart).size() == 3; }, 10000));
    EXPECT_FALSE(ctl()->filterApplied());
    // No tap of this walk reached the side menu beneath the front.
    EXPECT_TRUE(shows(u"rosterModuleScreen"_s));
}

// The list's own controls answer the keyboard and a screen reader as a tap does: the day notes' header
// (Space opens the notes, the reader's press closes them), a row's contact buttons (each reached by Tab
// unless it is unavailable, and read as such) and a shift's pencil (Return opens the shift form).
TEST_P(RosterScreen, TheListsControlsAnswerTheKeyboardAndAScreenReader)
{
    ASSERT_NO_FATAL_FAILURE(openRoster());
    ASSERT_TRUE(shows(u"rosterDayNotesHeader"_s));
    ASSERT_TRUE(test::tabTo(window, item(u"rosterDayNotesHeader"_s)));
    QTest::keyClick(window, Qt::Key_Space);
    ASSERT_TRUE(shows(u"rosterEntry note:9901"_s)) << "Space opens the notes";
    const test::ScreenReaderView header = test::readAsScreenReader(item(u"rosterDayNotesHeader"_s));
    EXPECT_EQ(header.role, QAccessible::Button);
    EXPECT_FALSE(header.name.isEmpty());
    ASSERT_TRUE(test::pressAsScreenReader(item(u"rosterDayNotesHeader"_s)));
    ASSERT_TRUE(gone(u"rosterEntry note:9901"_s)) << "the reader's press closes them";

    ASSERT_TRUE(shows(u"rosterRow 890002"_s));
    ASSERT_TRUE(scrollIntoList(u"rosterRow 890002"_s));
    tap(u"rosterRow 890002"_s);
    ASSERT_TRUE(shows(u"rosterCallButton"_s));
    const struct {
        QString name;
        QString spoken;
    } contacts[] = {
        {u"rosterCallButton"_s, u"Call"_s},
        {u"rosterTextButton"_s, u"Text"_s},
        {u"rosterEmailButton"_s, u"Email"_s},
        {u"rosterMessageButton"_s, u"Message"_s},
    };
    for (const auto &contact : contacts) {
        QQuickItem *button = item(contact.name);
        ASSERT_TRUE(button) << contact.name.toStdString();
        const test::ScreenReaderView read = test::readAsScreenReader(button);
        EXPECT_EQ(read.role, QAccessible::Button) << contact.name.toStdString();
        EXPECT_EQ(read.name, contact.spoken);
        EXPECT_EQ(read.unavailable, !button->isEnabled()) << contact.name.toStdString();
        if (button->isEnabled())
            EXPECT_TRUE(test::tabTo(window, button, 80)) << contact.name.toStdString() << " is reached by Tab";
    }

    ASSERT_TRUE(shows(u"rosterOtherShiftButton 890002"_s));
    ASSERT_TRUE(test::tabTo(window, item(u"rosterOtherShiftButton 890002"_s), 80));
    EXPECT_TRUE(test::readAsScreenReader(item(u"rosterOtherShiftButton 890002"_s)).name.startsWith(u"Edit Shift, "_s));
    QTest::keyClick(window, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctl()->shiftEditor() != nullptr; }, 10000)) << "Return opens the form";
}

// A row opened comes to the list's middle; a tap anywhere on one of the employee's shifts opens the form on
// it (the pencil only marks it), and in the stockroom's schedule, whose changes wait to be posted, says so
// instead.
TEST_P(RosterScreen, ATapOnAnEmployeesShiftEditsItOrSaysItsScheduleIsPending)
{
    ASSERT_NO_FATAL_FAILURE(openRoster());
    QQuickItem *list = item(u"rosterList"_s);
    ASSERT_TRUE(list);
    // Sam's stockroom row, drawn into the list's lower half first.
    ASSERT_TRUE(scrollIntoList(u"rosterRow 890005"_s));
    const auto rowCentre = [&] {
        QQuickItem *row = item(u"rosterRow 890005"_s);
        return row ? row->mapToItem(list, QPointF(0, row->height() / 2)).y() : -1.0;
    };
    const auto atAnEnd = [&] {
        const qreal y = list->property("contentY").toReal();
        const qreal origin = list->property("originY").toReal();
        return y <= origin + 1
            || y + list->height()
            >= origin + list->property("contentHeight").toReal() + list->property("bottomMargin").toReal() - 1;
    };
    const qreal middle = list->height() / 2;
    const qreal before = rowCentre();
    tap(u"rosterRow 890005"_s);
    ASSERT_TRUE(shows(u"rosterOtherShiftButton 890005"_s));
    const QObject *centring = list->findChild<QObject *>(u"rosterListCentring"_s);
    ASSERT_TRUE(centring);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !centring->property("running").toBool(); }, 3000));
    QTest::qWait(50);
    // In the middle, or as near it as the list's end lets it come.
    const qreal after = rowCentre();
    EXPECT_TRUE(
        std::abs(after - middle) < 2 || (atAnEnd() && std::abs(after - middle) + 20 < std::abs(before - middle)))
        << "row centre " << before << " then " << after << " in " << list->height();
    picture(u"opened"_s);

    // A tap on the shift's text, clear of the pencil: the stockroom waits to be posted.
    ASSERT_TRUE(shows(u"rosterEditShift 890005"_s));
    QQuickItem *sams = item(u"rosterOtherShiftButton 890005"_s);
    test::tap(window, sams, QPointF(sams->width() - 20, sams->height() / 2));
    const auto alertMessage = [&]() -> QQuickItem * {
        QQuickItem *message = item(u"alertMessage"_s);
        return message && message->isVisible() ? message : nullptr;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return alertMessage() != nullptr; }, 5000)) << "the pending schedule's alert";
    EXPECT_TRUE(alertMessage()->property("text").toString().contains(u"Stockroom"_s))
        << alertMessage()->property("text").toString().toStdString();
    EXPECT_FALSE(ctl()->shiftEditor());
    picture(u"pendingedit"_s);
    QQuickItem *ok = item(u"alertButton_0"_s);
    ASSERT_TRUE(ok);
    test::tap(window, ok);
    ASSERT_TRUE(QTest::qWaitFor([&] { return alertMessage() == nullptr; }, 5000));

    // Lena's café shift, posted: the same tap opens the form titled "Edit Shift" on that shift alone.
    tap(u"rosterRow 890005"_s);
    ASSERT_TRUE(gone(u"rosterOtherShiftButton 890005"_s));
    QMetaObject::invokeMethod(list, "positionViewAtBeginning");
    ASSERT_TRUE(scrollIntoList(u"rosterRow 890002"_s));
    tap(u"rosterRow 890002"_s);
    ASSERT_TRUE(shows(u"rosterOtherShiftButton 890002"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !centring->property("running").toBool(); }, 3000));
    ASSERT_TRUE(scrollIntoList(u"rosterOtherShiftButton 890002"_s));
    QQuickItem *lenas = item(u"rosterOtherShiftButton 890002"_s);
    test::tap(window, lenas, QPointF(lenas->width() - 20, 12));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctl()->shiftEditor() != nullptr; }, 10000)) << "the form on the shift";
    EXPECT_FALSE(alertMessage());
}

// Opening the roster from the side menu logs one page view named "Roster" and asks today's week of the server.
TEST_P(RosterScreen, OpeningTheRosterLogsOnePageViewAndAsksTheServer)
{
    const auto views = test::recordPageViews(graph->registry());
    ASSERT_NO_FATAL_FAILURE(openRoster());
    EXPECT_EQ(views->pages.count(u"Roster"_s), 1) << views->pages.join(u", "_s).toStdString();
    EXPECT_TRUE(ctl()->dateTitle().endsWith(u" - Today"_s));
    const auto asked = std::ranges::count_if(
        server.requests(), [](const auto &r) { return r.path == u"/kv/rest/shifts/pending-shifts"_s; });
    EXPECT_GE(asked, 1) << "the week comes from the server";
}

// The day's list is pulled as the shell's other table lists are: an arrow turns in the gap above the rows over
// the last load's date, a finger that lifts with the rows 60 points down asks the day afresh (59 asks nothing),
// and the list settles back to its top once the answer came.
TEST_P(RosterScreen, APullOfSixtyPointsReloadsTheDayAndFiftyNineDoesNot)
{
    ASSERT_NO_FATAL_FAILURE(openRoster());
    QQuickItem *list = item(u"rosterList"_s);
    ASSERT_TRUE(list);
    ASSERT_TRUE(test::restsAtTop(list)) << "the list rests at its top";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ctl()->loading(); }, 20000));
    const auto asked = [&] {
        return std::ranges::count_if(
            server.requests(), [](const auto &r) { return r.path == u"/kv/rest/shifts/pending-shifts"_s; });
    };
    const auto arrowTurn = [&] { return test::refreshArrowTurn(window->contentItem()); };
    const auto updatedLine = [&] { return test::refreshUpdatedLine(window->contentItem()); };
    const auto before = asked();

    ASSERT_TRUE(test::pullDownBy(window, list, 59, [&] {
        EXPECT_NEAR(arrowTurn(), 180.0 * 43 / 44, 1e-6);
        EXPECT_TRUE(updatedLine().startsWith(u"Updated "_s)) << updatedLine().toStdString();
    }));
    ASSERT_TRUE(test::restsAtTop(list));
    QTest::qWait(300);
    EXPECT_EQ(asked(), before) << "59 points ask for nothing";

    ASSERT_TRUE(test::pullDownBy(window, list, 60, [&] { EXPECT_NEAR(arrowTurn(), 180.0, 1e-6); }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked() > before && !ctl()->loading(); }, 20000));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return !list->property("moving").toBool()
                && std::abs(list->property("contentY").toReal() - list->property("originY").toReal()) < 0.5;
        },
        10000))
        << "the list settles back to its top";
    EXPECT_FALSE(rows().isEmpty());
}

// The calendar button opens the date picker: Cancel changes nothing and asks nothing; a day picked by its title
// is shown from the store's midnight, asked afresh from the server.
TEST_P(RosterScreen, ThePickerShowsAPickedDayFromItsMidnightAndCancelChangesNothing)
{
    ASSERT_NO_FATAL_FAILURE(openRoster());
    const auto asked = [&] {
        qsizetype n = 0;
        for (const auto &r : server.requests())
            if (r.path == u"/kv/rest/shifts/pending-shifts"_s)
                ++n;
        return n;
    };
    const QString title = ctl()->dateTitle();
    EXPECT_EQ(item(u"rosterDateTitle"_s)->property("font").value<QFont>().pixelSize(), 18);
    const qsizetype before = asked();
    tap(u"rosterCalendarButton"_s);
    ASSERT_TRUE(shows(u"rosterDatePicker"_s));
    QTest::qWait(300); // the sheet has come to rest
    tap(u"datePickerCancelButton"_s);
    ASSERT_TRUE(gone(u"rosterDatePicker"_s));
    QTest::qWait(300);
    EXPECT_EQ(ctl()->dateTitle(), title);
    EXPECT_EQ(asked(), before) << "a cancelled picker asks for nothing";
    EXPECT_FALSE(ctl()->loading());

    // The title opens it too. The first of the month shown (the second when today is the first).
    tap(u"rosterDateTitle"_s);
    ASSERT_TRUE(shows(u"rosterDatePicker"_s));
    QTest::qWait(300);
    const QTimeZone store(ctl()->model().clientTimeZoneName().toUtf8());
    ASSERT_TRUE(store.isValid());
    const QDate today = QDateTime::fromMSecsSinceEpoch(qint64(ctl()->selectedDate().toUDate()), store).date();
    const QDate picked(today.year(), today.month(), today.day() == 1 ? 2 : 1);
    tap(u"datePickerDay_%1"_s.arg(picked.day()));
    tap(u"datePickerDoneButton"_s);
    ASSERT_TRUE(gone(u"rosterDatePicker"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ctl()->loading() && asked() > before; }, 20000));
    EXPECT_EQ(ctl()->dateTitle(), QLocale(QLocale::English).toString(picked, u"ddd, MMM d"_s));
    const QDateTime shown = QDateTime::fromMSecsSinceEpoch(qint64(ctl()->selectedDate().toUDate()), store);
    EXPECT_EQ(shown.date(), picked);
    EXPECT_EQ(shown.time(), QTime(0, 0)) << "the store's midnight";
    EXPECT_EQ(ctl()->model().selectedDateString(), picked.toString(Qt::ISODate));
    picture(u"pickedday"_s);
}

// The house shift's row opens the day's house shifts with no way to call anybody; a second row opened keeps
// the first open.
TEST_P(RosterScreen, AHouseRowOpensWithoutAContactStripAndRowsStayOpenTogether)
{
    ASSERT_NO_FATAL_FAILURE(openRoster());
    const auto entriesUnder = [&](qint64 shiftId, RosterListModel::Kind kind) {
        int n = 0;
        const QString prefix
            = kind == RosterListModel::Kind::OtherShift ? u"other:%1:"_s.arg(shiftId) : u"contact:%1"_s.arg(shiftId);
        for (const auto &e : ctl()->listModel()->entries())
            if (e.kind == kind && e.key.startsWith(prefix))
                ++n;
        return n;
    };
    ASSERT_TRUE(scrollIntoList(u"rosterRow 890003"_s));
    tap(u"rosterRow 890003"_s);
    ASSERT_TRUE(shows(u"rosterOtherShift 890003"_s));
    EXPECT_GE(entriesUnder(890003, RosterListModel::Kind::OtherShift), 1);
    EXPECT_EQ(entriesUnder(890003, RosterListModel::Kind::Contact), 0) << "a house shift has nobody to call";
    picture(u"houseopen"_s);

    QQuickItem *list = item(u"rosterList"_s);
    QMetaObject::invokeMethod(list, "positionViewAtBeginning");
    ASSERT_TRUE(scrollIntoList(u"rosterRow 890002"_s));
    tap(u"rosterRow 890002"_s);
    ASSERT_TRUE(shows(u"rosterOtherShift 890002"_s));
    EXPECT_EQ(entriesUnder(890002, RosterListModel::Kind::Contact), 1);
    EXPECT_GE(entriesUnder(890003, RosterListModel::Kind::OtherShift), 1) << "the house row stays open";
}

// The contact strip of an opened row: each button hands the service the employee's formatted number, e-mail
// address or id.
TEST_P(RosterScreen, TheContactStripsButtonsReachTheEmployee)
{
    struct Asks final : ContactActionsServiceProtocol {
        void callPhone(const std::optional<QString> &number) override
        {
            asked << u"call "_s + number.value_or(QString());
        }
        void sendSms(const std::optional<QString> &number) override { asked << u"sms "_s + number.value_or(QString()); }
        void sendEmail(const std::optional<QString> &address) override
        {
            asked << u"mail "_s + address.value_or(QString());
        }
        void sendMessage(const QString &recipient) override { asked << u"message "_s + recipient; }
        QStringList asked;
    };
    auto asks = std::make_shared<Asks>();
    Registry &registry = graph->registry();
    (void)registry.resolveOptional<ContactActionsServiceProtocol>();
    registry.registerService<Asks, ContactActionsServiceProtocol>(
        Registry::Scope::application, [asks](Resolver &) { return asks; });
    ASSERT_NO_FATAL_FAILURE(openRoster());
    std::shared_ptr<const EmployeeDTO> lena;
    for (const auto &e : *ctl()->model().data().employees)
        if (e->id == 507)
            lena = e;
    ASSERT_TRUE(lena && lena->contactNumber && lena->contactNumber->formatted);
    ASSERT_TRUE(scrollIntoList(u"rosterRow 890002"_s));
    tap(u"rosterRow 890002"_s);
    ASSERT_TRUE(shows(u"rosterCallButton"_s));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const QObject *centring = item(u"rosterList"_s)->findChild<QObject *>(u"rosterListCentring"_s);
            return centring && !centring->property("running").toBool();
        },
        3000));
    for (const QString &button :
        {u"rosterCallButton"_s, u"rosterTextButton"_s, u"rosterEmailButton"_s, u"rosterMessageButton"_s}) {
        ASSERT_TRUE(scrollIntoList(button));
        QQuickItem *control = item(button);
        ASSERT_TRUE(control && control->isEnabled()) << button.toStdString();
        tap(button);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return asks->asked.size() == 4; }, 5000))
        << asks->asked.join(u"; "_s).toStdString();
    EXPECT_EQ(asks->asked,
        (QStringList{u"call "_s + *lena->contactNumber->formatted, u"sms "_s + *lena->contactNumber->formatted,
            u"mail "_s + lena->email, u"message 507"_s}));
}

// Any tap on the screen outside the search field puts the keyboard away and keeps the text; a tap on the
// field keeps it editing.
TEST_P(RosterScreen, ATapAroundTheSearchEndsItsEditing)
{
    ASSERT_NO_FATAL_FAILURE(openRoster());
    ASSERT_TRUE(shows(u"rosterSearchBar"_s));
    QQuickItem *field = test::findItem(item(u"rosterSearchBar"_s), u"searchBarField"_s);
    ASSERT_TRUE(field);
    test::tap(window, field);
    ASSERT_TRUE(QTest::qWaitFor([&] { return field->hasActiveFocus(); }, 3000));
    QTest::keyClick(window, 'L');
    test::tap(window, field);
    QTest::qWait(100);
    EXPECT_TRUE(field->hasActiveFocus()) << "a tap on the field itself";
    // A day part's heading takes no tap of its own.
    ASSERT_TRUE(shows(u"rosterDayPartTitle"_s));
    test::tap(window, item(u"rosterDayPartTitle"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !field->hasActiveFocus(); }, 3000)) << "a tap around ends the search";
    EXPECT_EQ(ctl()->searchText(), u"L"_s);
    // A tap on a row ends it as well, and the row opens all the same.
    test::tap(window, field);
    ASSERT_TRUE(QTest::qWaitFor([&] { return field->hasActiveFocus(); }, 3000));
    ASSERT_TRUE(shows(u"rosterRow 890002"_s));
    tap(u"rosterRow 890002"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !field->hasActiveFocus(); }, 3000));
    EXPECT_TRUE(shows(u"rosterOtherShiftButton 890002"_s));
}

// The bar's "+" stands outermost, beside the filter.
TEST_P(RosterScreen, TheAddButtonStandsOutermostBesideTheFilter)
{
    ASSERT_NO_FATAL_FAILURE(openRoster());
    ASSERT_TRUE(shows(u"rosterAddShiftButton"_s));
    ASSERT_TRUE(shows(u"rosterFilterButton"_s));
    const qreal add = item(u"rosterAddShiftButton"_s)->mapToScene(QPointF(0, 0)).x();
    const qreal filter = item(u"rosterFilterButton"_s)->mapToScene(QPointF(0, 0)).x();
    EXPECT_GT(add, filter);
}

// "+" on a day whose stockroom schedule is not posted: choosing one of its people is refused over the
// chooser itself, which stays open for another choice.
TEST_P(RosterScreen, AnEmployeeOfAPendingScheduleIsRefusedOverTheChooser)
{
    ASSERT_NO_FATAL_FAILURE(openRoster());
    ASSERT_TRUE(shows(u"rosterAddShiftButton"_s));
    tap(u"rosterAddShiftButton"_s);
    ASSERT_TRUE(shows(u"shiftEmployeeChooser"_s));
    // Sam works the stockroom, whose week waits to be posted.
    ASSERT_GE(ctl()->chooserNames().indexOf(u"Sam Whitfield"_s), 0)
        << ctl()->chooserNames().join(u", "_s).toStdString();
    const QString sam = u"shiftChooserRow 508 1"_s;
    ASSERT_TRUE(shows(sam));
    QTest::qWait(300); // the sheet has come to rest
    tap(sam);
    const auto alertOverChooser = [&]() -> QQuickItem * {
        QQuickItem *message = item(u"alertMessage"_s);
        return message && message->isVisible() ? message : nullptr;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return alertOverChooser() != nullptr; }, 10000))
        << "screen alert: " << graph->alertPresenter().title().toStdString();
    EXPECT_EQ(ctl()->chooserAlerts()->title(), u"Cannot Add Shift"_s);
    EXPECT_TRUE(alertOverChooser()->property("text").toString().contains(u"Stockroom"_s));
    EXPECT_FALSE(graph->alertPresenter().isVisible()) << "drawn under the chooser, where it cannot be seen";
    picture(u"pendingschedule"_s);
    QQuickItem *ok = item(u"alertButton_0"_s);
    ASSERT_TRUE(ok);
    test::tap(window, ok);
    ASSERT_TRUE(QTest::qWaitFor([&] { return alertOverChooser() == nullptr; }, 5000));
    EXPECT_TRUE(ctl()->chooserShown()) << "the chooser stays open";
    EXPECT_FALSE(ctl()->shiftEditor());
}

// A search that finds nobody empties the day: the empty roster shows with its picture, title and description.
TEST_P(RosterScreen, ASearchThatFindsNobodyShowsTheEmptyRosterWithItsPicture)
{
    ASSERT_NO_FATAL_FAILURE(openRoster());
    type(u"searchBarField"_s, u"Nobody Here"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rows().isEmpty(); }, 5000));
    ASSERT_TRUE(shows(u"rosterEmptyState"_s));
    const auto &entries = ctl()->listModel()->entries();
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.back().title, u"No shifts scheduled"_s);
    EXPECT_EQ(entries.back().subtitle, u"Stay tuned for upcoming shifts."_s);
    ASSERT_TRUE(shows(u"rosterEmptyImage"_s));
    EXPECT_TRUE(item(u"rosterEmptyImage"_s)->property("source").toUrl().toString().contains(u"timeManagement"_s));
    // The roster model's look of the texts, 16 points below the picture and 8 between them.
    QQuickItem *title = item(u"rosterEmptyTitle"_s);
    QQuickItem *description = item(u"rosterEmptyDescription"_s);
    ASSERT_TRUE(title && description);
    EXPECT_EQ(title->property("font").value<QFont>(), UIFont::font(UIFont::Size::head3, UIFont::CustomWeight::medium));
    EXPECT_EQ(
        description->property("font").value<QFont>(), UIFont::font(UIFont::Size::body2, UIFont::CustomWeight::regular));
    EXPECT_EQ(title->property("color").value<QColor>(), QColor(0x1A, 0x1C, 0x1C));
    QQuickItem *image = item(u"rosterEmptyImage"_s);
    EXPECT_EQ(title->mapToScene(QPointF(0, 0)).y() - image->mapToScene(QPointF(0, image->height())).y(), 16.0);
    EXPECT_EQ(description->y() - (title->y() + title->height()), 8.0);
    picture(u"emptysearch"_s);
}

// The search asks for an employee; the return key and a scroll of the list put the keyboard away and keep
// the text as typed.
TEST_P(RosterScreen, TheSearchKeyAndAScrollEndTheSearchesEditing)
{
    ASSERT_NO_FATAL_FAILURE(openRoster());
    ASSERT_TRUE(shows(u"rosterSearchBar"_s));
    QQuickItem *field = test::findItem(item(u"rosterSearchBar"_s), u"searchBarField"_s);
    ASSERT_TRUE(field);
    EXPECT_EQ(field->property("placeholderText").toString(), u"Employee"_s);
    // On a tablet the search row is 50 points narrower than the list beneath it.
    EXPECT_EQ(item(u"rosterSearchBar"_s)->width(),
        item(u"rosterList"_s)->width() - (GetParam().idiom == UserInterfaceIdiom::pad ? 50 : 0));
    EXPECT_EQ(item(u"rosterSearchBar"_s)->height(), 50.0);
    EXPECT_EQ(field->property("font").value<QFont>(), UIFont::font(UIFont::Size::body1, UIFont::CustomWeight::light));
    test::tap(window, field);
    ASSERT_TRUE(QTest::qWaitFor([&] { return field->hasActiveFocus(); }, 3000));
    for (const QChar c : u"Le "_s)
        QTest::keyClick(window, c.toLatin1());
    EXPECT_EQ(ctl()->searchText(), u"Le "_s) << "as typed, the blank too";
    QTest::keyClick(window, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !field->hasActiveFocus(); }, 3000)) << "the return key ends the search";
    EXPECT_EQ(ctl()->searchText(), u"Le "_s);

    // Editing again, then a finger moves the list up: the keyboard goes.
    QTest::keyClick(window, Qt::Key_Backspace); // nothing is edited while the field is left
    EXPECT_EQ(ctl()->searchText(), u"Le "_s);
    test::tap(window, field);
    ASSERT_TRUE(QTest::qWaitFor([&] { return field->hasActiveFocus(); }, 3000));
    QQuickItem *list = item(u"rosterList"_s);
    ASSERT_TRUE(list);
    const qreal searchTop = field->mapToScene(QPointF(0, 0)).y();
    const QPointer<QQuickItem> kept(field);
    const QPoint from = list->mapToScene(QPointF(list->width() / 2, list->height() / 2)).toPoint();
    QTest::mousePress(window, Qt::LeftButton, {}, from);
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(window, from - QPoint(0, step * 15), 16);
    // The few people found fit on the screen: the list only follows the finger while it is held, and
    // springs back once let go, so the row is measured before the release.
    ASSERT_TRUE(kept) << "the search row is still made";
    EXPECT_LT(field->mapToScene(QPointF(0, 0)).y(), searchTop) << "the search is the list's first row";
    QTest::mouseRelease(window, Qt::LeftButton, {}, from - QPoint(0, 150), 16);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !field->hasActiveFocus(); }, 3000)) << "a scroll ends the search";
    EXPECT_EQ(ctl()->searchText(), u"Le "_s);
    EXPECT_TRUE(kept) << "the search row is still made";
}

// Notes opened on one day do not hold another day's closed: the next day's notes open at the first tap.
TEST_P(RosterScreen, AnotherDaysNotesShowClosedAndOpenAtTheFirstTap)
{
    ASSERT_NO_FATAL_FAILURE(openRoster());
    ASSERT_TRUE(shows(u"rosterDayNotesHeader"_s));
    tap(u"rosterDayNotesHeader"_s);
    ASSERT_TRUE(shows(u"rosterEntry note:9901"_s));
    const QString before = ctl()->dateTitle();
    tap(u"rosterNextDayButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctl()->dateTitle() != before && !ctl()->loading(); }, 30000));
    ASSERT_TRUE(shows(u"rosterDayNotesHeader"_s));
    EXPECT_FALSE(item(u"rosterEntry note:9902"_s)) << "tomorrow's notes start closed";
    tap(u"rosterDayNotesHeader"_s);
    ASSERT_TRUE(shows(u"rosterEntry note:9902"_s, 5000)) << "one tap opens them";
    tap(u"rosterDayNotesHeader"_s);
    ASSERT_TRUE(gone(u"rosterEntry note:9902"_s));
}

TEST_P(RosterScreen, ADayThatCannotBeLoadedNeverShowsAnotherDaysRows)
{
    ASSERT_NO_FATAL_FAILURE(openRoster());
    const QList<qint64> today = rows();
    ASSERT_FALSE(today.isEmpty());
    for (const QString &path : {u"/kv/rest/client/schedule-config"_s, u"/kv/rest/client/employees"_s,
             u"/kv/rest/shifts/posted"_s, u"/kv/rest/scheduling/week-schedules-status/{date}"_s}) {
        server.addRoute(
            testserver::Method::Get, path,
            [](const testserver::Request &) {
                return testserver::Response::error(503, u"DOWN"_s, u"The server is down"_s);
            },
            testserver::TestServer::Access::Protected);
    }
    const QString before = ctl()->dateTitle();
    ASSERT_TRUE(shows(u"rosterNextDayButton"_s));
    tap(u"rosterNextDayButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctl()->dateTitle() != before && !ctl()->loading(); }, 30000));
    EXPECT_FALSE(ctl()->dateTitle().endsWith(u" - Today"_s)) << ctl()->dateTitle().toStdString();
    ASSERT_TRUE(shows(u"rosterErrorBar"_s)) << ctl()->dateTitle().toStdString() << " rows " << rows().size();
    EXPECT_TRUE(rows().isEmpty()) << "today's rows under tomorrow's header";
    ASSERT_TRUE(shows(u"rosterEmptyState"_s));
    const auto &shown = ctl()->listModel()->entries();
    ASSERT_EQ(shown.size(), 2U) << "the search and the message";
    EXPECT_EQ(shown.front().kind, RosterListModel::Kind::Search);
    EXPECT_EQ(shown.back().title, u"The roster of this day could not be loaded."_s);
    EXPECT_EQ(shown.back().titleFont, UIFont::font(UIFont::Size::head3, UIFont::CustomWeight::medium));
    EXPECT_TRUE(shows(u"rosterSearchBar"_s)) << "the search stays the list's first row";
    EXPECT_FALSE(item(u"rosterLoadingCover"_s)->isVisible());
    // The bar's title in italic over its hint, whatever the error was.
    QQuickItem *title = item(u"rosterErrorTitle"_s);
    ASSERT_TRUE(title);
    EXPECT_EQ(title->property("text").toString(), u"No Network Connection"_s);
    EXPECT_TRUE(title->property("font").value<QFont>().italic());
    EXPECT_EQ(item(u"rosterErrorAction"_s)->property("text").toString(), u"Pull Down to Refresh"_s);
    picture(u"serverdown"_s);
}

// "+" opens the chooser of the shift form: a search by name, the availability groups, and the store's
// refusal of an employee who needs a regular schedule first, over the chooser.
TEST_P(RosterScreen, TheChooserSearchesAndRefusesAnEmployeeWhoNeedsARegularSchedule)
{
    const auto weekList
        = [](QJsonArray ids) { return [ids](const testserver::Request &) { return testserver::Response::json(ids); }; };
    server.addRoute(testserver::Method::Get, u"/kv/rest/employee/require-rs"_s, weekList(QJsonArray{502}),
        testserver::TestServer::Access::Protected);
    server.addRoute(testserver::Method::Get, u"/kv/rest/employee/require-gfe"_s, weekList(QJsonArray()),
        testserver::TestServer::Access::Protected);
    ASSERT_NO_FATAL_FAILURE(openRoster());
    tap(u"rosterAddShiftButton"_s);
    ASSERT_TRUE(shows(u"shiftEmployeeChooser"_s));
    ASSERT_TRUE(shows(u"shiftChooserRow 502 1"_s));
    EXPECT_TRUE(shows(u"shiftChooserRow 507 1"_s)) << "Lena, before the search";
    // The chooser's own search field, not the roster's beneath the sheet.
    QQuickItem *field = test::findItem(item(u"shiftEmployeeChooser"_s), u"searchBarField"_s);
    ASSERT_TRUE(field);
    test::tap(window, field);
    for (const QChar c : u"CHE"_s)
        QTest::keyClick(window, c.toLatin1());
    ASSERT_TRUE(gone(u"shiftChooserRow 507 1"_s)) << "the search keeps Eric Chen only";
    ASSERT_TRUE(shows(u"shiftChooserRow 502 1"_s));
    picture(u"choosersearch"_s);
    // A search that finds nobody says so and how to go on; the field stays to change it.
    QTest::keyClick(window, 'X');
    ASSERT_TRUE(shows(u"shiftChooserEmptyHint"_s));
    EXPECT_EQ(ctl()->employeeChooser()->items().front().text, u"Can not find any employee"_s);
    QTest::keyClick(window, Qt::Key_Backspace);
    ASSERT_TRUE(shows(u"shiftChooserRow 502 1"_s));
    QTest::qWait(300);
    tap(u"shiftChooserRow 502 1"_s);
    const auto refusal = [&]() -> QQuickItem * {
        QQuickItem *message = item(u"alertMessage"_s);
        return message && message->isVisible() ? message : nullptr;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return refusal() != nullptr; }, 10000));
    EXPECT_EQ(ctl()->chooserAlerts()->title(), u"Regular Schedule Required"_s);
    EXPECT_EQ(refusal()->property("text").toString(),
        u"Employee cannot be scheduled without a Regular Schedule unless excluded in the Staff List."_s);
    picture(u"chooserrefusal"_s);
    test::tap(window, item(u"alertButton_0"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return refusal() == nullptr; }, 5000));
    EXPECT_TRUE(ctl()->chooserShown());
    EXPECT_FALSE(ctl()->shiftEditor());
}

// The store runs the health survey and the manager sees its answers: beside a row's hours and after an
// employee's name in the "+" chooser.
TEST_P(RosterScreen, HealthSurveyAnswersShowOnTheRowsAndInTheChooser)
{
    // The store switches the survey on; its answers are the demo store's.
    testserver::AuthDirectory *dir = &testserver::AuthDirectory::ensure(server);
    const auto surveyed = [dir](const testserver::Request &request) -> std::optional<QJsonObject> {
        auto profile = dir->storeProfile(request.user);
        if (!profile)
            return std::nullopt;
        QJsonObject settings = profile->value(u"settings"_s).toObject();
        settings.insert(u"show_covid19_survey"_s, u"true"_s);
        profile->insert(u"settings"_s, settings);
        return profile;
    };
    server.addRoute(
        testserver::Method::Get, u"/kv/rest/client/info"_s,
        [surveyed](const testserver::Request &request) {
            const auto profile = surveyed(request);
            return profile ? testserver::Response::json(*profile)
                           : testserver::Response::error(404, u"NOT_FOUND"_s, u"No profile for this session"_s);
        },
        testserver::TestServer::Access::Protected);
    server.addRoute(
        testserver::Method::Get, u"/kv/rest/client/settings"_s,
        [surveyed](const testserver::Request &request) {
            const auto profile = surveyed(request);
            return profile ? testserver::Response::json(profile->value(u"settings"_s).toObject())
                           : testserver::Response::error(404, u"NOT_FOUND"_s, u"No profile for this session"_s);
        },
        testserver::TestServer::Access::Protected);
    ASSERT_NO_FATAL_FAILURE(openRoster());
    ASSERT_TRUE(shows(u"rosterRow 890002"_s));
    QQuickItem *lena = test::findItem(item(u"rosterRow 890002"_s), u"rosterRowWellness wellness-green"_s);
    ASSERT_TRUE(lena) << "Lena answered safe to work";
    EXPECT_TRUE(lena->isVisible());
    picture(u"wellnessrow"_s);

    // The filter's responses, each with its picture.
    tap(u"rosterFilterButton"_s);
    ASSERT_TRUE(shows(u"rosterFilterPage"_s));
    for (const QString &icon :
        {u"wellness-no-consent"_s, u"wellness-green"_s, u"wellness-red"_s, u"wellness-no-data"_s}) {
        const QString name = u"rosterFilterIcon "_s + icon;
        ASSERT_TRUE(shows(name)) << icon.toStdString();
        EXPECT_TRUE(QTest::qWaitFor([&] { return item(name)->property("status").toInt() == 1; }, 5000))
            << icon.toStdString() << " is drawn";
    }
    EXPECT_EQ(item(u"rosterFilterHeader Show Day Part"_s)->height(), 20.0);
    picture(u"wellnessfilter"_s);
    tap(u"rosterFilterCancelButton"_s);
    ASSERT_TRUE(gone(u"rosterFilterPage"_s));

    tap(u"rosterAddShiftButton"_s);
    ASSERT_TRUE(shows(u"shiftEmployeeChooser"_s));
    const struct {
        int employee;
        const char16_t *image;
    } marks[] = {{507, u"wellness-green"}, {508, u"wellness-red"}, {506, u"wellness-no-consent"}};
    for (const auto &mark : marks) {
        const QString line = u"shiftChooserRow %1 1"_s.arg(mark.employee);
        ASSERT_TRUE(shows(line)) << mark.employee;
        QQuickItem *image = test::findItem(
            item(line), u"shiftChooserWellness %1 %2"_s.arg(mark.employee).arg(QString::fromUtf16(mark.image)));
        ASSERT_TRUE(image) << mark.employee;
        EXPECT_TRUE(image->isVisible() && image->width() > 0) << mark.employee;
    }
    ASSERT_TRUE(shows(u"shiftChooserRow 502 1"_s));
    for (const QString &image : {u"wellness-green"_s, u"wellness-red"_s, u"wellness-no-consent"_s})
        EXPECT_FALSE(test::findItem(item(u"shiftChooserRow 502 1"_s), u"shiftChooserWellness 502 "_s + image))
            << "Eric has no answer";
    picture(u"wellnesschooser"_s);
}

// A row opened low on the screen comes to the middle of the list (as far as the list reaches), and so does
// one closed; a shift under an open row opens the shift form wherever the manager taps it, not only on its
// pencil.
TEST_P(RosterScreen, AnOpenedRowComesToTheMiddleAndItsShiftsOpenTheFormWhereTapped)
{
    ASSERT_NO_FATAL_FAILURE(openRoster());
    QQuickItem *list = item(u"rosterList"_s);
    ASSERT_TRUE(list);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !rows().isEmpty() && item(u"rosterRow %1"_s.arg(rows().first())); }, 5000));
    // The lowest row wholly on the screen.
    qint64 lowest = 0;
    qreal lowestTop = -1;
    for (const qint64 id : rows()) {
        QQuickItem *row = item(u"rosterRow %1"_s.arg(id));
        if (!row || !row->isVisible())
            continue;
        const qreal top = row->mapToItem(list, QPointF(0, 0)).y();
        if (top >= 0 && top + row->height() <= list->height() && top > lowestTop) {
            lowest = id;
            lowestTop = top;
        }
    }
    ASSERT_NE(lowest, 0);
    // Where the list puts an entry's middle at its own, bounded by its ends.
    const auto centredY = [&](qint64 id) {
        QQuickItem *entry = item(u"rosterEntry row:%1"_s.arg(id));
        auto *content = list->property("contentItem").value<QQuickItem *>();
        const qreal middle = entry->mapToItem(content, QPointF(0, entry->height() / 2)).y();
        const qreal origin = list->property("originY").toReal();
        const qreal least = origin - list->property("topMargin").toReal();
        const qreal most = std::max(least,
            origin + list->property("contentHeight").toReal() + list->property("bottomMargin").toReal()
                - list->height());
        return std::clamp(middle - list->height() / 2, least, most);
    };
    const auto settledAt = [&](qint64 id) {
        return QTest::qWaitFor([&] { return std::abs(list->property("contentY").toReal() - centredY(id)) <= 2; }, 5000);
    };
    tap(u"rosterRow %1"_s.arg(lowest));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return ctl()->listModel()->rowCount() > 0 && item(u"rosterOtherShift %1"_s.arg(lowest)); }, 5000));
    EXPECT_GT(centredY(lowest), 0) << "the opened row had to move";
    EXPECT_TRUE(settledAt(lowest)) << "at " << list->property("contentY").toReal() << ", the middle at "
                                   << centredY(lowest);
    picture(u"centred"_s);
    QTest::qWait(300);
    tap(u"rosterRow %1"_s.arg(lowest));
    ASSERT_TRUE(gone(u"rosterOtherShift %1"_s.arg(lowest)));
    EXPECT_TRUE(settledAt(lowest)) << "closed, it comes to the middle too";

    // Lena's shift under her open row: a tap beside its texts opens the form on it.
    ASSERT_TRUE(scrollIntoList(u"rosterRow 890002"_s));
    tap(u"rosterRow 890002"_s);
    ASSERT_TRUE(shows(u"rosterOtherShift 890002"_s));
    // Her shifts each close with a half-point line, 8 points below their texts and 16 below the last one's,
    // above her contact strip.
    QList<qint64> hers;
    for (const auto &e : ctl()->listModel()->entries())
        if (e.kind == RosterListModel::Kind::OtherShift && e.key.startsWith(u"other:890002:"_s))
            hers << e.shiftId;
    ASSERT_FALSE(hers.isEmpty());
    for (const qint64 id : hers) {
        QQuickItem *other = item(u"rosterOtherShift %1"_s.arg(id));
        ASSERT_TRUE(other) << id;
        QQuickItem *separator = test::findItem(other, u"rosterOtherShiftSeparator %1"_s.arg(id));
        ASSERT_TRUE(separator) << id;
        EXPECT_TRUE(separator->isVisible()) << id;
        EXPECT_EQ(separator->height(), 0.5);
        qreal contentBottom = 0;
        for (QQuickItem *child : other->childItems())
            if (child != separator && child->objectName() != u"rosterOtherShiftButton %1"_s.arg(id))
                contentBottom = std::max(contentBottom, child->y() + child->height());
        EXPECT_EQ(separator->y() - contentBottom, id == hers.last() ? 16 : 8) << id;
    }
    // Her contact strip closes the open row, 60 to 70 points high.
    ASSERT_TRUE(shows(u"rosterEntry contact:890002"_s));
    const qreal strip = item(u"rosterEntry contact:890002"_s)->height();
    EXPECT_TRUE(strip >= 60 && strip <= 70) << strip;
    QTest::qWait(400); // the list has come to rest
    QQuickItem *shift = item(u"rosterOtherShift 890002"_s);
    test::tap(window, shift, QPointF(20, shift->height() / 2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctl()->shiftEditor() != nullptr; }, 10000)) << "the form opens";
}

// A shift that needs consent says so on a yellow tag, even outside the regular schedule; a shift only
// outside the regular schedule says that in plain text.
TEST_P(RosterScreen, ConsentStandsOutAndAScheduleRemarkIsPlainText)
{
    testserver::DemoState &state = testserver::DemoState::ensure(server);
    testserver::seedDemoShifts(state);
    state.change([](testserver::DemoState::Lists &lists, const auto &) {
        QJsonArray &shifts = lists[testserver::demoShiftsList.toString()];
        for (qsizetype i = 0; i < shifts.size(); ++i) {
            QJsonObject shift = shifts.at(i).toObject();
            const qint64 id = shift.value(u"id"_s).toInteger();
            if (id == 890001) {
                shift.insert(u"consentRequired"_s, true);
                shift.insert(u"outsideRegularSchedule"_s, true);
            } else if (id == 890004) {
                shift.insert(u"outsideRegularSchedule"_s, true);
            } else {
                continue;
            }
            shifts.replace(i, shift);
        }
        return 0;
    });
    ASSERT_NO_FATAL_FAILURE(openRoster());
    const struct {
        const char16_t *row;
        const char16_t *text;
        bool tagged;
    } remarks[]
        = {{u"rosterRow 890001", u"Requires consent", true}, {u"rosterRow 890004", u"Outside Regular Schedule", false}};
    for (const auto &r : remarks) {
        const QString row = QString::fromUtf16(r.row);
        ASSERT_TRUE(bringIntoList(row)) << row.toStdString();
        QQuickItem *remark = test::findItem(item(row), u"rosterRowRemark"_s);
        ASSERT_TRUE(remark) << row.toStdString();
        EXPECT_TRUE(remark->isVisible());
        QQuickItem *text = remark->childItems().value(0);
        ASSERT_TRUE(text);
        EXPECT_EQ(text->property("text").toString(), QString::fromUtf16(r.text));
        EXPECT_EQ(remark->property("color").value<QColor>().alpha() > 0, r.tagged) << row.toStdString();
    }
    picture(u"remarks"_s);

    // Sam is a minor: his row carries the violet "M" circle.
    ASSERT_TRUE(bringIntoList(u"rosterRow 890005"_s));
    QQuickItem *minor = test::findItem(item(u"rosterRow 890005"_s), u"rosterBadge M"_s);
    ASSERT_TRUE(minor);
    EXPECT_TRUE(minor->isVisible());
    EXPECT_EQ(minor->property("color").value<QColor>(), QColor(0xBC, 0x7E, 0xDB));
    EXPECT_EQ(minor->property("radius").toDouble(), 8.0);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, RosterScreen, testing::Values(test::phoneLayout, test::tabletLayout), test::screenLayoutName);

} // namespace
} // namespace kv
