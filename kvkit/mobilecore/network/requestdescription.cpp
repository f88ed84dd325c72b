/*
 * Turns a method into the verb sent on the wire.
 */
#include "mobilecore/network/requestdescription.h"

namespace kv {

QByteArray httpMethodName(HttpMethod method)
{
    switch (method) {
    case HttpMethod::get:
        return QByteArrayLiteral("GET");
    case HttpMethod::post:
        return QByteArrayLiteral("POST");
    case HttpMethod::put:
        return QByteArrayLiteral("PUT");
    case HttpMethod::delete_:
        return QByteArrayLiteral("DELETE");
    }
    // Reached only by a value outside the enumeration; the switch names every enumerator.
    return QByteArrayLiteral("GET");
}

} // namespace kv
