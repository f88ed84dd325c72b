/*
 * Runs the message folder list: it holds the chosen folder, the selection, the search term and the
 * edit marks, and turns the cache's messages into rows. The coroutines in messagingfolder ask the
 * cache to load or write; when one ends, its handler reads the messages back from the cache, not
 * from the result. Most changes end in rebuildRows, which fits the selection to the list,
 * publishes the rows, marks the shown message read and hands the row to m_detail. The detail's own
 * wishes return through its delegate. Set m_folder, m_selected and m_searchTerm before calling
 * rebuildRows or reload, which read them.
 */
#include "messagingmasterfolderviewcontroller.h"

#include "messagetexts.h"

#include "datacache/kvdatacache.h"
#include "dto/account/kvperm.h"
#include "foundation/instant.h"
#include "foundation/kvdatetimeformatter.h"
#include "foundation/localized.h"
#include "models/contactsparser.h"
#include "models/messagelist.h"
#include "shell/deeplinking/deeplinkingtransitioncoordinator.h"
#include "uicore/alerts/kverroralertcontrollerfactory.h"
#include "uicore/photos/photocache.h"
#include "uicore/reveal/revealfrontviewcontroller.h"
#include "uicore/reveal/revealcontainer.h"
#include "uicore/reveal/shellnotifications.h"

#include "mobilecore/async/cancellationerror.h"
#include "mobilecore/async/settle.h"
#include "mobilecore/session/authorizationprotocol.h"
#include "mobilecore/util/defaultsstore.h"
#include "mobilecore/util/notificationcenter.h"
#include "mobilecore/util/userdefaults.h"
#include "uicomponents/alerts/alertpresenter.h"

#include <QCoro/QCoroTask>
#include <QDateTime>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kv {

// Outside the anonymous namespace: coroutine frames of a unity unit hold no file-local types.
namespace messagingfolder {

// The parameters are taken by value because they live in the coroutine's frame: a reference to a
// caller's local could dangle once the task suspends.
QCoro::Task<KVDataCacheLoadResult> pageTask(QPointer<KVDataCache> cache, MessageFolder folder, std::int64_t timeStamp,
    std::optional<QString> term, int pageSize)
{
    // The QPointer turns null when the cache is destroyed, so a task started after that ends as a
    // cancellation instead of calling through a null pointer.
    if (!cache)
        throw CancellationError();
    auto load = cache->messagingLoadDataFolder(folder, timeStamp, std::move(term), pageSize);
    const KVDataCacheLoadResult result = co_await std::move(load);
    co_return result;
}

// The inbox and the trash, first pages, side by side; a folder that fails keeps what it held.
QCoro::Task<void> linkedFoldersTask(QPointer<KVDataCache> cache, std::optional<QString> term, int pageSize)
{
    // Both tasks are created before either is awaited, which lets the two requests overlap;
    // awaiting the first in its own statement would hold back the second.
    auto inbox = pageTask(cache, MessageFolder::inbox, 0, term, pageSize);
    auto trash = pageTask(cache, MessageFolder::trash, 0, term, pageSize);
    const KVDataCacheLoadResult fallback{};
    // The results are dropped but both waits matter: openLinkedMessage runs when this task ends
    // and looks through both folders in the cache, so neither may still be loading.
    const auto inboxLoaded = co_await kv::settle(std::move(inbox), fallback);
    const auto trashLoaded = co_await kv::settle(std::move(trash), fallback);
    (void)inboxLoaded;
    (void)trashLoaded;
}

// A single id goes through the cache's one-message call, any other number through the batch call.
// Both answer whether the deletion was taken, and the callers touch the rows only on true.
QCoro::Task<bool> deleteTask(QPointer<KVDataCache> cache, QStringList recipIds, MessageFolder folder)
{
    if (!cache)
        throw CancellationError();
    if (recipIds.size() == 1) {
        auto write = cache->messagingDeleteMessage(recipIds.front(), folder);
        const bool taken = co_await std::move(write);
        co_return taken;
    }
    auto write = cache->messagingDeleteMessages(std::move(recipIds), folder);
    const bool taken = co_await std::move(write);
    co_return taken;
}

// The answer decides whether markRead remembers the message as read, so it is passed on as it
// comes.
QCoro::Task<bool> statusTask(QPointer<KVDataCache> cache, QString recipId)
{
    if (!cache)
        throw CancellationError();
    auto write = cache->messagingUpdateMessage(std::move(recipId), messageReadStatus);
    const bool taken = co_await std::move(write);
    co_return taken;
}

} // namespace messagingfolder

