/*
 * Declares the network-backed token service, with its networking details hidden behind a private
 * struct.
 */
#pragma once

#include "authorization/authserviceprotocol.h"

#include <memory>

namespace kv {

class AuthSession;
struct NetworkEnvironment;

/** The store-console token over the authentication target. */
class AuthService final : public AuthServiceProtocol {
public:
    AuthService(const NetworkEnvironment &network, std::weak_ptr<AuthSession> authCache);
    ~AuthService() override;

    [[nodiscard]] QCoro::Task<QString> downloadASCToken(QString userName, QString password) override;

private:
    struct Private;
    // Private is incomplete here, so the destructor has to be defined in the source file.
    std::unique_ptr<Private> d;
};

} // namespace kv
