/*
 * Presents one to-do in detail and carries out the user's actions on it. Opening loads the to-do
 * through the model, rebuilds the displayed values from the model's cached item and then asks for
 * photo addresses. Status changes, comments and deletion go through the same request runner as the
 * loads. The id of the open to-do ties these together: it is 0 while nothing is open, and work
 * that resumes after a wait compares it before touching the rows.
 */
#include "tododetailviewcontroller.h"

#include "todomodel.h"
#include "todophotos.h"
#include "todorecurrence.h"
#include "todorules.h"
#include "todosenvironment.h"

#include "foundation/kvdatetimeformatter.h"
#include "foundation/localized.h"
#include "uicomponents/alerts/alertpresenter.h"
#include "uicomponents/scene/screenrequest.h"
#include "uicore/photos/photoattachments.h"

#include <QCoro/QCoroTask>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kv::todos {

// The request runner and the photo attachments are both given the alert presenter. Members are
// initialised in the order the class declares them, so m_alerts has to be declared ahead of those
// two.
ToDoDetailViewController::ToDoDetailViewController(Dependencies deps, QObject *parent)
    : kv::ViewController(parent)
    , m_deps(std::move(deps))
    , m_alerts(new AlertPresenter(this))
    , m_request(std::make_unique<ScreenRequest>(this, m_alerts))
    , m_photos(new PhotoAttachments({}, m_alerts, this))
    , m_noCommentsCell(new KVNoCommentsCellModel(this))
{
    m_noCommentsCell->shouldHideHint(true);
    // The model's changes reach the screen through this connection; with nothing open, rebuild
    // returns at once.
    connect(m_deps.model.get(), &ToDoModel::toDosChanged, this, &ToDoDetailViewController::rebuild);
}

ToDoDetailViewController::~ToDoDetailViewController() = default;

QTimeZone ToDoDetailViewController::storeZone() const
{
    return toDoStoreZone(m_deps.environment->storeTimeZone());
}

// Only a to-do the model already has in its cache can be opened; for another id no request is
// started.
bool ToDoDetailViewController::open(std::int64_t toDoId)
{
    if (!m_deps.model->findCachedToDoItemWithID(toDoId))
        return false;
    return m_request->run([this, toDoId] { return runOpen(toDoId); });
}

// The id, the offline flag and the rows change only after the load gave a result, so a failed load
// leaves the to-do shown before in place.
QCoro::Task<void> ToDoDetailViewController::runOpen(std::int64_t toDoId)
{
    auto load = m_deps.model->loadDetailsForToDo(toDoId);
    const auto loaded = co_await m_request->attempt(std::move(load));
    if (!loaded)
        co_return;
    // This has to run while m_toDoId is still the previous id. Rows of another to-do are dropped
    // because rebuild carries photo sources over from them; reopening the same to-do keeps its
    // rows and the addresses already found.
    if (m_toDoId != toDoId) {
        m_photoRows.setItems({});
        m_photos->closeViewer();
    }
    m_toDoId = toDoId;
    // A result that is not fresh marks the detail offline, and photo addresses are then not asked
    // for.
    m_offline = !loaded->fresh;
    rebuild();
    trackScreen();
    auto addresses = loadPhotoAddresses(toDoId);
    co_await std::move(addresses);
}

QCoro::Task<void> ToDoDetailViewController::loadPhotoAddresses(std::int64_t toDoId)
{
    // Photo addresses are asked one after another; a photo without one shows its placeholder.
    const auto toDo = m_deps.model->findCachedToDoItemWithID(toDoId);
    if (!toDo || !toDo->photoInfo || m_offline)
        co_return;
    QList<ToDoPhotoRow> photos = m_photoRows.items();
    // Rows and photoInfo are paired by position, so rebuild must have filled the rows first. The
    // double bound covers differing lengths: with 3 rows and 2 photos, two addresses are asked.
    for (qsizetype i = 0; i < photos.size() && i < qsizetype(toDo->photoInfo->size()); ++i) {
        auto ask = m_deps.model->photoAddress(toDo->photoInfo->at(std::size_t(i)), *toDo);
        const auto address = co_await m_request->attempt(std::move(ask));
        // During the wait the user may have closed the detail (id 0) or opened another to-do;
        // writing the rows now would put these photos there.
        if (m_toDoId != toDoId)
            co_return;
        photos[i].source = address ? toDoWebPhotoSource(*address) : QString();
        // The rows are set before rebuild because rebuild takes the found address from them and
        // passes it to the viewer. Doing both per photo shows each one without waiting for the
        // rest.
        m_photoRows.setItems(photos);
        rebuild();
    }
}