// The three requests receive m_alerts while they are being built, so it must be declared before
// them in the class: members are initialised in declaration order, not in the order of this list.
MessagingMasterFolderViewController::MessagingMasterFolderViewController(Dependencies deps, QObject *parent)
    : KVModuleMasterViewController(parent)
    , m_deps(std::move(deps))
    , m_alerts(new AlertPresenter(this))
    , m_load(this, m_alerts)
    , m_write(this, m_alerts)
    // A read mark that fails is told on a phone only; a tablet's list simply keeps the message unread.
    , m_status(this, m_deps.isPad ? nullptr : m_alerts)
{
    Q_ASSERT(m_deps.defaults);
    MessagingDetailViewController::Dependencies detailDeps;
    detailDeps.messaging = m_deps.messaging;
    detailDeps.storeZone = m_deps.storeZone;
    // The own id and the two permissions are read once here and stay fixed in the detail, while
    // this controller's own canReply and canCompose ask the authorization at each call.
    detailDeps.ownId = ownId();
    detailDeps.canReply = canReply();
    detailDeps.canCompose = canCompose();
    detailDeps.analytics = m_deps.analytics;
    detailDeps.openUrl = m_deps.openUrl;
    detailDeps.writeRequest = &m_write;
    detailDeps.photos = m_deps.photos;
    detailDeps.isPad = m_deps.isPad;
    MessagingDetailViewController::Delegate delegate;
    delegate.messageList = [this] { return messageList(); };
    delegate.senderPhoto = [this](const older::Message &message) { return senderPhoto(message); };
    delegate.deleteMessage = [this](int index) { deleteMessage(index); };
    // The steps come back here so that m_selected has one owner; the new row reaches the detail
    // again through the show call at the end of rebuildRows.
    delegate.selectNext = [this] { nextMessage(); };
    delegate.selectPrevious = [this] { previousMessage(); };
    delegate.close = [this] { closeDetail(); };
    // The draft is stored inside the closure because it may have to wait in m_afterTerms until the
    // terms are accepted, long after this call has returned.
    delegate.compose = [this](MessagingComposeViewController::Draft draft) {
        behindTerms([this, draft = std::move(draft)] { openCompose(draft); });
    };
    // A missing cache, a missing parser and an unknown id all give the same answer, no name, so
    // the detail has one case to handle.
    delegate.contactName = [this](const QString &contactId) -> std::optional<QString> {
        const auto parser = m_deps.cache ? m_deps.cache->contactsParser() : nullptr;
        const auto contact = parser ? parser->contactById(contactId) : nullptr;
        return contact ? std::optional<QString>(older::ContactsParser::getFullName(*contact)) : std::nullopt;
    };
    delegate.alert = [this](const QString &title, const QString &message) {
        m_alerts->present(KVErrorAlertControllerFactory::errorAlertControllerWithTitle(title, message));
    };
    m_detail = new MessagingDetailViewController(std::move(detailDeps), std::move(delegate), this);
    // A delete spins the front until the server answered; a reload after it shows its own progress.
    connect(&m_write, &ScreenRequest::busyChanged, this, [this] { setFrontRefreshing(m_write.isBusy()); });
}

MessagingMasterFolderViewController::~MessagingMasterFolderViewController() = default;

void MessagingMasterFolderViewController::viewDidLoad()
{
    KVModuleMasterViewController::viewDidLoad();
    if (m_deps.analytics) {
        m_deps.analytics->logMessagingViewed();
        m_deps.analytics->trackScreen(u"Message Screen"_s);
        // The folders' tabs over the list stand for the folder screen the module opens on.
        m_deps.analytics->trackScreen(u"Message Folder Screen"_s);
    }
    setModuleTitle(folderTitle());
    // A front that is already there is watched now, one that arrives or changes later through the
    // connection below; with just one of the two, a link could go unnoticed.
    watchFront();
    connect(this, &KVModuleViewController::revealFrontViewControllerChanged, this,
        &MessagingMasterFolderViewController::watchFront);
    // The side menu opening over the list ends a search.
    if (NotificationCenter *center = notifications())
        center->observe(ShellNotifications::revealFrontDidMoveRight(), this, [this](const Notification &) {
            // The signal goes out whether or not a search runs, while cancelSearch returns at once
            // without a term, so opening the menu over an unfiltered list costs no request.
            Q_EMIT searchCleared();
            cancelSearch();
        });
    reload();
}

