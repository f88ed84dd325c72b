#include "models/approvalslist.h"

#include "models/kvmappedmodel.h"

namespace kv::older {

namespace {

const QString approvalsListClass = QStringLiteral("ApprovalsDTO");

/** The objects of a list member; none when it is absent or null. */
std::vector<const JSONObject *> approvalsListObjects(const JSONObject &body, const QString &key)
{
    std::vector<const JSONObject *> objects;
    const JSONValue *value = body.find(key);
    if (!value || value->isNull())
        return objects;
    if (!value->isArray())
        throw MappingError(approvalsListClass, key + QStringLiteral(": expected a list"));
    for (const JSONValue &element : value->toArray()) {
        if (!element.isObject())
            throw MappingError(approvalsListClass, key + QStringLiteral(": expected objects"));
        objects.push_back(&element.toObject());
    }
    return objects;
}

} // namespace

ApprovalsDTO ApprovalsDTO::initWithJSONData(QByteArrayView data)
{
    JSONValue document;
    try {
        document = JSONValue::fromJSON(data);
    } catch (const std::exception &error) {
        throw MappingError(approvalsListClass, QString::fromUtf8(error.what()));
    }
    if (!document.isObject())
        throw MappingError(approvalsListClass, QStringLiteral("expected an object"));
    ApprovalsDTO approvals;
    for (const JSONObject *set : approvalsListObjects(document.toObject(), QStringLiteral("requestSets")))
        approvals.requestSets.push_back(UserRequestSet::fromJSON(*set));
    for (const JSONObject *type : approvalsListObjects(document.toObject(), QStringLiteral("timeOffTypeInfo")))
        approvals.timeOffTypeInfo.push_back(KVRequestTypeInfoDTO::fromJSON(*type));
    approvals.linkTimeOffTypes();
    return approvals;
}

void ApprovalsDTO::linkTimeOffTypes()
{
    if (requestSets.empty() || timeOffTypeInfo.empty())
        return;
    for (const KVRequestTypeInfoDTO &type : timeOffTypeInfo) {
        if (!type.typeID)
            continue;
        for (UserRequestSet &set : requestSets) {
            if (set.requestType == RequestKind::paidTimeOff && set.timeoffTypeId == type.typeID) {
                set.requestTypeInfoObject = type;
                set.requestNumberType = double(*type.typeID);
            }
        }
    }
}

} // namespace kv::older
