#include "dto/coding/json.h"

#include "dto/coding/keptparser_p.h"
#include "dto/coding/numbertext_p.h"
#include "dto/coding/parsebudget_p.h"
#include "dto/coding/stringcache_p.h"

#include <simdjson.h>

#include <sys/mman.h>

#if defined(__SANITIZE_ADDRESS__)
#define KV_JSON_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KV_JSON_ADDRESS_SANITIZER 1
#endif
#endif
#ifdef KV_JSON_ADDRESS_SANITIZER
#include <sanitizer/asan_interface.h>
#endif

#if defined(__SSE2__)
#include <emmintrin.h>
#elif defined(__ARM_NEON)
#include <arm_neon.h>
#endif

#include <QStringBuilder>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <limits>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

namespace kv::json {

using namespace Qt::StringLiterals;

namespace {

using Element = simdjson::dom::element;
using ArrayIt = simdjson::dom::array::iterator;
using ObjectIt = simdjson::dom::object::iterator;

static_assert(std::is_trivially_copyable_v<Element>);
static_assert(std::is_trivially_copyable_v<ArrayIt>);
static_assert(std::is_trivially_copyable_v<ObjectIt>);

struct ArrayState {
    ArrayIt current;
    ArrayIt end;
    bool valid;
};
struct ObjectState {
    ObjectIt current;
    ObjectIt end;
    bool valid;
};

QString fromUtf8(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

QString numberText(double v)
{
    return QString::fromStdString(detail::shortestText(v));
}

const char *foundName(Kind k)
{
    switch (k) {
    case Kind::null:
        return "null";
    case Kind::boolean:
        return "bool";
    case Kind::signedInteger:
    case Kind::unsignedInteger:
    case Kind::floating:
        return "number";
    case Kind::string:
        return "string";
    case Kind::array:
        return "array";
    case Kind::object:
        return "object";
    }
    return "value";
}

} // namespace

// Copies simdjson's small handles in and out of the opaque storage of the public types.
struct ValueAccess {
    static_assert(sizeof(Element) <= sizeof(Value::m_storage));
    static_assert(alignof(Element) <= alignof(void *));
    static_assert(sizeof(ArrayState) <= sizeof(ArrayCursor::m_storage));
    static_assert(alignof(ArrayState) <= alignof(void *));
    static_assert(sizeof(ObjectState) <= sizeof(ObjectCursor::m_storage));
    static_assert(alignof(ObjectState) <= alignof(void *));

    static Element get(const Value &v)
    {
        Element e;
        std::memcpy(static_cast<void *>(&e), v.m_storage, sizeof e);
        return e;
    }
    // Inlined: it runs once for every member a record reads.
    [[gnu::always_inline]] static inline void set(Value &v, const Element &e)
    {
        // Copied as the two words the element is made of: an element is built on the stack one word at a
        // time, and a single wide load of it would wait for both stores to retire.
        static_assert(sizeof(Element) == 2 * sizeof(std::uint64_t));
        const auto *words = reinterpret_cast<const unsigned char *>(&e);
        std::uint64_t word;
        std::memcpy(&word, words, sizeof word);
        std::memcpy(v.m_storage, &word, sizeof word);
        std::memcpy(&word, words + sizeof word, sizeof word);
        std::memcpy(v.m_storage + sizeof word, &word, sizeof word);
        switch (e.type()) {
        case simdjson::dom::element_type::ARRAY:
            v.m_kind = Kind::array;
            return;
        case simdjson::dom::element_type::OBJECT:
            v.m_kind = Kind::object;
            return;
        case simdjson::dom::element_type::INT64:
            v.m_kind = Kind::signedInteger;
            v.m_scalar.i = e.get_int64().value_unsafe();
            return;
        case simdjson::dom::element_type::UINT64:
            v.m_kind = Kind::unsignedInteger;
            v.m_scalar.u = e.get_uint64().value_unsafe();
            return;
        case simdjson::dom::element_type::DOUBLE:
            v.m_kind = Kind::floating;
            v.m_scalar.d = e.get_double().value_unsafe();
            return;
        case simdjson::dom::element_type::STRING: {
            const std::string_view text = e.get_string().value_unsafe();
            v.m_kind = Kind::string;
            v.m_scalar.s = text.data();
            v.m_length = std::uint32_t(text.size()); // the parser's strings are below 4 GB
            return;
        }
        case simdjson::dom::element_type::BOOL:
            v.m_kind = Kind::boolean;
            v.m_scalar.b = e.get_bool().value_unsafe();
            return;
        case simdjson::dom::element_type::NULL_VALUE:
            v.m_kind = Kind::null;
            return;
        }
        v.m_kind = Kind::null;
    }
    /** A default-constructed Value holds no element. */
    static bool isEmpty(const Value &v)
    {
        static constexpr unsigned char zero[sizeof(Value::m_storage)] = {};
        return std::memcmp(v.m_storage, zero, sizeof zero) == 0;
    }
    static ArrayState *array(ArrayCursor &c) { return reinterpret_cast<ArrayState *>(c.m_storage); }
    static ObjectState *object(ObjectCursor &c) { return reinterpret_cast<ObjectState *>(c.m_storage); }
};

// ---------------------------------------------------------------- errors

const char *errorKindName(ErrorKind kind)
{
    switch (kind) {
    case ErrorKind::keyNotFound:
        return "keyNotFound";
    case ErrorKind::valueNotFound:
        return "valueNotFound";
    case ErrorKind::typeMismatch:
        return "typeMismatch";
    case ErrorKind::dataCorrupted:
        return "dataCorrupted";
    }
    return "unknown";
}

DecodingError::DecodingError(ErrorKind kind, QList<PathComponent> codingPath, QString debugDescription)
    : m_kind(kind), m_path(std::move(codingPath)), m_description(std::move(debugDescription))
{
    const QString path = pathString();
    QString text = QString::fromLatin1(errorKindName(m_kind));
    if (!path.isEmpty())
        text += u" at "_s + path;
    text += u": "_s + m_description;
    m_what = text.toUtf8();
}

QString DecodingError::pathString() const
{
    QString out;
    for (const auto &c : m_path) {
        if (c.isIndex()) {
            out += QLatin1Char('[') + QString::number(c.index) + QLatin1Char(']');
        } else {
            if (!out.isEmpty())
                out += QLatin1Char('.');
            out += c.key;
        }
    }
    return out;
}

const char *DecodingError::what() const noexcept
{
    return m_what.constData();
}

EncodingError::EncodingError(QString message) : m_what(message.toUtf8())
{
}

const char *EncodingError::what() const noexcept
{
    return m_what.constData();
}

// ---------------------------------------------------------------- values

std::size_t Value::arraySize() const
{
    return ValueAccess::get(*this).get_array().value_unsafe().size();
}

QByteArray Value::rawJson() const
{
    if (ValueAccess::isEmpty(*this))
        return QByteArrayLiteral("null");
    const std::string text = simdjson::minify(ValueAccess::get(*this));
    return QByteArray(text.data(), qsizetype(text.size()));
}

ArrayCursor::ArrayCursor(const Value &array)
{
    auto *s = ValueAccess::array(*this);
    s->valid = false;
    if (array.kind() != Kind::array)
        return;
    const auto a = ValueAccess::get(array).get_array().value_unsafe();
    s->current = a.begin();
    s->end = a.end();
    s->valid = true;
}

// Flattened for the same reason as gatherMembers().
[[gnu::flatten]] bool ArrayCursor::next(Value &element)
{
    auto *s = ValueAccess::array(*this);
    if (!s->valid || !(s->current != s->end))
        return false;
    ValueAccess::set(element, *s->current);
    ++s->current;
    return true;
}

ObjectCursor::ObjectCursor(const Value &object)
{
    auto *s = ValueAccess::object(*this);
    s->valid = false;
    if (object.kind() != Kind::object)
        return;
    const auto o = ValueAccess::get(object).get_object().value_unsafe();
    s->current = o.begin();
    s->end = o.end();
    s->valid = true;
}

[[gnu::flatten]] bool ObjectCursor::next(std::string_view &key, Value &value)
{
    auto *s = ValueAccess::object(*this);
    if (!s->valid || s->current == s->end)
        return false;
    key = s->current.key();
    ValueAccess::set(value, s->current.value());
    ++s->current;
    return true;
}

// ---------------------------------------------------------------- documents

namespace {

// Set once a thread's pool is destroyed, so that a document outliving it (a thread_local or static
// one) frees its parser instead of touching the pool.
thread_local bool t_poolGone = false;

/** Parsers are reused per thread; a small pool keeps a document valid while another one is parsed. */
class ParserPool {
public:
    ParserPool() = default;
    ParserPool(const ParserPool &) = delete;
    ParserPool &operator=(const ParserPool &) = delete;
    ~ParserPool() { t_poolGone = true; }

