#pragma once

#include "foundation/instant.h"
#include "models/envelope.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace kv::older {

/** A recipient of a message. */
struct MessageRecipient {
    QString id;
    /** The first name, then a space and the last name when there is one. */
    QString fullName;
};

/** One user's copy of a message of the older messaging. */
struct Message {
    QString messageId;
    /** The id of this copy; deletes and status changes name it. */
    QString recipId;
    QString sender;
    QString senderId;
    std::optional<QString> senderImageUrl;
    QString subject;
    std::optional<QString> body;
    bool bodyLoaded = false;
    std::optional<Instant> sentDate;
    /** 2003 is a priority message. */
    std::int64_t type = 0;
    /** 3000 unread, 3001 read, 3002 deleted. */
    std::int64_t status = 0;
    std::vector<MessageRecipient> recipients;
    bool shareable = false;
    std::optional<QString> shareMessage;
};

/**
 * Reads one page of a folder: every "message" element of the envelope, with its children "messageId"
 * (required), "recipId", "sender", "senderId", "senderImageUrl", "subject", "body", "sentDate"
 * (milliseconds since 1970), "type", "status", "shareable", "shareMessage" and "recipient" elements
 * (attribute "id", children "firstName" and "lastName").
 */
class MessageListParser : public Envelope {
public:
    /** Reads the answer at once. */
    [[nodiscard]] static MessageListParser initWithData(QByteArrayView data);

    std::vector<Message> inbox;

protected:
    void didStartElement(const QString &name, const QXmlStreamAttributes &attributes) override;
    void didEndElement(const QString &name) override;
    [[nodiscard]] QStringList acceptedRootElements() const override;
    void discardParsedContent() override;

private:
    std::optional<Message> m_message;
    std::optional<MessageRecipient> m_recipient;
    QString m_recipientFirstName;
    QString m_recipientLastName;
    bool m_hasMessageId = false;
};

/** The messages of one folder, newest first. */
class MessageList {
public:
    /** Appends a page; a full page (of `pageSize`) means more may follow. */
    void addMessages(const std::vector<Message> &page, std::size_t pageSize);
    /** Newest first. */
    void sortByDate();
    void removeMessageWithID(const QString &messageId);
    /** Drops this user's copy named by `recipId`, as a delete names it. */
    void removeMessageWithRecipID(const QString &recipId);

    [[nodiscard]] std::size_t count() const { return m_messages.size(); }
    /** None at or past the end. */
    [[nodiscard]] const Message *getMessage(std::size_t index) const;
    /** The sent time of the oldest message in seconds since 1970; 0 for an empty list. */
    [[nodiscard]] double getLastMessageTime() const;
    /** The index of the first message with that id; none when there is none. */
    [[nodiscard]] std::optional<std::size_t> indexForMessageWithMessageID(const QString &messageId) const;
    [[nodiscard]] const std::vector<Message> &messages() const { return m_messages; }

    bool moreToLoad = false;

private:
    std::vector<Message> m_messages;
};

/**
 * A message as the watch receives it, travelling as a keyed archive with the keys "messageId",
 * "subject", "body", "sender", "senderId", "senderImageUrl", "sentDate", "recipId", "contactIds" and
 * "status".
 */
struct WatchMessage {
    QString messageId;
    QString subject;
    std::optional<QString> body;
    QString sender;
    QString senderId;
    std::optional<QString> senderImageUrl;
    std::optional<Instant> sentDate;
    QString recipId;
    /** The recipients' contact ids. */
    std::vector<QString> contactIds;
    std::int64_t status = 0;

    /** The fields of an inbox message; the contacts are its recipients. */
    void copyFromMessage(const Message &message);
    [[nodiscard]] QByteArray archivedData() const;
    /** None when the data is not an archive of a watch message (a missing key or a value of the wrong kind). */
    [[nodiscard]] static std::optional<WatchMessage> unarchive(const QByteArray &data);

    bool operator==(const WatchMessage &) const = default;
};

} // namespace kv::older
