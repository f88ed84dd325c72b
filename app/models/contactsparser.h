#pragma once

#include "models/envelope.h"

#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace kv::older {

/** A coworker of the contact book. */
struct Contact {
    QString id;
    QString firstName;
    QString lastName;
    QString sharedRole;
    QString active;
    std::optional<QString> phone;
    std::optional<QString> email;
    std::optional<QString> imageUrl;
    std::optional<QString> nickName;
};

using ContactPtr = std::shared_ptr<const Contact>;

/**
 * The store's coworkers grouped by schedule, read from the older contacts answer, and the contact book
 * of the older screens: contacts by id, their schedules, display names and a word search.
 *
 *     <envelope>
 *       <schedule name="Bar" disabled="false"><c id="17"/><c id="18"/></schedule>
 *       <contact id="17" firstName="Ann" lastName="Lee" sharedRole="..." active="true" phone="..."/>
 *     </envelope>
 *
 * A contact element without an "id" is left out; its other required attributes read as empty text
 * when missing.
 */
class ContactsParser : public Envelope {
public:
    [[nodiscard]] static ContactsParser initWithData(QByteArrayView data);

    std::vector<ContactPtr> contacts;
    std::map<QString, ContactPtr> contactsById;
    /** Schedule name to the ids of its contacts. */
    std::map<QString, QStringList> contactsGroupedBySchedule;
    /** The schedules not marked disabled, with the same id lists. */
    std::map<QString, QStringList> enabledSchedules;
    QStringList disabledSchedules;
    /** Set by the screen before filterContacts(). */
    QString searchText;
    /** The result of the last search. */
    std::vector<ContactPtr> filteredContacts;

    [[nodiscard]] ContactPtr contactById(const QString &contactId) const;
    /** The schedules the contact works in that are not disabled, in name order. */
    [[nodiscard]] QStringList getSchedulesForContact(const Contact &contact) const;
    /** Marked disabled and not listed as enabled by another schedule element of that name. */
    [[nodiscard]] bool isScheduleDisabled(const QString &scheduleName) const;
    /** The contact's schedules sorted and joined by the string table's "CommaSeparator". */
    [[nodiscard]] QString getSchedulesStringForContact(const Contact &contact) const;
    /** The nickname, else the first and last name, else the string table's "NoName". */
    [[nodiscard]] static QString getNickName(const Contact &contact);
    /** The first and last name, else the nickname, else the string table's "NoName". */
    [[nodiscard]] static QString getFullName(const Contact &contact);

    void resetForSearch();
    /**
     * Fills filteredContacts with the contacts that hold every word of the trimmed search text,
     * ignoring case, in their name or their schedules. Words are cut at single spaces: a search with
     * two spaces in a row, or with no text, finds nobody. Searches from several threads run one at a time.
     */
    void filterContacts();

protected:
    void didStartElement(const QString &name, const QXmlStreamAttributes &attributes) override;
    [[nodiscard]] QStringList acceptedRootElements() const override;
    void discardParsedContent() override;

private:
    std::optional<QString> m_currentSchedule;
    bool m_currentScheduleEnabled = false;
};

} // namespace kv::older
