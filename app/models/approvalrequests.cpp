/*
 * Turns the server's approvals answer into trades, time-off sets, photos and availability changes.
 * The entry point parses the body and walks its lists, handing each trade to a reader that calls
 * the pick-up reader, or itself for the other side of a swap. Both readers fill their common part
 * through one shared step. A path such as "trades[0].pickups[2]" travels down with the calls, so
 * that an error can name its place. Trades and the records in them are read strictly, while costs,
 * alerts and availability entries that do not fit are dropped.
 */
#include "models/approvalrequests.h"

#include "dto/schedule/shiftdto.h"
#include "foundation/dateformatter.h"
#include "foundation/localized.h"
#include "models/kvdto.h"
#include "models/decimalmath.h"
#include "models/kvmappedmodel.h"
#include "models/mappedfields.h"

namespace kv::older {

namespace {

// Lets the server send the same member as text or as a number: 1042 and "1042" both read as
// "1042". An absent or null member gives an empty string, which callers cannot tell from an empty
// text.
QString approvalText(const JSONObject &d, const char16_t *key)
{
    const JSONValue *v = d.find(QString::fromUtf16(key));
    if (!v || v->isNull())
        return {};
    if (v->isNumber())
        return decimalFromJSON(v).value_or(Decimal()).toString();
    return v->toString();
}

// Keeps absence apart from emptiness: a missing or null member gives none, while "" gives a
// present, empty string.
std::optional<QString> approvalOptionalText(const JSONObject &d, const char16_t *key)
{
    const JSONValue *v = d.find(QString::fromUtf16(key));
    if (!v || v->isNull())
        return std::nullopt;
    return approvalText(d, key);
}

std::optional<Decimal> approvalNumber(const JSONObject &d, const char16_t *key)
{
    return decimalFromJSON(d.find(QString::fromUtf16(key)));
}

// A nested record: what does not fit fails the whole answer, naming where.
std::shared_ptr<const ShiftDTO> approvalShift(const JSONObject &d, const char16_t *key, const QString &where)
{
    const JSONValue *v = d.find(QString::fromUtf16(key));
    if (!v || v->isNull())
        return nullptr;
    // The value is written back to JSON because the shift has its own decoder. That decoder's
    // error type is translated here, so callers of the parser have only MappingError to handle for
    // a bad shift.
    try {
        return std::make_shared<const ShiftDTO>(json::decode<ShiftDTO>(v->toJSON()));
    } catch (const json::DecodingError &e) {
        throw MappingError(QStringLiteral("ApprovalRequestsDTO"),
            where + QLatin1Char('.') + QString::fromUtf16(key) + QStringLiteral(": ") + QString::fromUtf8(e.what()));
    }
}

// Fills the members that trades and pick-ups have in common. `where` is the path of the record
// being read and is used only in error texts.
void readTradeParty(TradeParty &party, const JSONObject &d, const QString &where)
{
    party.projectedHoursWithShift = approvalNumber(d, u"projectedHoursWithShift");
    party.overtimeHours = approvalNumber(d, u"overtimeHours").value_or(Decimal());
    // An absent or null breach is left unset, but one that does not fit fails the whole answer.
    // The error is rethrown with its reason behind the path, since the inner mapper does not know
    // which trade it was reading.
    if (const JSONValue *violations = d.find(QStringLiteral("violations")); violations && !violations->isNull()) {
        try {
            party.violation = KVMappedModel::modelOfClass<KVViolation>(*violations);
        } catch (const MappingError &e) {
            throw MappingError(
                QStringLiteral("ApprovalRequestsDTO"), where + QStringLiteral(".violations: ") + e.reason());
        }
    }
    // Entries that are not text are skipped, so the alerts may be fewer than the server sent.
    for (const JSONValue &alert : KVDTO::processArray(d.find(QStringLiteral("alerts"))).value_or(JSONArray()))
        if (alert.isString())
            party.alerts.append(alert.toString());
    // Unlike a breach, a cost that does not fit is only left unset, because its decoder answers
    // none instead of throwing.
    if (const JSONValue *cost = d.find(QStringLiteral("currentCost")))
        party.currentCost = TradeCost::decodeWithJson(*cost);
    if (const JSONValue *cost = d.find(QStringLiteral("updatedCost")))
        party.updatedCost = TradeCost::decodeWithJson(*cost);
    party.previousShift = approvalShift(d, u"previousShift", where);
    party.nextShift = approvalShift(d, u"nextShift", where);
}

Pickup readPickup(const JSONObject &d, const QString &where)
{
    Pickup p;
    readTradeParty(p, d, where);
    p.employeeId = approvalText(d, u"employeeId");
    p.employeeName = approvalText(d, u"employeeName");
    p.employeeSkill = approvalOptionalText(d, u"employeeSkill");
    p.pickupedDateTime = approvalOptionalText(d, u"pickedUpDateTime");
    p.hoursScheduled = approvalText(d, u"hoursScheduled");
    p.hoursWithShift = approvalText(d, u"hoursScheduledWithShift");
    p.overtime = KVDTO::processBool(d.find(QStringLiteral("overtime")), false);
    // An undecided pick-up may come without a status; the default gives readers of this field one
    // value to test for. An empty text from the server is kept as it is.
    p.status = approvalOptionalText(d, u"status").value_or(QStringLiteral("none"));
    p.decisionDate = approvalOptionalText(d, u"decisionDate");
    p.deciderName = approvalOptionalText(d, u"deciderEmployeeName");
    p.decisionReason = approvalOptionalText(d, u"decisionReason");
    return p;
}

// Reads one trade together with its pick-ups or its other side. The common members come first, so
// a bad neighbouring shift is reported before anything in the nested lists.
Trade readTrade(const JSONObject &d, const QString &where)
{
    Trade t;
    readTradeParty(t, d, where);
    // The type may be a word or a number. "Swap" in any letter case and the number 1 mean a swap;
    // everything else is a release, including a missing type, the number 2 and the text "1".
    const JSONValue *type = d.find(QStringLiteral("type"));
    if (type && type->isString())
        t.type = type->toString().compare(QStringLiteral("swap"), Qt::CaseInsensitive) == 0 ? 1 : 0;
    else
        t.type = int(KVDTO::processInteger(type, 0)) == 1 ? 1 : 0;
    t.tradeId = KVDTO::processInteger(d.find(QStringLiteral("tradeId")), 0);
    t.shiftId = KVDTO::processInteger(d.find(QStringLiteral("shiftId")), 0);
    t.releasedBy = approvalText(d, u"releasedBy");
    t.releasedById = approvalText(d, u"releasedById");
    t.releaserSkill = approvalOptionalText(d, u"releaserSkill");
    t.shiftDate = approvalText(d, u"shiftDate");
    t.shiftEndDate = approvalText(d, u"shiftEndDate");
    t.shiftTime = approvalText(d, u"shiftTime");
    t.shiftEndTime = approvalText(d, u"shiftEndTime");
    t.dayPartName = approvalText(d, u"dayPartName");
    t.shiftSchedule = approvalText(d, u"shiftSchedule");
    t.shiftJob = approvalText(d, u"shiftJob");
    // The server writes a missing location in several ways; all of them show as "none".
    const auto location = approvalOptionalText(d, u"shiftLocation");
    // The first test also guards the dereferences after it. An empty text is none of the listed
    // forms and stays empty.
    t.shiftLocation = !location || *location == u"null" || *location == u"(null)" ? localized("none") : *location;
    t.reason = approvalText(d, u"reason");
    t.creationDate = approvalOptionalText(d, u"creationDate");
    t.hoursScheduled = approvalNumber(d, u"hoursScheduled");
    t.shiftDurationHours = approvalNumber(d, u"shiftDurationHours");
    t.shiftDurationMinutes = approvalNumber(d, u"shiftDurationMinutes");
    t.deniedPickups = 0;
    // Only the list that belongs to the type is filled; the other stays empty even if the server
    // sent it.
    if (t.type == Trade::swapType) {
        // The other side is a full trade read by this same function. It is followed further only
        // if it is itself marked as a swap and holds another "swapShift", so the depth is that of
        // the answer.
        if (const auto swap = KVDTO::processDictionary(d.find(QStringLiteral("swapShift"))))
            t.swapTargets.push_back(readTrade(*swap, where + QStringLiteral(".swapShift")));
    } else {
        int index = 0;
        for (const JSONValue &pickup : KVDTO::processArray(d.find(QStringLiteral("pickups"))).value_or(JSONArray())) {
            // The index advances before the entry is checked, so the path gives the entry's real,
            // zero-based position in the list.
            const QString at = where + QStringLiteral(".pickups[%1]").arg(index++);
            if (!pickup.isObject())
                throw MappingError(QStringLiteral("ApprovalRequestsDTO"), at + QStringLiteral(": not a dictionary"));
            t.pickupTargets.push_back(readPickup(pickup.toObject(), at));
        }
    }
    return t;
}

} // namespace

// Turns a mapping failure into none, which lets the trade around it survive a malformed cost.
std::optional<TradeCost> TradeCost::decodeWithJson(const JSONValue &json)
{
    if (!json.isObject())
        return std::nullopt;
    try {
        return KVMappedModel::modelOfClass<TradeCost>(json);
    } catch (const MappingError &) {
        return std::nullopt;
    }
}

const json::Fields<TradeCost> &TradeCost::jsonFields()
{
    using T = TradeCost;
    // With both members required, {"pay": 1250} alone does not map, and the cost reads as none
    // rather than as one with 0 overtime hours.
    static const json::Fields<T> fields(
        "TradeCost", {json::required("pay", &T::pay), json::required<DecimalNumberCodec>("ovtHours", &T::ovtHours)});
    return fields;
}

const json::Fields<KVViolation> &KVViolation::jsonFields()
{
    using T = KVViolation;
    static const json::Fields<T> fields(
        "KVViolation", {json::optional("hoursBetweenShiftMin", &T::hoursBetweenShiftMin)});
    return fields;
}

std::optional<QString> Trade::localizedTimeString(const QString &time)
{
    DateFormatOptions in;
    // The AM/PM mark is read as English whatever the device's language, so "5:30PM" also parses on
    // a German device, where it can then be shown as "17:30".
    in.locale = QStringLiteral("en_US");
    const auto moment = DateFormatter::withPattern(QStringLiteral("h:mma"), in).date(time);
    if (!moment)
        return std::nullopt;
    return DateFormatter::withStyles(DateStyle::none, DateStyle::shortStyle).string(*moment);
}

// Builds the result in a local object, so a throw part-way hands the caller no half-read list.
ApprovalRequestsDTO ApprovalRequestsDTO::initWithJSONData(QByteArrayView data)
{
    JSONValue body;
    try {
        // Malformed JSON is reported with the same error type as a well-formed body of the wrong
        // shape.
        body = JSONValue::fromJSON(data);
    } catch (const json::DecodingError &e) {
        throw MappingError(QStringLiteral("ApprovalRequestsDTO"), QString::fromUtf8(e.what()));
    }
    if (!body.isObject())
        throw MappingError(QStringLiteral("ApprovalRequestsDTO"), QStringLiteral("expected a dictionary"));
    // This refers into `body`, which therefore has to stay alive and unchanged until the last list
    // is read.
    const JSONObject &d = body.toObject();
    ApprovalRequestsDTO a;

    int index = 0;
    for (const JSONValue &trade : KVDTO::processArray(d.find(QStringLiteral("trades"))).value_or(JSONArray())) {
        // Each trade's path starts here, and the nested readers append to it.
        const QString where = QStringLiteral("trades[%1]").arg(index++);
        if (!trade.isObject())
            throw MappingError(QStringLiteral("ApprovalRequestsDTO"), where + QStringLiteral(": not a dictionary"));
        a.trades.push_back(readTrade(trade.toObject(), where));
    }

    // Time off comes in two shapes: a flat list of requests, grouped here by their set id, or an
    // object already keyed by that id. Any other shape leaves the map empty.
    const JSONValue *timeOff = d.find(QStringLiteral("timeOff"));
    if (timeOff && timeOff->isArray()) {
        for (const JSONValue &request : timeOff->toArray()) {
            const QString setId = approvalText(request.toObject(), u"requestSetId");
            // A request without a set id has no group to go to and is dropped. Two requests with
            // ids 7 and "7" land in the same group, in the order received.
            if (!setId.isEmpty())
                a.timeOff[setId].push_back(request);
        }
    } else if (timeOff && timeOff->isObject()) {
        for (const auto &[setId, requests] : timeOff->toObject().members())
            a.timeOff.insert(setId, requests.toArray());
    }

    for (const JSONValue &image : KVDTO::processArray(d.find(QStringLiteral("imageApprovals"))).value_or(JSONArray())) {
        const JSONObject &i = image.toObject();
        JSONObject photo;
        // The names change their spelling on the way, from "firstName" to "firstname"; code that
        // reads these objects has to use the lower-case keys.
        photo.insert(QStringLiteral("firstname"), approvalText(i, u"firstName"));
        photo.insert(QStringLiteral("lastname"), approvalText(i, u"lastName"));
        photo.insert(QStringLiteral("path"), approvalText(i, u"path"));
        // The id is copied as the server typed it, number or text, and becomes a default JSON
        // value when missing, so the key is present in each photo.
        photo.insert(QStringLiteral("imagePrefId"),
            i.find(QStringLiteral("imagePrefId")) ? *i.find(QStringLiteral("imagePrefId")) : JSONValue());
        a.imageApprovals.push_back(std::move(photo));
    }

    for (const JSONValue &change :
        KVDTO::processArray(d.find(QStringLiteral("availabilityRequests"))).value_or(JSONArray()))
        if (change.isObject())
            a.availabilityApprovals.push_back(AvailabilityApprovalDTO::fromJSON(change.toObject()));
    return a;
}

} // namespace kv::older
