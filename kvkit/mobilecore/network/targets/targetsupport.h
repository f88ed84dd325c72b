#pragma once

// Small helpers shared by the request targets: how parameters become path
// segments, query values and JSON bodies.

#include "mobilecore/network/requestdescription.h"

#include <cstdint>

namespace kv::targetsupport {

/**
 * A text from outside (user name, password, free text, a date) as exactly one
 * path segment: "/", "?", "#", "%", blanks and non-ASCII are percent-encoded,
 * and a segment of only dots is encoded so it cannot climb the path. Ids and
 * plain dates keep their bytes.
 */
[[nodiscard]] QString pathSegment(const QString &text);

/** An integer in decimal. */
[[nodiscard]] QString decimal(std::int64_t value);

/** "true" or "false". */
[[nodiscard]] QString boolText(bool value);

/** A JSON object of text members, in the given order. */
[[nodiscard]] QByteArray jsonTextObject(const QueryItems &members);

/** A JSON object of text members from a header map. */
[[nodiscard]] QByteArray jsonTextObject(const HttpHeaders &members);

/** The basic headers with "Content-Type" = "application/json" added; a basic header of that name wins. */
[[nodiscard]] HttpHeaders withJsonContentType(const HttpHeaders &basicHeaders);

} // namespace kv::targetsupport
