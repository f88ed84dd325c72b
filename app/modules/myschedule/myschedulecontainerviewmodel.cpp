/*
 * Feeds the frame around the schedule screens: the Zanto banner, the message bell and the unread
 * banner. Each showing runs reload(), which fetches the banner configuration and then the messages
 * with their last-seen date; the results come back through the apply functions, which store them
 * in State and emit the change signals. Texts and visibility are worked out from State when asked
 * for. Notifications and store actions enter through the same functions, so the last answer to
 * arrive wins. The loads hold a QPointer to the model and test it after each wait, as the model
 * may be gone by then.
 */
#include "myschedulecontainerviewmodel.h"

#include "broadcastmessagesbannerviewmodel.h"
#include "myscheduleaction.h"
#include "myschedulecoordinator.h"
#include "myschedulestore.h"
#include "zantoofferservice.h"

#include "shell/client/clientservice.h"

#include "pay/zantobanner.h"
#include "pay/zantodetail.h"

#include "dto/account/zantoorganizationconfigdto.h"
#include "dto/broadcast/broadcastmessagedto.h"

#include "foundation/localized.h"
#include "mobilecore/cache/refreshpolicy.h"
#include "mobilecore/util/notificationcenter.h"
#include "reachability/reachabilitybridge.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <algorithm>
#include <tuple>

using namespace Qt::StringLiterals;

