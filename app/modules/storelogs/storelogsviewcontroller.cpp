/*
 * Drives the store-log screens (list, detail, reply editor, search, entry forms and photos) over
 * one shared KVQTLModel. Waiting work runs through m_request, whose callbacks take the result,
 * rebuild the affected rows and emit the change signals. The list is rebuilt from the model's data
 * source, while the open entry is a separate copy in m_detail that showDetail reloads and writes
 * back to the model. At most one of the two entry forms exists at a time; forms and reply editor
 * share one photo state, which opening any of them resets. Tasks capture the model's shared_ptr,
 * so the model outlives a pending call.
 */
#include "storelogsviewcontroller.h"

#include "storelogsenvironment.h"

#include "kvqtlmodelhelper.h"

#include "foundation/localized.h"
#include "shell/deeplinking/deeplinkingmodule.h"
#include "uicore/alerts/kverroralertcontrollerfactory.h"
#include "uicore/reveal/revealfrontviewcontroller.h"
#include "services/olderroadfailure.h"
#include "uicomponents/theme/kvtheme.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QSaveFile>
#include <QStandardPaths>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTimeZone>

#include <algorithm>

namespace kv {

namespace {

// Absent and empty parts are both dropped before joining, so no separator is left dangling:
// "Safety", nothing and "Spill" give "Safety · Spill", and no parts at all give an empty string.
QString storeLogsJoined(std::initializer_list<std::optional<QString>> parts)
{
    QStringList present;
    for (const auto &part : parts)
        if (part && !part->isEmpty())
            present << *part;
    return present.join(QStringLiteral(" · "));
}

/** "1 Reply", "3 Replies": the count and the word that goes with it. */
QString storeLogsCount(std::int64_t count, const char *one, const char *many)
{
    // Only exactly 1 takes the singular word; 0 takes the plural like 2 or 3.
    return QString::number(count) + u' ' + localized(count == 1 ? one : many);
}

// The prefix keeps the journals apart, as an id alone need not be unique across both: daily log 12
// is "d12", staff journal 12 is "s12". The key names list rows and also tells callbacks whether
// the entry they were started for is still the open one.
QString storeLogsItemKey(const StoreLogItem &item)
{
    const auto &entry = storeLogBase(item);
    const auto journal = KVQTLModel::journalOf(item);
    return (journal == StoreLogJournal::staffJournal ? QStringLiteral("s") : QStringLiteral("d"))
        + QString::number(entry.logId.value_or(0));
}

/** What opening an entry changes in it: the user has read it, and the counts follow its lists. */
void storeLogsAdjustOpened(StoreLogItem &item, std::int64_t userId)
{
    // Runs after the detail load or after a reader was added, because the counts are taken from
    // readBy and replies as they stand. Four replies with three read give 1 unread and
    // readAllReplies false; no replies give 0 and true.
    auto &entry = storeLogBase(item);
    entry.read = true;
    entry.numViews = std::int64_t(entry.readBy.size());
    entry.numReplies = std::int64_t(entry.replies.size());
    std::int64_t unread = 0;
    for (const auto &reply : entry.replies)
        unread += KVQTLHelper::isReplyRead(reply, userId) ? 0 : 1;
    // Counted from the replies themselves: adding them to the count the server sent would count them twice.
    entry.unreadRepliesCount = unread;
    entry.readAllReplies = unread == 0;
}

} // namespace

// m_request gets the address of m_alerts, the same presenter this class uses for its own messages,
// so request errors and screen messages come out of one place.
StoreLogsViewController::StoreLogsViewController(Dependencies deps, QObject *parent)
    : KVModuleMasterViewController(parent), m_deps(std::move(deps)), m_alerts(this), m_request(this, &m_alerts)
{
    connect(&m_form, &FormModel::rowTapped, this, &StoreLogsViewController::formRowTapped);
}

StoreLogsViewController::~StoreLogsViewController() = default;

// Order matters here: the tab is chosen before the list is announced, and the front is watched
// before a waiting link is looked for, so a link set later still finds a listener.
void StoreLogsViewController::viewDidLoad()
{
    KVModuleMasterViewController::viewDidLoad();
    setModuleTitle(localized("DigitalTarnley"));
    const unsigned available = m_deps.model->availableTab();
    // availableTab gives 0 for the daily log, 1 for the staff journal and 2 when compose has to
    // offer both; 0 and 2 start on the daily log.
    m_deps.model->setSelectedTab(available == 1 ? KVQTLListType::staffJournal : KVQTLListType::dailyLog);
    Q_EMIT listChanged();
    // A link that arrives while the module is open is handed to the front.
    watchFront();
    // The front can be set or replaced after this point, so the watch is renewed at each change.
    connect(
        this, &KVModuleViewController::revealFrontViewControllerChanged, this, &StoreLogsViewController::watchFront);
    // A false result covers both no link to follow and a link whose request did not start; in
    // either case the ordinary list load runs, so the screen is not left without data.
    if (!followPendingLink())
        load(KVDataCacheRefreshPolicy::ifExpired);
}

// Returns true only when a request for the linked entry was started. A link for another module, or
// one without an object id, stays with the front untouched so that its own receiver can still take
// it.
bool StoreLogsViewController::followPendingLink()
{
    RevealFrontViewController *front = revealFrontViewController();
    if (!front || !front->linkCoordinator().canConvert<DeepLinkingTransitionCoordinator>())
        return false;
    const auto link = front->linkCoordinator().value<DeepLinkingTransitionCoordinator>();
    if (link.moduleID != AppModule::storeLogs || !link.objectId)
        return false;
    // Taken once: the front forgets it.
    front->setLinkCoordinator(QVariant());
    // Kept until the detail has loaded, because finishLink needs its action and detailObjectId to
    // point at a single reply. Whichever way the requests end, the link is cleared then, so it is
    // not applied to an entry opened later.
    m_link = link;
    const KVQTLListType tab = link.storeLogsLinkingTab();
    // The tab changes before the request, so the rebuildRows in either callback builds the list of
    // the linked journal.
    m_deps.model->setSelectedTab(tab);
    std::shared_ptr<KVQTLModel> model = m_deps.model;
    const std::int64_t entryId = *link.objectId;
    return m_request.run([model, entryId, tab] { return fromOlderRoad(model->loadDataBasedOnEntryId(entryId, tab)); },
        [this](const StoreLogItem &entry) {
            m_loaded = true;
            rebuildRows();
            showDetail(entry);
        },
        [this](const std::exception_ptr &) {
            // m_loaded becomes true even though the entry could not be had: showsLoadError stays
            // silent without it, and frontInfoChanged would ignore later links.
            m_link.reset();
            m_loaded = true;
            rebuildRows();
        });
}

// Runs at load and again for each change of front. The unique connection keeps a front that is
// seen twice from calling frontInfoChanged twice per signal; it needs a member function as slot,
// so a lambda could not replace it here.
void StoreLogsViewController::watchFront()
{
    if (RevealFrontViewController *front = revealFrontViewController())
        connect(front, &RevealFrontViewController::moduleInfoChanged, this, &StoreLogsViewController::frontInfoChanged,
            Qt::UniqueConnection);
}

// Before the first load has ended the signal is ignored and the link stays with the front; the
// load's own callback then calls followPendingLink, so the link is delayed, not lost.
void StoreLogsViewController::frontInfoChanged()
{
    if (m_loaded)
        followPendingLink();
}

void StoreLogsViewController::presentGone(const char *message)
{
    m_alerts.present(KVErrorAlertControllerFactory::errorAlertControllerWithTitle(
        localized("Item no longer available"), localized(message)));
}

// Second half of following a link, called once the entry's detail is in place. Does nothing for a
// detail the user opened from the list, since m_link is empty then.
void StoreLogsViewController::finishLink(const StoreLogItem &loaded)
{
    if (!m_link)
        return;
    // Copied and cleared before anything else, so a later reload of the same entry does not jump
    // to the reply again.
    const DeepLinkingTransitionCoordinator link = *m_link;
    m_link.reset();
    const bool replyLink
        = link.action == DeepLinkingModule::dailyLogReplied || link.action == DeepLinkingModule::staffJournalReplied;
    if (!replyLink || !link.detailObjectId)
        return;
    // For a reply link with detailObjectId 55, the loaded replies are searched for 55: found, it
    // becomes m_linkedReplyId and detailChanged announces it; not found, the user is told that the
    // reply is gone while the entry stays open.
    const auto replyId = qint64(*link.detailObjectId);
    const auto &replies = storeLogBase(loaded).replies;
    const bool present = std::any_of(
        replies.begin(), replies.end(), [&](const older::ReplyEntryDTO &r) { return r.replyID == replyId; });
    if (!present) {
        presentGone("Reply has been deleted");
        return;
    }
    // Set only after the replies have been rebuilt into rows by showDetail, so the reply it names
    // is already in the list. closeDetail puts it back to 0.
    m_linkedReplyId = replyId;
    Q_EMIT detailChanged();
}

void StoreLogsViewController::refreshControlAction()
{
    reload();
}

// Asks with the policy always, so an explicit refresh does not settle for data that has not
// expired yet, as the first load does.
void StoreLogsViewController::reload()
{
    load(KVDataCacheRefreshPolicy::always);
}

void StoreLogsViewController::load(KVDataCacheRefreshPolicy policy)
{
    std::shared_ptr<KVQTLModel> model = m_deps.model;
    // The day to load is read from the model when the task runs, not when load is called.
    m_request.run([model, policy] { return fromOlderRoad(model->loadData(policy, model->requestDateLoad())); },
        [this](const KVQTLDayLoad &) {
            m_loaded = true;
            // The time shown is the model's own load date, not the current time: data answered
            // from the cache keeps its true age. Without such a date the label stays as it was.
            if (const auto date = m_deps.model->dataLoadDate())
                updateLastUpdated(QDateTime::fromMSecsSinceEpoch(qint64(date->toUDate())));
            rebuildRows();
            // A link handed to the front while the list loaded.
            followPendingLink();
        });
}

KVQTLHelper::User StoreLogsViewController::user() const
{
    return m_deps.environment->user();
}

QString StoreLogsViewController::timeText(const std::optional<Instant> &at) const
{
    // An entry without a moment shows no time at all rather than the epoch, which is what a
    // default of 0 milliseconds would turn into.
    if (!at)
        return {};
    // A zone name that is empty or unknown makes an invalid QTimeZone, so the device's zone takes
    // its place.
    const QTimeZone zone(m_deps.model->timeZoneName().toUtf8());
    const QDateTime local
        = QDateTime::fromMSecsSinceEpoch(qint64(at->toUDate()), zone.isValid() ? zone : QTimeZone::systemTimeZone());
    return local.toString(QStringLiteral("h:mm AP"));
}

// The folder comes from the dependencies or is made on first use and then kept, so paths
// remembered in m_downloaded stay valid while this screen lives. An empty result means that no
// folder could be made.
QString StoreLogsViewController::filesFolder()
{
    if (!m_deps.filesFolder.isEmpty())
        return m_deps.filesFolder;
    // A folder of this screen's own, removed with it.
    if (!m_ownFolder)
        m_ownFolder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/Tarnley-XXXXXX"));
    return m_ownFolder->isValid() ? m_ownFolder->path() : QString();
}

// Ids travel as double because the detail rows carry them that way; whole numbers survive this
// exactly up to 2^53. Only the open entry is searched: its own attachments first, then those of
// its replies, where a match is taken only if none was found before.
void StoreLogsViewController::openAttachment(double attachmentValue)
{
    if (!m_detail)
        return;
    const auto attachmentId = qint64(attachmentValue);
    const auto &entry = storeLogBase(*m_detail);
    std::optional<older::TarnleyAttachmentDTO> found;
    if (entry.attachments)
        for (const auto &attachment : entry.attachments->list)
            if (attachment.attachmentId == attachmentId)
                found = attachment;
    for (const auto &reply : entry.replies)
        for (const auto &attachment : reply.attachments)
            if (!found && attachment.attachmentId == attachmentId)
                found = attachment;
    if (!found)
        return;
    // A remembered path is not enough: the file may have been removed from disk since, so its
    // existence is checked and a missing one is downloaded again.
    if (const auto held = m_downloaded.constFind(attachmentId);
        held != m_downloaded.constEnd() && QFile::exists(*held)) {
        showFile(*found, *held);
        return;
    }
    // The QPointer turns null if the network manager is destroyed before the task gets to it,
    // where a plain pointer would dangle.
    const QPointer<QNetworkAccessManager> manager = m_deps.network;
    const QString folder = filesFolder();
    // The attachment is copied into both callbacks, since the detail it came from may be closed or
    // replaced before the download ends.
    m_request.run(
        [manager, folder, attachment = *found] { return KVQTLModelHelper::download(manager, folder, attachment); },
        [this, attachment = *found](const QString &path) {
            m_downloaded.insert(attachment.attachmentId.value_or(0), path);
            showFile(attachment, path);
        });
}

void StoreLogsViewController::showFile(const older::TarnleyAttachmentDTO &attachment, const QString &path)
{
    // Images go to the viewer inside the app through m_viewerSource; any other file is handed to
    // the desktop, and only a refusal there produces a message.
    const QUrl file = QUrl::fromLocalFile(path);
    if (KVQTLModelHelper::isImage(attachment)) {
        m_viewerSource = file.toString();
        m_viewerTitle = attachment.name.value_or(localized("Photo"));
        Q_EMIT viewerChanged();
        return;
    }
    if (!m_deps.environment->openWithDesktop(file))
        m_alerts.present(KVErrorAlertControllerFactory::errorAlertControllerWithTitle(
            localized("Error"), localized("No app on this device opens this file.")));
}

void StoreLogsViewController::closeViewer()
{
    m_viewerSource.clear();
    m_viewerTitle.clear();
    Q_EMIT viewerChanged();
}

QTimeZone StoreLogsViewController::storeZone() const
{
    const QTimeZone zone(m_deps.model->timeZoneName().toUtf8());
    return zone.isValid() ? zone : QTimeZone::systemTimeZone();
}

// The day depends on the store's zone: a moment at 02:30 UTC on January 5 is 21:30 on January 4
// for a store in New York, so its store day is January 4. storeDayStart goes the other way and
// gives 05:00 UTC on January 4 for that day.
QDate StoreLogsViewController::storeDay(Instant at) const
{
    return QDateTime::fromMSecsSinceEpoch(qint64(at.toUDate()), storeZone()).date();
}

Instant StoreLogsViewController::storeDayStart(QDate day) const
{
    return Instant::fromUDate(double(QDateTime(day, QTime(0, 0), storeZone()).toMSecsSinceEpoch()));
}

QString StoreLogsViewController::filterAllTitle()
{
    return localized("ShowAllEntries");
}

QString StoreLogsViewController::filterUnreadTitle()
{
    return localized("ShowUnreadEntries");
}

void StoreLogsViewController::openFilterMenu()
{
    m_filterMenuOpen = true;
    Q_EMIT listChanged();
}

void StoreLogsViewController::closeFilterMenu()
{
    m_filterMenuOpen = false;
    Q_EMIT listChanged();
}

// 0 shows all entries and 1 the unread ones; any other value just closes the menu. Choosing the
// filter already in force skips the rebuild, and a new one rebuilds the rows from the model
// without a request from here.
void StoreLogsViewController::chooseFilter(int type)
{
    m_filterMenuOpen = false;
    if ((type == 0 || type == 1) && unsigned(type) != m_deps.model->filterType()) {
        m_deps.model->setFilterType(unsigned(type));
        rebuildRows();
    }
    Q_EMIT listChanged();
}

QDateTime StoreLogsViewController::requestDayDate() const
{
    // The store day is dressed up as midnight on the device, so that the picker shows the same
    // calendar day whatever zone the device is in. It is not the moment at which the store's day
    // begins.
    return QDateTime(storeDay(m_deps.model->requestDateLoad()), QTime(0, 0));
}

void StoreLogsViewController::chooseDay(const QDateTime &picked)
{
    // The picker hands back the day's midnight on the device: its calendar day is the store day meant.
    const QDate day = picked.date();
    if (!day.isValid())
        return;
    std::shared_ptr<KVQTLModel> model = m_deps.model;
    // Only the calendar day is carried over and turned into the store's own midnight. Using the
    // picked moment itself could land a day off: midnight of January 5 on a device in New York is
    // still 21:00 on January 4 for a store in Los Angeles.
    const Instant start = storeDayStart(day);
    m_request.run([model, start] { return fromOlderRoad(model->loadDataForChosenDate(start)); },
        [this](const KVQTLDayLoad &) {
            m_loaded = true;
            if (const auto date = m_deps.model->dataLoadDate())
                updateLastUpdated(QDateTime::fromMSecsSinceEpoch(qint64(date->toUDate())));
            // The open entry belongs to the day shown before and need not be among the new rows,
            // so it is closed once the new day has arrived; if the request fails it stays open.
            closeDetail();
            rebuildRows();
        });
}

// Purpose 0 is the list's own day picker and asks for the selected tab's today; the other purposes
// belong to the search range and follow the journal chosen for searching.
QDateTime StoreLogsViewController::pickerTodayDate(int purpose) const
{
    const KVQTLListType list = purpose == 0 ? m_deps.model->selectedTab() : chosenSearchCategory();
    return QDateTime(storeDay(m_deps.model->headerTodayForList(list)), QTime(0, 0));
}

// Purpose 1 sets the start of the search range and 2 its end, neither of which loads anything;
// every other value picks the day of the list and starts a request.
void StoreLogsViewController::pickDay(int purpose, const QDateTime &picked)
{
    if (purpose == 1)
        setSearchStart(picked);
    else if (purpose == 2)
        setSearchEnd(picked);
    else
        chooseDay(picked);
}

// Until a day has been picked the range is today to today, worked out afresh at each call and not
// stored, so it moves along when the model's today does.
KVQTLHelper::SearchRange StoreLogsViewController::searchRange() const
{
    if (m_searchRange)
        return *m_searchRange;
    const QDate today = storeDay(m_deps.model->headerToday());
    return {today, today};
}

QString StoreLogsViewController::searchStartText() const
{
    // The midnight and the formatter take the same zone name from the model; formatting the
    // store's midnight in a zone further west would show the day before.
    return KVDateTimeFormatter::initMonthDayYearClientTimeZone(m_deps.model->timeZoneName())
        .stringFromDate(storeDayStart(searchRange().start));
}

QString StoreLogsViewController::searchEndText() const
{
    return KVDateTimeFormatter::initMonthDayYearClientTimeZone(m_deps.model->timeZoneName())
        .stringFromDate(storeDayStart(searchRange().end));
}

QDateTime StoreLogsViewController::searchStartDate() const
{
    return QDateTime(searchRange().start, QTime(0, 0));
}

QDateTime StoreLogsViewController::searchEndDate() const
{
    return QDateTime(searchRange().end, QTime(0, 0));
}

void StoreLogsViewController::setSearchStart(const QDateTime &picked)
{
    // The helper answers with a complete range rather than one end, so a first pick also fixes the
    // other end, which until then followed today. One signal covers both fields.
    m_searchRange = KVQTLHelper::searchRangeWithStart(searchRange(), picked.date());
    Q_EMIT searchRangeChanged();
}

void StoreLogsViewController::setSearchEnd(const QDateTime &picked)
{
    m_searchRange = KVQTLHelper::searchRangeWithEnd(searchRange(), picked.date());
    Q_EMIT searchRangeChanged();
}

QString StoreLogsViewController::dailyLogsBadge() const
{
    return KVQTLHelper::badgeText(m_deps.model->unreadCountDailyLogs());
}

QString StoreLogsViewController::staffJournalBadge() const
{
    return KVQTLHelper::badgeText(m_deps.model->unreadCountStaffJournal());
}

// Silent until a load has finished, so the first opening does not flash an error. After that,
// stale data counts as much as a failed load.
bool StoreLogsViewController::showsLoadError() const
{
    return m_loaded && (m_deps.model->isDataStale() || m_deps.model->dataLoadError());
}

QString StoreLogsViewController::searchSummary() const
{
    if (!searchMode())
        return {};
    // Uses the text of the last search that succeeded, not what is typed in the field now, so the
    // heading matches the results below it.
    return localized("SearchResultsLabelWithFormat").arg(m_searchText);
}

QString StoreLogsViewController::detailTitle() const
{
    if (!m_detail)
        return {};
    return KVQTLModel::journalOf(*m_detail) == StoreLogJournal::staffJournal ? localized("Staff Journal Entry")
                                                                             : localized("Daily Log Entry");
}

// 1 means the staff journal and any other number the daily log. Choosing the tab already shown
// returns early, which leaves an open entry and its reply editor alone.
void StoreLogsViewController::selectTab(int tab)
{
    const auto wanted = tab == 1 ? KVQTLListType::staffJournal : KVQTLListType::dailyLog;
    if (wanted == m_deps.model->selectedTab())
        return;
    m_deps.model->setSelectedTab(wanted);
    // The open entry belongs to the journal being left. Its rows are rebuilt after the reset,
    // which empties them.
    m_detail.reset();
    m_replyEditorOpen = false;
    rebuildRows();
    rebuildDetailRows();
    Q_EMIT detailChanged();
}

// Flattens the model's sections into one list of headers, entries and placeholders. It reads only
// what the model holds now, so it has to run after each change to the model's data, filter, tab or
// search mode that should become visible.
void StoreLogsViewController::rebuildRows()
{
    const KVQTLModel &model = *m_deps.model;
    const KVIndexPathDataModel &source = model.dataSource();
    const KVDateTimeFormatter &formatter = model.entryLogDateFormatter();
    const QString todayText = formatter.stringFromDate(model.headerToday());
    // During a search the searched journal counts, not the selected tab: one can search the staff
    // journal while the daily log tab is selected, and the text for no results must fit the
    // search.
    const bool staffList
        = (model.isSearchMode() ? model.searchCategory() : model.selectedTab()) == KVQTLListType::staffJournal;

    QList<StoreLogListRow> rows;
    // Counts items across all sections and skips headers, because openRow uses it as a position in
    // the data source's flat item list. With sections of 2 and 3 items, the first item of the
    // second section has index 2, though it is the fifth row on screen when both sections have
    // headers.
    int index = 0;
    for (int s = 0; s < source.numberOfSections(); ++s) {
        const QString title = source.sectionTitleForSection(s);
        if (!title.isEmpty()) {
            StoreLogListRow header;
            header.kind = StoreLogListRow::Header;
            header.title = title;
            // Compared as text, which works only while section titles are written in the format of
            // entryLogDateFormatter.
            header.today = title == todayText;
            header.key = QStringLiteral("h") + title;
            rows.push_back(header);
        }
        for (int r = 0; r < source.numberOfRowsInSection(s); ++r, ++index) {
            const StoreLogItem &item = *source.itemAtIndexPath({s, r});
            const auto &entry = storeLogBase(item);
            StoreLogListRow row;
            row.index = index;
            // The order of these tests matters. An item with neither date stands for an empty
            // list; one with a date but no id or no creation date stands for an empty day; only
            // the rest are entries. An item for an empty list would also pass the second test, so
            // it has to be caught first.
            if (!entry.logDate && !entry.createDate) {
                row.kind = StoreLogListRow::EmptyList;
                row.title = model.isSearchMode()
                    ? localized("SearchResultsNoneLabelWithFormat").arg(m_searchText)
                    : localized(staffList ? "QTLNoStaffJournals" : "QTLNoDailyLogs")
                          .arg(KVDateTimeFormatter::initMonthDayYearServerTimeZone().stringFromDate(
                                   model.requestStartDateLoad()),
                              KVDateTimeFormatter::initMonthDayYearServerTimeZone().stringFromDate(
                                  model.requestDateLoad()));
                row.key = QStringLiteral("m");
            } else if (!entry.logId || !entry.createDate) {
                row.kind = StoreLogListRow::EmptyDay;
                row.title = model.filterType() == 1 ? localized("No unread entries") : localized("No entries");
                // One day can be empty in several sections at once, so the section title goes into
                // the key; the placeholder for the whole list needs just "m".
                row.key = QStringLiteral("p") + title;
            } else {
                row.kind = StoreLogListRow::Entry;
                if (const auto *daily = std::get_if<older::DailyLogEntryDTO>(&item)) {
                    // A daily log without a title is headed by its subject, and by nothing when
                    // that is missing too.
                    row.title = daily->title.value_or(daily->subject.value_or(QString()));
                    row.subtitle = storeLogsJoined({daily->module, daily->subject});
                    row.detail = daily->issue.value_or(QString());
                } else if (const auto *staff = std::get_if<older::StaffJournalEntryDTO>(&item)) {
                    row.title = staff->employee.value_or(QString());
                    row.subtitle = storeLogsJoined({staff->evaluationType, staff->topic});
                    row.detail = staff->action.value_or(QString());
                }
                row.message = entry.message.value_or(QString());
                row.author = entry.author.value_or(QString());
                row.priorityMarks = KVQTLHelper::priorityMarks(entry.priorityType);
                row.priorityName = KVQTLHelper::priorityName(entry.priorityType);
                row.priorityColor = KVQTLHelper::priorityColor(entry.priorityType);
                row.time = timeText(entry.createDate);
                row.repliesText = storeLogsCount(entry.numReplies.value_or(0), "Reply", "Replies");
                row.viewsText = storeLogsCount(entry.numViews.value_or(0), "View", "Views");
                row.unread = !entry.read.value_or(false);
                // A missing readAllReplies counts as not all read, so the second condition is
                // needed: without it an entry with 0 replies would be marked as having unread
                // ones.
                row.repliesUnread = !entry.readAllReplies.value_or(false) && entry.numReplies.value_or(0) >= 1;
                row.hasPhoto = entry.numberOfAttachments() != 0;
                row.key = storeLogsItemKey(item);
            }
            rows.push_back(row);
        }
    }
    m_rows.setItems(std::move(rows));
    Q_EMIT listChanged();
}

// Takes the index that rebuildRows gave the row, not the row's position on screen. Headers and
// placeholders lead nowhere: out-of-range indexes are refused, and so are items without an id or a
// journal.
void StoreLogsViewController::openRow(int index)
{
    const auto &items = m_deps.model->dataSource().items();
    if (index < 0 || std::size_t(index) >= items.size())
        return;
    const StoreLogItem &item = items[std::size_t(index)];
    if (!storeLogBase(item).logId || !KVQTLModel::journalOf(item))
        return;
    // Reader lists and reply editor start closed for each entry opened from the list, so nothing
    // carries over from the one seen before.
    m_replyEditorOpen = false;
    m_showReaders = false;
    showDetail(item);
}

// Shows the entry as given at once, then replaces it with the fully loaded one. The parameter is a
// copy on purpose: callers pass *m_detail itself or an item of the data source, and both are
// overwritten along the way.
void StoreLogsViewController::showDetail(StoreLogItem entry)
{
    m_detail = entry;
    rebuildDetailRows();
    Q_EMIT detailChanged();
    std::shared_ptr<KVQTLModel> model = m_deps.model;
    // If this load fails, the version shown first stays on screen and a pending link is dropped,
    // since its reply cannot be looked up.
    m_request.run([model, entry] { return fromOlderRoad(model->loadDetail(entry)); },
        [this](StoreLogItem loaded) {
            // Another entry may have been opened meanwhile.
            if (!m_detail || storeLogsItemKey(*m_detail) != storeLogsItemKey(loaded))
                return;
            // The counts are adjusted before the entry is stored, so the detail and the list
            // receive the same numbers and the list row loses its unread mark. finishLink comes
            // last, when the rows of the replies exist.
            storeLogsAdjustOpened(loaded, user().userId);
            m_detail = loaded;
            m_deps.model->updateDataSourceForEntry(loaded);
            rebuildRows();
            rebuildDetailRows();
            Q_EMIT detailChanged();
            finishLink(loaded);
        },
        [this](const std::exception_ptr &) { m_link.reset(); });
}

void StoreLogsViewController::toggleReaders()
{
    if (!m_detail)
        return;
    m_showReaders = !m_showReaders;
    rebuildDetailRows();
    Q_EMIT detailChanged();
}

// Emptying m_detail also disarms a detail load still under way: its callback finds no open entry
// and drops the answer. Calling this with nothing open does no harm beyond an extra signal.
void StoreLogsViewController::closeDetail()
{
    m_detail.reset();
    m_linkedReplyId = 0;
    m_replyEditorOpen = false;
    rebuildDetailRows();
    Q_EMIT detailChanged();
}

// Lays out the entry first, then its own attachments, then each reply followed directly by the
// attachments of that reply. Without an open entry, or with one that has no id, the list comes out
// empty.
void StoreLogsViewController::rebuildDetailRows()
{
    QList<StoreLogDetailRow> rows;
    if (m_detail && storeLogBase(*m_detail).logId) {
        const auto &entry = storeLogBase(*m_detail);
        const std::int64_t me = user().userId;
        StoreLogDetailRow head;
        head.kind = StoreLogDetailRow::Entry;
        if (const auto *daily = std::get_if<older::DailyLogEntryDTO>(&*m_detail)) {
            head.title = daily->title.value_or(daily->subject.value_or(QString()));
            head.subtitle = storeLogsJoined({daily->module, daily->subject, daily->issue});
        } else if (const auto *staff = std::get_if<older::StaffJournalEntryDTO>(&*m_detail)) {
            head.title = staff->employee.value_or(QString());
            head.subtitle = storeLogsJoined({staff->evaluationType, staff->topic, staff->action});
        }
        head.message = entry.message.value_or(QString());
        head.author = entry.author.value_or(QString());
        head.time = timeText(entry.createDate);
        head.priorityMarks = KVQTLHelper::priorityMarks(entry.priorityType);
        head.priorityName = KVQTLHelper::priorityName(entry.priorityType);
        head.priorityColor = KVQTLHelper::priorityColor(entry.priorityType);
        head.readersText = storeLogsCount(std::int64_t(entry.readBy.size()), "View", "Views");
        if (m_showReaders)
            head.readers = KVQTLHelper::readByFormattedString(entry.readBy);
        head.key = QStringLiteral("entry");
        rows.push_back(head);
        // Shared by the entry and its replies, so both kinds of attachment get the same key form:
        // id 42 becomes "a42". The id is passed on as double and comes back that way in
        // openAttachment.
        const auto attachmentRow = [&](const older::TarnleyAttachmentDTO &attachment) {
            StoreLogDetailRow row;
            row.kind = StoreLogDetailRow::Attachment;
            row.fileName = attachment.name.value_or(localized("Photo"));
            row.attachmentId = double(attachment.attachmentId.value_or(0));
            row.key = QStringLiteral("a") + QString::number(attachment.attachmentId.value_or(0));
            rows.push_back(row);
        };
        // The entry's list can also hold attachments that belong to a reply; those are passed over
        // here because they appear below their reply.
        if (entry.attachments)
            for (const auto &attachment : entry.attachments->list)
                if (!attachment.replyId)
                    attachmentRow(attachment);
        for (const auto &reply : entry.replies) {
            StoreLogDetailRow row;
            row.kind = StoreLogDetailRow::Reply;
            row.author = reply.owner.value_or(QString());
            row.message = reply.message.value_or(QString());
            row.time = timeText(reply.timestamp);
            row.read = KVQTLHelper::isReplyRead(reply, me);
            // A snapshot taken when the rows are built, as the answer depends on the current time.
            // editReply and deleteReply therefore ask again before they act.
            row.canEdit = KVQTLHelper::canEditReply(reply, user(), m_deps.model->now());
            if (m_showReaders)
                row.readers = KVQTLHelper::readByFormattedString(reply.readBy);
            row.replyId = double(reply.replyID.value_or(0));
            row.key = QStringLiteral("r") + QString::number(reply.replyID.value_or(0));
            rows.push_back(row);
            for (const auto &attachment : reply.attachments)
                attachmentRow(attachment);
        }
    }
    m_detailRows.setItems(std::move(rows));
}

// Once the model has marked the reply, the open copy is brought up to date by hand instead of
// being loaded again. Nothing changes on screen before the request has succeeded.
void StoreLogsViewController::markReplyRead(double replyValue)
{
    const auto replyId = std::int64_t(replyValue);
    if (!m_detail)
        return;
    std::shared_ptr<KVQTLModel> model = m_deps.model;
    const StoreLogItem entry = *m_detail;
    m_request.run([model, entry, replyId] { return fromOlderRoad(model->markAsRead(entry, replyId)); },
        [this, replyId](bool) {
            // The user may have closed the entry while the request ran; then there is no copy to
            // update.
            if (!m_detail)
                return;
            auto &entry = storeLogBase(*m_detail);
            const std::int64_t me = user().userId;
            // The reader is added only if the reply is not yet read by this user, so marking twice
            // leaves one record. With two of three replies read, marking the third brings the
            // unread count from 1 to 0 and sets readAllReplies.
            for (auto &reply : entry.replies)
                if (reply.replyID == replyId && !KVQTLHelper::isReplyRead(reply, me))
                    reply.readBy.push_back({me, user().fullName, m_deps.model->now()});
            storeLogsAdjustOpened(*m_detail, me);
            m_deps.model->updateDataSourceForEntry(*m_detail);
            rebuildRows();
            rebuildDetailRows();
        });
}

void StoreLogsViewController::openReplyEditor()
{
    if (!m_detail)
        return;
    // 0 stands for a new reply; any other value names the reply being edited, which
    // replyEditorText and sendReply look up in the open entry.
    m_editedReplyId = 0;
    m_replyEditorOpen = true;
    resetPhotos({});
    Q_EMIT detailChanged();
}

void StoreLogsViewController::closeReplyEditor()
{
    m_replyEditorOpen = false;
    m_editedReplyId = 0;
    resetPhotos({});
    Q_EMIT detailChanged();
}

QString StoreLogsViewController::replyEditorText() const
{
    if (const auto reply = detailReply(m_editedReplyId))
        return reply->message.value_or(QString());
    return {};
}

std::optional<older::ReplyEntryDTO> StoreLogsViewController::detailReply(std::int64_t replyId) const
{
    // 0 is refused outright: it means no reply is being edited, and it is also what a row carries
    // for a reply without an id, which could not be addressed.
    if (!m_detail || replyId == 0)
        return std::nullopt;
    for (const auto &reply : storeLogBase(*m_detail).replies)
        if (reply.replyID == replyId)
            return reply;
    return std::nullopt;
}

bool StoreLogsViewController::canEditEntry() const
{
    return m_detail && storeLogBase(*m_detail).logId
        && KVQTLHelper::canEditEntry(storeLogBase(*m_detail), user(), m_deps.model->now());
}

void StoreLogsViewController::editReply(double replyValue)
{
    const auto reply = detailReply(std::int64_t(replyValue));
    // Asked again although the row already carried canEdit, because the right to edit may have
    // ended since the rows were built.
    if (!reply || !KVQTLHelper::canEditReply(*reply, user(), m_deps.model->now()))
        return;
    // The id is set before the signal, so that whoever reads replyEditorText on detailChanged gets
    // the text of this reply and not an empty field.
    m_editedReplyId = reply->replyID.value_or(0);
    m_replyEditorOpen = true;
    resetPhotos(reply->attachments);
    Q_EMIT detailChanged();
}

// Only shows the question; onDelete runs when Delete is tapped, and Cancel carries no action. The
// alert may be answered much later, so the function given has to hold copies of what it needs and
// check that the controller still exists.
void StoreLogsViewController::confirmDeletion(std::function<void()> onDelete)
{
    Alert alert;
    alert.message = localized("Are you sure you want to delete? This action cannot be undone.");
    alert.accessibilityIdentifier = QStringLiteral("storeLogDeleteConfirmation");
    alert.tintColor = KVTheme::kvBlueBrandColor();
    alert.buttons = {AlertButton{localized("Delete"), AlertButton::Style::destructive, std::move(onDelete)},
        AlertButton{localized("Cancel"), AlertButton::Style::cancel, {}}};
    m_alerts.present(std::move(alert));
}

void StoreLogsViewController::deleteReply(double replyValue)
{
    const auto reply = detailReply(std::int64_t(replyValue));
    if (!reply || !KVQTLHelper::canEditReply(*reply, user(), m_deps.model->now()))
        return;
    const QPointer<StoreLogsViewController> self(this);
    // Entry and reply are copied when the question is asked, so the deletion concerns exactly what
    // the user was asked about, even if another entry is opened before the answer.
    const StoreLogItem entry = *m_detail;
    confirmDeletion([self, entry, reply = *reply] {
        if (!self)
            return;
        std::shared_ptr<KVQTLModel> model = self->m_deps.model;
        self->m_request.run(
            [model, entry, reply] {
                return fromOlderRoad(KVQTLModelHelper::deleteReplyWithAttachments(model, entry, reply));
            },
            [self, entry] {
                // The entry is loaded again only if it is still the open one; otherwise a finished
                // deletion would pull the user back to an entry already left.
                if (self && self->m_detail && storeLogsItemKey(*self->m_detail) == storeLogsItemKey(entry))
                    self->showDetail(*self->m_detail);
            });
    });
}

// Opens the open entry in the form of its journal. The form is built from the store's setup, so it
// stays absent when the setup is missing or forEdit cannot fit the entry to it.
void StoreLogsViewController::editEntry()
{
    if (!canEditEntry())
        return;
    m_composeMenuOpen = false;
    // Both forms are dropped before one is made, which keeps them from existing side by side;
    // formTitle and chooseOption, among others, look at one first and rely on that.
    m_dailyLogForm.reset();
    m_staffJournalForm.reset();
    m_chooserKey.clear();
    m_commentEditorOpen = false;
    const KVQTLModel &model = *m_deps.model;
    if (const auto *daily = std::get_if<older::DailyLogEntryDTO>(&*m_detail)) {
        if (const auto setup = model.dailyLogSetup())
            if (auto form = KVQTLDailyLogForm::forEdit(*setup, *daily))
                m_dailyLogForm.emplace(std::move(*form));
    } else if (const auto *staff = std::get_if<older::StaffJournalEntryDTO>(&*m_detail)) {
        if (const auto setup = model.staffJournalSetup())
            if (auto form = KVQTLStaffJournalForm::forEdit(*setup, *staff))
                m_staffJournalForm.emplace(std::move(*form));
    }
    // Taken from the outcome, not assumed: it is true only if one of the forms was really created
    // above.
    m_editingEntry = formOpen();
    // Photos of replies are left out, since they are edited with their reply; offering them here
    // would let the entry's form delete them.
    std::vector<older::TarnleyAttachmentDTO> own;
    if (const auto &held = storeLogBase(*m_detail).attachments)
        for (const auto &attachment : held->list)
            if (!attachment.replyId)
                own.push_back(attachment);
    resetPhotos(m_editingEntry ? own : std::vector<older::TarnleyAttachmentDTO>());
    if (!m_editingEntry) {
        // The entry no longer matches the store's setup: it cannot be edited here.
        m_alerts.present(KVErrorAlertControllerFactory::errorAlertControllerWithTitle(localized("Error"),
            localized("Entries cannot be edited if they are older than 24 hours or if they have been read by another "
                      "user.")));
    }
    rebuildForm();
}

void StoreLogsViewController::deleteEntry()
{
    if (!canEditEntry())
        return;
    const QPointer<StoreLogsViewController> self(this);
    // The copy made here is what gets deleted after confirmation, whatever entry is open by then.
    const StoreLogItem entry = *m_detail;
    confirmDeletion([self, entry] {
        if (!self)
            return;
        std::shared_ptr<KVQTLModel> model = self->m_deps.model;
        self->m_request.run([model, entry] { return fromOlderRoad(model->deleteStoreLog(entry)); },
            [self] {
                if (!self)
                    return;
                // The detail is closed before the list is loaded, so the deleted entry is not left
                // on screen meanwhile. The policy always keeps an unexpired list that still holds
                // the entry from being reused.
                self->closeDetail();
                Q_EMIT self->entryDeleted();
                self->load(KVDataCacheRefreshPolicy::always);
            });
    });
}

// Returns false when no request was started: no open entry, a text of nothing but spaces, or an
// edited reply that is no longer in the entry. The editor then stays open with its text.
bool StoreLogsViewController::sendReply(const QString &text)
{
    if (!m_detail || text.trimmed().isEmpty())
        return false;
    std::shared_ptr<KVQTLModel> model = m_deps.model;
    const StoreLogItem entry = *m_detail;
    older::ReplyEntryDTO reply;
    if (m_editedReplyId != 0) {
        const auto edited = detailReply(m_editedReplyId);
        if (!edited)
            return false;
        // An edit starts from the existing reply, so its id and other fields are kept and only the
        // message is replaced. A new reply starts blank and has no id.
        reply = *edited;
    }
    reply.message = text.trimmed();
    // Both photo lists are copied into the task, so changes made to them while it runs do not
    // affect what is sent.
    return m_request.run(
        [model, entry, reply, uploads = m_photosToUpload, deletions = m_photosToDelete] {
            return fromOlderRoad(KVQTLModelHelper::saveReplyWithPhotos(model, entry, reply, uploads, deletions));
        },
        [this, entry](const KVQTLPhotoMerge &merge) {
            // An error with nothing uploaded and no failed upload can only stem from removing
            // photos, and the editor stays open for another try. With uploadFailed set, the editor
            // closes and the upload message follows at the end.
            const bool removalFailed = merge.error && !merge.uploaded && !merge.uploadFailed;
            if (removalFailed) {
                // The text is saved; the editor stays with the photos still to remove and to add.
                m_alerts.present(KVErrorAlertControllerFactory::errorAlertControllerWithTitle(
                    localized("Error"), localized("ToDoPhotoDeleteErrorTitle")));
                return;
            }
            m_replyEditorOpen = false;
            m_editedReplyId = 0;
            // Cleared only now that the reply has gone through; the detail is then loaded again to
            // bring in the reply as the model has it.
            resetPhotos({});
            Q_EMIT replySent();
            Q_EMIT detailChanged();
            showDetail(entry);
            // The reply is saved; photos that did not go are told once the editor has closed.
            if (merge.error)
                m_alerts.present(KVErrorAlertControllerFactory::errorAlertControllerWithTitle(
                    localized("Error"), localized("ToDoPhotoUploadErrorTitle")));
        });
}

void StoreLogsViewController::search(const QString &text)
{
    std::shared_ptr<KVQTLModel> model = m_deps.model;
    older::TarnleySearchEntryDTO criteria;
    // A blank text leaves searchText unset instead of sending an empty string, so the search goes
    // by journal and days alone.
    if (!text.trimmed().isEmpty())
        criteria.searchText = text.trimmed();
    const KVQTLHelper::SearchRange range = searchRange();
    // Both limits are sent as the store's midnight that opens the day: for a single day in New
    // York, January 5, start and end are each 05:00 UTC on January 5.
    criteria.startSearchDate = storeDayStart(range.start);
    criteria.endSearchDate = storeDayStart(range.end);
    const KVQTLListType category = chosenSearchCategory();
    const QString searched = text.trimmed();
    // Search mode is switched on within the task, so a request that does not start leaves the list
    // as it was. The searched text is taken over only on success, which keeps searchSummary in
    // step with the rows.
    const bool started = m_request.run(
        [model, category, criteria] {
            model->setSearchMode(true);
            return fromOlderRoad(model->search(category, criteria));
        },
        [this, searched](const std::vector<StoreLogItem> &) {
            m_searchText = searched;
            rebuildRows();
        },
        // The previous results stay, under their own search text.
        [this](const std::exception_ptr &) { rebuildRows(); });
    // An entry opened from the former list is closed only when a search is really under way.
    if (started)
        closeDetail();
}

// The order is fixed, daily log before staff journal, and the menu relies on it: searchCategories
// lists titles in this order and chooseSearchCategory reads the index against it. With permission
// for the staff journal alone, index 0 is the staff journal.
std::vector<KVQTLListType> StoreLogsViewController::searchableJournals() const
{
    std::vector<KVQTLListType> journals;
    if (m_deps.model->hasDailyLogPermission())
        journals.push_back(KVQTLListType::dailyLog);
    if (m_deps.model->hasStaffJournalPermission())
        journals.push_back(KVQTLListType::staffJournal);
    return journals;
}

// A stored choice counts only while its journal is still permitted; otherwise the first permitted
// one is used. With no permission at all the daily log is returned, so callers always get a value.
KVQTLListType StoreLogsViewController::chosenSearchCategory() const
{
    const std::vector<KVQTLListType> journals = searchableJournals();
    if (m_searchCategory && std::find(journals.begin(), journals.end(), *m_searchCategory) != journals.end())
        return *m_searchCategory;
    return journals.empty() ? KVQTLListType::dailyLog : journals.front();
}

QStringList StoreLogsViewController::searchCategories() const
{
    QStringList titles;
    for (const KVQTLListType journal : searchableJournals())
        titles << KVQTLHelper::tabTitle(int(journal));
    return titles;
}

QString StoreLogsViewController::searchCategoryText() const
{
    return KVQTLHelper::tabTitle(int(chosenSearchCategory()));
}

void StoreLogsViewController::openSearchCategoryMenu()
{
    m_searchCategoryMenuOpen = true;
    Q_EMIT searchRangeChanged();
}

void StoreLogsViewController::closeSearchCategoryMenu()
{
    m_searchCategoryMenuOpen = false;
    Q_EMIT searchRangeChanged();
}

void StoreLogsViewController::chooseSearchCategory(int index)
{
    // The journals are fetched afresh, so the index is checked against the present permissions;
    // one out of range changes nothing but still closes the menu.
    const std::vector<KVQTLListType> journals = searchableJournals();
    if (index >= 0 && std::size_t(index) < journals.size())
        m_searchCategory = journals[std::size_t(index)];
    closeSearchCategoryMenu();
}

void StoreLogsViewController::cancelSearch()
{
    // Switched off before rebuildRows, which would otherwise still build the list with the texts
    // of a search.
    m_deps.model->setSearchMode(false);
    m_searchText.clear();
    // The next search starts over with the first journal, as a new search form would.
    m_searchCategory.reset();
    Q_EMIT searchRangeChanged();
    closeDetail();
    rebuildRows();
}

// ---- the entry forms

void StoreLogsViewController::compose()
{
    const unsigned available = m_deps.model->availableTab();
    // 2 means both journals are open to the user and a menu has to ask; 0 and 1 are passed on as
    // the list type, daily log and staff journal.
    if (available == 2) {
        m_composeMenuOpen = true;
        Q_EMIT formChanged();
        return;
    }
    openNewEntry(int(available));
}

void StoreLogsViewController::closeComposeMenu()
{
    m_composeMenuOpen = false;
    Q_EMIT formChanged();
}

// Starts a blank form for list type 0, daily log, or 1, staff journal, dated to the day the list
// is loaded for. Without the permission or the setup, no form is created, and rebuildForm then
// announces an empty one.
void StoreLogsViewController::openNewEntry(int listType)
{
    m_composeMenuOpen = false;
    m_editingEntry = false;
    m_dailyLogForm.reset();
    m_staffJournalForm.reset();
    m_chooserKey.clear();
    m_commentEditorOpen = false;
    const KVQTLModel &model = *m_deps.model;
    if (listType == 0 && model.hasDailyLogPermission()) {
        if (const auto setup = model.dailyLogSetup())
            m_dailyLogForm.emplace(*setup, model.requestDateLoad());
    } else if (listType == 1 && model.hasStaffJournalPermission()) {
        // A setup without employees has nobody to write about.
        if (const auto setup = model.staffJournalSetup(); setup && !setup->kvqtlEmployees().empty())
            m_staffJournalForm.emplace(*setup, model.requestDateLoad());
    }
    resetPhotos({});
    rebuildForm();
}

// Also serves as the clean-up after a successful save. It resets m_editingEntry, so a caller that
// still needs that flag has to keep it beforehand, as saveForm does.
void StoreLogsViewController::cancelForm()
{
    m_editingEntry = false;
    resetPhotos({});
    m_dailyLogForm.reset();
    m_staffJournalForm.reset();
    m_chooserKey.clear();
    m_commentEditorOpen = false;
    m_form.setRows({});
    Q_EMIT formChanged();
}

QString StoreLogsViewController::formTitle() const
{
    if (m_staffJournalForm)
        return localized(m_editingEntry ? "Edit Staff Journal Entry" : "Create Staff Journal Entry");
    if (m_dailyLogForm)
        return localized(m_editingEntry ? "Edit Daily Log Entry" : "Create Daily Log Entry");
    return {};
}

bool StoreLogsViewController::canSave() const
{
    // While a save is running the form cannot be saved again, so a second tap does not create a
    // second entry.
    if (m_saving)
        return false;
    return (m_dailyLogForm && m_dailyLogForm->canSave()) || (m_staffJournalForm && m_staffJournalForm->canSave());
}

QString StoreLogsViewController::formMessage() const
{
    if (m_staffJournalForm)
        return m_staffJournalForm->entry().message.value_or(QString());
    return m_dailyLogForm ? m_dailyLogForm->entry().message.value_or(QString()) : QString();
}

// The options for the row last tapped; an empty key, or one that does not fit the open form, gives
// none. The priorities are the same for both journals and come first for that reason.
QStringList StoreLogsViewController::chooserOptions() const
{
    if (m_chooserKey == u"priority")
        return KVQTLDailyLogForm::priorityTexts();
    if (m_dailyLogForm) {
        if (m_chooserKey == u"module")
            return m_dailyLogForm->moduleNames();
        if (m_chooserKey == u"subject")
            return m_dailyLogForm->subjectNames();
        if (m_chooserKey == u"issue")
            return m_dailyLogForm->issueNames();
    }
    if (m_staffJournalForm) {
        if (m_chooserKey == u"employee")
            return m_staffJournalForm->employeeNames();
        if (m_chooserKey == u"type")
            return m_staffJournalForm->typeNames();
        if (m_chooserKey == u"topic")
            return m_staffJournalForm->topicNames();
        if (m_chooserKey == u"action")
            return m_staffJournalForm->actionNames();
    }
    return {};
}

void StoreLogsViewController::formRowTapped(const QString &key)
{
    if (!formOpen())
        return;
    // The comment has an editor of its own, and the date is fixed and opens nothing. Any other key
    // is remembered as the chooser's subject, which chooserOptions and chooseOption look up.
    if (key == u"comment")
        m_commentEditorOpen = true;
    else if (key != u"date")
        m_chooserKey = key;
    Q_EMIT formChanged();
}

// Passes the index to the open form under the key of the tapped row; the index counts along the
// list that chooserOptions returned for that key.
void StoreLogsViewController::chooseOption(int index)
{
    if (m_dailyLogForm) {
        if (m_chooserKey == u"module")
            m_dailyLogForm->chooseModule(index);
        else if (m_chooserKey == u"subject")
            m_dailyLogForm->chooseSubject(index);
        else if (m_chooserKey == u"issue")
            m_dailyLogForm->chooseIssue(index);
        else if (m_chooserKey == u"priority")
            m_dailyLogForm->choosePriority(index);
    } else if (m_staffJournalForm) {
        if (m_chooserKey == u"employee")
            m_staffJournalForm->chooseEmployee(index);
        else if (m_chooserKey == u"type")
            m_staffJournalForm->chooseType(index);
        else if (m_chooserKey == u"topic")
            m_staffJournalForm->chooseTopic(index);
        else if (m_chooserKey == u"action")
            m_staffJournalForm->chooseAction(index);
        else if (m_chooserKey == u"priority")
            m_staffJournalForm->choosePriority(index);
    }
    // Cleared only after the choice was made, since the key decides which field receives it. The
    // form is rebuilt because a choice can bring further rows into view.
    m_chooserKey.clear();
    rebuildForm();
}

void StoreLogsViewController::closeChooser()
{
    m_chooserKey.clear();
    Q_EMIT formChanged();
}

bool StoreLogsViewController::commentFits(int length) const
{
    // One rule from the daily log form serves both journals, and only the given length goes into
    // it, not the text a form holds now.
    return KVQTLDailyLogForm::acceptsEdit(0, 0, length);
}

void StoreLogsViewController::setComment(const QString &text)
{
    // The form itself decides whether it accepts the text. If it refuses, or no form is open, the
    // rows stay as they are and no signal goes out.
    const bool kept = m_dailyLogForm ? m_dailyLogForm->setMessage(text)
                                     : (m_staffJournalForm && m_staffJournalForm->setMessage(text));
    if (kept)
        rebuildForm();
}

void StoreLogsViewController::closeCommentEditor()
{
    m_commentEditorOpen = false;
    Q_EMIT formChanged();
}

// Unfolds the form step by step. A daily log shows 2 rows until a module is chosen and 6 after
// that; a staff journal entry shows 2, then 3 once the employee is chosen, then 7 once the type
// is. Call it after every change to a form, since it also announces the form and the photos.
void StoreLogsViewController::rebuildForm()
{
    // The key has to match the names that chooserOptions and chooseOption compare with; a row with
    // another key would open an empty chooser.
    const auto valueRow = [](const char *key, const char *title, const std::optional<QString> &value) {
        FormRow row;
        row.key = QString::fromLatin1(key);
        row.kind = FormModel::Value;
        row.title = localized(title);
        row.value = value.value_or(QString());
        row.placeholder = localized("Select");
        row.disclosure = true;
        return row;
    };
    // Built like a value row, then disabled and stripped of its disclosure mark: the date is shown
    // but cannot be changed in the form. It is written in the server's zone, unlike the times in
    // the list.
    const auto dateRow = [&](const char *title, const std::optional<Instant> &day) {
        FormRow row = valueRow("date", title,
            day ? std::optional<QString>(KVDateTimeFormatter::initMonthDayYearServerTimeZone().stringFromDate(*day))
                : std::nullopt);
        row.disclosure = false;
        row.enabled = false;
        return row;
    };
    const auto commentRow = [](const std::optional<QString> &message) {
        FormRow row;
        row.key = QStringLiteral("comment");
        row.kind = FormModel::TextArea;
        row.title = localized("Comment");
        row.value = message.value_or(QString());
        row.placeholder = localized("Enter text");
        row.required = true;
        return row;
    };
    QList<FormRow> rows;
    if (m_dailyLogForm) {
        const older::DailyLogEntryDTO &entry = m_dailyLogForm->entry();
        rows << dateRow("Select Date", entry.logDate) << valueRow("module", "Module", entry.module);
        if (m_dailyLogForm->moduleChosen())
            rows << valueRow("subject", "Subject", entry.subject) << valueRow("issue", "Issue", entry.issue)
                 << valueRow("priority", "Priority", entry.priority) << commentRow(entry.message);
    } else if (m_staffJournalForm) {
        const older::StaffJournalEntryDTO &entry = m_staffJournalForm->entry();
        rows << dateRow("Entry Date", entry.logDate) << valueRow("employee", "Employee", entry.employee);
        if (m_staffJournalForm->employeeChosen())
            rows << valueRow("type", "Type", entry.evaluationType);
        if (m_staffJournalForm->typeChosen())
            rows << valueRow("topic", "Topic", entry.topic) << valueRow("action", "Action", entry.action)
                 << valueRow("priority", "Priority", entry.priority) << commentRow(entry.message);
    }
    m_form.setRows(std::move(rows));
    Q_EMIT formChanged();
    // Whether photos may be added follows the form's choices.
    Q_EMIT photosChanged();
}

void StoreLogsViewController::saveForm()
{
    if (!canSave())
        return;
    std::shared_ptr<KVQTLModel> model = m_deps.model;
    const bool staff = m_staffJournalForm.has_value();
    // The entry is fixed here, before the task starts, so typing on while it is being sent changes
    // the form but not what is sent.
    const StoreLogItem entry = staff ? StoreLogItem(m_staffJournalForm->entryToSend(user().fullName, model->now()))
                                     : StoreLogItem(m_dailyLogForm->entryToSend(user().fullName));
    // Remembered because cancelForm sets m_editingEntry back to false before the callback decides
    // between an edit and a new entry.
    const bool editing = m_editingEntry;
    // Set before the request starts, so the callbacks that clear it cannot be overtaken by this
    // line; if nothing was started, it is taken back below.
    m_saving = true;
    const bool started = m_request.run(
        [model, entry, uploads = m_photosToUpload, deletions = m_photosToDelete] {
            return fromOlderRoad(KVQTLModelHelper::saveEntryWithPhotos(model, entry, uploads, deletions));
        },
        [this, staff, editing](const KVQTLPhotoMerge &merge) {
            m_saving = false;
            // An error reported here comes with a saved entry and concerns its photos, so the form
            // stays open for the rest. A save that fails altogether arrives in the other callback.
            if (merge.error) {
                keepUnsentPhotos(merge);
                return;
            }
            cancelForm();
            if (editing) {
                Q_EMIT entryEdited();
                if (m_detail)
                    showDetail(*m_detail);
                return;
            }
            Q_EMIT entryCreated();
            // The new entry's journal is shown, with its day loaded.
            m_deps.model->setSelectedTab(staff ? KVQTLListType::staffJournal : KVQTLListType::dailyLog);
            closeDetail();
            load(KVDataCacheRefreshPolicy::always);
        },
        [this](const std::exception_ptr &) {
            m_saving = false;
            Q_EMIT formChanged();
        });
    if (!started)
        m_saving = false;
    Q_EMIT formChanged();
}

void StoreLogsViewController::keepUnsentPhotos(const KVQTLPhotoMerge &merge)
{
    // What went stays gone from the lists; the rest waits for the next Save.
    if (merge.uploaded) {
        // The photos sent move over to the held ones, so they still count towards the limit and
        // can be removed again like any stored photo.
        m_photosToUpload.clear();
        m_photosHeld.insert(m_photosHeld.end(), merge.uploadedAttachments.begin(), merge.uploadedAttachments.end());
    }
    // merge.deleted counts finished removals from the front of the list: with three to delete and
    // 2 done, only the third is left for the next Save. The minimum keeps the erase within the
    // list.
    const auto deleted = std::min(merge.deleted, m_photosToDelete.size());
    m_photosToDelete.erase(m_photosToDelete.begin(), m_photosToDelete.begin() + std::ptrdiff_t(deleted));
    // A created entry is kept: from now on the form edits it, so another Save never makes a second one.
    if (!m_editingEntry && formOpen()) {
        // The saved entry has to be of the same kind as the open form. The form is then made anew
        // from what was saved, so it carries the id the entry has received.
        if (const auto *daily = std::get_if<older::DailyLogEntryDTO>(&merge.saved); daily && m_dailyLogForm) {
            if (const auto setup = m_deps.model->dailyLogSetup())
                if (auto form = KVQTLDailyLogForm::forEdit(*setup, *daily))
                    m_dailyLogForm.emplace(std::move(*form));
        } else if (const auto *staff = std::get_if<older::StaffJournalEntryDTO>(&merge.saved);
                   staff && m_staffJournalForm) {
            if (const auto setup = m_deps.model->staffJournalSetup())
                if (auto form = KVQTLStaffJournalForm::forEdit(*setup, *staff))
                    m_staffJournalForm.emplace(std::move(*form));
        }
        // Read back from the form instead of simply being set, so the title and the next save
        // follow the mode the form is really in.
        m_editingEntry = (m_dailyLogForm && m_dailyLogForm->isEditMode())
            || (m_staffJournalForm && m_staffJournalForm->isEditMode());
    }
    m_alerts.present(KVErrorAlertControllerFactory::errorAlertControllerWithTitle(
        localized("Error"), localized(merge.uploaded ? "ToDoPhotoDeleteErrorTitle" : "ToDoPhotoUploadErrorTitle")));
    rebuildPhotoRows();
    rebuildForm();
}

// ---- photos of the form and the reply editor

bool StoreLogsViewController::canAddPhotos() const
{
    // Where photos are switched off in the environment, neither the forms nor the reply editor
    // offers them.
    if (!m_deps.environment->photosEnabled())
        return false;
    // A new entry takes photos once its module or type is chosen; an edit and a reply at once.
    return (m_dailyLogForm && m_dailyLogForm->moduleChosen())
        || (m_staffJournalForm && m_staffJournalForm->typeChosen()) || m_replyEditorOpen;
}

std::size_t StoreLogsViewController::photoCount() const
{
    // Photos marked for removal have already left the held list and free their place at once: of 8
    // held with one removed, plus 2 new ones, 9 are counted.
    return m_photosHeld.size() + m_photosToUpload.size();
}

// Puts the shared photo state at the start of a form or reply editor: the stored photos given,
// nothing to upload or delete. Anything picked earlier but not sent is dropped.
void StoreLogsViewController::resetPhotos(std::vector<older::TarnleyAttachmentDTO> held)
{
    m_photosHeld = std::move(held);
    m_photosToUpload.clear();
    m_photosToDelete.clear();
    m_photoChooserOpen = false;
    m_photoChoices.clear();
    rebuildPhotoRows();
}

void StoreLogsViewController::rebuildPhotoRows()
{
    QList<StoreLogPhotoRow> rows;
    for (const auto &attachment : m_photosHeld) {
        StoreLogPhotoRow row;
        row.name = attachment.name.value_or(localized("Photo"));
        const qint64 id = attachment.attachmentId.value_or(0);
        // A stored photo has a picture to show only if it was downloaded earlier in this screen;
        // otherwise the row carries the name alone, and nothing is fetched here.
        if (const auto held = m_downloaded.constFind(id); held != m_downloaded.constEnd())
            row.source = QUrl::fromLocalFile(*held).toString();
        row.key = QStringLiteral("s") + QString::number(id);
        rows.push_back(row);
    }
    for (const auto &attachment : m_photosToUpload) {
        StoreLogPhotoRow row;
        row.name = attachment.name.value_or(QString());
        row.source = attachment.url.value_or(QString());
        row.pending = true;
        // Picked photos have negative local ids, which are turned round for the key: -3 becomes
        // "p3", while stored photo 42 is "s42". removePhoto takes these keys apart again, so both
        // places have to change together.
        row.key = QStringLiteral("p") + QString::number(-attachment.attachmentId.value_or(0));
        rows.push_back(row);
    }
    m_photoRows.setItems(std::move(rows));
    Q_EMIT photosChanged();
}

void StoreLogsViewController::choosePhoto()
{
    if (!canAddPhotos())
        return;
    // The limit is checked here, on picking and once more when the picture is ready, because the
    // count can change between those steps.
    if (!StoreLogPhotos::roomForAnother(photoCount())) {
        m_alerts.present(KVErrorAlertControllerFactory::errorAlertControllerWithTitle(
            localized("Error"), localized("An entry or a reply holds at most 10 photos.")));
        return;
    }
    const QString folder = m_deps.photoLibrary.isEmpty()
        ? QStandardPaths::writableLocation(QStandardPaths::PicturesLocation)
        : m_deps.photoLibrary;
    m_photoChoices = StoreLogPhotos::libraryPictures(folder);
    m_photoChooserOpen = true;
    Q_EMIT photosChanged();
}

void StoreLogsViewController::closePhotoChooser()
{
    m_photoChooserOpen = false;
    Q_EMIT photosChanged();
}

void StoreLogsViewController::pickPhoto(int index)
{
    // The index refers to the choices read when the chooser was opened, so it is honoured only
    // while the chooser is still open.
    if (!m_photoChooserOpen || index < 0 || index >= m_photoChoices.size())
        return;
    const QString file = QUrl(m_photoChoices.at(index)).toLocalFile();
    closePhotoChooser();
    if (!canAddPhotos() || !StoreLogPhotos::roomForAnother(photoCount()))
        return;
    // Encoding runs as a request of its own and reaches the form only through photoPicked; until
    // then the photo neither shows nor counts.
    m_request.run([file] { return StoreLogPhotos::encodeAway(file); },
        [this](const std::optional<QByteArray> &data) { photoPicked(data); });
}

void StoreLogsViewController::photoPicked(const std::optional<QByteArray> &data)
{
    // The form or editor may have closed while the picture was read.
    if (!canAddPhotos() || !StoreLogPhotos::roomForAnother(photoCount()))
        return;
    if (!data) {
        m_alerts.present(KVErrorAlertControllerFactory::errorAlertControllerWithTitle(
            localized("Error"), localized("The picture could not be read.")));
        return;
    }
    // Names of both picked and stored photos are gathered, so that photoName can avoid all of
    // them.
    QStringList taken;
    for (const auto &attachment : m_photosToUpload)
        taken << attachment.name.value_or(QString());
    for (const auto &attachment : m_photosHeld)
        taken << attachment.name.value_or(QString());
    older::TarnleyLocalAttachmentDTO photo;
    photo.name = KVQTLModelHelper::photoName(false, QDateTime::currentDateTime(), taken);
    // Counted down for each picture, so every picked photo has its own id even if the same file is
    // chosen twice.
    photo.attachmentId = m_nextLocalPhotoId--;
    photo.fileType = QStringLiteral("image/jpeg");
    photo.data = *data;
    // A copy to show it from; the upload sends the bytes themselves.
    const QString folder = filesFolder();
    if (!folder.isEmpty() && QDir(folder).mkpath(QStringLiteral("."))) {
        // The id goes into the file name to keep copies apart. QSaveFile puts the file in place
        // only on commit, so a partly written copy is never shown. If any step fails, url stays
        // unset and the photo is still uploaded from its data.
        QSaveFile copy(QDir(folder).filePath(QStringLiteral("picked-%1-").arg(-*photo.attachmentId) + *photo.name));
        if (copy.open(QIODevice::WriteOnly) && copy.write(*data) == data->size() && copy.commit())
            photo.url = QUrl::fromLocalFile(copy.fileName()).toString();
    }
    m_photosToUpload.push_back(std::move(photo));
    rebuildPhotoRows();
}

void StoreLogsViewController::removePhoto(const QString &key)
{
    // The alert can be answered after this screen is gone, so the action goes through a QPointer
    // and does nothing once it is null.
    const QPointer<StoreLogsViewController> self(this);
    Alert alert;
    alert.tintColor = KVTheme::kvBlueBrandColor();
    alert.accessibilityIdentifier = QStringLiteral("storeLogPhotoDeleteConfirmation");
    alert.buttons = {AlertButton{localized("Delete Photo"), AlertButton::Style::destructive,
                         [self, key] {
                             if (!self)
                                 return;
                             const qint64 id = key.mid(1).toLongLong();
                             // A picked photo is simply forgotten, as the server has not seen it:
                             // "p3" removes local id -3. A stored one, such as "s42", moves to the
                             // list of deletions and is removed from the server only with the next
                             // save, so cancelling the form keeps it.
                             if (key.startsWith(u'p')) {
                                 std::erase_if(self->m_photosToUpload,
                                     [id](const auto &photo) { return photo.attachmentId == -id; });
                             } else {
                                 auto &held = self->m_photosHeld;
                                 const auto found = std::find_if(held.begin(), held.end(),
                                     [id](const auto &photo) { return photo.attachmentId == id; });
                                 // A key whose photo has left the list meanwhile is ignored, so
                                 // one photo is not marked for deletion twice.
                                 if (found != held.end()) {
                                     self->m_photosToDelete.push_back(*found);
                                     held.erase(found);
                                 }
                             }
                             self->rebuildPhotoRows();
                         }},
        AlertButton{localized("Cancel"), AlertButton::Style::cancel, {}}};
    m_alerts.present(std::move(alert));
}

} // namespace kv
