/*
 * Drives the store-log list screen: it asks the shared model for days, turns what the model holds
 * into display rows, and passes picks, links and new entries on to the search, entry and form
 * controllers. Loads go through one ScreenRequest, whose result callbacks mark the screen loaded,
 * refresh the error banner and rebuild the rows. Changes of tab or filter skip the request and
 * rebuild from the model directly. The rows are a snapshot, so code that changes the model's data,
 * tab or filter has to call rebuildRows afterwards or start a load that does. Links wait on the
 * reveal front until the screen is ready to take them.
 */
#include "storeloglistviewcontroller.h"

#include "storelogentryviewcontroller.h"
#include "storelogformviewcontroller.h"
#include "storelogsearchviewcontroller.h"
#include "storelogsenvironment.h"
#include "storelogsupport.h"

#include "foundation/localized.h"
#include "mobilecore/async/cancellationerror.h"
#include "services/olderroadfailure.h"
#include "shell/deeplinking/deeplinkingmodule.h"
#include "uicomponents/alerts/alertpresenter.h"
#include "uicomponents/scene/screenrequest.h"
#include "uicore/alerts/kverroralertcontrollerfactory.h"
#include "uicore/reveal/revealfrontviewcontroller.h"

#include <QCoro/QCoroTask>
#include <QDir>

