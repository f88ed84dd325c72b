#pragma once

#include "releaseonboarding.h"
#include "releaseshiftviewmodel.h"
#include "shiftrelease.h"
#include "swapviewmodels.h"
#include "tradecardviewmodels.h"

#include "myschedule/tradeflowsprotocol.h"

#include <QUrl>

#include <map>
#include <memory>

namespace kv {

class AnalyticsLoggerProtocol;
class AuthorizationProtocol;
class EstimatedEaringsServiceProtocol;
class Registry;
class ShiftOverlapsServiceProtocol;
class ShiftTradeServiceProtocol;
struct AppServices;

/**
 * The one way into the trade flows: the schedule's coordinator asks it for a flow of a shift and gets
 * the page to present with its model (both designs share the model; the page follows the design).
 * The card models of the day details come from here too. The model's succeeded() means: close the flow.
 */
class TradeFlowFactory {
public:
    struct Dependencies {
        std::shared_ptr<AuthorizationProtocol> auth;
        std::shared_ptr<ShiftTradeRequestsProtocol> requests;
        std::shared_ptr<MyScheduleStoreProtocol> store;
        std::shared_ptr<ShiftTradeServiceProtocol> tradeService;
        /** Product analytics; none logs nothing. */
        std::shared_ptr<AnalyticsLoggerProtocol> analytics;
        /** Prices the shift a release screen shows; none leaves the cost the shift came with. */
        std::shared_ptr<EstimatedEaringsServiceProtocol> earnings = nullptr;
        /** The overlap check against the user's shifts of the day on the server; none shows no banner. */
        std::shared_ptr<ShiftOverlapsServiceProtocol> overlaps{};
    };
    /** A page to present and the model it is given as `viewModel`. */
    struct Flow {
        QUrl page;
        std::unique_ptr<TradeFlowModel> model;
    };

    explicit TradeFlowFactory(Dependencies deps);

    [[nodiscard]] Flow releaseFlow(MyScheduleReleaseShiftViewModel::Info info, bool isNewDesign) const;
    [[nodiscard]] Flow pickupFlow(ShiftDTOPtr shift, QString title, bool isNewDesign) const;
    [[nodiscard]] Flow swapFlow(ShiftDTOPtr shift, std::map<std::int64_t, QString> employeeNames,
        bool isNewDesign = true, std::vector<std::shared_ptr<const JobDTO>> jobs = {},
        std::map<std::int64_t, QString> dayPartNames = {}, QString scheduleName = {}) const;
    /** `myShiftDayPart` and `swapShiftDayPart` name the shifts' day parts in the classic rows. */
    [[nodiscard]] Flow swapReasonFlow(ShiftDTOPtr myShift, ShiftDTOPtr swapShift, QString swappingWithName,
        bool isNewDesign, QString myShiftDayPart = {}, QString swapShiftDayPart = {}) const;
    /** The request step of a chosen candidate, with the rows as the candidates showed them. */
    [[nodiscard]] Flow swapReasonFlow(MyScheduleSwapWithReasonViewModel::Info info, bool isNewDesign) const;
    /** The older release modal; throws ShiftReleaseRecordError for a shift that cannot be released. */
    [[nodiscard]] Flow releaseModal(ShiftReleaseVM record) const;
    /** The release modal's record of a day's shift; none for a shift without start or end. */
    [[nodiscard]] std::optional<ShiftReleaseVM> releaseRecord(const MyScheduleReleaseShiftViewModel::Info &info) const;
    [[nodiscard]] Flow coworkerPicker(std::int64_t shiftId, std::optional<std::int64_t> selectedEmployeeId) const;
    /**
     * The one-time sheet on release to a chosen coworker, to show before the older release modal; none
     * when the store does not allow it or it has been shown. Its close means: go on with the release.
     */
    [[nodiscard]] std::optional<Flow> releaseOnboarding() const;

    /** The classic day details' card of a pending trade; none for a trade without the shifts it needs. */
    [[nodiscard]] Flow pendingTradeCard(MyScheduleTradeFlowsProtocol::PendingTrade trade) const;

    [[nodiscard]] std::unique_ptr<MyScheduleCancelReleaseViewModel> cancelReleaseModel(ShiftDTOPtr shift) const;
    [[nodiscard]] std::unique_ptr<MyScheduleCancelPickupViewModel> cancelPickupModel(ShiftDTOPtr shift) const;
    [[nodiscard]] std::unique_ptr<MyScheduleSwapAcceptorViewModel> swapAcceptorModel(
        ShiftDTOPtr coworkerShift, ShiftDTOPtr ownShift) const;
    [[nodiscard]] std::unique_ptr<MyScheduleSwapInitiatorViewModel> swapInitiatorModel(ShiftDTOPtr ownShift) const;

    /** The module's pages. */
    [[nodiscard]] static QUrl page(const QString &file);
    /** The store's zone, in which the release modal reads an older shift's times; empty without a session. */
    [[nodiscard]] QString timeZoneName() const;

private:
    [[nodiscard]] TradeCardDependencies cardDependencies() const;
    [[nodiscard]] AnalyticsEventLogger::LoggerSource analyticsSource() const;
    /**
     * Shows on `model` the banner's title when `taken` meets one of the user's shifts other than `given`.
     * A quiet check that fails shows no banner and no alert.
     */
    void showOverlap(
        TradeFlowModel &model, const ShiftDTOPtr &taken, const ShiftDTOPtr &given, bool quietFailure = false) const;

    Dependencies m_deps;
};

/** The trade flows as the schedule's coordinator asks for them. */
class TradeFlows final : public MyScheduleTradeFlowsProtocol {
public:
    explicit TradeFlows(TradeFlowFactory factory) : m_factory(std::move(factory)) {}

    [[nodiscard]] Flow releaseFlow(std::shared_ptr<ShiftDTO> shift, QString dayPartName, QString scheduleName,
        QString timeInterval, std::shared_ptr<const JobDTO> job, bool isNewDesign) override;
    [[nodiscard]] Flow pickupFlow(std::shared_ptr<ShiftDTO> shift, QString title, bool isNewDesign) override;
    [[nodiscard]] Flow swapFlow(std::shared_ptr<ShiftDTO> shift, std::map<std::int64_t, QString> employeeNames,
        bool isNewDesign, std::vector<std::shared_ptr<const JobDTO>> jobs = {},
        std::map<std::int64_t, QString> dayPartNames = {}, QString scheduleName = {}) override;
    [[nodiscard]] Flow pendingTradeCard(PendingTrade trade) override;
    [[nodiscard]] Flow olderReleaseModal(const older::Shift &shift, const QString &dayPartName) override;
    [[nodiscard]] Flow releaseOnboarding() override;
    [[nodiscard]] Flow coworkerPicker(std::int64_t shiftId, std::optional<std::int64_t> selectedEmployeeId) override;
    [[nodiscard]] std::optional<std::pair<std::int64_t, QString>> pickedCoworker(const QObject *picker) override;
    void follow(QObject *model, QObject *context, std::shared_ptr<Hooks> hooks) override;

private:
    TradeFlowFactory m_factory;
};

} // namespace kv
