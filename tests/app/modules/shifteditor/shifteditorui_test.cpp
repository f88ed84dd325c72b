// The shift form in the real app against the demo store, phone and tablet: the demo manager opens the
// roster from the side menu, adds a short evening shift for Eric, meets the minimum-shift warning, goes
// through the wizard and finds the shift on the reloaded day; then opens the new shift again from its
// row and cancels. What she writes reaches Eric: a new afternoon shift and another day's shift with a new
// end and a note, which he finds in his own schedule on his own phone. Pictures under
// build/test/screenshots/shifteditor/.
#include "app/main/demoappscreentest.h"
#include "foundation/deviceenvironment.h"
#include "kvkit/uicomponents/quickscene.h"

#include "roster/rosterlistmodel.h"
#include "roster/rostermasterlistviewcontroller.h"
#include "roster/rosterfiltercontroller.h"
#include "shifteditor/shifteditorviewmodel.h"
#include "shiftcostroutes.h"

#include "testserver/routes/authdirectory.h"
#include "testserver/routes/demoshifts.h"
#include "testserver/routes/demostate.h"
#include "uicomponents/alerts/alertpresenter.h"
#include "uicomponents/modifiers/tapguard.h"
#include "uicore/reveal/revealrearviewcontroller.h"

#include <QAccessible>
#include <QFont>
#include <QJsonArray>
#include <QPointer>
#include <QScopeGuard>
#include <QSet>
#include <QTime>
#include <QTimeZone>
#include <QWheelEvent>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <functional>
#include <map>

Q_IMPORT_QML_PLUGIN(Kelvaro_UIComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_UICorePlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_LoginPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_MySchedulePlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_RosterPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_ShiftEditorPlugin)

using namespace Qt::StringLiterals;

namespace kv::test {
namespace {

constexpr int rosterModule = 24;

class ShiftEditorScreen : public DemoAppScreenTest {
protected:
    /** The device as it is, in another locale. */
    static DeviceEnvironment deviceIn(const QString &locale)
    {
        DeviceEnvironment device = *DeviceEnvironment::current();
        device.localeId = locale;
        return device;
    }

    // The wheels of the times read them as the device does: these tests read them in US English.
    ScopedDeviceEnvironment usEnglish{deviceIn(u"en_US"_s)};

    RosterMasterListViewController *roster() const
    {
        QQuickItem *screen = item(u"rosterModuleScreen"_s);
        return screen ? screen->property("controller").value<RosterMasterListViewController *>() : nullptr;
    }

    /** The day's rows of an employee, by the name the list shows. */
    QList<qint64> rowsOf(const QString &name) const
    {
        QList<qint64> ids;
        for (const auto &e : roster()->listModel()->entries())
            if (e.kind == RosterListModel::Kind::Row && e.title == name)
                ids << e.shiftId;
        return ids;
    }

    /** Signs the demo manager in and opens the roster; `beforeSignIn` may add routes over the demo store's. */
    void openRoster(const std::function<void()> &beforeSignIn = {})
    {
        startApp(u"shifteditor"_s, false);
        if (beforeSignIn)
            beforeSignIn();
        ASSERT_TRUE(signIn(u"maria.manager"_s, u"Harbour-Demo-1"_s));
        RevealContainer *container = graph->sideMenu()->revealViewController();
        ASSERT_TRUE(QTest::qWaitFor([&] { return container->isAt(RevealContainer::Position::Resting); }, 8000));
        ASSERT_NO_FATAL_FAILURE(setMenuOpen(container, true));
        ASSERT_TRUE(shows(u"sideMenuRow_%1"_s.arg(rosterModule)));
        tap(u"sideMenuRow_%1"_s.arg(rosterModule));
        ASSERT_TRUE(QTest::qWaitFor([&] { return graph->sideMenu()->selectedModuleId() == rosterModule; }, 5000));
        ASSERT_NO_FATAL_FAILURE(setMenuOpen(container, false));
        ASSERT_TRUE(shows(u"rosterModuleScreen"_s));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return roster() && !roster()->loading() && roster()->listModel()->rowCount() > 3; }, 30000));
    }

    /** The shown item of that name (the app keeps hidden alert views of other screens with the same names). */
    QQuickItem *shownItem(const QString &objectName) const
    {
        std::function<QQuickItem *(QQuickItem *)> visit = [&](QQuickItem *at) -> QQuickItem * {
            for (QQuickItem *child : at->childItems()) {
                if (child->objectName() == objectName && child->isVisible())
                    return child;
                if (QQuickItem *found = visit(child))
                    return found;
            }
            return nullptr;
        };
        return visit(window->contentItem());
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

    /** Taps a control of the form, which must not reach the roster or the menu beneath it. */
    void press(const QString &objectName)
    {
        ASSERT_TRUE(shows(objectName));
        tap(objectName);
        ASSERT_EQ(graph->sideMenu()->selectedModuleId(), rosterModule) << objectName.toStdString();
    }

    /**
     * Opens a row's wheel by a tap, turns it to `option` as a user would (the arrow keys for the long way,
     * a finger for the last lines) and taps Done.
     */
    void chooseOnWheel(const QString &rowName, const QString &option)
    {
        tap(rowName);
        ASSERT_TRUE(shows(u"shiftEditorWheel"_s)) << rowName.toStdString();
        QQuickItem *wheel = item(u"pickerWheel"_s);
        ASSERT_TRUE(wheel && shows(u"pickerWheel"_s));
        const QStringList options = wheel->property("model").toStringList();
        const int target = int(options.indexOf(option));
        ASSERT_GE(target, 0) << option.toStdString();
        const auto at = [&] { return wheel->property("currentIndex").toInt(); };
        // It rests on its line once its panel is laid out (a busy machine may lay it out a turn later).
        const auto restsOnItsLine = [&] {
            (void)window->grabWindow(); // draws one frame
            return test::tumblerMiddleText(wheel) == options.value(at());
        };
        ASSERT_TRUE(QTest::qWaitFor(restsOnItsLine, 2000)) << "the wheel opened away from the row's value";
        for (int guard = 0; std::abs(target - at()) > 2 && guard < int(options.size()); ++guard)
            QTest::keyClick(window, target > at() ? Qt::Key_Down : Qt::Key_Up);
        // The wheel comes to rest on the line the keys chose before the finger takes it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !wheel->property("moving").toBool(); }, 10000));
        (void)window->grabWindow(); // draws one frame
        ASSERT_EQ(test::tumblerMiddleText(wheel), options.value(at())) << "the wheel shows another line than it chose";
        if (target != at())
            ASSERT_TRUE(test::turnWheel(window, wheel, target - at()));
        ASSERT_EQ(at(), target) << "the wheel came to rest on " << options.value(at()).toStdString();
        press(u"pickerDoneButton"_s);
        ASSERT_TRUE(gone(u"shiftEditorWheel"_s));
    }

    /** Turns the wheel over the roster's list until the named item is wholly in view, and taps it. */
    void wheelToAndTap(const QString &objectName)
    {
        QQuickItem *list = item(u"rosterList"_s);
        ASSERT_TRUE(list);
        // A row the model has just taken gets its delegate a moment later: on a day whose rows all fit, the
        // wheel has nothing to turn and would give up before it is there.
        (void)QTest::qWaitFor([&] { return shownItem(objectName) != nullptr; }, 3000);
        QQuickItem *target = test::wheelIntoView(window, list, [&] { return shownItem(objectName); });
        ASSERT_TRUE(target) << "the wheel brings " << objectName.toStdString() << " into view";
        tapWhenDrawn(target);
    }

    /** Opens a shift's row on the roster and its pencil, both brought into view by the wheel: the form on it. */
    void openFormOfShift(qint64 shiftId)
    {
        // The day's rows come with its load, which may start after the day's title has changed.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const auto &entries = roster()->listModel()->entries();
                return std::ranges::any_of(entries, [&](const auto &e) { return e.shiftId == shiftId; });
            },
            30000))
            << "the roster's day holds shift " << shiftId;
        ASSERT_NO_FATAL_FAILURE(wheelToAndTap(u"rosterRow %1"_s.arg(shiftId)));
        ASSERT_TRUE(shows(u"rosterEditShift %1"_s.arg(shiftId)));
        // The opened row is taller: the wheel brings its edit button into view too.
        ASSERT_NO_FATAL_FAILURE(wheelToAndTap(u"rosterEditShift %1"_s.arg(shiftId)));
        ASSERT_TRUE(shows(u"shiftEditorPage"_s)) << "form " << (roster()->shiftEditor() != nullptr);
    }

    void picture(const QString &name)
    {
        QTest::qWait(400); // animations settle
        DemoAppScreenTest::picture(u"shifteditor"_s, name);
    }

    /** Goes through the save's warnings, page by page, until the form has closed. */
    void saveThroughTheWarnings()
    {
        ShiftEditorViewModel *editor = roster()->shiftEditor();
        ASSERT_TRUE(editor);
        press(u"shiftEditorSaveButton"_s);
        for (int page = 0;
             page < 4 && QTest::qWaitFor([&] { return roster()->shiftEditor() == nullptr || editor->wizard(); }, 30000)
             && roster()->shiftEditor();
             ++page) {
            WarningsWizard *wizard = editor->wizard();
            press(u"wizardDoneButton"_s);
            (void)QTest::qWaitFor(
                [&] { return roster()->shiftEditor() == nullptr || editor->wizard() != wizard; }, 5000);
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return roster()->shiftEditor() == nullptr; }, 30000))
            << editor->alerts()->title().toStdString() << ": " << editor->alerts()->message().toStdString();
    }

    /** Moves the roster a day on by the header's arrow and waits for that day's rows. */
    void nextDay()
    {
        const QString before = roster()->dateTitle();
        tap(u"rosterNextDayButton"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return roster()->dateTitle() != before && !roster()->loading(); }, 30000))
            << before.toStdString();
    }

    /** The manager's next 8 AM day shift after today in the demo store's book, and how many days ahead it is. */
    std::pair<qint64, int> managersNextDayShift()
    {
        const QDate today = testserver::demoToday();
        qint64 shiftId = 0;
        int ahead = 0;
        for (const QJsonValue &shift :
            testserver::DemoState::of(server)->records(testserver::demoShiftsList.toString())) {
            const int days = int(today.daysTo(QDate::fromString(shift[u"startDate"_s].toString(), Qt::ISODate)));
            if (shift[u"ownerId"_s].toInteger() == 501 && shift[u"clientId"_s].toInteger() == testserver::demoMarketId
                && shift[u"startTime"_s].toString() == u"08:00"_s && days >= 1 && days <= 7
                && (shiftId == 0 || days < ahead)) {
                shiftId = shift[u"id"_s].toInteger();
                ahead = days;
            }
        }
        return {shiftId, ahead};
    }

    /** The shown item whose name ends with `suffix` (a card's name starts with its day). */
    QQuickItem *shownEndingWith(const QString &suffix) const
    {
        std::function<QQuickItem *(QQuickItem *)> visit = [&](QQuickItem *at) -> QQuickItem * {
            for (QQuickItem *child : at->childItems()) {
                if (!child->isVisible())
                    continue;
                if (child->objectName().endsWith(suffix))
                    return child;
                if (QQuickItem *found = visit(child))
                    return found;
            }
            return nullptr;
        };
        return visit(window->contentItem());
    }
};

