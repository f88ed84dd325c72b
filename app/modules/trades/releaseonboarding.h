#pragma once

#include "tradeflowmodel.h"

#include "myschedule/tradeflowsprotocol.h"
#include "shell/analytics/analyticseventlogger.h"

#include <functional>
#include <utility>

namespace kv {

class AuthorizationProtocol;

/**
 * The sheet that explains release to a chosen coworker, shown once per installation before the first
 * release in a store that allows it. It ends once: through "GOT IT", or when the sheet goes any other
 * way (logged as a swipe); either way the "shown" flag is set and closeRequested() tells the presenter
 * to go on with the release.
 */
class DirectReleaseOnboardingViewModel : public kv::TradeFlowModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the trade flow factory")

public:
    explicit DirectReleaseOnboardingViewModel(AnalyticsEventLogger::LoggerSource analytics, QObject *parent = nullptr);
    ~DirectReleaseOnboardingViewModel() override;

    /** True while the store lets a shift go to a chosen coworker and the sheet has not been shown yet. */
    [[nodiscard]] static bool shouldShow(AuthorizationProtocol &auth);
    [[nodiscard]] bool isFinished() const { return m_finished; }
    /** The flow the sheet stands before: shown once the sheet has gone. */
    using Then = std::function<MyScheduleTradeFlowsProtocol::Flow()>;
    void setThen(Then then) { m_then = std::move(then); }
    [[nodiscard]] bool hasThen() const { return static_cast<bool>(m_then); }
    [[nodiscard]] Then takeThen() { return std::exchange(m_then, {}); }

    /** "GOT IT". */
    Q_INVOKABLE void gotIt();
    /** The sheet dragged down or tapped away; also when it goes with the screen under it. */
    Q_INVOKABLE void dismissSheet();

protected:
    void viewDidAppear() override;
    void viewDidDisappear() override;

private:
    void finish();

    AnalyticsEventLogger m_analytics;
    Then m_then;
    bool m_finished = false;
};

} // namespace kv
