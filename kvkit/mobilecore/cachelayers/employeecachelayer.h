#pragma once

#include "mobilecore/cachelayers/employeecachelayerprotocol.h"

#include <atomic>
#include <memory>

namespace kv {

class AuthSession;
class SerialWorkQueue;

/** The employee cache layer bound to a session: the employee's stores and preload count. */
class EmployeeCacheLayer final : public EmployeeCacheLayerProtocol {
public:
    explicit EmployeeCacheLayer(std::weak_ptr<AuthSession> authCache);
    ~EmployeeCacheLayer() override;

    [[nodiscard]] QCoro::Task<void> bootstrapEmpInfo() override;
    [[nodiscard]] LocalCache<std::map<QString, QString>> &storesCache() override;
    [[nodiscard]] std::int64_t preloadsCount() const override;
    void purgeAll() override;

    [[nodiscard]] SerialWorkQueue &workQ();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace kv
