#pragma once

#include "dto/account/decimal.h"
#include "dto/coding/json.h"
#include "models/availability.h"
#include "models/jsonvalue.h"

#include <QByteArrayView>
#include <QMap>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace kv {
struct ShiftDTO;
}

namespace kv::older {

/** Pay in cents and overtime hours of a trade before or after it. */
struct TradeCost {
    std::int64_t pay = 0;
    Decimal ovtHours;

    /** Reads {"pay", "ovtHours"}, both required; none for anything else. Never throws. */
    [[nodiscard]] static std::optional<TradeCost> decodeWithJson(const JSONValue &json);

    static const json::Fields<TradeCost> &jsonFields();
};

/** The rest-between-shifts breach of a trade. */
struct KVViolation {
    std::optional<double> hoursBetweenShiftMin;

    static const json::Fields<KVViolation> &jsonFields();
};

/** What a trade and its pick-ups share: the employee's hours, breaches, alerts, costs and neighbouring shifts. */
struct TradeParty {
    std::optional<Decimal> projectedHoursWithShift;
    /** 0 when the answer has none. */
    Decimal overtimeHours;
    std::optional<KVViolation> violation;
    QStringList alerts;
    std::optional<TradeCost> currentCost;
    std::optional<TradeCost> updatedCost;
    std::shared_ptr<const ShiftDTO> previousShift;
    std::shared_ptr<const ShiftDTO> nextShift;
    /** Read and written by the approvals cell helper; 3 after creation. */
    int wellnessStatus = 3;
};

/** An employee who picked a released shift up. */
struct Pickup : TradeParty {
    QString employeeId;
    QString employeeName;
    std::optional<QString> employeeSkill;
    std::optional<QString> pickupedDateTime;
    /** The employee's scheduled hours, and with this shift, as the server writes them. */
    QString hoursScheduled;
    QString hoursWithShift;
    bool overtime = false;
    /** "none" while undecided, "approved", "denied". */
    QString status;
    std::optional<QString> decisionDate;
    std::optional<QString> deciderName;
    std::optional<QString> decisionReason;
};

/** A pending shift trade awaiting the manager: a release with its pick-ups, or a swap with its other side. */
struct Trade : TradeParty {
    /** releaseType or swapType. */
    int type = releaseType;

    static constexpr int releaseType = 0;
    static constexpr int swapType = 1;
    std::int64_t tradeId = 0;
    std::int64_t shiftId = 0;
    QString releasedBy;
    QString releasedById;
    std::optional<QString> releaserSkill;
    /** "MM/dd/yyyy". */
    QString shiftDate;
    QString shiftEndDate;
    /** "h:mma". */
    QString shiftTime;
    QString shiftEndTime;
    QString dayPartName;
    QString shiftSchedule;
    QString shiftJob;
    /** The localised "none" when the answer has no location (none, null, "null" or "(null)"). */
    QString shiftLocation;
    QString reason;
    std::optional<QString> creationDate;
    std::optional<Decimal> hoursScheduled;
    std::optional<Decimal> shiftDurationHours;
    std::optional<Decimal> shiftDurationMinutes;
    /** Set to 0 by the parser; nothing changes it. */
    std::int64_t deniedPickups = 0;
    /** A swap: the accepting side (one trade). */
    std::vector<Trade> swapTargets;
    /** A release: one per employee who picked it up. */
    std::vector<Pickup> pickupTargets;

    /** A "h:mma" time (locale "en_US") in the current locale's short time style; none when it does not read. */
    [[nodiscard]] static std::optional<QString> localizedTimeString(const QString &time);
};

/** The approvals list of a manager: trades, time-off sets, photos and availability changes. */
struct ApprovalRequestsDTO {
    std::vector<Trade> trades;
    /** Request-set id to the set's requests. */
    QMap<QString, JSONArray> timeOff;
    /** Each with "firstname", "lastname", "path" and "imagePrefId". */
    std::vector<JSONObject> imageApprovals;
    std::vector<AvailabilityApprovalDTO> availabilityApprovals;

    /** Reads the answer; throws MappingError, naming where, for a body or a part that does not fit. */
    [[nodiscard]] static ApprovalRequestsDTO initWithJSONData(QByteArrayView data);
};

} // namespace kv::older
