#include "foundation/dateformatter.h"
#include "foundation/dateformatter_p.h"

#include "foundation/calendar.h"
#include "foundation/deviceenvironment.h"
#include "foundation/foundationlog.h"
#include "foundation/icusupport_p.h"
#include "foundation/plaindatepattern_p.h"
#include "foundation/zoneoffsetspan_p.h"

#include <unicode/smpdtfmt.h>
#include <unicode/uchar.h>

#include <QDateTime>
#include <QHash>
#include <QTimeZone>

#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>
#include <unordered_map>

namespace kv {

using namespace icu_support;

struct DateFormatterState;

/**
 * A fully set-up formatter shared by every DateFormatter of its kind, unchanged; never used to format
 * itself. Set once, then only read. Outside the anonymous namespace because DateFormatter::Impl holds one.
 */
struct DateFormatPrototype {
    quint64 serial = 0;
    std::mutex cloneMutex;
    std::unique_ptr<const icu::SimpleDateFormat> fmt; // null when the pattern was not valid
    std::shared_ptr<const icu_support::PlainDatePattern> plain; // when its texts are written and read directly
    QString localeId;
    QString zoneId;
    // Kept by the process until it ends: its unchanged formatters then share one state, made on first
    // use, and hold the prototype without counting.
    bool kept = false;
    std::atomic<DateFormatterState *> unchanged{nullptr};
};

/** One thread's or one changed formatter's ICU formatter, with a calendar of its kind to read plain texts on. */
struct WorkingFormat {
    std::unique_ptr<icu::SimpleDateFormat> fmt;
    std::unique_ptr<icu::Calendar> scratch; // made on first use; dropped whenever the formatter's calendar changes
    bool scratchIsGregorian = false;
    icu_support::ZoneOffsetSpan offsets; // of the formatter's zone; cleared with the scratch calendar

    /** A copy of the formatter's calendar to set fields on; null when it is not a Gregorian one, whose texts ICU alone handles. */
    icu::Calendar *gregorianScratch()
    {
        if (!scratch) {
            scratch.reset(fmt->getCalendar()->clone());
            const char *type = scratch->getType();
            scratchIsGregorian = std::strcmp(type, "gregorian") == 0 || std::strcmp(type, "iso8601") == 0;
        }
        return scratchIsGregorian ? scratch.get() : nullptr;
    }
};

namespace {

/**
 * This thread's working copy of a prototype. ICU formatters change state while they format, so
 * each thread formats with a clone of its own, made once per kind.
 */
WorkingFormat *threadClone(DateFormatPrototype &prototype)
{
    thread_local std::unordered_map<quint64, WorkingFormat> clones;
    if (const auto it = clones.find(prototype.serial); it != clones.end())
        return &it->second;
    if (clones.size() >= 64)
        clones.clear();
    WorkingFormat clone;
    {
        std::lock_guard lock(prototype.cloneMutex);
        clone.fmt.reset(prototype.fmt->clone());
    }
    return &clones.emplace(prototype.serial, std::move(clone)).first->second;
}

std::atomic<bool> plainPatternsDirect{true};

/**
 * The instant of fields read, where the zone keeps one offset for days around their wall time: then
 * ICU's resolution on a Gregorian calendar is that time less the offset. None elsewhere.
 */
std::optional<Instant> steadyInstant(
    WorkingFormat &work, const PlainDatePattern &plain, const PlainDatePattern::Values &values)
{
    constexpr double threeDays = 3 * 86400000.0;
    const auto wall = work.gregorianScratch() ? plain.wallMillis(values) : std::nullopt;
    const icu::TimeZone &zone = work.fmt->getTimeZone();
    if (!wall || !work.offsets.steady(*wall - threeDays, *wall + threeDays, zone))
        return std::nullopt;
    const auto offset = work.offsets.offsetAt(*wall, zone);
    return offset ? std::optional(Instant::fromUDate(*wall - *offset)) : std::nullopt;
}

} // namespace

/** A changed formatter's own state: its own ICU formatter, which the mutex guards between threads. */
struct ChangedDateFormat {
    std::mutex mutex;
    WorkingFormat work; // its formatter null when the pattern was not valid
    std::shared_ptr<const icu_support::PlainDatePattern> plain;
    QString localeId;
    QString zoneId;
};

// An unchanged formatter only points at its kind's prototype and formats with this thread's clone of it,
// so it holds no lock; one that is changed gets state of its own.
struct DateFormatterState {
    DateFormatPrototype *prototype = nullptr; // until changed
    std::shared_ptr<DateFormatPrototype> counted; // holds the prototype where the process does not keep it
    std::unique_ptr<ChangedDateFormat> changed;
    bool shared = false; // the one state of a kept prototype's unchanged formatters: never changed nor freed