TEST_P(ShiftEditorScreen, TheManagerAddsAShiftThroughTheWarningsAndSeesTheDayReloaded)
{
    ASSERT_NO_FATAL_FAILURE(openRoster());
    const QList<qint64> before = rowsOf(u"Eric Chen"_s);

    // "+", then Eric in the chooser.
    ASSERT_TRUE(shows(u"rosterAddShiftButton"_s));
    tap(u"rosterAddShiftButton"_s);
    ASSERT_TRUE(shows(u"shiftEmployeeChooser"_s)) << "the tap on \"+\" did not reach the roster's bar";
    ASSERT_GE(roster()->chooserNames().indexOf(u"Eric Chen"_s), 0);
    ASSERT_TRUE(shows(u"shiftChooserRow 502 1"_s)) << "Eric, available";
    tap(u"shiftChooserRow 502 1"_s);
    ASSERT_TRUE(shows(u"shiftEditorPage"_s))
        << "module " << graph->sideMenu()->selectedModuleId() << " form " << (roster()->shiftEditor() != nullptr)
        << " chooser " << roster()->chooserShown() << " alert " << graph->alertPresenter().title().toStdString() << ": "
        << graph->alertPresenter().message().toStdString();
    ShiftEditorViewModel *editor = roster()->shiftEditor();
    ASSERT_TRUE(editor);
    ASSERT_EQ(editor->sections().size(), 1);
    EXPECT_EQ(editor->title(), u"Create a Shift"_s);
    EXPECT_EQ(editor->sections().front()->employeeName(), u"Eric Chen"_s);

    // An hour in the evening, after Eric's own shifts of any day: turned on the rows' wheels and taken by
    // Done.
    ShiftSection *section = editor->sections().front();
    ASSERT_TRUE(QTest::qWaitFor([&] { return item(u"shiftStartRow 0"_s) != nullptr; }, 5000));
    ASSERT_NO_FATAL_FAILURE(chooseOnWheel(u"shiftStartRow 0"_s, u"9:30 PM"_s));
    EXPECT_EQ(section->startText(), u"9:30 PM"_s);
    ASSERT_NO_FATAL_FAILURE(chooseOnWheel(u"shiftEndRow 0"_s, u"10:30 PM"_s));
    EXPECT_EQ(section->endText(), u"10:30 PM"_s);
    EXPECT_TRUE(showsText(item(u"shiftStartRow 0"_s), u"9:30 PM"_s));
    picture(u"form"_s);

    // The wheel of a row opens on a tap, and Cancel closes it leaving the row as it was.
    {
        tap(u"shiftStartRow 0"_s);
        ASSERT_TRUE(shows(u"shiftEditorWheel"_s)) << "module " << graph->sideMenu()->selectedModuleId();
        ASSERT_TRUE(test::turnWheel(window, item(u"pickerWheel"_s), 2));
        picture(u"wheel"_s);
        press(u"pickerCancelButton"_s);
        ASSERT_TRUE(gone(u"shiftEditorWheel"_s));
        EXPECT_EQ(section->startText(), u"9:30 PM"_s);
    }
    // A new shift has no job location yet: Save says so, the location is chosen, and Save goes on.
    tap(u"shiftEditorSaveButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownItem(u"alertMessage"_s) != nullptr; }, 10000));
    EXPECT_EQ(shownItem(u"alertMessage"_s)->property("text").toString(), u"Select job location"_s);
    picture(u"missing-location"_s);
    test::tap(window, shownItem(u"alertButton_0"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownItem(u"alertMessage"_s) == nullptr; }, 10000));
    ASSERT_NO_FATAL_FAILURE(chooseOnWheel(u"shiftLocationRow 0"_s, u"Front Registers"_s));
    EXPECT_EQ(section->locationText(), u"Front Registers"_s);

    // Save: a one-hour shift owes the minimum-shift penalty, so the wizard asks first.
    ASSERT_FALSE(roster()->filter()->filterShown()) << "the tap on Save reached the roster's bar beneath the form";
    tap(u"shiftEditorSaveButton"_s);
    ASSERT_TRUE(shows(u"shiftWarningsWizard"_s, 30000))
        << editor->alerts()->message().toStdString() << " state " << int(editor->state());
    ASSERT_TRUE(editor->wizard());
    // Cancel on a page: the wizard goes, the form is idle with its edits and Save again, nothing is sent.
    {
        server.clearRequests();
        press(u"wizardCancelButton"_s);
        ASSERT_TRUE(gone(u"shiftWarningsWizard"_s));
        ASSERT_TRUE(QTest::qWaitFor([&] { return editor->wizard() == nullptr; }, 5000));
        EXPECT_TRUE(editor->saveEnabled());
        EXPECT_FALSE(item(u"shiftEditorBusy"_s)->isVisible()) << "the spinner is gone";
        EXPECT_EQ(section->endText(), u"10:30 PM"_s);
        for (const auto &request : server.requests())
            EXPECT_TRUE(request.method == "GET") << request.method.toStdString() << " " << request.path.toStdString();
        tap(u"shiftEditorSaveButton"_s);
        ASSERT_TRUE(shows(u"shiftWarningsWizard"_s, 30000)) << editor->alerts()->message().toStdString();
        ASSERT_TRUE(editor->wizard());
        EXPECT_FALSE(editor->saveEnabled()) << "Save waits while the wizard is up";
    }
    bool sawMinimum = false;
    for (int page = 0; page < 4 && editor->wizard(); ++page) {
        WarningsWizard *wizard = editor->wizard();
        sawMinimum = sawMinimum || wizard->title() == u"Incurred Cost"_s;
        if (page == 0)
            picture(u"warning"_s);
        if (wizard->title() == u"Incurred Cost"_s) {
            // An information page's message in the light 13 points of the warnings.
            QQuickItem *message = shownItem(u"wizardMessageText"_s);
            ASSERT_TRUE(message);
            EXPECT_EQ(message->property("font").value<QFont>().pixelSize(), 13);
            EXPECT_TRUE(message->property("text").toString().contains(u"Minimum Shift penalty pay"_s));
        }
        press(u"wizardDoneButton"_s);
        (void)QTest::qWaitFor([&] { return editor->wizard() != wizard || editor->wizard()->pageIndex() > page; }, 5000);
    }
    EXPECT_TRUE(sawMinimum);

    // The form closes and the reloaded day shows the new shift.
    ASSERT_TRUE(QTest::qWaitFor([&] { return roster()->shiftEditor() == nullptr; }, 30000))
        << editor->alerts()->title().toStdString() << ": " << editor->alerts()->message().toStdString() << " state "
        << int(editor->state());
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowsOf(u"Eric Chen"_s).size() == before.size() + 1; }, 20000));
    qint64 added = 0;
    for (const qint64 id : rowsOf(u"Eric Chen"_s))
        if (!before.contains(id))
            added = id;
    ASSERT_NE(added, 0);
    ASSERT_TRUE(gone(u"shiftEditorPage"_s));
    picture(u"saved"_s);

    // The new shift opens in the form again from its row (scrolled into view), and Cancel leaves it as it is.
    ASSERT_NO_FATAL_FAILURE(openFormOfShift(added));
    ShiftEditorViewModel *again = roster()->shiftEditor();
    EXPECT_EQ(again->title(), u"Edit Shift"_s);
    EXPECT_EQ(again->sections().front()->startText(), u"9:30 PM"_s);
    picture(u"edit"_s);
    press(u"shiftEditorCancelButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return roster()->shiftEditor() == nullptr; }, 10000));
    EXPECT_TRUE(rowsOf(u"Eric Chen"_s).contains(added));

    // Edited and saved from the open row: the row stays open, listing the shift as it is now.
    ASSERT_NO_FATAL_FAILURE(wheelToAndTap(u"rosterEditShift %1"_s.arg(added)));
    ASSERT_TRUE(shows(u"shiftEditorPage"_s));
    ShiftEditorViewModel *edit = roster()->shiftEditor();
    ASSERT_TRUE(edit);
    ASSERT_NO_FATAL_FAILURE(chooseOnWheel(u"shiftEndRow 0"_s, u"11:00 PM"_s));
    press(u"shiftEditorSaveButton"_s);
    for (int page = 0;
         page < 4 && QTest::qWaitFor([&] { return roster()->shiftEditor() == nullptr || edit->wizard(); }, 30000)
         && roster()->shiftEditor();
         ++page) {
        WarningsWizard *wizard = edit->wizard();
        press(u"wizardDoneButton"_s);
        (void)QTest::qWaitFor([&] { return roster()->shiftEditor() == nullptr || edit->wizard() != wizard; }, 5000);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return roster()->shiftEditor() == nullptr; }, 30000));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            QQuickItem *shift = item(u"rosterOtherShift %1"_s.arg(added));
            return shift && shift->isVisible() && showsText(shift, u"11:00"_s);
        },
        10000))
        << "the edited row was closed by the save";
    picture(u"editsaved"_s);
}

