#pragma once

#include <QString>

#include <optional>

namespace kv {

/** The names of the session headers. */
enum class KVHTTPHeaders { clientPod, clientID, authorization, applicationType, userId };

/** "Client-Pod", "Client-Id", "Authorization", "Application-Type", "User-Id". */
[[nodiscard]] QString rawValue(KVHTTPHeaders header);

/** Exact, case-sensitive match of one of the five names; none otherwise. */
[[nodiscard]] std::optional<KVHTTPHeaders> kvHTTPHeadersFromRawValue(const QString &rawValue);

} // namespace kv
