#pragma once

#include "uicomponents/alerts/alert.h"
#include "uicomponents/alerts/alertbutton.h"

#include <QString>

#include <functional>
#include <optional>

namespace kv {

/**
 * A system alert described by a view model and turned into an alert by its screen. Its identity is its
 * title: two models with the same title are the same alert.
 */
struct AlertViewModel {
    QString title;
    std::optional<QString> message;
    std::optional<AlertButton> dissmissButton;
    std::optional<AlertButton> primaryButton;
    std::optional<AlertButton> secondaryButton;
    /** Acknowledging the alert ends the flow that showed it. */
    bool shouldDissmissFlow = false;

    [[nodiscard]] const QString &id() const { return title; }

    /**
     * The one-button alert a screen shows for this model: title and message verbatim (an absent message
     * is empty). The button is "OK" ending the flow through `dismissFlow` when the model says so;
     * otherwise the model's dismiss button, or a plain "OK" without one.
     */
    [[nodiscard]] Alert alert(const std::function<void()> &dismissFlow) const;
};

} // namespace kv
