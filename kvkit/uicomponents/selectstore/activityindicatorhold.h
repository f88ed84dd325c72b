#pragma once

#include "spinnerpresenterprotocol.h"

#include <QPointer>

#include <memory>

namespace kv {

/**
 * The app's activity indicator over the top-most screen while something runs. It is taken off the screen it
 * was put on, even when another screen is on top by then; a screen gone meanwhile took its indicator with it,
 * so no other screen loses one. Destroyed while shown, it takes the indicator off.
 */
class ActivityIndicatorHold {
public:
    ActivityIndicatorHold() = default;
    ~ActivityIndicatorHold() { setShown(false); }
    ActivityIndicatorHold(const ActivityIndicatorHold &) = delete;
    ActivityIndicatorHold &operator=(const ActivityIndicatorHold &) = delete;
    ActivityIndicatorHold(ActivityIndicatorHold &&) = delete;
    ActivityIndicatorHold &operator=(ActivityIndicatorHold &&) = delete;

    /** The service, kept alive by the hold. */
    void setSpinner(std::shared_ptr<SpinnerPresenterProtocol> spinner) { m_owned = std::move(spinner); }
    /** The service, owned elsewhere: once it is gone the hold does nothing. */
    void setSpinner(SpinnerPresenterProtocol *spinner) { m_watched = spinner; }
    /** Shows or hides the indicator; showing it twice shows one. */
    void setShown(bool shown);
    [[nodiscard]] bool isShown() const { return m_shown; }

private:
    [[nodiscard]] SpinnerPresenterProtocol *spinner() const { return m_owned ? m_owned.get() : m_watched.data(); }

    std::shared_ptr<SpinnerPresenterProtocol> m_owned;
    QPointer<SpinnerPresenterProtocol> m_watched;
    QPointer<QObject> m_screen;
    bool m_hadScreen = false;
    bool m_shown = false;
};

} // namespace kv