// "Add another shift", a section's "Delete" and its rows are controls: a tap or Space on the focused one
// adds a shift or opens a row, and a deletion asks first. Cancel then sends nothing.
TEST_P(ShiftEditorScreen, TheTimeWheelsFollowTheDevicesLocaleAndTheRowsKeepTheStoresTimeText)
{
    const ScopedDeviceEnvironment german{deviceIn(u"de_DE"_s)};
    ASSERT_NO_FATAL_FAILURE(openRoster());
    tap(u"rosterAddShiftButton"_s);
    ASSERT_TRUE(shows(u"shiftChooserRow 502 1"_s));
    tap(u"shiftChooserRow 502 1"_s);
    ASSERT_TRUE(shows(u"shiftEditorPage"_s));
    ShiftSection *section = roster()->shiftEditor()->sections().front();
    ASSERT_TRUE(QTest::qWaitFor([&] { return item(u"shiftStartRow 0"_s) != nullptr; }, 5000));

    // A German device turns a 24-hour wheel; the row writes the chosen time as the store's formatter does.
    ASSERT_NO_FATAL_FAILURE(chooseOnWheel(u"shiftStartRow 0"_s, u"21:30"_s));
    EXPECT_EQ(section->startText(), u"9:30 PM"_s);
    EXPECT_TRUE(showsText(item(u"shiftStartRow 0"_s), u"9:30 PM"_s));
    ASSERT_NO_FATAL_FAILURE(chooseOnWheel(u"shiftEndRow 0"_s, u"06:00"_s));
    EXPECT_EQ(section->endText(), u"6:00 AM"_s);
    EXPECT_FALSE(section->options(ShiftSection::Row::Start).contains(u"9:30 PM"_s));
}

// Aisha's café shift, costed outside her good-faith estimate: Save stops on the estimate's page, which (like
// the consent page) shows where its text scrolls to.
TEST_P(ShiftEditorScreen, TheEstimateAndConsentPagesShowAScrollIndicator)
{
    const auto outsideTheEstimate = [this] { test::costShiftsOutsideTheEstimate(server); };
    ASSERT_NO_FATAL_FAILURE(openRoster(outsideTheEstimate));
    ASSERT_NO_FATAL_FAILURE(openFormOfShift(890001));
    const QPointer<ShiftEditorViewModel> editor = roster()->shiftEditor();
    ASSERT_TRUE(editor);
    press(u"shiftEditorSaveButton"_s);
    const auto atTheEstimate
        = [&] { return editor && editor->state() == ShiftEditorViewModel::State::GoodFaithEstimate; };
    for (int page = 0; page < 4
         && QTest::qWaitFor([&] { return atTheEstimate() || (editor && editor->wizard()); }, 30000) && !atTheEstimate();
         ++page) {
        WarningsWizard *wizard = editor->wizard();
        press(u"wizardDoneButton"_s);
        (void)QTest::qWaitFor([&] { return atTheEstimate() || editor->wizard() != wizard; }, 5000);
    }
    ASSERT_TRUE(atTheEstimate()) << (editor ? int(editor->state()) : -1);
    ASSERT_TRUE(shows(u"shiftGoodFaithEstimatePage"_s));
    picture(u"estimate"_s);
    const auto indicatorOf = [&](const QString &page) {
        QQuickItem *found = test::findItem(item(page), u"checkPageScrollIndicator"_s);
        return found && found->isVisible();
    };
    EXPECT_TRUE(indicatorOf(u"shiftGoodFaithEstimatePage"_s));
    // The consent page is the same page with the same indicator; it is reached only where the store asks
    // for consent.
    const QQuickItem *consent = item(u"shiftEditorPage"_s)->findChild<QQuickItem *>(u"shiftConsentPage"_s);
    ASSERT_TRUE(consent);
    EXPECT_TRUE(consent->property("showsScrollIndicator").toBool());
    press(u"shiftGoodFaithEstimateCancelButton"_s);
    ASSERT_TRUE(gone(u"shiftGoodFaithEstimatePage"_s));
    EXPECT_EQ(editor->state(), ShiftEditorViewModel::State::Idle);
}

