/*
 * Writes the whole form into one byte array: for each part a delimiter line, its headers, a blank
 * line and the content unchanged, then the closing delimiter. The returned content type and body
 * share one boundary and must be sent together.
 */
#include "services/multipartbody.h"

#include <QUuid>

namespace kv {

namespace {

// Form field names and file names are quoted strings: a quote or a line break would end them early.
QByteArray quotedFormName(const QByteArray &name)
{
    QByteArray quoted = name;
    // Backslashes are doubled before the rest; a"b comes out as "a%22b" with its outer quotes.
    quoted.replace('\\', "\\\\").replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
    return '"' + quoted + '"';
}

} // namespace

MultipartBody multipartFormBody(const std::vector<MultipartPart> &parts, QByteArray boundary)
{
    if (boundary.isEmpty())
        boundary = "Boundary+" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces).toUpper();
    MultipartBody result;
    result.contentType = "multipart/form-data; boundary=" + boundary;
    for (const MultipartPart &part : parts) {
        result.body += "--" + boundary + "\r\n";
        result.body += "Content-Disposition: form-data; name=" + quotedFormName(part.name);
        // Null means a plain field; an empty name that is not null still writes a filename.
        if (!part.fileName.isNull())
            result.body += "; filename=" + quotedFormName(part.fileName.toUtf8());
        result.body += "\r\n";
        if (!part.contentType.isEmpty())
            result.body += "Content-Type: " + part.contentType + "\r\n";
        result.body += "\r\n";
        result.body += part.content;
        result.body += "\r\n";
    }
    result.body += "--" + boundary + "--\r\n";
    return result;
}

} // namespace kv
