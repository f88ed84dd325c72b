/*
 * Builds the daily-log modules from start and end tags delivered by Envelope's parse. A start tag
 * opens a module or remembers an item's id; the matching end tag, where the text is complete,
 * stores the name or the finished module. m_module is set just while a module is open, and items
 * outside one are ignored.
 */
#include "models/dailylogparser.h"

namespace kv::older {

DailyLogParser DailyLogParser::initWithData(QByteArrayView data)
{
    DailyLogParser parser;
    parser.parse(data);
    return parser;
}

void DailyLogParser::didStartElement(const QString &name, const QXmlStreamAttributes &attributes)
{
    if (name == u"module") {
        m_module.emplace();
        m_module->mid = attributeValue(attributes, QStringLiteral("id")).value_or(QString());
    } else if (name == u"subject" || name == u"issue") {
        m_itemId = attributeValue(attributes, QStringLiteral("id")).value_or(QString());
    }
}

void DailyLogParser::didEndElement(const QString &name)
{
    if (!m_module)
        return;
    const QString text = currentStringValue.value_or(QString());
    if (name == u"module") {
        // Moving out leaves the optional engaged, so the reset below is what marks the module as
        // closed.
        modules.push_back(std::move(*m_module));
        m_module.reset();
    } else if (name == u"name") {
        m_module->name = text;
    } else if (name == u"subject" || name == u"issue") {
        const bool subject = name == u"subject";
        // A repeated id keeps one entry in the map and one place in the lists, so both stay aligned.
        QHash<QString, QString> &map = subject ? m_module->subjects : m_module->issues;
        QStringList &ids = subject ? m_module->subjectsOrder : m_module->issuesOrder;
        QStringList &names = subject ? m_module->subjectNamesOrder : m_module->issueNamesOrder;
        // With id "3" sent as "Sales" and later as "Costs", the id keeps its first position and
        // its name becomes "Costs". Items without an id share the empty id and so one entry.
        const qsizetype known = ids.indexOf(m_itemId);
        if (known >= 0) {
            names[known] = text;
        } else {
            ids.append(m_itemId);
            names.append(text);
        }
        map.insert(m_itemId, text);
    }
}

QStringList DailyLogParser::acceptedRootElements() const
{
    return {QStringLiteral("envelope")};
}

void DailyLogParser::discardParsedContent()
{
    modules.clear();
    m_module.reset();
}

} // namespace kv::older
