/*
 * Listens to the reachability, metering and transport signals of QNetworkInformation and answers
 * each by reading all three again, so the handler gets a complete path. The connections hang on a
 * context object made by start(); deleting it in cancel() cuts them together.
 */
#include "reachability/systempathsource.h"

#include <QNetworkInformation>
#include <QObject>

namespace kv {

namespace {

// Reuses a loaded instance, then prefers a backend that supports reachability over the platform's
// default one; null when neither loads.
QNetworkInformation *loadedInformation()
{
    if (auto *info = QNetworkInformation::instance())
        return info;
    if (QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        return QNetworkInformation::instance();
    if (QNetworkInformation::loadDefaultBackend())
        return QNetworkInformation::instance();
    return nullptr;
}

NetworkPath currentPath(const QNetworkInformation *info)
{
    NetworkPath path;
    // A local or site-only network still carries requests to a server inside it;
    // "unknown" means the backend cannot tell, which must not read as offline.
    path.status = info->reachability() == QNetworkInformation::Reachability::Disconnected
        ? NetworkPath::Status::unsatisfied
        : NetworkPath::Status::satisfied;
    // A metered Wi-Fi counts as expensive, and so does a cellular link that is not reported as
    // metered.
    path.isExpensive = info->isMetered() || info->transportMedium() == QNetworkInformation::TransportMedium::Cellular;
    path.isConstrained = false;
    return path;
}

} // namespace

SystemPathSource::SystemPathSource() = default;

SystemPathSource::~SystemPathSource() = default;

NetworkPath SystemPathSource::start(Handler handler)
{
    // Starting again drops the earlier connections first, also when no backend is found below.
    cancel();
    QNetworkInformation *info = loadedInformation();
    if (!info)
        return {NetworkPath::Status::satisfied, false, false};

    m_context = std::make_unique<QObject>();
    const auto report = [info, handler] { handler(currentPath(info)); };
    QObject::connect(info, &QNetworkInformation::reachabilityChanged, m_context.get(), report);
    QObject::connect(info, &QNetworkInformation::isMeteredChanged, m_context.get(), report);
    QObject::connect(info, &QNetworkInformation::transportMediumChanged, m_context.get(), report);
    return currentPath(info);
}

void SystemPathSource::cancel()
{
    m_context.reset();
}

} // namespace kv
