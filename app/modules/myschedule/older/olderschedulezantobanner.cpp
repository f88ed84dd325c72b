/*
 * Keeps the latest configuration with the banner content worked out from it, and passes a tap on
 * to the banner actions. Those reach this screen through Environment: showDetail opens the sheet,
 * showFailure hands an alert to the presenter given at construction. The sheet's model lives from
 * openDetail() to closeDetail(), which serves both the model's own callback and a swipe.
 */
#include "olderschedulezantobanner.h"

#include "pay/zantobannerenvironment.h"

#include "uicomponents/alerts/alert.h"

#include "foundation/instant.h"

#include <QPointer>

namespace kv {

class OlderScheduleZantoBanner::Environment final : public ZantoBannerEnvironment {
public:
    explicit Environment(OlderScheduleZantoBanner *banner) : m_banner(banner) {}

    void showDetail(ZantoOrganizationConfigDTO config) override
    {
        if (m_banner)
            m_banner->openDetail(std::move(config));
    }
    void showFailure(QString message) override
    {
        if (m_banner && m_banner->m_deps.presentAlert)
            m_banner->m_deps.presentAlert(zantoFailureAlert(message));
    }

private:
    // Told after the hand-off, which may outlive the screen.
    QPointer<OlderScheduleZantoBanner> m_banner;
};

// m_actions takes its logger and linker from m_deps because deps has been moved from by then, so
// m_deps must stay declared before it.
OlderScheduleZantoBanner::OlderScheduleZantoBanner(Dependencies deps, QObject *parent)
    : QObject(parent)
    , m_deps(std::move(deps))
    , m_actions({m_deps.logger, m_deps.linker, std::make_shared<Environment>(this)})
{
}

OlderScheduleZantoBanner::~OlderScheduleZantoBanner() = default;

void OlderScheduleZantoBanner::apply(std::optional<ZantoOrganizationConfigDTO> config, const QString &storeZone)
{
    const bool wasShown = shown();
    const ZantoBannerContent before = m_content;
    m_config = std::move(config);
    m_content = m_config ? zantoBannerContent(*m_config, Instant::now(), storeZone) : ZantoBannerContent{};
    // m_config has been replaced even when no signal goes out, so a later tap acts on the newest
    // configuration.
    if (shown() != wasShown || m_content != before)
        Q_EMIT bannerChanged();
}

bool OlderScheduleZantoBanner::shown() const
{
    return m_config && m_content.action != ZantoBannerAction::none;
}

void OlderScheduleZantoBanner::tapped()
{
    if (shown() && !m_detail)
        m_actions.tapped(*m_config);
}

void OlderScheduleZantoBanner::openDetail(ZantoOrganizationConfigDTO config)
{
    // A second request while a sheet is open is dropped, which keeps the model the page is bound
    // to.
    if (m_detail)
        return;
    m_detail.reset(
        new ZantoBannerDetailViewModel(std::move(config), {m_deps.logger, m_deps.linker, [self = QPointer(this)] {
                                                               if (self)
                                                                   self->closeDetail();
                                                           }}));
    Q_EMIT detailChanged();
}

void OlderScheduleZantoBanner::dismissDetail()
{
    // Swiped away rather than closed with its button: nothing to report.
    closeDetail();
}

void OlderScheduleZantoBanner::closeDetail()
{
    if (!m_detail)
        return;
    // The pointer is already null when the signal goes out, so detailShown reads false at once.
    m_detail.reset();
    Q_EMIT detailChanged();
}

} // namespace kv
