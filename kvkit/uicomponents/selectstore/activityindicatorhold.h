#pragma once

#include "spinnerpresenterprotocol.h"

#include <QPointer>

namespace kv {

/**
 * The app's activity indicator over the top-most screen while something runs. It is taken off the screen it
 * was put on, even when another screen is on top by then; a screen gone meanwhile took its indicator with it,
 * so no other screen loses one. Destroyed while shown, it takes the indicator off.
 */
class ActivityIndicatorHold {
public:
    explicit ActivityIndicatorHold(SpinnerPresenterProtocol *spinner = nullptr) : m_spinner(spinner) {}
    ~ActivityIndicatorHold() { setShown(false); }
    ActivityIndicatorHold(const ActivityIndicatorHold &) = delete;
    ActivityIndicatorHold &operator=(const ActivityIndicatorHold &) = delete;
    ActivityIndicatorHold(ActivityIndicatorHold &&) = delete;
    ActivityIndicatorHold &operator=(ActivityIndicatorHold &&) = delete;

    void setSpinner(SpinnerPresenterProtocol *spinner) { m_spinner = spinner; }
    /** Shows or hides the indicator; showing it twice shows one. */
    void setShown(bool shown);
    [[nodiscard]] bool isShown() const { return m_shown; }

private:
    QPointer<SpinnerPresenterProtocol> m_spinner;
    QPointer<QObject> m_screen;
    bool m_hadScreen = false;
    bool m_shown = false;
};

} // namespace kv
