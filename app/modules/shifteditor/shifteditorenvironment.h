#pragma once

#include "foundation/instant.h"

namespace kv {

struct Alert;

/** Where the shift form shows its alerts, and the clock its new shifts start from. */
class ShiftEditorEnvironment {
public:
    virtual ~ShiftEditorEnvironment();

    virtual void presentAlert(Alert alert) = 0;
    [[nodiscard]] virtual Instant now() = 0;
};

} // namespace kv
