#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class QObject;

namespace kv {

/**
 * A browser profile for a server page shown inside a module screen: off the record, so nothing the page
 * stores outlives it, and its requests to the server's own origin carry the session header `name` with
 * the value the function gives at that moment (none or empty: no header). Its first call loads the
 * browser engine; none when the engine cannot be loaded.
 */
[[nodiscard]] QObject *makeServerPageProfile(
    QUrl server, QByteArray name, std::function<std::optional<QString>()> value, QObject *parent);

} // namespace kv
