#include "tradeflowmodel.h"

#include "myschedule/myschedulestore.h"
#include "uicomponents/alerts/alertbutton.h"
#include "uicomponents/modifiers/erroralert.h"

#include <QCoro/QCoroTask>

namespace kv {

TradeFlowModel::TradeFlowModel(std::shared_ptr<MyScheduleStoreProtocol> store, QObject *parent)
    : ViewController(parent), m_store(std::move(store))
{
}

TradeFlowModel::~TradeFlowModel() = default;

void TradeFlowModel::setError(std::optional<ErrorModel> error)
{
    const bool had = m_error.has_value();
    m_error = std::move(error);
    if (had || m_error)
        Q_EMIT errorChanged();
}

bool TradeFlowModel::beginRequest()
{
    if (m_busy)
        return false;
    setBusy(true);
    return true;
}

void TradeFlowModel::endRequest()
{
    setBusy(false);
}

void TradeFlowModel::fail(std::exception_ptr error)
{
    setError(ErrorModel(std::move(error)));
    QPointer<TradeFlowModel> self = this;
    m_alerts.present(errorAlert(&*m_error, std::nullopt, {}, [self] {
        if (self)
            self->setError(std::nullopt);
    }));
}

void TradeFlowModel::askConfirmation(const QString &title, const QString &message, const QString &confirmTitle,
    const QString &cancelTitle, bool cancelFirst, std::function<void()> onConfirm, std::function<void()> onCancel)
{
    QPointer<TradeFlowModel> self = this;
    AlertButton confirm{confirmTitle, AlertButton::Style::defaultStyle, [self, run = std::move(onConfirm)] {
                            if (self && run)
                                run();
                        }};
    AlertButton cancel{cancelTitle, AlertButton::Style::cancel, [self, run = std::move(onCancel)] {
                           if (self && run)
                               run();
                       }};
    Alert alert{title, message, {}, {}, QStringLiteral("tradeConfirmation")};
    alert.buttons = cancelFirst ? QList<AlertButton>{cancel, confirm} : QList<AlertButton>{confirm, cancel};
    m_alerts.present(std::move(alert));
}

void TradeFlowModel::setOverlapText(QString text)
{
    if (m_overlapText == text)
        return;
    m_overlapText = std::move(text);
    Q_EMIT overlapTextChanged();
}

void TradeFlowModel::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

QCoro::Task<bool> TradeFlowModel::runRequest(QPointer<TradeFlowModel> self, QCoro::Task<void> request)
{
    std::exception_ptr failure;
    try {
        co_await std::move(request);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return false;
    self->setBusy(false);
    if (failure) {
        self->fail(failure);
        co_return false;
    }
    Q_EMIT self->succeeded();
    co_return true;
}

} // namespace kv
