/*
 * Builds the employee's auto-request rules and shift options from XML start and end callbacks.
 * Start tags open a container and end tags fill it from the element's text, so m_rule holds the
 * one rule under construction until its closing tag moves it into m_autoTrades. While "shifts" is
 * open, m_inShifts sends closing tags to the shift options instead. An unset optional means the
 * element was not met, whereas an empty list means it was there without entries.
 */
#include "models/autopickupparser.h"

#include <algorithm>

namespace kv::older {

namespace {

bool isAutoTradeElement(const QString &name)
{
    return name == u"autoTrade" || name == u"autoTradeBean";
}

// "TRUE" and " 1 " count as true; any other text, such as "yes" or an empty one, is false.
bool autoTradeFlag(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.compare(u"true", Qt::CaseInsensitive) == 0 || trimmed == u"1";
}

} // namespace

void AutoPickupParser::removeRequestFromCache(std::int64_t tradeId)
{
    if (!m_autoTrades)
        return;
    const auto found = std::find_if(m_autoTrades->begin(), m_autoTrades->end(),
        [tradeId](const AutoTradeRule &rule) { return rule.tradeId == tradeId; });
    if (found != m_autoTrades->end())
        m_autoTrades->erase(found);
}

void AutoPickupParser::didStartElement(const QString &name, const QXmlStreamAttributes &)
{
    if (name == u"autoTrades") {
        m_autoTrades.emplace();
    } else if (isAutoTradeElement(name)) {
        m_rule.emplace();
    } else if (name == u"shifts") {
        m_shiftOptions.emplace();
        m_inShifts = true;
    } else if (name == u"entry") {
        // Clearing both keeps an entry that lacks its key or value from taking over the text of
        // the entry before it.
        m_entryKey.clear();
        m_entryValue.clear();
    } else if (m_rule) {
        if (name == u"schedules")
            m_rule->schedules.emplace();
        else if (name == u"jobs")
            m_rule->jobs.emplace();
        else if (name == u"locations")
            m_rule->locations.emplace();
        else if (name == u"employees")
            m_rule->employees.emplace();
    }
}

void AutoPickupParser::didEndElement(const QString &name)
{
    const QString text = currentStringValue.value_or(QString()).trimmed();
    // m_inShifts is set together with m_shiftOptions and discarded with it, so the insert below
    // has a map to write to.
    if (m_inShifts) {
        if (name == u"key")
            m_entryKey = text;
        else if (name == u"value")
            m_entryValue = text;
        else if (name == u"entry")
            m_shiftOptions->insert(m_entryKey, m_entryValue);
        else if (name == u"shifts")
            m_inShifts = false;
        return;
    }
    if (isAutoTradeElement(name)) {
        if (!m_rule)
            return;
        // Rules that come without an enclosing "autoTrades" element still need a list to go into.
        if (!m_autoTrades)
            m_autoTrades.emplace();
        m_autoTrades->push_back(std::move(*m_rule));
        // A moved-from optional still holds a value, so this reset is what marks the rule as
        // closed.
        m_rule.reset();
        return;
    }
    if (!m_rule)
        return;
    AutoTradeRule &rule = *m_rule;
    // Adds an id only when the whole text is a number and the enclosing list element has opened
    // the list: "12" is added, "12a" is skipped.
    const auto appendTo = [&text](std::optional<std::vector<std::int64_t>> &list) {
        bool ok = false;
        const qint64 value = text.toLongLong(&ok);
        if (ok && list)
            list->push_back(value);
    };
    if (name == u"tradeId")
        rule.tradeId = text.toLongLong();
    else if (name == u"pickup")
        rule.pickup = autoTradeFlag(text);
    else if (name == u"date")
        rule.date = text;
    else if (name == u"shiftId")
        rule.shiftId = text;
    else if (name == u"shiftName")
        rule.shiftName = text;
    else if (name == u"usingTimeRestriction")
        rule.usingTimeRestriction = autoTradeFlag(text);
    else if (name == u"timeRestriction")
        rule.timeRestriction = text;
    else if (name == u"bufferHours")
        rule.bufferHours = text.toInt();
    else if (name == u"schedule")
        appendTo(rule.schedules);
    else if (name == u"job")
        appendTo(rule.jobs);
    else if (name == u"location")
        appendTo(rule.locations);
    else if (name == u"employee")
        appendTo(rule.employees);
}

void AutoPickupParser::discardParsedContent()
{
    // The entry key and value can stay, since the start of an entry clears them.
    m_autoTrades.reset();
    m_shiftOptions.reset();
    m_rule.reset();
    m_inShifts = false;
}

} // namespace kv::older
