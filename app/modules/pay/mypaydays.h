#pragma once

#include "dto/account/decimal.h"
#include "foundation/instant.h"
#include "foundation/qmlid.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <qqmlregistration.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace kv {

class AuthorizationProtocol;
class EstimatedPayDTO;

/** One pay entry as the My Pay screen lists it. */
struct MyPayPaymentModel {
    QString id; ///< the entry's own id
    QString title; ///< the pay type's display name
    Decimal amount; ///< in currency units
    QString currencyCode;

    /** The amount in the currency format of the device locale. */
    [[nodiscard]] QString amountStr() const;
    bool operator==(const MyPayPaymentModel &) const = default;
};

/** One day card of the My Pay screen. */
struct MyPayDayRow {
    Q_GADGET
    QML_VALUE_TYPE(myPayDayRow)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(bool isActive READ isActive CONSTANT)
    Q_PROPERTY(bool isToday MEMBER isToday CONSTANT)
    Q_PROPERTY(QString totalStr MEMBER totalStr CONSTANT)
    Q_PROPERTY(QStringList paymentTitles READ paymentTitles CONSTANT)
    Q_PROPERTY(QStringList paymentAmounts READ paymentAmounts CONSTANT)
    Q_PROPERTY(QString dayId READ dayId CONSTANT)

public:
    Instant date; ///< the week start plus whole days, at its time of day
    QString timeZone;
    std::vector<MyPayPaymentModel> payments; ///< in the server's order
    QString currencyCode;
    // Written once when the row is made, so the list compares plain values.
    QString title; ///< "EEE, MMM d" in the store zone
    bool isToday = false;
    QString totalStr; ///< the day's total in the currency format; the formatted zero for a day without entries

    /** Fills the written fields from the stored ones; `now` decides today. */
    [[nodiscard]] static MyPayDayRow make(
        Instant date, QString timeZone, QString currencyCode, std::vector<MyPayPaymentModel> payments, Instant now);

    /** Whole seconds of `date` since 1970. */
    [[nodiscard]] std::int64_t id() const;
    [[nodiscard]] QString dayId() const { return qmlid::text(id()); }
    [[nodiscard]] bool isActive() const { return !payments.empty(); }
    [[nodiscard]] QStringList paymentTitles() const;
    [[nodiscard]] QStringList paymentAmounts() const;
    [[nodiscard]] QString diffIdentifier() const { return QString::number(id()); }
    bool operator==(const MyPayDayRow &) const = default;
};

/** The two totals of the week: earned (actual) and scheduled but not realized. */
struct MyPaySummary {
    Decimal earnings;
    Decimal notRealized;
};

/** The week of a date and what its pay entries make of it. */
class MyPayDaysBuilderProtocol {
public:
    virtual ~MyPayDaysBuilderProtocol();
    [[nodiscard]] virtual std::optional<Instant> startDate() const = 0;
    [[nodiscard]] virtual std::optional<Instant> endDate() const = 0;
    [[nodiscard]] virtual QString currencyCode() const = 0;
    [[nodiscard]] virtual std::vector<MyPayDayRow> days(const std::vector<EstimatedPayDTO> &estimatedPay) const = 0;
    [[nodiscard]] virtual std::optional<MyPaySummary> summaryInfo(
        const std::vector<EstimatedPayDTO> &estimatedPay) const
        = 0;
    [[nodiscard]] virtual QString periodInfo() const = 0;
};

/**
 * The store work week holding `currentDate`, in the store's calendar and zone. Every day key is written
 * by a formatter of its own call, so builders on different threads never share a zone setting.
 */
class MyPayDaysBuilder final : public MyPayDaysBuilderProtocol {
public:
    MyPayDaysBuilder(std::optional<Instant> currentDate, std::shared_ptr<AuthorizationProtocol> auth);

    /** The day of the store's week-start weekday on or before the date, at the date's time of day. */
    [[nodiscard]] std::optional<Instant> startDate() const override;
    /** Six store days after the start. */
    [[nodiscard]] std::optional<Instant> endDate() const override;
    [[nodiscard]] QString currencyCode() const override;
    /** One row per day of the week, each with the entries dated that day ("yyyy-MM-dd" in the store zone). */
    [[nodiscard]] std::vector<MyPayDayRow> days(const std::vector<EstimatedPayDTO> &estimatedPay) const override;
    /**
     * Earnings: every actual entry. Not realized: every scheduled entry but tips and adjustments. None
     * when a total does not fit the amount type.
     */
    [[nodiscard]] std::optional<MyPaySummary> summaryInfo(
        const std::vector<EstimatedPayDTO> &estimatedPay) const override;
    /** "Mar 4 - Mar 10"; empty without a week. */
    [[nodiscard]] QString periodInfo() const override;

    /** The clock that decides which day is today; the real one unless a test sets it. */
    void setNow(Instant now) { m_now = now; }

private:
    [[nodiscard]] MyPayPaymentModel convert(const EstimatedPayDTO &entry) const;

    std::optional<Instant> m_currentDate;
    std::shared_ptr<AuthorizationProtocol> m_auth;
    std::optional<Instant> m_now;
};

/** The fixed texts of the My Pay screen. */
struct MyPayTextConstants {
    /** The explanation above the days, looked up once. */
    [[nodiscard]] static const QString &warningText();
};

} // namespace kv
