#pragma once

#include "uicomponents/alerts/alert.h"

#include <QString>

#include <functional>

namespace kv {

/**
 * The standard alerts of the older screens, tinted in the brand blue and not yet shown: the plain one, the
 * one with "OK", and the bulk confirmation with "Confirm" before "Cancel".
 */
class KVAlertFactory {
public:
    KVAlertFactory() = delete;

    /** Title and message, no buttons yet. */
    [[nodiscard]] static Alert kvDefaultAlertController(const QString &title, const QString &message);
    /** One "OK", which runs `handler` when there is one. */
    [[nodiscard]] static Alert kvDefaultAlertViewController(
        const QString &title, const QString &message, std::function<void()> handler = {});
    /** "Confirm" (runs `handler`, when there is one), then "Cancel" (only closes). */
    [[nodiscard]] static Alert kvBulkAlertViewController(
        const QString &title, const QString &message, std::function<void()> handler = {});
};

} // namespace kv
