/*
 * Declares the logging category that the responder code writes its messages to.
 */
#pragma once

#include <QLoggingCategory>

namespace kv::testserver {

Q_DECLARE_LOGGING_CATEGORY(lcTestServer)

} // namespace kv::testserver