TEST_P(ShiftEditorScreen, AnotherShiftIsAddedByTapOrKeyAndDeletedAfterAsking)
{
    ASSERT_NO_FATAL_FAILURE(openRoster());
    ASSERT_TRUE(shows(u"rosterAddShiftButton"_s));
    tap(u"rosterAddShiftButton"_s);
    ASSERT_TRUE(shows(u"shiftChooserRow 502 1"_s));
    tap(u"shiftChooserRow 502 1"_s);
    ASSERT_TRUE(shows(u"shiftEditorPage"_s));
    ShiftEditorViewModel *editor = roster()->shiftEditor();
    ASSERT_TRUE(editor);
    ASSERT_EQ(editor->sections().size(), 1);

    ASSERT_TRUE(shows(u"shiftEditorAddAnother"_s));
    // "Add another shift" and "Delete": each its picture, then its words, at the left 15 points in.
    for (const auto &[button, icon, title] :
        {std::tuple{u"shiftEditorAddAnother"_s, u"shiftAddAnotherIcon"_s, u"Add another shift"_s},
            std::tuple{u"shiftDeleteButton 0"_s, u"shiftDeleteIcon"_s, u"Delete"_s}}) {
        SCOPED_TRACE(title.toStdString());
        QQuickItem *owner = item(button);
        ASSERT_TRUE(owner);
        QQuickItem *picture = test::findItem(owner, icon);
        ASSERT_TRUE(picture && picture->isVisible());
        ASSERT_TRUE(QTest::qWaitFor([&] { return picture->property("status").toInt() == 1; }, 5000))
            << "the picture loads";
        EXPECT_DOUBLE_EQ(picture->mapToItem(owner, QPointF()).x(), 15);
        EXPECT_TRUE(showsText(owner, title));
    }
    // The spinner shows over the form while the list follows an added or removed shift, and then goes.
    QQuickItem *spinner = item(u"shiftEditorBusy"_s);
    ASSERT_TRUE(spinner && !spinner->isVisible());
    QList<bool> spinning;
    const QMetaObject::Connection followsSpinner
        = QObject::connect(spinner, &QQuickItem::visibleChanged, spinner, [&] { spinning << spinner->isVisible(); });
    const auto scopedSpinner = qScopeGuard([&] { QObject::disconnect(followsSpinner); });
    tap(u"shiftEditorAddAnother"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->sections().size() == 2; }, 5000)) << "added by a tap";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !spinner->isVisible(); }, 5000));
    EXPECT_EQ(spinning, (QList<bool>{true, false})) << "the spinner came and went over the addition";
    EXPECT_TRUE(editor->saveEnabled());
    spinning.clear();
    {
        // An hour from where the form's last shift ends, with that shift's owner and place.
        const ShiftSection *first = editor->sections().front();
        const ShiftSection *added = editor->sections().back();
        ASSERT_TRUE(first->formStartDate() && first->formEndDate() && added->formStartDate() && added->formEndDate());
        // Where the last shift ends past the form's day (a form opened late in the evening), the added one
        // starts at that time on the form's day.
        const QTimeZone store("America/New_York");
        const auto atStore
            = [&](Instant moment) { return QDateTime::fromMSecsSinceEpoch(qint64(moment.toUDate()), store); };
        const QDateTime end = atStore(*first->formEndDate());
        const QDateTime expected(atStore(*first->formStartDate()).date(), end.time(), store);
        EXPECT_EQ(atStore(*added->formStartDate()), expected)
            << first->missingText().toStdString() << " / " << added->startText().toStdString();
        EXPECT_EQ(added->formEndDate()->secondsSince(*added->formStartDate()), 3600);
        EXPECT_EQ(added->employeeName(), first->employeeName());
        EXPECT_EQ(added->jobText(), first->jobText());
        EXPECT_EQ(added->locationText(), first->locationText());
    }
    QTest::qWait(400); // the tapped button settles
    QTest::keyClick(window, Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->sections().size() == 3; }, 5000)) << "added by Space";
    {
        // The added shift comes into view at the top of the form.
        QQuickItem *form = item(u"shiftEditorList"_s);
        ASSERT_TRUE(form);
        const QString added = u"shiftSection %1"_s.arg(editor->sections().back()->number());
        const auto addedAtTop = [&] {
            QQuickItem *card = item(added);
            if (!card || form->property("moving").toBool())
                return false;
            const qreal top = card->mapToItem(form, QPointF(0, 0)).y();
            return top > -1 && top < form->height() - 40;
        };
        ASSERT_TRUE(QTest::qWaitFor(addedAtTop, 5000)) << "the added shift is scrolled to";
    }
    // Back past the new shift's Delete to its note row, which Space opens.
    QTest::keyClick(window, Qt::Key_Tab, Qt::ShiftModifier);
    QTest::keyClick(window, Qt::Key_Tab, Qt::ShiftModifier);
    QTest::keyClick(window, Qt::Key_Space);
    ASSERT_TRUE(shows(u"shiftNoteEditor"_s)) << "the note row answers the keyboard";
    ASSERT_TRUE(shows(u"shiftNoteCloseButton"_s));
    tap(u"shiftNoteCloseButton"_s);
    ASSERT_TRUE(gone(u"shiftNoteEditor"_s));

    const int last = editor->sections().back()->number();
    const QString deleteButton = u"shiftDeleteButton %1"_s.arg(last);
    ASSERT_TRUE(QTest::qWaitFor([&] { return item(deleteButton) != nullptr; }, 5000));
    // The finger drags the form up until the last section's Delete shows above the footer.
    QQuickItem *form = item(u"shiftEditorList"_s);
    ASSERT_TRUE(form);
    const auto deleteShown = [&] {
        QQuickItem *button = item(deleteButton);
        const QRectF shown = form->mapRectToScene(QRectF(0, 0, form->width(), form->height()));
        return button && shown.contains(button->mapRectToScene(QRectF(0, 0, button->width(), button->height())));
    };
    for (int i = 0; i < 6 && !deleteShown(); ++i) {
        const QPoint from = form->mapToScene(QPointF(form->width() / 2, form->height() - 30)).toPoint();
        const int distance = int(form->height()) - 80;
        QTest::mousePress(window, Qt::LeftButton, {}, from, 16);
        for (int step = 1; step <= 20; ++step)
            QTest::mouseMove(window, from - QPoint(0, step * distance / 20), 16);
        QTest::mouseMove(window, from - QPoint(0, distance), 200);
        QTest::mouseRelease(window, Qt::LeftButton, {}, from - QPoint(0, distance), 16);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !form->property("moving").toBool(); }, 5000));
    }
    ASSERT_TRUE(deleteShown());
    // Asked first in the app's own alert, whose Cancel keeps the shift and whose Delete removes it.
    const auto ask = [&] {
        tap(deleteButton);
        ASSERT_TRUE(shows(u"shiftDeleteConfirm"_s)) << "asked first";
        ASSERT_TRUE(QTest::qWaitFor([&] { return shownItem(u"alertTitle"_s) != nullptr; }, 5000));
        EXPECT_EQ(shownItem(u"alertTitle"_s)->property("text").toString(), u"Delete the shift?"_s);
        EXPECT_EQ(shownItem(u"alertMessage"_s)->property("text").toString(),
            u"Changes will be applied only after you tap the \"Save\" button"_s);
    };
    const auto answer = [&](int button) {
        QQuickItem *choice = test::findItem(item(u"shiftDeleteConfirm"_s), u"alertButton_%1"_s.arg(button));
        ASSERT_TRUE(choice);
        tapWhenDrawn(choice);
        ASSERT_TRUE(gone(u"shiftDeleteConfirm"_s));
    };
    ASSERT_NO_FATAL_FAILURE(ask());
    picture(u"delete-confirm"_s);
    ASSERT_NO_FATAL_FAILURE(answer(1));
    EXPECT_EQ(editor->sections().size(), 3) << "Cancel keeps the shift";
    ASSERT_NO_FATAL_FAILURE(ask());
    spinning.clear();
    ASSERT_NO_FATAL_FAILURE(answer(0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->sections().size() == 2; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !spinner->isVisible(); }, 5000));
    EXPECT_EQ(spinning, (QList<bool>{true, false})) << "the spinner came and went over the removal";
    EXPECT_NE(editor->sections().back()->number(), last);

    server.clearRequests();
    press(u"shiftEditorCancelButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return roster()->shiftEditor() == nullptr; }, 10000));
    for (const auto &request : server.requests())
        EXPECT_TRUE(request.method == "GET") << request.path.toStdString();
}