    /** The lock a call holds: none while unchanged, as the prototype is only read and the clone is this thread's. */
    [[nodiscard]] std::unique_lock<std::mutex> lock() const
    {
        return changed ? std::unique_lock(changed->mutex) : std::unique_lock<std::mutex>();
    }

    /** The formatter to use now, on this thread; null when the pattern was not valid. Call under lock(). */
    [[nodiscard]] WorkingFormat *working() const
    {
        if (changed)
            return changed->work.fmt ? &changed->work : nullptr;
        return prototype->fmt ? threadClone(*prototype) : nullptr;
    }

    /** The ICU formatter to use now, on this thread; null when the pattern was not valid. */
    [[nodiscard]] icu::SimpleDateFormat *formatter() const
    {
        WorkingFormat *work = working();
        return work ? work->fmt.get() : nullptr;
    }

    [[nodiscard]] const std::shared_ptr<const icu_support::PlainDatePattern> &plain() const
    {
        return changed ? changed->plain : prototype->plain;
    }
    [[nodiscard]] const QString &localeId() const { return changed ? changed->localeId : prototype->localeId; }
    [[nodiscard]] const QString &zoneId() const { return changed ? changed->zoneId : prototype->zoneId; }
};

struct DateFormatter::Impl : DateFormatterState {
    /** Leaves a kept prototype's shared state alone: it lasts as long as its prototype, which the process keeps. */
    static void operator delete(Impl *impl, std::destroying_delete_t)
    {
        if (impl->shared)
            return;
        impl->~Impl();
        ::operator delete(impl);
    }

    /** The state for an unchanged formatter of that prototype. */
    static std::unique_ptr<Impl> unchanged(const std::shared_ptr<DateFormatPrototype> &prototype)
    {
        if (!prototype->kept) {
            auto own = std::make_unique<Impl>();
            own->prototype = prototype.get();
            own->counted = prototype;
            return own;
        }
        if (DateFormatterState *state = prototype->unchanged.load(std::memory_order_acquire))
            return std::unique_ptr<Impl>(static_cast<Impl *>(state));
        auto made = std::make_unique<Impl>();
        made->prototype = prototype.get();
        made->shared = true;
        DateFormatterState *expected = nullptr;
        if (prototype->unchanged.compare_exchange_strong(expected, made.get(), std::memory_order_acq_rel)) {
            return std::unique_ptr<Impl>(made.release());
        }
        made->shared = false; // another thread's came first
        return std::unique_ptr<Impl>(static_cast<Impl *>(expected));
    }

