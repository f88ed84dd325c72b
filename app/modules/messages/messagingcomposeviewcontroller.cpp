/*
 * Holds one message draft, lets the screen edit it and sends it through the data cache. send()
 * copies the draft into a ScreenRequest, whose outcome either emits sent() or fills the error text
 * and leaves the draft untouched. The recipient chooser is a child controller that openChooser()
 * makes from the cache's contacts; its result replaces the draft's recipients before it is closed.
 * stateChanged covers the busy state, the error text and whether sending is possible.
 */
#include "messagingcomposeviewcontroller.h"

#include "messagetexts.h"

#include "datacache/kvdatacache.h"
#include "foundation/localized.h"
#include "models/contactsparser.h"
#include "uicore/photos/photocache.h"

#include "mobilecore/async/cancellationerror.h"

#include <QCoro/QCoroTask>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kv {

// Outside the anonymous namespace: coroutine frames of a unity unit hold no file-local types.
namespace messagingcompose {

// Everything is taken by value so that it lives in the coroutine's frame across the wait. A cache
// destroyed before the send starts ends the task with CancellationError, which keeps it apart from
// a send answered with false.
QCoro::Task<bool> sendTask(
    QPointer<KVDataCache> cache, QStringList recipients, QString subject, QString body, std::optional<QString> replyTo)
{
    if (!cache)
        throw CancellationError();
    auto write = cache->messagingSendMessageTo(
        std::move(recipients), std::move(subject), std::move(body), messageSendPriority, std::move(replyTo));
    const bool taken = co_await std::move(write);
    co_return taken;
}

} // namespace messagingcompose

MessagingComposeViewController::MessagingComposeViewController(Dependencies deps, Draft draft, QObject *parent)
    : QObject(parent)
    , m_deps(std::move(deps))
    , m_draft(std::move(draft))
    ,
    // A failure is shown on the screen itself, beside the draft it keeps.
    m_send(this, [](const std::exception_ptr &) {})
{
    // canSend and sending both depend on the request being busy, so its change is passed on for
    // QML to read them again.
    connect(&m_send, &ScreenRequest::busyChanged, this, &MessagingComposeViewController::stateChanged);
}

MessagingComposeViewController::~MessagingComposeViewController() = default;

std::optional<QString> MessagingComposeViewController::nameOf(const QString &id) const
{
    const auto parser = m_deps.cache ? m_deps.cache->contactsParser() : nullptr;
    const auto contact = parser ? parser->contactById(id) : nullptr;
    if (!contact)
        return std::nullopt;
    return older::ContactsParser::getFullName(*contact);
}

QString MessagingComposeViewController::recipientsText() const
{
    return messageRecipientNames(
        m_draft.recipients, [this](const QString &id) { return nameOf(id); }, m_draft.defaultRecipientName)
        .joined();
}

void MessagingComposeViewController::setSubject(const QString &subject)
{
    // The equality test also stops a two-way bound field from echoing: a value written back
    // unchanged emits nothing. A text of 81 characters is over the limit of 80, so the old subject
    // stays.
    if (subject == m_draft.subject || !messageSubjectFits(subject))
        return;
    m_draft.subject = subject;
    Q_EMIT draftChanged();
}

void MessagingComposeViewController::setBody(const QString &body)
{
    if (body == m_draft.body)
        return;
    m_draft.body = body;
    Q_EMIT draftChanged();
}

bool MessagingComposeViewController::canSend() const
{
    const auto names = messageRecipientNames(
        m_draft.recipients, [this](const QString &id) { return nameOf(id); }, m_draft.defaultRecipientName);
    // Names are counted, not ids: a draft whose ids are all unknown, with no default name, shows
    // an empty recipient line and cannot be sent.
    return !names.names.isEmpty() && !m_send.isBusy();
}

bool MessagingComposeViewController::acceptsSubject(const QString &text) const
{
    return messageSubjectFits(text);
}

