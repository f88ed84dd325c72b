#include "uicore/training/trainingviewcontroller.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace kv {

TrainingModel::TrainingModel(Dependencies dependencies) : m_deps(std::move(dependencies))
{
}

std::optional<QUrl> TrainingModel::lurvaneURL() const
{
    const QString server = m_deps.serverURL ? m_deps.serverURL() : QString();
    QUrl url(server, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty())
        return std::nullopt;
    QString base = url.path();
    while (base.endsWith(u'/'))
        base.chop(1);
    url.setPath(base + u"/kv/jsp/preload/mlurvane/"_s + QString::fromUtf16(pageName));
    return url;
}

void TrainingModel::gaTrackScreen(const QString &screenName) const
{
    if (m_deps.track)
        m_deps.track(u"view_item"_s, QVariantMap{{u"item_category"_s, screenName}});
}

void TrainingModel::gaTrackEventCategory(const QString &category, const QString &action, const QString &label) const
{
    if (m_deps.track)
        m_deps.track(category,
            QVariantMap{{u"item_category"_s, category}, {u"select_content"_s, action}, {u"item_name"_s, label}});
}

TrainingViewController::TrainingViewController(Dependencies dependencies, QObject *parent)
    : KVModuleViewController(parent), m_deps(std::move(dependencies)), m_model(m_deps.model)
{
}

TrainingViewController::~TrainingViewController() = default;

QMap<QString, QString> TrainingViewController::pageHeaders() const
{
    QMap<QString, QString> headers;
    if (m_deps.clientPod) {
        if (const std::optional<QString> pod = m_deps.clientPod(); pod && !pod->isEmpty())
            headers.insert(u"Client-Pod"_s, *pod);
    }
    return headers;
}

void TrainingViewController::viewDidLoad()
{
    KVModuleViewController::viewDidLoad();
    if (m_deps.logTrainingViewed)
        m_deps.logTrainingViewed();
    m_model.gaTrackScreen(u"Training App Ad Screen"_s);
    // The pod goes with every request of the page to the server, the first one included, and nowhere else.
    if (!m_profile && m_deps.makeProfile)
        m_profile = m_deps.makeProfile(this, m_deps.clientPod);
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
    if (m_pageLoaded)
        return;
    m_pageLoaded = true;
    Q_EMIT pageChanged();
}

bool TrainingViewController::decidePolicy(const QUrl &url)
{
    const QString last = url.path().section(u'/', -1);
    if (!m_deps.appStoreHost.isEmpty() && url.host().compare(m_deps.appStoreHost, Qt::CaseInsensitive) == 0
        && !m_deps.trainingAppStoreId.isEmpty() && last == m_deps.trainingAppStoreId) {
        m_model.gaTrackEventCategory(
            u"Training App Ad"_s, u"Opened App Store"_s, u"Button clicked to open Lurvane app store link"_s);
        if (m_deps.openExternally)
            m_deps.openExternally(url);
        return false;
    }
    return true;
}

} // namespace kv
