/*
 * Builds a label from a schedule and a job looked up by id, and binds the four structure lists to
 * their JSON keys.
 */
#include "dto/schedule/scheduleconfigdto.h"

#include <algorithm>

namespace kv {

QString ScheduleConfigDTO::getJobLocationDispayString(std::int64_t jobId, std::int64_t roleId) const
{
    QString text;
    // Null entries are skipped, since the lambda tests the pointer before reading its id.
    const auto schedule
        = std::ranges::find_if(schedules, [&](const ScheduleDTOPtr &s) { return s && s->scheduleID == roleId; });
    if (schedule != schedules.end())
        text += (*schedule)->name;
    const auto job = std::ranges::find_if(jobs, [&](const JobDTOPtr &j) { return j && j->jobID == jobId; });
    if (job != jobs.end()) {
        // The test is on the text, not on whether a schedule was found: a schedule with an empty
        // name adds no separator, so the job "Cook" gives "Cook", not " | Cook".
        if (!text.isEmpty())
            text += QStringLiteral(" | ");
        text += (*job)->name;
    }
    return text;
}

const json::Fields<ScheduleConfigDTO> &ScheduleConfigDTO::jsonFields()
{
    static const json::Fields<ScheduleConfigDTO> fields("ScheduleConfigDTO",
        {
            json::required("dayParts", &ScheduleConfigDTO::dayParts),
            json::required("jobs", &ScheduleConfigDTO::jobs),
            json::required("skills", &ScheduleConfigDTO::skills),
            json::required("schedules", &ScheduleConfigDTO::schedules),
        });
    return fields;
}

} // namespace kv
