#include "uicomponents/scene/screenrequest.h"

#include "uicomponents/alerts/alertpresenter.h"
#include "uicomponents/modifiers/erroralert.h"

namespace kv {

ScreenRequest::ScreenRequest(QObject *owner, AlertPresenter *alerts) : QObject(owner), m_alerts(alerts)
{
    Q_ASSERT(owner);
}

ScreenRequest::ScreenRequest(QObject *owner, ShowFailure show) : QObject(owner), m_show(std::move(show))
{
    Q_ASSERT(owner);
}

ScreenRequest::~ScreenRequest() = default;

QString ScreenRequest::errorText() const
{
    return m_error ? m_error->id() : QString();
}

void ScreenRequest::clearError()
{
    if (!m_error)
        return;
    m_error.reset();
    Q_EMIT errorChanged();
}

bool ScreenRequest::begin(QVariant subject)
{
    if (m_busy)
        return false;
    // The error on record belongs to the last request.
    clearError();
    // Named before busy turns on, so a screen redrawn on either sees the request whole.
    setSubject(std::move(subject));
    setBusy(true);
    return true;
}

void ScreenRequest::finish(const std::exception_ptr &failure, const detail::ScreenFailureHandler &onFailure)
{
    setSubject(QVariant());
    setBusy(false);
    if (failure)
        report(failure, onFailure);
}

void ScreenRequest::report(const std::exception_ptr &failure, const detail::ScreenFailureHandler &onFailure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const CancellationError &) {
        return; // what the request worked for is gone: nothing to show
    } catch (...) {
        // Every other failure is the request's: kept and shown below.
    }
    m_error.emplace(failure);
    Q_EMIT errorChanged();
    QPointer<ScreenRequest> self(this);
    if (onFailure)
        onFailure(failure);
    if (!self)
        return;
    if (m_show) {
        m_show(failure);
    } else if (m_alerts) {
        m_alerts->present(errorAlert(&*m_error, std::nullopt, {}, [self] {
            if (self)
                self->clearError();
        }));
    }
}

void ScreenRequest::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

void ScreenRequest::setSubject(QVariant subject)
{
    if (m_subject == subject)
        return;
    m_subject = std::move(subject);
    Q_EMIT subjectChanged();
}

} // namespace kv
