/*
 * Keeps one identifier for the whole process behind a mutex, starting from the default until a
 * caller replaces it.
 */
#include "mobilecore/util/hostedappbundle.h"

#include <QMutex>
#include <QMutexLocker>

namespace kv {

namespace {
struct BundleIdSlot {
    QMutex mutex;
    QString id = QString::fromUtf16(HostedAppBundle::defaultId);
};

BundleIdSlot &hostedBundleSlot()
{
    // Built on first use, which C++ makes thread-safe.
    static BundleIdSlot s;
    return s;
}
} // namespace

QString HostedAppBundle::id()
{
    auto &s = hostedBundleSlot();
    const QMutexLocker lock(&s.mutex);
    return s.id;
}

void HostedAppBundle::setId(const QString &bundleId)
{
    // An empty identifier leaves the earlier one in place.
    if (bundleId.isEmpty())
        return;
    auto &s = hostedBundleSlot();
    const QMutexLocker lock(&s.mutex);
    s.id = bundleId;
}

} // namespace kv
