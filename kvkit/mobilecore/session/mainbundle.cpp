#include "mobilecore/session/mainbundle.h"

#include <QMutex>
#include <QMutexLocker>

namespace kv {

namespace {
struct Slot {
    QMutex mutex;
    MainBundleInfo info;
};

Slot &mainBundleSlot()
{
    static Slot s;
    return s;
}
} // namespace

MainBundleInfo MainBundle::current()
{
    auto &s = mainBundleSlot();
    const QMutexLocker lock(&s.mutex);
    return s.info;
}

void MainBundle::setCurrent(MainBundleInfo info)
{
    auto &s = mainBundleSlot();
    const QMutexLocker lock(&s.mutex);
    s.info = std::move(info);
}

} // namespace kv
