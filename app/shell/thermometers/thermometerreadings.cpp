/*
 * Turns a thermometer's raw bytes and texts, and a store's minute settings, into usable values.
 * The functions share no state, and unusable input gives a plain result instead of an exception:
 * not-a-number, empty text, 0 or no value. leadingNumber() and convert() work in sequence, the
 * first taking the number out of a text reading and the second moving it to the wanted scale.
 */
#include "thermometers/thermometerreadings.h"

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace kv::thermometer {

double decodeTemperature(const std::optional<QByteArray> &value)
{
    // A value shorter than two bytes is no reading, not a read past its end.
    if (!value || value->size() < 2)
        return std::numeric_limits<double>::quiet_NaN();
    // Each byte passes through an unsigned type first, as a negative char would spread its sign
    // over the high bits. The bytes 0xD5 0x02 make 725 and so 72.5; 0xF6 0xFF make -10 and so
    // -1.0.
    const auto low = std::uint16_t(std::uint8_t(value->at(0)));
    const auto high = std::uint16_t(std::uint8_t(value->at(1)));
    const auto raw = std::int16_t(std::uint16_t(low | (high << 8)));
    return double(raw) / 10.0;
}

QString decodeTemperatureASCII(const std::optional<QByteArray> &value)
{
    if (!value)
        return {};
    QString text = QString::fromLatin1(*value);
    // F and C go only at the ends, so a word such as "Sleeping" comes through whole.
    const auto trimmed = [](QChar c) { return c == u'\u00B0' || c == u'F' || c == u'C' || c == u' '; };
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && trimmed(text.at(begin)))
        ++begin;
    while (end > begin && trimmed(text.at(end - 1)))
        --end;
    text = text.mid(begin, end - begin);
    text.remove(u' ');
    return text;
}

QString decodeScale(const std::optional<QByteArray> &value)
{
    return value ? QString::fromUtf8(*value) : QString();
}

double leadingNumber(const QString &text)
{
    const QString t = text.trimmed();
    qsizetype n = 0;
    if (n < t.size() && (t.at(n) == u'-' || t.at(n) == u'+'))
        ++n;
    bool digits = false;
    bool point = false;
    while (n < t.size()) {
        const QChar c = t.at(n);
        // isDigit() also accepts the digits of other scripts; the range check leaves only 0 to 9.
        if (c.isDigit() && c.unicode() < 128) {
            digits = true;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            break;
        }
        ++n;
    }
    // A sign or point alone is no number: "-" gives 0, as does "Sleeping".
    if (!digits)
        return 0;
    bool ok = false;
    const double v = t.left(n).toDouble(&ok);
    return ok ? v : 0;
}

Conversion convert(double value, const QString &deviceScale, const std::optional<QString> &target)
{
    const auto toF = [](double c) { return c * 9.0 / 5.0 + 32.0; };
    // Without a target, each device scale other than "F", an empty one included, is treated as
    // Celsius.
    if (!target)
        return {deviceScale == u"F"_s ? value : toF(value), false};
    if (deviceScale == *target)
        return {value, false};
    if (deviceScale == u"C"_s && *target == u"F"_s)
        return {toF(value), false};
    if (deviceScale == u"F"_s && *target == u"C"_s)
        return {(value - 32.0) * 5.0 / 9.0, false};
    // The value goes back unconverted, and the flag lets the caller report the mismatch.
    return {value, true};
}

std::optional<std::uint8_t> minuteSetting(const std::optional<QString> &setting)
{
    if (!setting)
        return std::nullopt;
    bool ok = false;
    const int minutes = setting->trimmed().toInt(&ok);
    if (!ok || minutes < 1 || minutes > 30)
        return std::nullopt;
    return std::uint8_t(minutes);
}

} // namespace kv::thermometer