    static constexpr std::size_t keep = 4;
    // A parser holds buffers of about fifteen times the largest document it read, and the pages it touched
    // stay with the thread while it is kept: only parsers of everyday answers are kept.
    static constexpr std::size_t keepCapacity = std::size_t(1) << 20;

    std::unique_ptr<simdjson::dom::parser> acquire()
    {
        if (m_free.empty())
            return std::make_unique<simdjson::dom::parser>();
        auto p = std::move(m_free.back());
        m_free.pop_back();
        return p;
    }
    void release(std::unique_ptr<simdjson::dom::parser> p)
    {
        if (m_free.size() < keep && p->capacity() <= keepCapacity)
            m_free.push_back(std::move(p));
    }

private:
    std::vector<std::unique_ptr<simdjson::dom::parser>> m_free;
};

ParserPool &threadPool()
{
    thread_local ParserPool pool;
    return pool;
}

// A parser past what the pool keeps was new memory for every answer: the kernel handing out and clearing its
// pages, and the C library merging the previous answer's freed chunks for its large requests, took about an
// eighth of such a decode's time. Large answers come in bursts (sign-in's, a schedule's weeks), so the last
// large parser is kept, for any thread, until decoding has been idle a short while, and then freed. At its peak
// nothing more is held than without it: the next answer reads with it instead of new buffers, and one it is too
// small for gets a new parser only once it is gone. The parser of an answer past keepUpTo is never kept: its
// pages (about four times its answer) would stay beside the records read from it.
class KeptParser {
public:
    static constexpr std::size_t keepUpTo = std::size_t(8) << 20;

    /** The kept parser when it can read `size` bytes without growing; else none, the kept one freed first. */
    std::unique_ptr<simdjson::dom::parser> take(std::size_t size)
    {
        std::unique_ptr<simdjson::dom::parser> out;
        {
            const std::lock_guard lock(m_mutex);
            out = std::move(m_parser);
        }
        if (out && out->capacity() < size)
            out.reset();
        return out;
    }
    /** Keeps `parser` for the next answer when it is not too large and none is kept; else frees it. */
    void put(std::unique_ptr<simdjson::dom::parser> parser)
    {
        if (parser->capacity() > keepUpTo)
            return;
        const std::lock_guard lock(m_mutex);
        if (m_parser)
            return;
        m_parser = std::move(parser);
        if (!m_timer)
            m_timer = defaultTimer();
        m_timer->restart();
    }
    void release()
    {
        std::unique_ptr<simdjson::dom::parser> gone;
        const std::lock_guard lock(m_mutex);
        gone = std::move(m_parser);
    }
    std::size_t capacity()
    {
        const std::lock_guard lock(m_mutex);
        return m_parser ? m_parser->capacity() : 0;
    }
    std::unique_ptr<detail::KeptParserTimer> replaceTimer(std::unique_ptr<detail::KeptParserTimer> timer)
    {
        const std::lock_guard lock(m_mutex);
        std::swap(m_timer, timer);
        return timer;
    }

private:
    static std::unique_ptr<detail::KeptParserTimer> defaultTimer();

