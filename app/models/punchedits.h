#pragma once

#include "dto/account/decimal.h"
#include "foundation/instant.h"
#include "foundation/simpledate.h"
#include "models/kvdto.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace kv::older {

/** One clock punch, as a manager changed it or as it stands now. */
class PunchEditDTO : public KVDTO {
public:
    std::int64_t punchEditId = 0;
    /** "yyyy-MM-dd'T'HH:mm" in the device's locale and zone. */
    std::optional<Instant> createTime;
    /** Times of day ("HH:mm", device locale and zone). */
    std::optional<Instant> inTime;
    std::optional<Instant> outTime;
    /** The store's business day of the punch: a day, never shifted by a zone. */
    std::optional<SimpleDate> inBusinessDate;
    std::optional<QString> jobName;
    /** Exact figures; 0 when the server sends none. */
    Decimal totalHours;
    Decimal totalPay;
    std::uint64_t changeType = 0;
    /** The server's status of the edit; acknowledgeOnlyStatus or another. */
    std::uint64_t status = 0;

    /** The status of an edit the employee only acknowledges (no approve or deny). */
    static constexpr std::uint64_t acknowledgeOnlyStatus = 8;

protected:
    /**
     * Reads the punch. "inBusinessDate" is a "yyyy-MM-dd" text or an array of year, month and day
     * numbers; anything else gives no day.
     */
    void processJSONDictionary(const JSONObject &dictionary) override;
};

/** One element of the punch-edit list: the manager's pending change beside the punch as it is. */
class UserPunchEditsDTO : public KVDTO {
public:
    std::optional<PunchEditDTO> pendingPunchEdit;
    std::optional<PunchEditDTO> currentPunchEdit;

protected:
    void processJSONDictionary(const JSONObject &dictionary) override;
};

} // namespace kv::older
