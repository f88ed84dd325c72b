#pragma once

#include "app/main/demoappscreentest.h"

#include "tasklists/tasklistfollowupscontroller.h"
#include "tasklists/tasklistsviewcontroller.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QTest>
#include <QWheelEvent>

namespace kv::test {

/** A walk through the task-list module of the demo app, on a phone or a tablet. */
class TaskListsDemoScreen : public DemoAppScreenTest {
protected:
    /** The module's controller once its screen is up; null before. */
    [[nodiscard]] TaskListsViewController *lists() const
    {
        QQuickItem *screen = item(QStringLiteral("taskListsModuleScreen"));
        return screen ? screen->property("controller").value<TaskListsViewController *>() : nullptr;
    }
    [[nodiscard]] TaskListFollowUpsController *followUps() const { return lists() ? lists()->followUps() : nullptr; }
    /** The follow-up form the follow-up list makes. */
    [[nodiscard]] TaskListFollowUpFormController *followUpForm() const
    {
        return followUps() ? followUps()->form() : nullptr;
    }
    /** The open task list's controller, and its row editor. */
    [[nodiscard]] TaskListDetailController *detail() const { return lists() ? lists()->detail() : nullptr; }
    [[nodiscard]] TaskListTaskRowController *editor() const { return lists() ? lists()->editor() : nullptr; }
    [[nodiscard]] bool isPhone() const { return GetParam().idiom != UserInterfaceIdiom::pad; }

    /**
     * Taps an item of the follow-up form once the mouse wheel, turned over the form a notch at a time, has
     * brought it wholly into view: the tablet's sheet holds less of the form than a phone's page.
     */
    void tapInFollowUpForm(const QString &objectName)
    {
        QQuickItem *form = nullptr;
        QQuickItem *target = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                form = item(QStringLiteral("followUpFormFields"));
                target = item(objectName);
                return form && target && target->isVisible();
            },
            5000))
            << objectName.toStdString();
        const QPointF centre = form->mapToScene(QPointF(form->width() / 2, form->height() / 2));
        for (int notch = 0; notch < 40; ++notch) {
            const QRectF view = form->mapRectToScene(QRectF(0, 0, form->width(), form->height()));
            const QRectF box = target->mapRectToScene(QRectF(0, 0, target->width(), target->height()));
            if (box.top() >= view.top() && box.bottom() <= view.bottom())
                break;
            const int direction = box.top() < view.top() ? 1 : -1;
            QWheelEvent wheel(centre, window->mapToGlobal(centre), QPoint(), QPoint(0, 120 * direction), Qt::NoButton,
                Qt::NoModifier, Qt::NoScrollPhase, false);
            // Each notch at its own moment, as a real wheel's events are stamped.
            wheel.setTimestamp(m_wheelStamp += 200);
            QCoreApplication::sendEvent(window, &wheel);
            (void)QTest::qWaitFor([&] { return !form->property("moving").toBool(); }, 3000);
        }
        tapWhenDrawn(target);
    }

private:
    quint64 m_wheelStamp = 1000;
};

} // namespace kv::test
