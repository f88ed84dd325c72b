#include "testserver/routes/olderapprovals.h"

#include "testserver/routes/approvalinbox.h"
#include "testserver/routes/demoshifts.h"
#include "testserver/routes/demostate.h"
#include "testserver/testserver.h"
#include "testserver/serverclock.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace kv::testserver {

namespace {

/** The change the weekly-availability routes know (the store's one pending change). */
constexpr qint64 demoWeeklyAvailabilityRequestId = 7301;

QJsonObject olderApprovalsDayPart(int day, int dayPart, bool limited = false, const QString &time = {})
{
    QJsonObject entry{{u"dayOfWeek"_s, day}, {u"shiftId"_s, dayPart}, {u"limited"_s, limited}, {u"before"_s, false}};
    if (!time.isEmpty())
        entry[u"limitedTime"_s] = time;
    return entry;
}

// Sam (508) asks to stop working Saturday evenings and to start Tuesdays only after 10:00. The day parts are
// the store's as its schedule lists them (morning 11, midday 12, evening 13, overnight 14).
QJsonObject demoWeeklyAvailabilityChange()
{
    QJsonArray current;
    QJsonArray pending;
    for (int day = 1; day <= 7; ++day) {
        for (int part = 11; part <= 14; ++part) {
            current.append(olderApprovalsDayPart(day, part));
            if (day == 7 && part == 13)
                continue;
            pending.append(day == 3 && part == 11 ? olderApprovalsDayPart(day, part, true, u"10:00"_s)
                                                  : olderApprovalsDayPart(day, part));
        }
    }
    return QJsonObject{{u"requestId"_s, demoWeeklyAvailabilityRequestId}, {u"employeeId"_s, 508},
        {u"creationDate"_s, serverNow().toLocalTime().addDays(-1).toString(u"yyyy-MM-dd'T'HH:mm"_s)},
        {u"reason"_s, u"Evening classes on Saturdays"_s}, {u"current"_s, current}, {u"pending"_s, pending}};
}

} // namespace

void registerDemoOlderApprovals(TestServer &server)
{
    DemoState::ensure(server).seed(
        demoApprovalList(demoWeeklyAvailabilityList, demoOutletId), QJsonArray{demoWeeklyAvailabilityChange()});
}

} // namespace kv::testserver
