#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace kv {

/** The rules the in-app server pages follow, in one place for every page screen. */
namespace WebPageRules {

/** The marker by which a server page says it is finished: its address's path ends with it. */
inline constexpr char closeFlag[] = "CLOSE_WINDOW";

/** The page asks to be closed: the path (not the query or fragment) ends with the marker, case and all. */
[[nodiscard]] bool canCloseKVWindow(const QUrl &url);

/** The value of the first query item named `name`; none when absent or without a value. */
[[nodiscard]] std::optional<QString> valueOfQueryItem(const QUrl &url, const QString &name);

/** A tapped link leaves the app only for these schemes: http, https, mailto and tel. */
[[nodiscard]] bool opensOutside(const QUrl &url);

/**
 * Whether a request of a page may carry the session's "Authorization": only one to the server's own
 * origin (scheme, host and port), never a third party's subresource.
 */
[[nodiscard]] bool carriesAuthorization(const QUrl &request, const QUrl &server);

} // namespace WebPageRules
} // namespace kv