// This can run more than once for the same front. The unique connection keeps frontInfoChanged
// from being called several times per change; it needs a member function as its slot and would not
// work with a lambda.
void MessagingMasterFolderViewController::watchFront()
{
    if (RevealFrontViewController *front = revealFrontViewController())
        connect(front, &RevealFrontViewController::moduleInfoChanged, this,
            &MessagingMasterFolderViewController::frontInfoChanged, Qt::UniqueConnection);
}

void MessagingMasterFolderViewController::frontInfoChanged()
{
    // A load that runs follows the link when it ends.
    if (m_loaded && !m_load.isBusy())
        followPendingLink();
}

// Takes up a link only if it is meant for this module; a link for another one stays on the front
// untouched. Inbox and trash are both loaded first, since the linked message may be in either and
// newer than what the cache holds.
void MessagingMasterFolderViewController::followPendingLink()
{
    RevealFrontViewController *front = revealFrontViewController();
    if (!front || !front->linkCoordinator().canConvert<DeepLinkingTransitionCoordinator>())
        return;
    const auto link = front->linkCoordinator().value<DeepLinkingTransitionCoordinator>();
    if (link.moduleID != AppModule::messaging)
        return;
    // A link without an object id becomes an empty string, which openLinkedMessage matches with no
    // message, so it ends in the alert that the item is gone.
    const QString messageId = link.objectId ? QString::number(*link.objectId) : QString();
    const QPointer<KVDataCache> cache = m_deps.cache;
    const std::optional<QString> term = m_searchTerm;
    const int pageSize = m_deps.pageSize;
    // The link is cleared only when the load really started. Otherwise it stays on the front, and
    // the end of the next load or the next change of the front's info tries it again.
    const bool started
        = m_load.run([cache, term, pageSize] { return messagingfolder::linkedFoldersTask(cache, term, pageSize); },
            [this, messageId] { openLinkedMessage(messageId); });
    // Answered once: the front forgets it.
    if (started)
        front->setLinkCoordinator(QVariant());
}

// Looks in the inbox first and then in the trash, so a message found in both opens in the inbox.
// For a match in row 4 of the trash, m_folder becomes Trash, m_selected becomes 4 and
// linkedRowOpened carries 4, after the rows were rebuilt so that the row exists when the signal
// arrives.
void MessagingMasterFolderViewController::openLinkedMessage(const QString &messageId)
{
    for (const int folder : {int(Inbox), int(Trash)}) {
        const auto list = m_deps.cache ? m_deps.cache->messageList(MessageFolder(folder)) : std::nullopt;
        for (std::size_t i = 0; list && !messageId.isEmpty() && i < list->count(); ++i) {
            if (list->getMessage(i)->messageId != messageId)
                continue;
            // The folder must change before rebuildRows, which reads the list of m_folder. The
            // marks are cleared with it because they name messages of the folder being left.
            m_folder = folder;
            m_editing = false;
            m_chosen.clear();
            m_selected = int(i);
            rebuildRows();
            Q_EMIT loadFinished();
            Q_EMIT linkedRowOpened(m_selected);
            return;
        }
    }
    // The folder and selection stay as they were, but the load may have changed the cached list,
    // so the rows are rebuilt before the alert.
    rebuildRows();
    Q_EMIT loadFinished();
    m_alerts->present(KVErrorAlertControllerFactory::errorAlertControllerWithTitle(
        localized("Item no longer available"), localized("Message has been deleted")));
}

void MessagingMasterFolderViewController::refreshControlAction()
{
    refresh();
}

// Dropping the selection lets a tablet land on the newest message again and a phone show the plain
// list. While editing, the selection is kept so the reload does not disturb the work.
void MessagingMasterFolderViewController::refresh()
{
    if (!m_editing)
        m_selected = -1;
    reload();
}

QString MessagingMasterFolderViewController::folderTitle() const
{
    switch (m_folder) {
    case Sent:
        return localized("Sent");
    case Trash:
        return localized("Trash");
    default:
        return localized("Inbox");
    }
}

