/*
 * Turns the session facade's answers into plain values for the newer screens. Nothing is kept
 * between calls apart from the facade pointer, so an answer follows the session as it is at that
 * moment. Simple reads are passed straight on. Reads of the store profile first check that the
 * profile, and the settings or rules inside it, are present, and otherwise give a default or an
 * empty optional. The week intervals are worked out here, from the client's time zone and the
 * facade's start of the work week.
 */
#include "authorization/authorization.h"

#include "authorization/kvauthorization.h"
#include "dto/account/clientinfodto.h"
#include "dto/calendar/storecalendar.h"
#include "dto/calendar/storedates.h"
#include "dto/util/clientitem.h"
#include "foundation/localized.h"
#include "mobilecore/session/authcachelayer.h"

#include <QCoro/QCoroTask>

namespace kv {

// The methods below dereference this pointer without a check, so it must not be null.
Authorization::Authorization(std::shared_ptr<KVAuthorization> legacyAuthorization)
    : m_legacy(std::move(legacyAuthorization))
{
}

Authorization::~Authorization() = default;

// Keeps "no list" (nullopt) apart from "a list with no stores" (an empty vector). The source is a
// map keyed by store id, so the items come out in the order of their ids.
std::optional<std::vector<ClientItem>> Authorization::additionalClients()
{
    const auto clients = m_legacy->additinalClients();
    if (!clients)
        return std::nullopt;
    std::vector<ClientItem> items;
    for (const auto &[id, name] : *clients)
        items.emplace_back(id, name);
    return items;
}

QString Authorization::clientName()
{
    return m_legacy->clientName();
}

QString Authorization::clientIdString()
{
    return m_legacy->clientIdString();
}

std::optional<QString> Authorization::clientPod()
{
    return m_legacy->clientPod();
}

bool Authorization::hasASCAccess()
{
    return m_legacy->hasASCAccess();
}

// Without a signed-in profile, or with a profile that has no settings, the answer is false; the
// order of the checks keeps either from being dereferenced when absent.
bool Authorization::hasMyPayIntegration()
{
    const auto info = m_legacy->clientInfo();
    return info && info->settings && info->settings->myPayIntegration();
}

QString Authorization::clientTimeZoneName()
{
    return m_legacy->clientTimeZoneName();
}

std::int64_t Authorization::userId()
{
    return m_legacy->userId();
}

std::int64_t Authorization::clientId()
{
    return m_legacy->clientId();
}

QString Authorization::userFullName()
{
    return m_legacy->userFullName();
}

// The value can be missing at three levels: no profile, no settings, or settings without this
// entry. All three give nullopt, which a caller can tell from a configured 0.
std::optional<std::int64_t> Authorization::minutesForShiftOverlap()
{
    const auto info = m_legacy->clientInfo();
    if (!info || !info->settings)
        return std::nullopt;
    const auto minutes = info->settings->minutesForShiftOverlap();
    return minutes ? std::optional(minutes->intValue()) : std::nullopt;
}

bool Authorization::consentRequiredEnabled()
{
    const auto info = m_legacy->clientInfo();
    return info && info->consentRequiredEnabled;
}

// The fallback applies only when the facade has no code to give; a code that is present but empty
// is returned as it is.
QString Authorization::currencyCode()
{
    return m_legacy->currencyCode().value_or(QStringLiteral("USD"));
}

// Two digits are assumed only while there is no profile; a profile that says 0 is respected, so
// such amounts show no decimals.
std::int16_t Authorization::currencyFractionDigits()
{
    const auto info = m_legacy->clientInfo();
    return info ? info->currencyFractionDigits : std::int16_t(2);
}

QString Authorization::clientAddress()
{
    return m_legacy->clientAdress();
}

bool Authorization::showShiftCostInfo()
{
    const auto info = m_legacy->clientInfo();
    return info && info->settings && info->settings->showShiftCostInfo();
}

std::vector<std::shared_ptr<const BorrowedStoreDTO>> Authorization::borrowedStores()
{
    return m_legacy->authCache()->borrowedStores();
}

std::optional<ClientSettingsDTO> Authorization::settings()
{
    return m_legacy->settings();
}

ReplaceStringsDTO Authorization::replacingStrings()
{
    if (auto texts = m_legacy->replacingStrings())
        return *texts;
    // The default texts are looked up when called, not once at start. QT_TRANSLATE_NOOP only marks
    // the literals for extraction; localized() does the lookup.
    return ReplaceStringsDTO(localized(QT_TRANSLATE_NOOP("Localizable", "Request Off")),
        localized(QT_TRANSLATE_NOOP("Localizable", "Unpaid Time Off")),
        localized(QT_TRANSLATE_NOOP("Localizable", "Request to Work")));
}

std::vector<MinorRuleDTO> Authorization::minorRules()
{
    const auto info = m_legacy->clientInfo();
    if (!info || !info->minorRules)
        return {};
    return *info->minorRules;
}

QCoro::Task<void> Authorization::switchStore(StoreId storeId)
{
    return m_legacy->switchStore(storeId);
}

std::optional<Instant> Authorization::workWeekStart(std::optional<Instant> date)
{
    return m_legacy->workWeekStart(date);
}

std::optional<Instant> Authorization::workWeekEnd(std::optional<Instant> date)
{
    return m_legacy->workWeekEnd(date);
}

std::optional<Instant> Authorization::workWeekEndExcludingLastDay(std::optional<Instant> date)
{
    return m_legacy->workWeekEndExcludingLastDay(date);
}

// The zone is read once so that today's date and the start of that day are computed for the same
// zone, even if the session changes in between.
std::optional<Instant> Authorization::currentWeekStart()
{
    const QString zone = m_legacy->clientTimeZoneName();
    const Instant today = clientCalendar(zone).startOfDay(todayAtClient(zone));
    return m_legacy->workWeekStart(today);
}

std::optional<AuthorizationProtocol::Interval> Authorization::workInterval(int weeksCount)
{
    const auto start = currentWeekStart();
    if (!start)
        return std::nullopt;
    // The end is the week's start moved on by whole weeks: with weeksCount 2 it lies 14 days
    // later, on the first day after the interval's last week.
    const auto end
        = clientCalendar(m_legacy->clientTimeZoneName()).adding(CalendarComponent::day, weeksCount * 7, *start);
    if (!end)
        return std::nullopt;
    return Interval{*start, *end};
}

// Weeks are counted from 1, the current week, and endWeek is included. For (1, 1) the offsets are
// 0 and 7 days, for (2, 3) they are 7 and 21, and a startWeek of 0 begins one week back.
std::optional<AuthorizationProtocol::Interval> Authorization::workInterval(int startWeek, int endWeek)
{
    const auto weekStart = currentWeekStart();
    if (!weekStart)
        return std::nullopt;
    const Calendar calendar = clientCalendar(m_legacy->clientTimeZoneName());
    const auto start = calendar.adding(CalendarComponent::day, (startWeek - 1) * 7, *weekStart);
    const auto end = calendar.adding(CalendarComponent::day, endWeek * 7, *weekStart);
    if (!start || !end)
        return std::nullopt;
    return Interval{*start, *end};
}

bool Authorization::hasEmployeePermission(KV_PERM permission)
{
    return m_legacy->hasEmployeePermission(permission);
}

bool Authorization::hasClientPermission(KV_PERM permission)
{
    return m_legacy->hasClientPermission(permission);
}

} // namespace kv
