/*
 * Gives each failure of a cached load its text: one untranslated literal serves what() and is also
 * the key from which the localized description, carried on into the platform error, is looked up.
 */
#include "mobilecore/cache/cacheableerror.h"

#include "foundation/localized.h"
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
        return QT_TRANSLATE_NOOP("Localizable", "Please check your network connection");
    case manualMappingError:
        return QT_TRANSLATE_NOOP("Localizable", "Internal mapping error");
    case noContent:
        return QT_TRANSLATE_NOOP("Localizable", "No Content error");
    }
    // Reached only by a value outside the enum; what() still gets a valid pointer.
    return "";
}

QString CacheableError::localizedDescription() const
{
    return localized(text(m_case));
}

DomainError CacheableError::toDomainError() const
{
    return DomainError(
        QString::fromUtf16(domain), code(), ErrorUserInfo{localizedDescription(), std::nullopt, nullptr});
}

} // namespace kv