// The note of the day's open cashier shift, once it is Sam's: typed and saved it shows on its row, typed and
// closed it is dropped, and the editor names the shift's owner as chosen in the form.
TEST_P(ShiftEditorScreen, AShiftsNoteIsTypedAndSavedOrDroppedOnClose)
{
    ASSERT_NO_FATAL_FAILURE(openRoster());
    constexpr qint64 houseShift = 890003;
    ASSERT_NO_FATAL_FAILURE(openFormOfShift(houseShift));
    ShiftSection *section = roster()->shiftEditor()->sections().front();
    tap(u"shiftEmployeeRow 0"_s);
    QQuickItem *sam = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (sam = shownItem(u"shiftChooserRow 508 1"_s)) != nullptr; }, 10000));
    // Sam is a minor without a wellness icon: his "M" keeps that icon's column, 30 points wide.
    {
        QQuickItem *badge = test::findItem(sam, u"shiftChooserMinorColumn 508"_s);
        ASSERT_TRUE(badge && badge->isVisible()) << "Sam's minor badge";
        EXPECT_EQ(badge->width(), 30);
        EXPECT_TRUE(showsText(sam, u"M"_s));
    }
    // Each group under its own picture; a search that finds nobody shows the roster's picture and says so.
    {
        QQuickItem *available = shownItem(u"shiftChooserHeadingIcon 1"_s);
        ASSERT_TRUE(available) << "the available group has its picture";
        EXPECT_TRUE(available->property("source").toUrl().toString().endsWith(u"vxq_available.svg"_s));
        ASSERT_TRUE(QTest::qWaitFor([&] { return available->property("status").toInt() == 1; }, 5000))
            << "the picture loads";
        QQuickItem *field = test::findItem(item(u"shiftEmployeeChooser"_s), u"searchBarField"_s);
        ASSERT_TRUE(field);
        test::tap(window, field);
        for (const char c : {'Q', 'Q', 'Q'})
            QTest::keyClick(window, c);
        QQuickItem *empty = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (empty = shownItem(u"shiftChooserEmptyImage"_s)) != nullptr; }, 5000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return empty->property("status").toInt() == 1; }, 5000));
        EXPECT_TRUE(showsText(item(u"shiftEmployeeChooser"_s), u"Can not find any employee"_s));
        picture(u"chooser-nobody"_s);
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(window, Qt::Key_Backspace);
        ASSERT_TRUE(QTest::qWaitFor([&] { return (sam = shownItem(u"shiftChooserRow 508 1"_s)) != nullptr; }, 10000));
        QTest::qWait(300);
    }
    tapWhenDrawn(sam);
    ASSERT_TRUE(gone(u"shiftEmployeeChooser"_s));
    EXPECT_EQ(section->noteText(), u"None"_s);
    // The employee's row in 17 points over 16, the note's value in 15.
    const auto fontOf = [&](const QString &row, const QString &line) {
        QQuickItem *text = test::findItem(item(row), line);
        return text ? text->property("font").value<QFont>() : QFont();
    };
    EXPECT_EQ(fontOf(u"shiftEmployeeRow 0"_s, u"shiftRowCaption"_s).pixelSize(), 17);
    EXPECT_EQ(fontOf(u"shiftEmployeeRow 0"_s, u"shiftRowValue"_s).pixelSize(), 16);
    EXPECT_EQ(fontOf(u"shiftNoteRow 0"_s, u"shiftRowCaption"_s).pixelSize(), 14);
    EXPECT_EQ(fontOf(u"shiftNoteRow 0"_s, u"shiftRowValue"_s).pixelSize(), 15);
    // The time and list rows: caption 14 regular over the value in 15 light.
    for (const QString &row : {u"shiftStartRow 0"_s, u"shiftEndRow 0"_s, u"shiftScheduleRow 0"_s, u"shiftJobRow 0"_s,
             u"shiftLocationRow 0"_s}) {
        EXPECT_EQ(fontOf(row, u"shiftRowCaption"_s).pixelSize(), 14) << row.toStdString();
        EXPECT_EQ(fontOf(row, u"shiftRowValue"_s).pixelSize(), 15) << row.toStdString();
        EXPECT_EQ(fontOf(row, u"shiftRowValue"_s).weight(), fontOf(u"shiftNoteRow 0"_s, u"shiftRowValue"_s).weight())
            << row.toStdString();
    }

    const auto typeInto = [&](const QString &text) {
        for (const QChar c : text)
            QTest::keyClick(window, c.toLatin1());
    };
    // A letter typed and taken back: Save gives the shift an empty note, which reads "None".
    ASSERT_TRUE(shows(u"shiftNoteRow 0"_s));
    tap(u"shiftNoteRow 0"_s);
    ASSERT_TRUE(shows(u"shiftNoteEditor"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return item(u"shiftNoteText"_s)->hasActiveFocus(); }, 5000));
    typeInto(u"x"_s);
    QTest::keyClick(window, Qt::Key_Backspace);
    press(u"shiftNoteSaveButton"_s);
    ASSERT_TRUE(gone(u"shiftNoteEditor"_s));
    EXPECT_EQ(section->note(), std::optional(QString())) << "the cleared note is reported";
    EXPECT_EQ(section->noteText(), u"None"_s);

    ASSERT_TRUE(shows(u"shiftNoteRow 0"_s));
    tap(u"shiftNoteRow 0"_s);
    ASSERT_TRUE(shows(u"shiftNoteEditor"_s));
    EXPECT_TRUE(showsText(item(u"shiftNoteEditor"_s), u"Sam Whitfield"_s)) << "the owner chosen in the form";
    ASSERT_TRUE(item(u"shiftNoteTitle"_s) && item(u"shiftNoteSubtitle"_s));
    EXPECT_EQ(item(u"shiftNoteTitle"_s)->property("text").toString(), u"Shift Note"_s);
    EXPECT_EQ(item(u"shiftNoteSubtitle"_s)->property("text").toString(), u"Sam Whitfield"_s) << "under the title";
    ASSERT_TRUE(QTest::qWaitFor([&] { return item(u"shiftNoteText"_s)->hasActiveFocus(); }, 5000));
    typeInto(u"Bring the till keys"_s);
    picture(u"note"_s);
    press(u"shiftNoteSaveButton"_s);
    ASSERT_TRUE(gone(u"shiftNoteEditor"_s));
    EXPECT_EQ(section->noteText(), u"Bring the till keys"_s);
    EXPECT_TRUE(showsText(item(u"shiftNoteRow 0"_s), u"Bring the till keys"_s));

    // Opened again on the saved note; what is typed and closed is gone.
    ASSERT_TRUE(shows(u"shiftNoteRow 0"_s));
    tap(u"shiftNoteRow 0"_s);
    ASSERT_TRUE(shows(u"shiftNoteEditor"_s));
    EXPECT_EQ(item(u"shiftNoteText"_s)->property("text").toString(), u"Bring the till keys"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return item(u"shiftNoteText"_s)->hasActiveFocus(); }, 5000));
    typeInto(u" today"_s);
    EXPECT_TRUE(item(u"shiftNoteText"_s)->property("text").toString().endsWith(u" today"_s))
        << "typed where the note ends";
    press(u"shiftNoteCloseButton"_s);
    ASSERT_TRUE(gone(u"shiftNoteEditor"_s));
    EXPECT_EQ(section->noteText(), u"Bring the till keys"_s);
    EXPECT_FALSE(item(u"shiftRowMore"_s) && item(u"shiftRowMore"_s)->isVisible()) << "a short note is whole";

    // A note of four lines shows three, the third ending in "... more".
    ASSERT_TRUE(shows(u"shiftNoteRow 0"_s));
    tap(u"shiftNoteRow 0"_s);
    ASSERT_TRUE(shows(u"shiftNoteEditor"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return item(u"shiftNoteText"_s)->hasActiveFocus(); }, 5000));
    for (const QString &line : {u" one"_s, u"two"_s, u"three"_s}) {
        typeInto(line);
        QTest::keyClick(window, Qt::Key_Return);
    }
    typeInto(u"four"_s);
    press(u"shiftNoteSaveButton"_s);
    ASSERT_TRUE(gone(u"shiftNoteEditor"_s));
    EXPECT_EQ(section->noteText(), u"Bring the till keys one\ntwo\nthree\nfour"_s);
    EXPECT_TRUE(shows(u"shiftRowMore"_s)) << "the cut note says there is more";
    EXPECT_TRUE(showsText(item(u"shiftRowMore"_s), u"more"_s));
    picture(u"note-more"_s);

    // Cleared and saved: the row reads "None" and the shift's note is empty.
    tap(u"shiftNoteRow 0"_s);
    ASSERT_TRUE(shows(u"shiftNoteEditor"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return item(u"shiftNoteText"_s)->hasActiveFocus(); }, 5000));
    QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(window, Qt::Key_Backspace);
    ASSERT_TRUE(item(u"shiftNoteText"_s)->property("text").toString().isEmpty());
    press(u"shiftNoteSaveButton"_s);
    ASSERT_TRUE(gone(u"shiftNoteEditor"_s));
    EXPECT_EQ(section->note(), std::optional(QString()));
    EXPECT_EQ(section->noteText(), u"None"_s);
    EXPECT_TRUE(showsText(item(u"shiftNoteRow 0"_s), u"None"_s));
}

