/*
 * Turns the estimated-pay entries of one schedule week into a row per calendar day and a two-part
 * summary. loadMyPay() requests the entries, reads the session's client info again once the answer
 * is there, and hands both to build(), which replaces the rows, summary, zone and fraction digits.
 * Days are matched to entries by their ISO date text, so the zone used to write that text decides
 * which row an entry lands in.
 */
#include "mypayhelper.h"

#include "paymoney.h"

#include "dto/account/clientinfodto.h"
#include "dto/calendar/calendarops.h"
#include "dto/calendar/storecalendar.h"
#include "dto/calendar/storeformatters.h"
#include "foundation/localized.h"
#include "mobilecore/cachelayers/shiftscachelayer.h"
#include "mobilecore/network/targets/shiftstarget.h"
#include "mobilecore/network/domainerror.h"

#include <QCoro/QCoroTask>

#include <map>

using namespace Qt::StringLiterals;

namespace kv {

// The total and entry count are part of the id, so a day whose total changes gets a new id
// although its date stays the same.
QString MyPayDayEarningVM::id() const
{
    return isoDate + u", "_s + estimatedEarnings.toString() + u", "_s + QString::number(estimatedPays.size());
}

QString MyPayDayEarningVM::estimatedEarningsDisplay() const
{
    // Zero and negative totals both show the dashes; the same text serves when a positive total
    // cannot be written.
    if (!isPositive())
        return u"- -"_s;
    return myPayAmountText(currencySymbol, estimatedEarnings, u"- -"_s);
}

// The id is declared first and so is built first, from the parameter currencySymbol, before the
// last initialiser moves that string away. Reordering the members would change this.
MyPaySummaryVM::MyPaySummaryVM(Decimal earningSummary, Decimal upcomingBase, QString currencySymbol)
    : id(earningSummary.toString() + u", "_s + upcomingBase.toString() + u", "_s + currencySymbol)
    , earningSummary(earningSummary)
    , upcomingBase(upcomingBase)
    , currencySymbol(std::move(currencySymbol))
{
}

bool MyPaySummaryVM::operator==(const MyPaySummaryVM &other) const
{
    return earningSummary == other.earningSummary && upcomingBase == other.upcomingBase;
}

QString myPayAmountText(const QString &symbol, const Decimal &amount, const QString &fallback)
{
    // The fallback replaces the whole text, symbol included; a caller that wants the symbol kept
    // has to put it into the fallback.
    const auto digits = asMyPay(amount);
    return digits ? symbol + *digits : fallback;
}

MyPayHelper::MyPayHelper(MyPayClientInfo clientInfo, std::shared_ptr<ShiftsCacheLayer> shiftsCache)
    : m_clientInfo(std::move(clientInfo)), m_shiftsCache(std::move(shiftsCache))
{
    // Without a callback or client info the zone stays empty until a build sets it.
    if (const auto info = m_clientInfo ? m_clientInfo() : std::nullopt)
        m_timeZone = info->timeZone;
}

QCoro::Task<void> MyPayHelper::loadMyPay(Instant weekStart, Instant weekEnd)
{
    const QString zone = m_timeZone;
    // Steps one calendar day in the store's zone, not 24 hours, so a day with a clock change still
    // ends at its own midnight. A week ending Mar 10 is requested up to Mar 11.
    const auto end = clientCalendar(zone).adding(CalendarComponent::day, 1, weekEnd);
    const auto [start, stop] = ShiftsCacheLayer::validatedQueryParamDateTime(weekStart, end, zone);
    // Held for the request: the caller owns this helper and keeps it until the load has ended.
    const std::shared_ptr<ShiftsCacheLayer> layer = m_shiftsCache;
    auto request = layer->service().provider().asyncRequest<std::vector<EstimatedPayDTO>>(
        ShiftsTarget::estimatedPay(start, stop));
    const std::vector<EstimatedPayDTO> entries = co_await std::move(request);
    const auto info = m_clientInfo ? m_clientInfo() : std::nullopt;
    // A signed-out session has no week to show: that is a failure, not an empty week.
    if (!info) {
        ErrorUserInfo lost;
        lost.localizedDescription = localized("Failed to calculate estimated pay earnings");
        throw DomainError(u"KVMyPay"_s, 0, std::move(lost));
    }
    // The original weekEnd is passed, not the extended one: the extra day only closes the
    // requested range and must not get a row.
    build(weekStart, weekEnd, entries, *info);
}

void MyPayHelper::build(
    Instant weekStart, Instant weekEnd, const std::vector<EstimatedPayDTO> &estimatedPay, const ClientInfoDTO &info)
{
    m_timeZone = info.timeZone;
    m_fractionDigits = info.currencyFractionDigits;
    const Calendar calendar = clientCalendar(info.timeZone);
    // Writers of this call only: a shared formatter's zone would be set from several threads.
    const DateFormatter isoWriter = dateClientTz(info.timeZone);
    DateFormatter displayWriter = dateFormatter(u"E, MMM d"_s, info.timeZone);
    // Appending keeps the incoming order within each day. An entry whose date matches no generated
    // day gets no row, but still counts in the summary below.
    std::map<QString, std::vector<EstimatedPayDTO>> byDay;
    for (const EstimatedPayDTO &entry : estimatedPay)
        byDay[entry.date()].push_back(entry);
    const QString symbol = info.currencySymbol();
    std::vector<MyPayDayEarningVM> days;
    for (const Instant day : generate(calendar, weekStart, weekEnd, CalendarComponent::day, 1)) {
        MyPayDayEarningVM row;
        row.date = day;
        row.isoDate = isoWriter.string(day);
        row.displayDate = displayWriter.string(day);
        row.currencySymbol = symbol;
        if (const auto group = byDay.find(row.isoDate); group != byDay.end()) {
            row.estimatedPays = group->second;
            std::vector<Decimal> amounts;
            // A day's total takes in every entry, actual or not and of whatever pay type; the
            // exclusions further down apply to the summary alone.
            for (const EstimatedPayDTO &entry : row.estimatedPays)
                amounts.push_back(info.unscalePay(entry.amount()));
            row.estimatedEarnings = sumOfDecimals(amounts).value_or(Decimal());
        }
        days.push_back(std::move(row));
    }
    std::vector<Decimal> earned;
    std::vector<Decimal> upcoming;
    for (const EstimatedPayDTO &entry : estimatedPay) {
        // The skip matters only for entries that are not actual, since isActual() is tested first.
        // With actual entries of 400 and 12.5 (tips), and scheduled ones of 96 and 20 (tips),
        // earned is 412.5 and upcoming is 96; the 20 shows only in its day's row.
        const bool skipped
            = entry.payType() == EstimatedPayType::payAdjustments || entry.payType() == EstimatedPayType::tips;
        if (entry.isActual())
            earned.push_back(info.unscalePay(entry.amount()));
        else if (!skipped)
            upcoming.push_back(info.unscalePay(entry.amount()));
    }
    // The rows are filled in a local list and moved in here, so an exception in the loops above
    // leaves the previous rows in place.
    m_days = std::move(days);
    m_summary = MyPaySummaryVM(
        sumOfDecimals(earned).value_or(Decimal()), sumOfDecimals(upcoming).value_or(Decimal()), symbol);
}

QString MyPayHelper::title(Instant weekStart, Instant weekEnd, const QString &timeZone)
{
    // Both ends are written in the given zone: a store midnight would read as the day before in a
    // zone further west.
    const DateFormatter format = dateFormatter(u"MMM d"_s, timeZone);
    return format.string(weekStart) + u" - "_s + format.string(weekEnd);
}

QString MyPayHelper::userWarning()
{
    return localized("*Earnings prior to taxes and other deductions. Calculated by the base wage for "
                     "scheduled/actual hours, declared tips, and adjustments.");
}

} // namespace kv
