#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace kv {

/**
 * The address of a photo the server names by its path: only a path on the server's own host, under "/kv"
 * of the server's base address. A full address, one naming a host, or one that climbs out with ".." gives
 * none, so whatever a photo request carries never goes anywhere else.
 */
[[nodiscard]] std::optional<QUrl> serverPhotoUrl(const QString &baseUrl, const QString &imagePath);

} // namespace kv