// Aisha's early café shift opens with its job and its location, the Job wheel offers the jobs she holds
// (the café's among them) and the shift saves as it is: the demo rosters her only in jobs she holds.
TEST_P(ShiftEditorScreen, AnEditedShiftOpensWithItsJobAndLocationAndSavesAsItIs)
{
    ASSERT_NO_FATAL_FAILURE(openRoster());
    constexpr qint64 cafeShift = 890001;
    ASSERT_NO_FATAL_FAILURE(openFormOfShift(cafeShift));
    ShiftEditorViewModel *editor = roster()->shiftEditor();
    ASSERT_TRUE(editor);
    ShiftSection *section = editor->sections().front();
    ASSERT_EQ(section->employeeName(), u"Aisha Okafor"_s);
    EXPECT_EQ(section->jobText(), u"Barista"_s);
    EXPECT_EQ(section->locationText(), u"Coffee Bar"_s);
    ASSERT_TRUE(shows(u"shiftJobRow 0"_s));
    EXPECT_TRUE(showsText(item(u"shiftJobRow 0"_s), u"Barista"_s));
    EXPECT_TRUE(showsText(item(u"shiftLocationRow 0"_s), u"Coffee Bar"_s));
    picture(u"edit-job"_s);

    // The wheel opens on the shift's job, among Aisha's others; Cancel leaves it.
    tap(u"shiftJobRow 0"_s);
    ASSERT_TRUE(shows(u"shiftEditorWheel"_s));
    QQuickItem *wheel = item(u"pickerWheel"_s);
    ASSERT_TRUE(wheel);
    const QStringList jobs = wheel->property("model").toStringList();
    EXPECT_TRUE(jobs.contains(u"Barista"_s) && jobs.contains(u"Cashier"_s)) << jobs.join(u", "_s).toStdString();
    EXPECT_EQ(jobs.value(wheel->property("currentIndex").toInt()), u"Barista"_s);
    // Each line 40 points high, in light 12-point type, the chosen one too.
    (void)window->grabWindow(); // draws one frame
    QList<QQuickItem *> lines;
    for (QList<QQuickItem *> under = item(u"pickerWheel"_s)->childItems(); !under.isEmpty();) {
        QQuickItem *at = under.takeFirst();
        under += at->childItems();
        if (at->isVisible() && at->property("modelData").isValid())
            lines << at;
    }
    ASSERT_FALSE(lines.isEmpty());
    // The row's value is set in the same light face, at 15 points.
    QQuickItem *value = test::findItem(item(u"shiftJobRow 0"_s), u"shiftRowValue"_s);
    ASSERT_TRUE(value);
    const int light = value->property("font").value<QFont>().weight();
    for (QQuickItem *line : lines) {
        const std::string text = line->property("text").toString().toStdString();
        EXPECT_DOUBLE_EQ(line->height(), 40.0) << text;
        const QFont font = line->property("font").value<QFont>();
        EXPECT_EQ(font.pixelSize(), 12) << text;
        EXPECT_EQ(font.weight(), light) << text;
    }
    picture(u"job-wheel"_s);
    press(u"pickerCancelButton"_s);
    ASSERT_TRUE(gone(u"shiftEditorWheel"_s));
    // The barista's one location leaves nothing to choose: a tap keeps the row closed.
    ASSERT_EQ(section->options(ShiftSection::Row::Location), QStringList{u"Coffee Bar"_s});
    tap(u"shiftLocationRow 0"_s);
    QTest::qWait(300);
    EXPECT_FALSE(shownItem(u"shiftEditorWheel"_s)) << "a wheel of one line opened";

    // Saved unchanged: no "Select job" on the way, and the shift keeps its job and location.
    server.clearRequests();
    ASSERT_NO_FATAL_FAILURE(saveThroughTheWarnings());
    EXPECT_TRUE(std::ranges::any_of(server.requests(), [](const testserver::Request &r) {
        return r.method != "GET" && r.path.startsWith(u"/kv/rest/shifts"_s);
    })) << "the shift was written";
    const auto stored = testserver::demoShiftOf(*testserver::DemoState::of(server), cafeShift);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->value(u"jobId"_s).toInteger(), 14);
    EXPECT_EQ(stored->value(u"locationId"_s).toInteger(), 11);
}

// The manager's day shift, 8 AM to 4 PM, lies mostly in Midday and is listed there; saved unchanged from
// the form, it stays there. The next of her days after today is found in the demo store's book.
TEST_P(ShiftEditorScreen, AShiftSavedUnchangedStaysInItsDayPart)
{
    ASSERT_NO_FATAL_FAILURE(openRoster());
    const auto [shiftId, ahead] = managersNextDayShift();
    ASSERT_NE(shiftId, 0) << "the manager leads a day shift twice a week";
    for (int day = 0; day < ahead; ++day)
        ASSERT_NO_FATAL_FAILURE(nextDay());
    const auto dayPartOf = [&](qint64 id) {
        QString part;
        for (const auto &e : roster()->listModel()->entries()) {
            if (e.kind == RosterListModel::Kind::DayPart)
                part = e.title;
            else if (e.kind == RosterListModel::Kind::Row && e.shiftId == id)
                return part;
        }
        return QString();
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dayPartOf(shiftId).isEmpty(); }, 30000));
    EXPECT_EQ(dayPartOf(shiftId), u"Midday"_s) << "8 AM to 4 PM meets Midday most";

    ASSERT_NO_FATAL_FAILURE(openFormOfShift(shiftId));
    ASSERT_NO_FATAL_FAILURE(saveThroughTheWarnings());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !roster()->loading() && !dayPartOf(shiftId).isEmpty(); }, 30000));
    EXPECT_EQ(dayPartOf(shiftId), u"Midday"_s) << "the save moved the shift to another day part";
    picture(u"daypart-kept"_s);
}

// On a day after today the manager removes her only shift of the day: the form says every shift is deleted
// and Save will go on; a shift added then is a shift of that day, not of today. Cancel sends nothing.
TEST_P(ShiftEditorScreen, AShiftAddedAfterDeletingEveryShiftBelongsToTheFormsDay)
{
    ASSERT_NO_FATAL_FAILURE(openRoster());
    const auto [shiftId, ahead] = managersNextDayShift();
    ASSERT_NE(shiftId, 0) << "the manager leads a day shift twice a week";
    for (int day = 0; day < ahead; ++day)
        ASSERT_NO_FATAL_FAILURE(nextDay());
    const QString day = testserver::demoToday().addDays(ahead).toString(Qt::ISODate);
    ASSERT_NO_FATAL_FAILURE(openFormOfShift(shiftId));
    ShiftEditorViewModel *editor = roster()->shiftEditor();
    ASSERT_TRUE(editor);
    ASSERT_EQ(editor->sections().size(), 1);

    const QString deleteButton = u"shiftDeleteButton %1"_s.arg(editor->sections().front()->number());
    press(deleteButton);
    ASSERT_TRUE(shows(u"shiftDeleteConfirm"_s)) << "asked first";
    QQuickItem *confirm = test::findItem(item(u"shiftDeleteConfirm"_s), u"alertButton_0"_s);
    ASSERT_TRUE(confirm);
    tapWhenDrawn(confirm);
    ASSERT_TRUE(gone(u"shiftDeleteConfirm"_s));
    ASSERT_TRUE(shows(u"shiftEditorEmpty"_s)) << "every shift deleted";
    QStringList texts;
    for (QQuickItem *line : item(u"shiftEditorEmpty"_s)->childItems())
        texts.append(line->property("text").toString());
    EXPECT_EQ(texts, QStringList({u"You have deleted all shifts"_s, u"Tap \"Save\" to continue"_s}));
    EXPECT_TRUE(editor->saveEnabled()) << "Save writes the removal";
    picture(u"all-deleted"_s);

    press(u"shiftEditorAddAnother"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->sections().size() == 1; }, 5000)) << "added by a tap";
    ASSERT_TRUE(gone(u"shiftEditorEmpty"_s));
    const ShiftSection *added = editor->sections().front();
    EXPECT_EQ(added->shiftVM().shiftDTO->startDate, day) << "the added shift belongs to the form's day";
    const auto value = added->formValue();
    ASSERT_TRUE(value) << added->missingText().toStdString();
    EXPECT_EQ(value->shiftDTO->startDate, day);
    EXPECT_EQ(value->shiftDTO->ownerID, 501);

    server.clearRequests();
    press(u"shiftEditorCancelButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return roster()->shiftEditor() == nullptr; }, 10000));
    for (const auto &request : server.requests())
        EXPECT_TRUE(request.method == "GET") << request.path.toStdString();
    EXPECT_TRUE(std::ranges::any_of(roster()->listModel()->entries(), [&](const auto &e) {
        return e.shiftId == shiftId;
    })) << "the deletion was cancelled with the form";
}

