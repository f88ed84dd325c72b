/*
 * Reads a page of messages from XML, holds the loaded messages of a folder, and packs a message
 * into CBOR for the watch. The parser builds at most one message and one recipient at a time:
 * start elements open them, end elements fill them and move them to the inbox or to the message
 * they belong to. MessageList keeps pages in the order they were added until sortByDate is called,
 * and its indexes and last message time follow that order. The watch archive is written and read
 * by two methods that must agree on keys and value kinds.
 */
#include "models/messagelist.h"

#include "models/jsonvalue.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>

#include <algorithm>

namespace kv::older {

MessageListParser MessageListParser::initWithData(QByteArrayView data)
{
    MessageListParser parser;
    parser.parse(data);
    return parser;
}

QStringList MessageListParser::acceptedRootElements() const
{
    return {QStringLiteral("envelope")};
}

void MessageListParser::discardParsedContent()
{
    // Half-built items go along with the finished messages. The id flag and the recipient's names
    // need no reset here, as each start element that uses them clears them.
    inbox.clear();
    m_message.reset();
    m_recipient.reset();
}

void MessageListParser::didStartElement(const QString &name, const QXmlStreamAttributes &attributes)
{
    if (name == u"message") {
        m_message.emplace();
        // Cleared for each message, so the id of the previous one cannot vouch for this one.
        m_hasMessageId = false;
    } else if (name == u"recipient" && m_message) {
        m_recipient.emplace();
        m_recipient->id = attributeValue(attributes, QStringLiteral("id")).value_or(QString());
        // Without clearing, a recipient lacking a name element would take over the name of the one
        // before.
        m_recipientFirstName.clear();
        m_recipientLastName.clear();
    }
}

void MessageListParser::didEndElement(const QString &name)
{
    if (!m_message)
        return;
    const QString text = currentStringValue.value_or(QString());
    // While a recipient is open, each end element stops in this branch, so its children never
    // reach the message's own fields.
    if (m_recipient) {
        if (name == u"firstName") {
            m_recipientFirstName = text;
        } else if (name == u"lastName") {
            m_recipientLastName = text;
        } else if (name == u"recipient") {
            m_recipient->fullName = m_recipientFirstName;
            if (!m_recipientLastName.isEmpty())
                m_recipient->fullName += QLatin1Char(' ') + m_recipientLastName;
            m_message->recipients.push_back(std::move(*m_recipient));
            // Moving the value out leaves the optional engaged; without the reset, later fields of
            // the message would still be taken for the recipient's.
            m_recipient.reset();
        }
        return;
    }
    Message &m = *m_message;
    if (name == u"messageId") {
        m.messageId = text;
        // An id of blanks alone counts as missing, though the text itself is stored untrimmed.
        m_hasMessageId = !text.trimmed().isEmpty();
    } else if (name == u"recipId") {
        m.recipId = text;
    } else if (name == u"sender") {
        m.sender = text;
    } else if (name == u"senderId") {
        m.senderId = text;
    } else if (name == u"senderImageUrl") {
        // Taken without the fallback to an empty string, so an absent text stays absent; body and
        // shareMessage do the same.
        m.senderImageUrl = currentStringValue;
    } else if (name == u"subject") {
        m.subject = text;
    } else if (name == u"body") {
        m.body = currentStringValue;
    } else if (name == u"sentDate") {
        // An empty element leaves the date unset instead of turning into the start of 1970.
        if (!text.isEmpty())
            m.sentDate = Instant::fromMilliseconds(doubleValueOfText(text));
    } else if (name == u"type") {
        m.type = integerValueOfText(text);
    } else if (name == u"status") {
        m.status = integerValueOfText(text);
    } else if (name == u"shareable") {
        m.shareable = boolValueOfText(text);
    } else if (name == u"shareMessage") {
        m.shareMessage = currentStringValue;
    } else if (name == u"message") {
        // Deletes, status changes and links name a message by its id: one without can only mislead.
        if (!m_hasMessageId) {
            failParse(QStringLiteral("A message has no messageId"));
            return;
        }
        inbox.push_back(std::move(m));
        m_message.reset();
    }
}

void MessageList::addMessages(const std::vector<Message> &page, std::size_t pageSize)
{
    m_messages.insert(m_messages.end(), page.begin(), page.end());
    // With a page size of 50, 50 messages mean more may follow and 49 mean the end; a page size of
    // 0 never promises more.
    moreToLoad = pageSize > 0 && page.size() >= pageSize;
}

void MessageList::sortByDate()
{
    // The stable sort leaves messages with equal dates in the order they were added. One without a
    // date is compared as a default Instant.
    std::stable_sort(m_messages.begin(), m_messages.end(), [](const Message &a, const Message &b) {
        return a.sentDate.value_or(Instant()) > b.sentDate.value_or(Instant());
    });
}

void MessageList::removeMessageWithID(const QString &messageId)
{
    std::erase_if(m_messages, [&](const Message &m) { return m.messageId == messageId; });
}

void MessageList::removeMessageWithRecipID(const QString &recipId)
{
    std::erase_if(m_messages, [&](const Message &m) { return m.recipId == recipId; });
}

const Message *MessageList::getMessage(std::size_t index) const
{
    // The pointer leads into the list's own vector, so adding, sorting or removing messages can
    // invalidate it.
    return index < m_messages.size() ? &m_messages[index] : nullptr;
}

double MessageList::getLastMessageTime() const
{
    if (m_messages.empty())
        return 0;
    // Reads the last element without comparing dates, so the list has to be sorted for this to be
    // the oldest message.
    return m_messages.back().sentDate.value_or(Instant()).secondsSince1970;
}

std::optional<std::size_t> MessageList::indexForMessageWithMessageID(const QString &messageId) const
{
    for (std::size_t i = 0; i < m_messages.size(); ++i)
        if (m_messages[i].messageId == messageId)
            return i;
    return std::nullopt;
}

void WatchMessage::copyFromMessage(const Message &message)
{
    messageId = message.messageId;
    subject = message.subject;
    body = message.body;
    sender = message.sender;
    senderId = message.senderId;
    senderImageUrl = message.senderImageUrl;
    sentDate = message.sentDate;
    recipId = message.recipId;
    status = message.status;
    // Emptied first, so that filling the same object again does not add to the earlier contacts.
    // The other fields are simply overwritten.
    contactIds.clear();
    for (const auto &recipient : message.recipients)
        contactIds.push_back(recipient.id);
}

QByteArray WatchMessage::archivedData() const
{
    // Every key is written even when its value is absent, with null standing for none, because
    // unarchive refuses an archive with a missing key.
    QCborMap archive;
    archive.insert(QStringLiteral("messageId"), messageId);
    archive.insert(QStringLiteral("subject"), subject);
    archive.insert(QStringLiteral("body"), body ? QCborValue(*body) : QCborValue(QCborValue::Null));
    archive.insert(QStringLiteral("sender"), sender);
    archive.insert(QStringLiteral("senderId"), senderId);
    archive.insert(
        QStringLiteral("senderImageUrl"), senderImageUrl ? QCborValue(*senderImageUrl) : QCborValue(QCborValue::Null));
    archive.insert(
        QStringLiteral("sentDate"), sentDate ? QCborValue(sentDate->secondsSince1970) : QCborValue(QCborValue::Null));
    archive.insert(QStringLiteral("recipId"), recipId);
    QCborArray contacts;
    for (const QString &id : contactIds)
        contacts.append(id);
    archive.insert(QStringLiteral("contactIds"), contacts);
    archive.insert(QStringLiteral("status"), qint64(status));
    return archive.toCborValue().toCbor();
}

std::optional<WatchMessage> WatchMessage::unarchive(const QByteArray &data)
{
    QCborParserError parseError;
    const QCborValue root = QCborValue::fromCbor(data, &parseError);
    if (parseError.error != QCborError::NoError || !root.isMap())
        return std::nullopt;
    const QCborMap archive = root.toMap();
    const auto text = [&](const char16_t *key, QString &out) {
        // A missing key yields an undefined value, which is neither a string nor null, so both
        // helpers refuse it.
        const QCborValue v = archive.value(QString::fromUtf16(key));
        if (!v.isString())
            return false;
        out = v.toString();
        return true;
    };
    const auto optionalText = [&](const char16_t *key, std::optional<QString> &out) {
        const QCborValue v = archive.value(QString::fromUtf16(key));
        if (v.isNull()) {
            out.reset();
            return true;
        }
        if (!v.isString())
            return false;
        out = v.toString();
        return true;
    };
    WatchMessage m;
    // The first field that does not fit ends the reading, and the partly filled message is
    // dropped, so a caller never gets half a message.
    if (!text(u"messageId", m.messageId) || !text(u"subject", m.subject) || !optionalText(u"body", m.body)
        || !text(u"sender", m.sender) || !text(u"senderId", m.senderId)
        || !optionalText(u"senderImageUrl", m.senderImageUrl) || !text(u"recipId", m.recipId))
        return std::nullopt;
    const QCborValue sent = archive.value(QStringLiteral("sentDate"));
    // Seconds may be a double or a whole number. Null leaves the date unset; another kind, or a
    // missing key, refuses the archive.
    if (sent.isDouble() || sent.isInteger())
        m.sentDate = Instant::fromSecondsSince1970(sent.toDouble());
    else if (!sent.isNull())
        return std::nullopt;
    const QCborValue contacts = archive.value(QStringLiteral("contactIds"));
    if (!contacts.isArray())
        return std::nullopt;
    for (const QCborValue &id : contacts.toArray()) {
        // One contact id that is not text refuses the whole archive rather than being skipped.
        if (!id.isString())
            return std::nullopt;
        m.contactIds.push_back(id.toString());
    }
    const QCborValue status = archive.value(QStringLiteral("status"));
    if (!status.isInteger())
        return std::nullopt;
    m.status = status.toInteger();
    return m;
}

} // namespace kv::older
