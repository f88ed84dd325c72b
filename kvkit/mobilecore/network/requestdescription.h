#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

#include <optional>

namespace kv {

enum class HttpMethod { get, post, put, delete_ };

/** The verb as it goes on the wire: "GET", "POST", "PUT", "DELETE". */
[[nodiscard]] QByteArray httpMethodName(HttpMethod method);

/** Header name to value; a later merge of the same name replaces the value. */
using HttpHeaders = QMap<QString, QString>;

/** Name-value pairs in the order they are sent (query string or form body). */
using QueryItems = QList<QPair<QString, QString>>;

/** What a request carries besides its path, query and headers. */
struct RequestBody {
    enum class Kind {
        none, ///< no body at all
        form, ///< `form` pairs, URL-encoded; form content type unless the headers name one
        json, ///< `data` holds JSON text; JSON content type unless the headers name one
        raw, ///< `data` goes out as it is, no content type added
    };

    Kind kind = Kind::none;
    QByteArray data;
    QueryItems form;

    [[nodiscard]] static RequestBody none() { return {}; }
    [[nodiscard]] static RequestBody formBody(QueryItems items) { return {Kind::form, {}, std::move(items)}; }
    [[nodiscard]] static RequestBody json(QByteArray jsonText) { return {Kind::json, std::move(jsonText), {}}; }
    [[nodiscard]] static RequestBody raw(QByteArray bytes) { return {Kind::raw, std::move(bytes), {}}; }

    bool operator==(const RequestBody &) const = default;
};

/**
 * One request target case in wire terms: method, path below the server address,
 * ordered query, body and headers (before the session headers are merged in).
 * Paths are already in their encoded form: texts that come from outside are
 * percent-encoded as exactly one segment by the target that inserts them.
 */
struct RequestDescription {
    HttpMethod method = HttpMethod::get;
    QString path;
    QueryItems query;
    RequestBody body;
    std::optional<HttpHeaders> headers;

    bool operator==(const RequestDescription &) const = default;
};

} // namespace kv