    /** The formatter's own state to change, made from its prototype the first time. */
    static ChangedDateFormat &change(std::unique_ptr<Impl> &d)
    {
        if (d->changed)
            return *d->changed;
        auto mine = std::make_unique<ChangedDateFormat>();
        DateFormatPrototype &prototype = *d->prototype;
        if (prototype.fmt) {
            std::lock_guard lock(prototype.cloneMutex);
            mine->work.fmt.reset(prototype.fmt->clone());
        }
        mine->plain = prototype.plain;
        mine->localeId = prototype.localeId;
        mine->zoneId = prototype.zoneId;
        if (d->shared)
            d = std::make_unique<Impl>();
        d->changed = std::move(mine);
        d->prototype = nullptr;
        d->counted.reset();
        return *d->changed;
    }
};

namespace {

enum class Kind { pattern, skeleton, styles };

struct Setup {
    Kind kind = Kind::pattern;
    QString text;
    DateStyle dateStyle = DateStyle::none;
    DateStyle timeStyle = DateStyle::none;
    QString locale;
    QString patternLocale;
    CalendarKind calendar = CalendarKind::localeDefault;
    QString calendarLocale;
    QString zoneId;

    [[nodiscard]] QString key() const
    {
        const QChar sep(u'\x1f');
        // One character for each small enumeration: a key is built for every formatter made.
        const auto code = [](int value) { return QChar(char16_t(u'0' + value)); };
        return code(int(kind)) + sep + text + sep + code(int(dateStyle)) + code(int(timeStyle)) + sep + locale + sep
            + patternLocale + sep + code(int(calendar)) + sep + calendarLocale + sep + zoneId;
    }
};

icu::DateFormat::EStyle icuStyle(DateStyle s)
{
    switch (s) {
    case DateStyle::none:
        return icu::DateFormat::kNone;
    case DateStyle::shortStyle:
        return icu::DateFormat::kShort;
    case DateStyle::mediumStyle:
        return icu::DateFormat::kMedium;
    case DateStyle::longStyle:
        return icu::DateFormat::kLong;
    case DateStyle::fullStyle:
        return icu::DateFormat::kFull;
    }
    return icu::DateFormat::kNone;
}

CalendarType calendarType(CalendarKind kind)
{
    switch (kind) {
    case CalendarKind::gregorian:
        return CalendarType::gregorian;
    case CalendarKind::iso8601:
        return CalendarType::iso8601;
    case CalendarKind::localeDefault:
        break;
    }
    return CalendarType::localeDefault;
}

// Strict text matching on a lenient calendar: whitespace, partial literals and other patterns
// are refused, while wall times inside a daylight-saving gap still resolve.
void makeStrict(icu::SimpleDateFormat &fmt)
{
    UErrorCode status = U_ZERO_ERROR;
    fmt.setLenient(false);
    fmt.setBooleanAttribute(UDAT_PARSE_ALLOW_WHITESPACE, false, status);
    fmt.setBooleanAttribute(UDAT_PARSE_ALLOW_NUMERIC, false, status);
    fmt.setBooleanAttribute(UDAT_PARSE_PARTIAL_LITERAL_MATCH, false, status);
    fmt.setBooleanAttribute(UDAT_PARSE_MULTIPLE_PATTERNS_FOR_MATCH, false, status);
    fmt.setCalendarLenient(true);
}

std::unique_ptr<icu::SimpleDateFormat> build(const Setup &setup)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale = toLocale(setup.locale);
    std::unique_ptr<icu::SimpleDateFormat> fmt;
    switch (setup.kind) {
    case Kind::pattern:
        fmt = std::make_unique<icu::SimpleDateFormat>(toIcu(setup.text), locale, status);
        break;
    case Kind::skeleton:
        fmt = std::make_unique<icu::SimpleDateFormat>(
            toIcu(bestPattern(setup.text, setup.patternLocale.isEmpty() ? setup.locale : setup.patternLocale)), locale,
            status);
        break;
    case Kind::styles:
        if (setup.dateStyle == DateStyle::none && setup.timeStyle == DateStyle::none) {
            fmt = std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString(), locale, status);
        } else {
            std::unique_ptr<icu::DateFormat> df(
                icu::DateFormat::createDateTimeInstance(icuStyle(setup.dateStyle), icuStyle(setup.timeStyle), locale));
            if (dynamic_cast<icu::SimpleDateFormat *>(df.get()))
                fmt.reset(static_cast<icu::SimpleDateFormat *>(df.release()));
        }
        break;
    }
    if (U_FAILURE(status) || !fmt) {
        qCWarning(lcFoundation) << "Date pattern not usable:" << setup.text << u_errorName(status);
        return nullptr;
    }

