// Drives the real app offscreen against the demo store: the demo employee signs in, opens Time Off &
// Requests from the side menu and finds his requests of every kind with the balance block; then picks two
// requests in edit mode and deletes them, the server keeping the approved one, which the partial-failure
// alert reports. Phone and tablet, with pictures.

#include "app/main/demoappscreentest.h"

#include "timeoff/requestsmasterlistviewcontroller.h"
#include "uicore/choosers/kvchooserviewcontroller.h"
#include "uicomponents/alerts/alertpresenter.h"
#include "uicore/presenters/spinnerpresenter.h"
#include "uicore/reveal/revealrearviewcontroller.h"

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Kelvaro_UIComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_UICorePlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_LoginPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_MySchedulePlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_TimeOffPlugin)

namespace kv::test {
namespace {

using namespace Qt::StringLiterals;

constexpr int timeOffModule = 18;

class TimeOffScreen : public DemoAppScreenTest {
protected:
    [[nodiscard]] RequestsMasterListViewController *ctl() const
    {
        QQuickItem *screen = item(u"timeOffModuleScreen"_s);
        return screen ? screen->property("controller").value<RequestsMasterListViewController *>() : nullptr;
    }

    [[nodiscard]] QList<qint64> rows() const
    {
        QList<qint64> ids;
        if (ctl())
            for (const TimeOffRequestRow &row : ctl()->requestRows().items())
                ids << row.requestId;
        return ids;
    }

    /** The alert queue showing an alert over the screen or a screen holding it; none while none shows. */
    [[nodiscard]] AlertPresenter *shownAlert() const
    {
        for (QQuickItem *at = item(u"timeOffModuleScreen"_s); at; at = at->parentItem())
            if (AlertPresenter *alerts = ScreenAlertPresenter::alertPresenter(at); alerts && alerts->isVisible())
                return alerts;
        return nullptr;
    }

    [[nodiscard]] QString textOf(const QString &objectName) const
    {
        QQuickItem *found = item(objectName);
        return found ? found->property("text").toString() : QString();
    }

    void shot(const QString &name)
    {
        QTest::qWait(400); // animations settle
        picture(u"timeoff"_s, name);
    }

    void openTimeOff()
    {
        ASSERT_NO_FATAL_FAILURE(startApp(u"timeoff"_s, false));
        ASSERT_TRUE(signIn());
        RevealRearViewController *menu = graph->sideMenu();
        RevealContainer *container = menu->revealViewController();
        ASSERT_NO_FATAL_FAILURE(setMenuOpen(container, true));
        const QString row = u"sideMenuRow_%1"_s.arg(timeOffModule);
        ASSERT_TRUE(shows(row));
        tap(row);
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu->selectedModuleId() == timeOffModule; }, 5000));
        ASSERT_NO_FATAL_FAILURE(setMenuOpen(container, false));
        ASSERT_TRUE(shows(u"timeOffModuleScreen"_s));
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return ctl() && ctl()->loaded() && !ctl()->loadRequest()->isBusy(); }, 30000));
    }
};

