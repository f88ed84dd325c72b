#pragma once

#include "mobilecore/upcoming/kvptorequestintent.h"
#include "mobilecore/upcoming/kvupcomingshiftintent.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <variant>

namespace kv {

/**
 * A finished interaction as the intent executable hands it on (standard output, the bus) and the
 * answer view reads it back: one JSON object with the intent's name, the code, the user activity and,
 * for a found shift, its texts and lists. An absent list stays absent; an empty one is written as [].
 */
using IntentAnswer = std::variant<KVUpcomingShiftIntentResponse, KVPTORequestIntentResponse>;

[[nodiscard]] QByteArray encodeIntentAnswer(const IntentAnswer &answer);
/** The answer of a JSON text; none, with the reason in `error`, for anything else. */
[[nodiscard]] std::optional<IntentAnswer> decodeIntentAnswer(const QByteArray &json, QString *error = nullptr);

} // namespace kv
