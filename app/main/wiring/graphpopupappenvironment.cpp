/*
 * Serves the launch pop-ups from the graph's objects: reachability, the token, the survey marker,
 * alerts, links and analytics are passed straight through. The larger part is the choice of
 * punch-edit screen, a native list or a web page. Either way the result pairs a QML page with its
 * controller, and the completion callback travels with the controller's side. The native list gets
 * a small environment of its own, defined here, for its currency and its events.
 */
#include "main/wiring/graphpopupappenvironment.h"

#include "main/wiring/graphpuncheditswebpageenvironment.h"

#include "authorization/kvauthorization.h"
#include "datacache/kvdatacache.h"
#include "dto/account/authenticateddto.h"
#include "mobilecore/session/authcachelayer.h"
#include "mobilecore/session/shareddata.h"
#include "mobilecore/util/productanalyticsclient.h"
#include "shell/appmanager/appmanagerinstance.h"
#include "shell/appmanager/kvappmanager.h"
#include "shell/user/kvusermanager.h"
#include "shell/user/kvusersettings.h"
#include "authorization/urlopener.h"
#include "uicomponents/alerts/alert.h"
#include "uicomponents/alerts/alertpresenter.h"
#include "uicore/alerts/erroralerts.h"
#include "uicore/presenters/spinnerpresenter.h"
#include "uicore/punchedits/puncheditsenvironment.h"
#include "uicore/punchedits/puncheditsviewcontroller.h"
#include "webpage/punchedits.h"
#include "foundation/clock.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

/** The punch-edit list over the session facade's store settings and the app's analytics client. */
class GraphPunchEditsEnvironment final : public PunchEditsEnvironment {
public:
    /** `analytics` lives as long as the graph. */
    GraphPunchEditsEnvironment(std::shared_ptr<KVAuthorization> authorization, ProductAnalyticsClient &analytics);

    [[nodiscard]] QString currencyCode() override;
    void track(const QString &name, const QVariantMap &parameters) override;

private:
    // Shared, so the list can ask for the currency for as long as its environment exists.
    std::shared_ptr<KVAuthorization> m_authorization;
    ProductAnalyticsClient &m_analytics;
};

GraphPunchEditsEnvironment::GraphPunchEditsEnvironment(
    std::shared_ptr<KVAuthorization> authorization, ProductAnalyticsClient &analytics)
    : m_authorization(std::move(authorization)), m_analytics(analytics)
{
}

QString GraphPunchEditsEnvironment::currencyCode()
{
    // Called without a check, so the facade must exist before the list is made. A store with no
    // currency code gives an empty string.
    return m_authorization->currencyCode().value_or(QString());
}

void GraphPunchEditsEnvironment::track(const QString &name, const QVariantMap &parameters)
{
    m_analytics.track(name, analyticsProperties(parameters));
}

} // namespace
GraphPopUpAppEnvironment::GraphPopUpAppEnvironment(Objects objects) : m_objects(std::move(objects))
{
}

bool GraphPopUpAppEnvironment::isReachable()
{
    return m_objects.appManagers->current()->isReachable();
}

std::optional<QString> GraphPopUpAppEnvironment::authorizationValue()
{
    return sessionAccessToken(m_objects.session.get());
}

std::optional<QString> GraphPopUpAppEnvironment::storedSurveyMarker()
{
    // Reads the user manager and its settings unchecked, so both have to exist before the pop-ups
    // ask; the same goes for storing the marker.
    return m_objects.userManager->userSettings()->dateForLastSurveyCheck();
}

void GraphPopUpAppEnvironment::storeSurveyMarker(const QString &dayText)
{
    m_objects.userManager->userSettings()->setDateForLastSurveyCheck(dayText);
}

QString GraphPopUpAppEnvironment::surveyMarker(const QString &dayText, const QString &authorizationValue)
{
    // Only builds the text from the day and the token; nothing is stored until storeSurveyMarker
    // is called.
    return KVUserSettings::surveyCheckMarker(dayText, authorizationValue);
}

QDate GraphPopUpAppEnvironment::today()
{
    // The day comes from the app's own clock function, so the survey check uses the same day as
    // other code that asks it.
    return clockToday();
}

void GraphPopUpAppEnvironment::showAlert(const QString &title, const QString &message)
{
    m_objects.alerts->present(ErrorAlerts::alertWithText(title, message));
}

void GraphPopUpAppEnvironment::openExternally(const QUrl &url)
{
    // The empty callback drops the outcome: the pop-ups aren't told whether the link opened.
    m_objects.urlOpener->open(url, [](bool) {});
}

void GraphPopUpAppEnvironment::track(const QString &event, const QVariantMap &parameters)
{
    // Without an analytics client the event is dropped.
    if (m_objects.analytics)
        m_objects.analytics->track(event, analyticsProperties(parameters));
}

std::optional<PopUpStepScreen> GraphPopUpAppEnvironment::punchEditsScreen(bool nativeList, std::function<void()> done)
{
    // Each call takes just one of the two branches, which is why both can move from done.
    if (nativeList) {
        PunchEditsViewController::Dependencies list;
        list.cache = m_objects.dataCache;
        auto controller = std::make_shared<PunchEditsViewController>(
            std::make_shared<GraphPunchEditsEnvironment>(m_objects.authorization, *m_objects.analytics), list);
        // Set before the screen is handed out, so the callback is in place by the time the page
        // can use the controller.
        controller->setCompletionBlock(std::move(done));
        // QML gets a plain pointer, which owns nothing. The shared_ptr in the last field keeps the
        // controller alive, so the screen must be held for as long as its page is shown.
        return PopUpStepScreen{QUrl(u"qrc:/qt/qml/Kelvaro/UICore/qml/PunchEditsPage.qml"_s),
            {{u"controller"_s, QVariant::fromValue(controller.get())}}, controller};
    }
    // The callback goes into the page's environment here, together with the session and the data
    // cache.
    std::shared_ptr<WebPageController> controller = makePunchEditsWebPage({QUrl(m_objects.sharedData->baseURLString()),
        m_objects.spinner.data(),
        std::make_shared<GraphPunchEditsWebPageEnvironment>(m_objects.session, m_objects.dataCache, std::move(done))});
    // No page could be made: the caller gets no screen, and this method doesn't run done itself,
    // so moving on is up to the caller.
    if (!controller)
        return std::nullopt;
    return PopUpStepScreen{QUrl(u"qrc:/qt/qml/Kelvaro/WebPage/qml/WebPageContainer.qml"_s),
        {{u"controller"_s, QVariant::fromValue(controller.get())}}, controller};
}

} // namespace kv
