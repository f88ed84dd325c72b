#pragma once

#include "dto/coding/json.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace kv {

/** The signed-in employee within the store profile. Shared; `userEmail` may be replaced in memory. */
struct EmployeeInfoDTO {
    QString userLastName;
    QString userPhone;
    QString userEmail;
    QString userFirstName;
    std::int64_t userID = 0;
    std::vector<std::int64_t> employeePermissions;
    std::int64_t homeStoreId = 0;

    static const json::Fields<EmployeeInfoDTO> &jsonFields();
};

using EmployeeInfoDTOPtr = std::shared_ptr<EmployeeInfoDTO>;

} // namespace kv
