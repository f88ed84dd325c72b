#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace kv {

/**
 * A form body of the older POST calls: "name=value" pairs in the given order joined by "&", UTF-8.
 * Values are percent-encoded keeping letters, marks and digits of any script and "*", "-", ".", "_" and
 * the space, and each space then becomes "+"; names are encoded the same way, which leaves the plain
 * names of the Parts as they are.
 */
[[nodiscard]] QByteArray formBody(const QList<QPair<QString, QString>> &pairs);

} // namespace kv
