#pragma once

#include "models/punchedits.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <vector>

namespace kv {

class KVDataCache;

/**
 * Acknowledges every acknowledge-only punch edit at once, for the list's multiple-edit mode (off while
 * the list shows one card per edit).
 */
namespace PunchEditsHelper {

/** The pending edits of the data cache's list that only need acknowledging, in list order. */
[[nodiscard]] std::vector<older::PunchEditDTO> punchesForMultipleEdits(const KVDataCache &cache);

/**
 * Acknowledges each edit (all at the same time); true when every one was taken, at once without a
 * request when there are none. The edits taken leave the data cache's list, the others stay.
 */
[[nodiscard]] QCoro::Task<bool> performMultiplePunchEdit(KVDataCache *cache, std::vector<older::PunchEditDTO> punches);

/** The same, calling back once, on the main thread. */
void performMultiplePunchEdit(
    KVDataCache *cache, std::vector<older::PunchEditDTO> punches, std::function<void(bool)> completion);

} // namespace PunchEditsHelper
} // namespace kv
