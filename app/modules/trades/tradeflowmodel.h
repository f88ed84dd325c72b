#pragma once

#include "mobilecore/util/errormodel.h"
#include "uicomponents/alerts/alertpresenter.h"
#include "uicomponents/scene/viewcontroller.h"

#include <QCoro/QCoroFwd>
#include <QObject>
#include <QPointer>
#include <qqmlregistration.h>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace kv {

class MyScheduleStoreProtocol;

/**
 * What every trade flow and trade card model shares: one request at a time (`busy` while it runs, a
 * second action meanwhile sends nothing), the failure of the last request kept in `error` and shown
 * through the kit's error alert on the model's own presenter (closing the alert clears it), and the
 * schedule event bus a success is announced on. Its screen follows it through ViewLifecycle.
 */
class TradeFlowModel : public kv::ViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the trade flow factory")

    Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY errorChanged)
    Q_PROPERTY(kv::AlertPresenter *alerts READ alerts CONSTANT)
    Q_PROPERTY(QString overlapText READ overlapText NOTIFY overlapTextChanged)

public:
    explicit TradeFlowModel(std::shared_ptr<MyScheduleStoreProtocol> store, QObject *parent = nullptr);
    ~TradeFlowModel() override;

    [[nodiscard]] bool isBusy() const { return m_busy; }
    [[nodiscard]] bool hasError() const { return m_error.has_value(); }
    [[nodiscard]] const std::optional<ErrorModel> &error() const { return m_error; }
    /** Clears or sets the failure; the alert clears it through here. */
    void setError(std::optional<ErrorModel> error);
    [[nodiscard]] AlertPresenter *alerts() { return &m_alerts; }
    /** The overlap banner's title when the shift taken meets another of the user's; empty otherwise. */
    [[nodiscard]] QString overlapText() const { return m_overlapText; }
    void setOverlapText(QString text);
    /** The screen's "Cancel"/"Close": the flow goes without a request. */
    Q_INVOKABLE void close() { Q_EMIT closeRequested(); }

    /**
     * Awaits `request` for `self` (marked busy by beginRequest()), holding it weakly: success ends the
     * request and emits succeeded(); a failure is kept in `error` and shown. True on success; false on
     * failure or when the model went meanwhile.
     */
    [[nodiscard]] static QCoro::Task<bool> runRequest(QPointer<TradeFlowModel> self, QCoro::Task<void> request);

Q_SIGNALS:
    void busyChanged();
    void errorChanged();
    /** A request was accepted: the flow closes and the schedule reloads. */
    void succeeded();
    void closeRequested();
    void overlapTextChanged();

protected:
    /** Marks the start of a request; false (and nothing changes) while one runs. */
    [[nodiscard]] bool beginRequest();
    /** Ends a request that ended before it was sent (nothing to send). */
    void endRequest();
    /** Keeps and shows a failure. */
    void fail(std::exception_ptr error);
    /**
     * Asks before a request on the model's presenter: `confirmTitle` runs `onConfirm` (while the model
     * lives), `cancelTitle` closes and runs `onCancel` when given. The classic screens put the cancel
     * button first.
     */
    void askConfirmation(const QString &title, const QString &message, const QString &confirmTitle,
        const QString &cancelTitle, bool cancelFirst, std::function<void()> onConfirm,
        std::function<void()> onCancel = {});
    [[nodiscard]] MyScheduleStoreProtocol *store() const { return m_store.get(); }

private:
    void setBusy(bool busy);

    std::shared_ptr<MyScheduleStoreProtocol> m_store;
    AlertPresenter m_alerts;
    std::optional<ErrorModel> m_error;
    QString m_overlapText;
    bool m_busy = false;
};

} // namespace kv
