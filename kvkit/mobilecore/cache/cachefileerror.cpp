/*
 * Builds the what() text once, as UTF-8 "reason: path".
 */
#include "mobilecore/cache/cachefileerror.h"

namespace kv {

// m_what reads the members, not the moved-from parameters, so it must stay declared after them.
CacheFileError::CacheFileError(QString path, QString reason)
    : m_path(std::move(path)), m_reason(std::move(reason)), m_what((m_reason + QStringLiteral(": ") + m_path).toUtf8())
{
}

} // namespace kv
