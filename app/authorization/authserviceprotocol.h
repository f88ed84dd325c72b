#pragma once

#include <QCoro/QCoroFwd>
#include <QString>

namespace kv {

/** Fetches the token with which the store chooser opens the above-store console. */
class AuthServiceProtocol {
public:
    virtual ~AuthServiceProtocol();

    /** The console token; throws the request's error, or KVBasicError::genericError for a non-zero status. */
    [[nodiscard]] virtual QCoro::Task<QString> downloadASCToken(QString userName, QString password) = 0;
};

} // namespace kv
