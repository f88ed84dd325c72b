/*
 * Hashes a switcher entry over id, name and type, the same members its equality compares.
 */
#include "dto/util/storeitem.h"

namespace kv {

StoreItem::StoreItem(StoreId id, QString name, StoreItemType type) : m_id(id), m_name(std::move(name)), m_type(type)
{
}

size_t qHash(const StoreItem &item, size_t seed) noexcept
{
    return qHashMulti(seed, item.id(), item.name(), item.type());
}

} // namespace kv
