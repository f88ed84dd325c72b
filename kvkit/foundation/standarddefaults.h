#pragma once

#include <QString>

namespace kv {

/**
 * The file of this executable's standard defaults: "defaults.ini" in its config folder, or in the working
 * folder when the platform names no config folder. Everything that reads or writes the standard defaults
 * goes through this one file.
 */
[[nodiscard]] QString standardDefaultsFile();

} // namespace kv