// Without an authorization object the permission counts as denied; canReply follows the same rule.
bool MessagingMasterFolderViewController::canCompose() const
{
    return m_deps.auth && m_deps.auth->hasEmployeePermission(KV_PERM::messageCoworkers);
}

bool MessagingMasterFolderViewController::canReply() const
{
    return m_deps.auth && m_deps.auth->hasEmployeePermission(KV_PERM::replyToMessages);
}

QString MessagingMasterFolderViewController::ownId() const
{
    return m_deps.auth ? QString::number(m_deps.auth->userId()) : QString();
}

// Asks the cache anew at each call for the folder now chosen. An index therefore fits only the
// list of that moment and has to be checked again after a load or a deletion.
std::optional<older::MessageList> MessagingMasterFolderViewController::messageList() const
{
    return m_deps.cache ? m_deps.cache->messageList(MessageFolder(m_folder)) : std::nullopt;
}

// Negative rows are refused before the cast, where -1 would turn into a huge unsigned index. The
// message is returned as a copy because the pointer leads into the local list, which ends with
// this function.
std::optional<older::Message> MessagingMasterFolderViewController::messageAt(int index) const
{
    const auto list = messageList();
    const older::Message *message = list && index >= 0 ? list->getMessage(std::size_t(index)) : nullptr;
    return message ? std::optional<older::Message>(*message) : std::nullopt;
}

bool MessagingMasterFolderViewController::moreToLoad() const
{
    const auto list = messageList();
    return list && list->moreToLoad;
}

// A folder with no recorded load counts as stale. Otherwise the limit is 300 seconds: an age of
// exactly 300 is still fresh, 301 is stale.
bool MessagingMasterFolderViewController::isDataStale() const
{
    const auto refreshed = m_deps.cache ? m_deps.cache->messageLastRefresh(MessageFolder(m_folder)) : std::nullopt;
    return !refreshed || Instant::now().secondsSince(*refreshed) > 300;
}

void MessagingMasterFolderViewController::showLoadState()
{
    const auto refreshed = m_deps.cache ? m_deps.cache->messageLastRefresh(MessageFolder(m_folder)) : std::nullopt;
    // After a failed load the label keeps its earlier text, so a failure is not presented as a
    // fresh update.
    if (refreshed && !m_lastLoadFailed)
        updateLastUpdated(QDateTime::fromMSecsSinceEpoch(qint64(refreshed->toUDate())));
    // The banner dates the folder's last good load, so the user knows how old the list is.
    showLoadDataErrorBanner(&m_loadDataErrorView, refreshed, showsLoadError() || isDataStale());
}

bool MessagingMasterFolderViewController::showsLoadError() const
{
    // A refused answer records no transfer error: the failed load itself says the folder is not as shown.
    return m_loaded
        && (m_lastLoadFailed
            || (m_deps.cache && m_deps.cache->messageLastRefreshError(MessageFolder(m_folder)) != nullptr));
}

// m_loaded is not kept per folder: after a switch it is still true from the folder before. The
// last refresh of the chosen folder is what keeps its list from being called empty while its first
// page is under way.
bool MessagingMasterFolderViewController::showsEmptyState() const
{
    // Only a folder that has loaded is known to be empty.
    return m_loaded && isEmpty() && !showsLoadError() && m_deps.cache
        && m_deps.cache->messageLastRefresh(MessageFolder(m_folder));
}

QString MessagingMasterFolderViewController::loadErrorText() const
{
    return showsLoadError() ? localized("The messages could not be loaded. Pull down to try again.") : QString();
}

// ---- loads

void MessagingMasterFolderViewController::reload()
{
    load(0);
}

// The time of the last message held marks where the next page begins. A call during a running load
// is dropped, so repeated calls from a scrolling list do not ask for the same page twice.
void MessagingMasterFolderViewController::loadMore()
{
    const auto list = messageList();
    if (!list || !list->moreToLoad || m_load.isBusy())
        return;
    load(std::int64_t(list->getLastMessageTime()));
}

