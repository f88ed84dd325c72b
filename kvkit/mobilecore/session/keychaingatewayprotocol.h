#pragma once

#include "dto/coding/json.h"
#include "mobilecore/session/keychainkeys.h"

#include <QByteArray>
#include <QCoro/QCoroFwd>
#include <QString>

#include <optional>

namespace kv {

class DefaultsStore;

/**
 * The session's secrets and the shared defaults suite. The session item set is read once into
 * memory by load() (the platform keychain answers asynchronously); reads answer from that copy,
 * writes and removals go to the keychain first and change the copy when the keychain has taken
 * them. Write and removal failures are thrown as KeychainError.
 */
class KeychainGatewayProtocol {
public:
    virtual ~KeychainGatewayProtocol();

    /** The suite shared with the extensions; taken on first read unless one was set; may be null. */
    [[nodiscard]] virtual DefaultsStore *defaults() = 0;
    virtual void setDefaults(DefaultsStore *defaults) = 0;

    [[nodiscard]] virtual std::optional<QString> getString(KeychainKeys key) const = 0;
    [[nodiscard]] virtual std::optional<QString> getString(const QString &key) const = 0;
    [[nodiscard]] virtual std::optional<QByteArray> getData(const QString &key) const = 0;

    /** The item's bytes decoded as JSON; none when missing or when they do not decode. */
    template <class T> [[nodiscard]] std::optional<T> getInstance(const QString &key) const
    {
        const auto data = getData(key);
        if (!data)
            return std::nullopt;
        try {
            return json::decode<T>(*data);
        } catch (const json::DecodingError &) {
            return std::nullopt;
        }
    }

    [[nodiscard]] virtual QCoro::Task<void> save(QString string, QString key) = 0;
    /** Bytes; a record is stored as its JSON encoding (json::encode, which throws before anything is stored). */
    [[nodiscard]] virtual QCoro::Task<void> save(QByteArray data, QString key) = 0;

    /** Stores a biometric credential in the background; failures are only logged. */
    virtual void saveTouchId(const QString &username, const QString &password) = 0;

    [[nodiscard]] virtual QCoro::Task<void> removeValue(QString key) = 0;
    [[nodiscard]] virtual QCoro::Task<void> removeValue(KeychainKeys key) = 0;

    /** Removes a biometric credential; on success the user's biometric flag goes too. */
    virtual void deleteTouchId(const QString &username) = 0;

    /**
     * Wipes the session: the shared-suite entries "baseURL", "KVAuthInfoClientID", "clientPod" and
     * "authInfo", then every item of the session set. Every removal is tried; the first failure is
     * thrown afterwards.
     */
    [[nodiscard]] virtual QCoro::Task<void> resetAll() = 0;

    /** Reads the session item set into memory; throws KeychainError when the keychain cannot be read. */
    [[nodiscard]] virtual QCoro::Task<void> load() = 0;
};

} // namespace kv
