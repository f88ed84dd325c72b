#pragma once

// moc cannot read the model headers through <compare>; it needs nothing from them.
#ifndef Q_MOC_RUN
#include "models/shiftrating.h"
#endif

#include <QCoro/QCoroFwd>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace kv {

struct ShiftRatingsPresentation;

/** What a shift-rating check asks of the app before it looks for a shift to rate. */
class ShiftRatingsCheckEnvironment {
public:
    virtual ~ShiftRatingsCheckEnvironment();

    /** Shows the update-required screen when an update is required and ends once it is dismissed. */
    [[nodiscard]] virtual QCoro::Task<void> presentUpdateRequiredIfNeeded() = 0;
    virtual void presentOfferedShiftsIfNeeded() = 0;
    /** The signed-in employee's id as text; empty when none. */
    [[nodiscard]] virtual QString userIdString() = 0;
};

/** The rating's roads and screen; they arrive with the schedule screens. */
class ShiftRatingsScreens {
public:
    virtual ~ShiftRatingsScreens();

    /** The store uses shift ratings (module 21); false without a session. */
    [[nodiscard]] virtual bool isModuleEnabled() = 0;
    [[nodiscard]] virtual bool isReachable() = 0;
    /** The shift due for rating; none when nothing is due. A failure counts as none. */
    [[nodiscard]] virtual QCoro::Task<std::optional<older::ShiftRatingPending>> loadShiftToRate(QString employeeId) = 0;
    /** The factors offered for rating; none when they cannot be had. */
    [[nodiscard]] virtual QCoro::Task<std::optional<QStringList>> loadFactors() = 0;
    /** The store setting "shift_ratings_use_thumbs". */
    [[nodiscard]] virtual bool useThumbs() = 0;
    /** Opens the rating screen over whatever is on top; it is closed when its completion runs. */
    virtual void present(ShiftRatingsPresentation presentation) = 0;
    /** Closes the rating screen; `closed` runs once it is gone. */
    virtual void dismiss(std::function<void()> closed) = 0;
};

} // namespace kv
