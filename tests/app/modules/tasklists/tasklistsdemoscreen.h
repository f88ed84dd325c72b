#pragma once

#include "app/main/demoappscreentest.h"

#include "tasklists/tasklistfollowupscontroller.h"
#include "tasklists/tasklistsviewcontroller.h"

#include <QQuickItem>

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
    /** The open task list's controller, and its row editor. */
    [[nodiscard]] TaskListDetailController *detail() const { return lists() ? lists()->detail() : nullptr; }
    [[nodiscard]] TaskListTaskRowController *editor() const { return lists() ? lists()->editor() : nullptr; }
    [[nodiscard]] bool isPhone() const { return GetParam().idiom != UserInterfaceIdiom::pad; }
};

} // namespace kv::test
