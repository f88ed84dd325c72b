/*
 * Runs one visit to a list's comments, from openList through the composer to done or cancel.
 * Comments the list already had stay apart from those added in the visit, which is how done can
 * send only the new ones and cancel can forget them. Changes to the shown state are announced
 * through the one changed signal, after the fields are set. Both ways out go through close.
 */
#include "tasklistcommentscontroller.h"

#include "tasklistsenvironment.h"

#include "tasklistslog.h"

#include "foundation/localized.h"
#include "offline/tasklistitems.h"
#include "offline/tasklistsynchronizer.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <utility>

namespace kv {

namespace {

// Nobody waits for the write: the synchronizer keeps what the server did not take and sends it later.
QCoro::Task<void> listCommentsSend(
    QPointer<TaskListSynchronizer> synchronizer, std::int64_t taskListId, std::vector<TaskListComment> comments)
{
    if (!synchronizer)
        co_return;
    try {
        auto write = synchronizer->addComments(taskListId, std::move(comments));
        co_await std::move(write);
    } catch (...) {
        // The exception is caught here because done drops the task, leaving nobody else to handle
        // it.
        qCDebug(lcTaskLists) << "list comments wait in the offline queue";
    }
}

} // namespace

TaskListCommentsController::TaskListCommentsController(Dependencies deps, QObject *parent)
    : QObject(parent), m_deps(std::move(deps))
{
    // The list's comments are written from this page: its empty row says how.
    m_noCommentsCell.configureHint(localized("No comments yet. Tap to add one."));
}

TaskListCommentsController::~TaskListCommentsController() = default;

void TaskListCommentsController::openList(
    std::uint64_t taskListId, const QString &taskListName, std::vector<Comment> comments)
{
    // Opening a list over one still open replaces its state, including comments not yet sent.
    m_open = true;
    m_composerOpen = false;
    m_taskListId = taskListId;
    // The string table's title names the list; without a text of its own the list's name is the title.
    const QString format = localized("TaskListCommentsTitle");
    m_title = format.contains(u"%1") ? format.arg(taskListName) : taskListName;
    m_comments = std::move(comments);
    m_added.clear();
    Q_EMIT changed();
}

QVariantList TaskListCommentsController::comments() const
{
    QVariantList shown;
    const QString zone = m_deps.environment->storeTimeZoneName();
    for (const auto &comment : m_comments)
        shown << TaskListRowItemsController::shownComment(comment, zone);
    for (const auto &comment : m_added)
        shown << TaskListRowItemsController::shownComment(comment, zone);
    return shown;
}

void TaskListCommentsController::openComposer()
{
    // A second tap while the composer is open changes nothing and emits nothing.
    if (!m_open || m_composerOpen)
        return;
    m_composerOpen = true;
    Q_EMIT changed();
}

void TaskListCommentsController::compose(const QString &text)
{
    if (!m_composerOpen)
        return;
    // The composer closes for blank text too; only the comment is left out.
    m_composerOpen = false;
    if (const QString trimmed = text.trimmed(); !trimmed.isEmpty())
        m_added.push_back({m_deps.environment->userFullName(), m_deps.environment->now(), trimmed});
    Q_EMIT changed();
}

void TaskListCommentsController::closeComposer()
{
    // The exchange closes the composer and tells whether it was open, so a repeated close emits
    // nothing.
    if (!std::exchange(m_composerOpen, false))
        return;
    Q_EMIT changed();
}

void TaskListCommentsController::done()
{
    // With nothing added the page stays open; leaving it then is up to cancel.
    if (!m_open || m_added.empty())
        return;
    std::vector<TaskListComment> sent;
    for (const auto &comment : m_added)
        sent.push_back({comment.text, comment.date});
    // The task is not awaited, so the page closes without waiting for the server. The synchronizer
    // is asked for at this moment, and a missing getter counts as none.
    listCommentsSend(
        m_deps.synchronizer ? m_deps.synchronizer() : nullptr, std::int64_t(m_taskListId), std::move(sent));
    // The full list and the id are copied before close, which empties both vectors and emits
    // changed, whose handlers could open another list. With two comments held and one added, one
    // is sent and three are announced.
    std::vector<Comment> all = m_comments;
    all.insert(all.end(), m_added.begin(), m_added.end());
    const auto taskListId = m_taskListId;
    close();
    // Emitted last, so listeners find the page already closed unless a handler of changed reopened
    // it.
    Q_EMIT listCommented(taskListId, all);
}

void TaskListCommentsController::cancel()
{
    if (m_open)
        close();
}

// The title and list id keep their old values until the next openList; m_open tells whether they
// count.
void TaskListCommentsController::close()
{
    m_open = false;
    m_composerOpen = false;
    m_comments.clear();
    m_added.clear();
    Q_EMIT changed();
}

} // namespace kv
