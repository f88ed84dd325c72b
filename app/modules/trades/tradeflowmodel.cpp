/*
 * Gives the trade view models their common base: a request, an overlap check, a confirmation alert
 * and the banner text. The request and the check share one set of alerts and report errors through
 * the same signal.
 */
#include "tradeflowmodel.h"

#include "myschedule/myschedulestore.h"
#include "uicomponents/alerts/alertbutton.h"

#include <QPointer>

namespace kv {

TradeFlowModel::TradeFlowModel(std::shared_ptr<MyScheduleStoreProtocol> store, QObject *parent)
    : ViewController(parent), m_store(std::move(store)), m_request(this, &m_alerts), m_overlapCheck(this, &m_alerts)
{
    // Only the request forwards its busy state; a running overlap check does not announce one.
    connect(&m_request, &ScreenRequest::busyChanged, this, &TradeFlowModel::busyChanged);
    connect(&m_request, &ScreenRequest::errorChanged, this, &TradeFlowModel::errorChanged);
    connect(&m_overlapCheck, &ScreenRequest::errorChanged, this, &TradeFlowModel::errorChanged);
}

TradeFlowModel::~TradeFlowModel() = default;

void TradeFlowModel::askConfirmation(const QString &title, const QString &message, const QString &confirmTitle,
    const QString &cancelTitle, bool cancelFirst, std::function<void()> onConfirm, std::function<void()> onCancel)
{
    // The alert may outlive the model, so both buttons test this pointer before running their
    // action. An empty action does nothing.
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
    // An unchanged text emits no signal, so setting the same banner twice notifies once.
    if (m_overlapText == text)
        return;
    m_overlapText = std::move(text);
    Q_EMIT overlapTextChanged();
}

} // namespace kv
