#pragma once

// Field rules beyond the four presences, shared by every area's records: shared records that
// stay writable after decoding, shared records that may be absent, values read but never written,
// optional values written as null, and in-memory values that only appear in descriptions.

#include "dto/coding/json.h"

#include <memory>
#include <string_view>

namespace kv::json {

/** Codec of a shared record that stays writable after decoding (std::shared_ptr<T>, T not const). */
template <class T> struct SharedMutableCodec : detail::PointeeCodec<std::shared_ptr<T>, T>, detail::SharedRecordOf<T> {
    static std::shared_ptr<T> decode(const Value &v, Decoder &d)
    {
        d.reserveMemory(1, sizeof(T));
        if constexpr (detail::InPlaceRecord<T>) {
            // Decoded straight into the shared allocation: no temporary record to move and destroy.
            auto record = std::make_shared<T>();
            T::jsonFields().decodeInto(*record, v, d);
            return record;
        } else {
            return std::make_shared<T>(Codec<T>::decode(v, d));
        }
    }
};

/**
 * Codec of an in-memory value kept in a local field: it has no JSON form, only a description.
 * `Describe` appends the value's text form to `out`.
 */
template <class V, void (*Describe)(const V &, QString &out)> struct LocalOnlyCodec {
    [[noreturn]] static V decode(const Value &, Decoder &d)
    {
        d.dataCorrupted(QStringLiteral("This value has no JSON form."));
    }
    static void encode(const V &, Writer &w) { w.null(); }
    static void describe(const V &v, QString &out, bool) { Describe(v, out); }
};

namespace detail {

/**
 * A field whose member is empty when it tests false (a null pointer, an empty optional): missing
 * or null JSON gives the empty member. `WriteEmpty` decides whether an empty member is written (as
 * null) or left out.
 */
template <class T, class M, class C, bool WriteEmpty> class EmptiableField final : public FieldBase<T> {
public:
    EmptiableField(std::string_view key, M T::*member) : FieldBase<T>(key, Presence::optional), m_member(member) {}
    void decode(T &record, const Value *value, Decoder &d) const override
    {
        if (!value || value->isNull()) {
            record.*m_member = M{};
            return;
        }
        record.*m_member = C::decode(*value, d);
    }
    void encode(const T &record, Writer &w) const override { C::encode(record.*m_member, w); }
    bool isEmpty(const T &record) const override
    {
        if constexpr (WriteEmpty)
            return false;
        else
            return !(record.*m_member);
    }
    void describe(const T &record, QString &out) const override { C::describe(record.*m_member, out, false); }
    void describeNested(const T &record, QString &out) const override { C::describe(record.*m_member, out, true); }

private:
    M T::*m_member;
};

/** Wraps another field: decodes like it, is never written. */
template <class T> class ReadOnlyField final : public FieldBase<T> {
public:
    explicit ReadOnlyField(FieldPtr<T> inner) : FieldBase<T>(inner->key, inner->presence), m_inner(std::move(inner))
    {
        this->name = m_inner->name;
        this->secret = m_inner->secret;
    }
    void decode(T &record, const Value *value, Decoder &d) const override { m_inner->decode(record, value, d); }
    void encode(const T &, Writer &) const override {}
    bool isEmpty(const T &) const override { return true; }
    void describe(const T &record, QString &out) const override { m_inner->describe(record, out); }
    void describeNested(const T &record, QString &out) const override { m_inner->describeNested(record, out); }

private:
    FieldPtr<T> m_inner;
};

} // namespace detail

/** An optional shared record held as a pointer; a null pointer is the absent value and is left out when encoding. */
template <class C = void, class T, class P> FieldSpec<T> optionalShared(std::string_view key, P T::*member)
{
    return {std::make_shared<detail::EmptiableField<T, P, detail::CodecFor<C, P>, false>>(key, member)};
}

/** An optional value (std::optional member) that is written as null when empty. */
template <class C = void, class T, class M> FieldSpec<T> nullable(std::string_view key, M T::*member)
{
    return {std::make_shared<detail::EmptiableField<T, M, detail::CodecFor<C, M>, true>>(key, member)};
}

/** A field read from JSON but never written back (values the server assigns, secrets kept out of caches). */
template <class T> FieldSpec<T> readOnly(FieldSpec<T> spec)
{
    return {std::make_shared<detail::ReadOnlyField<T>>(std::move(spec.field))};
}

} // namespace kv::json
