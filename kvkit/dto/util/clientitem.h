#pragma once

#include <QHashFunctions>
#include <QString>

#include <cstdint>

namespace kv {

/** A store (client) offered in the account choosers; its id is its identity in lists. */
class ClientItem {
public:
    ClientItem(std::int64_t id, QString name);

    [[nodiscard]] std::int64_t id() const { return m_id; }
    [[nodiscard]] const QString &name() const { return m_name; }

    bool operator==(const ClientItem &) const = default;

private:
    std::int64_t m_id;
    QString m_name;
};

[[nodiscard]] size_t qHash(const ClientItem &item, size_t seed = 0) noexcept;

} // namespace kv
