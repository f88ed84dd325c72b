/*
 * Builds the library screen's rows from the loaded documents and prepares a tapped document for
 * its preview. Loads and openings share the one m_request, so a store switch that arrives while it
 * is busy only sets m_storeChangedMeanwhile, and the ending request starts the reload. m_data
 * tells whether the last load succeeded, while m_shown is what the rows are built from and
 * survives a failed load. The rows are rebuilt only in publish(), which therefore follows a change
 * of m_shown or m_search. Addresses already obtained wait in m_addresses until the next load or
 * store switch.
 */
#include "libraryviewmodel.h"

#include "libraryservice.h"

#include "foundation/localized.h"
#include "mobilecore/cachelayers/librarycachelayerprotocol.h"
#include "mobilecore/network/kvbasicerror.h"
#include "mobilecore/session/authorizationprotocol.h"
#include "mobilecore/util/analyticslogger.h"
#include "mobilecore/util/notificationcenter.h"
#include "reachability/reachabilitybridge.h"
#include "uicomponents/alerts/alert.h"
#include "uicomponents/alerts/alertpresenter.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QMimeDatabase>

#include <utility>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

// The largest text shown inside the app; a longer file is cut there.
constexpr qint64 libraryPreviewTextLimit = qint64(1) << 20;

} // namespace

// Categories and documents keep their given order, and a category without documents still gets its
// header: two categories with 2 and 0 documents give four rows, namely header, document, document,
// header.
QList<LibraryRow> libraryRows(const std::vector<LibraryCategoryItem> &categories)
{
    QList<LibraryRow> rows;
    for (const LibraryCategoryItem &category : categories) {
        // A header carries no date or thumbnail. Its id may equal a document's id;
        // diffIdentifier() keeps the two apart by its c or d prefix.
        rows.append({true, category.id, category.name, {}, true, {}});
        for (const LibraryDocumentItem &document : category.documents)
            rows.append({false, document.id, document.name, document.dateCreated, document.editable,
                mimeTypeThumbnailName(document.fileType)});
    }
    return rows;
}

// Weighs the declared type against the type recognised from the file's bytes. A document declared
// png whose bytes read as image/jpeg gives none; the same bytes declared jpeg give image.
LibraryPreviewKind libraryPreviewKind(MimeType type, const QString &path)
{
    if (!mimeTypeIsAllowed(type))
        return LibraryPreviewKind::none;
    // What the file holds decides, not only what the server called it.
    const QString content = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchContent).name();
    switch (type) {
    case MimeType::png:
    case MimeType::jpeg:
    case MimeType::gif:
        return content == mimeTypeRawValue(type) ? LibraryPreviewKind::image : LibraryPreviewKind::none;
    case MimeType::plainText:
        // Any text subtype will do, so plain text that is recognised as text/x-csrc, for instance,
        // is still shown as text.
        return content.startsWith(u"text/"_s) ? LibraryPreviewKind::text : LibraryPreviewKind::none;
    default:
        break;
    }
    // Any other allowed type goes to the desktop only when the content is one of the allowed types too.
    const std::optional<MimeType> held = mimeTypeFromRawValue(content);
    // Here the declared type and the content need not be the same: a file declared as another
    // allowed type but holding a PDF still goes to the desktop.
    const bool pdfHeld = content == u"application/pdf"_s;
    if (pdfHeld || (held && mimeTypeIsAllowed(*held)))
        return LibraryPreviewKind::desktop;
    return LibraryPreviewKind::none;
}

// m_request takes m_alerts, and members are initialised in the order the class declares them, so
// m_alerts must stay declared before m_request.
LibraryViewModel::LibraryViewModel(Dependencies dependencies, QObject *parent)
    : kv::KVModuleViewController(parent)
    , m_d(std::move(dependencies))
    , m_alerts(new AlertPresenter(this))
    , m_request(this, m_alerts)
{
    m_preview = new LibraryPreviewController(m_d.openWithDesktop, this);
    setModuleTitle(localized("Library"));
    // The shared indicator takes the screen's touches too: nothing else is tapped while a document comes.
    m_activity.setSpinner(m_d.selectStoreSpinner);
    connect(&m_request, &ScreenRequest::busyChanged, this, [this] {
        m_activity.setShown(m_request.isBusy());
        Q_EMIT busyChanged();
    });
    // Gives the title its date before this screen's first load has answered.
    m_lastUpdated = m_d.cache->getDocumentsLastUpdatedDate();
    if (m_d.reachability)
        connect(m_d.reachability.data(), &ReachabilityBridge::isReachableAssigned, this,
            &LibraryViewModel::reachableChanged);
    if (m_d.center)
        m_d.center->observe(u"KVRevealFrontDidStoreChangedNotification"_s, this, [this](const Notification &) {
            // Another store's documents: nothing of this one's stays.
            m_data.reset();
            // Unlike after a failed load, m_shown goes together with m_data, so publish() empties
            // the list at once.
            m_shown.clear();
            m_addresses.clear();
            publish();
            // One request at a time: a load or download still on its way is the old store's, and the
            // new store's load follows it.
            if (m_request.isBusy())
                m_storeChangedMeanwhile = true;
            else
                loadDocuments(RefreshPolicy::reload);
        });
}