namespace kv {

namespace {

/** A linked entry with its days loaded; nothing when it cannot be read (deleted, most often). */
QCoro::Task<std::optional<StoreLogItem>> linkedEntry(
    std::shared_ptr<KVQTLModel> model, std::int64_t entryId, KVQTLListType tab)
{
    try {
        co_return co_await fromOlderRoad(model->loadDataBasedOnEntryId(entryId, tab));
    } catch (const CancellationError &) {
        // Cancellation has to travel on to the caller: swallowed here, a cancelled request would
        // look like a deleted entry and raise the "no longer available" alert.
        throw;
    } catch (...) {
        co_return std::nullopt;
    }
}

} // namespace

// The initialisers run in the header's declaration order, so m_deps and m_alerts are ready before
// the request that takes m_alerts. The three child controllers are parented to this object, which
// deletes them with itself.
StoreLogListViewController::StoreLogListViewController(Dependencies deps, QObject *parent)
    : KVModuleMasterViewController(parent)
    , m_deps(std::move(deps))
    , m_alerts(new AlertPresenter(this))
    , m_request(std::make_unique<ScreenRequest>(this, m_alerts))
{
    // Fetched once and given to both the entry and the form, so attachments from either end up in
    // the same folder.
    const QString folder = filesFolder();
    m_search = new StoreLogSearchViewController(m_deps.model, this);
    m_entry = new StoreLogEntryViewController(
        {m_deps.model, m_deps.environment, m_deps.isPad, m_deps.network, folder}, this);
    m_form = new StoreLogFormViewController(
        {m_deps.model, m_deps.environment, m_deps.isPad, folder, m_deps.network}, this);

    connect(m_search, &StoreLogSearchViewController::resultsChanged, this, &StoreLogListViewController::rebuildRows);
    connect(m_search, &StoreLogSearchViewController::listReplaced, m_entry, &StoreLogEntryViewController::close);
    // The freshly loaded entry is written back into the model first; rebuildRows reads the model,
    // so the other order would leave the row with its old read state and counts.
    connect(m_entry, &StoreLogEntryViewController::entryLoaded, this, [this](const StoreLogItem &loaded) {
        m_deps.model->updateDataSourceForEntry(loaded);
        rebuildRows();
    });
    connect(m_entry, &StoreLogEntryViewController::entryDeleted, this, &StoreLogListViewController::reload);
    // Signal to signal: selectedKey depends on the entry shown, so a change in the detail makes
    // the view read the key again.
    connect(m_entry, &StoreLogEntryViewController::detailChanged, this, &StoreLogListViewController::selectionChanged);
    // The entry has no pointer to the form and opens the editor through this callback. m_form is
    // read when the callback runs, not when it is set.
    m_entry->setEditor([this](const StoreLogItem &item) { return m_form->openEdit(item); });
    connect(m_form, &StoreLogFormViewController::entryEdited, m_entry, &StoreLogEntryViewController::reload);
    connect(m_form, &StoreLogFormViewController::entryCreated, this, [this](int listType, Instant day) {
        // The new entry's journal is shown, with the 14 days ending on its day.
        m_deps.model->setSelectedTab(listType == 1 ? KVQTLListType::staffJournal : KVQTLListType::dailyLog);
        m_entry->close();
        loadDay(KVDataCacheRefreshPolicy::always, day);
    });
}

// Defined here because the header only forward-declares ScreenRequest, and destroying its
// unique_ptr needs the full type.
StoreLogListViewController::~StoreLogListViewController() = default;

void StoreLogListViewController::viewDidLoad()
{
    KVModuleMasterViewController::viewDidLoad();
    m_deps.environment->logStoreLogsViewed();
    setModuleTitle(localized("DigitalTarnley"));
    const unsigned available = m_deps.model->availableTab();
    // With both journals available (2) the daily log comes first; the staff journal is preselected
    // only when it is the single one (1).
    m_deps.model->setSelectedTab(available == 1 ? KVQTLListType::staffJournal : KVQTLListType::dailyLog);
    // Lets the view show the chosen tab at once, before any load has finished.
    Q_EMIT listChanged();
    // A link that arrives while the module is open is handed to the front.
    watchFront();
    connect(
        this, &KVModuleViewController::revealFrontViewControllerChanged, this, &StoreLogListViewController::watchFront);
    // A followed link loads its own entry's day through the same request, so the ordinary load is
    // started only when no link was taken.
    if (!followPendingLink())
        load(KVDataCacheRefreshPolicy::ifExpired);
}

QString StoreLogListViewController::filesFolder()
{
    if (!m_deps.filesFolder.isEmpty())
        return m_deps.filesFolder;
    // A folder of this screen's own, removed with it.
    if (!m_ownFolder)
        m_ownFolder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/Tarnley-XXXXXX"));
    // When the temporary folder could not be created the path is empty, and the entry and form are
    // handed that empty path.
    return m_ownFolder->isValid() ? m_ownFolder->path() : QString();
}

bool StoreLogListViewController::followPendingLink()
{
    RevealFrontViewController *front = revealFrontViewController();
    // Covers a missing front as well as a front with no link: an empty QVariant does not convert
    // to the coordinator type.
    if (!front || !front->linkCoordinator().canConvert<DeepLinkingTransitionCoordinator>())
        return false;
    const auto link = front->linkCoordinator().value<DeepLinkingTransitionCoordinator>();
    // A link for another module, or one without an object id, stays on the front untouched. False
    // tells viewDidLoad to load the list as usual.
    if (link.moduleID != AppModule::storeLogs || !link.objectId)
        return false;
    // Taken once: the front forgets it.
    front->setLinkCoordinator(QVariant());
    // The link's screen comes up over the list itself: the form, editor or entry open before it close.
    if (m_form->isOpen())
        m_form->cancel();
    m_entry->close();
    const KVQTLListType tab = link.storeLogsLinkingTab();
    m_deps.model->setSelectedTab(tab);
    std::shared_ptr<KVQTLModel> model = m_deps.model;
    const std::int64_t entryId = *link.objectId;
    return m_request->run([model, entryId, tab] { return linkedEntry(model, entryId, tab); },
        [this, link](const std::optional<StoreLogItem> &found) {
            // Set whether or not the entry was found, so that links arriving later are followed
            // straight from frontInfoChanged.
            m_loaded = true;
            showLoadState();
            rebuildRows();
            if (found) {
                m_entry->show(*found, link);
                return;
            }
            const bool replyLink = link.action == DeepLinkingModule::dailyLogReplied
                || link.action == DeepLinkingModule::staffJournalReplied;
            m_alerts->present(
                KVErrorAlertControllerFactory::errorAlertControllerWithTitle(localized("Item no longer available"),
                    localized(replyLink ? "Reply has been deleted" : "Entry has been deleted")));
            // The list still shows its day.
            load(KVDataCacheRefreshPolicy::ifExpired);
        });
}

// Runs once at start and again whenever the front changes. The unique connection keeps a second
// run with the same front from calling frontInfoChanged twice per signal.
void StoreLogListViewController::watchFront()
{
    if (RevealFrontViewController *front = revealFrontViewController())
        connect(front, &RevealFrontViewController::moduleInfoChanged, this,
            &StoreLogListViewController::frontInfoChanged, Qt::UniqueConnection);
}

void StoreLogListViewController::frontInfoChanged()
{
    // Before the first load a link is left where it is; the callback of the running load picks it
    // up through followPendingLink.
    if (m_loaded)
        followPendingLink();
}

void StoreLogListViewController::refreshControlAction()
{
    reload();
}

void StoreLogListViewController::didStoreChangedNotification(const Notification &notification)
{
    // The base class handles the store change before the new load is started.
    KVModuleMasterViewController::didStoreChangedNotification(notification);
    refreshControlAction();
}

void StoreLogListViewController::reload()
{
    load(KVDataCacheRefreshPolicy::always);
}

void StoreLogListViewController::load(KVDataCacheRefreshPolicy policy)
{
    // Uses the day the model was last asked for, so a refresh keeps the days on screen instead of
    // jumping back to today.
    loadDay(policy, m_deps.model->requestDateLoad());
}

void StoreLogListViewController::loadDay(KVDataCacheRefreshPolicy policy, Instant day)
{
    std::shared_ptr<KVQTLModel> model = m_deps.model;
    // The task gets its own shared pointer to the model and does not reach through this screen for
    // it.
    m_request->run([model, policy, day] { return fromOlderRoad(model->loadData(policy, day)); },
        [this](const KVQTLDayLoad &) {
            // Must come before showLoadState: showsLoadError answers false while this flag is
            // unset, so the banner would stay closed after a first load that left an error.
            m_loaded = true;
            showLoadState();
            // The tablet's detail beside the list shows nothing until a row of the new list is chosen.
            if (m_deps.isPad)
                m_entry->close();
            rebuildRows();
            // A link handed to the front while the list loaded.
            followPendingLink();
        });
}

QString StoreLogListViewController::filterAllTitle()
{
    return localized("ShowAllEntries");
}

QString StoreLogListViewController::filterUnreadTitle()
{
    return localized("ShowUnreadEntries");
}

void StoreLogListViewController::openFilterMenu()
{
    m_filterMenuOpen = true;
    Q_EMIT listChanged();
}

void StoreLogListViewController::closeFilterMenu()
{
    m_filterMenuOpen = false;
    Q_EMIT listChanged();
}

void StoreLogListViewController::chooseFilter(int type)
{
    m_filterMenuOpen = false;
    // The range is checked before the cast to unsigned. A value such as 2, or the filter already
    // in use, changes no rows but still closes the menu.
    if ((type == 0 || type == 1) && unsigned(type) != m_deps.model->filterType()) {
        m_deps.model->setFilterType(unsigned(type));
        rebuildRows();
    }
    Q_EMIT listChanged();
}

void StoreLogListViewController::compose()
{
    // The menu offers only the journals the user may write in (one entry when only one is permitted).
    if (m_deps.isPad) {
        // availableTab is 0 for daily logs only, 1 for the staff journal only and 2 for both. So 2
        // passes both tests below and gives two titles, while 0 gives just the daily logs.
        const unsigned available = m_deps.model->availableTab();
        QStringList titles;
        if (available != 1)
            titles << dailyLogsTitle();
        if (available != 0)
            titles << staffJournalTitle();
        // Picked by its title, so a menu of one journal waits for its tap too.
        m_composeMenu.configureDataSource(titles, [this](PopoverMenuController *, int, const QString &title) {
            // A title that matches neither journal becomes -1, which openNewEntry turns down after
            // closing the menu.
            openNewEntry(title == dailyLogsTitle() ? 0 : title == staffJournalTitle() ? 1 : -1);
        });
    }
    m_composeMenuOpen = true;
    Q_EMIT listChanged();
}

void StoreLogListViewController::closeComposeMenu()
{
    m_composeMenuOpen = false;
    Q_EMIT listChanged();
}

void StoreLogListViewController::openNewEntry(int listType)
{
    // Closed before the checks, so a refused choice does not leave the menu standing open.
    m_composeMenuOpen = false;
    Q_EMIT listChanged();
    const unsigned available = m_deps.model->availableTab();
    // The permission is checked again here because the view can call this method directly. With
    // availableTab 0, list type 1 is refused; with 2, both 0 and 1 pass.
    if ((listType != 0 && listType != 1) || (available != 2 && unsigned(listType) != available))
        return;
    m_form->openNewEntry(listType);
}

QDateTime StoreLogListViewController::pickerDate(int purpose) const
{
    switch (purpose) {
    case SearchStart:
        return m_search->startDate();
    case SearchEnd:
        return m_search->endDate();
    case EntryDay:
        return m_form->pickerDate();
    default:
        // ListDay and unknown purposes land here: the last day of the list, converted to its store
        // day before it becomes a picker date.
        return storelogs::pickerDate(storelogs::storeDay(*m_deps.model, m_deps.model->requestDateLoad()));
    }
}

QDateTime StoreLogListViewController::pickerToday(int purpose) const
{
    switch (purpose) {
    case SearchStart:
    case SearchEnd:
        return m_search->pickerToday();
    case EntryDay:
        return m_form->pickerToday();
    default:
        return storelogs::pickerDate(storelogs::storeDay(*m_deps.model, m_deps.model->headerToday()));
    }
}

void StoreLogListViewController::pickDay(int purpose, const QDateTime &picked)
{
    switch (purpose) {
    case SearchStart:
        m_search->setStart(picked);
        break;
    case SearchEnd:
        m_search->setEnd(picked);
        break;
    case EntryDay:
        m_form->chooseDate(picked);
        break;
    default:
        chooseDay(picked);
    }
}

void StoreLogListViewController::chooseDay(const QDateTime &picked)
{
    // The picker hands back the day's midnight on the device: its calendar day is the store day meant.
    const QDate day = picked.date();
    // An empty or invalid answer from the picker leaves the list as it is.
    if (!day.isValid())
        return;
    std::shared_ptr<KVQTLModel> model = m_deps.model;
    // The calendar day is turned into the instant at which that store day begins, since the model
    // loads by instant.
    const Instant start = storelogs::storeDayStart(*m_deps.model, day);
    m_request->run([model, start] { return fromOlderRoad(model->loadDataForChosenDate(start)); },
        [this](const KVQTLDayLoad &) {
            m_loaded = true;
            showLoadState();
            // Unlike loadDay, this closes the entry on a phone too, because the user has moved to
            // other days.
            m_entry->close();
            rebuildRows();
        });
}

QString StoreLogListViewController::dailyLogsBadge() const
{
    return KVQTLHelper::badgeText(m_deps.model->unreadCountDailyLogs());
}

QString StoreLogListViewController::staffJournalBadge() const
{
    return KVQTLHelper::badgeText(m_deps.model->unreadCountStaffJournal());
}

bool StoreLogListViewController::showsLoadError() const
{
    // Stale data counts as an error as well as a failed load. Before the first result there is
    // nothing to judge, so the answer is false.
    return m_loaded && (m_deps.model->isDataStale() || m_deps.model->dataLoadError());
}

void StoreLogListViewController::showLoadState()
{
    const std::optional<Instant> loadDate = m_deps.model->dataLoadDate();
    // Without a load date the previous "last updated" text is kept.
    if (loadDate)
        updateLastUpdated(QDateTime::fromMSecsSinceEpoch(qint64(loadDate->toUDate())));
    // The banner dates the last good load, so the user knows how old the list is.
    showLoadDataErrorBanner(&m_loadDataErrorView, loadDate, showsLoadError());
}

void StoreLogListViewController::selectTab(int tab)
{
    // Any value other than 1 means the daily log. Choosing the tab already shown does nothing, so
    // an open entry stays open.
    const auto wanted = tab == 1 ? KVQTLListType::staffJournal : KVQTLListType::dailyLog;
    if (wanted == m_deps.model->selectedTab())
        return;
    m_deps.model->setSelectedTab(wanted);
    m_entry->close();
    rebuildRows();
}

void StoreLogListViewController::rebuildRows()
{
    const KVQTLModel &model = *m_deps.model;
    const KVIndexPathDataModel &source = model.dataSource();
    const KVDateTimeFormatter &formatter = model.entryLogDateFormatter();
    const QString todayText = formatter.stringFromDate(model.headerToday());
    // While searching, the category searched decides the wording for empty lists, whatever tab
    // lies beneath.
    const bool staffList
        = (model.isSearchMode() ? model.searchCategory() : model.selectedTab()) == KVQTLListType::staffJournal;

    QList<StoreLogListRow> rows;
    // Counts items across sections and skips headers, which makes it the position openRow looks up
    // in the model's flat item list. With sections of 2 and 3 items, the second section's first
    // row has index 2.
    int index = 0;
    for (int s = 0; s < source.numberOfSections(); ++s) {
        const QString title = source.sectionTitleForSection(s);
        if (!title.isEmpty()) {
            StoreLogListRow header;
            header.kind = StoreLogListRow::Header;
            header.title = title;
            header.today = title == todayText;
            // The prefixes h, m and p keep the keys of headers, the empty-list row and empty-day
            // rows apart, even when a header and an empty day share one title.
            header.key = QStringLiteral("h") + title;
            rows.push_back(header);
        }
        for (int r = 0; r < source.numberOfRowsInSection(s); ++r, ++index) {
            const StoreLogItem &item = *source.itemAtIndexPath({s, r});
            const auto &entry = storeLogBase(item);
            StoreLogListRow row;
            row.index = index;
            // An item with neither date stands for a list that is empty as a whole. This test must
            // come first, as such an item would also match the empty-day test below.
            if (!entry.logDate && !entry.createDate) {
                row.kind = StoreLogListRow::EmptyList;
                // A search names the text searched for; otherwise the message gives the first and
                // last day requested.
                row.title = model.isSearchMode()
                    ? localized("SearchResultsNoneLabelWithFormat").arg(m_search->searchedText())
                    : localized(staffList ? "QTLNoStaffJournals" : "QTLNoDailyLogs")
                          .arg(KVDateTimeFormatter::initMonthDayYearServerTimeZone().stringFromDate(
                                   model.requestStartDateLoad()),
                              KVDateTimeFormatter::initMonthDayYearServerTimeZone().stringFromDate(
                                  model.requestDateLoad()));
                row.key = QStringLiteral("m");
            } else if (!entry.logId || !entry.createDate) {
                // A dated item without an id or creation date is the placeholder of a day with no
                // entries. Its text depends on the filter, because a day may have entries that are
                // all read.
                row.kind = StoreLogListRow::EmptyDay;
                row.title = model.filterType() == 1 ? localized("No unread entries") : localized("No entries");
                row.key = QStringLiteral("p") + title;
            } else {
                row.kind = StoreLogListRow::Entry;
                if (const auto *daily = std::get_if<older::DailyLogEntryDTO>(&item)) {
                    // The title falls back to the subject, and to an empty string when both are
                    // absent.
                    row.title = daily->title.value_or(daily->subject.value_or(QString()));
                    row.subtitle = daily->subject.value_or(QString());
                    row.detail = daily->issue.value_or(QString());
                } else if (const auto *staff = std::get_if<older::StaffJournalEntryDTO>(&item)) {
                    row.title = staff->employee.value_or(QString());
                    row.subtitle = storelogs::joined({staff->translatedEvaluationType(), staff->translatedTopic()});
                    row.detail = staff->translatedAction().value_or(QString());
                }
                row.message = entry.message.value_or(QString());
                row.author = entry.author.value_or(QString());
                row.priorityMarks = KVQTLHelper::priorityMarks(entry.priorityType);
                row.priorityName = KVQTLHelper::priorityName(entry.priorityType);
                row.priorityColor = KVQTLHelper::priorityColor(entry.priorityType);
                row.priorityText = KVQTLHelper::priorityText(entry.priorityType);
                row.time = storelogs::timeText(model, entry.createDate);
                row.date = storelogs::dateText(model, entry.createDate);
                row.subscribed = entry.subscribed.value_or(false);
                row.repliesText = KVQTLHelper::countText(entry.numReplies.value_or(0), "Reply", "Replies");
                row.viewsText = KVQTLHelper::countText(entry.numViews.value_or(0), "View", "Views");
                // A missing read flag counts as unread.
                row.unread = !entry.read.value_or(false);
                // Requires at least one reply: an entry with 0 replies and no readAllReplies flag
                // is not marked.
                row.repliesUnread = !entry.readAllReplies.value_or(false) && entry.numReplies.value_or(0) >= 1;
                row.hasPhoto = entry.numberOfAttachments() != 0;
                // Built by the same function as selectedKey, so the view can find the selected row
                // by comparing keys.
                row.key = storelogs::itemKey(item);
            }
            rows.push_back(row);
        }
    }
    m_rows.setItems(std::move(rows));
    // Sent after the new rows are in place; tab, badge, filter and error properties share this one
    // signal.
    Q_EMIT listChanged();
}

void StoreLogListViewController::openRow(int index)
{
    const auto &items = m_deps.model->dataSource().items();
    // The view may hold an index from before a rebuild, so it is checked against the current
    // items. The negative test comes before the cast, which would turn -1 into a huge number.
    if (index < 0 || std::size_t(index) >= items.size())
        return;
    const StoreLogItem &item = items[std::size_t(index)];
    // Placeholder rows have an index too, but no id to open.
    if (!storeLogBase(item).logId || !KVQTLModel::journalOf(item)) {
        // A day without entries: the tablet's detail beside the list shows nothing; a phone opens nothing.
        if (m_deps.isPad)
            m_entry->close();
        return;
    }
    m_entry->show(item);
}

QString StoreLogListViewController::selectedKey() const
{
    // On a phone, or with no entry shown, the key is empty and no row is highlighted.
    const auto &shown = m_entry->entry();
    return m_deps.isPad && shown ? storelogs::itemKey(*shown) : QString();
}

} // namespace kv
