#pragma once

#include "uicomponents/alerts/alertpresenter.h"
#include "uicomponents/scene/screenrequest.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <qqmlregistration.h>

namespace kv {

/**
 * A deny-reason screen's model: the reason goes out exactly as typed (no trimming, no length limit),
 * one denial at a time; "Done" is offered once the text is not empty, unless an empty reason is allowed.
 */
class ApprovalDenyReasonModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the approval details coordinator")

    Q_PROPERTY(kv::ScreenRequest *request READ request CONSTANT)
    Q_PROPERTY(kv::AlertPresenter *alerts READ alerts CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(bool offersCancel READ offersCancel CONSTANT)
    Q_PROPERTY(bool isReasonEmptyAllowed READ isReasonEmptyAllowed CONSTANT)

public:
    explicit ApprovalDenyReasonModel(QObject *parent = nullptr);
    ~ApprovalDenyReasonModel() override;

    [[nodiscard]] ScreenRequest *request() { return &m_request; }
    [[nodiscard]] AlertPresenter *alerts() { return &m_alerts; }
    [[nodiscard]] virtual QString title() const = 0;
    [[nodiscard]] virtual bool offersCancel() const = 0;
    [[nodiscard]] virtual bool isReasonEmptyAllowed() const { return false; }

    Q_INVOKABLE [[nodiscard]] bool canSend(const QString &reason) const;
    /** Sends the denial unless one runs; on success the screens close and the inbox reloads. */
    Q_INVOKABLE void deny(const QString &reason);
    /** Closes the screen; nothing is sent. */
    Q_INVOKABLE virtual void cancel() = 0;

protected:
    [[nodiscard]] virtual QCoro::Task<void> sendDenial(QString reason) = 0;
    virtual void denied() = 0;

private:
    AlertPresenter m_alerts;
    ScreenRequest m_request;
};

} // namespace kv