LibraryViewModel::~LibraryViewModel() = default;

// Runs at each appearance; the early return in loadDocuments() and the flag in logPageViewed()
// keep a repeated appearance from doing the work twice.
void LibraryViewModel::viewWillAppear()
{
    KVModuleViewController::viewWillAppear();
    logPageViewed();
    loadDocuments(RefreshPolicy::useCache);
}

void LibraryViewModel::logPageViewed()
{
    // The exchange stands first, so the flag is set even when there is no logger.
    if (std::exchange(m_pageViewLogged, true) || !m_d.logger)
        return;
    m_d.logger->log(AnalyticsEvent::pageViewed, {{AnalyticsProperty::pageName, u"Library"_s}});
}

// Without a reachability bridge the app counts as reachable.
bool LibraryViewModel::isReachable() const
{
    return !m_d.reachability || m_d.reachability->isReachable();
}

// Filters the list already held and asks for no load; an unchanged text does not rebuild the rows.
void LibraryViewModel::setSearchString(const QString &value)
{
    if (value == m_search)
        return;
    m_search = value;
    publish();
}

std::vector<LibraryCategoryItem> LibraryViewModel::displayCategories() const
{
    return libraryFiltered(m_shown, m_search);
}

// listChanged() also announces hasDocuments, searchString and lastUpdatedDate, so their fields
// must be set before this is called.
void LibraryViewModel::publish()
{
    m_rows.setItems(libraryRows(displayCategories()));
    Q_EMIT listChanged();
}

namespace {

// The shared pointers are taken by value, so the coroutine keeps the cache and the service alive
// while it waits. When the folder cannot be removed, the exception ends the load before the cache
// layer is asked.
QCoro::Task<std::vector<LibraryDocumentDTO>> libraryLoad(std::shared_ptr<LibraryCacheLayerProtocol> cache,
    std::shared_ptr<LibraryServiceProtocol> service, RefreshPolicy policy)
{
    // Documents downloaded before go with every load that asks the cache layer.
    service->removeTemporaryDirectory();
    auto load = cache->getDocuments(policy);
    std::vector<LibraryDocumentDTO> documents = co_await std::move(load);
    co_return documents;
}

} // namespace

// The exchange clears the flag as it reads it, so several store switches during one request lead
// to a single reload.
bool LibraryViewModel::reloadAfterStoreChange()
{
    if (!std::exchange(m_storeChangedMeanwhile, false))
        return false;
    loadDocuments(RefreshPolicy::reload);
    return true;
}

void LibraryViewModel::loadDocuments(RefreshPolicy policy)
{
    // Both conditions are needed: after a failed load or a store switch m_data is empty, so the
    // next call loads even though the cache file is still valid.
    if (m_d.cache->isValidLocalCache(policy) && m_data)
        return;
    const bool started = m_request.run(
        [this, policy] {
            // Cleared inside the work itself, so a call that returns early above leaves the known
            // addresses in place.
            m_addresses.clear();
            return libraryLoad(m_d.cache, m_d.service, policy);
        },
        [this](const std::vector<LibraryDocumentDTO> &documents) {
            // Checked before anything is stored, since these documents belong to the store that
            // was left.
            if (reloadAfterStoreChange())
                return;
            // Without an authorization object the dates are worked out in UTC.
            m_data = libraryCategories(documents, m_d.auth ? m_d.auth->clientTimeZoneName() : u"UTC"_s);
            m_shown = *m_data;
            m_lastUpdated = m_d.cache->getDocumentsLastUpdatedDate();
            publish();
        },
        [this](const std::exception_ptr &) {
            // The list shown stays; the next opening loads again.
            m_data.reset();
            // Comes after the reset: with m_data still set, the early return in loadDocuments()
            // could skip the reload.
            reloadAfterStoreChange();
        });
    (void)started;
}

