/*
 * Drives the detail view of one store-log entry: its rows, its replies with their photos, and the
 * actions on them. The entry on show is m_detail; show puts it up at once, reload fetches it
 * again, and rebuildRows derives the row list from it after a change. Server work goes through
 * m_request, whose callbacks run later and so check what is on show before they touch it. The
 * reply editor's state is m_replyEditorOpen with m_editedReplyId, where 0 stands for a new reply,
 * and its photos live in m_replyPhotos. Downloaded files are remembered in m_downloaded by
 * attachment id and shared by the editor and the viewer.
 */
#include "storelogentryviewcontroller.h"

#include "kvqtlmodel.h"
#include "kvqtlmodelhelper.h"
#include "storelogphotos.h"
#include "storelogsenvironment.h"
#include "storelogsupport.h"

#include "foundation/localized.h"
#include "services/olderroadfailure.h"
#include "shell/deeplinking/deeplinkingmodule.h"
#include "uicomponents/alerts/alertpresenter.h"
#include "uicomponents/scene/screenrequest.h"
#include "uicomponents/theme/kvtheme.h"
#include "uicore/alerts/kverroralertcontrollerfactory.h"
#include "uicore/photos/photoattachments.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QUrl>

#include <algorithm>

namespace kv {

namespace {

/** A reply keeps its photos whole. */
constexpr int storeLogReplyJpegQuality = 100;

} // namespace

// The request, the reply's photo draft and the viewer all get the same alert presenter. The draft
// is given a condition rather than a value, so it can ask for the current state: photos count as
// allowed only while the reply editor is open and the environment has them enabled.
StoreLogEntryViewController::StoreLogEntryViewController(Dependencies deps, QObject *parent)
    : kv::ViewController(parent)
    , m_deps(std::move(deps))
    , m_alerts(new AlertPresenter(this))
    , m_request(std::make_unique<ScreenRequest>(this, m_alerts))
    , m_replyPhotos(new StoreLogPhotoDraft(
          storeLogReplyJpegQuality, m_deps.filesFolder, m_alerts,
          [this] { return m_replyEditorOpen && m_deps.environment->photosEnabled(); }, this))
    , m_viewer(new PhotoAttachments({}, m_alerts, this))
{
}

// Defaulted here, where ScreenRequest is a complete type, as destroying the owned request needs.
StoreLogEntryViewController::~StoreLogEntryViewController() = default;

void StoreLogEntryViewController::setPhotoLibrary(const QString &folder)
{
    m_replyPhotos->setLibrary(folder);
}

KVQTLHelper::User StoreLogEntryViewController::user() const
{
    return m_deps.environment->user();
}

// Shows the entry as handed in, then asks the server for the full one. Showing the same entry
// again, judged by its item key, keeps an open reply editor and the readers list; another entry
// closes them. The link is replaced in either case, so a call without one drops a link still
// waiting.
void StoreLogEntryViewController::show(StoreLogItem entry, std::optional<DeepLinkingTransitionCoordinator> link)
{
    if (!m_detail || storelogs::itemKey(*m_detail) != storelogs::itemKey(entry)) {
        m_replyEditorOpen = false;
        m_showReaders = false;
        m_linkedReplyId = 0;
        m_viewer->closeViewer();
    }
    m_link = std::move(link);
    m_detail = entry;
    rebuildRows();
    Q_EMIT detailChanged();
    reload();
}

void StoreLogEntryViewController::reload()
{
    if (!m_detail)
        return;
    std::shared_ptr<KVQTLModel> model = m_deps.model;
    // A copy, so the running request keeps its entry even when m_detail is replaced or closed
    // meanwhile. A failed load leaves the entry on show as it is and only gives up the link.
    const StoreLogItem entry = *m_detail;
    m_request->run([model, entry] { return fromOlderRoad(model->loadDetail(entry)); },
        [this](StoreLogItem loaded) {
            // Another entry may have been opened meanwhile.
            if (!m_detail || storelogs::itemKey(*m_detail) != storelogs::itemKey(loaded))
                return;
            // Done before the entry is stored, so the rows and the receivers of entryLoaded see
            // the adjusted entry.
            storelogs::adjustOpened(loaded, user().userId);
            m_detail = loaded;
            rebuildRows();
            Q_EMIT detailChanged();
            Q_EMIT entryLoaded(loaded);
            finishLink(loaded);
        },
        [this](const std::exception_ptr &) { m_link.reset(); });
}

void StoreLogEntryViewController::finishLink(const StoreLogItem &loaded)
{
    if (!m_link)
        return;
    const DeepLinkingTransitionCoordinator link = *m_link;
    // The link is used up before anything else happens: marking the reply read below leads to
    // another reload, which comes back here and must not follow the link twice.
    m_link.reset();
    const bool replyLink
        = link.action == DeepLinkingModule::dailyLogReplied || link.action == DeepLinkingModule::staffJournalReplied;
    if (!replyLink || !link.detailObjectId)
        return;
    // The linked reply is looked for in the freshly loaded entry, since the one handed to show may
    // not hold it yet.
    const auto replyId = qint64(*link.detailObjectId);
    const auto &replies = storeLogBase(loaded).replies;
    const auto reply = std::find_if(
        replies.begin(), replies.end(), [&](const older::ReplyEntryDTO &r) { return r.replyID == replyId; });
    if (reply == replies.end()) {
        m_alerts->present(KVErrorAlertControllerFactory::errorAlertControllerWithTitle(
            localized("Item no longer available"), localized("The reply no longer exists.")));
        return;
    }
    // Set before the signal, so whoever reads the linked reply on detailChanged finds the new one.
    m_linkedReplyId = replyId;
    Q_EMIT detailChanged();
    // The user came for this reply: it counts as read.
    if (!KVQTLHelper::isReplyRead(*reply, user().userId))
        markReplyRead(std::int64_t(replyId));
}

int StoreLogEntryViewController::rowOfReply(const QString &replyId) const
{
    // Gives -1 for an id that cannot be parsed, for 0 and for a reply not listed. 0 is ruled out
    // because rows without a reply id carry it.
    const auto id = qmlid::parse(replyId);
    const auto &rows = m_rows.items();
    // The kind is compared as well as the id, since the rows of a reply's attachments can carry
    // the same reply id.
    for (qsizetype row = 0; id && *id != 0 && row < rows.size(); ++row)
        if (rows[row].kind == StoreLogDetailRow::Reply && rows[row].replyId == *id)
            return int(row);
    return -1;
}

void StoreLogEntryViewController::toggleReaders()
{
    if (!m_detail)
        return;
    // The readers came with the entry, so the rows are only built again and nothing is fetched.
    m_showReaders = !m_showReaders;
    rebuildRows();
    Q_EMIT detailChanged();
}

void StoreLogEntryViewController::close()
{
    // With m_detail empty, answers still under way find no entry and are dropped, and rebuildRows
    // leaves an empty list. m_showReaders needs no reset here, as show clears it whenever no entry
    // was open.
    m_detail.reset();
    m_link.reset();
    m_linkedReplyId = 0;
    m_replyEditorOpen = false;
    m_editedReplyId = 0;
    m_viewer->closeViewer();
    m_replyPhotos->reset({});
    rebuildRows();
    Q_EMIT detailChanged();
}

// Builds the whole list anew from m_detail: the entry's head row, the files of the entry itself,
// then each reply followed directly by its own files. An entry without a logId gives no rows.
// Since nothing is updated in place, every change to m_detail or m_showReaders must be followed by
// a call.
void StoreLogEntryViewController::rebuildRows()
{
    QList<StoreLogDetailRow> rows;
    if (m_detail && storeLogBase(*m_detail).logId) {
        const KVQTLModel &model = *m_deps.model;
        const auto &entry = storeLogBase(*m_detail);
        const std::int64_t me = user().userId;
        StoreLogDetailRow head;
        head.kind = StoreLogDetailRow::Entry;
        if (const auto *daily = std::get_if<older::DailyLogEntryDTO>(&*m_detail)) {
            // As the day list's row: the subject, then the issue on a line of its own.
            head.title = daily->title.value_or(daily->subject.value_or(QString()));
            head.subtitle = daily->subject.value_or(QString());
            head.detail = daily->issue.value_or(QString());
        } else if (const auto *staff = std::get_if<older::StaffJournalEntryDTO>(&*m_detail)) {
            // The type, topic and action in the app's language where the server allows it.
            head.title = staff->employee.value_or(QString());
            head.subtitle = storelogs::joined({staff->translatedEvaluationType(), staff->translatedTopic()});
            head.detail = staff->translatedAction().value_or(QString());
        }
        head.message = entry.message.value_or(QString());
        head.author = entry.author.value_or(QString());
        head.time = storelogs::timeText(model, entry.createDate);
        head.date = storelogs::dateText(model, entry.createDate);
        head.subscribed = entry.subscribed.value_or(false);
        head.priorityMarks = KVQTLHelper::priorityMarks(entry.priorityType);
        head.priorityName = KVQTLHelper::priorityName(entry.priorityType);
        head.priorityColor = KVQTLHelper::priorityColor(entry.priorityType);
        head.priorityText = KVQTLHelper::priorityText(entry.priorityType);
        head.readersText = KVQTLHelper::countText(std::int64_t(entry.readBy.size()), "View", "Views");
        if (m_showReaders)
            head.readers = KVQTLHelper::readByFormattedString(entry.readBy);
        // Row keys carry a prefix per kind, so attachment 7 (\"a7\") and reply 7 (\"r7\") stay
        // apart in one list.
        head.key = QStringLiteral("entry");
        rows.push_back(head);
        const auto attachmentRow = [&](const older::TarnleyAttachmentDTO &attachment) {
            StoreLogDetailRow row;
            row.kind = StoreLogDetailRow::Attachment;
            row.fileName = attachment.name.value_or(localized("Photo"));
            row.attachmentId = attachment.attachmentId.value_or(0);
            // A reply's files sit under the reply, further in.
            row.replyId = attachment.replyId.value_or(0);
            row.isImage = KVQTLModelHelper::isImage(attachment);
            row.key = QStringLiteral("a") + QString::number(attachment.attachmentId.value_or(0));
            rows.push_back(row);
        };
        // The entry's list may also hold files that belong to replies; those have a replyId and
        // are left out here, because the loop over the replies adds them under their reply.
        if (entry.attachments)
            for (const auto &attachment : entry.attachments->list)
                if (!attachment.replyId)
                    attachmentRow(attachment);
        for (const auto &reply : entry.replies) {
            StoreLogDetailRow row;
            row.kind = StoreLogDetailRow::Reply;
            row.author = reply.owner.value_or(QString());
            row.message = reply.message.value_or(QString());
            row.time = storelogs::timeText(model, reply.timestamp);
            row.date = storelogs::dateText(model, reply.timestamp);
            row.read = KVQTLHelper::isReplyRead(reply, me);
            // Worked out for the moment the rows are built. It can be outdated by the time it is
            // used, which is why editReply and deleteReply ask again.
            row.canEdit = KVQTLHelper::canEditReply(reply, user(), model.now());
            if (m_showReaders)
                row.readers = KVQTLHelper::readByFormattedString(reply.readBy);
            row.replyId = reply.replyID.value_or(0);
            row.key = QStringLiteral("r") + QString::number(reply.replyID.value_or(0));
            rows.push_back(row);
            for (const auto &attachment : reply.attachments)
                attachmentRow(attachment);
        }
    }
    // Also reached without an entry, which is how the list is emptied on close.
    m_rows.setItems(std::move(rows));
}

// The overloads taking text serve ids that arrive as strings; one that cannot be parsed does
// nothing.
void StoreLogEntryViewController::markReplyRead(const QString &replyId)
{
    if (const auto id = qmlid::parse(replyId))
        markReplyRead(*id);
}

// Tells the server first and changes the held entry only once that succeeded. The reader is then
// added locally, so the reply shows as read before the reload's answer arrives.
void StoreLogEntryViewController::markReplyRead(std::int64_t replyId)
{
    if (!m_detail)
        return;
    std::shared_ptr<KVQTLModel> model = m_deps.model;
    const StoreLogItem entry = *m_detail;
    m_request->run([model, entry, replyId] { return fromOlderRoad(model->markAsRead(entry, replyId)); },
        [this, replyId](bool) {
            if (!m_detail)
                return;
            auto &held = storeLogBase(*m_detail);
            const std::int64_t me = user().userId;
            // The entry may have been loaded again meanwhile and already name the user as a
            // reader; the check keeps the user from being listed twice.
            for (auto &reply : held.replies)
                if (reply.replyID == replyId && !KVQTLHelper::isReplyRead(reply, me))
                    reply.readBy.push_back({me, user().fullName, m_deps.model->now()});
            storelogs::adjustOpened(*m_detail, me);
            rebuildRows();
            Q_EMIT entryLoaded(*m_detail);
            // Then as the server now holds it: replies and readers added meanwhile come with it.
            reload();
        });
}

void StoreLogEntryViewController::openReplyEditor()
{
    if (!m_detail)
        return;
    // 0 makes the editor write a new reply; the draft is emptied so photos of an earlier edit do
    // not carry over.
    m_editedReplyId = 0;
    m_replyEditorOpen = true;
    m_replyPhotos->reset({});
    Q_EMIT detailChanged();
}

void StoreLogEntryViewController::closeReplyEditor()
{
    m_replyEditorOpen = false;
    m_editedReplyId = 0;
    m_replyPhotos->reset({});
    Q_EMIT detailChanged();
}

QString StoreLogEntryViewController::replyEditorText() const
{
    // Empty for a new reply, as detailReply finds nothing for id 0.
    if (const auto reply = detailReply(m_editedReplyId))
        return reply->message.value_or(QString());
    return {};
}

// Returns a copy, so a caller can keep it after a reload has replaced m_detail. Id 0 never
// matches, because it stands for no reply.
std::optional<older::ReplyEntryDTO> StoreLogEntryViewController::detailReply(std::int64_t replyId) const
{
    if (!m_detail || replyId == 0)
        return std::nullopt;
    for (const auto &reply : storeLogBase(*m_detail).replies)
        if (reply.replyID == replyId)
            return reply;
    return std::nullopt;
}

bool StoreLogEntryViewController::canEditEntry() const
{
    // Asked anew on each call with the model's current time, so the answer for the same entry can
    // change while it is open. A true answer also means that m_detail is set, which editEntry and
    // deleteEntry rely on.
    return m_detail && storeLogBase(*m_detail).logId
        && KVQTLHelper::canEditEntry(storeLogBase(*m_detail), user(), m_deps.model->now());
}

void StoreLogEntryViewController::editReply(const QString &replyId)
{
    if (const auto id = qmlid::parse(replyId))
        editReply(*id);
}

void StoreLogEntryViewController::editReply(std::int64_t replyId)
{
    const auto reply = detailReply(replyId);
    // Checked again here because the row's canEdit dates from the last rebuild.
    if (!reply || !KVQTLHelper::canEditReply(*reply, user(), m_deps.model->now()))
        return;
    m_editedReplyId = reply->replyID.value_or(0);
    m_replyEditorOpen = true;
    // The draft starts from the photos the reply already has, so it can tell removed ones from
    // newly picked ones when the reply is sent.
    m_replyPhotos->reset(reply->attachments);
    Q_EMIT detailChanged();
}

// Runs onDelete only from the Delete button; Cancel has no handler, so nothing is sent.
void StoreLogEntryViewController::confirmDeletion(std::function<void()> onDelete)
{
    Alert alert;
    alert.message = localized("Are you sure you want to delete? This action cannot be undone.");
    alert.accessibilityIdentifier = QStringLiteral("storeLogDeleteConfirmation");
    alert.tintColor = KVTheme::kvBlueBrandColor();
    alert.buttons = {AlertButton{localized("Delete"), AlertButton::Style::destructive, std::move(onDelete),
                         QStringLiteral("OPEN_ENTRY_DELETE_MODAL_DELETE_BUTTON")},
        AlertButton{localized("Cancel"), AlertButton::Style::cancel, {}}};
    m_alerts->present(std::move(alert));
}

void StoreLogEntryViewController::deleteReply(const QString &replyId)
{
    if (const auto id = qmlid::parse(replyId))
        deleteReply(*id);
}

void StoreLogEntryViewController::deleteReply(std::int64_t replyId)
{
    const auto reply = detailReply(replyId);
    if (!reply || !KVQTLHelper::canEditReply(*reply, user(), m_deps.model->now()))
        return;
    // The handler runs only when the button is pressed, and the controller may be gone by then;
    // the guarded pointer turns null in that case. Entry and reply are copied for the same reason:
    // what is confirmed is what was on show when the question was asked.
    const QPointer<StoreLogEntryViewController> self(this);
    const StoreLogItem entry = *m_detail;
    confirmDeletion([self, entry, reply = *reply] {
        if (!self)
            return;
        std::shared_ptr<KVQTLModel> model = self->m_deps.model;
        self->m_request->run(
            [model, entry, reply] {
                return fromOlderRoad(KVQTLModelHelper::deleteReplyWithAttachments(model, entry, reply));
            },
            [self, entry] {
                // Reloads only while the same entry is open; a different one opened meanwhile is
                // left alone.
                if (self && self->m_detail && storelogs::itemKey(*self->m_detail) == storelogs::itemKey(entry))
                    self->reload();
            });
    });
}

void StoreLogEntryViewController::editEntry()
{
    if (!canEditEntry() || !m_editor)
        return;
    // The editor callback answers whether it could open the entry; false leaves the detail view as
    // it is and leads to the alert.
    if (!m_editor(*m_detail)) {
        // The entry no longer matches the store's setup: it cannot be edited here.
        m_alerts->present(KVErrorAlertControllerFactory::errorAlertControllerWithTitle(localized("Error"),
            localized("Entries cannot be edited if they are older than 24 hours or if they have been read by another "
                      "user.")));
    }
}

void StoreLogEntryViewController::deleteEntry()
{
    if (!canEditEntry())
        return;
    const QPointer<StoreLogEntryViewController> self(this);
    const StoreLogItem entry = *m_detail;
    confirmDeletion([self, entry] {
        if (!self)
            return;
        std::shared_ptr<KVQTLModel> model = self->m_deps.model;
        self->m_request->run([model, entry] { return fromOlderRoad(model->deleteStoreLog(entry)); },
            [self] {
                if (!self)
                    return;
                // Closed before the signal, so a receiver of entryDeleted no longer finds the
                // deleted entry on show.
                self->close();
                Q_EMIT self->entryDeleted();
            });
    });
}

// Returns false without sending when no entry is open, the text is blank or too long, or the
// edited reply is gone from the entry; otherwise passes on the request's own answer. The length is
// measured before trimming, so blanks at the ends count towards the limit although they are not
// sent.
bool StoreLogEntryViewController::sendReply(const QString &text)
{
    if (!m_detail || text.trimmed().isEmpty() || text.size() > replyMaxLength)
        return false;
    std::shared_ptr<KVQTLModel> model = m_deps.model;
    const StoreLogItem entry = *m_detail;
    older::ReplyEntryDTO reply;
    if (m_editedReplyId != 0) {
        const auto edited = detailReply(m_editedReplyId);
        if (!edited)
            return false;
        // Starts from the whole held reply, so its id goes along and the helper changes that reply
        // instead of creating one.
        reply = *edited;
    }
    reply.message = text.trimmed();
    return m_request->run(
        [model, entry, reply, uploads = m_replyPhotos->uploads(), deletions = m_replyPhotos->deletions()] {
            return fromOlderRoad(KVQTLModelHelper::saveReplyWithPhotos(model, entry, reply, uploads, deletions));
        },
        [this](const KVQTLPhotoMerge &merge) {
            // Removals come before uploads for a changed reply, so an error with neither upload
            // flag set came from a removal. If the second of three removals fails, deleted is 1,
            // nothing was uploaded and the editor stays open. A failed upload sets uploadFailed
            // instead, and the editor closes as after a success.
            const bool removalFailed = merge.error && !merge.uploaded && !merge.uploadFailed;
            if (removalFailed) {
                // The text is saved; the editor stays with the photos still to remove and to add. The
                // reply's photo failures are told in the server's words, unlike the entry form's.
                m_alerts->present(KVErrorAlertControllerFactory::errorAlertControllerWithError(merge.error));
                return;
            }
            m_replyEditorOpen = false;
            m_editedReplyId = 0;
            m_replyPhotos->reset({});
            Q_EMIT replySent();
            Q_EMIT detailChanged();
            reload();
            // The reply is saved; photos that did not go are told once the editor has closed.
            if (merge.error)
                m_alerts->present(KVErrorAlertControllerFactory::errorAlertControllerWithError(merge.error));
        });
}

void StoreLogEntryViewController::openReplyPhoto(const QString &key)
{
    if (!m_replyEditorOpen)
        return;
    // The viewer needs local files, so whatever the draft still lacks is fetched in one go before
    // the tapped photo is shown.
    const std::vector<older::TarnleyAttachmentDTO> missing = m_replyPhotos->undownloaded();
    if (missing.empty()) {
        m_replyPhotos->showPhoto(key);
        return;
    }
    const QPointer<QNetworkAccessManager> manager = m_deps.network;
    const QString folder = m_deps.filesFolder;
    m_request->run([manager, folder, missing] { return KVQTLModelHelper::downloadAll(manager, folder, missing); },
        [this, key](const QHash<qint64, QString> &fetched) {
            // Merged into the files already known. This happens even if the editor has closed, so
            // the downloads serve the next opening.
            m_downloaded.insert(fetched);
            m_replyPhotos->setDownloaded(m_downloaded);
            // The editor may have closed while the files came.
            if (m_replyEditorOpen)
                m_replyPhotos->showPhoto(key);
        });
}

void StoreLogEntryViewController::openAttachment(const QString &attachmentId)
{
    if (const auto id = qmlid::parse(attachmentId))
        openAttachment(*id);
}

void StoreLogEntryViewController::openAttachment(std::int64_t attachmentId)
{
    if (!m_detail)
        return;
    const auto &entry = storeLogBase(*m_detail);
    // The tapped file's own group: the entry's photos, or those of its reply.
    std::vector<older::TarnleyAttachmentDTO> group;
    if (entry.attachments)
        for (const auto &attachment : entry.attachments->list)
            if (!attachment.replyId)
                group.push_back(attachment);
    // No file of the entry itself has this id, so the replies are searched and the whole photo
    // list of the one holding it becomes the group.
    if (std::none_of(group.begin(), group.end(), [&](const auto &a) { return a.attachmentId == attachmentId; })) {
        group.clear();
        for (const auto &reply : entry.replies)
            if (std::any_of(reply.attachments.begin(), reply.attachments.end(),
                    [&](const auto &a) { return a.attachmentId == attachmentId; }))
                group = reply.attachments;
    }
    const auto tapped
        = std::find_if(group.begin(), group.end(), [&](const auto &a) { return a.attachmentId == attachmentId; });
    // The id may come from a row whose file has since gone from the entry; nothing opens then.
    if (tapped == group.end())
        return;
    // A picture opens among the group's pictures; any other file alone.
    std::vector<older::TarnleyAttachmentDTO> shown;
    if (KVQTLModelHelper::isImage(*tapped))
        std::copy_if(group.begin(), group.end(), std::back_inserter(shown), &KVQTLModelHelper::isImage);
    else
        shown.push_back(*tapped);
    std::vector<older::TarnleyAttachmentDTO> missing;
    for (const auto &attachment : shown) {
        // A remembered path counts only while its file still exists on disk; one deleted since is
        // downloaded again.
        const auto held = m_downloaded.constFind(attachment.attachmentId.value_or(0));
        if (held == m_downloaded.constEnd() || !QFile::exists(*held))
            missing.push_back(attachment);
    }
    if (missing.empty()) {
        showFiles(shown, attachmentId);
        return;
    }
    const QPointer<QNetworkAccessManager> manager = m_deps.network;
    const QString folder = m_deps.filesFolder;
    // Runs showFiles only after all missing files have arrived: the first failure ends the
    // download, and no partly filled viewer opens.
    m_request->run([manager, folder, missing] { return KVQTLModelHelper::downloadAll(manager, folder, missing); },
        [this, shown, attachmentId](const QHash<qint64, QString> &fetched) {
            m_downloaded.insert(fetched);
            m_replyPhotos->setDownloaded(m_downloaded);
            showFiles(shown, attachmentId);
        });
}

// Expects the files of `shown` in m_downloaded, as openAttachment ensures. A single file that is
// no picture goes to a desktop app, everything else to the viewer.
void StoreLogEntryViewController::showFiles(const std::vector<older::TarnleyAttachmentDTO> &shown, qint64 current)
{
    if (shown.size() == 1 && !KVQTLModelHelper::isImage(shown.front())) {
        const QUrl file = QUrl::fromLocalFile(m_downloaded.value(shown.front().attachmentId.value_or(0)));
        if (!m_deps.environment->openWithDesktop(file))
            m_alerts->present(KVErrorAlertControllerFactory::errorAlertControllerWithTitle(
                localized("Error"), localized("No app on this device opens this file.")));
        return;
    }
    QList<PhotoViewerItem> items;
    int index = 0;
    for (const auto &attachment : shown) {
        // Finds the page to start on: with pictures 5, 8 and 9 and 8 tapped, two items precede
        // nothing but 5, so index becomes 1. Without a match it stays 0, the first picture.
        if (attachment.attachmentId == current)
            index = int(items.size());
        items.push_back(
            PhotoViewerItem{QUrl::fromLocalFile(m_downloaded.value(attachment.attachmentId.value_or(0))).toString(),
                attachment.name.value_or(localized("Photo")), {}});
    }
    m_viewer->setViewerItems(std::move(items));
    m_viewer->openViewer(index);
}

} // namespace kv
