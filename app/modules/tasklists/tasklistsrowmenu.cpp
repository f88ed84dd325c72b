// The more menus: a task row's (a follow-up raised by hand, or the row's comments and photos) and the
// open list's (its comments).

#include "tasklistsviewcontroller.h"

#include "tasklistdto.h"
#include "tasklistmodel.h"
#include "tasklistviewhelper.h"

#include "mobilecore/util/notificationcenter.h"

#include <QJsonObject>

#include <utility>

namespace kv {

// Keeps only the row's id, not the row, so a choice made later looks the row up again in the rows
// as they then stand; an unknown id leaves any open menu as it was.
void TaskListsViewController::openRowMenu(double rowId)
{
    const auto row = rowWithId(rowId);
    if (!row)
        return;
    m_rowMenuRowId = row->rowId;
    Q_EMIT rowMenuChanged();
}

void TaskListsViewController::closeRowMenu()
{
    // An id of 0 stands for no open menu, so closing twice signals once.
    if (m_rowMenuRowId == 0)
        return;
    m_rowMenuRowId = 0;
    Q_EMIT rowMenuChanged();
}

void TaskListsViewController::chooseRowMenu(RowMenuChoice choice)
{
    const auto row = rowWithId(double(m_rowMenuRowId));
    // The row is looked up before this call because closing zeroes m_rowMenuRowId; the menu closes
    // even when its row is gone.
    closeRowMenu();
    if (!row)
        return;
    if (choice == RowMenuChoice::TaskItems) {
        openRowItems(double(row->rowId));
        return;
    }
    m_followUps->openForRow({std::int64_t(m_taskListId), std::int64_t(row->taskID), m_detailTitle,
        TaskListViewHelper::taskTitleOfRow(*row)});
}

void TaskListsViewController::openListMenu()
{
    if (m_taskListId == 0 || m_listMenuOpen)
        return;
    m_listMenuOpen = true;
    Q_EMIT listMenuChanged();
}

void TaskListsViewController::closeListMenu()
{
    // Clears the flag and tests its old value in one step, so the signal goes out only when the
    // menu was open.
    if (!std::exchange(m_listMenuOpen, false))
        return;
    Q_EMIT listMenuChanged();
}

void TaskListsViewController::openListComments()
{
    closeListMenu();
    const auto list = currentList();
    if (!list)
        return;
    std::vector<TaskListCommentsController::Comment> comments;
    // Comments kept for this list win over those the list carries. The latter are wrapped under
    // "comments" so that the reader for a row's items can parse them too.
    if (const auto kept = m_keptListComments.find(m_taskListId); kept != m_keptListComments.end())
        comments = kept->second;
    else
        comments = TaskListRowItemsController::readRowItems(QJsonObject{{QStringLiteral("comments"), list->comments}})
                       .comments;
    m_listComments->openList(m_taskListId, m_detailTitle, std::move(comments));
}

void TaskListsViewController::followUpRaisedOnRow(qint64 taskListId, qint64 taskId)
{
    if (const auto list = m_deps.model->taskListForID(std::uint64_t(taskListId)))
        list->setFollowUpOfTask(std::uint64_t(taskId), TaskRowFollowUpMark{0, 0});
    // The observer set up in the constructor adds one to the follow-up badge on this notification,
    // so raising the badge here too would count the follow-up twice.
    if (m_deps.center)
        m_deps.center->post(QStringLiteral("TaskListModelCreateFollowUpNotification"), this,
            QVariantMap{{QStringLiteral("taskListsEntryId"), taskListId}, {QStringLiteral("taskID"), taskId}});
    rebuildRows();
    rebuildGrid();
}

} // namespace kv
