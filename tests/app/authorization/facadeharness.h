#pragma once

// The session harness with the app's facade on top: a private notification centre that records
// what is posted, and services that record what the facade asks of the rest of the app.

#include "kvkit/mobilecore/session/sessionharness.h"

#include "authorization/authorizationnotifications.h"
#include "authorization/kvauthorization.h"
#include "mobilecore/util/notificationcenter.h"

#include <QCoro/QCoroTask>

namespace kv::test {

class FacadeHarness : public SessionHarness {
public:
    FacadeHarness()
    {
        AuthorizationServices services;
        services.startCalendarSync = [this](int type) { calendarSyncs.push_back(type); };
        services.registerForNotifications = [this] { ++notificationRegistrations; };
        services.disconnectThermometers = [this] { ++thermometerDisconnects; };
        services.setDefaultStoreID = [this](const QString &store) { defaultStores.push_back(store); };
        services.logoutUser = [this]() -> QCoro::Task<void> {
            ++userLogouts;
            co_return;
        };
        facade = KVAuthorization::create(session, services, &center);
        center.observe(QStringLiteral("KVAuthenticationLogoutRequestNotification"), &center, [this](const Notification &n) { posted.push_back(n); });
        center.observe(QStringLiteral("KVAuthFailureNotification"), &center, [this](const Notification &n) { posted.push_back(n); });
        center.observe(QStringLiteral("KVAuthDataDidChangeSuccessfully"), &center, [this](const Notification &n) { posted.push_back(n); });
        center.observe(QStringLiteral("KVShowAlertOnMobileTimeout"), &center, [this](const Notification &n) { posted.push_back(n); });
    }

    std::exception_ptr facadeLogin(const QString &username, const QString &password, std::optional<double> client = std::nullopt)
    {
        auto done = std::make_shared<std::optional<std::exception_ptr>>();
        facade->authorizeWithUsername(username, password, client, true, true, [done](std::exception_ptr e) { *done = e; });
        if (!spinUntil([done] { return done->has_value(); }))
            throw std::runtime_error("the facade's login did not complete");
        return **done;
    }

    std::exception_ptr await(const std::function<void(KVAuthorization::Completion)> &start)
    {
        auto done = std::make_shared<std::optional<std::exception_ptr>>();
        start([done](std::exception_ptr e) { *done = e; });
        if (!spinUntil([done] { return done->has_value(); }))
            throw std::runtime_error("the facade did not complete");
        return **done;
    }

    [[nodiscard]] QStringList postedNames() const
    {
        QStringList names;
        for (const auto &n : posted)
            names.append(n.name);
        return names;
    }

    NotificationCenter center;
    std::shared_ptr<KVAuthorization> facade;
    std::vector<Notification> posted;
    std::vector<int> calendarSyncs;
    std::vector<QString> defaultStores;
    int notificationRegistrations = 0;
    int thermometerDisconnects = 0;
    int userLogouts = 0;
};

} // namespace kv::test
