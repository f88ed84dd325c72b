/*
 * Formats and parses numbers through ICU, with one private ICU formatter per object. withStyle
 * takes a clone from a process-wide cache of prototypes or builds a new one, and the setters then
 * change only the object's own copy. If ICU cannot build the style, the object still exists but
 * gives empty results and ignores its setters.
 */
#include "foundation/numberformatter.h"

#include "foundation/deviceenvironment.h"
#include "foundation/icusupport_p.h"

#include <unicode/numfmt.h>

#include <QHash>

#include <cmath>
#include <mutex>

namespace kv {

using namespace icu_support;

// The mutex guards fmt. localeId is filled in while the object is being made and not changed
// afterwards, so it is read without the lock.
struct NumberFormatter::Impl {
    std::mutex mutex;
    std::unique_ptr<icu::NumberFormat> fmt; // null when ICU could not build the style
    QString localeId;
};

namespace {

struct Prototypes {
    std::mutex mutex;
    QHash<QString, std::shared_ptr<const icu::NumberFormat>> byKey;
};

Prototypes &numberFormatterPrototypes()
{
    static Prototypes cache;
    return cache;
}

// The lock is held during the build too, so two threads asking for the same key do not both build
// it. Failures are not cached, and the next call tries again.
std::unique_ptr<icu::NumberFormat> cloneOrBuild(NumberFormatter::Style style, const QString &localeId)
{
    const QString key = QString::number(int(style)) + QLatin1Char('|') + localeId;
    auto &cache = numberFormatterPrototypes();
    std::lock_guard lock(cache.mutex);
    if (const auto it = cache.byKey.constFind(key); it != cache.byKey.cend())
        return std::unique_ptr<icu::NumberFormat>((*it)->clone());
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale = toLocale(localeId);
    std::unique_ptr<icu::NumberFormat> built(style == NumberFormatter::Style::currency
            ? icu::NumberFormat::createCurrencyInstance(locale, status)
            : style == NumberFormatter::Style::percent ? icu::NumberFormat::createPercentInstance(locale, status)
                                                       : icu::NumberFormat::createInstance(locale, status));
    if (U_FAILURE(status) || !built)
        return nullptr;
    // A full cache is emptied as a whole. Formatters already handed out are clones and are
    // unaffected.
    if (cache.byKey.size() >= 256)
        cache.byKey.clear();
    // The cache keeps a clone and the caller gets the built object, so later setter calls cannot
    // alter the prototype.
    cache.byKey.insert(key, std::shared_ptr<const icu::NumberFormat>(built->clone()));
    return built;
}

} // namespace

NumberFormatter::NumberFormatter(std::unique_ptr<Impl> impl) : d(std::move(impl))
{
}

NumberFormatter NumberFormatter::withStyle(Style style, const QString &localeId)
{
    auto impl = std::make_unique<Impl>();
    // Resolved before the cache lookup, so the key names the actual locale and not an empty one
    // standing for the device.
    impl->localeId = localeId.isEmpty() ? DeviceEnvironment::current()->localeId : localeId;
    impl->fmt = cloneOrBuild(style, impl->localeId);
    return NumberFormatter(std::move(impl));
}

NumberFormatter::NumberFormatter(const NumberFormatter &other) : d(std::make_unique<Impl>())
{
    // Locks the source, so its settings cannot change halfway through the clone.
    std::lock_guard lock(other.d->mutex);
    if (other.d->fmt)
        d->fmt.reset(other.d->fmt->clone());
    d->localeId = other.d->localeId;
}

NumberFormatter &NumberFormatter::operator=(const NumberFormatter &other)
{
    if (this != &other) {
        // The copy is finished before the swap, so an exception leaves this object as it was. The
        // swap does not take this object's own lock, so no other thread may be using it meanwhile.
        NumberFormatter copy(other);
        std::swap(d, copy.d);
    }
    return *this;
}

// A moved-from object has no Impl, so it may only be destroyed or assigned to.
NumberFormatter::NumberFormatter(NumberFormatter &&other) noexcept = default;
NumberFormatter &NumberFormatter::operator=(NumberFormatter &&other) noexcept = default;
NumberFormatter::~NumberFormatter() = default;

QString NumberFormatter::string(double value) const
{
    if (std::isnan(value))
        return {};
    std::lock_guard lock(d->mutex);
    if (!d->fmt)
        return {};
    icu::UnicodeString out;
    d->fmt->format(value, out);
    return fromIcu(out);
}

std::optional<double> NumberFormatter::number(const QString &text) const
{
    const icu::UnicodeString input = toIcu(text);
    std::lock_guard lock(d->mutex);
    if (!d->fmt || input.isEmpty())
        return std::nullopt;
    icu::Formattable result;
    icu::ParsePosition pos(0);
    d->fmt->parse(input, result, pos);
    // The whole text must be consumed: "12abc" stops at index 2 of 5 and gives no value.
    if (pos.getErrorIndex() >= 0 || pos.getIndex() != input.length())
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    const double value = result.getDouble(status);
    if (U_FAILURE(status))
        return std::nullopt;
    return value;
}

bool NumberFormatter::usesGroupingSeparator() const
{
    std::lock_guard lock(d->mutex);
    return d->fmt && d->fmt->isGroupingUsed();
}

void NumberFormatter::setUsesGroupingSeparator(bool on)
{
    std::lock_guard lock(d->mutex);
    if (d->fmt)
        d->fmt->setGroupingUsed(on);
}

QString NumberFormatter::localeIdentifier() const
{
    return d->localeId;
}

void NumberFormatter::setFractionDigits(int digits)
{
    std::lock_guard lock(d->mutex);
    if (!d->fmt)
        return;
    d->fmt->setMinimumFractionDigits(digits);
    d->fmt->setMaximumFractionDigits(digits);
}

void NumberFormatter::setFractionDigits(int minimum, int maximum)
{
    std::lock_guard lock(d->mutex);
    if (!d->fmt)
        return;
    // Minimum first, then maximum: ICU adjusts the other bound when they cross, so the maximum
    // wins, and (3, 1) ends as 1 and 1.
    d->fmt->setMinimumFractionDigits(minimum);
    d->fmt->setMaximumFractionDigits(maximum);
}

} // namespace kv