    std::mutex m_mutex;
    std::unique_ptr<simdjson::dom::parser> m_parser;
    std::unique_ptr<detail::KeptParserTimer> m_timer;
};

// Never destroyed: a document may be put back from a thread's or the process's last destructors.
KeptParser &keptParser()
{
    static KeptParser &kept = *new KeptParser;
    return kept;
}

// Waits out the idle time on a thread of its own: the decoding thread may run no event loop (a worker).
class WaitingKeptParserTimer final : public detail::KeptParserTimer {
public:
    static constexpr std::chrono::milliseconds idle{1000};

    WaitingKeptParserTimer() : m_thread([this] { run(); }) {}
    ~WaitingKeptParserTimer() override
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }
    WaitingKeptParserTimer(const WaitingKeptParserTimer &) = delete;
    WaitingKeptParserTimer &operator=(const WaitingKeptParserTimer &) = delete;

    void restart() override
    {
        {
            const std::lock_guard lock(m_mutex);
            m_deadline = std::chrono::steady_clock::now() + idle;
            m_armed = true;
        }
        m_wake.notify_one();
    }

private:
    void run()
    {
        std::unique_lock lock(m_mutex);
        while (!m_stop) {
            if (!m_armed) {
                m_wake.wait(lock);
                continue;
            }
            const auto deadline = m_deadline;
            m_wake.wait_until(lock, deadline);
            if (m_stop || !m_armed || std::chrono::steady_clock::now() < m_deadline)
                continue;
            m_armed = false;
            // Released without this lock: the keeper restarts the timer while it holds its own.
            lock.unlock();
            detail::releaseKeptParser();
            lock.lock();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::chrono::steady_clock::time_point m_deadline;
    bool m_armed = false;
    bool m_stop = false;
    std::thread m_thread; // last, so that it starts once the rest is made
};

std::unique_ptr<detail::KeptParserTimer> KeptParser::defaultTimer()
{
    return std::make_unique<WaitingKeptParserTimer>();
}

// An integer past the 64-bit range fails the parser's number check, and with it the whole answer. Such an
// integer is written again as a decimal, so that it reads as a double: a number field takes it, and an
// integer field fails with its own name instead of the whole answer. Nothing is copied unless one is found.
bool fitsSixtyFourBits(std::string_view digits, bool negative)
{
    constexpr std::string_view largestUnsigned = "18446744073709551615";
    constexpr std::string_view smallestSigned = "9223372036854775808";
    const std::string_view limit = negative ? smallestSigned : largestUnsigned;
    return digits.size() < limit.size() || (digits.size() == limit.size() && digits <= limit);
}

std::optional<std::string> widenedOversizedIntegers(QByteArrayView json)
{
    std::string out;
    bool changed = false;
    std::size_t copied = 0;
    const std::string_view text(json.data(), std::size_t(json.size()));
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
            continue;
        }
        if (c != '-' && (c < '0' || c > '9'))
            continue;
        std::size_t end = i;
        while (end < text.size()
            && (text[end] == '-' || text[end] == '+' || text[end] == '.' || text[end] == 'e' || text[end] == 'E'
                || (text[end] >= '0' && text[end] <= '9')))
            ++end;
        const std::string_view token = text.substr(i, end - i);
        const bool negative = token.front() == '-';
        const std::string_view digits = token.substr(negative ? 1 : 0);
        const bool integer = !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
        if (integer && !fitsSixtyFourBits(digits, negative)) {
            out.append(text.substr(copied, end - copied));
            out.append(".0");
            copied = end;
            changed = true;
        }
        i = end - 1;
    }
    if (!changed)
        return std::nullopt;
    out.append(text.substr(copied));
    return out;
}

// What the parser's document will hold in memory for `text`, counted in one pass: its own copy of the text,
// four bytes of index per structural character and value, eight per word of its tape (two for a number
// and for a container) and the text of the strings.
std::size_t parseFootprint(std::string_view text)
{
    std::size_t structurals = 0;
    std::size_t words = 0;
    bool inString = false;
    bool inAtom = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
        case '"':
            inString = true;
            inAtom = false;
            ++structurals;
            ++words;
            break;
        case '{':
        case '[':
            inAtom = false;
            ++structurals;
            words += 2;
            break;
        case '}':
        case ']':
        case ',':
        case ':':
            inAtom = false;
            ++structurals;
            break;
        case ' ':
        case '\t':
        case '\n':
        case '\r':
            inAtom = false;
            break;
        default:
            if (!inAtom) { // a number, true, false or null
                inAtom = true;
                ++structurals;
                words += 2;
            }
        }
    }
    return 2 * text.size() + 4 * structurals + 8 * words;
}

// A bound on parseFootprint() that needs no string tracking, so that it runs sixteen bytes at a time and
// costs a fraction of the parse: every quote counts (two of them open at most one string), structural
// characters inside strings count as well, and a scalar starts at every byte other than a quote or a
// structural character that does not follow a printable byte of that kind.
struct FootprintCounts {
    std::size_t quotes = 0;
    std::size_t structurals = 0;
    std::size_t opens = 0;
    std::size_t scalars = 0;
};

bool isOpenByte(unsigned char c)
{
    return (c | 0x20u) == '{'; // '{' or '['
}
bool isStructuralByte(unsigned char c)
{
    return isOpenByte(c) || (c | 0x20u) == '}' || c == ',' || c == ':';
}
bool continuesScalar(unsigned char c)
{
    return c > 0x20 && c != '"' && !isStructuralByte(c);
}