    // ICU reports a letter that is no field only when formatting.
    icu::UnicodeString probe;
    fmt->format(0.0, probe, nullptr, status);
    if (U_FAILURE(status)) {
        qCWarning(lcFoundation) << "Date pattern not usable:" << setup.text << u_errorName(status);
        return nullptr;
    }

    icu::UnicodeString pattern;
    fmt->toPattern(pattern);
    if (pattern.indexOf(narrowNoBreakSpace) >= 0) {
        normaliseSpaces(pattern);
        fmt->applyPattern(pattern);
    }

    std::unique_ptr<icu::Calendar> cal;
    if (setup.calendar == CalendarKind::localeDefault && setup.calendarLocale.isEmpty()) {
        cal.reset(fmt->getCalendar()->clone());
        applyWallTimeRules(*cal);
    } else {
        cal = createCalendar(calendarType(setup.calendar),
            setup.calendarLocale.isEmpty() ? setup.locale : setup.calendarLocale, setup.zoneId);
    }
    if (cal)
        fmt->adoptCalendar(cal.release());
    if (auto zone = createZone(setup.zoneId))
        fmt->adoptTimeZone(zone.release());
    makeStrict(*fmt);
    return fmt;
}

// Where the text has white space: each run of other characters becomes one 'x', each white
// space character stays. ICU skips white space before any field and lets one pattern space
// match a run of them; comparing the input's shape with that of the formatted result refuses both.
icu::UnicodeString whitespaceShape(const icu::UnicodeString &text)
{
    icu::UnicodeString shape;
    bool inRun = false;
    for (int32_t i = 0; i < text.length(); ++i) {
        if (u_isUWhiteSpace(text.charAt(i))) {
            shape.append(u' ');
            inRun = false;
        } else if (!inRun) {
            shape.append(u'x');
            inRun = true;
        }
    }
    return shape;
}

// The plain patterns are used only where their text of an instant is ICU's, letter for letter:
// probes in every month, on every weekday, morning and afternoon, with one- and two-digit fields
// catch other digits, names, padding and calendars.
std::shared_ptr<const PlainDatePattern> plainPatternOf(const icu::SimpleDateFormat &fmt)
{
    const char *type = fmt.getCalendar()->getType();
    if (std::strcmp(type, "gregorian") != 0 && std::strcmp(type, "iso8601") != 0)
        return nullptr;
    icu::UnicodeString pattern;
    fmt.toPattern(pattern);
    auto plain = PlainDatePattern::of(pattern, *fmt.getDateFormatSymbols());
    if (!plain)
        return nullptr;
    constexpr UDate firstProbe = 978307200005.0; // 2001-01-01, five milliseconds past midnight UTC
    constexpr UDate probeStep = (31 * 24 + 5) * 3600000.0 + 60000.0 * 7 + 1000.0 * 13 + 37.0;
    for (int i = 0; i < 14; ++i) {
        const UDate probe = firstProbe + i * probeStep;
        const auto values = PlainDatePattern::fieldsAt(probe, fmt.getTimeZone());
        icu::UnicodeString formatted;
        fmt.format(probe, formatted);
        if (!values || fromIcu(formatted) != plain->write(*values))
            return nullptr;
    }
    return std::make_shared<const PlainDatePattern>(std::move(*plain));
}