void ToDoDetailViewController::showSaved(std::int64_t toDoId)
{
    if (toDoId != m_toDoId)
        return;
    // If the to-do has left the cache, rebuild closes the detail; trackScreen then does nothing,
    // and an address load ends at its own look-up.
    rebuild();
    trackScreen();
    if (m_offline)
        return;
    m_request->run([this, toDoId] { return loadPhotoAddresses(toDoId); });
}

// Can be called repeatedly. The id is cleared before detailChanged goes out, so listeners already
// find nothing open.
void ToDoDetailViewController::close()
{
    m_photos->closeViewer();
    m_toDoId = 0;
    m_comments.setItems({});
    m_photoRows.setItems({});
    m_photos->setViewerItems({});
    Q_EMIT detailChanged();
}

void ToDoDetailViewController::rebuild()
{
    if (m_toDoId == 0)
        return;
    const auto toDo = m_deps.model->findCachedToDoItemWithID(m_toDoId);
    // A to-do that has disappeared from the model's cache closes its detail.
    if (!toDo) {
        close();
        return;
    }
    const std::int64_t me = m_deps.model->userId();
    const QTimeZone zone = storeZone();
    m_subject = toDo->subject.value_or(QString());
    // A user who is both creator and assignee counts as the assignee: the line names the creator,
    // and the status can be changed.
    const bool assignee = me == toDo->assigneeId;
    QStringList lines;
    // The same role and name as the list's row.
    lines << (assignee ? localized("AssignedByLabel") : localized("AssignedToLabel")) + u' '
            + (assignee ? toDo->creatorName : toDo->assigneeName).value_or(QString());
    // The due text and the overdue flag are worked out for the moment of this rebuild.
    lines << localized("Due %1").arg(toDoDueText(toDo->dueDate, Instant::now(), zone));
    lines << localized("Priority: %1").arg(toDoPriorityTitle(toDo->priority));
    // Without an alert the row keeps its title and shows no value.
    lines << localized("Alert") + u": "_s
            + (toDo->reminder ? alertText(true, alertChoiceOf(toDo->reminderUnit, toDo->reminderValue)) : QString());
    // The row's title, then the recurrence in words.
    lines << localized("RecurringToDo") + u": "_s
            + (toDo->recurringItem && toDo->recurringId >= 1
                    ? recurrenceSummary(ToDoRecurrence::fromDTO(*toDo->recurringItem), zone)
                    : localized("NoneListed"));
    // All five lines are present whatever the to-do holds, so a line's position tells what it
    // shows.
    m_lines = lines;
    const ToDoStatusLook look = toDoStatusLook(*toDo, zone);
    m_status = look.text;
    m_statusColor = look.color;
    m_overdue = toDoIsOverdue(*toDo, Instant::now());
    m_canDelete = m_deps.model->isCurrentUserTheCreatorOf(*toDo);
    m_canChangeStatus = assignee;
    // Limited to the 0 to 2 that setStatus accepts: a stored status of 5 is shown as 2.
    m_statusValue = int(std::min<std::uint64_t>(toDo->status, 2));
    m_recurring = toDo->recurringId >= 1;

    m_comments.setItems(
        toDoCommentRows(toDo->comments, zone, [this](std::int64_t id) { return m_deps.model->contactFullName(id); }));
    QList<ToDoPhotoRow> photos;
    QList<PhotoViewerItem> viewed;
    const QList<ToDoPhotoRow> shown = m_photoRows.items();
    if (toDo->photoInfo) {
        for (const auto &photo : *toDo->photoInfo) {
            ToDoPhotoRow row;
            row.photoId = photo.photoId;
            row.source = toDoWebPhotoSource(photo.URL);
            // The to-do's own web source wins; otherwise the address found earlier for the same
            // photo id is kept. Without this, each rebuild would blank photos whose address came
            // from loadPhotoAddresses.
            for (const auto &old : shown)
                if (old.photoId == row.photoId && row.source.isEmpty())
                    row.source = old.source;
            photos << row;
            viewed << PhotoViewerItem{row.source, QString(), toDoPhotoTimeText(photo.timestamp, zone)};
        }
    }
    m_photoRows.setItems(photos);
    m_photos->setViewerItems(viewed);
    Q_EMIT detailChanged();
}

