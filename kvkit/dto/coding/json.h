#pragma once

// The kit's one JSON coding facade. Every server data type decodes, encodes and
// describes itself through a single field table; the rules (required, optional,
// tolerant, local; empty list differs from missing; one bad element fails the
// record; unknown keys ignored; keys written in table order, empty optionals left
// out) are written once, here and in json.cpp. Parsing runs on simdjson, which is
// included only by the .cpp files.

#include "foundation/instant.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QVarLengthArray>

#include <cstdint>
#include <cstring>
#include <exception>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace kv::json {

// ---------------------------------------------------------------- errors

enum class ErrorKind { keyNotFound, valueNotFound, typeMismatch, dataCorrupted };

/** One step of a coding path: a key, or an element index of an array. */
struct PathComponent {
    QString key;
    int index = -1; ///< >= 0 for an array element

    [[nodiscard]] bool isIndex() const { return index >= 0; }
    bool operator==(const PathComponent &) const = default;
};

/** A decoding failure: its kind, where it happened and why. */
class DecodingError : public std::exception {
public:
    DecodingError(ErrorKind kind, QList<PathComponent> codingPath, QString debugDescription);

    [[nodiscard]] ErrorKind kind() const { return m_kind; }
    [[nodiscard]] const QList<PathComponent> &codingPath() const { return m_path; }
    [[nodiscard]] const QString &debugDescription() const { return m_description; }
    /** The path as text: "trades[3].pickups[0].status"; empty at the top level. */
    [[nodiscard]] QString pathString() const;
    /** "typeMismatch at trades[3].status: Expected String but found number instead." */
    [[nodiscard]] const char *what() const noexcept override;

private:
    ErrorKind m_kind;
    QList<PathComponent> m_path;
    QString m_description;
    QByteArray m_what;
};

/** An encoding failure, for values JSON cannot hold (a not-a-number plain double). */
class EncodingError : public std::exception {
public:
    explicit EncodingError(QString message);
    [[nodiscard]] const char *what() const noexcept override;

private:
    QByteArray m_what;
};

[[nodiscard]] const char *errorKindName(ErrorKind kind);

// ---------------------------------------------------------------- reading

enum class Kind { null, boolean, signedInteger, unsignedInteger, floating, string, array, object };

/**
 * A read-only view of one value of a parsed document; valid while the document lives. Scalars are
 * read off the document once, when the value is handed out, so the reads below cost no call.
 */
class Value {
public:
    Value() = default;

    [[nodiscard]] Kind kind() const { return m_kind; }
    [[nodiscard]] bool isNull() const { return m_kind == Kind::null; }
    [[nodiscard]] bool isNumber() const
    {
        return m_kind == Kind::signedInteger || m_kind == Kind::unsignedInteger || m_kind == Kind::floating;
    }

    // Unchecked reads: call only after kind() said so.
    [[nodiscard]] bool boolValue() const { return m_scalar.b; }
    [[nodiscard]] std::int64_t int64Value() const { return m_scalar.i; }
    [[nodiscard]] std::uint64_t uint64Value() const { return m_scalar.u; }
    /** Any number kind, converted. */
    [[nodiscard]] double doubleValue() const
    {
        if (m_kind == Kind::signedInteger)
            return double(m_scalar.i);
        if (m_kind == Kind::unsignedInteger)
            return double(m_scalar.u);
        return m_scalar.d;
    }
    /** UTF-8, valid while the document lives. */
    [[nodiscard]] std::string_view stringView() const { return {m_scalar.s, m_length}; }
    [[nodiscard]] std::size_t arraySize() const;

    /** The raw JSON text of this value (for payloads kept as bytes). */
    [[nodiscard]] QByteArray rawJson() const;

private:
    friend struct ValueAccess;
    alignas(void *) unsigned char m_storage[16] = {}; // the parser's handle; all zero for no value
    union {
        std::int64_t i;
        std::uint64_t u;
        double d;
        bool b;
        const char *s;
    } m_scalar{.i = 0};
    std::uint32_t m_length = 0;
    Kind m_kind = Kind::null;
};

/** Walks the elements of an array value. */
class ArrayCursor {
public:
    explicit ArrayCursor(const Value &array);
    bool next(Value &element);

private:
    friend struct ValueAccess;
    alignas(void *) unsigned char m_storage[48] = {};
};

/** Walks the members of an object value in document order. */
class ObjectCursor {
public:
    explicit ObjectCursor(const Value &object);
    bool next(std::string_view &key, Value &value);

private:
    friend struct ValueAccess;
    alignas(void *) unsigned char m_storage[48] = {};
};

namespace detail {
/**
 * The text of a decoded JSON string. Short texts that repeat (dates, times, codes, position
 * names) share one copy per thread instead of one allocation each.
 */
[[nodiscard]] QString makeString(std::string_view utf8);
} // namespace detail

/** The state of one decode: the current coding path, and the error raisers that name it. */
class Decoder {
public:
    /** What a decode may take when nothing says otherwise: enough for any answer the server sends. */
    static constexpr std::size_t minimumBudget = std::size_t(32) << 20;

    /** `budgetBytes`: how much memory the records and lists made by this decode may take. */
    explicit Decoder(std::size_t budgetBytes = minimumBudget) : m_budget(budgetBytes) {}

