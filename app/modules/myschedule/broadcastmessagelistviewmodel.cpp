#include "broadcastmessagelistviewmodel.h"

#include "myscheduleaction.h"
#include "myschedulecoordinator.h"
#include "myschedulestore.h"

#include "shell/appmanager/kvappmanager.h"
#include "shell/client/clientservice.h"
#include "shell/registry/registry.h"

#include "dto/broadcast/broadcastmessagedto.h"

#include "dto/calendar/storecalendar.h"
#include "dto/calendar/storeformatters.h"
#include "foundation/dateformatter.h"

#include <QCoro/QCoroTask>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace kv {

namespace broadcastlist {

// The seen mark only ever moves forward: it is sent when the server's own mark is older (or does not read),
// and the bus hears of it only once the server has it.
QCoro::Task<void> sendLastSeen(
    std::shared_ptr<ClientServiceProtocol> service, std::shared_ptr<MyScheduleStoreProtocol> store, Instant seen)
{
    try {
        auto load = service->getBroadcastMessagesLastSeen();
        const BroadcastMessagesLastSeenDTO current = co_await std::move(load);
        if (const auto held = current.lastSeenDate(); held && !(seen > *held))
            co_return;
    } catch (...) {
        // Without the server's mark nothing shows the new one is later.
        co_return;
    }
    // The form the server's messages and last-seen answers are read in.
    const QString text = iso8601DateTime().string(seen);
    try {
        auto send = service->setBroadcastMessagesLastSeen(text);
        co_await std::move(send);
    } catch (...) {
        co_return;
    }
    store->send(MyScheduleAction::broadcastMessagesLastSeenUpdated(seen));
}

} // namespace broadcastlist

struct BroadcastMessageListModel::Rows {
    std::vector<BroadcastMessageDTO> messages;
    std::vector<QString> dateTexts;
};

struct BroadcastMessageListViewModel::Messages {
    std::vector<BroadcastMessageDTO> list;
};

BroadcastMessageListModel::BroadcastMessageListModel(
    std::vector<BroadcastMessageDTO> messages, const QString &storeTimeZone, QObject *parent)
    : QAbstractListModel(parent), d(std::make_unique<Rows>())
{
    d->messages = std::move(messages);
    DateFormatOptions options;
    options.locale = u"en_US_POSIX"_s;
    DateFormatter formatter = DateFormatter::withPattern(u"MMM d, h:mm a"_s, options);
    formatter.setCalendar(clientCalendar(storeTimeZone));
    d->dateTexts.reserve(d->messages.size());
    for (const BroadcastMessageDTO &message : d->messages)
        d->dateTexts.push_back(formatter.string(message.createdDate()));
}

BroadcastMessageListModel::~BroadcastMessageListModel() = default;

int BroadcastMessageListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(d->messages.size());
}

QVariant BroadcastMessageListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const auto row = std::size_t(index.row());
    const BroadcastMessageDTO &message = d->messages[row];
    switch (role) {
    case TitleRole:
        return message.title;
    case MessageRole:
        return message.message;
    case DateTextRole:
        return d->dateTexts[row];
    case IsWarningRole:
        return message.type == BroadcastMessageDTO::TypeDTO::warning;
    default:
        return {};
    }
}

QHash<int, QByteArray> BroadcastMessageListModel::roleNames() const
{
    return {{TitleRole, "title"}, {MessageRole, "message"}, {DateTextRole, "dateText"}, {IsWarningRole, "isWarning"}};
}

BroadcastMessageListViewModel::BroadcastMessageListViewModel(
    std::vector<BroadcastMessageDTO> messages, Dependencies deps, QObject *parent)
    : ViewController(parent)
    , m_messages(std::make_unique<Messages>(Messages{std::move(messages)}))
    , m_deps(std::move(deps))
    , m_model(new BroadcastMessageListModel(m_messages->list, m_deps.storeTimeZone, this))
{
    Q_ASSERT(m_deps.service);
    Q_ASSERT(m_deps.store);
}

BroadcastMessageListViewModel::~BroadcastMessageListViewModel() = default;

bool BroadcastMessageListViewModel::isEmpty() const
{
    return m_messages->list.empty();
}

void BroadcastMessageListViewModel::viewDidAppear()
{
    if (m_deps.trackScreen)
        m_deps.trackScreen(u"Schedule Broadcast Screen"_s);
    (void)markSeen();
}

QCoro::Task<void> BroadcastMessageListViewModel::markSeen()
{
    if (m_messages->list.empty())
        return []() -> QCoro::Task<void> { co_return; }();
    return broadcastlist::sendLastSeen(m_deps.service, m_deps.store, m_messages->list.front().createdDate());
}

void BroadcastMessageListViewModel::dismiss()
{
    if (m_deps.dismissed) {
        m_deps.dismissed();
        return;
    }
    if (const auto coordinator = m_deps.coordinator.lock())
        coordinator->dismissModal();
}

std::function<void(const QString &)> broadcastScreenTracker(Registry &registry)
{
    const std::weak_ptr<KVAppManager> manager = registry.resolve<KVAppManager>();
    return [manager](const QString &screenName) {
        if (const auto current = manager.lock())
            current->gaTrackScreen(screenName);
    };
}

} // namespace kv
