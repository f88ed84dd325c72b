/*
 * Shows one message of the list the delegate supplies and starts the answers to it. It stores an
 * index, not a message: message() looks it up in the current list at each call, so its callers
 * have to handle finding none. show() sets the index, then refresh() emits and fetches a body the
 * list lacks. Fetched bodies are kept by message id in m_bodies and take precedence over the
 * list's text in detail() and answer(). Moving, deleting, closing and composing are left to the
 * delegate's callbacks, which are tested before use because they may be unset.
 */
#include "messagingdetailviewcontroller.h"

#include "messagetexts.h"

#include "foundation/localized.h"
#include "models/messagelist.h"
#include "models/readaway.h"
#include "services/kvmessagingservice.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QLocale>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace kv {

// Outside the anonymous namespace: coroutine frames of a unity unit hold no file-local types.
namespace messagingdetail {

// The message with its body; none when the server sent no message.
QCoro::Task<std::optional<QString>> bodyTask(std::shared_ptr<const KVMessagingService> service, QString messageId)
{
    // The request is made inside a lambda so that it can be issued again, and the captured pointer
    // keeps the service alive for as long as the lambda exists.
    auto send = service->sendRepeatingOnBadAuth([service, messageId] { return service->getSingleMessage(messageId); });
    const RawAnswer raw = co_await std::move(send);
    // A failure travels in the answer as a value; rethrown here, it leaves the task as an
    // exception.
    if (raw.error)
        std::rethrow_exception(raw.error);
    if (!raw.data)
        co_return std::nullopt;
    // A message may run to megabytes: it is read on a worker, not on the thread that draws.
    auto reading = older::readAway<older::MessageListParser>(
        [data = *raw.data] { return older::MessageListParser::initWithData(data); });
    const older::MessageListParser parsed = co_await std::move(reading);
    if (parsed.inbox.empty())
        co_return std::nullopt;
    // A message without a body gives an empty text, not nullopt: fetchBody stores the empty text
    // and does not ask again, while nullopt stores nothing.
    co_return parsed.inbox.front().body.value_or(QString());
}

} // namespace messagingdetail

MessagingDetailViewController::MessagingDetailViewController(Dependencies deps, Delegate delegate, QObject *parent)
    : kv::ViewController(parent)
    , m_deps(std::move(deps))
    , m_delegate(std::move(delegate))
    ,
    // A body that cannot be fetched leaves the text the list has; the screen says nothing more.
    m_body(this, [](const std::exception_ptr &) {})
{
}

MessagingDetailViewController::~MessagingDetailViewController() = default;

// The store's zone decides the day and hour, and the fixed US English locale the form: 14:05 in
// the store reads "2:05PM" whatever the device's language. A message without a sent date gives an
// empty text.
QString MessagingDetailViewController::sentText(const older::Message &message, const QTimeZone &storeZone)
{
    if (!message.sentDate)
        return {};
    const QDateTime sent = QDateTime::fromMSecsSinceEpoch(qint64(message.sentDate->toUDate()), storeZone);
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(sent, u"M/d/yyyy '@' h:mmAP"_s);
}

// Returns a copy, because the list is a local value and a pointer into it would dangle after the
// return. The index is tested before the cast, as -1 turned into std::size_t would be a huge
// position.
std::optional<older::Message> MessagingDetailViewController::message() const
{
    const auto list = m_delegate.messageList ? m_delegate.messageList() : std::nullopt;
    const older::Message *found = list && m_index >= 0 ? list->getMessage(std::size_t(m_index)) : nullptr;
    return found ? std::optional<older::Message>(*found) : std::nullopt;
}

void MessagingDetailViewController::show(int index, bool inTrash, const QString &folderTitle)
{
    // The index is set first because message(), called just below and in refresh(), reads it.
    m_index = index;
    m_inTrash = inTrash;
    m_folderTitle = folderTitle;
    if (m_deps.analytics && message())
        m_deps.analytics->trackScreen(u"View Message Screen"_s);
    refresh();
}

void MessagingDetailViewController::refresh()
{
    // Emitted before the fetch, so the text the list already has is on screen while the full body
    // is on its way.
    Q_EMIT detailChanged();
    if (const auto shown = message())
        fetchBody(*shown);
}

MessageDetail MessagingDetailViewController::detail() const
{
    MessageDetail detail;
    const auto shown = message();
    if (!shown)
        return detail;
    // The callback needs no test here: message() found a message, so it is set.
    const auto list = m_delegate.messageList();
    detail.exists = true;
    detail.subject = shown->subject;
    detail.sender = shown->sender;
    detail.initials = messageInitials(shown->sender);
    detail.photo = m_delegate.senderPhoto ? m_delegate.senderPhoto(*shown) : QUrl();
    detail.recipients = messageRecipientList(*shown);
    detail.sent = sentText(*shown, m_deps.storeZone);
    const auto fetched = m_bodies.find(shown->messageId);
    detail.body = fetched != m_bodies.end() ? fetched->second : shown->body.value_or(QString());
    // Both tests are needed: the request may be busy with the body of a message the user has left,
    // which must not read as loading on this one.
    detail.bodyLoading = m_bodyLoading == shown->messageId && m_body.isBusy();
    detail.priority = shown->type == messagePriorityType;
    detail.hasPrevious = m_index > 0;
    // With 5 messages, index 3 has a next one (4 < 5) and index 4 has none (5 < 5 fails).
    detail.hasNext = list && m_index + 1 < int(list->count());
    detail.shareable = shown->shareable;
    return detail;
}

