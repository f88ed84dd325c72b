#pragma once

#include "dto/coding/fieldrules.h"
#include "dto/coding/json.h"
#include "dto/offers/editreasontype.h"
#include "dto/schedule/laborpositiondto.h"
#include "dto/schedule/operationstatusid.h"
#include "dto/schedule/shiftnotedto.h"
#include "dto/schedule/shifttradedto.h"
#include "foundation/instant.h"

#include <QString>
#include <QtContainerFwd>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QJsonObject;

namespace kv {

class Calendar;
class DateFormatter;
class MBPCount;
struct ShiftDTO;

using ShiftDTOPtr = std::shared_ptr<ShiftDTO>;

/**
 * One shift as the server sends it, with the fields the schedule and roster screens add on
 * the device. Shared and writable: held as ShiftDTOPtr; screens change copies made with
 * makeCopy(), not the cached records themselves.
 */
struct ShiftDTO {
    // Local: attached by the roster and the schedule screens.
    ShiftNoteDTOPtr injectedNote{};
    std::optional<std::vector<std::shared_ptr<const MBPCount>>> mbpCount{};

    OperationStatusId operationId{OperationStatusId::created};
    std::int64_t shiftID{}; ///< 0 for a shift made on the device and not yet saved
    std::int64_t ownerID{};
    QString startDate{}; ///< "yyyy-MM-dd" in the store's zone
    QString startTime{}; ///< "HH:mm" in the store's zone
    std::int64_t duration{}; ///< minutes
    std::int64_t jobID{};
    std::int64_t roleID{};
    std::int64_t locationID{};
    bool house{};
    bool scheduled{};
    bool scheduledInOtherStore{}; ///< local: set by the schedule service
    std::int64_t dayPartID{};
    double regHours{};
    double ovtHours{};
    std::int64_t regPay{};
    std::int64_t ovtPay{};
    std::int64_t rtrPay{};
    std::int64_t minPay{};
    std::int64_t clientID{};
    bool special{};
    std::int64_t totalCost{};
    std::optional<QString> reason{};
    std::optional<EditReasonType> reasonType{};
    std::optional<QString> reasonCode{};
    std::optional<QString> shiftNote{};
    std::optional<std::int64_t> specialEventID{};
    bool temporary{};
    bool offered{};
    std::optional<std::vector<LaborPositionDTOPtr>> laborPositions{};
    bool consentRequired{};
    bool consentSent{};
    double weekHours{}; ///< local
    double totalDayOvt{}; ///< local
    double weekOvertimeHours{}; ///< local
    std::vector<ShiftTradeDTO> trades{}; ///< local: attached by the trade mapper
    bool outsideRegularSchedule{};
    bool outsideGoodFaithEstimates{};

    /**
     * A new record with this one's server fields, scheduledInOtherStore and trades; the consent
     * flags are cleared, the note, meal-and-break plan and hour figures are not carried over.
     * The labour positions are the same objects.
     */
    [[nodiscard]] ShiftDTOPtr makeCopy() const;

    /** Decodes a record from already parsed JSON; nothing when it does not decode. */
    [[nodiscard]] static ShiftDTOPtr decode(const QJsonObject &json);
    [[nodiscard]] static ShiftDTOPtr decode(const QVariantMap &json);

    /**
     * The shift's start and end: `startDate` parsed with `dateFormat`, at the hour and minute
     * that `startTime` parsed with `timeFormat` has in `calendar` (a skipped wall time moves to
     * the end of the gap, a repeated one takes its first occurrence), and `duration` minutes
     * later in `calendar`. Nothing when a text does not parse or the calendar cannot form a date.
     */
    [[nodiscard]] static std::optional<std::pair<Instant, Instant>> startAndEnd(const ShiftDTO &shift,
        const DateFormatter &dateFormat, const DateFormatter &timeFormat, const Calendar &calendar);
    /**
     * The same from texts already read: the shift starts on `day` at `hour`:`minute` in `calendar`.
     * A list of shifts shares a few days and start times, so a caller reading many may read each
     * text once.
     */
    [[nodiscard]] static std::optional<std::pair<Instant, Instant>> startAndEnd(
        const ShiftDTO &shift, Instant day, int hour, int minute, const Calendar &calendar);
    /** The same from a start already set: the end is `duration` minutes after `start` in `calendar`. */
    [[nodiscard]] static std::optional<std::pair<Instant, Instant>> startAndEnd(
        const ShiftDTO &shift, Instant start, const Calendar &calendar);
    /** The same with the store's "yyyy-MM-dd" and "HH:mm" formatters and calendar for the named zone. */
    [[nodiscard]] static std::optional<std::pair<Instant, Instant>> startAndEnd(
        const ShiftDTO &shift, const QString &timeZoneName);

    /** The first trade, if any; later trades do not count for the flags below. */
    [[nodiscard]] std::optional<ShiftTradeDTO> trade() const;
    [[nodiscard]] bool hasTrade() const { return !trades.empty(); }
    [[nodiscard]] bool isPossiblePickups() const { return firstTradeIs(ShiftTradeType::possiblePickup); }
    [[nodiscard]] bool isPendingApproval() const { return firstTradeIs(ShiftTradeType::pendingApproval); }
    [[nodiscard]] bool isPartialRelease() const { return firstTradeIs(ShiftTradeType::partialRelease); }

    /**
     * The roster's change detection: compares the server fields the screens show, the hour
     * figure, the note and (by identity) the meal-and-break lines and labour positions; ignores
     * the reasons, consent flags, trades and the schedule flags. A null `other` is unequal.
     */
    [[nodiscard]] bool isEqual(const ShiftDTO *other) const;
    bool operator==(const ShiftDTO &other) const { return isEqual(&other); }

    static const json::Fields<ShiftDTO> &jsonFields();

private:
    [[nodiscard]] bool firstTradeIs(ShiftTradeType type) const
    {
        return !trades.empty() && trades.front().type == type;
    }
};

} // namespace kv

template <> struct kv::json::Codec<kv::ShiftDTOPtr> : kv::json::SharedMutableCodec<kv::ShiftDTO> {};
