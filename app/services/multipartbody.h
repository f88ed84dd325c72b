#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace kv {

/** One part of a multipart form: a plain field, or a file when it has a file name. */
struct MultipartPart {
    QByteArray name;
    QByteArray content;
    QString fileName{};
    QByteArray contentType{};
};

/** A multipart form body and the "Content-Type" that names its boundary. */
struct MultipartBody {
    QByteArray contentType;
    QByteArray body;
};

/**
 * Encodes the parts as "multipart/form-data" with `boundary` (a new random one when empty). Quotes and
 * line breaks in names are escaped so that a file name cannot add a header or end its part early.
 */
[[nodiscard]] MultipartBody multipartFormBody(const std::vector<MultipartPart> &parts, QByteArray boundary = {});

} // namespace kv
