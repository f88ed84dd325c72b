#pragma once

// Field rules the account and other records need beyond the facade's four presences:
// 16-bit integers, shared records that may be absent, values read but never written, and
// optional values written as null.

#include "dto/coding/json.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace kv::accountcoding {

/** A JSON integer within the signed 16-bit range. */
struct Int16Codec {
    static std::int16_t decode(const json::Value &v, json::Decoder &d);
    static void encode(const std::int16_t &v, json::Writer &w) { w.integer(v); }
    static void describe(const std::int16_t &v, QString &out, bool) { out += QString::number(v); }
};

/**
 * A double that is written without exponent when it holds a whole number (milliseconds since
 * 1970 go out as 1700000000000, not 1.7e+12, which some servers read as a fraction).
 */
struct WholeNumberCodec {
    static double decode(const json::Value &v, json::Decoder &d) { return d.readDouble(v); }
    static void encode(const double &v, json::Writer &w);
    static void describe(const double &v, QString &out, bool nested) { json::Codec<double>::describe(v, out, nested); }
};

/** Codec of a shared record that stays writable after decoding (std::shared_ptr<T>, T not const). */
template <class T>
struct SharedMutableCodec {
    static std::shared_ptr<T> decode(const json::Value &v, json::Decoder &d)
    {
        return std::make_shared<T>(json::Codec<T>::decode(v, d));
    }
    static void encode(const std::shared_ptr<T> &v, json::Writer &w)
    {
        if (v)
            json::Codec<T>::encode(*v, w);
        else
            w.null();
    }
    static void describe(const std::shared_ptr<T> &v, QString &out, bool nested)
    {
        if (v)
            json::Codec<T>::describe(*v, out, nested);
        else
            out += QStringLiteral("nil");
    }
};

namespace detail {

/** A field whose member is a pointer: missing or null gives no object, no object is left out when encoding. */
template <class T, class P, class C>
class OptionalPointerField final : public json::FieldBase<T> {
public:
    OptionalPointerField(std::string_view key, P T::*member)
        : json::FieldBase<T>(key, json::Presence::optional)
        , m_member(member)
    {
    }
    void decode(T &record, const json::Value *value, json::Decoder &d) const override
    {
        if (!value || value->isNull()) {
            record.*m_member = P{};
            return;
        }
        record.*m_member = C::decode(*value, d);
    }
    void encode(const T &record, json::Writer &w) const override { C::encode(record.*m_member, w); }
    bool isEmpty(const T &record) const override { return !(record.*m_member); }
    void describe(const T &record, QString &out) const override { C::describe(record.*m_member, out, false); }
    void describeNested(const T &record, QString &out) const override { C::describe(record.*m_member, out, true); }

private:
    P T::*m_member;
};

/** Wraps another field: decodes like it, is never written. */
template <class T>
class ReadOnlyField final : public json::FieldBase<T> {
public:
    explicit ReadOnlyField(json::FieldPtr<T> inner)
        : json::FieldBase<T>(inner->key, inner->presence)
        , m_inner(std::move(inner))
    {
        this->name = m_inner->name;
        this->secret = m_inner->secret;
    }
    void decode(T &record, const json::Value *value, json::Decoder &d) const override { m_inner->decode(record, value, d); }
    void encode(const T &, json::Writer &) const override { }
    bool isEmpty(const T &) const override { return true; }
    void describe(const T &record, QString &out) const override { m_inner->describe(record, out); }
    void describeNested(const T &record, QString &out) const override { m_inner->describeNested(record, out); }

private:
    json::FieldPtr<T> m_inner;
};

/** An optional field that is always written: an empty value as null. */
template <class T, class M, class C>
class NullableField final : public json::FieldBase<T> {
public:
    NullableField(std::string_view key, M T::*member)
        : json::FieldBase<T>(key, json::Presence::optional)
        , m_member(member)
    {
    }
    void decode(T &record, const json::Value *value, json::Decoder &d) const override
    {
        if (!value || value->isNull()) {
            record.*m_member = M{};
            return;
        }
        record.*m_member = C::decode(*value, d);
    }
    void encode(const T &record, json::Writer &w) const override { C::encode(record.*m_member, w); }
    bool isEmpty(const T &) const override { return false; }
    void describe(const T &record, QString &out) const override { C::describe(record.*m_member, out, false); }
    void describeNested(const T &record, QString &out) const override { C::describe(record.*m_member, out, true); }

private:
    M T::*m_member;
};

} // namespace detail

/** An optional shared record held as a pointer; a null pointer is the absent value. */
template <class C = void, class T, class P>
json::FieldSpec<T> optionalShared(std::string_view key, P T::*member)
{
    return {std::make_shared<detail::OptionalPointerField<T, P, json::detail::CodecFor<C, P>>>(key, member)};
}

/** A field read from JSON but never written back (values the server assigns, secrets kept out of caches). */
template <class T>
json::FieldSpec<T> readOnly(json::FieldSpec<T> spec)
{
    return {std::make_shared<detail::ReadOnlyField<T>>(std::move(spec.field))};
}

/** An optional value (std::optional member) that is written as null when empty. */
template <class C = void, class T, class M>
json::FieldSpec<T> nullable(std::string_view key, M T::*member)
{
    return {std::make_shared<detail::NullableField<T, M, json::detail::CodecFor<C, M>>>(key, member)};
}

} // namespace kv::accountcoding
