#include "mobilecore/cachelayers/perrequestcache.h"

#include <QCryptographicHash>

namespace kv {

QString requestKey(std::int64_t id)
{
    return QString::number(id);
}

QString requestKey(const QStringList &texts)
{
    // Parameters come from callers and the server: a digest keeps separators and dots out of the path.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString &text : texts) {
        const QByteArray bytes = text.toUtf8();
        hash.addData(QByteArray(QByteArray::number(bytes.size()) + ':'));
        hash.addData(bytes);
    }
    return QString::fromLatin1(hash.result().toHex().left(20));
}

} // namespace kv