void countByte(FootprintCounts &counts, unsigned char c, bool afterScalarByte)
{
    counts.quotes += c == '"';
    counts.structurals += isStructuralByte(c);
    counts.opens += isOpenByte(c);
    counts.scalars += c != '"' && !isStructuralByte(c) && !afterScalarByte;
}

// A block of bytes as one value; the compiler's vector extension maps it onto the target's vector unit.
// The bound is counted sixteen bytes at a time on the baseline processor and thirty-two at a time where
// the processor has AVX2 (chosen once, at run time): the same code, built twice.
// (Spelled out per width: the compiler drops the vector size from an alias template's dependent width.)
// Blocks are passed by reference only: a wide vector passed by value outside of AVX code changes the ABI.
template <int W> struct BytesOf;
template <> struct BytesOf<16> {
    using type = unsigned char __attribute__((vector_size(16)));
};
template <> struct BytesOf<32> {
    using type = unsigned char __attribute__((vector_size(32)));
};
template <int W> using Bytes = typename BytesOf<W>::type;

// `out` gets the last lane of `previous` followed by the first W - 1 of `current`. Sixteen lanes are
// shifted with the baseline's own byte shifts: its vector unit has no byte shuffle, and the compiler
// would move the lanes one by one through memory.
template <int W, std::size_t... I>
[[gnu::always_inline]] inline void shiftIn(
    Bytes<W> &out, const Bytes<W> &previous, const Bytes<W> &current, std::index_sequence<I...>)
{
#if defined(__SSE2__)
    if constexpr (W == 16) {
        __m128i p;
        __m128i c;
        std::memcpy(&p, &previous, sizeof p);
        std::memcpy(&c, &current, sizeof c);
        const __m128i shifted = _mm_or_si128(_mm_slli_si128(c, 1), _mm_srli_si128(p, 15));
        std::memcpy(&out, &shifted, sizeof out);
        return;
    }
#elif defined(__ARM_NEON)
    if constexpr (W == 16) {
        uint8x16_t p;
        uint8x16_t c;
        std::memcpy(&p, &previous, sizeof p);
        std::memcpy(&c, &current, sizeof c);
        const uint8x16_t shifted = vextq_u8(p, c, 15);
        std::memcpy(&out, &shifted, sizeof out);
        return;
    }
#endif
    out = __builtin_shufflevector(previous, current, (W - 1 + int(I))...);
}
template <int W> [[gnu::always_inline]] inline std::size_t laneSum(const Bytes<W> &v)
{
    std::size_t sum = 0;
    for (int i = 0; i < W; ++i)
        sum += v[i];
    return sum;
}

// Counts whole blocks from `i` on, for as long as a block fits; `i` is left at the first byte not counted.
// Lanes where the byte before does not go on with a scalar come from the previous block's own lanes, shifted
// in by one: each byte is looked at once. The last lane carries into the next block. Kept as the bytes that
// end a scalar rather than those that go on with one, which saves the vector unit two inversions a block.
template <int W>
[[gnu::always_inline]] inline void countBlocks(
    const unsigned char *p, std::size_t n, std::size_t &i, FootprintCounts &counts, bool firstEndsScalar)
{
    const Bytes<W> zero{};
    const Bytes<W> blank = zero + 0x20;
    Bytes<W> endsScalar = firstEndsScalar ? zero + 0xff : zero;
    while (i + W <= n) {
        // Lanes count down from zero by one per hit (a hit is all ones): at most 255 rounds per byte lane.
        Bytes<W> quotes{};
        Bytes<W> structurals{};
        Bytes<W> opens{};
        Bytes<W> scalars{};
        for (int round = 0; round < 255 && i + W <= n; ++round, i += W) {
            Bytes<W> c;
            std::memcpy(&c, p + i, sizeof c);
            // Lanes of all ones where the byte is a quote, a structural character, an opening one.
            const Bytes<W> folded = c | blank;
            const Bytes<W> open = Bytes<W>(folded == zero + '{');
            const Bytes<W> quote = Bytes<W>(c == zero + '"');
            const Bytes<W> structural
                = open | Bytes<W>(folded == zero + '}') | Bytes<W>(c == zero + ',') | Bytes<W>(c == zero + ':');
            const Bytes<W> quoteOrStructural = quote | structural;
            // A blank or a control byte ends a scalar as a quote or a structural character does.
            const Bytes<W> current = quoteOrStructural | Bytes<W>(c <= blank);
            Bytes<W> afterScalarEnd;
            shiftIn<W>(afterScalarEnd, endsScalar, current, std::make_index_sequence<W>());
            endsScalar = current;
            quotes -= quote;
            structurals -= structural;
            opens -= open;
            scalars -= afterScalarEnd & ~quoteOrStructural;
        }
        counts.quotes += laneSum<W>(quotes);
        counts.structurals += laneSum<W>(structurals);
        counts.opens += laneSum<W>(opens);
        counts.scalars += laneSum<W>(scalars);
    }
}

std::size_t boundOf(const unsigned char *p, std::size_t n, FootprintCounts counts, std::size_t i)
{
    for (; i < n; ++i)
        countByte(counts, p[i], continuesScalar(p[i - 1]));
    const std::size_t strings = (counts.quotes + 1) / 2;
    return 2 * n + 4 * (strings + counts.structurals + counts.scalars)
        + 8 * (strings + 2 * counts.opens + 2 * counts.scalars);
}

std::size_t parseFootprintBoundBaseline(const unsigned char *p, std::size_t n)
{
    FootprintCounts counts;
    countByte(counts, p[0], false);
    std::size_t i = 1;
    countBlocks<16>(p, n, i, counts, !continuesScalar(p[0]));
    return boundOf(p, n, counts, i);
}

