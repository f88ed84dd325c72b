#pragma once

#include "dto/coding/json.h"

#include <QCoro/QCoroFwd>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace kv {

class AuthorizationProtocol;
class KeychainBackend;

/** A remembered pair: the calendar event the sync wrote for a shift. */
struct ShiftEventInfoModel {
    std::int64_t shiftId{};
    QString eventId{};

    bool operator==(const ShiftEventInfoModel &) const = default;
    static const json::Fields<ShiftEventInfoModel> &jsonFields();
};

/** Where the remembered pairs of the signed-in store and user are kept. */
class ShiftEventStorageProtocol {
public:
    virtual ~ShiftEventStorageProtocol();

    /** Replaces the stored list; errors are ignored. */
    [[nodiscard]] virtual QCoro::Task<void> save(std::vector<ShiftEventInfoModel> models) = 0;
    /** The stored list; empty when there is none or it cannot be read. */
    [[nodiscard]] virtual QCoro::Task<std::vector<ShiftEventInfoModel>> getEventModels() = 0;
    /** Stores an empty list (the item stays). */
    [[nodiscard]] virtual QCoro::Task<void> clear() = 0;
    /** Removes the list and its item (the logout); errors are logged. */
    [[nodiscard]] virtual QCoro::Task<void> remove() = 0;
};

/**
 * The remembered pairs in the calendar-sync keychain items, as a JSON array under
 * "ShiftEventKeychain-" + client id + user id.
 */
class ShiftEventKeychain final : public ShiftEventStorageProtocol {
public:
    /** `session` is read at each call: the key follows the signed-in store and user. */
    ShiftEventKeychain(std::shared_ptr<KeychainBackend> backend, std::shared_ptr<AuthorizationProtocol> session);
    ~ShiftEventKeychain() override;

    [[nodiscard]] QString key() const;

    [[nodiscard]] QCoro::Task<void> save(std::vector<ShiftEventInfoModel> models) override;
    [[nodiscard]] QCoro::Task<std::vector<ShiftEventInfoModel>> getEventModels() override;
    [[nodiscard]] QCoro::Task<void> clear() override;
    [[nodiscard]] QCoro::Task<void> remove() override;

private:
    std::shared_ptr<KeychainBackend> m_backend;
    std::shared_ptr<AuthorizationProtocol> m_session;
};

} // namespace kv
