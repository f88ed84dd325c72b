#pragma once

#include "tradeflowmodel.h"

#include <QList>
#include <QQmlListProperty>
#include <QString>

#include <cstdint>
#include <memory>

namespace kv {

class ShiftTradeRequestsProtocol;
struct ShiftDTO;
using ShiftDTOPtr = std::shared_ptr<ShiftDTO>;

/** What the trade cards' models take from the registry. */
struct TradeCardDependencies {
    std::shared_ptr<ShiftTradeRequestsProtocol> requests;
    std::shared_ptr<MyScheduleStoreProtocol> store;
    /**
     * The classic day details' cards: a success reloads the whole schedule (on a phone as well, so the
     * list under the closed details is current) instead of the one shift.
     */
    bool classicDesign = false;
};

/** One shift as a classic pending-trade card shows it; every text is final. */
struct TradeShiftPanel {
    Q_GADGET
    QML_VALUE_TYPE(tradeShiftPanel)
    Q_PROPERTY(QString dateTitle MEMBER dateTitle)
    Q_PROPERTY(QString dayPartName MEMBER dayPartName)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString timeInterval MEMBER timeInterval)
    Q_PROPERTY(QString jobInfo MEMBER jobInfo)
    Q_PROPERTY(QString statusText MEMBER statusText)

public:
    QString dateTitle;
    QString dayPartName;
    QString title;
    QString timeInterval;
    QString jobInfo;
    QString statusText;
    bool operator==(const TradeShiftPanel &) const = default;
};

/**
 * A trade card's model: its request (one at a time, failures in the kit's alert) and, for the classic
 * day details, the shifts it shows: `panel` the card's own, `swappingPanel` the other shift of a swap.
 */
class TradeCardModel : public kv::TradeFlowModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the trade flow factory")

    Q_PROPERTY(kv::TradeShiftPanel panel READ panel CONSTANT)
    Q_PROPERTY(kv::TradeShiftPanel swappingPanel READ swappingPanel CONSTANT)

public:
    using TradeFlowModel::TradeFlowModel;
    ~TradeCardModel() override;

    [[nodiscard]] TradeShiftPanel panel() const { return m_panel; }
    [[nodiscard]] TradeShiftPanel swappingPanel() const { return m_swappingPanel; }
    /** Set once, before the card shows. */
    void setPanels(TradeShiftPanel panel, TradeShiftPanel swappingPanel = {});

private:
    TradeShiftPanel m_panel;
    TradeShiftPanel m_swappingPanel;
};

/**
 * A pending release of the user's shift, withdrawn with one tap (no confirmation, no reason). A
 * withdrawal that the server accepts reloads the shift on the schedule bus on both devices (the whole
 * schedule for a classic card).
 */
class MyScheduleCancelReleaseViewModel : public kv::TradeCardModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the trade flow factory")

public:
    MyScheduleCancelReleaseViewModel(ShiftDTOPtr shift, TradeCardDependencies deps, QObject *parent = nullptr);
    ~MyScheduleCancelReleaseViewModel() override;

    /** DELETE the shift's pending trade; one at a time. False when nothing was sent. */
    bool cancelReleaseShift();
    Q_INVOKABLE void cancelRelease();
    [[nodiscard]] const ShiftDTOPtr &shift() const { return m_shift; }

private:
    ShiftDTOPtr m_shift;
    TradeCardDependencies m_deps;
};

/**
 * An open or released shift the user may pick up, with the reason typed on the reason screen. The
 * reason is sent as typed (spaces count) but never empty; success reloads the shift on the bus.
 */
class MySchedulePickupViewModel : public kv::TradeCardModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the trade flow factory")

    Q_PROPERTY(QString reasonText READ reasonText WRITE setReasonText NOTIFY reasonTextChanged)
    Q_PROPERTY(bool canSend READ canSend NOTIFY reasonTextChanged)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString dateText READ dateText CONSTANT)
    Q_PROPERTY(QString timeInterval READ timeInterval CONSTANT)
    Q_PROPERTY(bool isNewDesign READ isNewDesign CONSTANT)

public:
    MySchedulePickupViewModel(ShiftDTOPtr shift, QString title, TradeCardDependencies deps, bool isNewDesign = true,
        QObject *parent = nullptr);
    ~MySchedulePickupViewModel() override;

    [[nodiscard]] QString reasonText() const { return m_reasonText; }
    void setReasonText(const QString &text);
    [[nodiscard]] bool canSend() const { return !m_reasonText.isEmpty(); }
    [[nodiscard]] QString title() const { return m_title; }
    /** The shift's day ("EEE, MMM d") and time range, as its opener worked them out in the store's zone. */
    [[nodiscard]] QString dateText() const { return m_dateText; }
    [[nodiscard]] QString timeInterval() const { return m_timeInterval; }
    /** Set by the opener before the screen shows. */
    void setShiftTimes(QString dateText, QString timeInterval)
    {
        m_dateText = std::move(dateText);
        m_timeInterval = std::move(timeInterval);
    }
    /** The new design's reason screen shows a placeholder; the classic one does not. */
    [[nodiscard]] bool isNewDesign() const { return m_isNewDesign; }

    /** POST the pick-up with `reason`; refused locally (nothing sent, false) when it is empty. */
    bool pickupShift(QString reason);
    /** pickupShift() with the typed reason. */
    Q_INVOKABLE void sendPickup();
    [[nodiscard]] const ShiftDTOPtr &shift() const { return m_shift; }

