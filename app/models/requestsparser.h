#pragma once

#include "models/envelope.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kv::older {

/**
 * One row of an older request or time-off list: the element's attributes and child texts by name ("id",
 * "request-set-id", "date" as "M/d/yyyy", "dateLong", "shift", "status", "type", "reason", ...).
 */
using RequestRecord = QMap<QString, QString>;

/**
 * Reads the older request and time-off lists: one record per "request" element (a "request-type" of "0"
 * marks a blocked day, kept apart), and the store's client shifts ("clientShift" elements with "id" and
 * "name"), whose order is the order of a shift mask.
 */
class RequestsParser : public Envelope {
public:
    [[nodiscard]] static RequestsParser initWithData(QByteArrayView data);

    /** The rows in answer order. */
    QList<RequestRecord> requestsList;
    /** The rows by their "date" text. */
    QMap<QString, QList<RequestRecord>> requestByDay;
    /** The blocked days by their "date" text. */
    QMap<QString, QList<RequestRecord>> blockedByDay;
    /** The store's client shifts, each with "id" and "name". */
    QList<RequestRecord> clientShifts;

    /** Removes every row of that request id, from the list and from its day; a day left empty goes. */
    void removeRequestFromCache(const QString &requestId);
    /** The same for every row of that time-off set. */
    void removeTimeOffSetFromCache(const QString &requestSetId);

protected:
    void didStartElement(const QString &name, const QXmlStreamAttributes &attributes) override;
    void didEndElement(const QString &name) override;
    void discardParsedContent() override;

private:
    void removeRowsWhere(const QString &key, const QString &value);

    std::optional<RequestRecord> m_record;
    std::optional<RequestRecord> m_clientShift;
};

/** A time-off set of the time-off list: a copy of its first row with its range and its shifts. */
struct TimeOffSetRecord {
    /** The first row's values; "date" the set's earliest day, "endDate" its latest, "shift" the shifts' text. */
    RequestRecord fields;
    /** The distinct shifts of the set's rows, in the order first met. */
    QStringList allShifts;
};

/**
 * Groups time-off rows by their "request-set-id", in the order the sets first appear. Days compare as
 * dates ("M/d/yyyy"), not as texts; a row without a set id or with a day that is no date joins no range.
 * "shift" is the one shift, two joined by "TwoItemSep", or all joined by "CommaSeparator".
 */
[[nodiscard]] std::vector<TimeOffSetRecord> groupTimeOffsBySetId(const QList<RequestRecord> &rows);

/** The first record of that set id; none when there is none. */
[[nodiscard]] std::optional<TimeOffSetRecord> findSetId(
    const QString &requestSetId, const std::vector<TimeOffSetRecord> &records);

} // namespace kv::older
