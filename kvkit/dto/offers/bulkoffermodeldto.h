#pragma once

#include "dto/coding/json.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace kv {

/**
 * One shift of a bulk offer: the same shift offered several times, accepted or declined as a
 * whole. A shared record fixed at construction, so the older schedule screens hold the same objects.
 */
class BulkOfferModelDTO {
public:
    BulkOfferModelDTO(std::int64_t id, QString startDate, QString startTime, std::int64_t duration, std::int64_t jobId,
        std::int64_t roleId, std::int64_t locationId, std::int64_t dayPartId, std::int64_t totalCost,
        std::vector<std::int64_t> duplicateShiftIds);

    /** The offered shift's id; a shift's bulk offer is found by it. */
    [[nodiscard]] std::int64_t id() const { return m_id; }
    [[nodiscard]] const QString &startDate() const { return m_startDate; }
    [[nodiscard]] const QString &startTime() const { return m_startTime; }
    [[nodiscard]] std::int64_t duration() const { return m_duration; }
    [[nodiscard]] std::int64_t jobId() const { return m_jobId; }
    [[nodiscard]] std::int64_t roleId() const { return m_roleId; }
    [[nodiscard]] std::int64_t locationId() const { return m_locationId; }
    [[nodiscard]] std::int64_t dayPartId() const { return m_dayPartId; }
    [[nodiscard]] std::int64_t totalCost() const { return m_totalCost; }
    /** Every copy of the shift that accepting or declining the bulk offer covers. */
    [[nodiscard]] const std::vector<std::int64_t> &duplicateShiftIds() const { return m_duplicateShiftIds; }

    static const json::Fields<BulkOfferModelDTO> &jsonFields();

private:
    template <class, class> friend struct json::Codec;
    BulkOfferModelDTO() = default;

    std::int64_t m_id = 0;
    QString m_startDate;
    QString m_startTime;
    std::int64_t m_duration = 0;
    std::int64_t m_jobId = 0;
    std::int64_t m_roleId = 0;
    std::int64_t m_locationId = 0;
    std::int64_t m_dayPartId = 0;
    std::int64_t m_totalCost = 0;
    std::vector<std::int64_t> m_duplicateShiftIds;
};

} // namespace kv
