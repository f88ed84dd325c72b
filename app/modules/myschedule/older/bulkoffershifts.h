#pragma once

#include "dto/offers/bulkoffermodeldto.h"

#include "foundation/instant.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace kv {

class BulkViolationsDTO;
struct JobDTO;
struct ScheduleConfigDTO;

namespace older {
class Shift;
struct ClientShift;
} // namespace older

/** The bulk pre-approved offers of one load, fixed once made and shared by the operations that use them. */
class BulkOfferModelWrapper {
public:
    explicit BulkOfferModelWrapper(std::vector<BulkOfferModelDTO> values) : m_values(std::move(values)) {}

    [[nodiscard]] const std::vector<BulkOfferModelDTO> &values() const { return m_values; }
    /** The copies the offer of that id covers; none when no offer has the id. */
    [[nodiscard]] std::optional<std::vector<std::int64_t>> getDuplicateShiftIds(std::int64_t shiftId) const;

private:
    std::vector<BulkOfferModelDTO> m_values;
};

/** The turning of bulk offers into shifts of the older schedule, filed under the key of their day part. */
namespace bulkoffers {

/** The identifier of the fixed zone in which the server writes the offers' dates and times. */
[[nodiscard]] QString serverTimeZone();

struct Span {
    Instant start;
    Instant end;
};

/**
 * The offer's start (its date and time on the wall clock of the zone named `timeZoneName`) and its end
 * `duration` minutes of elapsed time later; none when unreadable. A start the clock change skips is the first
 * time after the gap; one it repeats is its first occurrence.
 */
[[nodiscard]] std::optional<Span> duration(const BulkOfferModelDTO &offer, const QString &timeZoneName);

struct ShiftKeyInfo {
    QString key;
    unsigned day = 0;
    unsigned month = 0;
    unsigned year = 0;
};

/** The key of the day part of that id on the offer's "yyyy-MM-dd" day; none without such a part or day. */
[[nodiscard]] std::optional<ShiftKeyInfo> shiftKeyInfo(
    const QString &startDate, std::int64_t dayPartId, const std::vector<older::ClientShift> &dayParts);

/** The name of the job's location the offer names; none for -1, without a job or without such a location. */
[[nodiscard]] std::optional<QString> locationName(const BulkOfferModelDTO &offer, const JobDTO *job);

/** The offer as a shift of its day part, its times read in the named zone; none when any part cannot be read. */
[[nodiscard]] std::shared_ptr<older::Shift> convert(const BulkOfferModelDTO &offer,
    const std::vector<older::ClientShift> &dayParts, const ScheduleConfigDTO *config, const QString &timeZoneName);

/** What the user must confirm before the offer is taken; none when it breaks no rule. */
[[nodiscard]] std::optional<QString> violationsMessage(const BulkViolationsDTO &violations);

} // namespace bulkoffers

} // namespace kv