std::optional<Instant> parseWithIcu(icu::SimpleDateFormat &fmt, const QString &text)
{
    icu::UnicodeString input = toIcu(text);
    normaliseSpaces(input);
    if (input.isEmpty())
        return std::nullopt;
    std::unique_ptr<icu::Calendar> cal(fmt.getCalendar()->clone());
    cal->clear();
    icu::ParsePosition pos(0);
    fmt.parse(input, *cal, pos);
    if (pos.getErrorIndex() >= 0 || pos.getIndex() != input.length())
        return std::nullopt;

    // Out-of-range fields ("02/30", "13:00" for hh) are refused by a strict copy; in GMT no
    // wall time is skipped, so only the field values are judged, never the zone's gaps.
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> check(cal->clone());
    check->adoptTimeZone(icu::TimeZone::getGMT()->clone());
    check->setLenient(false);
    check->getTime(status);
    if (U_FAILURE(status))
        return std::nullopt;

    const UDate t = cal->getTime(status);
    if (U_FAILURE(status) || !std::isfinite(t))
        return std::nullopt;
    icu::UnicodeString formatted;
    fmt.format(t, formatted);
    normaliseSpaces(formatted);
    if (whitespaceShape(formatted) != whitespaceShape(input))
        return std::nullopt;
    return Instant::fromUDate(t);
}

Setup makeSetup(Kind kind, const QString &text, const DateFormatter::Options &o)
{
    Setup setup;
    setup.kind = kind;
    setup.text = text;
    setup.locale = o.locale.isEmpty() ? DeviceEnvironment::current()->localeId : o.locale;
    setup.patternLocale = o.patternLocale;
    setup.calendar = o.calendar;
    setup.calendarLocale = o.calendarLocale;
    setup.zoneId = (o.timeZone ? *o.timeZone : TimeZone::device()).identifier();
    return setup;
}

/** Whether two texts are held in the same storage: then they are equal without reading them. */
bool sameStorage(const QString &a, const QString &b)
{
    return a.constData() == b.constData() && a.size() == b.size();
}

/**
 * The process's prototypes: the first set-ups it meets are kept until it ends (an app meets a few dozen),
 * later ones held by their formatters and dropped all at once when there are too many.
 */
struct PrototypeCache {
    static constexpr qsizetype capacity = 512;
    std::mutex mutex;
    QHash<QString, std::shared_ptr<DateFormatPrototype>> kept;
    QHash<QString, std::shared_ptr<DateFormatPrototype>> counted;
    quint64 nextSerial = 1;
};

PrototypeCache &dateFormatterPrototypes()
{
    // Never destroyed: formatters outliving the statics still point at their kept prototypes.
    static auto *cache = new PrototypeCache;
    return *cache;
}

/** The prototype of that set-up, made on first use. */
std::shared_ptr<DateFormatPrototype> prototypeFor(const Setup &setup)
{
    const QString key = setup.key();
    auto &cache = dateFormatterPrototypes();
    const auto known = [&]() -> std::shared_ptr<DateFormatPrototype> {
        if (const auto it = cache.kept.constFind(key); it != cache.kept.cend())
            return *it;
        if (const auto it = cache.counted.constFind(key); it != cache.counted.cend())
            return *it;
        return nullptr;
    };
    {
        std::lock_guard lock(cache.mutex);
        if (auto prototype = known())
            return prototype;
    }
    auto prototype = std::make_shared<DateFormatPrototype>();
    prototype->fmt = build(setup);
    if (prototype->fmt)
        prototype->plain = plainPatternOf(*prototype->fmt);
    prototype->localeId = setup.locale;
    prototype->zoneId = setup.zoneId;
    std::lock_guard lock(cache.mutex);
    if (auto built = known())
        return built; // built meanwhile by another thread
    prototype->serial = cache.nextSerial++;
    if (cache.kept.size() < PrototypeCache::capacity) {
        prototype->kept = true;
        cache.kept.insert(key, prototype);
        return prototype;
    }
    if (cache.counted.size() >= PrototypeCache::capacity)
        cache.counted.clear();
    cache.counted.insert(key, prototype);
    return prototype;
}