// A timeStamp of 0 asks for the newest page, any other for the page after that time. Folder, term
// and page size are copied first, so a change made while the request runs does not alter it.
void MessagingMasterFolderViewController::load(std::int64_t timeStamp)
{
    const QPointer<KVDataCache> cache = m_deps.cache;
    const auto folder = MessageFolder(m_folder);
    const std::optional<QString> term = m_searchTerm;
    const int pageSize = m_deps.pageSize;
    const bool started
        = m_load.run([cache, folder, timeStamp, term,
                         pageSize] { return messagingfolder::pageTask(cache, folder, timeStamp, term, pageSize); },
            [this, folder](const KVDataCacheLoadResult &result) {
                m_loaded = true;
                // A load can fail without throwing, in which case the result says so; the handler
                // below covers the thrown failures. Both have to set the flag, as the banner and
                // the empty state depend on it.
                m_lastLoadFailed = result.failed();
                // A failed load over a folder loaded within five minutes is counted apart.
                const auto refreshed = m_deps.cache ? m_deps.cache->messageLastRefresh(folder) : std::nullopt;
                // The age is taken from the captured folder, not from m_folder, which the user may
                // have changed since the load began.
                if (result.failed() && m_deps.analytics && refreshed && Instant::now().secondsSince(*refreshed) < 300)
                    m_deps.analytics->trackEvent(u"Network"_s, u"Problem Loading"_s, u"Data Stale"_s);
                // A newer request is waiting, so this answer is not shown and loadFinished is held
                // back until the next load ends. The flag is cleared first so that reload can set
                // it again if it cannot start.
                if (m_reloadPending) {
                    m_reloadPending = false;
                    reload();
                    return;
                }
                rebuildRows();
                showLoadState();
                Q_EMIT loadFinished();
                followPendingLink();
            },
            [this](const std::exception_ptr &) {
                // No result exists here, so the failure is recorded by hand. The rows are still
                // rebuilt, because the cache may hold an earlier page to show beneath the banner.
                m_loaded = true;
                m_lastLoadFailed = true;
                m_reloadPending = false;
                rebuildRows();
                showLoadState();
                Q_EMIT loadFinished();
                followPendingLink();
            });
    // A first page that could not start is remembered. If the trash is chosen while the inbox
    // loads, the inbox's answer finds the flag and reload then reads m_folder, by now the trash.
    // Several such requests merge into one; a further page is not remembered.
    if (!started && timeStamp == 0)
        m_reloadPending = true;
}

// Builds all rows afresh from the cache, so it may be called after any change of state. It can
// lead back to itself through markRead, but that ends: by then the message is in m_readNow and is
// not marked again.
void MessagingMasterFolderViewController::rebuildRows()
{
    // With 5 messages a selection of 7 becomes 4, and with none it becomes -1. A selection of -1
    // stays on a phone but becomes 0 on a tablet that is not editing.
    const auto list = messageList();
    const std::size_t count = list ? list->count() : 0;
    // The selection stays on its row, within the list; a tablet always shows a message beside the list.
    if (count == 0)
        m_selected = -1;
    else if (m_selected >= int(count))
        m_selected = int(count) - 1;
    else if (m_deps.isPad && m_selected < 0 && !m_editing)
        m_selected = 0;
    QSet<QString> present;
    QList<MessageRow> rows;
    const KVDateTimeFormatter listDay = KVDateTimeFormatter::initMonthDayYear3();
    for (std::size_t i = 0; i < count; ++i) {
        const older::Message &message = *list->getMessage(i);
        MessageRow row;
        row.index = int(i);
        row.recipId = message.recipId;
        // Every folder names the sender beside the sender's photo, the sent items too.
        row.sender = message.sender;
        row.initials = messageInitials(message.sender);
        row.photo = senderPhoto(message);
        row.subject = message.subject;
        // The list reads the day as the device does; the detail gives the store's time.
        row.date = message.sentDate ? listDay.stringFromDate(*message.sentDate) : QString();
        // A message whose read mark was accepted counts as read even if the list in the cache
        // still calls it unread.
        row.unread = message.status == messageUnreadStatus && !m_readNow.contains(message.recipId);
        row.priority = message.type == messagePriorityType;
        row.selected = int(i) == m_selected;
        // Marks are held by recipId rather than by row, so they stay with their messages when a
        // reload shifts the rows.
        row.chosen = m_chosen.contains(message.recipId);
        present.insert(message.recipId);
        rows.append(std::move(row));
    }
    // Marks of messages that have left the list are dropped here; otherwise they would linger
    // unseen in m_chosen and keep it from being empty.
    m_chosen.intersect(present);
    m_rows.setItems(std::move(rows));
    Q_EMIT listChanged();
    Q_EMIT detailChanged();
    setModuleTitle(folderTitle());
    // A selection of -1 finds no message and marks nothing. On a tablet the row chosen
    // automatically is marked read too, without a tap.
    if (const auto message = messageAt(m_selected))
        markRead(*message);
    // Called even when the row number is unchanged, because after a reload or a deletion the same
    // row can hold another message.
    m_detail->show(m_selected, m_folder == Trash, folderTitle());
}