// The store applies the notice period of its edits to posted schedules: the manager's shift of the coming
// days, saved from the form, needs a reason. The wizard ends on "Edit Reason" with the store's codes in their
// voluntary and involuntary sections and a comment; Done waits for a code and a comment, and the reason goes
// with the day's write.
TEST_P(ShiftEditorScreen, AnEditInsideTheNoticePeriodEndsOnTheReasonPage)
{
    const auto noticePeriod = [this] {
        testserver::AuthDirectory *dir = &testserver::AuthDirectory::ensure(server);
        server.addRoute(
            testserver::Method::Get, u"/kv/rest/client/info"_s,
            [dir](const testserver::Request &request) {
                auto profile = dir->storeProfile(request.user);
                if (!profile)
                    return testserver::Response::error(404, u"NOT_FOUND"_s, u"No profile for this session"_s);
                QJsonArray permissions = profile->value(u"clientPermissions"_s).toArray();
                permissions.append(434); // the notice period of edits to posted schedules
                profile->insert(u"clientPermissions"_s, permissions);
                return testserver::Response::json(*profile);
            },
            testserver::TestServer::Access::Protected);
    };
    ASSERT_NO_FATAL_FAILURE(openRoster(noticePeriod));
    const auto [shiftId, ahead] = managersNextDayShift();
    ASSERT_NE(shiftId, 0) << "the manager leads a day shift twice a week";
    for (int day = 0; day < ahead; ++day)
        ASSERT_NO_FATAL_FAILURE(nextDay());
    ASSERT_NO_FATAL_FAILURE(openFormOfShift(shiftId));
    const QPointer<ShiftEditorViewModel> editor = roster()->shiftEditor();
    ASSERT_TRUE(editor);
    QStringList seen;
    for (const auto &request : server.requests())
        seen.append(request.path);
    server.clearRequests();
    press(u"shiftEditorSaveButton"_s);
    // The information pages first, then the reason.
    for (int page = 0; page < 4; ++page) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !editor || editor->wizard() != nullptr; }, 30000));
        ASSERT_TRUE(editor) << "saved without a reason; loaded " << seen.join(u", "_s).toStdString();
        if (editor->wizard()->asksReason())
            break;
        WarningsWizard *wizard = editor->wizard();
        press(u"wizardDoneButton"_s);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return !editor || editor->wizard() != wizard || wizard->pageIndex() > page; }, 5000));
    }
    WarningsWizard *wizard = editor->wizard();
    ASSERT_TRUE(wizard && wizard->asksReason()) << "the edit lies inside the notice period";
    ASSERT_TRUE(wizard->usesCodes()) << "the store keeps reason codes";
    EXPECT_EQ(wizard->title(), u"Edit Reason"_s);
    ASSERT_TRUE(shows(u"wizardCode SWAP"_s));
    const auto shownText = [&](const QString &text) {
        std::function<bool(QQuickItem *)> visit = [&](QQuickItem *at) {
            for (QQuickItem *child : at->childItems())
                if (child->isVisible() && (child->property("text").toString() == text || visit(child)))
                    return true;
            return false;
        };
        return visit(item(u"shiftWarningsWizard"_s));
    };
    for (const QString &text : {u"Edit Reason"_s, u"Voluntary Reason (Unpaid)"_s, u"Involuntary Reason (paid)"_s,
             u"Comments"_s, u"Field required!"_s})
        EXPECT_TRUE(shownText(text)) << text.toStdString();
    QQuickItem *done = item(u"wizardDoneButton"_s);
    ASSERT_TRUE(done);
    EXPECT_FALSE(done->isEnabled()) << "no code, no comment";
    press(u"wizardCode SWAP"_s);
    EXPECT_FALSE(done->isEnabled()) << "a code, no comment";
    press(u"wizardComment"_s);
    for (const QChar c : u"Covering a swap"_s)
        QTest::keyClick(window, c.toLatin1());
    ASSERT_TRUE(QTest::qWaitFor([&] { return done->isEnabled(); }, 5000)) << "a code and a comment";
    EXPECT_FALSE(shownText(u"Field required!"_s));
    picture(u"edit-reason"_s);
    press(u"wizardDoneButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return roster()->shiftEditor() == nullptr; }, 30000))
        << editor->alerts()->title().toStdString() << ": " << editor->alerts()->message().toStdString();
    bool sentWithReason = false;
    for (const auto &request : server.requests())
        if (request.path.contains(u"batch-update"_s)) {
            const QJsonObject reason = QJsonDocument::fromJson(request.body).object().value(u"editReason"_s).toObject();
            EXPECT_EQ(reason.value(u"reasonCode"_s), u"SWAP"_s);
            EXPECT_EQ(reason.value(u"reason"_s), u"Covering a swap"_s);
            sentWithReason = true;
        }
    EXPECT_TRUE(sentWithReason) << "the day's write carries the reason";
}

// The day's open cashier shift given to Sam, the store's minor, for five hours: the save asks the minor
// rules for Sam's shift and stops at the violations, writing nothing.
TEST_P(ShiftEditorScreen, AShiftGivenToAMinorIsHeldToTheMinorsRules)
{
    ASSERT_NO_FATAL_FAILURE(openRoster());
    constexpr qint64 houseShift = 890003;
    ASSERT_NO_FATAL_FAILURE(openFormOfShift(houseShift));
    const QPointer<ShiftEditorViewModel> editor = roster()->shiftEditor();
    ASSERT_TRUE(editor);
    ShiftSection *section = editor->sections().front();

    // The employee row's chooser gives the shift to Sam.
    ASSERT_TRUE(shows(u"shiftEmployeeRow 0"_s));
    tap(u"shiftEmployeeRow 0"_s);
    ASSERT_TRUE(shows(u"shiftEmployeeChooser"_s));
    QQuickItem *sam = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (sam = shownItem(u"shiftChooserRow 508 1"_s)) != nullptr; }, 10000))
        << "Sam is offered for the cashier's shift";
    tapWhenDrawn(sam);
    ASSERT_TRUE(gone(u"shiftEmployeeChooser"_s));
    ASSERT_EQ(section->employeeName(), u"Sam Whitfield"_s);
    // Five hours, clear of Sam's own evening shift.
    ASSERT_NO_FATAL_FAILURE(chooseOnWheel(u"shiftStartRow 0"_s, u"10:00 AM"_s));
    ASSERT_NO_FATAL_FAILURE(chooseOnWheel(u"shiftEndRow 0"_s, u"3:00 PM"_s));

    const auto asked = [&] {
        QList<testserver::Request> out;
        for (const auto &request : server.requests())
            if (request.path == u"/kv/rest/shifts/minor-rules-violations"_s)
                out << request;
        return out;
    };
    const auto writes = [&] {
        // A shift created, changed, deleted, or a day written in one batch.
        return std::ranges::count_if(server.requests(), [](const testserver::Request &r) {
            return (r.method == "POST" && (r.path == u"/kv/rest/shifts"_s || r.path.contains(u"/batch-update/"_s)))
                || ((r.method == "PUT" || r.method == "DELETE") && r.path.startsWith(u"/kv/rest/shifts/"_s));
        });
    };
    press(u"shiftEditorSaveButton"_s);
    ASSERT_TRUE(shows(u"shiftViolationsPage"_s, 30000))
        << (editor ? editor->alerts()->message().toStdString()
                   : "the form saved and closed: " + std::to_string(writes()));
    ASSERT_FALSE(asked().isEmpty());
    const QJsonArray sent = QJsonDocument::fromJson(asked().last().body).array();
    ASSERT_FALSE(sent.isEmpty());
    EXPECT_EQ(sent.first().toObject().value(u"ownerId"_s).toInteger(), 508) << "Sam's shift is asked about";
    // The heading and each message a bulleted paragraph of its own, a blank line under each.
    ASSERT_FALSE(editor->violationMessages().isEmpty());
    QString paragraphs = u"Correct these shift violations in order to Save:\n"_s;
    for (const QString &message : editor->violationMessages())
        paragraphs += u"\n \u2022 "_s + message + u'\n';
    EXPECT_EQ(editor->violationText(), paragraphs);
    for (const QString &name : {u"sheetLeadingButton"_s, u"sheetTrailingButton"_s}) {
        QQuickItem *other = test::findItem(item(u"shiftViolationsPage"_s), name);
        EXPECT_TRUE(!other || !other->isVisible()) << "only BACK: the save cannot go on from here";
    }
    QQuickItem *indicator = test::findItem(item(u"shiftViolationsPage"_s), u"checkPageScrollIndicator"_s);
    EXPECT_TRUE(indicator && !indicator->isVisible()) << "the violations page has no scroll indicator";
    picture(u"minorviolations"_s);
    EXPECT_EQ(writes(), 0) << "nothing is written past the violations";
    // BACK is a button a screen reader finds by its title and presses.
    QAccessible::setActive(true);
    QAccessibleInterface *back = QAccessible::queryAccessibleInterface(item(u"shiftViolationsBackButton"_s));
    ASSERT_TRUE(back && back->actionInterface());
    EXPECT_EQ(back->role(), QAccessible::Button);
    EXPECT_EQ(back->text(QAccessible::Name), u"BACK"_s);
    back->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QAccessible::setActive(false);
    ASSERT_TRUE(gone(u"shiftViolationsPage"_s));
    EXPECT_TRUE(roster()->shiftEditor()) << "the form stays open with its edits";
}

