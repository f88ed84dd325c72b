/*
 * Holds an employee's survey outcome, its JSON table and a text form for people to read. The table
 * serves both purposes, so a member missing from it is missing from description() as well.
 */
#include "dto/wellness/wellnessassessmentdto.h"

#include <utility>

namespace kv {

WellnessAssessmentDTO::WellnessAssessmentDTO(
    WellnessAssessmentStatus assessmentStatus, QString assessmentDateTime, std::int64_t userId)
    : assessmentStatus(assessmentStatus), assessmentDateTime(std::move(assessmentDateTime)), userId(userId)
{
}

QString WellnessAssessmentDTO::description() const
{
    return jsonFields().describe(*this);
}

const json::Fields<WellnessAssessmentDTO> &WellnessAssessmentDTO::jsonFields()
{
    using T = WellnessAssessmentDTO;
    // All three keys are required; the status member's default of green belongs to a
    // default-constructed value.
    static const json::Fields<T> fields("WellnessAssessmentDTO",
        {
            json::required("assessmentStatus", &T::assessmentStatus),
            json::required("assessmentDateTime", &T::assessmentDateTime),
            json::required("userId", &T::userId),
        });
    return fields;
}

} // namespace kv