/** One of a thread's recent prototypes, with the options as its caller gave them. */
struct RecentPrototype {
    Kind kind = Kind::pattern;
    DateStyle dateStyle = DateStyle::none;
    DateStyle timeStyle = DateStyle::none;
    CalendarKind calendar = CalendarKind::localeDefault;
    QString text;
    QString locale;
    QString patternLocale;
    QString calendarLocale;
    std::optional<QString> zoneId;
    // Where the options leave the locale or the zone to the device, the environment they were read in.
    std::shared_ptr<const DeviceEnvironment> device;
    std::shared_ptr<DateFormatPrototype> prototype;

    /** Whether the options are those kept, in the very texts kept, and leave nothing to the device. */
    [[nodiscard]] bool heldAs(Kind k, const QString &t, DateStyle ds, DateStyle ts, const DateFormatOptions &o) const
    {
        return prototype && kind == k && dateStyle == ds && timeStyle == ts && calendar == o.calendar && !device
            && zoneId && o.timeZone && !o.locale.isEmpty() && sameStorage(text, t) && sameStorage(locale, o.locale)
            && sameStorage(patternLocale, o.patternLocale) && sameStorage(calendarLocale, o.calendarLocale)
            && sameStorage(*zoneId, o.timeZone->identifier());
    }

    [[nodiscard]] bool matches(Kind k, const QString &t, DateStyle ds, DateStyle ts, const DateFormatOptions &o,
        const std::shared_ptr<const DeviceEnvironment> &env) const
    {
        if (!prototype || kind != k || dateStyle != ds || timeStyle != ts || calendar != o.calendar || device != env
            || zoneId.has_value() != o.timeZone.has_value())
            return false;
        const QString &zone = o.timeZone ? o.timeZone->identifier() : text;
        const QString &kept = zoneId ? *zoneId : text;
        // Callers mostly keep their options: their texts are then the very ones kept here.
        if (sameStorage(text, t) && sameStorage(locale, o.locale) && sameStorage(patternLocale, o.patternLocale)
            && sameStorage(calendarLocale, o.calendarLocale) && sameStorage(kept, zone))
            return true;
        return text == t && locale == o.locale && patternLocale == o.patternLocale && calendarLocale == o.calendarLocale
            && kept == zone;
    }
};

/** A thread's most recent prototypes; one thread-local object, as each is reached through a call in a shared library. */
struct RecentPrototypes {
    std::array<RecentPrototype, 8> kept;
    std::size_t last = 0;
};

thread_local RecentPrototypes recentPrototypes;

/** The prototype for those options from the thread's recent ones, walked from the last; else the process's. */
[[gnu::noinline]] const std::shared_ptr<DateFormatPrototype> &recentOrNewPrototype(RecentPrototypes &recent, Kind kind,
    const QString &text, DateStyle dateStyle, DateStyle timeStyle, const DateFormatOptions &o)
{
    std::shared_ptr<const DeviceEnvironment> env;
    if (o.locale.isEmpty() || !o.timeZone)
        env = DeviceEnvironment::current();
    const std::size_t size = recent.kept.size();
    for (std::size_t i = 0; i < size; ++i) {
        const std::size_t at = (recent.last + i) % size;
        if (recent.kept[at].matches(kind, text, dateStyle, timeStyle, o, env)) {
            recent.last = at;
            return recent.kept[at].prototype;
        }
    }
    Setup setup = makeSetup(kind, text, o);
    setup.dateStyle = dateStyle;
    setup.timeStyle = timeStyle;
    auto prototype = prototypeFor(setup);
    recent.last = (recent.last + 1) % size;
    recent.kept[recent.last]
        = RecentPrototype{kind, dateStyle, timeStyle, o.calendar, text, o.locale, o.patternLocale, o.calendarLocale,
            o.timeZone ? std::optional(o.timeZone->identifier()) : std::nullopt, std::move(env), std::move(prototype)};
    return recent.kept[recent.last].prototype;
}

/**
 * The prototype for the options as a caller gives them, held by this thread until its next call.
 * Callers ask for a formatter per call, mostly with options they keep: the one asked for last, with the
 * very texts it keeps, is taken without a walk or a frame of its own; then each thread's few most recent
 * prototypes are found by the options' texts, without building the set-up's key; else the process's
 * cache is asked.
 */
