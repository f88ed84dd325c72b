#pragma once

#include <QHashFunctions>
#include <QString>

#include <functional>
#include <optional>

namespace kv::json {

/** A coding key made from any text, for objects whose keys are only known at run time. */
struct DynamicKey {
    QString stringValue;

    explicit DynamicKey(QString stringValue) : stringValue(std::move(stringValue)) {}
    /** Keys are texts only: building one from an integer never succeeds. */
    [[nodiscard]] static std::optional<DynamicKey> fromIntValue(int) { return std::nullopt; }
    [[nodiscard]] std::optional<int> intValue() const { return std::nullopt; }

    /** "DynamicKey(stringValue: \"name\", intValue: nil)" */
    [[nodiscard]] QString description() const
    {
        QString escaped = stringValue;
        escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
        return QLatin1String("DynamicKey(stringValue: \"") + escaped + QLatin1String("\", intValue: nil)");
    }

    bool operator==(const DynamicKey &) const = default;
};

inline size_t qHash(const DynamicKey &key, size_t seed = 0) noexcept
{
    return qHash(key.stringValue, seed);
}

} // namespace kv::json

template <> struct std::hash<kv::json::DynamicKey> {
    size_t operator()(const kv::json::DynamicKey &key) const noexcept { return qHash(key.stringValue); }
};
