#pragma once

#include "models/envelope.h"

#include <QMap>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace kv::older {

/** One standing auto pick-up or auto release of the employee. */
struct AutoTradeRule {
    std::int64_t tradeId = 0;
    /** An auto pick-up when true, an auto release when false. */
    bool pickup = false;
    QString date;
    QString shiftId;
    QString shiftName;
    bool usingTimeRestriction = false;
    QString timeRestriction;
    int bufferHours = 0;
    std::optional<std::vector<std::int64_t>> schedules;
    std::optional<std::vector<std::int64_t>> jobs;
    std::optional<std::vector<std::int64_t>> locations;
    std::optional<std::vector<std::int64_t>> employees;

    bool operator==(const AutoTradeRule &) const = default;
};

/**
 * The employee's auto-request list: the rules (each "autoTrade" element, or "autoTradeBean" as the list
 * answer names them) and the shift options ("entry" elements of "shifts", key to value).
 */
class AutoPickupParser : public Envelope {
public:
    [[nodiscard]] const std::optional<std::vector<AutoTradeRule>> &autoTrades() const { return m_autoTrades; }
    [[nodiscard]] const std::optional<QMap<QString, QString>> &shiftOptions() const { return m_shiftOptions; }
    /** Drops the first rule of that trade id, when there is one. */
    void removeRequestFromCache(std::int64_t tradeId);

protected:
    void didStartElement(const QString &name, const QXmlStreamAttributes &attributes) override;
    void didEndElement(const QString &name) override;
    void discardParsedContent() override;

private:
    std::optional<std::vector<AutoTradeRule>> m_autoTrades;
    std::optional<QMap<QString, QString>> m_shiftOptions;
    std::optional<AutoTradeRule> m_rule;
    bool m_inShifts = false;
    QString m_entryKey;
    QString m_entryValue;
};

} // namespace kv::older
