/*
 * Keeps the store's contact cards and turns them into the rows the list shows. Cards come from the
 * cache through load() into m_cards, and rebuild() derives m_display and m_rows from them, the
 * search text and the marked id, so a change to one of these has to be followed by rebuild(). A
 * finished load also picks a first card and sends the displayed cards over the bus, which in turn
 * reports additions, edits and deletions to onAction(). Requests made during a running load
 * collapse into one follow-up load.
 */
#include "contactsviewmodel.h"

#include "contactscoordinator.h"
#include "contactslist.h"
#include "contactsstore.h"

#include "foundation/localized.h"
#include "reachability/reachabilitybridge.h"

#include "mobilecore/cachelayers/contactscachelayerprotocol.h"
#include "dto/account/kvperm.h"
#include "mobilecore/session/authorizationprotocol.h"
#include "mobilecore/util/analyticslogger.h"
#include "uicomponents/alerts/alertpresenter.h"

#include <QCoro/QCoroTask>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kv {

// Outside the anonymous namespace: coroutine frames of a unity unit hold no file-local types.
namespace contactsview {

// The shared pointer is taken by value, so the coroutine frame keeps the cache alive until the
// load ends.
QCoro::Task<std::vector<ContactDTO>> loadTask(std::shared_ptr<ContactsCacheLayerProtocol> cache, RefreshPolicy policy)
{
    auto load = cache->getContacts(policy);
    auto cards = co_await std::move(load);
    co_return cards;
}

} // namespace contactsview

ContactsViewModel::ContactsViewModel(Dependencies deps, QObject *parent)
    : KVModuleViewController(parent)
    , m_deps(std::move(deps))
    , m_alerts(new AlertPresenter(this))
    , m_load(this, m_alerts)
{
    setModuleTitle(localized("Contacts"));
    readLastUpdated();
    // Queued, so an action is handled from the event loop and not inside the sender's call. The
    // listed action that load() sends itself therefore cannot re-enter its callback.
    if (m_deps.store)
        connect(
            m_deps.store, &ContactsStoreProtocol::actionSent, this, &ContactsViewModel::onAction, Qt::QueuedConnection);
    if (m_deps.reachability)
        connect(m_deps.reachability.data(), &ReachabilityBridge::isReachableAssigned, this,
            &ContactsViewModel::reachableChanged, Qt::QueuedConnection);
    m_activity.setSpinner(m_deps.spinner);
    connect(&m_load, &ScreenRequest::busyChanged, this, [this] { m_activity.setShown(m_load.isBusy()); });
}

ContactsViewModel::~ContactsViewModel() = default;

void ContactsViewModel::setCoordinator(ContactsCoordinator *coordinator)
{
    m_coordinator = coordinator;
    // On a tablet the details stand beside the list, so closing them is no new showing of it.
    if (!coordinator || m_deps.isPad)
        return;
    // A phone's list shows again once the details over it close, and does what it does each time it shows.
    // Queued: a deletion the bus carried meanwhile reaches the list first, so the load cannot bring it back.
    connect(coordinator, &ContactsCoordinator::detailChanged, this, [this] {
        const bool over = m_coordinator && m_coordinator->detail();
        // Only the step from open to closed counts: going from one card's details to another keeps
        // `over` true and reloads nothing.
        if (std::exchange(m_detailOverList, over) && !over)
            QMetaObject::invokeMethod(this, &ContactsViewModel::listShown, Qt::QueuedConnection);
    });
}

ContactsCoordinator *ContactsViewModel::coordinator() const
{
    return m_coordinator;
}

bool ContactsViewModel::isReachable() const
{
    // Without a bridge the network counts as reachable, so the no-connection bar stays away.
    return !m_deps.reachability || m_deps.reachability->isReachable();
}

void ContactsViewModel::viewDidLoad()
{
    KVModuleViewController::viewDidLoad();
    setModuleTitle(localized("Contacts"));
}

void ContactsViewModel::viewWillAppear()
{
    KVModuleViewController::viewWillAppear();
    listShown();
}

void ContactsViewModel::listShown()
{
    // Logged once per view model, however often the list shows.
    if (m_deps.logger && !std::exchange(m_pageViewLogged, true))
        m_deps.logger->log(AnalyticsEvent::pageViewed, {{AnalyticsProperty::pageName, u"Contacts"_s}});
    clearSelection();
    load(1);
}

void ContactsViewModel::refreshControlAction()
{
    load(0);
}

void ContactsViewModel::didStoreChangedNotification(const Notification &)
{
    // The old store's cards go at once; the new store's come from the server.
    m_cards.reset();
    // Must be emptied too: load() picks a first card only while there is none, so the new store's
    // list would otherwise get no automatic choice.
    m_autoSelected.reset();
    m_selected.reset();
    rebuild();
    load(0);
}

void ContactsViewModel::readLastUpdated()
{
    const auto date = m_deps.cache ? m_deps.cache->getContactsLastUpdatedDate() : std::nullopt;
    m_lastUpdated = date.value_or(QDateTime());
}