    /**
     * The budget for a document of that size: a generous multiple of it, never below minimumBudget.
     * Real answers stay far below it; a short text that would fan out into millions of records does not.
     */
    [[nodiscard]] static std::size_t budgetFor(std::size_t documentBytes);

    class KeyScope {
    public:
        KeyScope(Decoder &d, std::string_view key) : m_d(d) { m_d.m_path.push_back({key, nullptr, -1, nullptr}); }
        /**
         * A step whose key is the one `*current` points at when the path is read: a loop over an object's fields
         * moves it on with one store of its own, leaving the path alone. `current` must outlive the scope.
         */
        KeyScope(Decoder &d, const std::string_view *const *current) : m_d(d)
        {
            m_d.m_path.push_back({{}, current, -1, nullptr});
        }
        ~KeyScope() { m_d.m_path.pop_back(); }
        KeyScope(const KeyScope &) = delete;
        KeyScope &operator=(const KeyScope &) = delete;

    private:
        Decoder &m_d;
    };
    class IndexScope {
    public:
        IndexScope(Decoder &d, int index) : m_d(d) { m_d.m_path.push_back({{}, nullptr, index, nullptr}); }
        /**
         * A step whose index is `*current` when the path is read: a loop over a list's elements counts it on,
         * leaving the path alone. `current` must outlive the scope.
         */
        IndexScope(Decoder &d, const int *current) : m_d(d) { m_d.m_path.push_back({{}, nullptr, -1, current}); }
        ~IndexScope() { m_d.m_path.pop_back(); }
        IndexScope(const IndexScope &) = delete;
        IndexScope &operator=(const IndexScope &) = delete;

    private:
        Decoder &m_d;
    };

    [[noreturn]] void fail(ErrorKind kind, const QString &description) const;
    /** "Expected <expected> but found <kind of v> instead." (valueNotFound for null). */
    [[noreturn]] void typeMismatch(std::string_view expected, const Value &v) const;
    [[noreturn]] void keyNotFound(std::string_view key) const;
    [[noreturn]] void dataCorrupted(const QString &description) const;

    /**
     * Books memory for `count` values of `size` bytes before they are made; fails with dataCorrupted
     * (and stays failed) when the decode would outgrow its budget, so nothing that large is allocated.
     */
    void reserveMemory(std::size_t count, std::size_t size)
    {
        if (m_exhausted || (count != 0 && count > (m_budget - m_used) / size))
            overBudget();
        m_used += count * size;
    }
    /** The budget ran out: no fallback may hide that. */
    [[nodiscard]] bool isOverBudget() const { return m_exhausted; }

    [[nodiscard]] QList<PathComponent> codingPath() const;

    // Checked primitive reads; failures name the current path. The usual case is answered inline;
    // anything else (other kinds, conversions, errors) goes through the out-of-line readers.
    [[nodiscard]] bool readBool(const Value &v) const
    {
        if (v.kind() != Kind::boolean)
            typeMismatch("Bool", v);
        return v.boolValue();
    }
    [[nodiscard]] std::int64_t readInt64(const Value &v) const
    {
        if (v.kind() == Kind::signedInteger)
            return v.int64Value();
        return readInt64Slow(v);
    }
    [[nodiscard]] std::int32_t readInt32(const Value &v) const
    {
        if (v.kind() == Kind::signedInteger && v.int64Value() >= INT32_MIN && v.int64Value() <= INT32_MAX)
            return std::int32_t(v.int64Value());
        return readInt32Slow(v);
    }
    [[nodiscard]] std::uint64_t readUInt64(const Value &v) const;
    [[nodiscard]] double readDouble(const Value &v) const
    {
        if (!v.isNumber())
            typeMismatch("Double", v);
        return v.doubleValue();
    }
    [[nodiscard]] float readFloat(const Value &v) const;
    // Inline: a text field's read is then one call, into the shared texts.
    [[nodiscard]] QString readString(const Value &v) const { return detail::makeString(readStringView(v)); }
    /** A checked string read without a copy; valid while the document lives. */
    [[nodiscard]] std::string_view readStringView(const Value &v) const
    {
        if (v.kind() != Kind::string)
            typeMismatch("String", v);
        return v.stringView();
    }
    /** The platform's default date form: a number of seconds since 2001-01-01T00:00:00Z. */
    [[nodiscard]] Instant readInstant(const Value &v) const
    {
        if (!v.isNumber())
            typeMismatch("Double", v);
        return Instant::fromReferenceSeconds(v.doubleValue());
    }
    void expectArray(const Value &v) const
    {
        if (v.kind() != Kind::array)
            typeMismatch("Array", v);
    }
    void expectObject(const Value &v) const
    {
        if (v.kind() != Kind::object)
            typeMismatch("Object", v);
    }

private:
    [[nodiscard]] std::int64_t readInt64Slow(const Value &v) const;
    [[nodiscard]] std::int32_t readInt32Slow(const Value &v) const;
    [[noreturn]] void overBudget();

    struct Step {
        std::string_view key;
        const std::string_view *const *current; ///< when set, the key is **current
        int index;
        const int *currentIndex; ///< when set, the step is the element index *currentIndex
    };
    QVarLengthArray<Step, 16> m_path; // on the stack for any realistic nesting
    std::size_t m_budget;
    std::size_t m_used = 0;
    bool m_exhausted = false;
};

