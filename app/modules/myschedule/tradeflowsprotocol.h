#pragma once

#include <QString>
#include <QUrl>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QObject;

namespace kv {

struct JobDTO;
struct ShiftDTO;

namespace older {
class Shift;
} // namespace older

/**
 * The trade flows as the schedule's coordinator opens them: a page to present with its model, made by
 * the trades module (registered in the graph), and the hooks the coordinator follows them by. Kept
 * here so the schedule does not depend on the module that depends on it.
 */
class MyScheduleTradeFlowsProtocol {
public:
    /** The page and the model it receives as `viewModel`; the model lives while the page is presented. */
    struct Flow {
        QUrl page;
        std::unique_ptr<QObject> model;
    };
    /**
     * What the coordinator does when a flow asks: close without a request, close after one, show the
     * flow's next step in its place (a release after its one-time sheet), or over it (the swap's reason
     * after its candidate, whose Back returns to the candidates).
     */
    class Hooks {
    public:
        virtual ~Hooks();

        virtual void closed() = 0;
        virtual void succeeded() = 0;
        virtual void next(Flow flow) = 0;
        /** Shows the flow's next step over this one: closing that step comes back here. */
        virtual void push(Flow flow) { next(std::move(flow)); }
    };

    /** One shift of a pending trade as the day details found it. */
    struct PendingTradeShift {
        std::shared_ptr<ShiftDTO> shift;
        /** The shift's day ("EEE, MMM d" in the store's zone). */
        QString dateTitle;
        QString dayPartName;
        /** The shift's owner by name ("House Shift" for an open one). */
        QString ownerName;
        QString timeInterval;
        /** The job, schedule and cost line. */
        QString jobInfo;
    };
    /**
     * A pending trade of the user's shift as the classic day details show it: the user's shift and,
     * for a swap, the coworkers' shifts (the one asked for, or each that asks).
     */
    struct PendingTrade {
        enum class Kind { cancelRelease, cancelPickup, swapInitiator, swapAcceptor };
        Kind kind = Kind::cancelRelease;
        PendingTradeShift own;
        std::vector<PendingTradeShift> others;
    };

    virtual ~MyScheduleTradeFlowsProtocol();

    [[nodiscard]] virtual Flow releaseFlow(std::shared_ptr<ShiftDTO> shift, QString dayPartName, QString scheduleName,
        QString timeInterval, std::shared_ptr<const JobDTO> job, bool isNewDesign)
        = 0;
    [[nodiscard]] virtual Flow pickupFlow(std::shared_ptr<ShiftDTO> shift, QString title, bool isNewDesign) = 0;
    /**
     * `jobs` names the jobs and places of the shifts offered; without them a shift's job reads "No Name".
     * `dayPartNames` names each shift's day part by id; without it the day part is left blank.
     * `scheduleName`, the schedule of the user's shift, heads the classic job lines.
     */
    [[nodiscard]] virtual Flow swapFlow(std::shared_ptr<ShiftDTO> shift, std::map<std::int64_t, QString> employeeNames,
        bool isNewDesign, std::vector<std::shared_ptr<const JobDTO>> jobs = {},
        std::map<std::int64_t, QString> dayPartNames = {}, QString scheduleName = {})
        = 0;
    /**
     * The classic card of a pending trade: its page and model (whose succeeded() means the request went
     * through). None where the trades cannot show it.
     */
    [[nodiscard]] virtual Flow pendingTradeCard(PendingTrade trade);
    /**
     * The older schedule's release modal of one of the user's shifts, under its day part's name; none
     * for a shift the modal cannot release (no end, an id that is not a number).
     */
    [[nodiscard]] virtual Flow olderReleaseModal(const older::Shift &shift, const QString &dayPartName);
    /**
     * The one-time sheet on release to a chosen coworker, shown before a release of the older schedule;
     * none when the store does not allow that or it has been shown. Its close means: go on with the release.
     */
    [[nodiscard]] virtual Flow releaseOnboarding();
    /**
     * The coworkers a shift may be released to, with the current choice; its close means: the user went
     * back, and pickedCoworker() tells whom they chose.
     */
    [[nodiscard]] virtual Flow coworkerPicker(std::int64_t shiftId, std::optional<std::int64_t> selectedEmployeeId);
    /** The coworker chosen on a picker of coworkerPicker(), by id and full name; none for "Anyone". */
    [[nodiscard]] virtual std::optional<std::pair<std::int64_t, QString>> pickedCoworker(const QObject *picker);
    /** Calls `hooks` for the flow's `model` while `context` lives. */
    virtual void follow(QObject *model, QObject *context, std::shared_ptr<Hooks> hooks) = 0;
};

} // namespace kv
