/*
 * Offers a fixed list of broadcast messages to a view through a list model and, when the screen
 * appears, reports the first message's creation date as last seen. The report goes to the server
 * and, only if that succeeds, on to the store as an action. Closing the screen goes through a
 * callback or, without one, the coordinator.
 */
#include "broadcastmessagelistviewmodel.h"

#include "myscheduleaction.h"
#include "myschedulecoordinator.h"
#include "myschedulestore.h"

#include "shell/appmanager/kvappmanager.h"
#include "shell/client/clientservice.h"
#include "shell/registry/registry.h"

#include "dto/broadcast/broadcastmessagedto.h"

#include "dto/calendar/storeformatters.h"

#include <QCoro/QCoroTask>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace kv {

namespace broadcastlist {

// The bus hears of the new mark only once the server has it; a failed request is dropped, so the same
// messages count as new at the next look.
QCoro::Task<void> sendLastSeen(
    std::shared_ptr<ClientServiceProtocol> service, std::shared_ptr<MyScheduleStoreProtocol> store, Instant seen)
{
    // The form the server's messages and last-seen answers are read in, at offset zero.
    const QString text = iso8601DateTime().string(seen);
    try {
        // Both pointers are taken by value, so the coroutine keeps the service and the store alive
        // across the wait, even if the screen closes meanwhile.
        auto send = service->setBroadcastMessagesLastSeen(text);
        co_await std::move(send);
    } catch (...) {
        co_return;
    }
    store->send(MyScheduleAction::broadcastMessagesLastSeenUpdated(seen));
}

} // namespace broadcastlist

// Complete only in this file, so the destructor that frees it through the unique_ptr has to be
// defined here, below it.
struct BroadcastMessageListModel::Rows {
    std::vector<BroadcastMessageDTO> messages;
};

struct BroadcastMessageListViewModel::Messages {
    std::vector<BroadcastMessageDTO> list;
};

BroadcastMessageListModel::BroadcastMessageListModel(std::vector<BroadcastMessageDTO> messages, QObject *parent)
    : QAbstractListModel(parent), d(std::make_unique<Rows>())
{
    d->messages = std::move(messages);
}

BroadcastMessageListModel::~BroadcastMessageListModel() = default;

int BroadcastMessageListModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is itself a row and has no children.
    return parent.isValid() ? 0 : int(d->messages.size());
}

QVariant BroadcastMessageListModel::data(const QModelIndex &index, int role) const
{
    // Also turns away a row past the end or an index of another model, which keeps the subscript
    // below in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const auto row = std::size_t(index.row());
    const BroadcastMessageDTO &message = d->messages[row];
    switch (role) {
    case TitleRole:
        return message.title;
    case MessageRole:
        return message.message;
    case IsWarningRole:
        return message.type == BroadcastMessageDTO::TypeDTO::warning;
    default:
        return {};
    }
}

QHash<int, QByteArray> BroadcastMessageListModel::roleNames() const
{
    return {{TitleRole, "title"}, {MessageRole, "message"}, {IsWarningRole, "isWarning"}};
}

// The model gets its own copy of the list, read out of m_messages, so m_messages has to be
// initialised before m_model.
BroadcastMessageListViewModel::BroadcastMessageListViewModel(
    std::vector<BroadcastMessageDTO> messages, Dependencies deps, QObject *parent)
    : ViewController(parent)
    , m_messages(std::make_unique<Messages>(Messages{std::move(messages)}))
    , m_deps(std::move(deps))
    , m_model(new BroadcastMessageListModel(m_messages->list, this))
{
    Q_ASSERT(m_deps.service);
    Q_ASSERT(m_deps.store);
}

BroadcastMessageListViewModel::~BroadcastMessageListViewModel() = default;

// The task of markSeen() is dropped on purpose: a QCoro task starts when called, so the request
// goes out without anyone awaiting it.
void BroadcastMessageListViewModel::viewDidAppear()
{
    if (m_deps.trackScreen)
        m_deps.trackScreen(u"Schedule Broadcast Screen"_s);
    (void)markSeen();
}

QCoro::Task<void> BroadcastMessageListViewModel::markSeen()
{
    // An empty list has no front(); the caller gets a task that does nothing, and neither server
    // nor store hears of it.
    if (m_messages->list.empty())
        return []() -> QCoro::Task<void> { co_return; }();
    // One date stands for the whole list, and nothing here sorts it: messages of 10:00, 9:00 and
    // 8:00, in that order, send 10:00.
    return broadcastlist::sendLastSeen(m_deps.service, m_deps.store, m_messages->list.front().createdDate());
}

void BroadcastMessageListViewModel::dismiss()
{
    // The callback replaces the coordinator's dismissal rather than adding to it. With no callback
    // and the coordinator gone, nothing happens.
    if (m_deps.dismissed) {
        m_deps.dismissed();
        return;
    }
    if (const auto coordinator = m_deps.coordinator.lock())
        coordinator->dismissModal();
}

// Looks the manager up once and holds it weakly, so a tracker kept by a screen doesn't prolong its
// life; calls after it is gone do nothing.
std::function<void(const QString &)> broadcastScreenTracker(Registry &registry)
{
    const std::weak_ptr<KVAppManager> manager = registry.resolve<KVAppManager>();
    return [manager](const QString &screenName) {
        if (const auto current = manager.lock())
            current->gaTrackScreen(screenName);
    };
}

} // namespace kv
