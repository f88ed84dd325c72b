#pragma once

// Coding helpers shared by the schedule records: shared records that stay writable after
// decoding, optional references that are left out when empty, and in-memory values that
// only appear in descriptions.

#include "dto/coding/json.h"

#include <memory>
#include <string_view>

namespace kv::schedulecoding {

/** Codec of a writable shared record (std::shared_ptr<T>, T not const). */
template <class T>
struct SharedMutableCodec {
    static std::shared_ptr<T> decode(const json::Value &v, json::Decoder &d)
    {
        // Decoded straight into the shared allocation: no temporary record to move and destroy.
        auto record = std::make_shared<T>();
        T::jsonFields().decodeInto(*record, v, d);
        return record;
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

/** A field holding a shared record pointer: missing or null gives no record, and no record is left out when encoding. */
template <class T, class P, class C>
class OptionalSharedField final : public json::FieldBase<T> {
public:
    OptionalSharedField(std::string_view key, P T::*member)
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

private:
    P T::*m_member;
};

/** An optional shared record (std::shared_ptr member): a null pointer is the absent value. */
template <class C = void, class T, class P>
json::FieldSpec<T> optionalShared(std::string_view key, P T::*member)
{
    return {std::make_shared<OptionalSharedField<T, P, json::detail::CodecFor<C, P>>>(key, member)};
}

/**
 * Codec of an in-memory value kept in a local field: it has no JSON form, only a description.
 * `Describe` appends the value's text form to `out`.
 */
template <class V, void (*Describe)(const V &, QString &out)>
struct LocalOnlyCodec {
    [[noreturn]] static V decode(const json::Value &, json::Decoder &d)
    {
        d.dataCorrupted(QStringLiteral("This value has no JSON form."));
    }
    static void encode(const V &, json::Writer &w) { w.null(); }
    static void describe(const V &v, QString &out, bool) { Describe(v, out); }
};

} // namespace kv::schedulecoding
