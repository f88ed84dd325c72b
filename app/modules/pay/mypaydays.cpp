/*
 * Builds a week of estimated pay: the work week around a date, one row per day, two totals and the
 * period text. The week hangs on startDate, from which endDate is derived; days and periodInfo
 * come back empty when either is missing. summaryInfo does not look at the week and sums every
 * list it is given. Zone, currency and fraction digits come from the shared m_auth at each call.
 */
#include "mypaydays.h"

#include "paymoney.h"

#include "dto/calendar/storecalendar.h"
#include "dto/calendar/storedates.h"
#include "dto/calendar/storeformatters.h"
#include "dto/pay/estimatedpaydto.h"
#include "foundation/localized.h"
#include "mobilecore/session/authorizationprotocol.h"

#include <cmath>
#include <map>
#include <vector>

using namespace Qt::StringLiterals;

namespace kv {

QString MyPayPaymentModel::amountStr() const
{
    return formatCurrency(amount, currencyCode);
}

MyPayDayRow MyPayDayRow::make(
    Instant date, QString timeZone, QString currencyCode, std::vector<MyPayPaymentModel> payments, Instant now)
{
    MyPayDayRow row;
    row.date = date;
    row.timeZone = std::move(timeZone);
    row.currencyCode = std::move(currencyCode);
    row.payments = std::move(payments);
    // The parameters have been moved from, so the row's own fields are read from here on.
    row.title = dateFormatter(u"EEE, MMM d"_s, row.timeZone).string(date);
    row.isToday = clientCalendar(row.timeZone).isSameDay(date, now);
    std::vector<Decimal> amounts;
    for (const MyPayPaymentModel &payment : row.payments)
        amounts.push_back(payment.amount);
    const auto total = sumOfDecimals(amounts);
    // The dashes stand for a sum that could not be formed, which differs from a formatted zero.
    row.totalStr = total ? formatCurrency(*total, row.currencyCode) : u"- -"_s;
    return row;
}

std::int64_t MyPayDayRow::id() const
{
    // The fraction is cut, so rows are told apart by whole seconds.
    return static_cast<std::int64_t>(std::trunc(date.secondsSince1970));
}

QStringList MyPayDayRow::paymentTitles() const
{
    QStringList out;
    for (const MyPayPaymentModel &payment : payments)
        out.append(payment.title);
    return out;
}

// Walks the payments in the same order as paymentTitles, so equal positions in both lists belong
// to the same payment.
QStringList MyPayDayRow::paymentAmounts() const
{
    QStringList out;
    for (const MyPayPaymentModel &payment : payments)
        out.append(payment.amountStr());
    return out;
}

MyPayDaysBuilderProtocol::~MyPayDaysBuilderProtocol() = default;

MyPayDaysBuilder::MyPayDaysBuilder(std::optional<Instant> currentDate, std::shared_ptr<AuthorizationProtocol> auth)
    : m_currentDate(currentDate), m_auth(std::move(auth))
{
}

std::optional<Instant> MyPayDaysBuilder::startDate() const
{
    if (!m_currentDate)
        return std::nullopt;
    return m_auth->workWeekStart(m_currentDate);
}

std::optional<Instant> MyPayDaysBuilder::endDate() const
{
    const auto start = startDate();
    if (!start)
        return std::nullopt;
    // Both ends belong to the week, so six days are added: a start of Mar 4 ends on Mar 10.
    // Calendar days are used because a clock change makes a day longer or shorter than 24 hours.
    return clientCalendar(m_auth->clientTimeZoneName()).adding(CalendarComponent::day, 6, *start);
}

QString MyPayDaysBuilder::currencyCode() const
{
    return m_auth->currencyCode();
}

MyPayPaymentModel MyPayDaysBuilder::convert(const EstimatedPayDTO &entry) const
{
    // The entry's integer amount becomes currency units here, by the currency's fraction digits.
    return {entry.id(), displayName(entry.payType()), unscaledPay(entry.amount(), m_auth->currencyFractionDigits()),
        m_auth->currencyCode()};
}

std::vector<MyPayDayRow> MyPayDaysBuilder::days(const std::vector<EstimatedPayDTO> &estimatedPay) const
{
    const auto start = startDate();
    const auto end = endDate();
    if (!start || !end)
        return {};
    // The pointers refer into estimatedPay, which must stay unchanged while the map is used.
    // Entries of one day keep the order in which they came.
    std::map<QString, std::vector<const EstimatedPayDTO *>> byDay;
    for (const EstimatedPayDTO &entry : estimatedPay)
        byDay[entry.date()].push_back(&entry);
    const QString zone = m_auth->clientTimeZoneName();
    const QString code = m_auth->currencyCode();
    // This text must match the entries' own date text exactly, or the lookup below finds nothing.
    const DateFormatter dayKey = dateClientTz(zone);
    // Read once for all rows, so a midnight passing during the loop cannot mark two days as today.
    const Instant now = m_now.value_or(Instant::now());
    std::vector<MyPayDayRow> rows;
    for (const Instant day : getDays(*start, zone, *end)) {
        std::vector<MyPayPaymentModel> payments;
        // A day without a group still gets its row, with no payments. Entries dated outside the
        // week match no day and appear in no row.
        if (const auto group = byDay.find(dayKey.string(day)); group != byDay.end())
            for (const EstimatedPayDTO *entry : group->second)
                payments.push_back(convert(*entry));
        rows.push_back(MyPayDayRow::make(day, zone, code, std::move(payments), now));
    }
    return rows;
}

std::optional<MyPaySummary> MyPayDaysBuilder::summaryInfo(const std::vector<EstimatedPayDTO> &estimatedPay) const
{
    std::int64_t earnings = 0;
    std::int64_t notRealized = 0;
    for (const EstimatedPayDTO &entry : estimatedPay) {
        const bool skipped
            = entry.payType() == EstimatedPayType::payAdjustments || entry.payType() == EstimatedPayType::tips;
        std::int64_t &total = entry.isActual() ? earnings : notRealized;
        // The skipped types count only when actual. Actual tips of 500, scheduled tips of 300 and
        // other scheduled pay of 1000 give earnings of 500 and not realized of 1000.
        if (!entry.isActual() && skipped)
            continue;
        // An overflow in either total gives up the whole summary, so no wrapped sum is shown.
        if (__builtin_add_overflow(total, entry.amount(), &total))
            return std::nullopt;
    }
    const int digits = m_auth->currencyFractionDigits();
    // The sums stay integers until here and are converted once, each as a whole.
    return MyPaySummary{unscaledPay(earnings, digits), unscaledPay(notRealized, digits)};
}

QString MyPayDaysBuilder::periodInfo() const
{
    const auto start = startDate();
    const auto end = endDate();
    if (!start || !end)
        return {};
    const DateFormatter format = dateFormatter(u"MMM d"_s, m_auth->clientTimeZoneName());
    return format.string(*start) + u" - "_s + format.string(*end);
}

const QString &MyPayTextConstants::warningText()
{
    // The static keeps the text of the first call for the life of the program, so the returned
    // reference stays valid and a later language change does not alter it.
    static const QString text = localized("*Earnings prior to taxes and other deductions. Calculated by the base "
                                          "wage for scheduled/actual hours, declared tips, and adjustments.");
    return text;
}

} // namespace kv
