#pragma once

#include <QString>

#include <optional>
#include <utility>

namespace kv {

/** The query range of one store day as the day-details requests send it. */
class DetailsDayRange {
public:
    /**
     * "yyyy-MM-dd'T'HH:mm:ss" texts in the store's zone from the store midnight of `day`
     * ("yyyy-MM-dd") to the next store midnight, so a day on which the clocks change is 23 or
     * 25 hours long whatever the device's zone. None for a text that is not a day: the caller
     * reports it instead of loading some other day.
     */
    [[nodiscard]] static std::optional<std::pair<QString, QString>> forDay(const QString &day, const QString &timeZone);
};

} // namespace kv