namespace kv {

// Outside the anonymous namespace: their coroutine frames must not hold file-local types.
namespace containerloads {

QCoro::Task<void> loadZantoConfig(
    QPointer<MyScheduleContainerViewModel> model, std::shared_ptr<ZantoServiceProtocol> service)
{
    std::optional<ZantoOrganizationConfigDTO> config;
    try {
        // Always from the server: the cache file may hold an offer that has ended.
        auto load = service->fetchZantoBannerInfo(RefreshPolicy(0));
        std::optional<ZantoOrganizationConfigDTO> loaded = co_await std::move(load);
        config = std::move(loaded);
    } catch (...) {
        // A failed load counts as no configuration, which hides the banner instead of leaving an
        // old offer on show.
        config.reset();
    }
    if (model)
        model->applyZantoConfig(std::move(config));
}

QCoro::Task<void> loadBroadcastMessages(
    QPointer<MyScheduleContainerViewModel> model, std::shared_ptr<ClientServiceProtocol> service)
{
    std::vector<BroadcastMessageDTO> messages;
    try {
        auto load = service->getBroadcastMessages();
        std::vector<BroadcastMessageDTO> loaded = co_await std::move(load);
        messages = std::move(loaded);
    } catch (...) {
        messages.clear();
    }
    if (!model)
        co_return;
    // Applied before the last-seen date is asked for, so the bell need not wait for the second
    // request or depend on its success.
    model->applyMessages(std::move(messages));

    std::optional<Instant> lastSeen;
    try {
        auto load = service->getBroadcastMessagesLastSeen();
        const BroadcastMessagesLastSeenDTO loaded = co_await std::move(load);
        lastSeen = loaded.lastSeenDate();
    } catch (...) {
        // Without a date no message counts as unread, so a failure here hides the unread banner
        // but leaves the bell.
        lastSeen.reset();
    }
    if (model)
        model->applyLastSeenDate(lastSeen);
}

// Runs the two loads one after the other. Both catch their own request errors, so a failed banner
// request does not keep the messages from loading.
QCoro::Task<void> reloadContainer(QPointer<MyScheduleContainerViewModel> model)
{
    if (!model)
        co_return;
    auto zanto = model->fetchZantoConfig();
    co_await std::move(zanto);
    if (!model)
        co_return;
    auto messages = model->fetchBroadcastMessages();
    co_await std::move(messages);
}

} // namespace containerloads

struct MyScheduleContainerViewModel::State {
    std::optional<ZantoOrganizationConfigDTO> zantoConfig;
    // Made when the configuration arrives, not on every redraw.
    ZantoBannerContent zantoBanner;
    std::vector<BroadcastMessageDTO> messages;
    std::optional<Instant> lastSeenDate;
};

MyScheduleContainerViewModel::MyScheduleContainerViewModel(Dependencies dependencies, QObject *parent)
    : ViewController(parent), m_deps(std::move(dependencies)), d(std::make_unique<State>())
{
    // These three are required. The bridge, the notification centre, the coordinator and the
    // banner actions may be absent, and are tested before use.
    Q_ASSERT(m_deps.zantoService);
    Q_ASSERT(m_deps.clientService);
    Q_ASSERT(m_deps.store);
    if (ReachabilityBridge *bridge = m_deps.reachabilityBridge) {
        m_isReachable = bridge->isReachable();
        // Queued: the bridge may assign on its monitor's thread.
        connect(
            bridge, &ReachabilityBridge::isReachableAssigned, this,
            [this](bool reachable) {
                // The bridge reports assignments, not changes, so a repeated value is dropped here
                // to spare listeners an empty signal.
                if (m_isReachable == reachable)
                    return;
                m_isReachable = reachable;
                Q_EMIT isReachableChanged();
            },
            Qt::QueuedConnection);
    }
    if (NotificationCenter *center = m_deps.notificationCenter) {
        // The result is dropped on purpose: a QCoro task starts at once and runs on without an
        // owner.
        center->observe(QString::fromUtf16(broadcastMessagesChangedNotification), this,
            [this](const Notification &) { (void)fetchBroadcastMessages(); });
    }
    // Kinds other than these two are ignored. The date in the action replaces the stored one
    // directly, with no new request.
    m_deps.store->subscribe(this, [this](const MyScheduleAction &action) {
        if (action.kind == MyScheduleAction::Kind::broadcastMessagesLastSeenUpdated)
            applyLastSeenDate(action.date);
        else if (action.kind == MyScheduleAction::Kind::switchStore)
            Q_EMIT storeSwitchRequested();
    });
}

// Defined here because State is complete only in this file, and deleting it needs the full type.
MyScheduleContainerViewModel::~MyScheduleContainerViewModel() = default;

const std::optional<ZantoOrganizationConfigDTO> &MyScheduleContainerViewModel::zantoConfig() const
{
    return d->zantoConfig;
}

const std::vector<BroadcastMessageDTO> &MyScheduleContainerViewModel::messages() const
{
    return d->messages;
}

const std::optional<Instant> &MyScheduleContainerViewModel::lastSeenDate() const
{
    return d->lastSeenDate;
}

bool MyScheduleContainerViewModel::isBellVisible() const
{
    // Depends on there being messages at all, read or not; only the unread banner looks at the
    // last-seen date.
    return !d->messages.empty();
}

void MyScheduleContainerViewModel::viewWillAppear()
{
    (void)reload();
}

QCoro::Task<void> MyScheduleContainerViewModel::reload()
{
    return containerloads::reloadContainer(QPointer(this));
}

QCoro::Task<void> MyScheduleContainerViewModel::fetchZantoConfig()
{
    return containerloads::loadZantoConfig(QPointer(this), m_deps.zantoService);
}

QCoro::Task<void> MyScheduleContainerViewModel::fetchBroadcastMessages()
{
    return containerloads::loadBroadcastMessages(QPointer(this), m_deps.clientService);
}

void MyScheduleContainerViewModel::applyZantoConfig(std::optional<ZantoOrganizationConfigDTO> config)
{
    // Returns copies of all that the banner shows, so `before` keeps the old values while State is
    // overwritten below.
    const auto shown = [this] {
        return std::tuple(isZantoBannerVisible(), zantoBannerTitle(), zantoBannerMessage(), d->zantoBanner);
    };
    const auto before = shown();
    d->zantoConfig = std::move(config);
    // Made after the new configuration is stored, as it reads from there. With no configuration it
    // goes back to empty content, so no old text or label stays behind.
    d->zantoBanner = d->zantoConfig
        ? zantoBannerContent(*d->zantoConfig, Instant::now(), m_deps.zantoService->calendar().timeZone().identifier())
        : ZantoBannerContent{};
    // Every showing asks again; the banner is redrawn only when what it says changed.
    if (shown() != before)
        Q_EMIT zantoConfigChanged();
}

void MyScheduleContainerViewModel::applyMessages(std::vector<BroadcastMessageDTO> messages)
{
    d->messages = std::move(messages);
    Q_EMIT messagesChanged();
}

void MyScheduleContainerViewModel::applyLastSeenDate(std::optional<Instant> date)
{
    // Emits the same signal as new messages do, since what is unread follows from the messages and
    // this date together.
    d->lastSeenDate = date;
    Q_EMIT messagesChanged();
}

bool MyScheduleContainerViewModel::isZantoBannerVisible() const
{
    // The title and message functions test this first, which is what lets them dereference the
    // configuration.
    return d->zantoConfig && d->zantoConfig->uiFlow() != ZantoOrganizationConfigDTO::FlowType::noBanner;
}

QString MyScheduleContainerViewModel::zantoBannerTitle() const
{
    if (!isZantoBannerVisible())
        return {};
    using Flow = ZantoOrganizationConfigDTO::FlowType;
    switch (d->zantoConfig->uiFlow()) {
    case Flow::zantoCardOffering:
    case Flow::notLinkedTpoOnly:
        return localized("Get your pay on a Zanto card");
    case Flow::directDepositOffering:
        return localized("Set up direct deposit");
    default:
        return localized("Get paid before payday");
    }
}

QString MyScheduleContainerViewModel::zantoBannerMessage() const
{
    if (!isZantoBannerVisible())
        return {};
    using Flow = ZantoOrganizationConfigDTO::FlowType;
    switch (d->zantoConfig->uiFlow()) {
    case Flow::zantoCardOffering:
    case Flow::notLinkedTpoOnly:
        return localized("No fees, and your pay arrives on payday.");
    case Flow::directDepositOffering:
        return localized("Send your pay straight to your Zanto account.");
    default:
        break;
    }
    const auto &ewa = d->zantoConfig->ewa;
    // A missing amount, or one of zero, falls through to the general sentence, so the banner never
    // offers nothing as an available sum.
    if (ewa && ewa->offerAmount && ewa->offerAmount->value > 0)
        return localized("%1 of your earned pay is available now.").arg(ewa->offerAmount->displayValue());
    return localized("Take part of the pay you have earned before payday.");
}

QString MyScheduleContainerViewModel::zantoBannerText() const
{
    return d->zantoBanner.bannerText;
}

QString MyScheduleContainerViewModel::zantoButtonLabel() const
{
    return d->zantoBanner.buttonLabel;
}

void MyScheduleContainerViewModel::zantoBannerTapped()
{
    // Passes on the latest configuration, even if it arrived without a zantoConfigChanged()
    // because the banner looked the same.
    if (d->zantoConfig && m_deps.zantoActions)
        m_deps.zantoActions->tapped(*d->zantoConfig);
}

std::vector<BroadcastMessageDTO> MyScheduleContainerViewModel::sortedMessages() const
{
    // Reverses the stored order and does not compare dates: messages held as a, b, c come out as
    // c, b, a.
    return {d->messages.rbegin(), d->messages.rend()};
}

std::vector<BroadcastMessageDTO> MyScheduleContainerViewModel::unreadMessages() const
{
    if (!d->lastSeenDate)
        return {};
    std::vector<BroadcastMessageDTO> unread;
    // Strictly later, so a message made at the very moment last seen counts as read: with 10:00
    // last seen, 10:00 is left out and 10:05 is kept.
    std::ranges::copy_if(d->messages, std::back_inserter(unread),
        [seen = *d->lastSeenDate](const BroadcastMessageDTO &m) { return m.createdDate() > seen; });
    return unread;
}

bool MyScheduleContainerViewModel::hasUnreadMessages() const
{
    return !unreadMessages().empty();
}

QString MyScheduleContainerViewModel::unreadBannerHeader() const
{
    // Built afresh from the unread messages at each call, so header, title and body follow the
    // current State; when make() gives no banner the text is empty.
    const auto banner = BroadcastMessagesBannerViewModel::make(unreadMessages());
    return banner ? banner->header : QString();
}

QString MyScheduleContainerViewModel::unreadBannerTitle() const
{
    const auto banner = BroadcastMessagesBannerViewModel::make(unreadMessages());
    return banner ? banner->title : QString();
}

QString MyScheduleContainerViewModel::unreadBannerBody() const
{
    const auto banner = BroadcastMessagesBannerViewModel::make(unreadMessages());
    return banner ? banner->body : QString();
}

void MyScheduleContainerViewModel::bellTapped()
{
    openMessages();
}

void MyScheduleContainerViewModel::unreadBannerTapped()
{
    // Tested again at the tap, as the last-seen date may have moved since the banner was drawn.
    // The view then gets all the messages, not just the unread ones.
    if (hasUnreadMessages())
        openMessages();
}

void MyScheduleContainerViewModel::openMessages()
{
    // The coordinator is held weakly, so a tap after it has gone does nothing.
    if (const auto coordinator = m_deps.coordinator.lock())
        coordinator->showBroadcastMessagesView(sortedMessages());
}

} // namespace kv
