#include "messagetexts.h"

#include "foundation/localized.h"
#include "models/messagelist.h"

#include <QHash>
#include <QLatin1StringView>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

const QHash<QLatin1StringView, QString> &messagingEnglish()
{
    static const QHash<QLatin1StringView, QString> texts{
        {"MessageReplySubjectWithFormat"_L1, u"Re: %1"_s},
        {"MessageForwardSubjectWithFormat"_L1, u"Fwd: %1"_s},
        {"MessageHeaderWithFormatAndBody"_L1, u"\n\n---------- On %1, %2 wrote:\n%3"_s},
        {"NoSubject"_L1, u"(No Subject)"_s},
        {"FromLabel"_L1, u"From:"_s},
        {"ToLabel"_L1, u"To:"_s},
        {"SentLabel"_L1, u"Sent:"_s},
        {"ReplyAll"_L1, u"Reply All"_s},
        {"SelectAll"_L1, u"Select All"_s},
    };
    return texts;
}

} // namespace

QString messagingText(const char *key)
{
    const QString text = localized(key);
    if (text != QLatin1StringView(key))
        return text;
    return messagingEnglish().value(QLatin1StringView(key), text);
}

QString messageReplySubject(const QString &subject)
{
    return messagingText("MessageReplySubjectWithFormat").arg(subject).left(messageSubjectLimit);
}

QString messageForwardSubject(const QString &subject)
{
    return messagingText("MessageForwardSubjectWithFormat").arg(subject).left(messageSubjectLimit);
}

QString messageQuotedBody(const QString &sentText, const QString &senderName, const QString &body)
{
    return messagingText("MessageHeaderWithFormatAndBody").arg(sentText, senderName, body);
}

QStringList messageReplyRecipients(const older::Message &message, bool toAll, const QString &ownId)
{
    QStringList ids;
    const auto add = [&](const QString &id) {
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
        if (const std::optional<QString> name = nameOf ? nameOf(id) : std::nullopt)
            result.names.append(*name);
        else if (!defaultName.isEmpty())
            result.names.append(defaultName);
    }
    return result;
}

QString messageSubjectToSend(const QString &typed)
{
    return typed.trimmed().isEmpty() ? messagingText("NoSubject") : typed;
}

} // namespace kv
