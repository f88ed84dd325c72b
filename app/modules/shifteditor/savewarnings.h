#pragma once

#include "dto/pay/predictabilitypaydto.h"
#include "dto/rules/minorruleconfigdto.h"
#include "dto/rules/violatedrulesdto.h"
#include "dto/schedule/shifteditreasoncode.h"
#include "dto/schedule/specialpaytemplatedto.h"
#include "foundation/instant.h"
#include "roster/rostershiftviewmodel.h"
#include "roster/shiftconsentservice.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace kv {

/** One page of the warnings wizard. */
struct WarningPage {
    enum class Kind { dailyOvertime, weeklyOvertime, minimumShift, rightToRest, editReason, editReasonCodes };
    Kind kind = Kind::dailyOvertime;
    QString title;
    QString header;
    QString message;
    /** The edit-reason pages: the change's predictability-pay total; none without records. */
    std::optional<double> predictabilityPayAmount;

    [[nodiscard]] bool asksReason() const { return kind == Kind::editReason || kind == Kind::editReasonCodes; }
    bool operator==(const WarningPage &) const = default;
};

/** What the warnings are decided from, as the save gathered it. */
struct SaveWarningInput {
    std::vector<RosterShiftViewModel> deleted;
    std::vector<RosterShiftViewModel> justEdited;
    std::optional<std::vector<RosterShiftViewModel>> previousDayShifts;
    std::optional<std::vector<RosterShiftViewModel>> nextDayShifts;
    std::int64_t employeeId = 0;
    std::optional<std::vector<ShiftDTOPtr>> updatedCostWeekState;
    std::optional<std::vector<PredictabilityPayDTO>> predictabilityPay;
    // From the roster model.
    std::vector<std::int64_t> justCreatedShiftsIDs;
    SpecialPayTemplateDTOPtr specialPay;
    std::optional<std::int64_t> noticePeriod;
    std::optional<std::vector<ShiftEditReasonCodePtr>> reasonCodes;
    QString clientTimeZoneName;
    /** The store's work week holding a date; none when unknown. */
    std::function<std::optional<Instant>(Instant)> workWeekStart;
    /** The current instant (tests fix it). */
    Instant now = Instant::now();
};

namespace savewarnings {

/** "1.50 hours", "1.00 hour". */
[[nodiscard]] QString hoursText(double hours);
/** The money text of a whole number of cents; empty when it cannot be formatted. */
[[nodiscard]] QString centsText(std::int64_t cents);

/** The pages that apply, in the order the manager sees them: overtime, minimum shift, right to rest, reason. */
[[nodiscard]] std::vector<WarningPage> pages(const SaveWarningInput &input);

/** The change starting at `shiftStart` falls inside the store's notice period of the posted schedule. */
[[nodiscard]] bool shouldShowSpecialPayModal(Instant shiftStart, const SaveWarningInput &input);

/**
 * The messages of the minor-rule violations: each broken kind once, in display order, worded with the
 * limit of the rule; a kind without a configured limit gives none.
 */
[[nodiscard]] QStringList violationMessages(
    const std::vector<ViolatedRulesDTO> &records, const MinorRuleConfigDTO &config);

/** The text of the consent warning for the kind and the number of shifts that need consent. */
[[nodiscard]] QString consentText(const ShiftConsentType &type, int shiftCount);
/** The premium and penalty sentences of the consent text that are shown in bold (those present). */
[[nodiscard]] QStringList consentEmphasis(const ShiftConsentType &type, int shiftCount);

} // namespace savewarnings
} // namespace kv
