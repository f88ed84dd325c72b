#pragma once

#include "dto/coding/json.h"
#include "dto/offers/editreasontype.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace kv {

/** One predefined edit reason of the company. Shared and fixed once built (ShiftEditReasonCodePtr). */
struct ShiftEditReasonCode {
    std::int64_t id{};
    std::int64_t companyId{};
    QString reasonCode{};
    EditReasonType reasonType{EditReasonType::involuntary};
    std::optional<QString> codeDescription{}; ///< JSON key "description"
    std::int64_t lastEditedBy{};

    static const json::Fields<ShiftEditReasonCode> &jsonFields();
};

using ShiftEditReasonCodePtr = std::shared_ptr<const ShiftEditReasonCode>;

} // namespace kv
