#pragma once

#include <optional>
#include <variant>
#include <vector>

namespace kv {

struct ShiftConsentDTO;

/** The one consent kind the shift form's warning shows, with its summed premium. */
struct ShiftConsentType {
    /** Right to rest: the summed premiums and the penalty owed without consent. */
    struct Rtr {
        std::optional<double> value;
        double consentPenalty = 0;
        bool operator==(const Rtr &) const = default;
    };
    /** Added or moved hours. */
    struct PredictabilityPay {
        std::optional<double> value;
        bool operator==(const PredictabilityPay &) const = default;
    };
    /** A departure from the employee's regular schedule. */
    struct WorkWeekVariance {
        bool operator==(const WorkWeekVariance &) const = default;
    };

    std::variant<Rtr, PredictabilityPay, WorkWeekVariance> kind;

    /** The premium of the first two kinds; none for a work-week variance. */
    [[nodiscard]] std::optional<double> value() const;
    bool operator==(const ShiftConsentType &) const = default;
};

class ShiftConsentServiceProtocol {
public:
    virtual ~ShiftConsentServiceProtocol();
    [[nodiscard]] virtual std::optional<ShiftConsentType> resolve(const std::vector<ShiftConsentDTO> &consents) const
        = 0;
};

/**
 * Reduces the server's consent answers to one kind: none unless some shift needs consent; then
 * right to rest before predictability pay before work-week variance, with the premiums of every
 * answer summed.
 */
class ShiftConsentService final : public ShiftConsentServiceProtocol {
public:
    [[nodiscard]] std::optional<ShiftConsentType> resolve(const std::vector<ShiftConsentDTO> &consents) const override;
};

} // namespace kv
