/*
 * Keeps three lists for an entry form or reply editor: photos held, photos picked but not sent,
 * and stored photos marked for deletion. Changes to them end in rebuildRows, which derives the
 * shown rows anew, brings the viewer in line and announces the change. A photo comes in through
 * add and the chooser and arrives in picked; it leaves through the confirmation in remove. After a
 * save, keepUnsent takes the outcome and leaves what still waits, while reset starts over.
 */
#include "storelogphotos.h"

#include "kvqtlmodelhelper.h"

#include "foundation/localized.h"
#include "uicomponents/alerts/alertpresenter.h"
#include "uicomponents/theme/kvtheme.h"
#include "uicore/photos/photoattachments.h"

#include <QDateTime>
#include <QFile>
#include <QPointer>
#include <QUrl>

#include <algorithm>

namespace kv {

StoreLogPhotoDraft::StoreLogPhotoDraft(
    int jpegQuality, QString folder, AlertPresenter *alerts, std::function<bool()> canAdd, QObject *parent)
    : QObject(parent), m_folder(std::move(folder)), m_alerts(alerts), m_canAdd(std::move(canAdd))
{
    PhotoAttachments::Options options;
    // An entry or a reply takes any number of photos, each whole.
    options.unreadableTitle = localized("Error");
    options.unreadableMessage = localized("The picture could not be read.");
    // Uses m_folder because the folder parameter has already been moved into it.
    options.preparation = {0, jpegQuality, m_folder};
    m_photos = new PhotoAttachments(std::move(options), alerts, this);
    m_viewer = new PhotoAttachments({}, alerts, this);
    // Only the chooser's object is connected; m_viewer is there to page through photos.
    connect(m_photos, &PhotoAttachments::prepared, this, &StoreLogPhotoDraft::picked);
}

StoreLogPhotoDraft::~StoreLogPhotoDraft() = default;

bool StoreLogPhotoDraft::canAdd() const
{
    // An empty callback counts as no, since calling it would throw std::bad_function_call.
    return m_canAdd && m_canAdd();
}

void StoreLogPhotoDraft::setLibrary(const QString &folder)
{
    m_photos->setLibrary(folder);
}

void StoreLogPhotoDraft::refresh()
{
    Q_EMIT changed();
}

void StoreLogPhotoDraft::reset(std::vector<older::TarnleyAttachmentDTO> held)
{
    m_photos->reset();
    // Closed before the rows are rebuilt, so that syncViewer does not take a longer new strip for
    // a photo just picked. The downloaded files and the local id counter carry over.
    m_viewer->closeViewer();
    m_held = std::move(held);
    m_uploads.clear();
    m_deletions.clear();
    rebuildRows();
}

void StoreLogPhotoDraft::keepUnsent(const KVQTLPhotoMerge &merge)
{
    // Sent photos leave the uploads and come back as held ones with the attachments in merge, so
    // their rows change from p keys to s keys. If nothing was uploaded they stay pending.
    if (merge.uploaded) {
        m_uploads.clear();
        m_held.insert(m_held.end(), merge.uploadedAttachments.begin(), merge.uploadedAttachments.end());
    }
    // Deletions are dropped from the front, so merge.deleted must count them in list order: with
    // three waiting and two done, the third stays. The minimum keeps the erase within the list.
    const auto deleted = std::min(merge.deleted, m_deletions.size());
    m_deletions.erase(m_deletions.begin(), m_deletions.begin() + std::ptrdiff_t(deleted));
    rebuildRows();
}

void StoreLogPhotoDraft::setDownloaded(const QHash<qint64, QString> &files)
{
    m_downloaded = files;
    rebuildRows();
}

void StoreLogPhotoDraft::rebuildRows()
{
    QList<StoreLogPhotoRow> rows;
    for (const auto &attachment : m_held) {
        StoreLogPhotoRow row;
        row.name = attachment.name.value_or(localized("Photo"));
        const qint64 id = attachment.attachmentId.value_or(0);
        if (const auto file = m_downloaded.constFind(id); file != m_downloaded.constEnd())
            row.source = QUrl::fromLocalFile(*file).toString();
        // The letter keeps stored and picked photos apart, and remove reads it back: stored photo
        // 42 becomes s42, while the first picked photo, with id -1, becomes p1.
        row.key = QStringLiteral("s") + QString::number(id);
        rows.push_back(row);
    }
    for (const auto &attachment : m_uploads) {
        StoreLogPhotoRow row;
        row.name = attachment.name.value_or(QString());
        row.source = attachment.url.value_or(QString());
        row.pending = true;
        row.key = QStringLiteral("p") + QString::number(-attachment.attachmentId.value_or(0));
        rows.push_back(row);
    }
    // The rows must be replaced before syncViewer runs, because it reads them from m_rows.
    m_rows.setItems(std::move(rows));
    syncViewer();
    Q_EMIT changed();
}

void StoreLogPhotoDraft::syncViewer()
{
    QList<PhotoViewerItem> items;
    for (const StoreLogPhotoRow &row : m_rows.items())
        items.push_back(PhotoViewerItem{row.source, row.name, {}});
    const bool open = m_viewer->viewerOpen();
    // Compared before the count is overwritten below. Picked photos stand last, so growing from
    // three to four while open shows index 3; a removal or an unchanged count does not page.
    const bool added = open && items.size() > m_viewerPhotoCount;
    m_viewer->setViewerItems(items);
    m_viewerPhotoCount = items.size();
    if (open && items.isEmpty())
        m_viewer->closeViewer();
    else if (added)
        m_viewer->showPhoto(int(items.size()) - 1);
}

std::vector<older::TarnleyAttachmentDTO> StoreLogPhotoDraft::undownloaded() const
{
    std::vector<older::TarnleyAttachmentDTO> missing;
    for (const auto &attachment : m_held) {
        const auto file = m_downloaded.constFind(attachment.attachmentId.value_or(0));
        // A recorded file that has since vanished from the disk counts as missing too.
        if (file == m_downloaded.constEnd() || !QFile::exists(*file))
            missing.push_back(attachment);
    }
    return missing;
}

bool StoreLogPhotoDraft::showPhoto(const QString &key)
{
    const auto &rows = m_rows.items();
    const auto tapped
        = std::find_if(rows.begin(), rows.end(), [&](const StoreLogPhotoRow &row) { return row.key == key; });
    if (tapped == rows.end())
        return false;
    // The viewer gets the current items first, since the index passed next is a position in these
    // rows.
    syncViewer();
    m_viewer->openViewer(int(tapped - rows.begin()));
    m_viewerPhotoCount = rows.size();
    return true;
}

void StoreLogPhotoDraft::removeShown()
{
    const auto &rows = m_rows.items();
    const int shown = m_viewer->viewerIndex();
    if (shown < 0 || shown >= int(rows.size()))
        return;
    // The photo on the screen, whichever the viewer was opened on.
    const QPointer<PhotoAttachments> viewer = m_viewer;
    // The key is passed rather than the index, as the rows may shift while the question is open.
    // The viewer is held weakly because the answer comes later.
    remove(rows[shown].key, [viewer] {
        if (viewer)
            viewer->closeViewer();
    });
}

void StoreLogPhotoDraft::add()
{
    if (canAdd())
        m_photos->openChooser();
}

void StoreLogPhotoDraft::picked(const PreparedPhoto &photo)
{
    // The form or editor may have closed while the picture was read.
    if (!canAdd())
        return;
    // The names of held and picked photos both go to photoName; those marked for deletion are not
    // among them.
    QStringList taken;
    for (const auto &attachment : m_uploads)
        taken << attachment.name.value_or(QString());
    for (const auto &attachment : m_held)
        taken << attachment.name.value_or(QString());
    // Named after when it was taken, else after now on the device's clock.
    QDateTime captured = QDateTime::fromString(photo.captureText, QStringLiteral("yyyy:MM:dd HH:mm:ss"));
    if (!captured.isValid())
        captured = QDateTime::fromMSecsSinceEpoch(qint64(Instant::now().toUDate()));
    older::TarnleyLocalAttachmentDTO attachment;
    attachment.name = KVQTLModelHelper::photoName(false, captured, taken);
    // Counts down for the life of the draft, even across reset, so a picked photo does not take
    // the id of an earlier one: -1, then -2.
    attachment.attachmentId = m_nextLocalId--;
    attachment.fileType = QStringLiteral("image/jpeg");
    attachment.data = photo.data;
    // The kept file shows it; the upload sends the bytes themselves.
    attachment.url = photo.fileURL;
    m_uploads.push_back(std::move(attachment));
    rebuildRows();
}

void StoreLogPhotoDraft::remove(const QString &key, std::function<void()> removed)
{
    if (!m_alerts)
        return;
    // The answer may come after the draft is destroyed, hence the weak pointer here and the key
    // captured by value.
    const QPointer<StoreLogPhotoDraft> self(this);
    Alert alert;
    alert.tintColor = KVTheme::kvBlueBrandColor();
    alert.accessibilityIdentifier = QStringLiteral("storeLogPhotoDeleteConfirmation");
    alert.buttons
        = {AlertButton{localized("Delete Photo"), AlertButton::Style::destructive,
               [self, key, removed] {
                   if (!self)
                       return;
                   // Undoes the key made in rebuildRows: p2 gives 2 and matches local id -2, while
                   // s42 matches id 42 unchanged.
                   const qint64 id = key.mid(1).toLongLong();
                   if (key.startsWith(u'p')) {
                       std::erase_if(self->m_uploads, [id](const auto &photo) { return photo.attachmentId == -id; });
                   } else {
                       auto &held = self->m_held;
                       const auto found = std::find_if(
                           held.begin(), held.end(), [id](const auto &photo) { return photo.attachmentId == id; });
                       if (found != held.end()) {
                           // Copied before the erase, which invalidates the iterator.
                           self->m_deletions.push_back(*found);
                           held.erase(found);
                       }
                   }
                   self->rebuildRows();
                   if (removed)
                       removed();
               }},
            AlertButton{localized("Cancel"), AlertButton::Style::cancel, {}}};
    m_alerts->present(std::move(alert));
}

} // namespace kv