// ---------------------------------------------------------------- writing

/** A small streaming JSON writer; commas and nesting are tracked for the caller. */
class Writer {
public:
    Writer();
    ~Writer();
    Writer(const Writer &) = delete;
    Writer &operator=(const Writer &) = delete;

    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    void key(std::string_view key);
    void null();
    void boolean(bool v);
    void integer(std::int64_t v);
    void unsignedInteger(std::uint64_t v);
    /** Shortest text that reads back to the same double; throws EncodingError for nan and inf. */
    void number(double v);
    void string(const QString &v);
    void string(std::string_view utf8);
    /** Inserts already-encoded JSON as one value. */
    void raw(QByteArrayView json);

    [[nodiscard]] QByteArray take();

private:
    void beforeValue();
    QByteArray m_out;
    std::vector<bool> m_first; // one entry per open container
    bool m_afterKey = false;
};

// ---------------------------------------------------------------- description

/** Text forms used by record descriptions: strings appear bare at the top level and quoted inside containers. */
void describeString(const QString &v, QString &out, bool quoted);
void describeDouble(double v, QString &out);
void describeInstant(Instant v, QString &out);

// ---------------------------------------------------------------- codecs

/**
 * Codec<V> knows how one C++ type maps to one JSON value:
 *   static V decode(const Value &, Decoder &);
 *   static void encode(const V &, Writer &);
 *   static void describe(const V &, QString &out, bool nested);
 * Specialisations for the primitives live in json.cpp; records, enums, lists,
 * optionals, maps and shared records are handled by the templates below.
 */
template <class V, class Enable = void> struct Codec;

#define KV_JSON_PRIMITIVE_CODEC(Type)                                                                                  \
    template <> struct Codec<Type> {                                                                                   \
        static Type decode(const Value &v, Decoder &d);                                                                \
        static void encode(const Type &v, Writer &w);                                                                  \
        static void describe(const Type &v, QString &out, bool nested);                                                \
    };
KV_JSON_PRIMITIVE_CODEC(bool)
KV_JSON_PRIMITIVE_CODEC(std::int32_t)
KV_JSON_PRIMITIVE_CODEC(std::int64_t)
KV_JSON_PRIMITIVE_CODEC(std::uint64_t)
KV_JSON_PRIMITIVE_CODEC(double)
KV_JSON_PRIMITIVE_CODEC(float)
KV_JSON_PRIMITIVE_CODEC(QString)
KV_JSON_PRIMITIVE_CODEC(Instant)
#undef KV_JSON_PRIMITIVE_CODEC

// The reads are inline: a field table calls them once per member of every record.
inline bool Codec<bool>::decode(const Value &v, Decoder &d)
{
    return d.readBool(v);
}
inline std::int32_t Codec<std::int32_t>::decode(const Value &v, Decoder &d)
{
    return d.readInt32(v);
}
inline std::int64_t Codec<std::int64_t>::decode(const Value &v, Decoder &d)
{
    return d.readInt64(v);
}
inline std::uint64_t Codec<std::uint64_t>::decode(const Value &v, Decoder &d)
{
    return d.readUInt64(v);
}
inline double Codec<double>::decode(const Value &v, Decoder &d)
{
    return d.readDouble(v);
}
inline float Codec<float>::decode(const Value &v, Decoder &d)
{
    return d.readFloat(v);
}
inline QString Codec<QString>::decode(const Value &v, Decoder &d)
{
    return d.readString(v);
}
inline Instant Codec<Instant>::decode(const Value &v, Decoder &d)
{
    return d.readInstant(v);
}

template <class V> struct Codec<std::optional<V>> {
    static std::optional<V> decode(const Value &v, Decoder &d)
    {
        if (v.isNull())
            return std::nullopt;
        return Codec<V>::decode(v, d);
    }
    static void encode(const std::optional<V> &v, Writer &w)
    {
        if (v)
            Codec<V>::encode(*v, w);
        else
            w.null();
    }
    static void describe(const std::optional<V> &v, QString &out, bool nested)
    {
        if (v)
            Codec<V>::describe(*v, out, nested);
        else
            out += QStringLiteral("nil");
    }
};

/** Objects whose keys are only known at run time (the dynamic-key maps). */
template <class V> struct Codec<std::map<QString, V>> {
    static std::map<QString, V> decode(const Value &v, Decoder &d)
    {
        d.expectObject(v);
        std::map<QString, V> out;
        ObjectCursor cursor(v);
        std::string_view key;
        Value member;
        while (cursor.next(key, member)) {
            // A repeated key keeps its first value, as record fields do.
            QString name = QString::fromUtf8(key.data(), qsizetype(key.size()));
            if (out.find(name) != out.end())
                continue;
            d.reserveMemory(1, sizeof(typename std::map<QString, V>::value_type) + 4 * sizeof(void *));
            Decoder::KeyScope scope(d, key);
            out.emplace(std::move(name), Codec<V>::decode(member, d));
        }
        return out;
    }
    static void encode(const std::map<QString, V> &v, Writer &w)
    {
        w.beginObject();
        for (const auto &[k, e] : v) {
            w.key(k.toStdString());
            Codec<V>::encode(e, w);
        }
        w.endObject();
    }
    static void describe(const std::map<QString, V> &v, QString &out, bool)
    {
        out += QLatin1Char('[');
        bool first = true;
        for (const auto &[k, e] : v) {
            if (!first)
                out += QStringLiteral(", ");
            first = false;
            describeString(k, out, true);
            out += QStringLiteral(": ");
            Codec<V>::describe(e, out, true);
        }
        if (v.empty())
            out += QLatin1Char(':');
        out += QLatin1Char(']');
    }
};

