#pragma once

#include "shiftratingsviewmodel.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <memory>

namespace kv {

class AlertPresenter;
class AuthCacheLayer;
class AuthorizationProtocol;
class KVShiftRatingsHelper;
class KVWebClientHost;
class StackViewNavigator;

/** What the rating prompt reads of the running app; all of it outlives the presenter. */
struct ShiftRatingsEnvironment {
    /** The session; none when signed out. */
    std::function<std::shared_ptr<AuthCacheLayer>()> session;
    std::function<std::shared_ptr<AuthorizationProtocol>()> auth;
    std::function<bool()> isReachable;
    /** The older roads' clients; made after launch. */
    std::function<KVWebClientHost *()> webClients;
    AlertPresenter *alerts = nullptr;
    StackViewNavigator *navigator = nullptr;
};

/**
 * Shows the rating of a worked shift as the window's sheet for the app's rating prompt, and gives the
 * prompt its roads: whether the store rates shifts (module 21), the pending shift, the factors, the
 * thumbs setting, and the screen itself.
 */
class ShiftRatingsPresenter : public QObject {
    Q_OBJECT

public:
    explicit ShiftRatingsPresenter(ShiftRatingsEnvironment environment, QObject *parent = nullptr);
    ~ShiftRatingsPresenter() override;

    /** Fills the prompt's services with this presenter's. */
    void connectTo(KVShiftRatingsHelper &helper);

    /** The model of the rating on screen; none when it is not shown. */
    [[nodiscard]] ShiftRatingsViewModel *model() const { return m_model.data(); }
    [[nodiscard]] static QUrl page();

private:
    void present(ShiftRatingsPresentation presentation);
    void dismiss(const std::function<void()> &closed);

    ShiftRatingsEnvironment m_env;
    QPointer<ShiftRatingsViewModel> m_model;
};

} // namespace kv
