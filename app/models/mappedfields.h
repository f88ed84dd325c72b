#pragma once

#include "dto/account/decimal.h"
#include "dto/coding/json.h"
#include "foundation/simpledate.h"
#include "foundation/instant.h"

#include <optional>

namespace kv::older {

/**
 * A member of a base model named in a derived model's field table: `inherited<T>(&Base::member)`.
 * A key-mapped model's table starts with its base's fields, as its base's key map comes first.
 */
template <class Derived, class Base, class M> constexpr M Derived::*inherited(M Base::*member)
{
    return member;
}

/** An instant as a JSON number of milliseconds since 1970, fractions kept both ways. */
struct MillisecondsDoubleCodec {
    static Instant decode(const json::Value &v, json::Decoder &d);
    static void encode(const Instant &v, json::Writer &w);
    static void describe(const Instant &v, QString &out, bool nested);
};

/**
 * An instant read from an unsigned count of milliseconds since 1970 in whole seconds (the milliseconds
 * dropped), written as the seconds times 1000 as an unsigned whole number (an instant before 1970 as 0).
 */
struct WholeSecondsMillisecondsCodec {
    static Instant decode(const json::Value &v, json::Decoder &d);
    static void encode(const Instant &v, json::Writer &w);
    static void describe(const Instant &v, QString &out, bool nested);
};

/** An optional instant of milliseconds since 1970 where the number 0 means no date; written as a double. */
struct NonZeroMillisecondsCodec {
    static std::optional<Instant> decode(const json::Value &v, json::Decoder &d);
    static void encode(const std::optional<Instant> &v, json::Writer &w);
    static void describe(const std::optional<Instant> &v, QString &out, bool nested);
};

/** A decimal figure from a JSON number, exactly as written; written back as a number. */
struct DecimalNumberCodec {
    static Decimal decode(const json::Value &v, json::Decoder &d);
    static void encode(const Decimal &v, json::Writer &w);
    static void describe(const Decimal &v, QString &out, bool nested);
};

/** A flag from a JSON boolean or a number (non-zero is true); written as a boolean. */
struct FlagCodec {
    static bool decode(const json::Value &v, json::Decoder &d);
    static void encode(const bool &v, json::Writer &w);
    static void describe(const bool &v, QString &out, bool nested);
};

/** An id the server writes as a number or a text, kept as text; written as a number when it is one. */
struct IdTextCodec {
    static QString decode(const json::Value &v, json::Decoder &d);
    static void encode(const QString &v, json::Writer &w);
    static void describe(const QString &v, QString &out, bool nested);
};

/** A day of the store's calendar written "yyyy-MM-dd"; no zone is involved either way. */
struct DayTextCodec {
    static SimpleDate decode(const json::Value &v, json::Decoder &d);
    static void encode(const SimpleDate &v, json::Writer &w);
    static void describe(const SimpleDate &v, QString &out, bool nested);
};

/** A "yyyy-MM-dd" text as a day; none when it is not one. */
[[nodiscard]] std::optional<SimpleDate> dayFromText(const QString &text);
/** The day as "yyyy-MM-dd". */
[[nodiscard]] QString dayText(const SimpleDate &day);

} // namespace kv::older
