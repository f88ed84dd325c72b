#pragma once

#include "models/requestsets.h"

#include <QByteArrayView>

#include <vector>

namespace kv::older {

/** An employee of the approvals list with the ids of the jobs the employee holds. */
struct ApprovalsEmployeeModel {
    std::int64_t employeeId = 0;
    QString name;
    std::vector<std::int64_t> jobIds;
};

/** A named store day part ("shiftId") or job ("jobId") of the approvals list. */
struct ApprovalsNamedModel {
    std::int64_t id = 0;
    QString name;
};

/** The manager's time-off approvals list: the request sets awaiting a decision and the store's time-off types. */
struct ApprovalsDTO {
    std::vector<UserRequestSet> requestSets;
    std::vector<KVRequestTypeInfoDTO> timeOffTypeInfo;
    std::vector<ApprovalsEmployeeModel> employees;
    /** The store's named day parts a request can cover. */
    std::vector<ApprovalsNamedModel> shifts;
    std::vector<ApprovalsNamedModel> jobs;

    /**
     * Reads "requestSets", "timeOffTypeInfo", "employees", "shifts" and "jobs" (each absent or null: none) and links the types. Throws
     * MappingError for a body that is no JSON object, or a list that is no list of objects.
     */
    [[nodiscard]] static ApprovalsDTO initWithJSONData(QByteArrayView data);

    /** Gives each paid time-off set the type its "timeoffTypeId" names, and that id as its number type. */
    void linkTimeOffTypes();
};

} // namespace kv::older
