#pragma once

#include <QObject>
#include <QString>

namespace kv {

/**
 * A part of the app kept in a plugin of its own and loaded on its first call, so that a start that does
 * not use it loads none of the libraries it links (the browser engine, Bluetooth, the iCalendar reader).
 * Looked for installed (`installed`, from the executable's folder) and then where the build made it
 * (`built`). Loaded once per process: a part's libraries stay loaded anyway, and a part that failed is
 * not tried again (said once in the log). None when it cannot be loaded.
 */
[[nodiscard]] QObject *loadPluginPart(const QString &installed, const QString &built);

/** The part's interface `Part`; none when it cannot be loaded or is not one. */
template <class Part> [[nodiscard]] Part *pluginPart(const QString &installed, const QString &built)
{
    return qobject_cast<Part *>(loadPluginPart(installed, built));
}

} // namespace kv