// The range check relies on Inbox being the lowest and Trash the highest folder value. Error,
// selection, marks and search belong to the folder being left and are reset before rebuildRows,
// which shows the cached messages at once while reload fetches the newest.
void MessagingMasterFolderViewController::chooseFolder(int folder)
{
    if (folder < Inbox || folder > Trash)
        return;
    m_folder = folder;
    m_lastLoadFailed = false;
    m_selected = -1;
    m_editing = false;
    m_chosen.clear();
    m_searchTerm.reset();
    rebuildRows();
    reload();
}

// The term is trimmed, so " ann " searches for "ann", and blank text ends the search instead. The
// rows of the earlier list stay until the answer arrives and rebuilds them.
void MessagingMasterFolderViewController::search(const QString &text)
{
    if (text.trimmed().isEmpty()) {
        cancelSearch();
        return;
    }
    setEditing(false);
    m_searchTerm = text.trimmed();
    m_selected = -1;
    Q_EMIT listChanged();
    reload();
}

// The early return matters because the side menu and setEditing call this without knowing whether
// a search runs; without it each call would reload the folder.
void MessagingMasterFolderViewController::cancelSearch()
{
    if (!m_searchTerm)
        return;
    m_searchTerm.reset();
    m_selected = -1;
    Q_EMIT listChanged();
    reload();
}

// ---- the message shown

ImageCache *MessagingMasterFolderViewController::photos() const
{
    return m_deps.photos.get();
}

QUrl MessagingMasterFolderViewController::senderPhoto(const older::Message &message) const
{
    if (!m_deps.photos)
        return {};
    // The contact's picture goes first. A sender missing from the directory, a null entry and an
    // empty address all fall through to the address carried by the message itself.
    if (const auto parser = m_deps.cache ? m_deps.cache->contactsParser() : nullptr) {
        const auto contact = parser->contactsById.find(message.senderId);
        if (contact != parser->contactsById.end() && contact->second && contact->second->imageUrl
            && !contact->second->imageUrl->isEmpty())
            return m_deps.photos->photoUrl(contact->second->imageUrl);
    }
    return m_deps.photos->photoUrl(message.senderImageUrl);
}

// While editing, a tap marks the row instead of showing it. An index outside the list leaves the
// present selection alone.
void MessagingMasterFolderViewController::openMessage(int index)
{
    if (m_editing) {
        toggleChosen(index);
        return;
    }
    if (!messageAt(index))
        return;
    m_selected = index;
    rebuildRows();
}

void MessagingMasterFolderViewController::detailSwipedRight()
{
    // As the menu button does: the front slides right and the menu shows, ending a search. Leftward swipes
    // and taps need nothing here: while the menu shows, its cover over the front takes them and closes it.
    RevealFrontViewController *front = revealFrontViewController();
    RevealContainer *container = front ? front->revealViewController() : nullptr;
    if (m_deps.isPad && container && container->isAt(RevealContainer::Position::Resting))
        front->revealFrontBarButtonItemAction();
}

// Limited to the phone: on a tablet that is not editing, rebuildRows would select row 0 again
// straight away.
void MessagingMasterFolderViewController::closeDetail()
{
    if (m_deps.isPad || m_selected < 0)
        return;
    m_selected = -1;
    rebuildRows();
}

void MessagingMasterFolderViewController::nextMessage()
{
    const auto list = messageList();
    if (!list || list->count() == 0)
        return;
    // The step is held within the list: of 3 messages, row 0 leads to 1, and row 2 gives min(3, 2)
    // and stays at 2.
    openMessage(std::min(std::max(m_selected, 0) + 1, int(list->count()) - 1));
}

