/*
 * Collects the rows of a request XML document and groups time-off rows into sets. Start and end
 * events build one open row at a time, and a finished request goes either to the blocked days or
 * to both the flat list and the per-day map. The removal methods keep those last two in step.
 * groupTimeOffsBySetId works on rows like these and reduces them to one record per set, in which
 * findSetId then looks up a set.
 */
#include "models/requestsparser.h"

#include "foundation/localized.h"

#include <QDate>

#include <algorithm>

namespace kv::older {

namespace {

const QString requestRowDateKey = QStringLiteral("date");
const QString requestRowSetKey = QStringLiteral("request-set-id");

// Reads month before day, so "5/7/2024" is 7 May. Text that is no such date gives none, and the
// grouping below then leaves the bounds alone.
std::optional<QDate> requestRowDay(const QString &text)
{
    const QDate day = QDate::fromString(text, QStringLiteral("M/d/yyyy"));
    return day.isValid() ? std::optional<QDate>(day) : std::nullopt;
}

void requestRowAddAttributes(RequestRecord &record, const QXmlStreamAttributes &attributes)
{
    for (const QXmlStreamAttribute &attribute : attributes)
        record.insert(attribute.name().toString(), attribute.value().toString());
}

QString timeOffShiftText(const QStringList &shifts)
{
    // Two shifts get a separator of their own from the string table; one shift stands alone, three
    // or more are joined by the list separator, and none gives an empty text.
    if (shifts.size() == 2)
        return shifts[0] + localized("TwoItemSep") + shifts[1];
    return shifts.join(localized("CommaSeparator"));
}

} // namespace

RequestsParser RequestsParser::initWithData(QByteArrayView data)
{
    RequestsParser parser;
    parser.parse(data);
    return parser;
}

void RequestsParser::didStartElement(const QString &name, const QXmlStreamAttributes &attributes)
{
    if (name == u"request") {
        // Starts a fresh row, replacing one that was still open, so no values carry over from an
        // earlier element.
        m_record.emplace();
        requestRowAddAttributes(*m_record, attributes);
    } else if (name == u"clientShift") {
        m_clientShift.emplace();
        requestRowAddAttributes(*m_clientShift, attributes);
    }
}

void RequestsParser::didEndElement(const QString &name)
{
    const QString text = currentStringValue.value_or(QString()).trimmed();
    if (name == u"request") {
        if (!m_record)
            return;
        // The row is taken out and closed before it is filed, so elements that follow it are not
        // added to it.
        RequestRecord record = std::move(*m_record);
        m_record.reset();
        const QString day = record.value(requestRowDateKey);
        // Type "0" marks a blocked day. Such a row returns early and never reaches requestsList or
        // requestByDay.
        if (record.value(QStringLiteral("request-type")) == u"0") {
            blockedByDay[day].append(record);
            return;
        }
        // The map gets a copy first and the list takes the row by move; swapped, the map would
        // store an emptied row. The key is the date text as received, not a parsed day.
        requestByDay[day].append(record);
        requestsList.append(std::move(record));
    } else if (name == u"clientShift") {
        if (m_clientShift)
            clientShifts.append(std::move(*m_clientShift));
        m_clientShift.reset();
    } else if (m_record) {
        // A child element of a row is one of its values; an attribute of the same name wins.
        if (!m_record->contains(name))
            m_record->insert(name, text);
    } else if (m_clientShift && !m_clientShift->contains(name)) {
        m_clientShift->insert(name, text);
    }
}

void RequestsParser::discardParsedContent()
{
    requestsList.clear();
    requestByDay.clear();
    blockedByDay.clear();
    clientShifts.clear();
    m_record.reset();
    m_clientShift.reset();
}

void RequestsParser::removeRowsWhere(const QString &key, const QString &value)
{
    requestsList.removeIf([&](const RequestRecord &row) { return row.value(key) == value; });
    // Erasing returns the next position, so the iterator advances by hand only when the day stays.
    // Days left without rows are removed, so a key in the map means there is something to show.
    // Blocked days are not touched.
    for (auto day = requestByDay.begin(); day != requestByDay.end();) {
        day->removeIf([&](const RequestRecord &row) { return row.value(key) == value; });
        day = day->isEmpty() ? requestByDay.erase(day) : std::next(day);
    }
}

void RequestsParser::removeRequestFromCache(const QString &requestId)
{
    removeRowsWhere(QStringLiteral("id"), requestId);
}

void RequestsParser::removeTimeOffSetFromCache(const QString &requestSetId)
{
    removeRowsWhere(requestRowSetKey, requestSetId);
}

std::vector<TimeOffSetRecord> groupTimeOffsBySetId(const QList<RequestRecord> &rows)
{
    std::vector<TimeOffSetRecord> records;
    for (const RequestRecord &row : rows) {
        const QString setId = row.value(requestRowSetKey);
        const QString shift = row.value(QStringLiteral("shift"));
        auto found = std::find_if(records.begin(), records.end(),
            [&](const TimeOffSetRecord &record) { return record.fields.value(requestRowSetKey) == setId; });
        // A row without a set id always becomes a record of its own, since an empty id does not
        // tie rows together. The first row of a set supplies the record's other fields, and its
        // date serves as both start and end for now.
        if (setId.isEmpty() || found == records.end()) {
            TimeOffSetRecord record;
            record.fields = row;
            record.fields.insert(QStringLiteral("endDate"), row.value(requestRowDateKey));
            if (!shift.isEmpty())
                record.allShifts.append(shift);
            records.push_back(std::move(record));
            continue;
        }
        const std::optional<QDate> day = requestRowDay(row.value(requestRowDateKey));
        const std::optional<QDate> first = requestRowDay(found->fields.value(requestRowDateKey));
        const std::optional<QDate> last = requestRowDay(found->fields.value(QStringLiteral("endDate")));
        // Rows may come in any order. For 5/9, 5/7 and 5/8 the record starts as 5/9 to 5/9, the
        // second row moves the start to 5/7, and the third changes nothing. Parsed days are
        // compared because as text "5/10/2024" would sort before "5/9/2024".
        if (day && (!first || *day < *first))
            found->fields.insert(requestRowDateKey, row.value(requestRowDateKey));
        if (day && (!last || *day > *last))
            found->fields.insert(QStringLiteral("endDate"), row.value(requestRowDateKey));
        if (!shift.isEmpty() && !found->allShifts.contains(shift))
            found->allShifts.append(shift);
    }
    // The text is made after all rows are in, as the separator depends on the final number of
    // different shifts. It replaces the single shift copied from the first row.
    for (TimeOffSetRecord &record : records)
        record.fields.insert(QStringLiteral("shift"), timeOffShiftText(record.allShifts));
    return records;
}

std::optional<TimeOffSetRecord> findSetId(const QString &requestSetId, const std::vector<TimeOffSetRecord> &records)
{
    const auto found = std::find_if(records.begin(), records.end(),
        [&](const TimeOffSetRecord &record) { return record.fields.value(requestRowSetKey) == requestSetId; });
    // Returns a copy, so changing it leaves the records as they are.
    return found == records.end() ? std::nullopt : std::optional<TimeOffSetRecord>(*found);
}

} // namespace kv::older
