#pragma once

#include "mobilecore/util/errormodel.h"
#include "uicomponents/alerts/alertpresenter.h"
#include "uicomponents/scene/screenrequest.h"
#include "uicomponents/scene/viewcontroller.h"

#include <QObject>
#include <qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace kv {

class MyScheduleStoreProtocol;

/**
 * What every trade flow and trade card model shares: its one request (`busy` while it runs, a second
 * action meanwhile sends nothing), the failure of the last request kept in `error` and shown through
 * the kit's error alert on the model's own presenter (closing the alert clears it), the overlap banner
 * and the schedule event bus a success is announced on. Its screen follows it through ViewLifecycle.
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

    [[nodiscard]] bool isBusy() const { return m_request.isBusy(); }
    [[nodiscard]] bool hasError() const { return m_request.hasError() || m_overlapCheck.hasError(); }
    /** The last request's failure, else the overlap check's. */
    [[nodiscard]] const std::optional<ErrorModel> &error() const
    {
        return m_request.hasError() ? m_request.error() : m_overlapCheck.error();
    }
    [[nodiscard]] AlertPresenter *alerts() { return &m_alerts; }
    /** The overlap banner's title when the shift taken meets another of the user's; empty otherwise. */
    [[nodiscard]] QString overlapText() const { return m_overlapText; }
    /**
     * Works out the overlap banner: `makeTitle` starts the check and gives the banner's title (empty for
     * none). The check does not make the screen busy; its failure shows as a request's does.
     */
    template <class MakeTitle> void checkOverlap(MakeTitle makeTitle)
    {
        m_overlapCheck.run(std::move(makeTitle), [this](QString title) { setOverlapText(std::move(title)); });
    }
    /** The overlap check: busy until the banner's answer is in. */
    [[nodiscard]] const ScreenRequest &overlapCheck() const { return m_overlapCheck; }
    /** The screen's "Cancel"/"Close": the flow goes without a request. */
    Q_INVOKABLE void close() { Q_EMIT closeRequested(); }

Q_SIGNALS:
    void busyChanged();
    void errorChanged();
    /** A request was accepted: the flow closes and the schedule reloads. */
    void succeeded();
    void closeRequested();
    void overlapTextChanged();

protected:
    /**
     * Sends the model's request unless one runs: `makeTask` starts it. When the server took it,
     * succeeded() is emitted and then `reload` runs (it must not use the model, which the flow may close
     * on success). False when nothing was sent.
     */
    template <class MakeTask> bool send(MakeTask makeTask, std::function<void()> reload = {})
    {
        return m_request.run(std::move(makeTask), [this, reload = std::move(reload)] {
            const auto after = reload;
            Q_EMIT succeeded();
            if (after)
                after();
        });
    }
    /** The model's request, for a load whose answer is not a success of the flow. */
    [[nodiscard]] ScreenRequest &request() { return m_request; }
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
    void setOverlapText(QString text);

    std::shared_ptr<MyScheduleStoreProtocol> m_store;
    AlertPresenter m_alerts;
    ScreenRequest m_request;
    ScreenRequest m_overlapCheck;
    QString m_overlapText;
};

} // namespace kv