const std::shared_ptr<DateFormatPrototype> &prototypeFor(
    Kind kind, const QString &text, DateStyle dateStyle, DateStyle timeStyle, const DateFormatOptions &o)
{
    RecentPrototypes &recent = recentPrototypes;
    if (const RecentPrototype &last = recent.kept[recent.last]; last.heldAs(kind, text, dateStyle, timeStyle, o))
        return last.prototype;
    return recentOrNewPrototype(recent, kind, text, dateStyle, timeStyle, o);
}

} // namespace

DateFormatter::DateFormatter(std::unique_ptr<Impl> impl) : d(std::move(impl))
{
}

DateFormatter DateFormatter::make(
    int kind, const QString &text, DateStyle dateStyle, DateStyle timeStyle, const Options &options)
{
    return DateFormatter(Impl::unchanged(prototypeFor(Kind(kind), text, dateStyle, timeStyle, options)));
}

DateFormatter DateFormatter::withPattern(const QString &pattern, const Options &options)
{
    return make(int(Kind::pattern), pattern, DateStyle::none, DateStyle::none, options);
}

DateFormatter DateFormatter::withSkeleton(const QString &skeleton, const Options &options)
{
    return make(int(Kind::skeleton), skeleton, DateStyle::none, DateStyle::none, options);
}

DateFormatter DateFormatter::withStyles(DateStyle dateStyle, DateStyle timeStyle, const Options &options)
{
    return make(int(Kind::styles), {}, dateStyle, timeStyle, options);
}

DateFormatter::DateFormatter(const DateFormatter &other)
{
    if (!other.d->changed) {
        if (other.d->shared) {
            d.reset(other.d.get());
            return;
        }
        d = std::make_unique<Impl>();
        d->prototype = other.d->prototype;
        d->counted = other.d->counted;
        return;
    }
    d = std::make_unique<Impl>();
    auto copy = std::make_unique<ChangedDateFormat>();
    const auto lock = other.d->lock();
    const ChangedDateFormat &theirs = *other.d->changed;
    if (theirs.work.fmt)
        copy->work.fmt.reset(theirs.work.fmt->clone());
    copy->plain = theirs.plain;
    copy->localeId = theirs.localeId;
    copy->zoneId = theirs.zoneId;
    d->changed = std::move(copy);
}

DateFormatter &DateFormatter::operator=(const DateFormatter &other)
{
    if (this != &other) {
        DateFormatter copy(other);
        std::swap(d, copy.d);
    }
    return *this;
}

DateFormatter::DateFormatter(DateFormatter &&other) noexcept = default;
DateFormatter &DateFormatter::operator=(DateFormatter &&other) noexcept = default;
DateFormatter::~DateFormatter() = default;

QString DateFormatter::string(QDate day) const
{
    if (!day.isValid())
        return {};
    const Instant noonUtc
        = Instant::fromMilliseconds(double(QDateTime(day, QTime(12, 0), QTimeZone::utc()).toMSecsSinceEpoch()));
    return string(noonUtc.addingSeconds(-timeZone().secondsFromGMT(noonUtc)));
}

QString DateFormatter::string(Instant date) const
{
    if (!std::isfinite(date.secondsSince1970))
        return {};
    const auto lock = d->lock();
    WorkingFormat *work = d->working();
    if (!work)
        return {};
    const PlainDatePattern *plain = d->plain().get();
    if (plain && plainPatternsDirect.load(std::memory_order_relaxed) && work->gregorianScratch()) {
        const auto offset = work->offsets.offsetAt(date.toUDate(), work->fmt->getTimeZone());
        if (const auto values = offset ? PlainDatePattern::fieldsAt(date.toUDate(), *offset) : std::nullopt) {
            QString text = plain->write(*values);
            normaliseSpaces(text);
            return text;
        }
    }
    icu::UnicodeString out;
    work->fmt->format(date.toUDate(), out);
    normaliseSpaces(out);
    return fromIcu(out);
}

