#pragma once

#include "shell/deeplinking/deeplinkingenvironment.h"
#include "shell/deeplinking/deeplinkingtransitioncoordinator.h"

#include <QUrl>
#include <QVariantMap>

#include <memory>
#include <optional>

namespace kv {

/**
 * Turns a push payload, a `kelvaro://` link or a widget tap into the module to open and the target
 * inside it. Holds no state; the session facts it needs are read at the moment of each call.
 */
class DeepLinkingManager {
public:
    explicit DeepLinkingManager(std::shared_ptr<DeepLinkingEnvironment> session);

    [[nodiscard]] static QString linkCoordinatorKey();
    [[nodiscard]] static QString actionTypeKey();
    [[nodiscard]] static QString longActionIdKey();
    [[nodiscard]] static QString secondaryActionIdKey();

    /** A payload with a non-null "action_type". */
    [[nodiscard]] static bool hasDeepLinkingSupport(const std::optional<QVariantMap> &payload);
    [[nodiscard]] static QString moduleName(DeepLinkingModule module) { return deepLinkingModuleRawValue(module); }

    /** The module the payload opens; notDefined when it routes nowhere. */
    [[nodiscard]] AppModule moduleIdFrom(const std::optional<QVariantMap> &payload) const;
    /** The target inside that module; none when it routes nowhere. */
    [[nodiscard]] std::optional<DeepLinkingTransitionCoordinator> transitionCoordinator(
        const std::optional<QVariantMap> &payload) const;

    /** The schedule module in use: 42, else 11, else 10. */
    [[nodiscard]] AppModule currentScheduleModule() const;

    /**
     * The payload of a widget link ("kelvaro://deepLinking?action_type=..."): only when the first query
     * item is "action_type".
     */
    [[nodiscard]] static std::optional<QVariantMap> parseWidgetOpenURL(const QUrl &url);

    /** A whole number from a payload id (a number, or a text holding exactly a signed 64-bit number). */
    [[nodiscard]] static std::optional<std::int64_t> objectIdValue(const QVariant &value);
    /** A number from a payload detail id (a number, or a text holding exactly a decimal number). */
    [[nodiscard]] static std::optional<double> detailIdValue(const QVariant &value);

private:
    [[nodiscard]] bool moduleEnabled(AppModule module) const;

    std::shared_ptr<DeepLinkingEnvironment> m_session;
};

} // namespace kv