namespace detail {
/** A record its field table decodes where it lies, with nothing to build first. */
template <class T>
concept InPlaceRecord = std::is_default_constructible_v<T> && requires { requires Codec<T>::decodesInPlace; };

/** Names the record a shared-record codec makes, when a list may make its records together (see ListOf). */
template <class T> struct SharedRecordOf {};
template <class T>
    requires InPlaceRecord<T>
struct SharedRecordOf<T> {
    using SharedRecord = T;
};

/**
 * Room for a list's records in one allocation, each made only as its element is read, so that its memory is
 * first touched by its own decode rather than by a pass over the whole block beforehand.
 */
template <class T> class RecordBlock {
public:
    explicit RecordBlock(std::size_t capacity)
        : m_records(static_cast<T *>(::operator new(capacity * sizeof(T), std::align_val_t(alignof(T)))))
    {
    }
    ~RecordBlock()
    {
        std::destroy_n(m_records, m_made);
        ::operator delete(m_records, std::align_val_t(alignof(T)));
    }
    RecordBlock(const RecordBlock &) = delete;
    RecordBlock &operator=(const RecordBlock &) = delete;

    /** The next record, value-initialised; the caller makes at most `capacity` of them. */
    T &make()
    {
        T *record = ::new (static_cast<void *>(m_records + m_made)) T();
        ++m_made;
        return *record;
    }

private:
    T *m_records;
    std::size_t m_made = 0;
};
} // namespace detail

/**
 * Lifts a field codec of one value to a list of such values, for a list field whose elements need
 * their own codec: `required<ListOf<CoercingIntCodec>>("ids", &T::ids)`.
 */
template <class C> struct ListOf {
    using Element = std::remove_cvref_t<decltype(C::decode(std::declval<const Value &>(), std::declval<Decoder &>()))>;
    static std::vector<Element> decode(const Value &v, Decoder &d)
    {
        d.expectArray(v);
        std::vector<Element> out;
        // The count comes from the document: booked against the budget before anything is reserved.
        const std::size_t count = v.arraySize();
        d.reserveMemory(count, sizeof(Element));
        out.reserve(count);
        ArrayCursor cursor(v);
        Value element;
        // One step of the coding path for the whole list, following the element being read.
        int i = 0;
        Decoder::IndexScope scope(d, &i);
        // Records read with the field table's codec are decoded in place rather than built and moved
        // in; a record with a codec of its own (one that adds to what the table reads) goes through it.
        if constexpr (std::is_same_v<C, Codec<Element>> && detail::InPlaceRecord<Element>) {
            const auto &fields = Element::jsonFields();
            for (; cursor.next(element); ++i)
                fields.decodeInto(out.emplace_back(), element, d);
        } else if constexpr (requires { typename C::SharedRecord; }) {
            // Shared records of one list lie side by side in one allocation that each shares: a large
            // answer otherwise spends a good part of its decode in the allocator, once per record. A
            // record kept from the list keeps the list's block. A list of one or two records gains
            // nothing, the block being two allocations of its own.
            using Record = typename C::SharedRecord;
            std::shared_ptr<detail::RecordBlock<Record>> block;
            const std::size_t inBlock = count > 2 ? count : 0;
            if (inBlock != 0) {
                d.reserveMemory(inBlock, sizeof(Record));
                block = std::make_shared<detail::RecordBlock<Record>>(inBlock);
            }
            const auto &fields = Record::jsonFields();
            for (; cursor.next(element); ++i) {
                // The document's count stops at its largest; any element past it is shared on its own.
                if (std::size_t(i) >= inBlock) {
                    out.push_back(C::decode(element, d));
                    continue;
                }
                Record &record = block->make();
                fields.decodeInto(record, element, d);
                out.emplace_back(block, &record);
            }
        } else {
            for (; cursor.next(element); ++i)
                out.push_back(C::decode(element, d));
        }
        return out;
    }
    static void encode(const std::vector<Element> &v, Writer &w)
    {
        w.beginArray();
        for (const auto &e : v)
            C::encode(e, w);
        w.endArray();
    }
    static void describe(const std::vector<Element> &v, QString &out, bool)
    {
        out += QLatin1Char('[');
        bool first = true;
        for (const auto &e : v) {
            if (!first)
                out += QStringLiteral(", ");
            first = false;
            C::describe(e, out, true);
        }
        out += QLatin1Char(']');
    }
};

template <class V> struct Codec<std::vector<V>> : ListOf<Codec<V>> {};

/**
 * Lifts a field codec of one value to an optional member; used on its own when a field table names a
 * value codec for a std::optional member (`optional<CoercingDateCodec>("exp", &T::exp)`).
 */
