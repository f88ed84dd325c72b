#pragma once

// The device calendar sync's schedule loads, told apart from a schedule screen's own.

#include "testserver/request.h"

#include <QDate>
#include <QList>

namespace kv::test {

/** How many of these requests were the sync's loads of the user's shifts: months ahead, where a schedule
 *  screen asks for a few weeks at a time. */
inline int calendarSyncLoads(const QList<testserver::Request> &requests)
{
    using namespace Qt::StringLiterals;
    int loads = 0;
    for (const auto &request : requests) {
        if (request.path != u"/kv/rest/shifts/posted"_s)
            continue;
        const QDate start = QDate::fromString(request.queryValue(u"start").value_or(QString()).left(10), Qt::ISODate);
        const QDate end = QDate::fromString(request.queryValue(u"end").value_or(QString()).left(10), Qt::ISODate);
        loads += start.isValid() && end.isValid() && start.daysTo(end) > 70 ? 1 : 0;
    }
    return loads;
}

} // namespace kv::test
