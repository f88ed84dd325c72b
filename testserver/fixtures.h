#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QString>

#include <optional>

namespace kv::testserver {

/**
 * Bytes of a file of testserver/fixtures/ (compiled in, so nothing depends on the working
 * folder), named by its path below that folder; none when there is no such fixture.
 */
[[nodiscard]] std::optional<QByteArray> fixture(const QString &name);

/**
 * Answers `name` with `bytes` from now on in place of its file, for every server of the process: the large demo
 * store's generated lists stand where the small store's files are read.
 */
void setGeneratedFixture(const QString &name, const QByteArray &bytes);

/** A fixture holding a JSON array, parsed; empty when it is missing or not an array. */
[[nodiscard]] QJsonArray fixtureArray(const QString &name);

/** The content type the server sends for a fixture, from its suffix. */
[[nodiscard]] QByteArray fixtureContentType(const QString &name);

} // namespace kv::testserver
