#pragma once

#include "dto/coding/json.h"
#include "dto/schedule/wellnessassessmentstatus.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace kv {

/** One employee's wellness-survey outcome. Shared and fixed (WellnessAssessmentDTOPtr). */
struct WellnessAssessmentDTO {
    WellnessAssessmentStatus assessmentStatus = WellnessAssessmentStatus::green;
    QString assessmentDateTime; ///< as the server wrote it
    std::int64_t userId = 0;

    WellnessAssessmentDTO() = default;
    WellnessAssessmentDTO(WellnessAssessmentStatus assessmentStatus, QString assessmentDateTime, std::int64_t userId);

    [[nodiscard]] QString description() const;

    static const json::Fields<WellnessAssessmentDTO> &jsonFields();
};

using WellnessAssessmentDTOPtr = std::shared_ptr<const WellnessAssessmentDTO>;

} // namespace kv
