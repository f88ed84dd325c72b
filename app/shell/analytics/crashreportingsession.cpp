/*
 * Gives both crash-label interfaces an out-of-line home for their virtual destructors.
 */
#include "shell/analytics/crashreportingsession.h"

namespace kv {

CrashReportingSession::~CrashReportingSession() = default;
CrashReportingScreens::~CrashReportingScreens() = default;

} // namespace kv
