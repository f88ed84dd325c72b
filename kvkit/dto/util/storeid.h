#pragma once

#include <QHashFunctions>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace kv {

/**
 * The id of a store (the server's client). The server sends it as a JSON number in records, as the
 * keys of the stores answer and in XML attributes as decimal text; requests send it back as decimal
 * text. Text and JSON become a store id here (and in its codec) only, so no step between the chooser
 * and the request rounds it through a double or loses it in a failed text parse.
 */
class StoreId {
public:
    constexpr explicit StoreId(std::int64_t value) : m_value(value) {}

    /** Decimal digits (surrounding blanks ignored) of a value within 64 bits; none for anything else. */
    [[nodiscard]] static std::optional<StoreId> fromText(QStringView text);

    [[nodiscard]] constexpr std::int64_t value() const { return m_value; }
    /** The decimal text the server takes in paths, queries and headers. */
    [[nodiscard]] QString toText() const { return QString::number(m_value); }

    friend constexpr bool operator==(StoreId, StoreId) = default;
    friend constexpr bool operator<(StoreId a, StoreId b) { return a.m_value < b.m_value; }

private:
    std::int64_t m_value;
};

[[nodiscard]] inline size_t qHash(StoreId id, size_t seed = 0) noexcept
{
    return ::qHash(qint64(id.value()), seed);
}

} // namespace kv
