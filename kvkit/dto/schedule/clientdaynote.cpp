#include "dto/schedule/clientdaynote.h"

#include "dto/calendar/storeformatters.h"
#include "foundation/dateformatter.h"
#include "foundation/localized.h"
#include "foundation/timezone.h"

namespace kv {

namespace {

// The server writes "-05:00"; an older form writes "GMT-05:00". Either reads.
std::optional<Instant> readNoteTime(const QString &text)
{
    if (const auto instant = iso8601DateTime().date(text))
        return instant;
    static const DateFormatter gmtForm = DateFormatter::withPattern(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.SSSZZZZ"),
        {QStringLiteral("en_US_POSIX"), TimeZone::utc(), CalendarKind::gregorian, QString(), QString()});
    return gmtForm.date(text);
}

/** "createDateTime": a required text that must read as an instant, kept beside its instant. */
class CreationTimeField final : public json::FieldBase<ClientDayNote> {
public:
    CreationTimeField() : json::FieldBase<ClientDayNote>("createDateTime", json::Presence::required) {}
    void decode(ClientDayNote &note, const json::Value *value, json::Decoder &d) const override
    {
        if (!value)
            d.keyNotFound(key);
        note.createDateTime = json::Codec<QString>::decode(*value, d);
        const auto instant = readNoteTime(note.createDateTime);
        if (!instant)
            d.dataCorrupted(QStringLiteral("Creation time is not a date-time: ") + note.createDateTime);
        note.createDateTimeDate = *instant;
    }
    void encode(const ClientDayNote &note, json::Writer &w) const override
    {
        json::Codec<QString>::encode(note.createDateTime, w);
    }
    bool isEmpty(const ClientDayNote &) const override { return false; }
    void describe(const ClientDayNote &note, QString &out) const override
    {
        json::Codec<QString>::describe(note.createDateTime, out, false);
    }
};

/** "editDateTime": present in every note, null when never edited; an unreadable time leaves no instant. */
class EditTimeField final : public json::FieldBase<ClientDayNote> {
public:
    EditTimeField() : json::FieldBase<ClientDayNote>("editDateTime", json::Presence::required) {}
    void decode(ClientDayNote &note, const json::Value *value, json::Decoder &d) const override
    {
        if (!value)
            d.keyNotFound(key);
        note.editDateTime = json::Codec<std::optional<QString>>::decode(*value, d);
        note.editDateTimeDate = note.editDateTime ? readNoteTime(*note.editDateTime) : std::nullopt;
    }
    void encode(const ClientDayNote &note, json::Writer &w) const override
    {
        json::Codec<std::optional<QString>>::encode(note.editDateTime, w);
    }
    // Written as null when never edited: the key is read in every note.
    bool isEmpty(const ClientDayNote &) const override { return false; }
    void describe(const ClientDayNote &note, QString &out) const override
    {
        json::Codec<std::optional<QString>>::describe(note.editDateTime, out, false);
    }
};

} // namespace

bool ClientDayNote::isEqual(const ClientDayNote &other) const
{
    return dayNoteId == other.dayNoteId && employeeId == other.employeeId && clientId == other.clientId
        && message == other.message && noteDate == other.noteDate && editDateTime == other.editDateTime
        && editDateTimeDate == other.editDateTimeDate;
}

QString ClientDayNote::diffIdentifier() const
{
    const QChar lf = QLatin1Char('\n');
    // "-" can never be a sent edit time, so an absent one differs from every present one.
    return QString::number(dayNoteId) + lf + QString::number(clientId) + lf + QString::number(employeeId) + lf
        + noteDate + lf + QString::number(message.size()) + lf
        + (editDateTime ? QLatin1Char('=') + *editDateTime : QStringLiteral("-"));
}

const json::Fields<ClientDayNote> &ClientDayNote::jsonFields()
{
    static const json::Fields<ClientDayNote> fields("ClientDayNote",
        {
            json::required("id", &ClientDayNote::dayNoteId).named("dayNoteId"),
            json::required("clientId", &ClientDayNote::clientId),
            json::required("employeeId", &ClientDayNote::employeeId),
            json::FieldSpec<ClientDayNote>{std::make_shared<CreationTimeField>()},
            json::FieldSpec<ClientDayNote>{std::make_shared<EditTimeField>()},
            json::required("noteDate", &ClientDayNote::noteDate),
            json::required("message", &ClientDayNote::message),
            json::required("employeeFirstName", &ClientDayNote::employeeFirstName),
            json::required("employeeLastName", &ClientDayNote::employeeLastName),
        });
    return fields;
}

QString ClientDayNote::creatorFullName(const std::function<std::optional<QString>(std::uint64_t)> &contactNames) const
{
    if (employeeFirstName && employeeLastName)
        return *employeeFirstName + QLatin1Char(' ') + *employeeLastName;
    if (contactNames)
        if (const std::optional<QString> names = contactNames(employeeId))
            return *names;
    return localized("No Name");
}

QString ClientDayNote::formattedCreatedDate(const DateFormatter &date, const DateFormatter &time) const
{
    QString text = localized("Created : %@ at %@");
    text.replace(text.indexOf(QStringLiteral("%@")), 2, date.string(createDateTimeDate));
    text.replace(text.indexOf(QStringLiteral("%@")), 2, time.string(createDateTimeDate));
    return text;
}

} // namespace kv
