#pragma once

// moc cannot read the model headers through <compare>; it needs nothing from them.
#ifndef Q_MOC_RUN
#include "models/shiftrating.h"
#endif

#include "foundation/instant.h"

#include <QByteArray>
#include <QCoro/QCoroFwd>

#include <optional>

namespace kv {

/** What the rating screen sends and asks: the rating itself, then the store's answers for its window. */
class ShiftRatingsServer {
public:
    virtual ~ShiftRatingsServer();

    [[nodiscard]] virtual QCoro::Task<void> save(older::ShiftRating rating) = 0;
    /** The store's answers for a window, as the server sends them. */
    [[nodiscard]] virtual QCoro::Task<std::optional<QByteArray>> loadResults(Instant start, Instant end) = 0;
};

} // namespace kv
