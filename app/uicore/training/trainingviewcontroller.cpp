/*
 * Runs the training page: builds its address from the server's, records analytics and decides
 * which links leave the app. Loading the view creates the browser profile first, then sets the
 * address and signals both together. Later the page's navigations pass through decidePolicy, and
 * its first finished load flips the loaded flag.
 */
#include "uicore/training/trainingviewcontroller.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace kv {

TrainingModelEnvironment::~TrainingModelEnvironment() = default;

TrainingModel::TrainingModel(std::shared_ptr<TrainingModelEnvironment> environment)
    : m_environment(std::move(environment))
{
}

std::optional<QUrl> TrainingModel::lurvaneURL() const
{
    QUrl url(m_environment->serverURL(), QUrl::StrictMode);
    // An address without a scheme, such as "server/app", still parses as a valid relative URL, so
    // scheme and host are checked separately.
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty())
        return std::nullopt;
    QString base = url.path();
    // Avoids a double slash at the join: a server path of "/app/" becomes "/app" and gives
    // "/app/kv/jsp/preload/mlurvane/lurvane-intro-ios.html".
    while (base.endsWith(u'/'))
        base.chop(1);
    url.setPath(base + u"/kv/jsp/preload/mlurvane/"_s + QString::fromUtf16(pageName));
    return url;
}

void TrainingModel::gaTrackScreen(const QString &screenName) const
{
    m_environment->track(u"view_item"_s, QVariantMap{{u"item_category"_s, screenName}});
}

void TrainingModel::gaTrackEventCategory(const QString &category, const QString &action, const QString &label) const
{
    m_environment->track(
        category, QVariantMap{{u"item_category"_s, category}, {u"select_content"_s, action}, {u"item_name"_s, label}});
}

// The model is built from the m_environment member because the parameter has already been moved
// from; this relies on m_environment being declared before m_model.
TrainingViewController::TrainingViewController(
    std::shared_ptr<TrainingEnvironment> environment, Options options, QObject *parent)
    : KVModuleViewController(parent)
    , m_environment(std::move(environment))
    , m_options(std::move(options))
    , m_model(m_environment)
{
}

TrainingViewController::~TrainingViewController() = default;

QMap<QString, QString> TrainingViewController::pageHeaders() const
{
    QMap<QString, QString> headers;
    // A missing pod and an empty one are treated alike: the header is left out rather than sent
    // blank.
    if (const std::optional<QString> pod = m_environment->clientPod(); pod && !pod->isEmpty())
        headers.insert(u"Client-Pod"_s, *pod);
    return headers;
}

void TrainingViewController::viewDidLoad()
{
    KVModuleViewController::viewDidLoad();
    m_environment->logTrainingViewed();
    m_model.gaTrackScreen(u"Training App Ad Screen"_s);
    // The pod goes with every request of the page to the server, the first one included, and nowhere else.
    // The profile's callback holds the environment weakly, so an environment keeping it is no cycle.
    if (!m_profile) {
        m_profile = m_environment->makeProfile(
            this, [environment = std::weak_ptr<TrainingEnvironment>(m_environment)]() -> std::optional<QString> {
                const std::shared_ptr<TrainingEnvironment> held = environment.lock();
                return held ? held->clientPod() : std::nullopt;
            });
    }
    // Without a usable server address the page URL is empty. It is set after the profile, so
    // whoever reacts to the signal finds both in place.
    m_pageUrl = m_model.lurvaneURL().value_or(QUrl());
    Q_EMIT pageChanged();
}

void TrainingViewController::viewWillAppear()
{
    KVModuleViewController::viewWillAppear();
    setModuleTitle(QCoreApplication::translate("Localizable", "Training"));
}

void TrainingViewController::pageFinished()
{
    // Only the first finish counts; later navigations in the page don't bring the loading state
    // back or signal again.
    if (m_pageLoaded)
        return;
    m_pageLoaded = true;
    Q_EMIT pageChanged();
}

bool TrainingViewController::decidePolicy(const QUrl &url)
{
    // The last path segment is compared, without any query: "/app/id123" gives "id123", while a
    // trailing slash gives an empty segment that never matches. The host ignores case, the id
    // doesn't. The checks for empty options matter because an unset host would otherwise equal
    // that of a URL with no host.
    const QString last = url.path().section(u'/', -1);
    if (!m_options.appStoreHost.isEmpty() && url.host().compare(m_options.appStoreHost, Qt::CaseInsensitive) == 0
        && !m_options.trainingAppStoreId.isEmpty() && last == m_options.trainingAppStoreId) {
        m_model.gaTrackEventCategory(
            u"Training App Ad"_s, u"Opened App Store"_s, u"Button clicked to open Lurvane app store link"_s);
        m_environment->openExternally(url);
        return false;
    }
    return true;
}

} // namespace kv