void ContactsViewModel::load(int policy)
{
    if (!m_deps.cache)
        return;
    const auto cache = m_deps.cache;
    // Only 0 forces the server; every other value allows the cache file.
    const auto refresh = policy == 0 ? RefreshPolicy::reload : RefreshPolicy::useCache;
    const bool started = m_load.run([cache, refresh] { return contactsview::loadTask(cache, refresh); },
        [this](const std::vector<ContactDTO> &cards) {
            m_cards = cards;
            // Read before rebuild(), whose listChanged is also the notification for the
            // last-updated date.
            readLastUpdated();
            rebuild();
            // Needs the m_display just rebuilt. An earlier choice survives later loads, while an
            // empty list leaves none, so the next load tries again.
            if (!m_autoSelected)
                setAutoSelected(m_display.empty() ? std::nullopt : std::optional<ContactDTO>(m_display.front()));
            // The bus gets the cards as displayed, so a search in force narrows them.
            if (m_deps.store)
                m_deps.store->send(ContactCrudAction::listed(m_display));
            Q_EMIT loadFinished();
            // -1 means nothing waits. If 1 and then 0 are asked for during a load, the pending
            // value goes from -1 to 1 to min(1, 0) = 0, and a single server load follows. It is
            // cleared before load() is called, which may set it again.
            if (const int pending = std::exchange(m_pendingPolicy, -1); pending >= 0)
                load(pending);
        },
        // A failed load keeps the cards shown; the alert says why.
        [this](const std::exception_ptr &) {
            Q_EMIT loadFinished();
            // A waiting request runs after a failure as well, or it would be lost.
            if (const int pending = std::exchange(m_pendingPolicy, -1); pending >= 0)
                load(pending);
        });
    // A load asked for while one runs follows it, from the server when either asked for that.
    if (!started)
        m_pendingPolicy = m_pendingPolicy < 0 ? policy : std::min(m_pendingPolicy, policy);
}

void ContactsViewModel::onAction(const ContactCrudAction &action)
{
    switch (action.kind) {
    case ContactCrudAction::Kind::get:
        break;
    case ContactCrudAction::Kind::remove:
        removeContact(action.id);
        break;
    case ContactCrudAction::Kind::add:
    case ContactCrudAction::Kind::edit:
        // The server is asked because the cache file may still hold the cards from before the
        // change.
        load(0);
        break;
    }
}

void ContactsViewModel::removeContact(std::int64_t id)
{
    if (!m_cards)
        return;
    const auto found
        = std::find_if(m_cards->begin(), m_cards->end(), [id](const ContactDTO &card) { return card.id == id; });
    // An unknown id, such as a deletion reported twice, ends here and leaves the cache untouched.
    if (found == m_cards->end())
        return;
    m_cards->erase(found);
    // The next load that may use its cache file asks the server.
    if (m_deps.cache)
        m_deps.cache->purgeAll();
    rebuild();
    // Whichever card went, the first one displayed becomes the automatic choice; on a tablet its
    // details open too.
    setAutoSelected(m_display.empty() ? std::nullopt : std::optional<ContactDTO>(m_display.front()));
}

void ContactsViewModel::setAutoSelected(std::optional<ContactDTO> card)
{
    m_autoSelected = std::move(card);
    // A tablet shows it in the details column without a tap; a phone waits for one.
    if (!m_deps.isPad || !m_autoSelected)
        return;
    // Marked before rebuild(), which writes the mark into the rows.
    m_selected = m_autoSelected->id;
    rebuild();
    if (m_coordinator)
        m_coordinator->showDetail(*m_autoSelected);
}

void ContactsViewModel::select(const QString &id)
{
    if (const auto wanted = qmlid::parse(id))
        select(*wanted);
}

void ContactsViewModel::select(std::int64_t wanted)
{
    // Searches the displayed cards only, so a card hidden by the search text cannot be selected.
    const auto found = std::find_if(
        m_display.begin(), m_display.end(), [wanted](const ContactDTO &card) { return card.id == wanted; });
    if (found == m_display.end())
        return;
    // A copy, because rebuild() replaces m_display and leaves `found` dangling before the details
    // open.
    const ContactDTO card = *found;
    m_selected = card.id;
    rebuild();
    if (m_coordinator)
        m_coordinator->showDetail(card);
}

bool ContactsViewModel::canCreate() const
{
    // Without an authorization object nobody may create.
    return m_deps.auth && m_deps.auth->hasEmployeePermission(KV_PERM::editContacts);
}

void ContactsViewModel::beginCreate()
{
    if (canCreate() && m_coordinator)
        m_coordinator->showCreateContactView();
}

void ContactsViewModel::clearSelection()
{
    if (!m_selected)
        return;
    m_selected.reset();
    rebuild();
}

void ContactsViewModel::setSearchString(const QString &text)
{
    // An unchanged text stops here, so listChanged does not fire again for a value written back by
    // a binding.
    if (text == m_search)
        return;
    m_search = text;
    rebuild();
}

void ContactsViewModel::rebuild()
{
    // Before the first load and after a store switch there are no cards, which gives an empty
    // list.
    m_display = m_cards ? contactsDisplayList(*m_cards, m_search) : std::vector<ContactDTO>();
    QList<ContactRow> rows;
    // An empty m_selected equals no id, so no row is marked then.
    for (const ContactDTO &card : m_display)
        rows.append({card.id, card.displayText(), m_selected == card.id});
    m_rows.setItems(std::move(rows));
    Q_EMIT listChanged();
}

} // namespace kv