#if defined(__x86_64__) && defined(__GNUC__)
#define KV_JSON_WIDE_BOUND 1
[[gnu::target("avx2")]] std::size_t parseFootprintBoundWide(const unsigned char *p, std::size_t n)
{
    FootprintCounts counts;
    countByte(counts, p[0], false);
    std::size_t i = 1;
    countBlocks<32>(p, n, i, counts, !continuesScalar(p[0]));
    return boundOf(p, n, counts, i);
}
#endif

bool wideBoundAvailable()
{
#ifdef KV_JSON_WIDE_BOUND
    static const bool available = __builtin_cpu_supports("avx2");
    return available;
#else
    return false;
#endif
}

std::size_t parseFootprintBound(std::string_view text, bool wide)
{
    const auto *p = reinterpret_cast<const unsigned char *>(text.data());
    const std::size_t n = text.size();
    if (n == 0)
        return 0;
#ifdef KV_JSON_WIDE_BOUND
    if (wide && wideBoundAvailable())
        return parseFootprintBoundWide(p, n);
#else
    (void)wide;
#endif
    return parseFootprintBoundBaseline(p, n);
}

// Everyday answers are read whatever their shape; a large one may cost at most this many times its size,
// so that an answer of tiny values cannot make the parse cost an order of magnitude more than its text.
constexpr std::size_t parseBudgetFloor = std::size_t(1) << 20;
constexpr std::size_t parseBudgetFactor = 8;

bool overParseBudget(std::string_view text)
{
    const std::size_t limit = parseBudgetFactor * text.size();
    // The exact count only when the cheap bound does not clear the answer.
    return text.size() > parseBudgetFloor && parseFootprintBound(text, true) > limit && parseFootprint(text) > limit;
}

// An answer past what the pool keeps is parsed into new memory, which the kernel hands out a page at a
// time: a fault for every 4 KB the parse writes took a fifth of such a document's time. Where the system
// has large pages, asking for them cuts that to one fault per 2 MB. Only a buffer of its own mapping is
// advised: the C library maps anything of 32 MB or more by itself, while smaller ones may lie in the
// heap, whose other uses should keep small pages.
void adviseLargePages(const void *start, std::size_t bytes)
{
#ifdef MADV_HUGEPAGE
    constexpr std::size_t ownMapping = std::size_t(32) << 20;
    if (bytes < ownMapping)
        return;
    constexpr std::uintptr_t large = std::uintptr_t(2) << 20;
    const auto from = (reinterpret_cast<std::uintptr_t>(start) + large - 1) & ~(large - 1);
    const auto to = (reinterpret_cast<std::uintptr_t>(start) + bytes) & ~(large - 1);
    // Advice only: where large pages are refused, the pages come as before.
    if (to > from)
        (void)madvise(reinterpret_cast<void *>(from), to - from, MADV_HUGEPAGE);
#else
    (void)start;
    (void)bytes;
#endif
}

// The parser reads up to SIMDJSON_PADDING bytes past the text, whatever they hold, so it copies any text
// it is not told has them. Bytes in the same page as the text's last byte can always be read: such a text
// (all but one in sixty-four) is parsed where it lies, without the copy and the memory it takes, which
// for a large answer is new pages every time. The address sanitizer is asked as well, so that its builds
// read only bytes it knows are part of the allocation (a QByteArray's room to grow).
bool paddingReadable(QByteArrayView json)
{
    constexpr std::uintptr_t smallestPage = 4096;
    const auto last = reinterpret_cast<std::uintptr_t>(json.data()) + std::uintptr_t(json.size()) - 1;
    if (last / smallestPage != (last + simdjson::SIMDJSON_PADDING) / smallestPage)
        return false;
#ifdef KV_JSON_ADDRESS_SANITIZER
    return __asan_region_is_poisoned(const_cast<char *>(json.data() + json.size()), simdjson::SIMDJSON_PADDING)
        == nullptr;
#else
    return true;
#endif
}

simdjson::simdjson_result<Element> parseText(simdjson::dom::parser &parser, QByteArrayView json)
{
    return parser.parse(json.data(), std::size_t(json.size()), !paddingReadable(json));
}

simdjson::simdjson_result<Element> parseLarge(simdjson::dom::parser &parser, QByteArrayView json)
{
    const auto size = std::size_t(json.size());
    // The document's tape and string buffers are made here, with the sizes the parser would give them, so
    // that they are advised before anything touches them; a failure is left to the parse, which reports
    // it. The parser's index is left to the parse: made here as well, it left about 30 MB in the heap
    // after the parse-memory benchmark's 30 MB answer had been read.
    if (parser.doc.capacity() < size && parser.doc.allocate(size) == simdjson::SUCCESS) {
        adviseLargePages(parser.doc.tape.get(), (size + 3) * sizeof(std::uint64_t));
        adviseLargePages(parser.doc.string_buf.get(), 5 * size / 3);
    }
    return parseText(parser, json);
}

// What parseFootprint() counts, read off the parser's index of a text whose first stage has run: the index
// holds every structural character and the first byte of every string and scalar, which is all it counts.
// The index alone bounds it (at most two words of tape per entry), which clears every everyday answer; the
// entries are looked at one by one only when it does not.
std::size_t footprintFromIndex(const simdjson::internal::dom_parser_implementation &impl, const std::uint8_t *text,
    std::size_t size, std::size_t limit)
{
    const std::size_t entries = impl.n_structural_indexes;
    const std::size_t bound = 2 * size + 4 * entries + 16 * entries;
    if (bound <= limit)
        return bound;
    std::size_t words = 0;
    for (std::size_t k = 0; k < entries; ++k) {
        switch (text[impl.structural_indexes[k]]) {
        case '"':
            words += 1;
            break;
        case '}':
        case ']':
        case ',':
        case ':':
            break;
        default: // an opening one, a number, true, false or null
            words += 2;
        }
    }
    return 2 * size + 4 * entries + 8 * words;
}

