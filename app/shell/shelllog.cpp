#include "shell/shelllog.h"

namespace kv {

Q_LOGGING_CATEGORY(lcShell, "kelvaro.shell")

} // namespace kv
