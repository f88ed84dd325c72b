#include "dto/pay/estimatedpaydto.h"

using namespace Qt::StringLiterals;

namespace kv {

EstimatedPayDTO::EstimatedPayDTO(std::int64_t amount, QString date, EstimatedPayType payType, bool isActual)
    : m_amount(amount)
    , m_date(std::move(date))
    , m_payType(payType)
    , m_isActual(isActual)
{
    buildId();
}

void EstimatedPayDTO::buildId()
{
    m_id = QString::number(m_amount) + u", "_s + m_date + u", "_s + name(m_payType) + u", "_s
        + (m_isActual ? u"true"_s : u"false"_s);
}

const json::Fields<EstimatedPayDTO> &EstimatedPayDTO::jsonFields()
{
    using T = EstimatedPayDTO;
    static const json::Fields<T> fields("EstimatedPayDTO",
        {
            json::local("id", &T::m_id),
            json::required("amount", &T::m_amount),
            json::required("date", &T::m_date),
            json::required("payType", &T::m_payType),
            json::required("actual", &T::m_isActual).named("isActual"),
        });
    return fields;
}

} // namespace kv

namespace kv::json {

EstimatedPayDTO Codec<EstimatedPayDTO>::decode(const Value &v, Decoder &d)
{
    EstimatedPayDTO record;
    EstimatedPayDTO::jsonFields().decodeInto(record, v, d);
    record.buildId();
    return record;
}

void Codec<EstimatedPayDTO>::encode(const EstimatedPayDTO &v, Writer &w)
{
    EstimatedPayDTO::jsonFields().encode(v, w);
}

void Codec<EstimatedPayDTO>::describe(const EstimatedPayDTO &v, QString &out, bool)
{
    EstimatedPayDTO::jsonFields().describeInline(v, out);
}

} // namespace kv::json