void MessagingMasterFolderViewController::previousMessage()
{
    if (!messageList())
        return;
    // From row 0 the step gives max(-1, 0) and stays at 0; in an empty list openMessage finds no
    // message there and does nothing.
    openMessage(std::max(m_selected - 1, 0));
}

// Runs at each rebuild for the shown message, so it must be cheap to repeat. The id is remembered
// only after the mark was taken; a refused or failed one leaves the message unread, and the next
// rebuild tries again.
void MessagingMasterFolderViewController::markRead(const older::Message &message)
{
    if (message.status != messageUnreadStatus || m_readNow.contains(message.recipId))
        return;
    const QPointer<KVDataCache> cache = m_deps.cache;
    const QString recipId = message.recipId;
    m_status.run([cache, recipId] { return messagingfolder::statusTask(cache, recipId); },
        [this, recipId](bool taken) {
            if (!taken)
                return;
            m_readNow.insert(recipId);
            rebuildRows();
        });
}

// ---- deletion

void MessagingMasterFolderViewController::deleteMessage(int index)
{
    const auto message = messageAt(index);
    if (!message || !canDelete() || m_load.isBusy())
        return;
    const QPointer<KVDataCache> cache = m_deps.cache;
    const QStringList ids{message->recipId};
    const auto folder = MessageFolder(m_folder);
    // Counted before the write starts, so that afterDelete can compare it with what the cache
    // holds afterwards. The list can be read without a check because messageAt has just found a
    // message in it.
    const std::size_t oldCount = messageList()->count();
    m_write.run([cache, ids, folder] { return messagingfolder::deleteTask(cache, ids, folder); },
        [this, oldCount, index](bool taken) {
            if (taken)
                afterDelete(oldCount, 1, index);
        });
}

void MessagingMasterFolderViewController::setEditing(bool editing)
{
    const bool value = editing && canDelete() && !isEmpty();
    // Without this return, a repeated call with the same value would wipe the marks already made
    // and rebuild the rows for nothing.
    if (value == m_editing)
        return;
    m_editing = value;
    m_chosen.clear();
    if (m_editing && !m_deps.isPad)
        m_selected = -1;
    rebuildRows();
    // Editing works on the whole folder, so a search gives way to it.
    if (m_editing)
        cancelSearch();
}

void MessagingMasterFolderViewController::toggleChosen(int index)
{
    const auto message = messageAt(index);
    if (!m_editing || !message)
        return;
    // remove answers false when the id was not marked, and only then is it inserted, so one call
    // flips the mark either way.
    if (!m_chosen.remove(message->recipId))
        m_chosen.insert(message->recipId);
    rebuildRows();
}

void MessagingMasterFolderViewController::chooseAll()
{
    const auto list = messageList();
    if (!m_editing || !list)
        return;
    // This reaches the messages loaded so far; those on pages not yet fetched stay unmarked.
    for (const auto &message : list->messages())
        m_chosen.insert(message.recipId);
    rebuildRows();
}

void MessagingMasterFolderViewController::deleteChosen()
{
    const auto list = messageList();
    if (!m_editing || m_chosen.isEmpty() || !list || m_load.isBusy())
        return;
    QStringList ids;
    for (const auto &message : list->messages())
        if (m_chosen.contains(message.recipId) && !message.recipId.isEmpty())
            ids.append(message.recipId);
    const QPointer<KVDataCache> cache = m_deps.cache;
    const auto folder = MessageFolder(m_folder);
    const std::size_t oldCount = list->count();
    // Counts the ids actually sent, not m_chosen, since messages without an id are left out and
    // the comparison in afterDelete needs the exact number.
    const int removed = int(ids.size());
    m_write.run([cache, ids, folder] { return messagingfolder::deleteTask(cache, ids, folder); },
        [this, oldCount, removed](bool taken) {
            if (taken)
                afterDelete(oldCount, removed);
        });
    // Editing ends before the server answers. This clears m_chosen, which is why the ids were
    // gathered first and travel inside the task.
    setEditing(false);
}