// A subject "A&B" goes in as "A%26B"; a message without a share text gives an empty body.
QUrl MessagingDetailViewController::shareAddress(const older::Message &message)
{
    // Each text percent-encoded whole, so an "&" or "=" of its own stays in it.
    return QUrl::fromEncoded("mailto:?subject=" + QUrl::toPercentEncoding(message.subject)
        + "&body=" + QUrl::toPercentEncoding(message.shareMessage.value_or(QString())));
}

void MessagingDetailViewController::share()
{
    const auto shown = message();
    if (!shown || !shown->shareable || !m_deps.openUrl)
        return;
    // The desktop has no share sheet: the share text goes to the mail composer the user has set up.
    if (!m_deps.openUrl(shareAddress(*shown)) && m_delegate.alert)
        m_delegate.alert(localized("Error"), localized("No app on this device can share this message."));
}

void MessagingDetailViewController::fetchBody(const older::Message &shown)
{
    if (!m_deps.messaging || shown.bodyLoaded || m_bodies.contains(shown.messageId))
        return;
    const auto service = m_deps.messaging;
    const QString messageId = shown.messageId;
    const bool started = m_body.run([service, messageId] { return messagingdetail::bodyTask(service, messageId); },
        [this, messageId](const std::optional<QString> &body) {
            // Cleared before the signal, so that detail(), read again on it, no longer reports
            // this body as loading.
            m_bodyLoading.clear();
            if (body)
                m_bodies[messageId] = *body;
            // The follow-up below is for another id only, so a message for which the server sent
            // nothing is not requested in a loop.
            Q_EMIT detailChanged();
            // The user may have moved on while this body came.
            if (const auto now = message(); now && now->messageId != messageId)
                fetchBody(*now);
        },
        [this](const std::exception_ptr &) {
            m_bodyLoading.clear();
            Q_EMIT detailChanged();
        });
    // When the request did not start, m_bodyLoading goes on naming the body already under way; the
    // success handler of that one then fetches for the message shown by that time.
    if (started) {
        m_bodyLoading = messageId;
        Q_EMIT detailChanged();
    }
}

void MessagingDetailViewController::deleteMessage()
{
    // The delegate gets a position and not an id, so the index must still name a message in the
    // current list.
    if (m_inTrash || !message() || !m_delegate.deleteMessage)
        return;
    m_delegate.deleteMessage(m_index);
}

void MessagingDetailViewController::nextMessage()
{
    if (m_delegate.selectNext)
        m_delegate.selectNext();
}

void MessagingDetailViewController::previousMessage()
{
    if (m_delegate.selectPrevious)
        m_delegate.selectPrevious();
}

void MessagingDetailViewController::close()
{
    if (!m_deps.isPad && m_delegate.close)
        m_delegate.close();
}

void MessagingDetailViewController::reply()
{
    answer(0);
}

void MessagingDetailViewController::replyAll()
{
    answer(1);
}

void MessagingDetailViewController::forward()
{
    answer(2);
}

void MessagingDetailViewController::openReplyMenu()
{
    // Calling this while the menu is open closes it, so one button can serve for both.
    if (m_replyMenuShown) {
        closeReplyMenu();
        return;
    }
    if (!canReply() || !message())
        return;
    // Forward comes last so that leaving it out does not shift the others: the row is passed to
    // answer() as its kind.
    QStringList items{localized("Reply"), localized("ReplyAll")};
    if (canCompose())
        items << localized("Forward");
    // By position: reply, reply to all, forward.
    m_replyMenu.configureMenuItems(items, [this](PopoverMenuController *, int row) {
        closeReplyMenu();
        if (row >= 0 && row <= 2)
            answer(row);
    });
    m_replyMenuShown = true;
    Q_EMIT replyMenuChanged();
}

void MessagingDetailViewController::closeReplyMenu()
{
    if (!m_replyMenuShown)
        return;
    m_replyMenuShown = false;
    Q_EMIT replyMenuChanged();
}

// Builds the draft for kind 0 (reply), 1 (reply to all) or 2 (forward) and hands it to the
// delegate. The rights are checked here as well as in the menu, because reply(), replyAll() and
// forward() arrive without passing through it.
void MessagingDetailViewController::answer(int kind)
{
    const auto shown = message();
    // Forward sits with the replies, under the reply right; it also needs recipients chosen, which composing gives.
    if (!shown || !m_delegate.compose || !canReply() || (kind == 2 && !canCompose()))
        return;
    // The same choice as in detail(), so the quote matches the text on screen; if the body has not
    // come yet, the list's text is quoted.
    const auto fetched = m_bodies.find(shown->messageId);
    const QString body = fetched != m_bodies.end() ? fetched->second : shown->body.value_or(QString());
    MessagingComposeViewController::Draft draft;
    draft.replyToId = shown->messageId;
    // A reply quotes the sender by the directory's name when it knows the sender; a forward as the message does.
    std::optional<QString> senderName;
    if (kind != 2 && m_delegate.contactName)
        senderName = m_delegate.contactName(shown->senderId);
    draft.body = messageQuotedBody(sentText(*shown, m_deps.storeZone), senderName.value_or(shown->sender), body);
    if (kind == 2) {
        draft.title = localized("Forward");
        draft.subject = messageForwardSubject(shown->subject);
    } else {
        // Replies alone get recipients here; a forward starts with none, and the compose screen
        // does not send until some are chosen.
        draft.recipients = messageReplyRecipients(*shown, kind == 1, m_deps.ownId);
        draft.title = kind == 1 ? localized("ReplyAll") : localized("Reply");
        draft.subject = messageReplySubject(shown->subject);
        draft.defaultRecipientName = shown->sender;
    }
    m_delegate.compose(std::move(draft));
}

} // namespace kv