TEST_P(TimeOffScreen, TheEmployeesRequestsWithBalancesAndABulkDeleteTheServerPartlyRefuses)
{
    ASSERT_NO_FATAL_FAILURE(openTimeOff());
    EXPECT_EQ(rows(), (QList<qint64>{9822, 9811, 9812, 9821, 9823}));
    EXPECT_EQ(ctl()->moduleTitle(),
        GetParam().idiom == UserInterfaceIdiom::pad ? u"Time Off/Requests"_s : u"Time Off & Requests"_s);
    // Every kind and state, the paid ones with their reason type.
    const auto &items = ctl()->requestRows().items();
    EXPECT_EQ(items[0].title, u"Paid Time Off - Sick"_s);
    EXPECT_EQ(items[0].status, u"Denied"_s);
    EXPECT_FALSE(items[0].deletable) << "a denied request cannot be deleted";
    EXPECT_EQ(items[1].title, u"Request to Work"_s);
    EXPECT_EQ(items[2].title, u"Request Off"_s);
    EXPECT_EQ(items[3].title, u"Paid Time Off - Vacation"_s);
    EXPECT_EQ(items[3].status, u"Approved"_s);
    EXPECT_EQ(items[4].title, u"Unpaid Time Off"_s);
    EXPECT_EQ(items[4].status, u"Pending Approval"_s);

    // The balance block, sorted by description, hours in the device's locale with at most two digits.
    ASSERT_TRUE(shows(u"ptoBalanceBlock"_s));
    EXPECT_EQ(textOf(u"ptoBalanceHeader"_s), u"PTO Hours *"_s);
    QStringList lines;
    for (const PTOBalanceRow &row : ctl()->balanceRows().items())
        lines << row.description + row.hours;
    EXPECT_EQ(lines,
        (QStringList{u"Floating Holiday - 7.46 hours"_s, u"Sick - 12.12 hours"_s, u"Vacation - 1,234.5 hours"_s}));
    EXPECT_TRUE(shows(u"ptoBalanceLine Vacation"_s));
    EXPECT_FALSE(ctl()->showsLoadError());
    ASSERT_TRUE(shows(u"requestRow 9823"_s));
    shot(u"list"_s);

    // Edit mode: the denied request cannot be picked; the request to work and the approved vacation can.
    ASSERT_TRUE(shows(u"requestsEditButton"_s));
    tap(u"requestsEditButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctl()->editing(); }, 5000));
    ASSERT_TRUE(shows(u"requestPick 9811"_s));
    tap(u"requestPick 9822"_s);
    tap(u"requestPick 9811"_s);
    tap(u"requestPick 9821"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctl()->selectedCount() == 2; }, 5000)) << ctl()->selectedCount();
    shot(u"editing"_s);

    tap(u"requestsDeleteButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownAlert(); }, 5000));
    EXPECT_EQ(shownAlert()->buttonTitles(), (QStringList{u"Cancel"_s, u"Delete"_s}));
    ASSERT_TRUE(shows(u"alertButton_1"_s));
    shot(u"confirm"_s);
    QSignalSpy deletions(ctl(), &RequestsMasterListViewController::deletionFinished);
    tap(u"alertButton_1"_s);

    // The server deleted the request to work and kept the approved vacation.
    ASSERT_TRUE(deletions.count() > 0 || deletions.wait(20000));
    EXPECT_EQ(deletions.at(0).at(0).value<QList<qint64>>(), QList<qint64>{9821});
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownAlert() && shownAlert()->title() == u"Error"_s; }, 10000));
    EXPECT_EQ(shownAlert()->message(), u"Some requests weren't delete"_s);
    EXPECT_FALSE(ctl()->editing());
    ASSERT_TRUE(QTest::qWaitFor([&] { return rows() == QList<qint64>{9822, 9812, 9821, 9823}; }, 20000));
    shot(u"partial-delete"_s);
    tap(u"alertButton_0"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shownAlert(); }, 5000));
}

