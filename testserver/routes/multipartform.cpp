#include "testserver/routes/multipartform.h"

namespace kv::testserver {

namespace {

// The value of name="..." in a Content-Disposition line; none when absent.
std::optional<QByteArray> formDispositionValue(const QByteArray &line, const QByteArray &key)
{
    const QByteArray marker = key + "=\"";
    qsizetype from = 0;
    while ((from = line.indexOf(marker, from)) >= 0) {
        // "name" must not match the end of "filename".
        if (from == 0 || line.at(from - 1) == ' ' || line.at(from - 1) == ';') {
            const qsizetype start = from + marker.size();
            const qsizetype end = line.indexOf('"', start);
            if (end < 0)
                return std::nullopt;
            return line.mid(start, end - start);
        }
        from += marker.size();
    }
    return std::nullopt;
}

} // namespace

std::optional<QList<FormPart>> multipartFormParts(const Request &request)
{
    const QByteArray contentType = request.header("Content-Type");
    if (!contentType.startsWith("multipart/form-data"))
        return std::nullopt;
    const qsizetype at = contentType.indexOf("boundary=");
    if (at < 0)
        return std::nullopt;
    const QByteArray boundary = contentType.mid(at + 9).trimmed();
    const QByteArray delimiter = "--" + boundary;
    const QByteArray &body = request.body;
    if (!body.startsWith(QByteArray(delimiter + "\r\n")) || !body.endsWith(QByteArray("\r\n" + delimiter + "--\r\n")))
        return std::nullopt;

    QList<FormPart> parts;
    qsizetype position = delimiter.size() + 2;
    const qsizetype closing = body.size() - delimiter.size() - 6;
    while (position < closing) {
        const qsizetype headEnd = body.indexOf("\r\n\r\n", position);
        if (headEnd < 0)
            return std::nullopt;
        qsizetype next = body.indexOf(QByteArray("\r\n" + delimiter), headEnd + 4);
        if (next < 0)
            return std::nullopt;
        FormPart part;
        for (const QByteArray &line : body.mid(position, headEnd - position).split('\n')) {
            const QByteArray field = line.trimmed();
            if (field.toLower().startsWith("content-disposition:")) {
                part.name = formDispositionValue(field, "name").value_or(QByteArray());
                part.fileName = formDispositionValue(field, "filename");
            } else if (field.toLower().startsWith("content-type:")) {
                part.contentType = field.mid(13).trimmed();
            }
        }
        part.content = body.mid(headEnd + 4, next - headEnd - 4);
        parts.append(part);
        position = next + 2 + delimiter.size() + 2;
    }
    return parts;
}

} // namespace kv::testserver
