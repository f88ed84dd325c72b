/*
 * Ties the employee's JSON keys to the struct's members in one table, built on the first call and
 * shared by reference with later callers.
 */
#include "dto/account/employeeinfodto.h"

namespace kv {

const json::Fields<EmployeeInfoDTO> &EmployeeInfoDTO::jsonFields()
{
    // Static initialization runs once even with concurrent first calls. The key "userId" differs
    // in case from the member userID.
    static const json::Fields<EmployeeInfoDTO> fields("EmployeeInfoDTO",
        {
            json::required("userLastName", &EmployeeInfoDTO::userLastName),
            json::required("userPhone", &EmployeeInfoDTO::userPhone),
            json::required("userEmail", &EmployeeInfoDTO::userEmail),
            json::required("userFirstName", &EmployeeInfoDTO::userFirstName),
            json::required("userId", &EmployeeInfoDTO::userID).named("userID"),
            json::required("employeePermissions", &EmployeeInfoDTO::employeePermissions),
            json::required("homeStoreId", &EmployeeInfoDTO::homeStoreId),
        });
    return fields;
}

} // namespace kv