enum class BudgetedParse { parsed, overBudget, failed };

// A parser kept from an earlier answer already holds the memory its first stage writes, and that stage
// writes at most four bytes of index per byte of text, well within the budget: the text is checked
// against its budget from that index, between the two stages, instead of by a walk of its own before the
// parse. Only a text parsed where it lies goes this way (the parser would otherwise copy it first); any
// other, or a parser that would have to grow, is left to the caller's check and parse.
std::optional<BudgetedParse> parseKeptWithinBudget(
    simdjson::dom::parser &parser, QByteArrayView json, simdjson::simdjson_result<Element> &result)
{
    const auto size = std::size_t(json.size());
    if (size <= parseBudgetFloor || !parser.implementation || parser.capacity() < size || parser.doc.capacity() < size
        || !paddingReadable(json))
        return std::nullopt;
    const auto *text = reinterpret_cast<const std::uint8_t *>(json.data());
    auto &impl = *parser.implementation;
    if (impl.stage1(text, size, simdjson::stage1_mode::regular) != simdjson::SUCCESS)
        return BudgetedParse::failed;
    const std::size_t limit = parseBudgetFactor * size;
    if (footprintFromIndex(impl, text, size, limit) > limit)
        return BudgetedParse::overBudget;
    if (const auto error = impl.stage2(parser.doc); error != simdjson::SUCCESS)
        result = error;
    else
        result = parser.doc.root();
    return BudgetedParse::parsed;
}

} // namespace

struct Document::Impl {
    std::unique_ptr<simdjson::dom::parser> parser;
    Value root;
    ~Impl()
    {
        if (!parser)
            return;
        if (parser->capacity() > ParserPool::keepCapacity)
            keptParser().put(std::move(parser));
        else if (!t_poolGone)
            threadPool().release(std::move(parser));
    }
};

Document::Document(QByteArrayView json) : m_impl(std::make_unique<Impl>())
{
    auto invalid = [] { return DecodingError(ErrorKind::dataCorrupted, {}, u"The given data was not valid JSON."_s); };
    if (json.isEmpty())
        throw invalid();
    const auto size = std::size_t(json.size());
    auto overBudget = [] {
        return DecodingError(ErrorKind::dataCorrupted, {},
            u"The given data holds too many values for its size to be read within its memory budget."_s);
    };
    const bool large = size > ParserPool::keepCapacity;
    if (large)
        m_impl->parser = keptParser().take(size);
    simdjson::simdjson_result<Element> result{simdjson::UNINITIALIZED};
    const auto kept = m_impl->parser ? parseKeptWithinBudget(*m_impl->parser, json, result) : std::nullopt;
    if (kept == BudgetedParse::overBudget)
        throw overBudget();
    // A text the first stage refused is reported as the check before the parse would have reported it.
    if (!kept || kept == BudgetedParse::failed) {
        if (overParseBudget({json.data(), size}))
            throw overBudget();
    }
    if (kept == BudgetedParse::failed)
        throw invalid();
    if (!kept) {
        if (!m_impl->parser)
            m_impl->parser = t_poolGone || large ? std::make_unique<simdjson::dom::parser>() : threadPool().acquire();
        result = large ? parseLarge(*m_impl->parser, json) : parseText(*m_impl->parser, json);
    }
    if (result.error() == simdjson::NUMBER_ERROR) {
        if (const auto widened = widenedOversizedIntegers(json))
            result = m_impl->parser->parse(widened->data(), widened->size(), true);
    }
    if (result.error() != simdjson::SUCCESS)
        throw invalid();
    ValueAccess::set(m_impl->root, result.value_unsafe());
    detail::newDocumentForTexts();
}

Document::~Document() = default;
Document::Document(Document &&) noexcept = default;
Document &Document::operator=(Document &&) noexcept = default;

const Value &Document::root() const
{
    return m_impl->root;
}

namespace detail {

KeptParserTimer::~KeptParserTimer() = default;

std::unique_ptr<KeptParserTimer> replaceKeptParserTimer(std::unique_ptr<KeptParserTimer> timer)
{
    return keptParser().replaceTimer(std::move(timer));
}

void releaseKeptParser()
{
    keptParser().release();
}

std::size_t keptParserCapacity()
{
    return keptParser().capacity();
}

std::size_t parseFootprintOf(std::string_view text)
{
    return parseFootprint(text);
}

std::size_t parseFootprintBoundOf(std::string_view text, ProcessorLevel level)
{
    return parseFootprintBound(text, level == ProcessorLevel::wide);
}

bool wideProcessorLevelAvailable()
{
    return wideBoundAvailable();
}

} // namespace detail

// ---------------------------------------------------------------- decoder

QList<PathComponent> Decoder::codingPath() const
{
    QList<PathComponent> out;
    out.reserve(qsizetype(m_path.size()));
    for (const auto &s : m_path) {
        const int index = s.currentIndex ? *s.currentIndex : s.index;
        out.push_back(
            index >= 0 ? PathComponent{{}, index} : PathComponent{fromUtf8(s.current ? **s.current : s.key), -1});
    }
    return out;
}

void Decoder::fail(ErrorKind kind, const QString &description) const
{
    throw DecodingError(kind, codingPath(), description);
}

void Decoder::typeMismatch(std::string_view expected, const Value &v) const
{
    const Kind k = v.kind();
    if (k == Kind::null)
        fail(ErrorKind::valueNotFound, u"Expected "_s + fromUtf8(expected) + u" value but found null instead."_s);
    fail(ErrorKind::typeMismatch,
        u"Expected "_s + fromUtf8(expected) + u" but found "_s + QLatin1String(foundName(k)) + u" instead."_s);
}

void Decoder::keyNotFound(std::string_view key) const
{
    fail(ErrorKind::keyNotFound, u"No value associated with key \""_s + fromUtf8(key) + u"\"."_s);
}

