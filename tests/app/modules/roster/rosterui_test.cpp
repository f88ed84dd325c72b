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
#include "roster/rostermasterlistviewcontroller.h"
#include "roster/rostershiftnotecontroller.h"
#include "shell/navigation/stackviewnavigator.h"

#include "testserver/routes/authdirectory.h"
#include "testserver/routes/demoroutes.h"
#include "testserver/routes/demoshifts.h"
#include "testserver/routes/demostate.h"
#include "testserver/routes/routes.h"
#include "testserver/testserver.h"
#include "uicomponents/alerts/alertpresenter.h"
#include "uicomponents/theme/uifont.h"
#include "uicore/reveal/revealcontainer.h"
#include "uicore/reveal/revealrearviewcontroller.h"

#include "app/support/runningapp.h"
#include "kvkit/uicomponents/quickscene.h"
#include "support/screenlayouts.h"

#include <QFont>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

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
        QQuickItem *field = item(fieldName);
        ASSERT_TRUE(field) << fieldName.toStdString();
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
        tap(u"rosterShiftNoteCloseButton"_s);
        ASSERT_TRUE(gone(u"rosterShiftNotePage"_s));
        ASSERT_TRUE(shows(u"rosterViewMore 890002"_s));
        tap(u"rosterViewMore 890002"_s);
        ASSERT_TRUE(shows(u"rosterShiftNotePage"_s));
        EXPECT_EQ(ctl()->shiftNote()->noteEmployee(), u"Lena Hoffmann"_s);
        EXPECT_TRUE(ctl()->shiftNote()->noteText().startsWith(u"Cover the espresso bar"_s));
        picture(u"note"_s);
        tap(u"rosterShiftNoteCloseButton"_s);
        ASSERT_TRUE(gone(u"rosterShiftNotePage"_s));
    }

    // Clearing the search brings the day back; the filter narrows it to the evening.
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

    ASSERT_TRUE(shows(u"rosterEditShift 890002"_s));
    ASSERT_TRUE(test::tabTo(window, item(u"rosterEditShift 890002"_s), 80));
    EXPECT_EQ(test::readAsScreenReader(item(u"rosterEditShift 890002"_s)).name, u"Edit Shift"_s);
    QTest::keyClick(window, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctl()->shiftEditor() != nullptr; }, 10000)) << "Return opens the form";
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

// The server goes down and the manager moves on to tomorrow: the header says tomorrow, the bar says the
// network failed, and the list says the day could not be loaded instead of showing today's rows.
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
    QTest::mouseRelease(window, Qt::LeftButton, {}, from - QPoint(0, 150), 16);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !field->hasActiveFocus(); }, 3000)) << "a scroll ends the search";
    EXPECT_EQ(ctl()->searchText(), u"Le "_s);
    ASSERT_TRUE(kept) << "the search row is still made";
    EXPECT_LT(field->mapToScene(QPointF(0, 0)).y(), searchTop) << "the search is the list's first row";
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
