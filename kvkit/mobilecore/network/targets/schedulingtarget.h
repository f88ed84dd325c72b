/*
 * Declares a value type that holds a case, up to two date texts and a list of ids. A factory fills
 * the fields its case needs and request() reads only those.
 */
#pragma once

#include "mobilecore/network/requestdescription.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace kv {

/** The posting status of the store's schedules. */
class SchedulingTarget {
public:
    static constexpr const char *typeName = "SchedulingTarget";

    enum class Case { schedulesStatus, weekScheduleStatus, post, repostSchedules };

    [[nodiscard]] static SchedulingTarget schedulesStatus(QString date);
    [[nodiscard]] static SchedulingTarget weekScheduleStatus(QString startDate, QString endDate);
    [[nodiscard]] static SchedulingTarget post(std::vector<std::int64_t> schedules, QString date);
    [[nodiscard]] static SchedulingTarget repostSchedules(QString date);

    [[nodiscard]] Case kind() const { return m_case; }
    [[nodiscard]] RequestDescription request(const HttpHeaders &basicHeaders) const;

private:
    explicit SchedulingTarget(Case c) : m_case(c) {}

    Case m_case;
    // The single date of a case, or the start of the range for weekScheduleStatus.
    QString m_date;
    QString m_endDate;
    // Filled only for Case::post.
    std::vector<std::int64_t> m_schedules;
};

} // namespace kv