void Decoder::dataCorrupted(const QString &description) const
{
    fail(ErrorKind::dataCorrupted, description);
}

std::size_t Decoder::budgetFor(std::size_t documentBytes)
{
    // Answers decode into a few times their own size; sixteen times leaves room for sparse records.
    constexpr std::size_t factor = 16;
    if (documentBytes > (std::numeric_limits<std::size_t>::max() - minimumBudget) / factor)
        return std::numeric_limits<std::size_t>::max();
    return std::max(minimumBudget, documentBytes * factor);
}

void Decoder::overBudget()
{
    m_exhausted = true;
    dataCorrupted(u"The data is too large to decode: it would take more than "_s + QString::number(m_budget >> 20)
        + u" MB of memory."_s);
}

namespace detail {

void rethrowAsDecodingError()
{
    try {
        throw;
    } catch (const DecodingError &) {
        throw;
    } catch (const std::bad_alloc &) {
        throw DecodingError(ErrorKind::dataCorrupted, {}, u"The data is too large to decode."_s);
    } catch (const std::exception &e) {
        throw DecodingError(
            ErrorKind::dataCorrupted, {}, u"The data could not be decoded: "_s + QString::fromUtf8(e.what()));
    } catch (...) {
        throw DecodingError(ErrorKind::dataCorrupted, {}, u"The data could not be decoded."_s);
    }
}

} // namespace detail

namespace {

[[noreturn]] void doesNotFit(const Decoder &d, const QString &number, const char *typeName)
{
    d.dataCorrupted(u"Parsed JSON number <"_s + number + u"> does not fit in "_s + QLatin1String(typeName) + u"."_s);
}

// The kit-wide reading of a JSON number into a signed integer type: integers exactly, numbers written
// with a fraction or exponent when their value is integral and in range.
std::int64_t readSigned(const Decoder &d, const Value &v, std::int64_t min, std::int64_t max, const char *typeName)
{
    switch (v.kind()) {
    case Kind::signedInteger: {
        const std::int64_t i = v.int64Value();
        if (i < min || i > max)
            doesNotFit(d, QString::number(i), typeName);
        return i;
    }
    case Kind::unsignedInteger:
        doesNotFit(d, QString::number(v.uint64Value()), typeName);
    case Kind::floating: {
        const double x = v.doubleValue();
        // -2^63 is exact as a double; 2^63 is the first value past the range.
        if (x != std::trunc(x) || x < double(min) || x >= -double(std::numeric_limits<std::int64_t>::min())
            || (max < std::numeric_limits<std::int64_t>::max() && x > double(max)))
            doesNotFit(d, numberText(x), typeName);
        return std::int64_t(x);
    }
    default:
        d.typeMismatch(typeName, v);
    }
}

} // namespace

std::int64_t Decoder::readInt64Slow(const Value &v) const
{
    return readSigned(
        *this, v, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(), "Int64");
}

std::int32_t Decoder::readInt32Slow(const Value &v) const
{
    return std::int32_t(readSigned(
        *this, v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(), "Int32"));
}

std::uint64_t Decoder::readUInt64(const Value &v) const
{
    switch (v.kind()) {
    case Kind::signedInteger: {
        const std::int64_t i = v.int64Value();
        if (i < 0)
            doesNotFit(*this, QString::number(i), "UInt64");
        return std::uint64_t(i);
    }
    case Kind::unsignedInteger:
        return v.uint64Value();
    case Kind::floating: {
        const double x = v.doubleValue();
        if (x != std::trunc(x) || x < 0 || x >= 18446744073709551616.0)
            doesNotFit(*this, numberText(x), "UInt64");
        return std::uint64_t(x);
    }
    default:
        typeMismatch("UInt64", v);
    }
}

float Decoder::readFloat(const Value &v) const
{
    if (!v.isNumber())
        typeMismatch("Float", v);
    const double x = v.doubleValue();
    if (!detail::fitsFloat(x))
        doesNotFit(*this, numberText(x), "Float");
    return float(x);
}

// ---------------------------------------------------------------- records

namespace detail {

/** Open-addressing table from JSON key to field position, built once per field table. */
struct KeyIndex {
    static constexpr std::uint32_t none = std::numeric_limits<std::uint32_t>::max();

    std::vector<std::string_view> keys; // by field position; a local field has no key
    std::vector<std::uint32_t> sameKey; // by field position: the next field reading the same key, or none
    std::vector<std::string_view> firstKeys; // as keys, but only on the first field reading each key
    std::vector<std::uint32_t> slots; // field position, or none
    std::size_t mask = 0;

    std::vector<std::uint32_t> nextKeyed; // by field position: the next position that reads a key of its own
    std::uint32_t firstKeyed = 0;

    static std::size_t hash(std::string_view key) { return std::size_t(shortHash(key)); }

