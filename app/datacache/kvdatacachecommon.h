#pragma once

#include "foundation/platformerror.h"

#include <QByteArray>
#include <QString>

#include <exception>
#include <memory>
#include <optional>

namespace kv {

class DataCacheAlertEnvironment;

/**
 * The alert object through which the data caches report failures to the user: records the alert as an
 * analytics event and shows it through the app's one alert routine.
 */
class KVDataCacheCommon {
public:
    explicit KVDataCacheCommon(std::shared_ptr<DataCacheAlertEnvironment> environment);

    /** Records "view_item" ("select_content" = title or "error_alert", "item_name" = message or "alert_message") and shows the alert. */
    void alertUserTitle(const std::optional<QString> &title, const std::optional<QString> &message) const;
    /** The alert of a failed transfer: the title and message the older screens give an error. */
    void alertError(std::exception_ptr error) const;
    /** alertError() for a failed transfer only: the server's own refusals are shown (or not) by their area. */
    void alertTransferError(std::exception_ptr error) const;
    /** What the older screens read of a failed transfer to show it (Utils' titles and messages take it). */
    [[nodiscard]] static PlatformError platformErrorOf(const std::exception_ptr &error);
    /** The first 200 characters of the text. */
    [[nodiscard]] static QString formatAlertMessage(const QString &message);
    /**
     * Writes one line about an answer to the log: the operation and the answer's size. The body holds
     * personal data (names, reasons) and is never written out.
     */
    static void logData(const char *operation, const QByteArray &data);

private:
    std::shared_ptr<DataCacheAlertEnvironment> m_environment;
};

} // namespace kv