void MessagingComposeViewController::send()
{
    // This also keeps a second tap from sending the message twice, as canSend is false while the
    // first send runs.
    if (!canSend())
        return;
    m_error.clear();
    Q_EMIT stateChanged();
    // These are copies, so edits made while the send runs do not reach it and the task itself
    // needs nothing from this object.
    const QPointer<KVDataCache> cache = m_deps.cache;
    const QStringList recipients = m_draft.recipients;
    const QString subject = messageSubjectToSend(m_draft.subject);
    const QString body = m_draft.body;
    const std::optional<QString> replyTo = m_draft.replyToId;
    m_send.run([cache, recipients, subject, body,
                   replyTo] { return messagingcompose::sendTask(cache, recipients, subject, body, replyTo); },
        [this](bool taken) {
            if (taken) {
                Q_EMIT sent();
                return;
            }
            // The server refused it or it never arrived: the draft stays for another try.
            m_error = localized("The message was not sent. Check your connection and try again.");
            Q_EMIT stateChanged();
        },
        [this](const std::exception_ptr &) {
            m_error = m_send.errorText();
            Q_EMIT stateChanged();
        });
}

void MessagingComposeViewController::cancel()
{
    // While a send runs Cancel does nothing, so the screen is not closed before the outcome is
    // known.
    if (m_send.isBusy())
        return;
    Q_EMIT cancelled();
}

// ---- the recipient chooser

void MessagingComposeViewController::openChooser()
{
    if (!m_deps.canChangeRecipients || m_send.isBusy() || m_chooser)
        return;
    std::vector<MessageChooserContact> contacts;
    std::map<QString, QStringList> schedules;
    // Without a parser the chooser still opens, with no contacts and no schedules to offer.
    if (const auto parser = m_deps.cache ? m_deps.cache->contactsParser() : nullptr) {
        for (const auto &contact : parser->contacts) {
            const QString name = QString(contact->firstName + u' ' + contact->lastName).trimmed();
            contacts.push_back(
                MessageChooserContact{contact->id, name.isEmpty() ? older::ContactsParser::getFullName(*contact) : name,
                    parser->getSchedulesForContact(*contact),
                    m_deps.photos ? m_deps.photos->photoUrl(contact->imageUrl) : QUrl()});
        }
        schedules = parser->enabledSchedules;
    }
    // Sorting by the folded name keeps case and accents from moving a coworker; equal names stay
    // in the parser's order.
    std::stable_sort(contacts.begin(), contacts.end(),
        [](const auto &a, const auto &b) { return messagingSearchFold(a.name) < messagingSearchFold(b.name); });
    m_chooser = new MessagingRecipientsController(
        MessageRecipientChooser(std::move(contacts), std::move(schedules), m_deps.ownId, m_draft.recipients),
        m_deps.offersSchedules, this);
    m_chooser->setPhotos(m_deps.photos);
    connect(m_chooser, &MessagingRecipientsController::finished, this, [this](const QStringList &recipients) {
        // The draft changes before the signals go out, since recipientsText and canSend are worked
        // out from it when QML reads them again.
        m_draft.recipients = recipients;
        Q_EMIT recipientsChanged();
        Q_EMIT stateChanged();
        closeChooser();
    });
    connect(m_chooser, &MessagingRecipientsController::cancelled, this, &MessagingComposeViewController::closeChooser);
    if (m_deps.analytics)
        m_deps.analytics->trackScreen(u"Message Recipients Screen"_s);
    Q_EMIT chooserChanged();
}

void MessagingComposeViewController::closeChooser()
{
    if (!m_chooser)
        return;
    // Done or Cancel was tapped on the chooser itself: it goes once its page has let go of it.
    m_chooser->deleteLater();
    // Cleared before the signal, so QML reads a null chooser and openChooser() can make a new one
    // while the old one waits to be deleted.
    m_chooser = nullptr;
    Q_EMIT chooserChanged();
}

} // namespace kv
