#pragma once

#include "offeredshiftsenvironment.h"
#include "offeredshiftsviewmodel.h"
#include "offersdesigntype.h"
#include "preapprovedoffersviewmodel.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <memory>

namespace kv {

/**
 * Decides once per run of the app whether the user's active offers are presented after start-up, and in
 * which design: the pre-approved offers screen when the store uses the new schedule design, else the
 * first-design screen with the pre-approved or the individual-offer wording. It never answers an offer.
 */
class OfferedShiftsPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the app makes the presenter")

public:
    explicit OfferedShiftsPresenter(std::shared_ptr<OfferedShiftsEnvironment> environment, QObject *parent = nullptr);
    ~OfferedShiftsPresenter() override;

    /** Returns at once; the offers load and the presentation follow on the main thread. */
    void presentOfferedShiftsIfNeeded();
    /** Closes the presented offers screen, if it is still there. */
    Q_INVOKABLE void dissmis();

    [[nodiscard]] bool hasAutoCheckedSinceActive() const { return m_hasAutoCheckedSinceActive; }
    [[nodiscard]] bool isProcessing() const { return m_isProcessing; }
    /** The model of the presented pre-approved screen; none when that screen is not shown. */
    [[nodiscard]] PreapprovedOffersViewModel *preapprovedModel() const { return m_preapproved.data(); }
    /** The model of the presented first-design screen; none when that screen is not shown. */
    [[nodiscard]] OfferedShiftsViewModel *firstDesignModel() const { return m_firstDesign.data(); }

    [[nodiscard]] static QUrl preapprovedOffersPage();
    [[nodiscard]] static QUrl offeredShiftsPage();

Q_SIGNALS:
    /** An offers screen was presented. */
    void presented();

private:
    [[nodiscard]] QCoro::Task<void> presentNewDesign(PreapprovedOffersViewModel::Dependencies deps);
    [[nodiscard]] QCoro::Task<void> presentFirstDesign(
        PreapprovedOffersViewModel::Dependencies deps, OffersDesignType design);
    void releaseModels();

    std::shared_ptr<OfferedShiftsEnvironment> m_env;
    bool m_hasAutoCheckedSinceActive = false;
    bool m_isProcessing = false;
    QPointer<PreapprovedOffersViewModel> m_preapproved;
    QPointer<OfferedShiftsViewModel> m_firstDesign;
};

} // namespace kv
