// Links into the module, from a push or an address: a task list opens at its first row out of range, a
// follow-up shows among the follow-ups; one that is gone says so.

#include "tasklistsviewcontroller.h"

#include "tasklistdetailcontroller.h"
#include "tasklistdto.h"
#include "tasklistfollowupscontroller.h"
#include "tasklistmodel.h"
#include "tasklisttaskrowcontroller.h"
#include "tasklistslog.h"

#include "foundation/localized.h"
#include "uicore/reveal/revealfrontviewcontroller.h"

#include "mobilecore/network/kverr.h"

#include <utility>

namespace kv {

namespace {

QString taskListsGoneText(const QString &message)
{
    return localized("Item no longer available") + u'\n' + message;
}

} // namespace

void TaskListsViewController::watchFront()
{
    if (RevealFrontViewController *front = revealFrontViewController())
        connect(front, &RevealFrontViewController::moduleInfoChanged, this, &TaskListsViewController::frontInfoChanged,
            Qt::UniqueConnection);
}

void TaskListsViewController::frontInfoChanged()
{
    // A link that comes while the module shows is followed after a fresh load: the list may be new.
    if (m_loaded && pendingLink())
        reload();
}

std::optional<DeepLinkingTransitionCoordinator> TaskListsViewController::pendingLink() const
{
    RevealFrontViewController *front = revealFrontViewController();
    if (!front || !front->linkCoordinator().canConvert<DeepLinkingTransitionCoordinator>())
        return std::nullopt;
    auto link = front->linkCoordinator().value<DeepLinkingTransitionCoordinator>();
    if (link.moduleID != AppModule::taskList)
        return std::nullopt;
    return link;
}

void TaskListsViewController::didBecomeActiveNotification(const Notification &)
{
    // A link not taken yet, or one whose list never loaded, once the module has shown its data: it is
    // followed afresh from the module's first screen, which the load after this reaches.
    if (!m_deps.model->dataLoadDate())
        return;
    if (pendingLink()) {
        reload();
        return;
    }
    RevealFrontViewController *front = revealFrontViewController();
    if (const auto link = std::exchange(m_listLink, std::nullopt); link && front)
        front->setLinkCoordinator(QVariant::fromValue(*link));
}

void TaskListsViewController::closePages()
{
    while (goBack()) {}
    m_deps.followUps->closeDetail();
}

void TaskListsViewController::followPendingLink()
{
    const auto link = pendingLink();
    if (!link)
        return;
    // Taken once: the front forgets it.
    revealFrontViewController()->setLinkCoordinator(QVariant());
    m_listLink.reset();
    closePages();
    if (link->taskListLinkingTab() == TLModuleTab::followUps) {
        if (!link->objectId) {
            followUpLinkMissing();
            return;
        }
        if (m_segment != 1) {
            m_segment = 1;
            Q_EMIT segmentChanged();
        }
        m_deps.followUps->followLink(*link->objectId);
        return;
    }
    if (!link->objectId || *link->objectId <= 0 || !m_deps.model->taskListsEntryForID(std::uint64_t(*link->objectId))) {
        setAlert(taskListsGoneText(localized("Task List is no longer available to view")));
        return;
    }
    setSegment(0);
    m_listLink = link;
    openTaskList(qint64(*link->objectId));
    // Refused (offline, and not on the device): the opening has said why.
    if (m_deps.detail->taskListId() != std::uint64_t(*link->objectId))
        m_listLink.reset();
}

void TaskListsViewController::followLinkIntoList()
{
    const auto link = std::exchange(m_listLink, std::nullopt);
    const auto list = m_deps.detail->currentList();
    if (!link || !list)
        return;
    // Sections as the phone's table has them: one per heading, each counting its own rows.
    int section = 1;
    int position = 0;
    for (const auto &row : list->rows) {
        if (row->rowType == u"hidden")
            continue;
        if ((row->rowType == u"header" || row->rowType == u"subheader") && position > 0) {
            ++section;
            position = 0;
        }
        if (link->indexPathOutOfTolerance(*row, section, position++)) {
            if (m_deps.isPad)
                m_deps.detail->showLinkedRow(row->rowId);
            else
                m_deps.editor->openRow(qint64(row->rowId));
            finishLink(std::nullopt);
            return;
        }
    }
    const DomainError inRange = errorWith(KVErr::allControlsInRange);
    // The phone stays on the list without a word, only noting it; the tablet says why nothing moved.
    if (m_deps.isPad)
        setAlert(taskListsGoneText(inRange.localizedDescription()));
    else
        qCInfo(lcTaskLists) << "There are no out of tolerance controls";
    finishLink(inRange);
}

void TaskListsViewController::loadFailedForLink(std::uint64_t taskListId)
{
    if (taskListId == 0 && pendingLink())
        revealFrontViewController()->setLinkCoordinator(QVariant());
    if (m_listLink && taskListId == std::uint64_t(m_listLink->objectId.value_or(0)))
        m_listLink.reset();
}

void TaskListsViewController::followUpLinkMissing()
{
    setAlert(taskListsGoneText(localized("Follow up is deleted")));
}

void TaskListsViewController::finishLink(std::optional<DomainError> error)
{
    if (error)
        qCInfo(lcTaskLists) << "a task-list link ended:" << error->localizedDescription();
    m_listLink.reset();
    m_linkError = std::move(error);
}

} // namespace kv
