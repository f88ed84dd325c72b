#pragma once

#include "kvindexpathdatamodel.h"

#include "foundation/instant.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include <cstdint>
#include <initializer_list>
#include <optional>

namespace kv {

class KVQTLModel;

/** What the store-log screens share of the store's calendar and of their entries. */
namespace storelogs {

/** The parts present, joined by " · ". */
[[nodiscard]] QString joined(std::initializer_list<std::optional<QString>> parts);
/** The journal and id of an entry: "d1701", "s1803". */
[[nodiscard]] QString itemKey(const StoreLogItem &item);
/** What opening an entry changes in it: the user has read it, and the counts follow its lists. */
void adjustOpened(StoreLogItem &item, std::int64_t userId);

/** The store's zone (the model's), the device's when the name is unknown. */
[[nodiscard]] QTimeZone storeZone(const KVQTLModel &model);
[[nodiscard]] QDate storeDay(const KVQTLModel &model, Instant at);
/** Midnight of the store day, in the store's zone. */
[[nodiscard]] Instant storeDayStart(const KVQTLModel &model, QDate day);
/** A moment's clock time in the store's zone ("9:05 AM"); empty for none. */
[[nodiscard]] QString timeText(const KVQTLModel &model, const std::optional<Instant> &at);
/** The day of `at` as month/day/year in the store's zone; empty for none. */
[[nodiscard]] QString dateText(const KVQTLModel &model, const std::optional<Instant> &at);
/** A store day as the day picker starts with it and hands it back: that calendar day at the device's midnight. */
[[nodiscard]] QDateTime pickerDate(QDate day);

} // namespace storelogs
} // namespace kv
