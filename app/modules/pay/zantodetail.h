#pragma once

#include "zantoapplinker.h"

#include "uicomponents/alerts/alert.h"
#include "uicomponents/alerts/alertpresenter.h"
#include "uicomponents/scene/viewcontroller.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <qqmlregistration.h>

#include <functional>
#include <memory>

namespace kv {

class AnalyticsLoggerProtocol;
class ZantoBannerEnvironment;

/** Which tiles the detail sheet of a flow shows, top to bottom, and their texts. */
struct ZantoDetailTiles {
    QStringList introduction; ///< always shown
    bool earnedWages = false;
    std::optional<QString> offerAmount; ///< the earned-wages tile's amount; none leaves the line out
    bool tipPayOut = false;
    bool amountTilesInRow = false; ///< earned wages and tip pay-out side by side
    bool card = false;
    bool cardTipLine = false;
    bool cardBankFootnote = false;
    bool directDeposit = false;
    QString directDepositBody;
    QString directDepositFootnote;
    bool invitation = false;
    std::optional<QString> invitationLine; ///< "Invitation code: ..." when the config has a code (also empty)
    bool download = false;

    /** The flow's tiles; a flow without a sheet of its own shows the frame alone. */
    [[nodiscard]] static ZantoDetailTiles forConfig(const ZantoOrganizationConfigDTO &config);
};

/** The alert that tells the user nothing could open the companion app. */
[[nodiscard]] Alert zantoFailureAlert(const QString &message);

/** The issuer's texts at the foot of the sheet. */
[[nodiscard]] QStringList zantoIssuerStatement();
/** The card tile's bank footnote, also the direct-deposit tile's outside the card offering. */
[[nodiscard]] QString zantoBankFootnote();

/** What a tap on the pay-card banner starts: the detail sheet for "Learn More", the companion app otherwise. */
class ZantoBannerActions {
public:
    struct Dependencies {
        std::shared_ptr<AnalyticsLoggerProtocol> logger;
        std::shared_ptr<ZantoAppLinker> linker;
        std::shared_ptr<ZantoBannerEnvironment> environment; ///< never null
    };
    explicit ZantoBannerActions(Dependencies deps);

    void tapped(const ZantoOrganizationConfigDTO &config);

private:
    Dependencies m_deps;
};

/** Sends the user on to the companion app; tells `showFailure` when nothing opened. */
void openZantoApp(std::shared_ptr<ZantoAppLinker> linker, ZantoOrganizationConfigDTO config, AppPlatform platform,
    std::function<void(QString)> showFailure);

/** The "Learn More" sheet of the pay-card banner. */
class ZantoBannerDetailViewModel : public kv::ViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the banner's host makes the detail sheet's model")

    Q_PROPERTY(QStringList introduction READ introduction CONSTANT)
    Q_PROPERTY(bool earnedWages READ earnedWages CONSTANT)
    Q_PROPERTY(QString offerAmount READ offerAmount CONSTANT)
    Q_PROPERTY(bool tipPayOut READ tipPayOut CONSTANT)
    Q_PROPERTY(bool amountTilesInRow READ amountTilesInRow CONSTANT)
    Q_PROPERTY(bool card READ card CONSTANT)
    Q_PROPERTY(bool cardTipLine READ cardTipLine CONSTANT)
    Q_PROPERTY(bool cardBankFootnote READ cardBankFootnote CONSTANT)
    Q_PROPERTY(bool directDeposit READ directDeposit CONSTANT)
    Q_PROPERTY(QString directDepositBody READ directDepositBody CONSTANT)
    Q_PROPERTY(QString directDepositFootnote READ directDepositFootnote CONSTANT)
    Q_PROPERTY(QString bankFootnote READ bankFootnote CONSTANT)
    Q_PROPERTY(bool invitation READ invitation CONSTANT)
    Q_PROPERTY(bool hasInvitationCode READ hasInvitationCode CONSTANT)
    Q_PROPERTY(QString invitationLine READ invitationLine CONSTANT)
    Q_PROPERTY(bool download READ download CONSTANT)
    Q_PROPERTY(QStringList issuerStatement READ issuerStatement CONSTANT)
    Q_PROPERTY(bool wasLinkedToApp READ wasLinkedToApp NOTIFY wasLinkedToAppChanged)
    Q_PROPERTY(kv::AlertPresenter *alerts READ alerts CONSTANT)

public:
    struct Dependencies {
        std::shared_ptr<AnalyticsLoggerProtocol> logger;
        std::shared_ptr<ZantoAppLinker> linker;
        std::function<void()> dismiss;
    };
    ZantoBannerDetailViewModel(ZantoOrganizationConfigDTO config, Dependencies deps, QObject *parent = nullptr);
    ~ZantoBannerDetailViewModel() override;

    [[nodiscard]] QStringList introduction() const { return m_tiles.introduction; }
    [[nodiscard]] bool earnedWages() const { return m_tiles.earnedWages; }
    [[nodiscard]] QString offerAmount() const { return m_tiles.offerAmount.value_or(QString()); }
    [[nodiscard]] bool tipPayOut() const { return m_tiles.tipPayOut; }
    [[nodiscard]] bool amountTilesInRow() const { return m_tiles.amountTilesInRow; }
    [[nodiscard]] bool card() const { return m_tiles.card; }
    [[nodiscard]] bool cardTipLine() const { return m_tiles.cardTipLine; }
    [[nodiscard]] bool cardBankFootnote() const { return m_tiles.cardBankFootnote; }
    [[nodiscard]] bool directDeposit() const { return m_tiles.directDeposit; }
    [[nodiscard]] QString directDepositBody() const { return m_tiles.directDepositBody; }
    [[nodiscard]] QString directDepositFootnote() const { return m_tiles.directDepositFootnote; }
    [[nodiscard]] static QString bankFootnote() { return zantoBankFootnote(); }
    [[nodiscard]] bool invitation() const { return m_tiles.invitation; }
    [[nodiscard]] bool hasInvitationCode() const { return m_tiles.invitationLine.has_value(); }
    [[nodiscard]] QString invitationLine() const { return m_tiles.invitationLine.value_or(QString()); }
    [[nodiscard]] bool download() const { return m_tiles.download; }
    [[nodiscard]] static QStringList issuerStatement() { return zantoIssuerStatement(); }
    [[nodiscard]] bool wasLinkedToApp() const { return m_wasLinkedToApp; }
    [[nodiscard]] AlertPresenter *alerts() const { return m_alerts; }

    /** The header's close button: reported unless the user went on to the App Store from here. */
    Q_INVOKABLE void close();
    Q_INVOKABLE void appStoreTapped();
    Q_INVOKABLE void playStoreTapped();

Q_SIGNALS:
    void wasLinkedToAppChanged();

private:
    void showFailure(const QString &message);

    ZantoOrganizationConfigDTO m_config;
    ZantoDetailTiles m_tiles;
    Dependencies m_deps;
    bool m_wasLinkedToApp = false;
    AlertPresenter *m_alerts;
};

} // namespace kv