Q_SIGNALS:
    void reasonTextChanged();

private:
    ShiftDTOPtr m_shift;
    QString m_title;
    QString m_dateText;
    QString m_timeInterval;
    TradeCardDependencies m_deps;
    QString m_reasonText;
    bool m_isNewDesign = true;
};

/** A pending pick-up, withdrawn with one tap; success reloads the shift (a classic card: the schedule). */
class MyScheduleCancelPickupViewModel : public kv::TradeCardModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the trade flow factory")

public:
    MyScheduleCancelPickupViewModel(ShiftDTOPtr shift, TradeCardDependencies deps, QObject *parent = nullptr);
    ~MyScheduleCancelPickupViewModel() override;

    /** False when nothing was sent (a request runs). */
    bool cancelPickupShift();
    Q_INVOKABLE void cancelPickup();
    [[nodiscard]] const ShiftDTOPtr &shift() const { return m_shift; }

private:
    ShiftDTOPtr m_shift;
    TradeCardDependencies m_deps;
};

/**
 * A coworker's request to swap their shift (`shift`) for one of the user's (`swappingShift`). Accept
 * names the trade on the user's shift that started from the coworker's; deny withdraws the trade on
 * the coworker's shift. An accept that finds no such trade (or one without a target) sends nothing.
 * Success reloads the schedule (reloadData with false) on both devices.
 */
class MyScheduleSwapAcceptorViewModel : public kv::TradeCardModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the trade flow factory")

public:
    MyScheduleSwapAcceptorViewModel(
        ShiftDTOPtr shift, ShiftDTOPtr swappingShift, TradeCardDependencies deps, QObject *parent = nullptr);
    ~MyScheduleSwapAcceptorViewModel() override;

    /** The trade the accept names: the first on the user's shift whose source is the coworker's shift. */
    [[nodiscard]] std::optional<std::int64_t> matchingTradeId() const;
    /** False when nothing was sent (no trade to accept, or a request runs). */
    bool acceptSwapShift();
    bool denySwapShift();
    Q_INVOKABLE void acceptSwap();
    Q_INVOKABLE void denySwap();

private:
    ShiftDTOPtr m_shift;
    ShiftDTOPtr m_swappingShift;
    TradeCardDependencies m_deps;
};

/**
 * The user's own pending swap request, withdrawn through the first trade of the shift (the id its
 * source names). A shift without such a trade sends nothing. Success reloads the schedule.
 */
class MyScheduleSwapInitiatorViewModel : public kv::TradeCardModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the trade flow factory")

public:
    MyScheduleSwapInitiatorViewModel(ShiftDTOPtr shift, TradeCardDependencies deps, QObject *parent = nullptr);
    ~MyScheduleSwapInitiatorViewModel() override;

    /** False when nothing was sent (no trade to withdraw, or a request runs). */
    bool cancelTradeShift();
    Q_INVOKABLE void cancelSwap();

private:
    ShiftDTOPtr m_shift;
    TradeCardDependencies m_deps;
};

/**
 * The coworkers' requests for one of the user's shifts, as the classic day details list them: the
 * user's shift (`panel`), then each request with Accept Swap and Deny Swap. One request runs at a time
 * for the whole list; any request that goes through counts as the list's success.
 */
class MyScheduleSwapAcceptorListViewModel : public kv::TradeCardModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the trade flow factory")

    Q_PROPERTY(QQmlListProperty<kv::MyScheduleSwapAcceptorViewModel> requests READ requestList CONSTANT)
    Q_PROPERTY(bool requestRunning READ requestRunning NOTIFY requestRunningChanged)

public:
    explicit MyScheduleSwapAcceptorListViewModel(
        std::shared_ptr<MyScheduleStoreProtocol> store, QObject *parent = nullptr);
    ~MyScheduleSwapAcceptorListViewModel() override;

    /** Takes a request, in the order shown. */
    void addRequest(std::unique_ptr<MyScheduleSwapAcceptorViewModel> request);
    [[nodiscard]] QList<MyScheduleSwapAcceptorViewModel *> requests() const { return m_requests; }
    [[nodiscard]] QQmlListProperty<MyScheduleSwapAcceptorViewModel> requestList();
    [[nodiscard]] bool requestRunning() const;

    /** Accepts or denies the request at `index`; nothing while one runs or for no such request. */
    Q_INVOKABLE void acceptSwap(int index);
    Q_INVOKABLE void denySwap(int index);

Q_SIGNALS:
    void requestRunningChanged();

private:
    [[nodiscard]] MyScheduleSwapAcceptorViewModel *idleRequest(int index) const;

    QList<MyScheduleSwapAcceptorViewModel *> m_requests; ///< children
};

} // namespace kv
