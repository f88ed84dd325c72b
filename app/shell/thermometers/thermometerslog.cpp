/*
 * Defines the logging category that the thermometer code's messages go to.
 */
#include "thermometers/thermometerslog.h"

namespace kv {

Q_LOGGING_CATEGORY(lcThermometers, "kelvaro.thermometers")

} // namespace kv
