/*
 * Keeps a private copy of one follow-up and turns it into the texts, flags, comment rows and photo
 * addresses that a QML detail screen binds to. updateDetailWithFollowUp is the way in: it swaps
 * the copy, fixes the moment that times are judged against, refills the comments and then signals.
 * Most getters compute their value afresh from that copy, so they stay valid with no follow-up and
 * answer empty, zero or false. An open photo and an open delete question are separate state that
 * can outlive a refresh. Edit, delete and back change no follow-up here; they end in signals, the
 * first two carrying its key.
 */
#include "tasklistfollowupsdetailviewcontroller.h"

#include "tasklistsenvironment.h"

#include "followuptexts.h"
#include "tasklistmodel.h"
#include "tasklistphotofiles.h"

#include "foundation/kvdatetimeformatter.h"
#include "foundation/localized.h"
#include "offline/tasklistitems.h"
#include "uicore/cells/kvcommentcellmodel.h"

namespace kv {

TaskListFollowUpsDetailViewController::TaskListFollowUpsDetailViewController(Dependencies deps, QObject *parent)
    : QObject(parent), m_deps(std::move(deps))
{
    m_noCommentsCell.shouldHideHint(true);
}

// Defaulted here and not in the header, where TaskListFollowUp is merely declared: the unique_ptr
// needs the complete type to destroy it.
TaskListFollowUpsDetailViewController::~TaskListFollowUpsDetailViewController() = default;

FollowUpCalendar TaskListFollowUpsDetailViewController::calendar() const
{
    return m_deps.environment->followUpCalendar();
}

std::int64_t TaskListFollowUpsDetailViewController::userId() const
{
    return m_deps.environment->userId();
}

void TaskListFollowUpsDetailViewController::updateDetailWithFollowUp(const TaskListFollowUp *followUp)
{
    const QString shownBefore = key();
    // The new copy is made before the old one is released, so passing the pointer that followUp()
    // returned works too.
    m_followUp = followUp ? std::make_unique<TaskListFollowUp>(*followUp) : nullptr;
    // The same follow-up refreshed (an answer of the server, an edit saved) keeps its open photo and question.
    if (key() != shownBefore || m_viewerIndex >= photos().size()) {
        closePhoto();
        cancelDelete();
    }
    // One stored moment serves the due text, the overdue mark and the creation text, so they agree
    // with each other. They don't move on with the clock until the next update.
    m_timeNow = m_deps.environment->now();
    // Must come before detailChanged, which is also the signal for commentCount.
    rebuildComments();
    Q_EMIT detailChanged();
    // Sent even when the viewer index stayed the same, because the photo at that index may now
    // have another address.
    Q_EMIT viewerChanged();
}

void TaskListFollowUpsDetailViewController::rebuildComments()
{
    QList<FollowUpCommentRow> rows;
    if (m_followUp && m_followUp->comments) {
        const followUpTexts::People people{m_deps.model.get(), userId(), m_deps.environment->userFullName()};
        // Comment times as every task-list screen shows them: at the store.
        const auto format
            = KVDateTimeFormatter::initMonthDayYearHourMinutePeriodTimeZone(m_deps.environment->storeTimeZoneName());
        for (const auto &comment : *m_followUp->comments) {
            FollowUpCommentRow row;
            // Counted before the append, so positions start at 0. The position is the row's
            // identity for the list, which tells apart two comments with the same writer, time and
            // text.
            row.position = int(rows.size());
            // Named as every comment row names its writer; the store's people stand in for the contacts.
            row.owner = KVCommentCellModel::writerName(comment.nickName, comment.ownerName, comment.ownerId,
                [&people](std::int64_t id) { return people.nameOf(id, QString()); });
            if (comment.createDate)
                row.date = format.stringFromDate(*comment.createDate);
            row.text = comment.text.value_or(QString());
            rows.append(std::move(row));
        }
    }
    // Also reached with no follow-up or no comments; the empty list then clears the rows of the
    // one shown before.
    m_comments.setItems(rows);
}

QString TaskListFollowUpsDetailViewController::key() const
{
    return m_followUp ? m_followUp->offlineOperationIdSuffix() : QString();
}

QString TaskListFollowUpsDetailViewController::subject() const
{
    return m_followUp ? m_followUp->subject.value_or(QString()) : QString();
}

QString TaskListFollowUpsDetailViewController::assignee() const
{
    if (!m_followUp)
        return {};
    const followUpTexts::People people{m_deps.model.get(), userId(), m_deps.environment->userFullName()};
    if (m_followUp->assignedTo == 0)
        return localized("Unassigned");
    return people.nameOf(m_followUp->assignedTo, m_followUp->assignedFirstName, m_followUp->assignedLastName,
        localized("Unknown Employee"));
}

QString TaskListFollowUpsDetailViewController::dueText() const
{
    return m_followUp ? followUpTexts::dueText(m_followUp->dueDate, m_timeNow, calendar().zone) : QString();
}

bool TaskListFollowUpsDetailViewController::overdue() const
{
    return m_followUp && followUpTexts::isOverdue(m_followUp->status, m_followUp->dueDate, m_timeNow);
}

int TaskListFollowUpsDetailViewController::status() const
{
    // Without a follow-up this is 0, the same value as "not started"; hasFollowUp tells the two
    // apart.
    return m_followUp ? int(m_followUp->status) : 0;
}

QString TaskListFollowUpsDetailViewController::statusText() const
{
    return m_followUp ? followUpTexts::statusText(m_followUp->status, m_followUp->completeDate, calendar().zone)
                      : QString();
}

QString TaskListFollowUpsDetailViewController::completedBy() const
{
    if (!m_followUp || m_followUp->status != 2)
        return {};
    const followUpTexts::People people{m_deps.model.get(), userId(), m_deps.environment->userFullName()};
    return people.nameOf(m_followUp->completeBy, localized("Unknown Employee"));
}

QString TaskListFollowUpsDetailViewController::taskListName() const
{
    return m_followUp ? m_followUp->templateName.value_or(QString()) : QString();
}

QString TaskListFollowUpsDetailViewController::taskName() const
{
    if (!m_followUp)
        return {};
    const auto label = m_deps.model->followUpLabel(*m_followUp);
    // A missing label and an empty one both get the placeholder.
    return label && !label->isEmpty() ? *label : localized("Unnamed Task");
}

QString TaskListFollowUpsDetailViewController::createdBy() const
{
    if (!m_followUp)
        return {};
    const followUpTexts::People people{m_deps.model.get(), userId(), m_deps.environment->userFullName()};
    return people.nameOf(m_followUp->createdBy, m_followUp->createdFirstName, m_followUp->createdLastName,
        localized("Unknown Employee"));
}

QString TaskListFollowUpsDetailViewController::createdText() const
{
    return m_followUp ? followUpTexts::dateAndTime(m_followUp->raisedAt(), m_timeNow, calendar().zone) : QString();
}

// Indexes used by the viewer and the photo rows count positions in this list, not in the
// attachments: with three attachments whose second is removed, the third has index 1.
QStringList TaskListFollowUpsDetailViewController::photos() const
{
    QStringList shown;
    if (m_followUp)
        for (const auto &photo : m_followUp->attachments)
            if (photo && photo->photoState != TaskRowPhoto::removed)
                shown << TaskListPhotoFiles::shownAddress(photo->fileURL, photo->URL);
    return shown;
}

void TaskListFollowUpsDetailViewController::setImagesPerCell(int count)
{
    // Refusing counts below 1 keeps the division in photoRowCount valid.
    if (count < 1 || count == m_imagesPerCell)
        return;
    m_imagesPerCell = count;
    Q_EMIT detailChanged();
}

int TaskListFollowUpsDetailViewController::photoRowCount() const
{
    const auto count = int(photos().size());
    // Rounds up so that a partly filled row counts: 7 photos at 3 per row give (7 + 2) / 3 = 3
    // rows, and no photos give 2 / 3 = 0.
    return (count + m_imagesPerCell - 1) / m_imagesPerCell;
}

int TaskListFollowUpsDetailViewController::photoIndex(int row, int column) const
{
    // The column needs its own check: at 3 per row, row 0 column 3 would otherwise yield index 3,
    // the first photo of the next row.
    if (row < 0 || column < 0 || column >= m_imagesPerCell)
        return -1;
    const int index = row * m_imagesPerCell + column;
    return index < photos().size() ? index : -1;
}

bool TaskListFollowUpsDetailViewController::canEdit() const
{
    // Status 2 is complete. A completed follow-up is locked once it has a server number; with
    // followUpID still 0 it stays editable.
    return m_followUp && (m_followUp->status != 2 || m_followUp->followUpID == 0);
}

bool TaskListFollowUpsDetailViewController::canDelete() const
{
    // A creator of 0 counts as unknown and matches nobody, not even a user id of 0.
    return m_followUp && m_followUp->createdBy != 0 && m_followUp->createdBy == userId();
}

QString TaskListFollowUpsDetailViewController::viewerSource() const
{
    const QStringList shown = photos();
    return m_viewerIndex >= 0 && m_viewerIndex < shown.size() ? shown.at(m_viewerIndex) : QString();
}

void TaskListFollowUpsDetailViewController::edit()
{
    if (!canEdit())
        return;
    m_deps.environment->trackEvent(QStringLiteral("Follow Ups"), QStringLiteral("Edit Follow Ups from details view"),
        QStringLiteral("Edit button selected to edit Follow Up Details"));
    Q_EMIT editRequested(key());
}

void TaskListFollowUpsDetailViewController::requestDelete()
{
    if (!canDelete() || m_deleteConfirmOpen)
        return;
    m_deps.environment->trackEvent(QStringLiteral("Follow Ups"), QStringLiteral("Delete Follow Up from details view"),
        QStringLiteral("Delete icon selected to Delete Follow Up Details"));
    m_deleteConfirmOpen = true;
    Q_EMIT deleteConfirmChanged();
}

void TaskListFollowUpsDetailViewController::confirmDelete()
{
    if (!m_deleteConfirmOpen)
        return;
    // The question closes before deleteRequested goes out, so a receiver that updates this detail
    // at once finds none open. The right to delete is checked again because a refresh under the
    // same key leaves the question open while the follow-up's data changes.
    cancelDelete();
    if (canDelete())
        Q_EMIT deleteRequested(key());
}

void TaskListFollowUpsDetailViewController::cancelDelete()
{
    if (!m_deleteConfirmOpen)
        return;
    m_deleteConfirmOpen = false;
    Q_EMIT deleteConfirmChanged();
}

void TaskListFollowUpsDetailViewController::openPhoto(int index)
{
    // Another valid index while a photo is open switches straight to that photo.
    if (index < 0 || index >= photos().size() || index == m_viewerIndex)
        return;
    m_viewerIndex = index;
    Q_EMIT viewerChanged();
}

void TaskListFollowUpsDetailViewController::closePhoto()
{
    // Does nothing when no photo is open, so updateDetailWithFollowUp can call it without checking
    // first.
    if (m_viewerIndex < 0)
        return;
    m_viewerIndex = -1;
    Q_EMIT viewerChanged();
}

void TaskListFollowUpsDetailViewController::close()
{
    Q_EMIT closeRequested();
}

} // namespace kv