template <class C> struct OptionalOf {
    using Inner = std::remove_cvref_t<decltype(C::decode(std::declval<const Value &>(), std::declval<Decoder &>()))>;
    static std::optional<Inner> decode(const Value &v, Decoder &d)
    {
        if (v.isNull())
            return std::nullopt;
        return C::decode(v, d);
    }
    static void encode(const std::optional<Inner> &v, Writer &w)
    {
        if (v)
            C::encode(*v, w);
        else
            w.null();
    }
    static void describe(const std::optional<Inner> &v, QString &out, bool nested)
    {
        if (v)
            C::describe(*v, out, nested);
        else
            out += QStringLiteral("nil");
    }
};

// ---- enums
// An enum with text raw values declares, next to it, an ADL-found function
//     constexpr std::span<const std::pair<E, std::string_view>> jsonEnumStrings(E);
// An enum with integer raw values (its underlying values) declares
//     constexpr std::span<const E> jsonEnumValues(E);
// Unknown raw values fail with dataCorrupted; a Part's lenient rule is a field codec of its own.

template <class E>
concept StringEnum = std::is_enum_v<E> && requires(E e) { jsonEnumStrings(e); };
template <class E>
concept IntEnum = std::is_enum_v<E> && requires(E e) { jsonEnumValues(e); };

namespace detail {
[[noreturn]] void badEnumText(Decoder &d, std::string_view typeName, std::string_view text);
[[noreturn]] void badEnumNumber(Decoder &d, std::string_view typeName, std::int64_t raw);
} // namespace detail

template <class E>
    requires StringEnum<E>
struct Codec<E> {
    static E decode(const Value &v, Decoder &d)
    {
        const std::string_view sv = d.readStringView(v);
        for (const auto &[value, raw] : jsonEnumStrings(E{}))
            if (raw == sv)
                return value;
        detail::badEnumText(d, "enum", sv);
    }
    static void encode(const E &e, Writer &w) { w.string(text(e)); }
    static void describe(const E &e, QString &out, bool)
    {
        out += QString::fromUtf8(text(e).data(), qsizetype(text(e).size()));
    }
    static std::string_view text(E e)
    {
        for (const auto &[value, raw] : jsonEnumStrings(E{}))
            if (value == e)
                return raw;
        return {};
    }
};

template <class E>
    requires IntEnum<E>
struct Codec<E> {
    static E decode(const Value &v, Decoder &d)
    {
        const std::int64_t raw = d.readInt64(v);
        for (E value : jsonEnumValues(E{}))
            if (static_cast<std::int64_t>(value) == raw)
                return value;
        detail::badEnumNumber(d, "enum", raw);
    }
    static void encode(const E &e, Writer &w) { w.integer(static_cast<std::int64_t>(e)); }
    static void describe(const E &e, QString &out, bool) { out += QString::number(static_cast<qlonglong>(e)); }
};

// ---- records

enum class Presence {
    required, ///< must be present, not null, of its kind
    optional, ///< missing or null is empty; member is std::optional or a list treated as such
    tolerant, ///< any failure, missing or null gives the fallback, without error
    local, ///< not in JSON; only described
};

namespace detail {
enum class DirectKind : std::uint8_t {
    none,
    int64,
    boolean,
    floating,
    int32,
    text,
    optionalText,
    optionalInt64,
    optionalBoolean,
    optionalFloating,
    instant,
};
/**
 * A scalar, text or instant member (or an optional one) a field table may store itself when its value is of the
 * plain kind, `expect`; any other value (a missing or null one too) still goes through the field's decode, which has
 * the conversions and the errors.
 */
template <class T> struct DirectMember {
    Kind expect = Kind::null;
    DirectKind store = DirectKind::none;
    union {
        std::int64_t T::*int64;
        bool T::*boolean;
        double T::*floating;
        std::int32_t T::*int32;
        QString T::*text;
        std::optional<QString> T::*optionalText;
        std::optional<std::int64_t> T::*optionalInt64;
        std::optional<bool> T::*optionalBoolean;
        std::optional<double> T::*optionalFloating;
        Instant T::*instant;
    } member{};
};
} // namespace detail

template <class T> class FieldBase {
public:
    FieldBase(std::string_view key, Presence presence) : key(key), name(key), presence(presence) {}
    virtual ~FieldBase() = default;
    /** `value` is null when the key is absent. */
    virtual void decode(T &record, const Value *value, Decoder &d) const = 0;
    virtual void encode(const T &record, Writer &w) const = 0;
    virtual bool isEmpty(const T &record) const = 0;
    virtual void describe(const T &record, QString &out) const = 0;
    /** The value as shown inside another value's description (texts quoted). */
    virtual void describeNested(const T &record, QString &out) const { describe(record, out); }
    /** The member the table may store itself (see detail::DirectMember); none by default. */
    [[nodiscard]] virtual detail::DirectMember<T> directMember() const { return {}; }

    std::string_view key; ///< JSON key; for a local field, its name
    std::string_view name; ///< member name shown by descriptions
    Presence presence;
    bool secret = false; ///< never printed by descriptions
};

template <class T> using FieldPtr = std::shared_ptr<FieldBase<T>>;

/** What required(), optional(), tolerant() and local() return; named() and secret() adjust it. */
template <class T> struct FieldSpec {
    FieldPtr<T> field;
    FieldSpec named(std::string_view memberName) &&
    {
        field->name = memberName;
        return std::move(*this);
    }
    FieldSpec secret() &&
    {
        field->secret = true;
        return std::move(*this);
    }
};

