#pragma once

#include "mobilecore/network/domainerror.h"

#include <optional>

namespace kv {

/**
 * The numbered errors of the older code, codes 0 to 24 in the kit's error domain.
 * Codes without a fixed meaning are named by their number.
 */
enum class KVErr : int {
    code0 = 0,
    code1 = 1,
    code2 = 2,
    code3 = 3,
    missingCredentials = 4,
    forcedLogout = 5,
    singleSignOn = 6,
    code7 = 7,
    code8 = 8,
    code9 = 9,
    code10 = 10,
    code11 = 11,
    code12 = 12,
    wrongArgument = 13,
    entryNotEditable = 14,
    unexpectedStatusCode = 15,
    providerNotFound = 16,
    allControlsInRange = 17,
    code18 = 18,
    missingAuthorizationHeader = 19,
    code20 = 20,
    appUpdateRequired = 21,
    requestNoLongerExists = 22,
    code23 = 23,
    temporaryAccountLock = 24,
};

/** The code as a KVErr; none outside 0 to 24. */
[[nodiscard]] std::optional<KVErr> kvErrFromRawValue(int rawValue);

/** The user information of a numbered error: its localized description. */
[[nodiscard]] ErrorUserInfo errorUserInfo(KVErr error);

/** The error of that code in the kit's domain, described by errorUserInfo(). */
[[nodiscard]] DomainError errorWith(KVErr error);
/** The error of that code in the kit's domain with the caller's own user information. */
[[nodiscard]] DomainError errorWith(KVErr error, ErrorUserInfo userInfo);

/** The domain under which a numbered error is matched back to KVErr. */
inline constexpr const char *kvErrBridgingDomain = "KVMobileCoreKit.KVErr";

} // namespace kv
