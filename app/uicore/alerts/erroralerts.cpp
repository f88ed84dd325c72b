/*
 * Turns errors into alerts, records them and presents them. The showError overloads build an alert
 * through alertFor and pass it to show, where tracking and presenting happen; alertFor and
 * alertWithText only build and display nothing.
 */
#include "uicore/alerts/erroralerts.h"

#include "uicore/alerts/kverroralertcontrollerfactory.h"

#include "foundation/platformerror.h"
#include "mobilecore/util/errormodel.h"
#include "mobilecore/util/productanalyticsclient.h"
#include "uicomponents/alerts/alert.h"
#include "uicomponents/alerts/alertpresenter.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace kv {

namespace {
QString somethingWentWrong()
{
    return QCoreApplication::translate("Localizable", "Something went wrong");
}
} // namespace

ErrorAlerts::ErrorAlerts(AlertPresenter &presenter, std::shared_ptr<ProductAnalyticsClient> analytics)
    : m_presenter(presenter), m_analytics(std::move(analytics))
{
}

QString ErrorAlerts::analyticsEventName()
{
    return u"error_alert"_s;
}

Alert ErrorAlerts::alertFor(const std::exception_ptr &error, const std::optional<QString> &title)
{
    QString message = localizedDescription(error);
    // A description made only of blanks counts as missing and gets the general text.
    if (message.trimmed().isEmpty())
        message = somethingWentWrong();
    return Alert{title.value_or(QCoreApplication::translate("Localizable", "Error")), message, {AlertButton::ok()}, {}};
}

Alert ErrorAlerts::alertFor(const PlatformError &error)
{
    Alert alert = KVErrorAlertControllerFactory::errorAlertControllerWithError(error);
    if (alert.message.trimmed().isEmpty())
        alert.message = somethingWentWrong();
    return alert;
}

Alert ErrorAlerts::alertWithText(const QString &title, const QString &message)
{
    // Starting from the factory's alert for a default error keeps its other fields, such as the
    // buttons; only title and message are replaced.
    Alert alert = alertFor(PlatformError{});
    alert.title = title;
    alert.message = message;
    return alert;
}

void ErrorAlerts::showError(const std::exception_ptr &error, const std::optional<QString> &title)
{
    show(alertFor(error, title));
}

void ErrorAlerts::showError(const PlatformError &error)
{
    show(alertFor(error));
}

void ErrorAlerts::show(Alert alert)
{
    // Tracking must come before presenting, because the alert is moved away there. Without an
    // analytics client the alert is still shown.
    if (m_analytics)
        m_analytics->track(analyticsEventName(), {{u"title"_s, alert.title}, {u"message"_s, alert.message}});
    m_presenter.present(std::move(alert));
}

} // namespace kv
