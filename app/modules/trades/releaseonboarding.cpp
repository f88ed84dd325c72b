/*
 * Decides whether the sheet is due and ends it. gotIt() and dismissSheet() each log their own
 * event and meet in finish(), while m_finished lets just the first of them through.
 */
#include "releaseonboarding.h"

#include "dto/account/clientsettingsdto.h"
#include "mobilecore/session/authorizationprotocol.h"
#include "mobilecore/util/userdefaults.h"

namespace kv {

DirectReleaseOnboardingViewModel::DirectReleaseOnboardingViewModel(
    AnalyticsEventLogger::LoggerSource analytics, QObject *parent)
    : TradeFlowModel(nullptr, parent), m_analytics(std::move(analytics))
{
}

DirectReleaseOnboardingViewModel::~DirectReleaseOnboardingViewModel() = default;

bool DirectReleaseOnboardingViewModel::shouldShow(AuthorizationProtocol &auth)
{
    // Without loaded settings the sheet is not due, so the release goes on without it.
    const std::optional<ClientSettingsDTO> settings = auth.settings();
    return settings && settings->isReleaseToSpecificEmployeeEnabled()
        && !UserDefaults::directShiftReleaseOnboardingShown();
}

void DirectReleaseOnboardingViewModel::gotIt()
{
    if (m_finished)
        return;
    m_analytics.logDirectReleaseOnboardingGotItClicked();
    finish();
}

void DirectReleaseOnboardingViewModel::viewDidAppear()
{
    m_analytics.logDirectReleaseOnboardingViewed();
}

void DirectReleaseOnboardingViewModel::dismissSheet()
{
    if (m_finished)
        return;
    m_analytics.logDirectReleaseOnboardingSwiped();
    finish();
}

void DirectReleaseOnboardingViewModel::viewDidDisappear()
{
    dismissSheet();
}

void DirectReleaseOnboardingViewModel::finish()
{
    // Set before close(): should closing make the view disappear, viewDidDisappear() calls
    // dismissSheet(), which then returns instead of logging a swipe after "GOT IT".
    m_finished = true;
    UserDefaults::setDirectShiftReleaseOnboardingShown(true);
    close();
}

} // namespace kv