    [[nodiscard]] std::uint32_t find(std::string_view key) const
    {
        for (std::size_t i = hash(key) & mask;; i = (i + 1) & mask) {
            const std::uint32_t f = slots[i];
            if (f == none || sameBytes(keys[f], key))
                return f;
        }
    }
};

std::shared_ptr<const KeyIndex> buildKeyIndex(const std::vector<std::string_view> &keys)
{
    auto index = std::make_shared<KeyIndex>();
    index->keys = keys;
    index->sameKey.assign(keys.size(), KeyIndex::none);
    index->firstKeys = keys;
    std::size_t size = 8;
    while (size < keys.size() * 2 + 1)
        size *= 2;
    index->slots.assign(size, KeyIndex::none);
    index->mask = size - 1;
    for (std::uint32_t f = 0; f < keys.size(); ++f) {
        const std::string_view key = keys[f];
        if (key.data() == nullptr) // local field
            continue;
        std::size_t i = KeyIndex::hash(key) & index->mask;
        while (index->slots[i] != KeyIndex::none && keys[index->slots[i]] != key)
            i = (i + 1) & index->mask;
        if (index->slots[i] == KeyIndex::none) {
            index->slots[i] = f;
        } else {
            // Two fields may read the same key: chain them from the first.
            std::uint32_t last = index->slots[i];
            while (index->sameKey[last] != KeyIndex::none)
                last = index->sameKey[last];
            index->sameKey[last] = f;
            index->firstKeys[f] = {};
        }
    }
    // Where the next member is expected once a field matched: the following field with a key of its
    // own, skipping local fields and the repeats of a key.
    index->nextKeyed.assign(keys.size() + 1, std::uint32_t(keys.size()));
    for (std::size_t f = keys.size(); f-- > 0;)
        index->nextKeyed[f] = index->firstKeys[f].data() != nullptr ? std::uint32_t(f) : index->nextKeyed[f + 1];
    index->firstKeyed = index->nextKeyed[0];
    for (std::size_t f = 0; f < keys.size(); ++f)
        index->nextKeyed[f] = index->nextKeyed[f + 1];
    return index;
}

// Flattened: the parser's typed reads of each value, left out of line by the compiler, cost a call per member.
[[gnu::flatten]] void gatherMembers(
    const Value &object, const KeyIndex &index, Value *slots, bool *present, std::size_t count, Decoder &d)
{
    d.expectObject(object);
    const auto o = ValueAccess::get(object).get_object().value_unsafe();
    // Servers mostly send keys in table order: try the field after the last match before hashing.
    std::size_t expected = index.firstKeyed;
    const std::size_t n = std::min(count, index.keys.size());
    for (auto it = o.begin(), end = o.end(); it != end; ++it) {
        const std::string_view key = it.key();
        // Keys and texts are read in the order the parse wrote its string buffer, megabytes of it for a large
        // answer and out of the cache by then: the bytes half a kilobyte on are asked for ahead, so the next keys'
        // lengths are not each a wait. A prefetch is a hint that never faults, past the buffer's end too.
        __builtin_prefetch(key.data() + 512);
        std::size_t f;
        if (expected < n && sameBytes(index.firstKeys[expected], key)) {
            f = expected;
        } else {
            const std::uint32_t found = index.find(key);
            if (found == KeyIndex::none || found >= n)
                continue;
            f = found;
        }
        expected = index.nextKeyed[f];
        if (present[f]) // duplicate key: the first one wins
            continue;
        ValueAccess::set(slots[f], it.value());
        present[f] = true;
        // The other fields that read the same key, if any, take the same value.
        for (std::uint32_t g = index.sameKey[f]; g != KeyIndex::none && g < n; g = index.sameKey[g]) {
            slots[g] = slots[f];
            present[g] = true;
        }
    }
}

void missingKey(Decoder &d, std::string_view key)
{
    d.keyNotFound(key);
}

void badEnumText(Decoder &d, std::string_view typeName, std::string_view text)
{
    d.dataCorrupted(u"Cannot initialize "_s + fromUtf8(typeName) + u" from invalid String value "_s + fromUtf8(text));
}

void badEnumNumber(Decoder &d, std::string_view typeName, std::int64_t raw)
{
    d.dataCorrupted(
        u"Cannot initialize "_s + fromUtf8(typeName) + u" from invalid Int value "_s + QString::number(raw));
}

} // namespace detail

// ---------------------------------------------------------------- primitive codecs

void Codec<bool>::encode(const bool &v, Writer &w)
{
    w.boolean(v);
}
void Codec<bool>::describe(const bool &v, QString &out, bool)
{
    out += v ? u"true"_s : u"false"_s;
}

void Codec<std::int32_t>::encode(const std::int32_t &v, Writer &w)
{
    w.integer(v);
}
void Codec<std::int32_t>::describe(const std::int32_t &v, QString &out, bool)
{
    out += QString::number(v);
}

void Codec<std::int64_t>::encode(const std::int64_t &v, Writer &w)
{
    w.integer(v);
}
void Codec<std::int64_t>::describe(const std::int64_t &v, QString &out, bool)
{
    out += QString::number(v);
}

void Codec<std::uint64_t>::encode(const std::uint64_t &v, Writer &w)
{
    w.unsignedInteger(v);
}
void Codec<std::uint64_t>::describe(const std::uint64_t &v, QString &out, bool)
{
    out += QString::number(v);
}

void Codec<double>::encode(const double &v, Writer &w)
{
    w.number(v);
}
void Codec<double>::describe(const double &v, QString &out, bool)
{
    describeDouble(v, out);
}

void Codec<float>::encode(const float &v, Writer &w)
{
    if (!std::isfinite(v))
        throw EncodingError(std::isnan(v) ? u"Unable to encode Float.nan directly in JSON."_s
                : v < 0                   ? u"Unable to encode -Float.infinity directly in JSON."_s
                                          : u"Unable to encode Float.infinity directly in JSON."_s);
    // Written from the float's own shortest form, so 0.1f stays "0.1" rather than its double expansion.
    char buf[32];
    const std::size_t length = detail::writeNumber(buf, sizeof buf, v);
    w.raw(QByteArrayView(buf, qsizetype(length)));
}
void Codec<float>::describe(const float &v, QString &out, bool)
{
    out += QString::fromStdString(detail::shortestText(v));
}

void Codec<QString>::encode(const QString &v, Writer &w)
{
    w.string(v);
}
void Codec<QString>::describe(const QString &v, QString &out, bool nested)
{
    describeString(v, out, nested);
}

void Codec<Instant>::encode(const Instant &v, Writer &w)
{
    w.number(v.secondsSinceReferenceDate());
}
void Codec<Instant>::describe(const Instant &v, QString &out, bool)
{
    describeInstant(v, out);
}

} // namespace kv::json
