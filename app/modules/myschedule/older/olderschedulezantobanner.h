#pragma once

#include <QObject>
#include <QString>
#include <qqmlregistration.h>
// After the Qt headers: moc reads the standard library's comparison header wrongly on its own.
#include "pay/zantobanner.h"
#include "pay/zantodetail.h"

#include "dto/account/zantoorganizationconfigdto.h"

#include <functional>
#include <memory>
#include <optional>

namespace kv {

struct Alert;
class AnalyticsLoggerProtocol;
class ZantoAppLinker;

/**
 * The pay-card banner over the oldest schedule's week list, from the configuration its load brings: the
 * banner's sentence and button, redrawn only when they change (a load that brings the same configuration,
 * or a new layout, leaves it be), and its tap: the companion app, or the "Learn More" sheet it holds.
 */
class OlderScheduleZantoBanner : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the oldest schedule's list holds its pay-card banner")

    Q_PROPERTY(bool shown READ shown NOTIFY bannerChanged)
    Q_PROPERTY(QString text READ text NOTIFY bannerChanged)
    Q_PROPERTY(QString buttonLabel READ buttonLabel NOTIFY bannerChanged)
    /** The "Learn More" sheet's model while it shows; none otherwise. */
    Q_PROPERTY(kv::ZantoBannerDetailViewModel *detail READ detail NOTIFY detailChanged)
    Q_PROPERTY(bool detailShown READ detailShown NOTIFY detailChanged)

public:
    struct Dependencies {
        std::shared_ptr<AnalyticsLoggerProtocol> logger;
        std::shared_ptr<ZantoAppLinker> linker;
        /** Shows an alert over the screen; none drops it. */
        std::function<void(Alert)> presentAlert;
    };

    explicit OlderScheduleZantoBanner(Dependencies deps, QObject *parent = nullptr);
    ~OlderScheduleZantoBanner() override;

    /** The configuration of the latest load (none when it failed or the store has no programme). */
    void apply(std::optional<ZantoOrganizationConfigDTO> config, const QString &storeZone);

    [[nodiscard]] bool shown() const;
    [[nodiscard]] QString text() const { return m_content.bannerText; }
    [[nodiscard]] QString buttonLabel() const { return m_content.buttonLabel; }
    [[nodiscard]] ZantoBannerDetailViewModel *detail() const { return m_detail.get(); }
    [[nodiscard]] bool detailShown() const { return m_detail != nullptr; }

    Q_INVOKABLE void tapped();
    /** The sheet was swiped away (outside tap, Escape): closed without the close button's report. */
    Q_INVOKABLE void dismissDetail();
    void closeDetail();

Q_SIGNALS:
    void bannerChanged();
    void detailChanged();

private:
    /** The banner's tap over this screen: its sheet and its alert. */
    class Environment;

    void openDetail(ZantoOrganizationConfigDTO config);

    Dependencies m_deps;
    std::optional<ZantoOrganizationConfigDTO> m_config;
    ZantoBannerContent m_content;
    ZantoBannerActions m_actions;
    // Closed from inside its own close(): it goes once that call has returned.
    std::unique_ptr<ZantoBannerDetailViewModel, void (*)(ZantoBannerDetailViewModel *)> m_detail{
        nullptr, [](ZantoBannerDetailViewModel *m) { m->deleteLater(); }};
};

} // namespace kv
