#pragma once

#include "dto/util/storeid.h"

#include <QHashFunctions>
#include <QString>

#include <cstdint>

namespace kv {

/** Which kind of entry a store-switcher row is. */
enum class StoreItemType {
    storeClient, ///< a store the user can switch to
    storeConsole, ///< an entry of the store-console kind
};

inline size_t qHash(StoreItemType type, size_t seed = 0) noexcept
{
    return ::qHash(static_cast<int>(type), seed);
}

/** One entry of the store switcher; its id is its identity in lists. */
class StoreItem {
public:
    StoreItem(StoreId id, QString name, StoreItemType type);

    [[nodiscard]] StoreId id() const { return m_id; }
    [[nodiscard]] const QString &name() const { return m_name; }
    [[nodiscard]] StoreItemType type() const { return m_type; }

    bool operator==(const StoreItem &) const = default;

private:
    StoreId m_id;
    QString m_name;
    StoreItemType m_type;
};

[[nodiscard]] size_t qHash(const StoreItem &item, size_t seed = 0) noexcept;

} // namespace kv
