#pragma once

// What a cache keeps of one area's loads beside its record: when the result it holds was stored, the request
// it answers, and the error of the last load. The cache holding it reads and writes it under its own lock.

// moc cannot parse the C++20 library headers this reaches; it needs none of them.
#ifndef Q_MOC_RUN
#include "foundation/instant.h"
#endif

#include <QString>

#include <exception>
#include <optional>

namespace kv {

struct DataCacheAreaState {
    std::optional<Instant> date;
    /** The request the stored result answers; empty for areas without one. */
    QString key;
    std::exception_ptr error;

    /** A load that stored its result at `now` for `loadedKey`: fresh from then, its error cleared. */
    void markLoaded(Instant now, QString loadedKey)
    {
        date = now;
        key = std::move(loadedKey);
        error = nullptr;
    }

    /** Never stored, stored more than `age` seconds before `now`, or, asked for a request, for another one. */
    [[nodiscard]] bool isStale(int age, const std::optional<QString> &asked, Instant now) const
    {
        if (!date || now.secondsSince(*date) > age)
            return true;
        return asked && *asked != key;
    }
};

} // namespace kv
