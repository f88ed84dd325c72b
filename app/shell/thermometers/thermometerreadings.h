#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace kv::thermometer {

/** The current-temperature value: the first two bytes, signed little-endian tenths; not-a-number without them. */
[[nodiscard]] double decodeTemperature(const std::optional<QByteArray> &value);
/** The text reading: degree sign, F, C and blanks trimmed at both ends, inner blanks removed; empty without one. */
[[nodiscard]] QString decodeTemperatureASCII(const std::optional<QByteArray> &value);
/** The device's scale as UTF-8 text; empty without one. */
[[nodiscard]] QString decodeScale(const std::optional<QByteArray> &value);
/** The leading number of a text ("72.5F" gives 72.5); 0 when it starts with none. */
[[nodiscard]] double leadingNumber(const QString &text);

struct Conversion {
    double value = 0;
    /** The target named no scale the device can be converted to. */
    bool noScaleMatch = false;
};
/** `value` on the device's scale converted to `target` ("C", "F", or none for Fahrenheit). */
[[nodiscard]] Conversion convert(double value, const QString &deviceScale, const std::optional<QString> &target);

/** A store's minute setting, when it is a whole number from 1 to 30. */
[[nodiscard]] std::optional<std::uint8_t> minuteSetting(const std::optional<QString> &setting);

} // namespace kv::thermometer
