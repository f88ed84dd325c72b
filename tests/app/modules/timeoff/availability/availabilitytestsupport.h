#pragma once

// What the availability tests share: the demo employee's store profile served with the effective-date
// module in place of the weekly one, and with the permissions a test gives him.

#include "app/modules/timeoff/timeoffdemoprofile.h"

#include <initializer_list>

namespace kv::test {

/**
 * Serves the demo employee's profile at the demo store with "NEW_AVAILABILITY" among its modules and the
 * extra client and employee permissions added, as the server would for a store using effective dates.
 */
inline void serveEffectiveDateProfile(testserver::TestServer &server, std::initializer_list<int> clientPermissions,
    std::initializer_list<int> employeePermissions)
{
    serveDemoEmployeeProfile(server, [clientPermissions, employeePermissions](QJsonObject &profile) {
        QJsonArray modules;
        for (const QJsonValue &module : profile.value(QStringLiteral("mobileModules")).toArray())
            modules.append(
                module.toString() == QStringLiteral("AVAILABILITY") ? QStringLiteral("NEW_AVAILABILITY") : module);
        profile.insert(QStringLiteral("mobileModules"), modules);
        QJsonArray client = profile.value(QStringLiteral("clientPermissions")).toArray();
        for (const int p : clientPermissions)
            client.append(p);
        profile.insert(QStringLiteral("clientPermissions"), client);
        QJsonObject employee = profile.value(QStringLiteral("employeeInfo")).toObject();
        QJsonArray own = employee.value(QStringLiteral("employeePermissions")).toArray();
        for (const int p : employeePermissions)
            own.append(p);
        employee.insert(QStringLiteral("employeePermissions"), own);
        profile.insert(QStringLiteral("employeeInfo"), employee);
    });
}

} // namespace kv::test
