/*
 * Declares the calendar sync's shared logging category for its sources.
 */
#pragma once

#include <QLoggingCategory>

namespace kv {

Q_DECLARE_LOGGING_CATEGORY(lcCalendarSync)

} // namespace kv
