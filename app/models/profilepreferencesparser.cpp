/*
 * Collects preferences in a map: the start element gives the id and the flag, the end element
 * gives the key from its text.
 */
#include "models/profilepreferencesparser.h"

namespace kv::older {

void ProfilePreferencesParser::didStartElement(const QString &name, const QXmlStreamAttributes &attributes)
{
    if (name != u"preference")
        return;
    bool ok = false;
    const qint64 id = attributeValue(attributes, QStringLiteral("id")).value_or(QString()).trimmed().toLongLong(&ok);
    if (!ok) {
        // Without a whole-number id the pending value stays empty, which makes didEndElement skip
        // the element.
        m_preference.reset();
        return;
    }
    const QString shown = attributeValue(attributes, QStringLiteral("isShow")).value_or(QString()).trimmed();
    // "TRUE" and "1" show the field; "yes" or a missing attribute hides it.
    m_preference = ProfilePreference{id, shown.compare(u"true", Qt::CaseInsensitive) == 0 || shown == u"1"};
}

void ProfilePreferencesParser::didEndElement(const QString &name)
{
    if (name != u"preference" || !m_preference)
        return;
    // A repeated text replaces the earlier entry.
    preferences.insert(currentStringValue.value_or(QString()).trimmed(), *m_preference);
    m_preference.reset();
}

void ProfilePreferencesParser::discardParsedContent()
{
    preferences.clear();
    m_preference.reset();
}

} // namespace kv::older
