/*
 * Builds the texts and recipient lists the message screens show and send: initials, subjects, the
 * quoted body and the people a reply goes to. The functions work from their arguments and the
 * string table and keep no state, so they can be called in any order.
 */
#include "messagetexts.h"

#include "foundation/localized.h"
#include "models/messagelist.h"

using namespace Qt::StringLiterals;

namespace kv {

QString messageInitials(const QString &name)
{
    QString initials;
    // Skipping empty parts keeps front() off an empty word: "anna maria lee" gives "AM", and a
    // name of spaces gives nothing.
    for (const QString &word : name.split(u' ', Qt::SkipEmptyParts)) {
        initials.append(word.front().toUpper());
        if (initials.size() == 2)
            break;
    }
    return initials;
}

QString messageRecipientList(const older::Message &message)
{
    QStringList names;
    for (const auto &recipient : message.recipients)
        names.append(recipient.fullName);
    return names.join(u", "_s);
}

QString messageReplySubject(const QString &subject)
{
    // The cut falls on the finished text, prefix included, so a long subject loses its tail and
    // still passes messageSubjectFits.
    return localized("MessageReplySubjectWithFormat").arg(subject).left(messageSubjectLimit);
}

QString messageForwardSubject(const QString &subject)
{
    return localized("MessageForwardSubjectWithFormat").arg(subject).left(messageSubjectLimit);
}

QString messageQuotedBody(const QString &sentText, const QString &senderName, const QString &body)
{
    // The three-argument arg() fills the places in one pass, so a "%1" typed in a name stays as
    // text.
    return localized("MessageHeaderWithFormatAndBody").arg(sentText, senderName, body);
}

QStringList messageReplyRecipients(const older::Message &message, bool toAll, const QString &ownId)
{
    QStringList ids;
    const auto add = [&](const QString &id) {
        // With own id 7, a reply to all on a message from 3 to 7, 5 and 3 goes to 3 and 5.
        if (!id.isEmpty() && id != ownId && !ids.contains(id))
            ids.append(id);
    };
    add(message.senderId);
    // One's own message is answered to the people it went to.
    if (toAll || message.senderId == ownId)
        for (const auto &recipient : message.recipients)
            add(recipient.id);
    return ids;
}

MessageRecipientNames messageRecipientNames(const QStringList &ids,
    const std::function<std::optional<QString>(const QString &)> &nameOf, const QString &defaultName)
{
    MessageRecipientNames result;
    for (const QString &id : ids) {
        // An id with neither a name nor a default adds no entry, and the compose screen does not
        // send while the list is empty.
        if (const std::optional<QString> name = nameOf ? nameOf(id) : std::nullopt)
            result.names.append(*name);
        else if (!defaultName.isEmpty())
            result.names.append(defaultName);
    }
    return result;
}

QString messageSubjectToSend(const QString &typed)
{
    return typed.trimmed().isEmpty() ? localized("NoSubject") : typed;
}

} // namespace kv
