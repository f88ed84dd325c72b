/*
 * Decodes blocked time ranges from JSON and cuts or prints them by the store's clock. The field
 * table ties the JSON keys to the members, and the list reader decodes entry by entry, so one bad
 * entry does not cost the others. Splitting and printing both need the store's zone name, because
 * the same moment can fall on different days in different zones.
 */
#include "models/rangedblockedrequestset.h"

#include "dto/calendar/storedates.h"
#include "dto/calendar/storeformatters.h"
#include "dto/schedule/millisecondsinstantcodec.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>

#include <algorithm>

namespace kv::older {

namespace {

Q_LOGGING_CATEGORY(rangedBlockedLog, "kelvaro.models.rangedblocked")

} // namespace

const json::Fields<RangedBlockedRequestSet> &RangedBlockedRequestSet::jsonFields()
{
    using T = RangedBlockedRequestSet;
    using M = schedulecoding::MillisecondsInstantCodec;
    static const json::Fields<T> fields("RangedBlockedRequestSet",
        {json::optional("id", &T::requestId).named("requestId"), json::optional("clientId", &T::clientId),
            json::optional("blockedBy", &T::blockedById).named("blockedById"),
            json::optional<M>("createDate", &T::createDate),
            json::required<M>("startDateTime", &T::startDate).named("startDate"),
            json::required<M>("endDateTime", &T::endDate).named("endDate"), json::optional("reason", &T::reason)});
    return fields;
}

std::vector<RangedBlockedRequestSet> RangedBlockedRequestSet::splitBlockedDay(const QString &timeZoneName) const
{
    // Whole days, from a midnight to a midnight, stay one entry.
    if (midnight(startDate, timeZoneName) == startDate && midnight(endDate, timeZoneName) == endDate)
        return {*this};
    std::vector<RangedBlockedRequestSet> pieces;
    // Each round cuts at the next store midnight. A range from Jul 14 22:00 to Jul 16 03:00 gives
    // 22:00 to midnight, the whole of Jul 15, and midnight to 03:00.
    for (Instant from = startDate; from < endDate;) {
        const std::optional<Instant> nextDay = addDays(midnight(from, timeZoneName), timeZoneName, 1);
        // When no next day can be worked out, the piece takes all that is left and the loop ends.
        const Instant to = nextDay ? std::min(*nextDay, endDate) : endDate;
        // A step that does not move forward would repeat for ever, so it ends the loop.
        if (to <= from)
            break;
        // A piece carries only the reason and its own times; the ids and createDate stay none, so
        // it cannot be matched to the server's entry by requestId.
        RangedBlockedRequestSet piece;
        piece.reason = reason;
        piece.startDate = from;
        piece.endDate = to;
        pieces.push_back(std::move(piece));
        from = to;
    }
    // A single piece means the range stays within one day, such as 9:00 to 17:00, and no piece
    // means it does not start before it ends. Either way the original is returned with its ids and
    // without block marks.
    if (pieces.size() < 2)
        return {*this};
    pieces.front().isStartOfBlock = true;
    pieces.back().isEndOfBlock = true;
    return pieces;
}

QString RangedBlockedRequestSet::displayString(const QString &timeZoneName) const
{
    const DateFormatter day = dateFormatter(QStringLiteral("EEE, MMM d, yyyy"), timeZoneName);
    const DateFormatter time = dateFormatter(QStringLiteral("h:mm a"), timeZoneName);
    // Only the start's day is printed, so a range that ends on a later day shows that end as a
    // bare time.
    return QStringLiteral("%1 %2").arg(
        day.string(startDate), time.string(startDate) + QStringLiteral(" - ") + time.string(endDate));
}

std::vector<RangedBlockedRequestSet> RangedBlockedRequestSet::listFromJSON(const QJsonArray &entries)
{
    std::vector<RangedBlockedRequestSet> sets;
    for (qsizetype index = 0; index < entries.size(); ++index) {
        const QJsonValue entry = entries.at(index);
        if (!entry.isObject()) {
            qCWarning(rangedBlockedLog) << "left out blocked range" << index << ": no object";
            continue;
        }
        try {
            // The decoder is given JSON text, so the entry is first written back as compact JSON.
            sets.push_back(
                json::decode<RangedBlockedRequestSet>(QJsonDocument(entry.toObject()).toJson(QJsonDocument::Compact)));
        } catch (const json::DecodingError &e) {
            qCWarning(rangedBlockedLog) << "left out blocked range" << index << ":" << e.what();
        }
    }
    return sets;
}

} // namespace kv::older
