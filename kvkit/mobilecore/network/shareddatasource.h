#pragma once

#include "mobilecore/network/requestdescription.h"

#include <QUrl>

#include <memory>

namespace kv {

/**
 * What every request target reads from the process-wide shared request data:
 * the server address and the basic headers. The session's shared data object
 * implements it and installs itself with setCurrent(); tests install their own.
 * Both members are read anew for every request, from any thread.
 */
class SharedDataSource {
public:
    virtual ~SharedDataSource();

    [[nodiscard]] virtual QUrl baseURL() const = 0;
    [[nodiscard]] virtual HttpHeaders basicHeaders() const = 0;

    /** The installed source, or null when none is installed yet. */
    [[nodiscard]] static std::shared_ptr<const SharedDataSource> current();
    static void setCurrent(std::shared_ptr<const SharedDataSource> source);
};

} // namespace kv
