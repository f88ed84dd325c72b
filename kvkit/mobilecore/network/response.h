#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QPair>
#include <QUrl>

namespace kv {

/** An HTTP answer as the request layer hands it on: status, body and the response headers. */
struct Response {
    int statusCode = 0;
    QByteArray data;
    QUrl url;
    QList<QPair<QByteArray, QByteArray>> headers;

    /** The first response header of that name (case-insensitive), or an empty array. */
    [[nodiscard]] QByteArray header(QByteArrayView name) const;
};

} // namespace kv
