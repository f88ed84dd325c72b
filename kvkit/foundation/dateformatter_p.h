#pragma once

// Private to the foundation library and its tests.

#include "foundation/dateformatter.h"

namespace kv::plain_dates {

/** Whether formatters write and read plain patterns' texts without ICU (the default); the tests compare both ways. */
void setDirect(bool on);
/** Whether they do; the calendar's day arithmetic follows the same switch. */
[[nodiscard]] bool direct();

/** Whether a formatter of that pattern and options writes its texts without ICU's formatter. */
[[nodiscard]] bool writtenDirectly(const QString &pattern, const DateFormatOptions &options);
/** Whether a formatter of that pattern and options reads its plain texts without ICU's parser. */
[[nodiscard]] bool readDirectly(const QString &pattern, const DateFormatOptions &options);

} // namespace kv::plain_dates