// The demo store is one server: the manager gives Eric an afternoon on a day he has no shift, and moves the
// end of his shift of another day and notes it; Eric, signing in on his own phone, finds both in his
// schedule and the note in the day's details.
TEST_P(ShiftEditorScreen, WhatTheManagerWritesReachesTheEmployee)
{
    // The days from today: the first Eric has no shift at the Market, and the first after today he works one
    // that is in no trade.
    const QDate today = testserver::demoToday();
    ASSERT_NO_FATAL_FAILURE(startApp(u"demostore"_s, false));
    std::map<QDate, QJsonObject> erics;
    QSet<qint64> traded;
    for (const QJsonValue &trade : testserver::DemoState::of(server)->records(u"trades/sources"_s))
        traded.insert(trade[u"sourceId"_s].toInteger());
    for (const QJsonValue &shift : testserver::DemoState::of(server)->records(testserver::demoShiftsList.toString()))
        if (shift[u"ownerId"_s].toInteger() == 502 && shift[u"clientId"_s].toInteger() == testserver::demoMarketId)
            erics[QDate::fromString(shift[u"startDate"_s].toString(), Qt::ISODate)] = shift.toObject();
    ASSERT_FALSE(erics.empty());
    int freeDay = 0;
    while (freeDay < 7 && erics.contains(today.addDays(freeDay)))
        ++freeDay;
    // The roster goes on from the free day to the day he works: on a Monday, say, every day ahead of the week
    // may be worked, and the free day is its Sunday.
    int workDay = freeDay + 1;
    while (workDay < freeDay + 14
        && (!erics.contains(today.addDays(workDay))
            || traded.contains(erics[today.addDays(workDay)][u"id"_s].toInteger())))
        ++workDay;
    ASSERT_LT(freeDay, 7);
    ASSERT_LT(workDay, freeDay + 14);
    const QJsonObject worked = erics[today.addDays(workDay)];
    const qint64 edited = worked[u"id"_s].toInteger();
    const QTime workStart = QTime::fromString(worked[u"startTime"_s].toString(), u"HH:mm"_s);
    const QString newEnd = workStart.addSecs(worked[u"duration"_s].toInteger() * 60 - 3600).toString(u"h:mm AP"_s);
    const QString note = u"Count the float before the doors open"_s;

    // The manager: the roster, a day on to the free day, and a shift from 1:00 to 5:00 PM with its location.
    ASSERT_TRUE(signIn(u"maria.manager"_s, u"Harbour-Demo-1"_s));
    RevealContainer *container = graph->sideMenu()->revealViewController();
    ASSERT_TRUE(QTest::qWaitFor([&] { return container->isAt(RevealContainer::Position::Resting); }, 8000));
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(rosterModule));
    ASSERT_TRUE(shows(u"rosterModuleScreen"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return roster() && !roster()->loading(); }, 30000));
    for (int day = 0; day < freeDay; ++day)
        ASSERT_NO_FATAL_FAILURE(nextDay());
    const QList<qint64> before = rowsOf(u"Eric Chen"_s);
    tap(u"rosterAddShiftButton"_s);
    ASSERT_TRUE(shows(u"shiftEmployeeChooser"_s));
    ASSERT_TRUE(shows(u"shiftChooserRow 502 1"_s)) << "Eric, available";
    tap(u"shiftChooserRow 502 1"_s);
    ASSERT_TRUE(shows(u"shiftEditorPage"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return item(u"shiftStartRow 0"_s) != nullptr; }, 5000));
    ASSERT_NO_FATAL_FAILURE(chooseOnWheel(u"shiftStartRow 0"_s, u"1:00 PM"_s));
    ASSERT_NO_FATAL_FAILURE(chooseOnWheel(u"shiftEndRow 0"_s, u"5:00 PM"_s));
    ASSERT_NO_FATAL_FAILURE(chooseOnWheel(u"shiftLocationRow 0"_s, u"Front Registers"_s));
    picture(u"store-new"_s);
    ASSERT_NO_FATAL_FAILURE(saveThroughTheWarnings());
    qint64 added = 0;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (const qint64 id : rowsOf(u"Eric Chen"_s))
                if (!before.contains(id))
                    added = id;
            return added != 0;
        },
        20000));

    // On to the day he works: his shift ends an hour earlier and gets a note.
    for (int day = freeDay; day < workDay; ++day)
        ASSERT_NO_FATAL_FAILURE(nextDay());
    ASSERT_NO_FATAL_FAILURE(openFormOfShift(edited));
    ASSERT_NO_FATAL_FAILURE(chooseOnWheel(u"shiftEndRow 0"_s, newEnd));
    press(u"shiftNoteRow 0"_s);
    ASSERT_TRUE(shows(u"shiftNoteEditor"_s));
    ASSERT_TRUE(shows(u"shiftNoteText"_s));
    type(u"shiftNoteText"_s, note);
    press(u"shiftNoteSaveButton"_s);
    ASSERT_TRUE(gone(u"shiftNoteEditor"_s));
    EXPECT_TRUE(showsText(item(u"shiftNoteRow 0"_s), note));
    picture(u"store-edit"_s);
    ASSERT_NO_FATAL_FAILURE(saveThroughTheWarnings());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QQuickItem *shift = item(u"rosterOtherShift %1"_s.arg(edited));
            return shift && shift->isVisible() && showsText(shift, newEnd.left(newEnd.indexOf(u' ')));
        },
        20000))
        << "the roster shows the edit of that day";

    // Eric, on his own phone: his schedule holds the new shift and the edited one with its note.
    app.stop();
    test::RunningApp phone;
    ASSERT_TRUE(phone.start(server, u"demostore-eric-"_s + QString::fromLatin1(GetParam().name), GetParam().idiom,
        [](AppOptions &options) { options.webContent = false; }));
    graph = phone.graph();
    window = phone.window();
    ASSERT_TRUE(signIn());
    ASSERT_TRUE(shows(u"myScheduleWeekList"_s, 30000));
    const auto openCard = [&](qint64 shiftId) {
        QQuickItem *list = item(u"myScheduleWeekList"_s);
        ASSERT_TRUE(list);
        const QString suffix = u" shiftCard %1"_s.arg(shiftId);
        QQuickItem *card = test::wheelIntoView(window, list, [&] { return shownEndingWith(suffix); });
        ASSERT_TRUE(card) << "Eric's schedule lists shift " << shiftId;
        tapWhenDrawn(card);
        ASSERT_TRUE(shows(u"dayDetailsPage"_s));
        ASSERT_TRUE(shows(u"shiftDetailsCard"_s));
    };
    ASSERT_NO_FATAL_FAILURE(openCard(added));
    EXPECT_TRUE(QTest::qWaitFor([&] { return showsText(item(u"dayDetailsPage"_s), u"1:00 PM - 5:00 PM"_s); }, 10000))
        << "the manager's new shift, with its times";
    ASSERT_TRUE(phone.saveScreenshot(u"shifteditor"_s, u"store-eric-new-"_s + QString::fromLatin1(GetParam().name)));
    if (GetParam().idiom == UserInterfaceIdiom::phone) {
        // Back, once the page that slid in is still and takes the tap (a loaded machine slides slowly).
        QQuickItem *back = shownItem(u"dayDetailsBack"_s);
        ASSERT_TRUE(back);
        ASSERT_TRUE(QTest::qWaitFor([&] { return TapGuard::takesTap(back); }, 20000));
        // A tap that lands while a loaded machine still settles the page is dropped, as a user's would be:
        // he taps again.
        bool left = false;
        for (int tapAt = 0; tapAt < 3 && !left; ++tapAt) {
            if (QQuickItem *again = shownItem(u"dayDetailsBack"_s))
                tapWhenDrawn(again);
            left = gone(u"dayDetailsPage"_s, 8000);
        }
        ASSERT_TRUE(left);
    }
    ASSERT_NO_FATAL_FAILURE(openCard(edited));
    EXPECT_TRUE(QTest::qWaitFor([&] { return showsText(item(u"dayDetailsPage"_s), u" - "_s + newEnd); }, 10000))
        << "the shift ends at " << newEnd.toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return showsText(item(u"dayDetailsPage"_s), note); }, 10000))
        << "the manager's note";
    ASSERT_TRUE(phone.saveScreenshot(u"shifteditor"_s, u"store-eric-edit-"_s + QString::fromLatin1(GetParam().name)));
    phone.stop();
}

INSTANTIATE_TEST_SUITE_P(Layouts, ShiftEditorScreen, testing::Values(phoneLayout, tabletLayout), screenLayoutName);

} // namespace
} // namespace kv::test
