/*
 * Collects contacts, schedules and the links between them while Envelope's parse walks the XML,
 * then answers lookups from those collections. A "schedule" element opens a list, the "c" elements
 * after it add contact ids to that list, and "contact" elements supply the people those ids stand
 * for. The two sides meet by id in getSchedulesForContact, so their order in the answer does not
 * matter. filterContacts builds on that: it matches the search text against names and joined
 * schedule names and leaves its result in filteredContacts.
 */
#include "models/contactsparser.h"

#include "foundation/localized.h"

#include <mutex>

namespace kv::older {

namespace {

std::mutex &contactSearchMutex()
{
    // One mutex serves the whole process, so searches on different parsers also wait for each
    // other. The language makes the first initialisation of a local static thread-safe.
    static std::mutex mutex;
    return mutex;
}

QString contactJoinedName(const Contact &contact)
{
    // Trimming removes the joining space when one part is empty: "" and "Lee" give "Lee".
    return QString(contact.firstName + QLatin1Char(' ') + contact.lastName).trimmed();
}

} // namespace

ContactsParser ContactsParser::initWithData(QByteArrayView data)
{
    ContactsParser parser;
    parser.parse(data);
    return parser;
}

void ContactsParser::didStartElement(const QString &name, const QXmlStreamAttributes &attributes)
{
    if (name == u"schedule") {
        const QString schedule = attributeValue(attributes, QStringLiteral("name")).value_or(QString());
        m_currentSchedule = schedule;
        // A repeated schedule name starts again with an empty list, so the ids of the last element
        // with that name count here.
        contactsGroupedBySchedule[schedule] = {};
        // Only the exact text "true" disables a schedule.
        m_currentScheduleEnabled = attributeValue(attributes, QStringLiteral("disabled")) != u"true";
        // A schedule without the attribute is enabled, because an empty optional differs from any
        // text.
        if (m_currentScheduleEnabled)
            enabledSchedules[schedule] = {};
        else
            disabledSchedules.append(schedule);
    } else if (name == u"c") {
        // The current schedule is not cleared when its element ends, so this turns away just those
        // "c" elements that come before the first schedule.
        if (!m_currentSchedule)
            return;
        const QString contactId = attributeValue(attributes, QStringLiteral("id")).value_or(QString());
        contactsGroupedBySchedule[*m_currentSchedule].append(contactId);
        if (m_currentScheduleEnabled)
            enabledSchedules[*m_currentSchedule].append(contactId);
    } else if (name == u"contact") {
        const auto contactId = attributeValue(attributes, QStringLiteral("id"));
        if (!contactId)
            return;
        auto contact = std::make_shared<Contact>();
        const auto text
            = [&](const char16_t *attribute) { return attributeValue(attributes, QString::fromUtf16(attribute)); };
        contact->id = *contactId;
        contact->firstName = text(u"firstName").value_or(QString());
        contact->lastName = text(u"lastName").value_or(QString());
        contact->sharedRole = text(u"sharedRole").value_or(QString());
        contact->active = text(u"active").value_or(QString());
        contact->phone = text(u"phone");
        contact->email = text(u"email");
        contact->imageUrl = text(u"imageUrl");
        contact->nickName = text(u"nickName");
        // The list and the map share one object. With a repeated id the list keeps both contacts,
        // while the map points to the later one.
        contacts.push_back(contact);
        contactsById[contact->id] = contact;
    }
}

QStringList ContactsParser::acceptedRootElements() const
{
    return {QStringLiteral("envelope")};
}

void ContactsParser::discardParsedContent()
{
    contacts.clear();
    contactsById.clear();
    contactsGroupedBySchedule.clear();
    enabledSchedules.clear();
    disabledSchedules.clear();
    filteredContacts.clear();
    m_currentSchedule.reset();
}

ContactPtr ContactsParser::contactById(const QString &contactId) const
{
    // The shared pointer returned keeps the contact alive even after the parser drops its content.
    const auto it = contactsById.find(contactId);
    return it == contactsById.end() ? nullptr : it->second;
}

bool ContactsParser::isScheduleDisabled(const QString &scheduleName) const
{
    // If "Bar" appears once as disabled and once as enabled, both collections hold it and the
    // answer is false.
    return disabledSchedules.contains(scheduleName) && !enabledSchedules.contains(scheduleName);
}

QStringList ContactsParser::getSchedulesForContact(const Contact &contact) const
{
    QStringList schedules;
    for (const auto &[schedule, ids] : contactsGroupedBySchedule)
        if (ids.contains(contact.id) && !isScheduleDisabled(schedule))
            schedules.append(schedule);
    return schedules;
}

QString ContactsParser::getSchedulesStringForContact(const Contact &contact) const
{
    QStringList schedules = getSchedulesForContact(contact);
    schedules.sort();
    return schedules.join(localized("CommaSeparator"));
}

QString ContactsParser::getNickName(const Contact &contact)
{
    if (contact.nickName && !contact.nickName->isEmpty())
        return *contact.nickName;
    if (!contact.firstName.isEmpty() || !contact.lastName.isEmpty())
        return contactJoinedName(contact);
    return localized("NoName");
}

QString ContactsParser::getFullName(const Contact &contact)
{
    if (!contact.firstName.isEmpty() || !contact.lastName.isEmpty())
        return contactJoinedName(contact);
    if (contact.nickName && !contact.nickName->isEmpty())
        return *contact.nickName;
    return localized("NoName");
}

void ContactsParser::resetForSearch()
{
    // Takes no lock, because filterContacts calls it while holding the search mutex, and locking a
    // std::mutex twice on one thread is not allowed.
    filteredContacts.clear();
}

void ContactsParser::filterContacts()
{
    const std::lock_guard lock(contactSearchMutex());
    resetForSearch();
    // Splitting empty text gives one empty word, which is why a blank search ends with no result
    // rather than with everybody.
    const QStringList words = searchText.trimmed().split(QLatin1Char(' '));
    for (const ContactPtr &contact : contacts) {
        const QString name = contact->firstName + QLatin1Char(' ') + contact->lastName;
        // Built once per contact, before the word loop. Disabled schedules are already left out,
        // so their names do not match.
        const QString schedules = getSchedulesStringForContact(*contact);
        bool matches = true;
        // Words may match in different places: "ann bar" finds Ann Lee of the schedule Bar, "ann"
        // through the name and "bar" through the schedule.
        for (const QString &word : words) {
            // An empty word is found nowhere.
            if (word.isEmpty()
                || (!name.contains(word, Qt::CaseInsensitive) && !schedules.contains(word, Qt::CaseInsensitive))) {
                matches = false;
                break;
            }
        }
        if (matches)
            filteredContacts.push_back(contact);
    }
}

} // namespace kv::older
