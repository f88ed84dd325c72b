#include "mobilecore/cache/cacheableerror.h"

#include "mobilecore/network/domainerror.h"

#include <QCoreApplication>

namespace kv {

CacheableError::CacheableError(Case c) : m_case(c)
{
}

const char *CacheableError::text(Case c)
{
    switch (c) {
    case noNetworkConnection:
        return QT_TRANSLATE_NOOP("CacheableError", "Please check your network connection");
    case manualMappingError:
        return QT_TRANSLATE_NOOP("CacheableError", "Internal mapping error");
    case noContent:
        return QT_TRANSLATE_NOOP("CacheableError", "No Content error");
    }
    return "";
}

QString CacheableError::localizedDescription() const
{
    return QCoreApplication::translate("CacheableError", text(m_case));
}

DomainError CacheableError::toDomainError() const
{
    return DomainError(
        QString::fromUtf16(domain), code(), ErrorUserInfo{localizedDescription(), std::nullopt, nullptr});
}

} // namespace kv
