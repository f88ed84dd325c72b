#include "mobilecore/network/response.h"

namespace kv {

QByteArray Response::header(QByteArrayView name) const
{
    for (const auto &[key, value] : headers)
        if (name.compare(key, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

} // namespace kv
