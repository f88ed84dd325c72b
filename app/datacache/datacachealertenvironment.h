#pragma once

#include <QString>
#include <QVariantMap>

namespace kv {

/** Where the data caches' alerts go: the app's one alert routine and its analytics. The app gives the one over its graph. */
class DataCacheAlertEnvironment {
public:
    virtual ~DataCacheAlertEnvironment();

    /** Shows the standard alert. */
    virtual void showAlert(const QString &title, const QString &message) = 0;
    /** Records an analytics event with its parameters. */
    virtual void track(const QString &event, const QVariantMap &parameters) = 0;
};

} // namespace kv