TEST_P(TimeOffScreen, TheFormCreatesChangesAndDeletesARequestOverHttp)
{
    ASSERT_NO_FATAL_FAILURE(openTimeOff());
    const auto reasonOf = [this](const QString &reason) -> qint64 {
        for (const TimeOffRequestRow &row : ctl()->requestRows().items())
            if (row.reason == reason)
                return row.requestId;
        return 0;
    };

    // "+" offers the kinds the demo employee may ask for.
    ASSERT_TRUE(shows(u"requestsAddButton"_s));
    tap(u"requestsAddButton"_s);
    ASSERT_TRUE(shows(u"createMenuItem_1"_s));
    EXPECT_EQ(ctl()->createMenuTitles(),
        (QStringList{u"Unpaid Time Off"_s, u"Paid Time Off"_s, u"Request to Work"_s, u"Request Off"_s}));
    shot(u"create-menu"_s);
    tap(u"createMenuItem_1"_s);
    ASSERT_TRUE(shows(u"requestFormPage"_s));
    RequestsDetailViewController *form = ctl()->requestForm();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->title(), u"Paid Time Off"_s);
    EXPECT_FALSE(form->doneEnabled()) << "a reason type and comments are still missing";
    shot(u"form-create"_s);

    // The reason type from its chooser, the comments from the editor.
    tap(u"formRow_reason"_s);
    ASSERT_TRUE(shows(u"chooserRow0"_s));
    shot(u"form-reason-chooser"_s);
    tap(u"chooserRow0"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"chooserPage"_s); }, 5000));
    EXPECT_EQ(form->workingCopy().requestTypeInfoObject->name, u"Vacation"_s);
    tap(u"formRow_comments"_s);
    ASSERT_TRUE(shows(u"textEditorPage"_s));
    ASSERT_TRUE(form->textEditor());
    EXPECT_TRUE(form->textEditor()->textEdited(u"Family trip"_s));
    tap(u"textEditorDoneButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"textEditorPage"_s) && form->doneEnabled(); }, 5000));
    ASSERT_TRUE(shows(u"ptoBalanceBlock"_s));
    shot(u"form-filled"_s);

    QSignalSpy writes(ctl(), &RequestsMasterListViewController::writeFinished);
    tap(u"requestFormDoneButton"_s);
    ASSERT_TRUE(writes.count() > 0 || writes.wait(20000));
    EXPECT_TRUE(writes.at(0).at(0).toBool());
    ASSERT_TRUE(QTest::qWaitFor([&] { return reasonOf(u"Family trip"_s) != 0; }, 20000));
    const qint64 created = reasonOf(u"Family trip"_s);

    // Read it, change its comments in place, save.
    const QString row = u"requestRow %1"_s.arg(created);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ctl()->loadRequest()->isBusy(); }, 20000));
    ASSERT_TRUE(shows(row));
    tap(row);
    ASSERT_TRUE(shows(u"requestFormEditButton"_s));
    form = ctl()->requestForm();
    EXPECT_EQ(form->mode(), RequestsDetailViewController::Mode::view);
    shot(u"form-view"_s);
    tap(u"requestFormEditButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->mode() == RequestsDetailViewController::Mode::edit; }, 5000));
    tap(u"formRow_comments"_s);
    ASSERT_TRUE(shows(u"textEditorPage"_s));
    EXPECT_TRUE(form->textEditor()->textEdited(u"Family trip, two days"_s));
    tap(u"textEditorDoneButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"textEditorPage"_s); }, 5000));
    shot(u"form-edit"_s);
    writes.clear();
    tap(u"requestFormDoneButton"_s);
    ASSERT_TRUE(writes.count() > 0 || writes.wait(20000));
    EXPECT_TRUE(writes.at(0).at(0).toBool());
    ASSERT_TRUE(QTest::qWaitFor([&] { return reasonOf(u"Family trip, two days"_s) == created; }, 20000));

    // Delete it from the form, confirming.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ctl()->loadRequest()->isBusy(); }, 20000));
    tap(row);
    ASSERT_TRUE(shows(u"requestFormDeleteButton"_s));
    tap(u"requestFormDeleteButton"_s);
    form = ctl()->requestForm();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->alerts()->isVisible(); }, 5000));
    EXPECT_EQ(form->alerts()->buttonTitles(), (QStringList{u"Cancel"_s, u"Delete"_s}));
    shot(u"form-delete-confirm"_s);
    writes.clear();
    form->alerts()->trigger(1);
    ASSERT_TRUE(writes.count() > 0 || writes.wait(20000));
    EXPECT_TRUE(writes.at(0).at(0).toBool());
    ASSERT_TRUE(QTest::qWaitFor([&] { return reasonOf(u"Family trip, two days"_s) == 0; }, 20000));
    EXPECT_FALSE(ctl()->requestForm());
}

INSTANTIATE_TEST_SUITE_P(Devices, TimeOffScreen, testing::Values(phoneLayout, tabletLayout), screenLayoutName);

} // namespace
} // namespace kv::test
