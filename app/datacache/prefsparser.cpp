/*
 * Gathers one switch for each named pref element as the envelope is read, in document order; a
 * repeated key is kept twice.
 */
#include "datacache/prefsparser.h"

namespace kv::older {

void PrefsParser::didStartElement(const QString &name, const QXmlStreamAttributes &attributes)
{
    if (name != u"pref")
        return;
    const std::optional<QString> key = attributeValue(attributes, QStringLiteral("key"));
    if (!key || key->isEmpty())
        return;
    const QString enabled = attributeValue(attributes, QStringLiteral("enabled")).value_or(QString()).trimmed();
    // A missing flag counts as off; "TRUE" and " 1 " are on, "yes" is off.
    prefs.push_back({*key, enabled.compare(u"true", Qt::CaseInsensitive) == 0 || enabled == u"1"});
}

void PrefsParser::discardParsedContent()
{
    prefs.clear();
}

} // namespace kv::older