// The comparison uses the stored status, not the limited one shown. With 1 stored, asking for 1
// sends nothing; with 5 stored and 2 shown, asking for 2 is sent.
bool ToDoDetailViewController::setStatus(int status)
{
    const auto held = m_deps.model->findCachedToDoItemWithID(m_toDoId);
    if (!held || status < 0 || status > 2 || !m_canChangeStatus || held->status == std::uint64_t(status))
        return false;
    // The change is made on a copy, leaving the held item to the model.
    older::ToDoItemDTO copy = *held;
    copy.status = std::uint64_t(status);
    return m_request->run([this, copy] { return m_deps.model->updateToDoStatus(copy); });
}

bool ToDoDetailViewController::addComment(const QString &text)
{
    const QString trimmed = text.trimmed();
    const auto toDo = m_deps.model->findCachedToDoItemWithID(m_toDoId);
    if (trimmed.isEmpty() || !toDo)
        return false;
    older::ToDoCommentDTO comment;
    comment.ownerId = m_deps.model->userId();
    comment.ownerName = m_deps.environment->userFullName();
    comment.text = trimmed;
    comment.createDate = Instant::now();
    return m_request->run([this, comment, toDo = *toDo] { return m_deps.model->addComment(comment, toDo); });
}

bool ToDoDetailViewController::deleteToDo(bool allOccurrences)
{
    const auto toDo = m_deps.model->findCachedToDoItemWithID(m_toDoId);
    if (!toDo || !m_deps.model->isCurrentUserTheCreatorOf(*toDo))
        return false;
    // Asking for all occurrences counts only for a recurring to-do: with recurringId 0 the request
    // and the deleted signal both carry false.
    const bool all = allOccurrences && toDo->recurringId >= 1;
    // A failure keeps the detail open as it was.
    return m_request->run([this, toDo = *toDo, all] { return m_deps.model->deleteToDo(toDo, all); },
        [this, all] {
            // Closing first means receivers of deleted find the detail already closed.
            close();
            Q_EMIT deleted(all);
        });
}

// Refused while a request runs, so editing does not start in the middle of a load or write. The
// editor receives the photo sources found so far by photo id; photos without one are left out.
bool ToDoDetailViewController::openEdit()
{
    if (!isOpen() || m_request->isBusy() || !m_editor)
        return false;
    if (userIsAssignee())
        m_deps.environment->trackEvent(
            u"My ToDos"_s, u"Edit My ToDos from details view"_s, u"Edit button selected to edit My ToDo Details"_s);
    else
        m_deps.environment->trackEvent(u"Assigned to Others"_s, u"Edit Assigned to Others ToDo from details view"_s,
            u"Edit button selected to edit Assigned to Others ToDo Details"_s);
    QHash<qint64, QString> shown;
    for (const ToDoPhotoRow &row : m_photoRows.items())
        if (!row.source.isEmpty())
            shown.insert(row.photoId, row.source);
    return m_editor(m_toDoId, shown);
}

// Records that the delete menu was shown, whether or not a deletion follows.
void ToDoDetailViewController::deleteMenuShown()
{
    if (!isOpen())
        return;
    if (userIsAssignee())
        m_deps.environment->trackEvent(
            u"My ToDos"_s, u"Delete My ToDos from details view"_s, u"Delete icon selected to Delete My ToDo Details"_s);
    else
        m_deps.environment->trackEvent(u"Assigned to Others"_s, u"Delete Assigned to Others ToDo from details view"_s,
            u"Delete icon selected to Delete Assigned to Others ToDo Details"_s);
}

// Looked up afresh in the model; a to-do no longer cached gives false.
bool ToDoDetailViewController::userIsAssignee() const
{
    const auto toDo = m_deps.model->findCachedToDoItemWithID(m_toDoId);
    return toDo && toDo->assigneeId == m_deps.model->userId();
}

void ToDoDetailViewController::trackScreen()
{
    if (m_toDoId == 0)
        return;
    m_deps.environment->trackScreen(
        userIsAssignee() ? u"QTL My ToDo Details View Screen"_s : u"QTL Assigned to Others Details View Screen"_s);
}

} // namespace kv::todos
