#pragma once

// Reads the multipart form bodies of the photo uploads, so routes can check each part as it arrived.

#include "testserver/request.h"

#include <QByteArray>
#include <QList>

#include <optional>

namespace kv::testserver {

/** One part of a multipart form as sent. */
struct FormPart {
    QByteArray name;
    /** None for a plain field. */
    std::optional<QByteArray> fileName;
    QByteArray contentType;
    QByteArray content;
};

/**
 * The parts of a "multipart/form-data" body, in order; none when the content type names no boundary or
 * the body does not follow it (a missing closing boundary included).
 */
[[nodiscard]] std::optional<QList<FormPart>> multipartFormParts(const Request &request);

} // namespace kv::testserver
