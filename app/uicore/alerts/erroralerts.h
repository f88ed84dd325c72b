#pragma once

#include <QString>

#include <exception>
#include <memory>
#include <optional>

namespace kv {

class AlertPresenter;
class ProductAnalyticsClient;
struct Alert;
struct PlatformError;

/**
 * The one routine through which failures reach the user: it builds the error alert, records the
 * analytics event "error_alert" with the alert's title and message, and puts the alert on screen.
 */
class ErrorAlerts {
public:
    /** `analytics` may be null (nothing is recorded). */
    ErrorAlerts(AlertPresenter &presenter, std::shared_ptr<ProductAnalyticsClient> analytics);

    /** The event recorded for each error alert. */
    [[nodiscard]] static QString analyticsEventName();

    /**
     * The alert of a newer screen: the given title or "Error", the error's description or "Something went
     * wrong", one "OK".
     */
    [[nodiscard]] static Alert alertFor(const std::exception_ptr &error, const std::optional<QString> &title = {});
    /** The alert of an older screen (time-out texts, failure reason as title); an empty message reads "Something went wrong". */
    [[nodiscard]] static Alert alertFor(const PlatformError &error);
    /** The older screens' alert with a text of the caller's: its title and message, the older alert's buttons. */
    [[nodiscard]] static Alert alertWithText(const QString &title, const QString &message);

    void showError(const std::exception_ptr &error, const std::optional<QString> &title = {});
    void showError(const PlatformError &error);
    /** An alert already built (for example by KVErrorAlertControllerFactory). */
    void show(Alert alert);

private:
    AlertPresenter &m_presenter;
    std::shared_ptr<ProductAnalyticsClient> m_analytics;
};

} // namespace kv