void MessagingMasterFolderViewController::afterDelete(std::size_t oldCount, int removed, int deletedRow)
{
    // With 20 messages before and 1 deleted, a cache that now holds 19 passes the check and the
    // rows are redrawn without a request. Any other count, or an empty list, leads to a reload. If
    // row 19 was deleted, the selection is set to 19 and rebuildRows brings it back to 18.
    const auto list = messageList();
    // The rows go at once when the cache dropped just them; otherwise the folder reloads from its newest.
    if (list && list->count() > 0 && list->count() + std::size_t(removed) == oldCount) {
        // The message that moved up into the deleted row (or the new last one) takes its place where one was
        // shown: beside the list on a tablet, in the open detail on a phone (its trash button).
        if (deletedRow >= 0 && (m_deps.isPad || m_selected >= 0))
            m_selected = deletedRow;
        else if (!m_deps.isPad)
            m_selected = -1;
        rebuildRows();
        return;
    }
    if (!m_deps.isPad)
        m_selected = -1;
    reload();
}

// ---- compose, reply and forward

void MessagingMasterFolderViewController::behindTerms(std::function<void()> action)
{
    const QString key = UserDefaults::keyName(UserDefaults::Keys::acceptTermOfUseFlag);
    if (m_deps.defaults->value(key).toBool()) {
        action();
        return;
    }
    // One action can wait at a time; a later one replaces it. termsChanged tells the view that the
    // terms now need an answer.
    m_afterTerms = std::move(action);
    Q_EMIT termsChanged();
}

void MessagingMasterFolderViewController::acceptTerms()
{
    if (!m_afterTerms)
        return;
    m_deps.defaults->setValue(UserDefaults::keyName(UserDefaults::Keys::acceptTermOfUseFlag), true);
    // The waiting action is taken out before the signal and the call, so listeners see no open
    // question and an action that comes back through behindTerms is not overwritten afterwards.
    const std::function<void()> action = std::exchange(m_afterTerms, nullptr);
    Q_EMIT termsChanged();
    action();
}

// The stored flag is left as it was, so the next action that needs the terms asks again.
void MessagingMasterFolderViewController::declineTerms()
{
    if (!m_afterTerms)
        return;
    m_afterTerms = nullptr;
    Q_EMIT termsChanged();
}

void MessagingMasterFolderViewController::openCompose(MessagingComposeViewController::Draft draft)
{
    // One compose screen at a time: while it is open, a further draft is dropped and the one being
    // written stays.
    if (m_compose)
        return;
    MessagingComposeViewController::Dependencies deps;
    deps.cache = m_deps.cache;
    deps.ownId = ownId();
    deps.canChangeRecipients = canCompose();
    deps.offersSchedules = m_deps.offersSchedules;
    deps.photos = m_deps.photos;
    deps.analytics = m_deps.analytics;
    m_compose = new MessagingComposeViewController(std::move(deps), std::move(draft), this);
    if (m_deps.analytics)
        m_deps.analytics->trackScreen(u"Message Compose Screen"_s);
    // Sent or not, the folder loads again once the compose screen closes; a tablet then shows its newest.
    const auto closed = [this] {
        // The compose screen goes first, then the selection. With -1 a tablet picks row 0 when the
        // reload rebuilds the rows, which is the newest message.
        closeCompose();
        if (m_deps.isPad && !m_editing)
            m_selected = -1;
        reload();
    };
    connect(m_compose, &MessagingComposeViewController::sent, this, closed);
    connect(m_compose, &MessagingComposeViewController::cancelled, this, closed);
    Q_EMIT composeChanged();
}

void MessagingMasterFolderViewController::closeCompose()
{
    if (!m_compose)
        return;
    // This runs inside a signal sent by the compose controller itself. deleteLater lets that
    // signal finish; deleting at once would destroy the sender in the middle of its own call.
    m_compose->deleteLater();
    // Cleared before the signal so that listeners read no compose screen, and so that openCompose
    // accepts the next draft.
    m_compose = nullptr;
    Q_EMIT composeChanged();
}

void MessagingMasterFolderViewController::composeNew()
{
    if (!canCompose())
        return;
    behindTerms([this] { openCompose({localized("Compose"), {}, {}, {}, std::nullopt, {}}); });
}

// The recipients are copied into the closure because it may run only once the terms are accepted.
// They fill the draft field that composeNew leaves empty.
void MessagingMasterFolderViewController::composeTo(const QStringList &recipients)
{
    behindTerms([this, recipients] { openCompose({localized("Compose"), {}, {}, recipients, std::nullopt, {}}); });
}

} // namespace kv
