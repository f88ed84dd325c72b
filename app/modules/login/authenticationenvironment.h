#pragma once

#include <QCoro/QCoroFwd>
#include <QString>
#include <QVariantMap>

#include "mobilecore/session/biometrictype.h"

#include <memory>
#include <optional>

namespace kv {

class KVAppManager;
struct Alert;
struct IdmConfigDTO;

/**
 * What the login screen asks of the app beyond its session: the app manager in use, the app's alerts, the
 * side-menu shell it opens, the shift-location service, the device's biometric layer with its stored
 * credentials, the single-sign-on look-ups and the session's purge. The app gives the one over its graph;
 * tests give their own.
 */
class AuthenticationEnvironment {
public:
    virtual ~AuthenticationEnvironment();

    /** The app manager in use (it is replaced when cached data is cleared). */
    [[nodiscard]] virtual std::shared_ptr<KVAppManager> appManager() = 0;
    /** The app's one alert routine (records "error_alert" and shows the alert). */
    virtual void showAlert(Alert alert) = 0;
    /** The properties a fresh side-menu shell starts with. */
    [[nodiscard]] virtual QVariantMap makeShellScene() = 0;

    /** The shift-location service: started after login when the user allowed it. */
    [[nodiscard]] virtual bool isShiftLocationAuthorized() = 0;
    virtual void startShiftLocation() = 0;

    [[nodiscard]] virtual BiometricType biometricType() = 0;
    [[nodiscard]] virtual bool isDevicePasscodeSet() = 0;
    [[nodiscard]] virtual bool hasBiometricPassword(const QString &username) = 0;
    /** Shows the system prompt; none when cancelled, failed or missing. */
    [[nodiscard]] virtual std::optional<QString> biometricPasswordFor(const QString &username) = 0;

    /** The company's configuration, found without regard to letter case; none when unknown. */
    [[nodiscard]] virtual QCoro::Task<std::optional<IdmConfigDTO>> samlConfig(QString company) = 0;
    /** The global profile's configuration; throws the session's error. */
    [[nodiscard]] virtual QCoro::Task<std::optional<IdmConfigDTO>> loadGlobalProfileConfig() = 0;
    /** Restarts the idle timer after a token login (users with permission 181). */
    virtual void restartIdleTimer() = 0;
    /** Drops the session's cached data, so the kit reads the server address again. */
    [[nodiscard]] virtual QCoro::Task<void> purgeSession() = 0;
};

} // namespace kv
