#pragma once

#include "preapprovedofferrow.h"
#include "preapprovedshiftcards.h"

#include "mobilecore/cache/refreshpolicy.h"
#include "uicomponents/scene/screenrequest.h"
#include "uicomponents/selectstore/activityindicatorhold.h"
#include "uicore/lists/gadgetlistmodel.h"

#include <QAbstractItemModel>
#include <QObject>
#include <QtQmlIntegration>

#include <memory>
#include <vector>

namespace kv {

class AlertPresenter;
class AuthorizationProtocol;
class EstimatedEaringsServiceProtocol;
class MyScheduleServiceProtocol;
class NotificationCenter;
class OffersServiceProtocol;

/**
 * The pre-approved offers screen's model: the user's active offers of the coming 22 work weeks as cards
 * grouped by store day, each accepted or declined on its own. Load failures are silent (no offers, no
 * shifts or no configuration give no cards); a failed answer shows the kit's error alert and keeps the
 * card.
 */
class PreapprovedOffersViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the offers presenter makes the model")

    /** `busy` is the screen's loading state: a load, an accept or a decline. */
    Q_PROPERTY(kv::ScreenRequest *request READ request CONSTANT)
    Q_PROPERTY(QAbstractItemModel *rows READ rows CONSTANT)
    Q_PROPERTY(bool isEmptyOffers READ isEmptyOffers NOTIFY sectionModelsChanged)

public:
    struct Dependencies {
        std::shared_ptr<AuthorizationProtocol> auth;
        std::shared_ptr<OffersServiceProtocol> offersService;
        std::shared_ptr<MyScheduleServiceProtocol> myScheduleService;
        std::shared_ptr<EstimatedEaringsServiceProtocol> estimatedEaringsService;
        /** Where the schedule-changed notification goes; none posts nothing. */
        NotificationCenter *notificationCenter = nullptr;
        /** Where a failed answer's alert shows; none keeps it in `request.error` only. */
        AlertPresenter *alerts = nullptr;
        /** The app's activity indicator over the screen while an answer or a reload runs; none shows none. */
        std::shared_ptr<SpinnerPresenterProtocol> spinner;
    };

    explicit PreapprovedOffersViewModel(Dependencies dependencies, QObject *parent = nullptr);
    ~PreapprovedOffersViewModel() override;

    [[nodiscard]] ScreenRequest *request() { return &m_request; }
    [[nodiscard]] QAbstractItemModel *rows() { return &m_rows; }
    [[nodiscard]] bool isEmptyOffers() const { return m_isEmptyOffers; }
    [[nodiscard]] const std::vector<PreapprovedShiftsDateSectionModel> &sectionModels() const
    {
        return m_sectionModels;
    }

    /** The active offers of the work interval, in the server's order; empty on any failure. */
    [[nodiscard]] QCoro::Task<std::vector<OfferModelDTO>> fetchOffers(RefreshPolicy policy);
    /** Whether at least one active offer waits, asked of the server; changes nothing. */
    [[nodiscard]] QCoro::Task<bool> shouldShowOfferedScreen();

    /**
     * From now on the app's activity indicator covers the screen while a request runs. The presenter calls it
     * as the screen shows, so the check for offers before it runs unseen.
     */
    void showActivityWhileBusy();
    /** The full load; `loaded` follows it. Without an active offer the sections stay as they were. */
    Q_INVOKABLE void fetchData();
    /** Answers the offer of one card; `offerAnswered` follows a success. */
    Q_INVOKABLE void acceptOffer(const QString &shiftId);
    Q_INVOKABLE void declineOffer(const QString &shiftId);

    /** Removes the first card of the shift and regroups; nothing happens without one. */
    void removeModel(std::int64_t shiftId);

Q_SIGNALS:
    void sectionModelsChanged();
    void loaded();
    void offerAnswered(bool accepted);

private:
    void answer(std::int64_t shiftId, bool accept);
    void publish(std::vector<PreapprovedShiftsDateSectionModel> sections);

    Dependencies m_deps;
    ScreenRequest m_request;
    ActivityIndicatorHold m_activity;
    GadgetListModel<PreapprovedOfferRow> m_rows;
    std::vector<PreapprovedShiftCard> m_offerModelsAll;
    std::vector<PreapprovedShiftsDateSectionModel> m_sectionModels;
    bool m_isEmptyOffers = false;
};

} // namespace kv
