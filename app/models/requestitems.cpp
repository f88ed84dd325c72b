/*
 * Declares, as tables, how the parts of a request map to JSON keys. Each table is built on the
 * first call of its jsonFields and the same one is returned from then on. The tables nest through
 * the member types: a request holds a client shift and an employee, which in turn hold times and
 * jobs. All fields are declared optional, so an absent value has to be expected by whoever reads
 * these records.
 */
#include "models/requestitems.h"

#include "dto/schedule/millisecondsinstantcodec.h"

namespace kv::older {

namespace {

// The server numbers the client shift kinds the other way round.
struct ClientShiftTypeCodec {
    // Swaps 0 and 1 and lets other numbers through: the server's 0 is held as 1, its 1 as 0, and 2
    // stays 2.
    static std::uint64_t decode(const json::Value &v, json::Decoder &d)
    {
        const std::uint64_t type = d.readUInt64(v);
        return type == 0 ? 1 : (type == 1 ? 0 : type);
    }
    // The same swap undoes itself: a type read as 0 is held as 1 and written as 0 again. This line
    // and decode must change together, or a value would not survive the round trip.
    static void encode(const std::uint64_t &v, json::Writer &w) { w.unsignedInteger(v == 0 ? 1 : (v == 1 ? 0 : v)); }
    // Prints the number as held, after the swap, so it differs from the server's for 0 and 1.
    static void describe(const std::uint64_t &v, QString &out, bool) { out += QString::number(v); }
};

using RequestItemsMilliseconds = schedulecoding::MillisecondsInstantCodec;

} // namespace

const json::Fields<ShiftTimeModel> &ShiftTimeModel::jsonFields()
{
    using T = ShiftTimeModel;
    // Only "time" is an instant and needs the milliseconds codec; the others are plain whole
    // numbers, and nothing here compares them with one another.
    static const json::Fields<T> fields("ShiftTimeModel",
        {json::optional("twelveHourTime", &T::twelveHourTime),
            json::optional<RequestItemsMilliseconds>("time", &T::time), json::optional("hours", &T::hours),
            json::optional("minutes", &T::minutes), json::optional("timeMinutes", &T::timeMinutes)});
    return fields;
}

const json::Fields<ClientShiftModel> &ClientShiftModel::jsonFields()
{
    using T = ClientShiftModel;
    // Both times are nested objects read through ShiftTimeModel's table. The type must keep its
    // own codec, since a plain number would bring back the server's order of 0 and 1.
    static const json::Fields<T> fields("ClientShiftModel",
        {json::optional("id", &T::shiftId), json::optional("clientId", &T::clientId),
            json::optional("shiftName", &T::shiftName), json::optional("startTime", &T::startTime),
            json::optional("endTime", &T::endTime), json::optional<ClientShiftTypeCodec>("type", &T::type)});
    return fields;
}

const json::Fields<JobModel> &JobModel::jsonFields()
{
    using T = JobModel;
    static const json::Fields<T> fields(
        "JobModel", {json::optional("id", &T::jobId), json::optional("name", &T::name)});
    return fields;
}

const json::Fields<EmployeeModel> &EmployeeModel::jsonFields()
{
    using T = EmployeeModel;
    // The jobs are a plain vector, not an optional, so once decoded a missing list looks the same
    // as an empty one.
    static const json::Fields<T> fields("EmployeeModel",
        {json::optional("id", &T::employeeId), json::optional("name", &T::name), json::optional("jobs", &T::jobs)});
    return fields;
}

const json::Fields<Requests> &Requests::jsonFields()
{
    using T = Requests;
    using M = RequestItemsMilliseconds;
    // Some keys differ from their members only in case, such as "clientshift" and "timestamp"; the
    // key is the server's spelling and must stay when a member is renamed.
    static const json::Fields<T> fields("Requests",
        {json::optional("id", &T::requestId), json::optional("reason", &T::reason),
            json::optional("requestSetId", &T::requestSetId), json::optional<M>("date", &T::date),
            json::optional("clientshift", &T::clientShift), json::optional<M>("timestamp", &T::timeStamp),
            json::optional<M>("stamp", &T::stamp), json::optional("usageType", &T::usageType),
            json::optional("employee", &T::employee)});
    return fields;
}

const json::Fields<History> &History::jsonFields()
{
    using T = History;
    static const json::Fields<T> fields("History",
        {json::optional("status", &T::status), json::optional<RequestItemsMilliseconds>("statusDate", &T::statusDate),
            json::optional("reason", &T::reason), json::optional("name", &T::name),
            json::optional("creatorId", &T::creatorId)});
    return fields;
}

const json::Fields<ViolationRule> &ViolationRule::jsonFields()
{
    using T = ViolationRule;
    // The threshold is held as a double, not as an exact decimal, so compare it with that in mind.
    static const json::Fields<T> fields("ViolationRule", {json::optional("value", &T::thresholdValue)});
    return fields;
}

} // namespace kv::older