namespace detail {

struct KeyIndex; // built once per table in json.cpp
std::shared_ptr<const KeyIndex> buildKeyIndex(const std::vector<std::string_view> &keys);
/** One pass over an object's members: slots[i] is set for each key found (first occurrence wins). */
void gatherMembers(
    const Value &object, const KeyIndex &index, Value *slots, bool *present, std::size_t count, Decoder &d);
[[noreturn]] void missingKey(Decoder &d, std::string_view key);
void describeHeader(std::string_view typeName, QString &out);
void describeRedacted(QString &out);

// The presence is a template argument as well: a decode runs once for every field of every record, and each
// field's own code then holds only its presence's rule.
template <class T, class M, class C, Presence P> class FieldImpl final : public FieldBase<T> {
public:
    FieldImpl(std::string_view key, M T::*member) : FieldBase<T>(key, P), m_member(member) {}
    FieldImpl(std::string_view key, M T::*member, M fallback)
        : FieldBase<T>(key, P), m_member(member), m_fallback(std::move(fallback))
    {
    }
    void decode(T &record, const Value *value, Decoder &d) const override
    {
        if constexpr (P == Presence::required) {
            if (!value)
                missingKey(d, this->key);
            record.*m_member = C::decode(*value, d);
        } else if constexpr (P == Presence::optional) {
            if (!value || value->isNull()) {
                record.*m_member = M{};
                return;
            }
            record.*m_member = C::decode(*value, d);
        } else if constexpr (P == Presence::tolerant) {
            if (value && !value->isNull()) {
                try {
                    record.*m_member = C::decode(*value, d);
                    return;
                } catch (const DecodingError &) {
                    if (d.isOverBudget())
                        throw;
                }
            }
            record.*m_member = m_fallback ? *m_fallback : M{};
        }
    }
    void encode(const T &record, Writer &w) const override { C::encode(record.*m_member, w); }
    bool isEmpty(const T &record) const override
    {
        // A required key is read even when null, so it is always written.
        if constexpr (P == Presence::required)
            return false;
        if constexpr (requires(const M &m) { m.has_value(); })
            return !(record.*m_member).has_value();
        else
            return false;
    }
    void describe(const T &record, QString &out) const override { C::describe(record.*m_member, out, false); }
    void describeNested(const T &record, QString &out) const override { C::describe(record.*m_member, out, true); }
    // A present value of the plain kind is read the same under either presence: the table stores it without a call.
    DirectMember<T> directMember() const override
    {
        if constexpr ((P == Presence::required || P == Presence::optional) && std::is_same_v<C, Codec<M>>) {
            if constexpr (std::is_same_v<M, std::int64_t>)
                return {Kind::signedInteger, DirectKind::int64, {.int64 = m_member}};
            else if constexpr (std::is_same_v<M, bool>)
                return {Kind::boolean, DirectKind::boolean, {.boolean = m_member}};
            else if constexpr (std::is_same_v<M, double>)
                return {Kind::floating, DirectKind::floating, {.floating = m_member}};
            else if constexpr (std::is_same_v<M, std::int32_t>)
                return {Kind::signedInteger, DirectKind::int32, {.int32 = m_member}};
            else if constexpr (std::is_same_v<M, QString>)
                return {Kind::string, DirectKind::text, {.text = m_member}};
            else if constexpr (std::is_same_v<M, std::optional<QString>>)
                return {Kind::string, DirectKind::optionalText, {.optionalText = m_member}};
            else if constexpr (std::is_same_v<M, std::optional<std::int64_t>>)
                return {Kind::signedInteger, DirectKind::optionalInt64, {.optionalInt64 = m_member}};
            else if constexpr (std::is_same_v<M, std::optional<bool>>)
                return {Kind::boolean, DirectKind::optionalBoolean, {.optionalBoolean = m_member}};
            else if constexpr (std::is_same_v<M, std::optional<double>>)
                return {Kind::floating, DirectKind::optionalFloating, {.optionalFloating = m_member}};
            else if constexpr (std::is_same_v<M, Instant>)
                return {Kind::floating, DirectKind::instant, {.instant = m_member}};
        }
        return {};
    }

private:
    M T::*m_member;
    std::optional<M> m_fallback;
};

template <class C, class M> struct MemberCodec {
    using type = C;
};
template <class M> struct MemberCodec<void, M> {
    using type = Codec<M>;
};
// A value codec named for an optional member reads and writes the value inside it.
template <class C, class X>
    requires(!std::is_void_v<C> && !requires(const std::optional<X> &m, Writer &w) { C::encode(m, w); })
struct MemberCodec<C, std::optional<X>> {
    using type = OptionalOf<C>;
};

template <class CodecOrVoid, class M> using CodecFor = typename MemberCodec<CodecOrVoid, M>::type;

} // namespace detail

/** A required field: present, not null, of its kind. `C` overrides the value's codec. */
template <class C = void, class T, class M> FieldSpec<T> required(std::string_view key, M T::*member)
{
    return {std::make_shared<detail::FieldImpl<T, M, detail::CodecFor<C, M>, Presence::required>>(key, member)};
}

/** An optional field: the member is std::optional<V>; missing or null leaves it empty; encoding leaves it out. */
template <class C = void, class T, class M> FieldSpec<T> optional(std::string_view key, M T::*member)
{
    return {std::make_shared<detail::FieldImpl<T, M, detail::CodecFor<C, M>, Presence::optional>>(key, member)};
}