// Searches the whole loaded list, not the filtered one, and returns a copy, which stays usable
// when m_shown is replaced while a request runs.
std::optional<LibraryDocumentItem> LibraryViewModel::document(qint64 id) const
{
    for (const LibraryCategoryItem &category : m_shown)
        for (const LibraryDocumentItem &item : category.documents)
            if (item.id == id)
                return item;
    return std::nullopt;
}

/** A document made ready: the address it came from and the stored file. */
struct LibraryPrepared {
    QUrl address;
    QString path;
};

namespace {

// A usable known address goes straight to the download; otherwise the service is asked for one
// first, with an empty key when the item has none.
QCoro::Task<LibraryPrepared> libraryPrepare(std::shared_ptr<LibraryServiceProtocol> service, LibraryDocumentItem item,
    QUrl known, std::function<void(const QUrl &)> remember)
{
    QUrl address = known;
    if (!address.isValid() || address.isEmpty()) {
        auto ask = service->downloadAttachmentURL(QString::number(item.id), item.key.value_or(QString()));
        const QString text = co_await std::move(ask);
        address = QUrl(text);
        // The address is kept as soon as it comes: a failed download asks only for the file again.
        remember(address);
        // Tested after remember(), so an unusable address first drops the entry kept for the
        // document and then ends the request with an error.
        if (!address.isValid() || address.isEmpty())
            throw KVBasicError::genericError(localized("FileCouldNotBeFound"), std::nullopt, std::nullopt);
    }
    auto download = service->downloadFile(item.id, item.name, address, item.fileType);
    QString path = co_await std::move(download);
    co_return LibraryPrepared{address, path};
}

} // namespace

void LibraryViewModel::select(const QString &documentId)
{
    // Text that does not parse as an id is ignored.
    if (const auto id = qmlid::parse(documentId))
        select(qint64(*id));
}

void LibraryViewModel::select(qint64 documentId)
{
    const std::optional<LibraryDocumentItem> item = document(documentId);
    if (!item)
        return;
    if (!mimeTypeIsAllowed(item->fileType) || !item->key) {
        // The task does nothing but throw, so the refusal is reported the same way as a request
        // that failed.
        m_request.run([]() -> QCoro::Task<void> {
            throw KVBasicError::genericError(localized("ErrorCannotOpenAttachment"), std::nullopt, std::nullopt);
        });
        return;
    }
    const auto known = m_addresses.find(documentId);
    const QUrl address = known == m_addresses.end() ? QUrl() : known->second;
    // The running coroutine holds remember(), which may therefore be called after the view model
    // is gone.
    const QPointer<LibraryViewModel> self(this);
    const auto remember = [self, id = item->id](const QUrl &url) {
        // An answer of the old store's is not kept for the new one.
        if (!self || self->m_storeChangedMeanwhile)
            return;
        if (url.isValid() && !url.isEmpty())
            self->m_addresses[id] = url;
        else
            self->m_addresses.erase(id);
    };
    m_request.run([this, item, address, remember] { return libraryPrepare(m_d.service, *item, address, remember); },
        [this, item](const LibraryPrepared &prepared) {
            // The old store's document is not shown over the new store's list.
            if (reloadAfterStoreChange())
                return;
            const LibraryPreviewKind kind = libraryPreviewKind(item->fileType, prepared.path);
            if (kind == LibraryPreviewKind::none) {
                Alert alert;
                alert.title = localized("Error");
                alert.message = localized("ErrorCannotOpenAttachment");
                alert.buttons = {AlertButton::ok()};
                m_alerts->present(std::move(alert));
                return;
            }
            // Stays empty for images and desktop files, and when the file cannot be opened. At
            // most 1 << 20 = 1,048,576 bytes are read, so a text of 3,000,000 bytes shows only its
            // first third or so.
            QString text;
            if (kind == LibraryPreviewKind::text) {
                QFile file(prepared.path);
                if (file.open(QIODevice::ReadOnly))
                    text = QString::fromUtf8(file.read(libraryPreviewTextLimit));
            }
            m_preview->show(kind, item->name, QUrl::fromLocalFile(prepared.path), text);
        },
        [this](const std::exception_ptr &) { reloadAfterStoreChange(); });
}

} // namespace kv
