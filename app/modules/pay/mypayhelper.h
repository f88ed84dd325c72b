#pragma once

#include "dto/account/decimal.h"
#include "dto/pay/estimatedpaydto.h"
#include "foundation/instant.h"

#include <QCoro/QCoroFwd>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kv {

struct ClientInfoDTO;
class ShiftsCacheLayer;

/** One calendar day of the schedule week's estimate in the older modal. */
struct MyPayDayEarningVM {
    Instant date;
    QString isoDate; ///< "yyyy-MM-dd" in the store zone: the key that joins the entries
    QString displayDate; ///< "E, MMM d" in the store zone ("Mon, Mar 4")
    QString currencySymbol;
    Decimal estimatedEarnings; ///< the sum of the day's entries; 0 without any
    std::vector<EstimatedPayDTO> estimatedPays; ///< in the server's order

    /** "2024-03-04, 96.5, 2": the day, its total and its number of entries. */
    [[nodiscard]] QString id() const;
    /** The symbol before the total with two decimals ("$96.50"); "- -" for a day that is not positive. */
    [[nodiscard]] QString estimatedEarningsDisplay() const;
    [[nodiscard]] bool isPositive() const { return estimatedEarnings > Decimal(); }
};

/** The week's totals of the older modal: earned (actual) and scheduled, tips and adjustments left out. */
struct MyPaySummaryVM {
    QString id; ///< "412.5, 96, $"
    Decimal earningSummary;
    Decimal upcomingBase;
    QString currencySymbol;

    MyPaySummaryVM(Decimal earningSummary, Decimal upcomingBase, QString currencySymbol);
    /** Only the totals count: the symbol and the id take no part. */
    bool operator==(const MyPaySummaryVM &other) const;
};

/** The symbol, then the amount with two decimals ("$-5.00"); `fallback` when it cannot be written. */
[[nodiscard]] QString myPayAmountText(const QString &symbol, const Decimal &amount, const QString &fallback);

/** The session data the estimate of a week needs, read again when the answer arrives. */
using MyPayClientInfo = std::function<std::optional<ClientInfoDTO>()>;

/**
 * The estimate of one schedule week for the older screens: one row per calendar day of the week and the
 * week's summary, built in the store's calendar and zone from the client info.
 */
class MyPayHelper {
public:
    MyPayHelper(MyPayClientInfo clientInfo, std::shared_ptr<ShiftsCacheLayer> shiftsCache);

    /**
     * Loads the entries of the week's whole days, the end's day included, and rebuilds the rows and the
     * summary. Throws the request's error, and a DomainError when the session's client info is gone by
     * the time the answer arrives; the rows and summary then keep what they had.
     */
    [[nodiscard]] QCoro::Task<void> loadMyPay(Instant weekStart, Instant weekEnd);

    /** Builds the rows and summary from entries (what the load does with its answer). */
    void build(Instant weekStart, Instant weekEnd, const std::vector<EstimatedPayDTO> &estimatedPay,
        const ClientInfoDTO &info);

    /** "Mar 4 - Mar 10" in the store zone. */
    [[nodiscard]] static QString title(Instant weekStart, Instant weekEnd, const QString &timeZone);
    /** The explanation above the days. */
    [[nodiscard]] static QString userWarning();

    [[nodiscard]] const std::vector<MyPayDayEarningVM> &days() const { return m_days; }
    [[nodiscard]] const MyPaySummaryVM &summaryVM() const { return m_summary; }
    [[nodiscard]] const QString &timeZone() const { return m_timeZone; }
    /** The store currency's fraction digits of the last build. */
    [[nodiscard]] int fractionDigits() const { return m_fractionDigits; }

private:
    MyPayClientInfo m_clientInfo;
    std::shared_ptr<ShiftsCacheLayer> m_shiftsCache;
    std::vector<MyPayDayEarningVM> m_days;
    MyPaySummaryVM m_summary{Decimal(), Decimal(), QString()};
    QString m_timeZone;
    int m_fractionDigits = 2;
};

} // namespace kv
