#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace kv {

namespace older {
struct Message;
}

/** The longest subject the compose screen takes, as typed and as a reply or forward builds it. */
inline constexpr int messageSubjectLimit = 80;
/** Every message is sent with this priority; the screen offers no choice. */
inline constexpr int messageSendPriority = 2000;
/** The type of a message sent as a priority message. */
inline constexpr int messagePriorityType = 2003;
/** The status of a copy not yet opened, and of one opened. */
inline constexpr int messageUnreadStatus = 3000;
inline constexpr int messageReadStatus = 3001;

/** The first letters of a name's first two words, shown where a sender has no photo. */
[[nodiscard]] QString messageInitials(const QString &name);
/** The names of the message's recipients in their order, joined with ", ". */
[[nodiscard]] QString messageRecipientList(const older::Message &message);

/** "Re: " before the subject, cut to the subject limit. */
[[nodiscard]] QString messageReplySubject(const QString &subject);
/** "Fwd: " before the subject, cut to the subject limit. */
[[nodiscard]] QString messageForwardSubject(const QString &subject);
/** The quoted message under a reply or forward: when and by whom it was sent, then its body. */
[[nodiscard]] QString messageQuotedBody(const QString &sentText, const QString &senderName, const QString &body);

/**
 * Who a reply goes to: the sender, and for a reply to all every recipient after him, in order. The user
 * is never among them and nobody is named twice; a reply to one's own message goes to its recipients.
 */
[[nodiscard]] QStringList messageReplyRecipients(const older::Message &message, bool toAll, const QString &ownId);

/**
 * The names of the recipients as the compose screen shows them: each id's name from the directory, or
 * the default name for an id the directory does not know (nothing without one). `names` holds one entry
 * per id shown.
 */
struct MessageRecipientNames {
    QStringList names;
    [[nodiscard]] QString joined() const { return names.join(QStringLiteral(", ")); }
};
[[nodiscard]] MessageRecipientNames messageRecipientNames(const QStringList &ids,
    const std::function<std::optional<QString>(const QString &)> &nameOf, const QString &defaultName);

/** A subject of nothing but white space is sent as the string table's "NoSubject". */
[[nodiscard]] QString messageSubjectToSend(const QString &typed);

/** Whether a subject edit that gives `result` may stand: it must not pass the limit (a paste is refused whole). */
[[nodiscard]] inline bool messageSubjectFits(const QString &result)
{
    return result.size() <= messageSubjectLimit;
}

} // namespace kv
