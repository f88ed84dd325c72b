#pragma once

#include "mobilecore/network/requestdescription.h"

#include <QUrl>

namespace kv {

/**
 * What every request target reads from the shared request data: the server
 * address and the basic headers. The session's shared data object implements
 * it; whoever builds the object graph hands it to the request layer (see
 * NetworkEnvironment), tests their own. Both members are read anew for every
 * request, from any thread.
 */
class SharedDataSource {
public:
    virtual ~SharedDataSource();

    [[nodiscard]] virtual QUrl baseURL() const = 0;
    [[nodiscard]] virtual HttpHeaders basicHeaders() const = 0;
};

} // namespace kv
