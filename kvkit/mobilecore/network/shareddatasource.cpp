#include "mobilecore/network/shareddatasource.h"

#include <mutex>

namespace kv {

namespace {
std::mutex &sourceMutex()
{
    static std::mutex m;
    return m;
}
std::shared_ptr<const SharedDataSource> &sourceSlot()
{
    static std::shared_ptr<const SharedDataSource> slot;
    return slot;
}
} // namespace

SharedDataSource::~SharedDataSource() = default;

std::shared_ptr<const SharedDataSource> SharedDataSource::current()
{
    std::lock_guard lock(sourceMutex());
    return sourceSlot();
}

void SharedDataSource::setCurrent(std::shared_ptr<const SharedDataSource> source)
{
    std::lock_guard lock(sourceMutex());
    sourceSlot() = std::move(source);
}

} // namespace kv
