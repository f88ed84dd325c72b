#include "dto/util/clientitem.h"

namespace kv {

ClientItem::ClientItem(StoreId id, QString name) : m_id(id), m_name(std::move(name))
{
}

size_t qHash(const ClientItem &item, size_t seed) noexcept
{
    return qHashMulti(seed, item.id(), item.name());
}

} // namespace kv
