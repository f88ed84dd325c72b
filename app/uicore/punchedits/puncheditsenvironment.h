#pragma once

#include <QString>
#include <QVariantMap>

namespace kv {

/** What the punch-edit list reads of the session and tells the analytics. The app gives the one over its graph. */
class PunchEditsEnvironment {
public:
    virtual ~PunchEditsEnvironment();

    /** The store's currency code ("USD"). */
    [[nodiscard]] virtual QString currencyCode() = 0;
    virtual void track(const QString &name, const QVariantMap &parameters) = 0;
};

} // namespace kv