/** A tolerant field: any failure, a missing key or null gives `fallback` (or an empty value) without error. */
template <class C = void, class T, class M>
FieldSpec<T> tolerant(
    std::string_view key, M T::*member, std::type_identity_t<std::optional<M>> fallback = std::nullopt)
{
    using Impl = detail::FieldImpl<T, M, detail::CodecFor<C, M>, Presence::tolerant>;
    // Only an engaged fallback is moved: GCC misreads moves of an empty std::optional<QString>.
    if (fallback)
        return {std::make_shared<Impl>(key, member, std::move(*fallback))};
    return {std::make_shared<Impl>(key, member)};
}

/** A local field: kept by the app, never read from or written to JSON, shown by descriptions. */
template <class C = void, class T, class M> FieldSpec<T> local(std::string_view name, M T::*member)
{
    return {std::make_shared<detail::FieldImpl<T, M, detail::CodecFor<C, M>, Presence::local>>(name, member)};
}

/** The field table of a record type T: built once, in declaration order. */
template <class T> class Fields {
public:
    Fields(std::string_view typeName, std::initializer_list<FieldSpec<T>> specs)
        : Fields(typeName, std::vector<FieldSpec<T>>(specs))
    {
    }

    /** A table put together in steps, such as a base model's fields followed by the derived model's own. */
    Fields(std::string_view typeName, const std::vector<FieldSpec<T>> &specs) : m_typeName(typeName)
    {
        std::vector<std::string_view> keys;
        for (const auto &s : specs) {
            if (s.field->presence != Presence::local)
                m_read.push_back(
                    {s.field->key, s.field.get(), std::uint32_t(m_fields.size()), s.field->directMember()});
            m_fields.push_back(s.field);
            keys.push_back(s.field->presence == Presence::local ? std::string_view{} : s.field->key);
        }
        m_index = detail::buildKeyIndex(keys);
    }

    [[nodiscard]] std::string_view typeName() const { return m_typeName; }
    [[nodiscard]] const std::vector<FieldPtr<T>> &fields() const { return m_fields; }

    void decodeInto(T &record, const Value &v, Decoder &d) const
    {
        // Stack storage for the usual record; only very wide tables touch the heap. A slot is written when
        // its key is found and read only then, so the stack's slots are left unset until then.
        static_assert(std::is_trivially_copyable_v<Value> && std::is_trivially_destructible_v<Value>);
        constexpr std::size_t onStack = 48;
        const auto n = std::size_t(m_fields.size());
        alignas(Value) unsigned char stackSlots[onStack * sizeof(Value)];
        std::unique_ptr<Value[]> heapSlots;
        Value *slots = std::launder(reinterpret_cast<Value *>(stackSlots));
        // Cleared whole, a few stores of a known size: an array that sets its elements one by one costs a loop
        // per record.
        bool stackPresent[onStack];
        std::unique_ptr<bool[]> heapPresent;
        bool *present = stackPresent;
        if (n > onStack) {
            heapSlots = std::make_unique<Value[]>(n);
            slots = heapSlots.get();
            heapPresent = std::make_unique<bool[]>(n); // all false
            present = heapPresent.get();
        } else {
            std::memset(stackPresent, 0, sizeof stackPresent);
        }
        detail::gatherMembers(v, *m_index, slots, present, n, d);
        if (m_read.empty())
            return;
        // One step of the coding path for the whole record, following the field being read.
        const std::string_view *current = &m_read.front().key;
        Decoder::KeyScope scope(d, &current);
        for (const ReadField &r : m_read) {
            // The plain values (scalars, texts, instants, and their optionals) are stored here, a virtual call
            // fewer each; what may convert or fail is the field's own decode.
            if (present[r.position]) {
                const Value &value = slots[r.position];
                if (value.kind() == r.direct.expect) {
                    const auto &m = r.direct.member;
                    using detail::DirectKind;
                    switch (r.direct.store) {
                    case DirectKind::none:
                        break;
                    case DirectKind::int64:
                        record.*m.int64 = value.int64Value();
                        continue;
                    case DirectKind::boolean:
                        record.*m.boolean = value.boolValue();
                        continue;
                    case DirectKind::floating:
                        record.*m.floating = value.doubleValue();
                        continue;
                    case DirectKind::int32:
                        if (value.int64Value() < INT32_MIN || value.int64Value() > INT32_MAX)
                            break;
                        record.*m.int32 = std::int32_t(value.int64Value());
                        continue;
                    case DirectKind::text:
                        record.*m.text = detail::makeString(value.stringView());
                        continue;
                    case DirectKind::optionalText:
                        record.*m.optionalText = detail::makeString(value.stringView());
                        continue;
                    case DirectKind::optionalInt64:
                        record.*m.optionalInt64 = value.int64Value();
                        continue;
                    case DirectKind::optionalBoolean:
                        record.*m.optionalBoolean = value.boolValue();
                        continue;
                    case DirectKind::optionalFloating:
                        record.*m.optionalFloating = value.doubleValue();
                        continue;
                    case DirectKind::instant:
                        record.*m.instant = Instant::fromReferenceSeconds(value.doubleValue());
                        continue;
                    }
                }
            }
            current = &r.key;
            r.field->decode(record, present[r.position] ? &slots[r.position] : nullptr, d);
        }
    }

    void encode(const T &record, Writer &w) const
    {
        w.beginObject();
        for (const auto &f : m_fields) {
            if (f->presence == Presence::local || f->isEmpty(record))
                continue;
            w.key(f->key);
            f->encode(record, w);
        }
        w.endObject();
    }

    /** The inline form used when a record is nested in another's description: "Type(a: 1, b: nil)". */
    void describeInline(const T &record, QString &out) const
    {
        out += QString::fromUtf8(m_typeName.data(), qsizetype(m_typeName.size()));
        out += QLatin1Char('(');
        bool first = true;
        for (const auto &f : m_fields) {
            if (!first)
                out += QStringLiteral(", ");
            first = false;
            out += QString::fromUtf8(f->name.data(), qsizetype(f->name.size()));
            out += QStringLiteral(": ");
            if (f->secret)
                detail::describeRedacted(out);
            else
                f->describeNested(record, out);
        }
        out += QLatin1Char(')');
    }

    /** The record description: a header line, then one "name: value" line per field. */
    [[nodiscard]] QString describe(const T &record) const
    {
        QString out;
        detail::describeHeader(m_typeName, out);
        for (const auto &f : m_fields) {
            out += QString::fromUtf8(f->name.data(), qsizetype(f->name.size()));
            out += QStringLiteral(": ");
            if (f->secret)
                detail::describeRedacted(out);
            else
                f->describe(record, out);
            out += QLatin1Char('\n');
        }
        return out;
    }

private:
    std::string_view m_typeName;
    std::vector<FieldPtr<T>> m_fields;
    struct ReadField {
        std::string_view key; // the field's, kept here so that a decode reads the table alone
        const FieldBase<T> *field;
        std::uint32_t position;
        detail::DirectMember<T> direct;
    };
    std::vector<ReadField> m_read; // the fields read from JSON, in table order
    std::shared_ptr<const detail::KeyIndex> m_index;
};

