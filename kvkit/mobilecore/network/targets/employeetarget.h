/*
 * Declares a small value type that pairs a case with its argument. Callers obtain one from a
 * static factory, may ask kind() which case it holds, and call request() to get the HTTP
 * description.
 */
#pragma once

#include "mobilecore/network/requestdescription.h"

#include <QString>

#include <cstdint>

namespace kv {

/** The signed-in employee's schedule, stores, permissions, modules and lists; every case is a GET. */
class EmployeeTarget {
public:
    static constexpr const char *typeName = "EmployeeTarget";

    // Each value has a factory of the same name and a branch in request(). The switch there has no
    // default, so a value added without a branch would give a description with no path.
    enum class Case {
        schedule,
        requireRegularSchedule,
        requireGFE,
        stores,
        permissions,
        mobileModules,
        preloadCount,
        voluntaryStandbyList,
        hiddenPeers,
        scheduleInactivation,
    };

    [[nodiscard]] static EmployeeTarget schedule(std::int64_t employeeID);
    [[nodiscard]] static EmployeeTarget requireRegularSchedule(QString weekStart);
    [[nodiscard]] static EmployeeTarget requireGFE(QString weekStart);
    [[nodiscard]] static EmployeeTarget stores() { return EmployeeTarget(Case::stores); }
    [[nodiscard]] static EmployeeTarget permissions() { return EmployeeTarget(Case::permissions); }
    [[nodiscard]] static EmployeeTarget mobileModules() { return EmployeeTarget(Case::mobileModules); }
    [[nodiscard]] static EmployeeTarget preloadCount() { return EmployeeTarget(Case::preloadCount); }
    [[nodiscard]] static EmployeeTarget voluntaryStandbyList() { return EmployeeTarget(Case::voluntaryStandbyList); }
    [[nodiscard]] static EmployeeTarget hiddenPeers() { return EmployeeTarget(Case::hiddenPeers); }
    [[nodiscard]] static EmployeeTarget scheduleInactivation() { return EmployeeTarget(Case::scheduleInactivation); }

    [[nodiscard]] Case kind() const { return m_case; }
    [[nodiscard]] RequestDescription request(const HttpHeaders &basicHeaders) const;

private:
    // Private, so a target can only start from a factory that fills the fields its case reads.
    explicit EmployeeTarget(Case c) : m_case(c) {}

    Case m_case;
    // Read for Case::schedule only; 0 in the others.
    std::int64_t m_employeeID = 0;
    // Read for requireRegularSchedule and requireGFE only.
    QString m_weekStart;
};

} // namespace kv
