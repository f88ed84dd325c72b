#pragma once

#include "testserver/request.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

class QJsonValue;

namespace kv::testserver {

/** What a route answers: status, header fields and body. */
class Response {
public:
    /** 200 with no body. */
    Response() = default;
    /** Throws std::invalid_argument for a status outside 100 to 999. */
    explicit Response(int status, QByteArray body = {}, const QByteArray &contentType = {});

    /** The value as compact JSON, "application/json". */
    [[nodiscard]] static Response json(const QJsonValue &value, int status = 200);
    /** Bytes sent as they are with "application/json", also when they are not JSON. */
    [[nodiscard]] static Response rawJson(QByteArray body, int status = 200);
    /** No body and no content type (204 unless told otherwise). */
    [[nodiscard]] static Response empty(int status = 204);
    [[nodiscard]] static Response text(const QString &text, int status = 200);
    [[nodiscard]] static Response xml(QByteArray body, int status = 200);
    [[nodiscard]] static Response html(QByteArray body, int status = 200);
    /** The server's error body {"errorCode", "error"} and, when given, "redirectUrl". */
    [[nodiscard]] static Response error(int status, const QString &errorCode, const QString &message,
        const std::optional<QString> &redirectUrl = std::nullopt);
    /**
     * A file of testserver/fixtures/, named by its path below that folder ("basic/health.json"); the
     * content type follows the suffix. A missing fixture answers 500 with an error body naming it.
     */
    [[nodiscard]] static Response fixture(const QString &name, int status = 200);

    /** Replaces every field of that name (compared without case). Throws on CR or LF in name or value. */
    Response &setHeader(const QByteArray &name, const QByteArray &value);
    /** Adds a field, keeping others of the same name. Throws on CR or LF in name or value. */
    Response &addHeader(const QByteArray &name, const QByteArray &value);

    [[nodiscard]] int status() const { return m_status; }
    [[nodiscard]] const QList<HeaderField> &headers() const { return m_headers; }
    [[nodiscard]] const QByteArray &body() const { return m_body; }
    /** First value of a header, compared without case; empty when missing. */
    [[nodiscard]] QByteArray header(QByteArrayView name) const;

private:
    int m_status = 200;
    QList<HeaderField> m_headers;
    QByteArray m_body;
};

} // namespace kv::testserver
