#pragma once

// What the roster model's coroutines share with it: the session, the layers and request services
// the model owns, and the store's formatters. Held by shared pointer: a write keeps all of it alive
// to its end, even when the model goes first; a load and a cached query hold it weakly, so that the
// model's layers go with the model and write nothing for it.

#include "dto/calendar/storecalendar.h"
#include "dto/calendar/storeformatters.h"
#include "foundation/calendar.h"
#include "foundation/dateformatter.h"
#include "mobilecore/cachelayers/clientcachelayerprotocol.h"
#include "mobilecore/cachelayers/employeecachelayerprotocol.h"
#include "mobilecore/cachelayers/ewacachelayer.h"
#include "mobilecore/cachelayers/shiftscachelayer.h"
#include "mobilecore/cachelayers/wellnesssurveycachelayer.h"
#include "mobilecore/network/networkservice.h"
#include "mobilecore/network/targets/availabilitytarget.h"
#include "mobilecore/network/targets/daynotestarget.h"
#include "mobilecore/network/targets/preconsenttarget.h"
#include "mobilecore/network/targets/schedulingtarget.h"
#include "mobilecore/session/authcachelayer.h"
#include "mobilecore/session/authorizationprotocol.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <vector>

namespace kv {

struct RosterModelCore {
    std::weak_ptr<AuthCacheLayer> authCache;
    std::shared_ptr<AuthorizationProtocol> auth;
    std::weak_ptr<ClientCacheLayerProtocol> clientsCache;
    std::weak_ptr<EmployeeCacheLayerProtocol> employeeCache;
    std::shared_ptr<ShiftsCacheLayer> shiftsCache;
    std::shared_ptr<EWACacheLayer> ewaCache;
    std::shared_ptr<WellnessSurveyCacheLayer> wellnessCache; ///< null without a session
    NetworkService<SchedulingTarget> schedulingService;
    NetworkService<AvailabilityTarget> availabilityService;
    NetworkService<DayNotesTarget> dayNotesService;
    NetworkService<PreConsentTarget> preConsentService;
    QString clientTimeZoneName;
    DateFormatter dateFmt; ///< "yyyy-MM-dd"
    DateFormatter timeFormatter; ///< "HH:mm"
    Calendar cal;
    DateFormatter dateTimeFmt; ///< "yyyy-MM-dd'T'HH:mm:ss"
    /** New shifts this model stored, so that a retried create does not store them twice. */
    std::vector<std::weak_ptr<ShiftDTO>> storedNewShifts;

    RosterModelCore(std::weak_ptr<AuthCacheLayer> session, std::shared_ptr<AuthorizationProtocol> facade,
        const NetworkEnvironment &network, const QString &zone)
        : authCache(session)
        , auth(std::move(facade))
        , shiftsCache(std::make_shared<ShiftsCacheLayer>(network, session))
        , ewaCache(std::make_shared<EWACacheLayer>(network, session))
        , schedulingService(network, session)
        , availabilityService(network, session)
        , dayNotesService(network, session)
        , preConsentService(network, session)
        , clientTimeZoneName(zone)
        , dateFmt(dateClientTz(zone))
        , timeFormatter(timeFormatterClientTz(zone))
        , cal(clientCalendar(zone))
        , dateTimeFmt(iso8601DateTimeWithoutZ(zone))
    {
        if (const auto layer = session.lock()) {
            clientsCache = layer->clientCacheLayer();
            employeeCache = layer->employeeCacheLayer();
            wellnessCache = std::make_shared<WellnessSurveyCacheLayer>(network, session);
        }
    }

    [[nodiscard]] bool sessionGrantsClient(KV_PERM permission) const
    {
        const auto session = authCache.lock();
        return session && session->hasClient(permission);
    }
    [[nodiscard]] bool sessionGrantsEmployee(KV_PERM permission) const
    {
        const auto session = authCache.lock();
        return session && session->hasEmployee(permission);
    }
    [[nodiscard]] bool facadeGrantsClient(KV_PERM permission) const
    {
        return auth && auth->hasClientPermission(permission);
    }
    [[nodiscard]] bool facadeGrantsEmployee(KV_PERM permission) const
    {
        return auth && auth->hasEmployeePermission(permission);
    }
    /** Starts the load of the shifts of `day`'s work week, of every employee (-1) or one, through the model's layer. */
    [[nodiscard]] QCoro::Task<std::vector<ShiftDTOPtr>> startWeekShiftsLoad(
        RefreshPolicy policy, std::optional<Instant> day, std::int64_t employeeId) const
    {
        const auto weekStart = auth ? auth->workWeekStart(day) : std::nullopt;
        const auto weekEnd = auth ? auth->workWeekEnd(day) : std::nullopt;
        const auto range = ShiftsCacheLayer::validatedQueryParamDateTime(weekStart, weekEnd, clientTimeZoneName);
        return shiftsCache->loadRosterEmployeeShifts(policy, range.first, range.second, employeeId);
    }
    /** The store day of `date`, or of now. */
    [[nodiscard]] QString storeDay(std::optional<Instant> date) const
    {
        return dateFmt.string(date.value_or(Instant::now()));
    }
};

} // namespace kv
