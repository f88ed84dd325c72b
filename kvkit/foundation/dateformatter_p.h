#pragma once

// Private to the foundation library and its tests.

#include "foundation/dateformatter.h"

namespace kv::date_reading {

/** Whether formatters read plain numeric texts without ICU's parser (the default); the tests compare both readers. */
void setPlainNumbersReadDirectly(bool on);

/** Whether a formatter of that pattern and options reads its plain numeric texts without ICU's parser. */
[[nodiscard]] bool readsPlainNumbersDirectly(const QString &pattern, const DateFormatOptions &options);

} // namespace kv::date_reading
