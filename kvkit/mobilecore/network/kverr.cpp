/*
 * Turns numbers into KVErr values, and those into user information and DomainError objects. The
 * one-argument errorWith() fetches the standard text and passes it to the two-argument form, which
 * builds the error.
 */
#include "mobilecore/network/kverr.h"

#include <QCoreApplication>

#include <utility>

namespace kv {

std::optional<KVErr> kvErrFromRawValue(int rawValue)
{
    // The enumeration has no gaps from 0 to 24, so any number passing this check casts to a named
    // code: 24 gives temporaryAccountLock, 25 gives none. A code added past 24 needs the bound
    // raised.
    if (rawValue < 0 || rawValue > 24)
        return std::nullopt;
    return static_cast<KVErr>(rawValue);
}

ErrorUserInfo errorUserInfo(KVErr error)
{
    const char *key = nullptr;
    switch (error) {
    case KVErr::wrongArgument:
        key = QT_TRANSLATE_NOOP("Localizable", "Internal application error. Got wrong argument");
        break;
    case KVErr::entryNotEditable:
        key = QT_TRANSLATE_NOOP("Localizable",
            "Entries cannot be edited if they are older than 24 hours or if they have been read by another user.");
        break;
    case KVErr::unexpectedStatusCode:
        key = QT_TRANSLATE_NOOP("Localizable", "Network response error. Expected 200 but got different status code");
        break;
    case KVErr::providerNotFound:
        key = QT_TRANSLATE_NOOP("Localizable", "Provider not found.");
        break;
    case KVErr::allControlsInRange:
        key = QT_TRANSLATE_NOOP("Localizable", "All controls in range");
        break;
    case KVErr::requestNoLongerExists:
        key = QT_TRANSLATE_NOOP("Localizable", "The request no longer exists.");
        break;
    // Codes without their own text, such as singleSignOn, end here, so key is never null when
    // translated.
    default:
        key = QT_TRANSLATE_NOOP("Localizable", "Generic error");
        break;
    }
    return {QCoreApplication::translate("Localizable", key), std::nullopt, nullptr};
}

DomainError errorWith(KVErr error)
{
    return errorWith(error, errorUserInfo(error));
}

DomainError errorWith(KVErr error, ErrorUserInfo userInfo)
{
    return DomainError(QString::fromLatin1(kvErrorDomain), static_cast<int>(error), std::move(userInfo));
}

} // namespace kv