std::optional<Instant> DateFormatter::date(const QString &text) const
{
    const auto lock = d->lock();
    WorkingFormat *work = d->working();
    if (!work || text.isEmpty())
        return std::nullopt;
    // Plain texts set the same fields ICU's parser would and resolve them on the same
    // calendar, without its parse, range check on a copy and format-back.
    const PlainDatePattern *plain = d->plain().get();
    if (plain && plain->readable() && plainPatternsDirect.load(std::memory_order_relaxed)) {
        if (const auto values = plain->read(text)) {
            if (const auto instant = steadyInstant(*work, *plain, *values))
                return instant;
            if (icu::Calendar *cal = work->gregorianScratch()) {
                cal->clear();
                plain->apply(*values, *cal);
                UErrorCode status = U_ZERO_ERROR;
                const UDate t = cal->getTime(status);
                if (U_SUCCESS(status) && std::isfinite(t))
                    return Instant::fromUDate(t);
            }
        }
    }
    return parseWithIcu(*work->fmt, text);
}

QString DateFormatter::pattern() const
{
    const auto lock = d->lock();
    icu::SimpleDateFormat *fmt = d->formatter();
    if (!fmt)
        return {};
    icu::UnicodeString pattern;
    fmt->toPattern(pattern);
    return fromIcu(pattern);
}

QString DateFormatter::localeIdentifier() const
{
    return d->localeId();
}

TimeZone DateFormatter::timeZone() const
{
    const auto lock = d->lock();
    return TimeZone::named(d->zoneId()).value_or(TimeZone::fixedOffset(0));
}

void DateFormatter::setTimeZone(const TimeZone &zone)
{
    auto icuZone = createZone(zone.identifier());
    if (!icuZone)
        return;
    ChangedDateFormat &mine = Impl::change(d);
    std::lock_guard lock(mine.mutex);
    mine.zoneId = zone.identifier();
    if (icu::SimpleDateFormat *fmt = mine.work.fmt.get()) {
        mine.work.scratch.reset();
        mine.work.offsets.clear();
        fmt->adoptTimeZone(icuZone.release());
    }
}

Calendar DateFormatter::calendar() const
{
    const auto lock = d->lock();
    std::unique_ptr<icu::Calendar> cal;
    if (icu::SimpleDateFormat *fmt = d->formatter())
        cal.reset(fmt->getCalendar()->clone());
    else
        cal = createCalendar(CalendarType::gregorian, d->localeId(), d->zoneId());
    return CalendarAccess::wrap(std::move(cal), d->localeId());
}

void DateFormatter::setCalendar(const Calendar &calendar)
{
    auto cal = CalendarAccess::cloneIcu(calendar);
    applyWallTimeRules(*cal);
    const QString zoneId = calendar.timeZone().identifier();
    ChangedDateFormat &mine = Impl::change(d);
    std::lock_guard lock(mine.mutex);
    icu::SimpleDateFormat *fmt = mine.work.fmt.get();
    if (!fmt)
        return;
    mine.work.scratch.reset();
    mine.work.offsets.clear();
    fmt->adoptCalendar(cal.release());
    fmt->setCalendarLenient(true);
    mine.zoneId = zoneId;
}

void plain_dates::setDirect(bool on)
{
    plainPatternsDirect.store(on, std::memory_order_relaxed);
}

bool plain_dates::direct()
{
    return plainPatternsDirect.load(std::memory_order_relaxed);
}

bool plain_dates::writtenDirectly(const QString &pattern, const DateFormatOptions &options)
{
    return prototypeFor(makeSetup(Kind::pattern, pattern, options))->plain != nullptr;
}

bool plain_dates::readDirectly(const QString &pattern, const DateFormatOptions &options)
{
    const auto plain = prototypeFor(makeSetup(Kind::pattern, pattern, options))->plain;
    return plain && plain->readable();
}

} // namespace kv
