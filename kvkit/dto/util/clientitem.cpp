#include "dto/util/clientitem.h"

namespace kv {

ClientItem::ClientItem(StoreId id, QString name) : m_id(id), m_name(std::move(name))
{
}

size_t qHash(const ClientItem &item, size_t seed) noexcept
{
    // By id alone: a store is one entry of a chooser whatever its name reads.
    return qHash(item.id(), seed);
}

} // namespace kv
