/*
 * Decodes the availability answer and reduces the server's entries to the timeline the screens
 * show. initWithJSONData parses the body, maps entries and managers through their jsonFields
 * tables, and passes the entries to timeline. That drops left-out entries, keeps one per
 * submission group, sorts by effective day and lets checkCurrentAvailabilityForEntries cut off
 * what precedes the entry in force. The order matters: the cut relies on entries already sorted by
 * day.
 */
#include "models/vxqavailability.h"

#include "foundation/dateformatter.h"
#include "foundation/localized.h"
#include "models/kvmappedmodel.h"
#include "models/mappedfields.h"

#include <algorithm>

namespace kv::older {

namespace {

DateFormatter vxqMomentFormatter(const QString &pattern)
{
    DateFormatOptions options;
    options.locale = QStringLiteral("en_US_POSIX");
    options.timeZone = TimeZone::utc();
    options.calendar = CalendarKind::gregorian;
    return DateFormatter::withPattern(pattern, options);
}

// A moment the server writes as an ISO-8601 time stamp (with or without fractions) or as milliseconds.
struct VXQMomentCodec {
    static Instant decode(const json::Value &v, json::Decoder &d)
    {
        // A number is taken as milliseconds, so 1500 means one and a half seconds after the epoch;
        // anything else has to be readable as text.
        if (v.isNumber())
            return Instant::fromMilliseconds(v.doubleValue());
        const QString text = d.readString(v);
        // The pattern with fractions is tried first. "2024-03-01T08:00:00Z" has none, so it fails
        // there and matches the second; a text that fits neither is reported as corrupt data.
        for (const char16_t *pattern : {u"yyyy-MM-dd'T'HH:mm:ss.SSSXXXXX", u"yyyy-MM-dd'T'HH:mm:ssXXXXX"})
            if (const auto moment = vxqMomentFormatter(QString::fromUtf16(pattern)).date(text))
                return *moment;
        d.dataCorrupted(QStringLiteral("Expected an ISO-8601 time stamp, found \"%1\".").arg(text));
    }
    static void encode(const Instant &v, json::Writer &w)
    {
        // Writes UTC text with milliseconds whatever form was read, so a moment that arrived as a
        // number goes out as a time stamp.
        w.string(vxqMomentFormatter(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.SSSXXXXX")).string(v));
    }
    static void describe(const Instant &v, QString &out, bool) { json::describeInstant(v, out); }
};

// 0 pending and 1 approved as they are, 2 left out; the server's other values count as pending.
struct VXQApprovalStatusCodec {
    static std::uint64_t decode(const json::Value &v, json::Decoder &d)
    {
        using Entry = VXQAvailabilityEntryDTO;
        const std::int64_t status = d.readInt64(v);
        // Only 1 and 2 pass through the cast, so a negative number cannot turn into a huge
        // unsigned one: both -1 and 7 become 0, and 0 is also what is written back.
        return status == std::int64_t(Entry::approvedStatus) || status == std::int64_t(Entry::leftOutStatus)
            ? std::uint64_t(status)
            : Entry::pendingStatus;
    }
    static void encode(const std::uint64_t &v, json::Writer &w) { w.unsignedInteger(v); }
    static void describe(const std::uint64_t &v, QString &out, bool) { out += QString::number(v); }
};

// A missing day sorts before a present one and two missing days are equal, which gives the sorts a
// consistent order. Present days compare by year, then month, then day: 31 January 2024 against 1
// February 2024 ties on the year and yields -1 on the month.
int vxqCompareDays(const std::optional<SimpleDate> &a, const std::optional<SimpleDate> &b)
{
    if (!a || !b)
        return a.has_value() == b.has_value() ? 0 : (a ? 1 : -1);
    const auto key = [](const SimpleDate &day) { return std::tuple(day.year, day.month, day.day); };
    return key(*a) < key(*b) ? -1 : (key(*b) < key(*a) ? 1 : 0);
}

} // namespace

VXQAvailabilityEntryDTO VXQAvailabilityEntryDTO::initFakeWithRanges(std::vector<AvailabilityRangeEntryDTO> ranges)
{
    VXQAvailabilityEntryDTO entry;
    entry.ranges = std::move(ranges);
    entry.isFake = true;
    return entry;
}

int VXQAvailabilityEntryDTO::compare(const VXQAvailabilityEntryDTO &other) const
{
    return vxqCompareDays(effectiveDate, other.effectiveDate);
}

int VXQAvailabilityEntryDTO::compareSubmitted(const VXQAvailabilityEntryDTO &other) const
{
    if (!submitDate || !other.submitDate)
        return submitDate.has_value() == other.submitDate.has_value() ? 0 : (submitDate ? 1 : -1);
    return *submitDate < *other.submitDate ? -1 : (*other.submitDate < *submitDate ? 1 : 0);
}

const json::Fields<VXQAvailabilityEntryDTO> &VXQAvailabilityEntryDTO::jsonFields()
{
    using T = VXQAvailabilityEntryDTO;
    // The table is built on the first call and shared by later ones. The codecs named here decide
    // how ids, days, flags, moments and the status are converted; isFake is registered as local
    // because it is not part of the JSON.
    static const json::Fields<T> fields("VXQAvailabilityEntryDTO",
        {json::optional<IdTextCodec>("id", &T::entryId),
            json::optional<DayTextCodec>("effectiveDate", &T::effectiveDate),
            json::optional("employeeId", &T::employeeId), json::optional("managerId", &T::managerId),
            json::optional("clientId", &T::clientId), json::optional("reason", &T::reason),
            json::optional("approvalNote", &T::approvalNote), json::optional<IdTextCodec>("groupToken", &T::groupToken),
            json::optional<VXQMomentCodec>("approvalDate", &T::approvalDate),
            json::optional<FlagCodec>("current", &T::isCurrent),
            json::optional<VXQApprovalStatusCodec>("approvalStatus", &T::approvalStatus),
            json::optional("threshold", &T::threshold), json::optional<VXQMomentCodec>("submitDate", &T::submitDate),
            json::optional("ranges", &T::ranges), json::local("isFake", &T::isFake)});
    return fields;
}

QString KVVXQApprovalManagerDTO::fullName() const
{
    QStringList names;
    // Missing and empty parts are skipped before joining, so a manager with only a last name gets
    // no leading blank.
    for (const auto &name : {firstName, lastName})
        if (name && !name->isEmpty())
            names.append(*name);
    return names.isEmpty() ? localized("No Name") : names.join(QLatin1Char(' '));
}

const json::Fields<KVVXQApprovalManagerDTO> &KVVXQApprovalManagerDTO::jsonFields()
{
    using T = KVVXQApprovalManagerDTO;
    static const json::Fields<T> fields("KVVXQApprovalManagerDTO",
        {json::optional("managerId", &T::managerId), json::optional("firstName", &T::firstName),
            json::optional("lastName", &T::lastName), json::optional<FlagCodec>("visible", &T::visible)});
    return fields;
}

VXQAvailabilityDTO VXQAvailabilityDTO::initWithJSONData(QByteArrayView data)
{
    JSONValue body;
    try {
        body = JSONValue::fromJSON(data);
    } catch (const json::DecodingError &e) {
        throw MappingError(QStringLiteral("VXQAvailabilityDTO"), QString::fromUtf8(e.what()));
    }
    if (!body.isObject())
        throw MappingError(QStringLiteral("VXQAvailabilityDTO"), QStringLiteral("expected a dictionary"));
    VXQAvailabilityDTO availability;
    // Without this key the entries stay none, which differs from an empty list: timeline turns
    // that into a single placeholder.
    if (const JSONValue *entries = body.member(QStringLiteral("availability"))) {
        try {
            availability.entries = timeline(KVMappedModel::modelsOfClass<VXQAvailabilityEntryDTO>(*entries));
        } catch (const MappingError &) {
            // Entries that do not fit leave the timeline out; the managers still count.
            availability.entries.reset();
        }
    }
    // Managers are mapped outside the try block, so a list that does not fit fails the whole read,
    // while a missing or null one leaves it empty.
    if (const JSONValue *managers = body.member(QStringLiteral("managers")); managers && !managers->isNull())
        availability.managers = KVMappedModel::modelsOfClass<KVVXQApprovalManagerDTO>(*managers);
    return availability;
}

std::vector<VXQAvailabilityEntryDTO> VXQAvailabilityDTO::timeline(std::vector<VXQAvailabilityEntryDTO> entries)
{
    // Done before grouping, so a left-out entry can neither represent its group nor count as the
    // one in force.
    std::erase_if(
        entries, [](const auto &entry) { return entry.approvalStatus == VXQAvailabilityEntryDTO::leftOutStatus; });
    QStringList tokens;
    for (const auto &entry : entries)
        if (!tokens.contains(entry.groupToken))
            tokens.append(entry.groupToken);
    std::vector<VXQAvailabilityEntryDTO> kept;
    // Each token was taken from an entry, so no group is empty and front() has an element. The
    // stable sort lets the entry the server listed first win when submission moments are equal;
    // one without a submission moment comes ahead of dated ones.
    for (const QString &token : tokens) {
        std::vector<VXQAvailabilityEntryDTO> group;
        std::copy_if(entries.begin(), entries.end(), std::back_inserter(group),
            [&](const auto &entry) { return entry.groupToken == token; });
        std::stable_sort(
            group.begin(), group.end(), [](const auto &a, const auto &b) { return a.compareSubmitted(b) < 0; });
        kept.push_back(std::move(group.front()));
    }
    const auto byEffectiveDay = [](const auto &a, const auto &b) { return a.compare(b) < 0; };
    std::stable_sort(kept.begin(), kept.end(), byEffectiveDay);
    kept = checkCurrentAvailabilityForEntries(std::move(kept));
    // The placeholder has no effective day, so it stays first, and stability keeps it ahead of
    // other entries without a day.
    std::stable_sort(kept.begin(), kept.end(), byEffectiveDay);
    return kept;
}

std::vector<VXQAvailabilityEntryDTO> VXQAvailabilityDTO::checkCurrentAvailabilityForEntries(
    std::vector<VXQAvailabilityEntryDTO> sortedEntries)
{
    // Searching from the back picks the current entry with the latest effective day. With 1
    // January and 1 March both current and 1 June following, March is in force and January is
    // dropped.
    const auto current
        = std::find_if(sortedEntries.rbegin(), sortedEntries.rend(), [](const auto &entry) { return entry.isCurrent; });
    if (current == sortedEntries.rend()) {
        // With nothing in force no entry is removed; all of them follow the placeholder.
        sortedEntries.insert(sortedEntries.begin(), VXQAvailabilityEntryDTO::initFakeWithRanges({}));
        return sortedEntries;
    }
    // A copy is needed because erase_if moves elements within the vector, which would change the
    // entry being compared against.
    const VXQAvailabilityEntryDTO inForce = *current;
    // The strict comparison keeps other entries that start on the same day as the one in force.
    std::erase_if(sortedEntries, [&](const auto &entry) { return entry.compare(inForce) < 0; });
    return sortedEntries;
}

} // namespace kv::older
