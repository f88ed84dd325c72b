#pragma once

#include "shiftratingsviewmodel.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <memory>

namespace kv {

class AlertPresenter;
class KVShiftRatingsHelper;
class ShiftRatingsEnvironment;
class SpinnerPresenterProtocol;
class StackViewNavigator;

/**
 * Shows the rating of a worked shift as the window's sheet for the app's rating prompt, and gives the
 * prompt its roads: whether the store rates shifts (module 21), the pending shift, the factors, the
 * thumbs setting, and the screen itself.
 */
class ShiftRatingsPresenter : public QObject {
    Q_OBJECT

public:
    /** `alerts`, `navigator` and `spinner` (when given) outlive the presenter. */
    ShiftRatingsPresenter(std::shared_ptr<ShiftRatingsEnvironment> environment, AlertPresenter *alerts,
        StackViewNavigator *navigator, SpinnerPresenterProtocol *spinner = nullptr, QObject *parent = nullptr);
    ~ShiftRatingsPresenter() override;

    /** Gives the prompt this presenter's roads and screen. */
    void connectTo(KVShiftRatingsHelper &helper);

    /** The model of the rating on screen; none when it is not shown. */
    [[nodiscard]] ShiftRatingsViewModel *model() const { return m_model.data(); }
    [[nodiscard]] static QUrl page();

private:
    class Screens;
    void present(ShiftRatingsPresentation presentation);
    void dismiss(const std::function<void()> &closed);

    std::shared_ptr<ShiftRatingsEnvironment> m_env;
    AlertPresenter *m_alerts;
    StackViewNavigator *m_navigator;
    SpinnerPresenterProtocol *m_spinner;
    QPointer<ShiftRatingsViewModel> m_model;
};

} // namespace kv
