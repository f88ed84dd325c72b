/*
 * Reads the approvals list: request sets, time-off types, employees, shifts and jobs. Small
 * helpers fetch objects, ids and texts from the parsed document, and the entry point copies them
 * into models. Once the lists are filled, a last pass attaches time-off types to the request sets
 * that name them. A list of the wrong shape fails the whole answer, whereas a missing id or name
 * falls back to 0 or an empty string.
 */
#include "models/approvalslist.h"

#include "models/kvmappedmodel.h"

namespace kv::older {

namespace {

const QString approvalsListClass = QStringLiteral("ApprovalsDTO");

/** The objects of a list member; none when it is absent or null. */
std::vector<const JSONObject *> approvalsListObjects(const JSONObject &body, const QString &key)
{
    // The pointers refer into the parsed document and own nothing, so they may be used only while
    // that document lives.
    std::vector<const JSONObject *> objects;
    const JSONValue *value = body.find(key);
    if (!value || value->isNull())
        return objects;
    if (!value->isArray())
        throw MappingError(approvalsListClass, key + QStringLiteral(": expected a list"));
    for (const JSONValue &element : value->toArray()) {
        // One element that is not an object rejects the whole list; null elements count as such.
        if (!element.isObject())
            throw MappingError(approvalsListClass, key + QStringLiteral(": expected objects"));
        objects.push_back(&element.toObject());
    }
    return objects;
}

/** An id under the first of the keys that holds one; 0 without. */
std::int64_t approvalsListId(const JSONObject &object, std::initializer_list<const char *> keys)
{
    // Order matters, as the first key holding a number wins. Text is passed over: {"jobId": "12",
    // "id": 5} gives 5.
    for (const char *key : keys)
        if (const JSONValue *value = object.find(QString::fromLatin1(key)); value && value->isNumber())
            return value->toInteger();
    return 0;
}

QString approvalsListText(const JSONObject &object, const char *key)
{
    const JSONValue *value = object.find(QString::fromLatin1(key));
    return value && value->isString() ? value->toString() : QString();
}

// The specific id key is tried before the plain "id", so an object carrying both is known by the
// specific one.
ApprovalsNamedModel approvalsListNamed(const JSONObject &object, const char *idKey)
{
    return {approvalsListId(object, {idKey, "id"}), approvalsListText(object, "name")};
}

} // namespace

ApprovalsDTO ApprovalsDTO::initWithJSONData(QByteArrayView data)
{
    JSONValue document;
    try {
        document = JSONValue::fromJSON(data);
    } catch (const std::exception &error) {
        // Any standard exception from parsing becomes a MappingError, so callers meet one error
        // type for an unreadable body.
        throw MappingError(approvalsListClass, QString::fromUtf8(error.what()));
    }
    if (!document.isObject())
        throw MappingError(approvalsListClass, QStringLiteral("expected an object"));
    ApprovalsDTO approvals;
    for (const JSONObject *set : approvalsListObjects(document.toObject(), QStringLiteral("requestSets")))
        approvals.requestSets.push_back(UserRequestSet::fromJSON(*set));
    for (const JSONObject *type : approvalsListObjects(document.toObject(), QStringLiteral("timeOffTypeInfo")))
        approvals.timeOffTypeInfo.push_back(KVRequestTypeInfoDTO::fromJSON(*type));
    for (const JSONObject *employee : approvalsListObjects(document.toObject(), QStringLiteral("employees"))) {
        ApprovalsEmployeeModel model{
            approvalsListId(*employee, {"employeeId", "id"}), approvalsListText(*employee, "name"), {}};
        // Without a full name the two parts are joined. Trimming removes the space a missing part
        // leaves: no first name and "Lee" gives "Lee", and with both missing the name stays empty.
        if (model.name.isEmpty())
            model.name = QString(
                approvalsListText(*employee, "firstName") + QLatin1Char(' ') + approvalsListText(*employee, "lastName"))
                             .trimmed();
        // The job list is optional, but a job without a numeric id still adds a 0 to it.
        for (const JSONObject *job : approvalsListObjects(*employee, QStringLiteral("jobs")))
            model.jobIds.push_back(approvalsListId(*job, {"jobId", "id"}));
        approvals.employees.push_back(std::move(model));
    }
    for (const JSONObject *shift : approvalsListObjects(document.toObject(), QStringLiteral("shifts")))
        approvals.shifts.push_back(approvalsListNamed(*shift, "shiftId"));
    for (const JSONObject *job : approvalsListObjects(document.toObject(), QStringLiteral("jobs")))
        approvals.jobs.push_back(approvalsListNamed(*job, "jobId"));
    // Linking has to come after both the request sets and the time-off types are read, since it
    // returns at once if either list is empty.
    approvals.linkTimeOffTypes();
    return approvals;
}

void ApprovalsDTO::linkTimeOffTypes()
{
    if (requestSets.empty() || timeOffTypeInfo.empty())
        return;
    for (const KVRequestTypeInfoDTO &type : timeOffTypeInfo) {
        // A type without an id cannot be matched, and the conversion below needs a value to read.
        if (!type.typeID)
            continue;
        for (UserRequestSet &set : requestSets) {
            // Only paid time-off sets are linked. The search does not stop at a match: one type
            // can serve several sets, and if two types share an id, the later one overwrites the
            // earlier.
            if (set.requestType == RequestKind::paidTimeOff && set.timeoffTypeId == type.typeID) {
                set.requestTypeInfoObject = type;
                // The matched id is also kept as a floating-point number, so type 7 is stored as
                // 7.0.
                set.requestNumberType = double(*type.typeID);
            }
        }
    }
}

} // namespace kv::older
