#pragma once

#include "dto/util/storeid.h"

#include <QHashFunctions>
#include <QString>

#include <cstdint>

namespace kv {

/** A store (client) offered in the account choosers; its id is its identity in lists. */
class ClientItem {
public:
    ClientItem(StoreId id, QString name);

    [[nodiscard]] StoreId id() const { return m_id; }
    [[nodiscard]] const QString &name() const { return m_name; }

    bool operator==(const ClientItem &) const = default;

private:
    StoreId m_id;
    QString m_name;
};

[[nodiscard]] size_t qHash(const ClientItem &item, size_t seed = 0) noexcept;

} // namespace kv
