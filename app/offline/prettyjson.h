#pragma once

#include <QByteArray>

namespace kv {

/**
 * Compact JSON text laid out as the platform's pretty printer writes it: one member or element a line,
 * two blanks an indentation level, " : " between a key and its value; empty objects and arrays stay "{}"
 * and "[]". Text inside strings is kept as it is. The input must be valid JSON (as the JSON writer gives).
 */
[[nodiscard]] QByteArray prettyPrintedJSON(const QByteArray &compact);

} // namespace kv
