#pragma once

#include "dto/coding/json.h"
#include "dto/pay/estimatedpaytype.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace kv {

class Decimal;

/**
 * One amount of the employee's estimated or actual earnings for one day and one kind of pay.
 * A shared record fixed at construction; `id` tells amounts apart in lists.
 */
class EstimatedPayDTO {
public:
    EstimatedPayDTO(std::int64_t amount, QString date, EstimatedPayType payType, bool isActual);

    /** "amount, date, PAYTYPE, true|false", built from the other fields. */
    [[nodiscard]] const QString &id() const { return m_id; }
    /** In minor units of the store currency. */
    [[nodiscard]] std::int64_t amount() const { return m_amount; }
    /** The day the amount belongs to, as the server wrote it. */
    [[nodiscard]] const QString &date() const { return m_date; }
    [[nodiscard]] EstimatedPayType payType() const { return m_payType; }
    /** True: earned for worked hours; false: estimated from the schedule. */
    [[nodiscard]] bool isActual() const { return m_isActual; }

    static const json::Fields<EstimatedPayDTO> &jsonFields();

private:
    template <class, class> friend struct json::Codec;
    EstimatedPayDTO() = default;
    void buildId();

    QString m_id;
    std::int64_t m_amount = 0;
    QString m_date;
    EstimatedPayType m_payType = EstimatedPayType::regular;
    bool m_isActual = false;
};

/**
 * The money text of the pay screens: the exact amount rounded half-to-even to two fraction digits,
 * in the device locale at first use, without grouping ("1234.50").
 */
[[nodiscard]] std::optional<QString> asMyPay(const Decimal &amount);

} // namespace kv

namespace kv::json {

/** Decodes through the field table, then builds the list identity. */
template <> struct Codec<EstimatedPayDTO> {
    static EstimatedPayDTO decode(const Value &v, Decoder &d);
    static void encode(const EstimatedPayDTO &v, Writer &w);
    static void describe(const EstimatedPayDTO &v, QString &out, bool nested);
};

} // namespace kv::json