/** A record type: `static const kv::json::Fields<T> &jsonFields();` defined in its .cpp. */
template <class T>
concept Record = requires {
    {
        T::jsonFields()
    } -> std::same_as<const Fields<T> &>;
};

template <class T>
    requires Record<T>
struct Codec<T> {
    /** The record is its field table and nothing more: lists and shared records may decode it in place. */
    static constexpr bool decodesInPlace = true;

    static T decode(const Value &v, Decoder &d)
    {
        T record{};
        T::jsonFields().decodeInto(record, v, d);
        return record;
    }
    static void encode(const T &v, Writer &w) { T::jsonFields().encode(v, w); }
    static void describe(const T &v, QString &out, bool) { T::jsonFields().describeInline(v, out); }
};

namespace detail {
/** Writing and describing through a shared pointer: a null pointer is JSON null and "nil". */
template <class P, class T> struct PointeeCodec {
    static void encode(const P &v, Writer &w)
    {
        if (v)
            Codec<T>::encode(*v, w);
        else
            w.null();
    }
    static void describe(const P &v, QString &out, bool nested)
    {
        if (v)
            Codec<T>::describe(*v, out, nested);
        else
            out += QStringLiteral("nil");
    }
};
} // namespace detail

/** Shared records fixed at construction travel as std::shared_ptr<const T>. */
template <class T>
struct Codec<std::shared_ptr<const T>> : detail::PointeeCodec<std::shared_ptr<const T>, T>, detail::SharedRecordOf<T> {
    static std::shared_ptr<const T> decode(const Value &v, Decoder &d)
    {
        d.reserveMemory(1, sizeof(T));
        if constexpr (detail::InPlaceRecord<T>) {
            // Decoded straight into the shared allocation: no temporary record to move and destroy.
            auto record = std::make_shared<T>();
            T::jsonFields().decodeInto(*record, v, d);
            return record;
        } else {
            return std::make_shared<const T>(Codec<T>::decode(v, d));
        }
    }
};

// ---------------------------------------------------------------- entry points

/** A parsed JSON document; the values it hands out live as long as it does. */
class Document {
public:
    /** Throws DecodingError (dataCorrupted, "The given data was not valid JSON.") for malformed input. */
    explicit Document(QByteArrayView json);
    ~Document();
    Document(Document &&) noexcept;
    Document &operator=(Document &&) noexcept;

    [[nodiscard]] const Value &root() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

namespace detail {
/** Inside a catch block: throws the failure under way as a DecodingError (out of memory included). */
[[noreturn]] void rethrowAsDecodingError();
} // namespace detail

/** Decodes one value of type T from JSON text; throws DecodingError and nothing else. */
template <class T, class C = Codec<T>> T decode(QByteArrayView json)
{
    try {
        Document doc(json);
        Decoder d(Decoder::budgetFor(std::size_t(json.size())));
        return C::decode(doc.root(), d);
    } catch (const DecodingError &) {
        throw;
    } catch (...) {
        detail::rethrowAsDecodingError();
    }
}

/** Encodes a value as compact JSON; throws EncodingError. */
template <class T, class C = Codec<T>> QByteArray encode(const T &value)
{
    Writer w;
    C::encode(value, w);
    return w.take();
}

/** The record description: "***** Type *****" and one line per field, secrets redacted. */
template <class T>
    requires Record<T>
QString recordDescription(const T &record)
{
    return T::jsonFields().describe(record);
}

} // namespace kv::json
