/*
 * Builds the staff list's data from contact records as plain functions without state.
 * staffSections() filters the contacts, names them and groups them by initial; staffSearch() then
 * works on those sections, flattening them into one list of matches. Both order text with the same
 * kind of collator, but sections sort by index name and search results by display name.
 */
#include "stafflist.h"

#include "messages/messagingcomposeviewcontroller.h"

#include <QCollator>

#include <algorithm>
#include <map>

namespace kv {

namespace {

QString staffTrimmed(const std::optional<QString> &text)
{
    return text ? text->trimmed() : QString();
}

QCollator staffCollator()
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

} // namespace

// A first name alone keeps its joining space, "Ann" giving "Ann "; the list's rows trim it.
QString staffDisplayName(const older::Contact &contact)
{
    QString name;
    const QString first = contact.firstName.trimmed();
    const QString last = contact.lastName.trimmed();
    if (!first.isEmpty())
        name += first + QLatin1Char(' ');
    if (!last.isEmpty())
        name += last;
    if (name.isEmpty() && contact.nickName)
        name = staffTrimmed(contact.nickName);
    return name;
}

std::vector<StaffSection> staffSections(const std::vector<older::ContactPtr> &contacts,
    const std::function<QStringList(const older::Contact &)> &schedulesOf)
{
    const QCollator collator = staffCollator();
    const auto before = [&collator](const QString &a, const QString &b) { return collator.compare(a, b) < 0; };
    // The map orders keys by the collator, so keys it holds equal share one section under the key
    // that came first. `before` refers to `collator`, which must outlive the map.
    std::map<QString, std::vector<StaffPerson>, decltype(before)> byKey(before);
    for (const auto &contact : contacts) {
        if (!contact || contact->sharedRole == u"false")
            continue;
        StaffPerson person;
        person.contactId = contact->id;
        person.displayName = staffDisplayName(*contact);
        // An empty `schedulesOf` is allowed and leaves the schedules blank.
        person.schedules = schedulesOf ? schedulesOf(*contact).join(QStringLiteral(", ")) : QString();
        person.indexName = contact->firstName.trimmed();
        // Blank names fall through: no first name and last name "Meyer" give index name "Meyer"
        // and key "M".
        if (person.indexName.isEmpty())
            person.indexName = contact->lastName.trimmed();
        if (person.indexName.isEmpty())
            person.indexName = staffTrimmed(contact->nickName);
        if (person.indexName.isEmpty())
            person.indexName = QStringLiteral("#");
        person.imageURL = contact->imageUrl;
        person.phone = contact->phone;
        person.email = contact->email;
        byKey[person.indexName.left(1).toUpper()].push_back(std::move(person));
    }
    std::vector<StaffSection> sections;
    for (auto &[key, people] : byKey) {
        // Stable, so people with equal index names keep the order of the contact book.
        std::stable_sort(people.begin(), people.end(),
            [&before](const StaffPerson &a, const StaffPerson &b) { return before(a.indexName, b.indexName); });
        sections.push_back(StaffSection{key, std::move(people)});
    }
    return sections;
}

std::vector<StaffPerson> staffSearch(const std::vector<StaffSection> &sections, const std::optional<QString> &search)
{
    std::vector<StaffPerson> found;
    // No search gives no words, and all_of over none is true for everybody. An empty text splits
    // into one empty word, which the test below rejects.
    const QStringList words = search ? search->trimmed().split(QLatin1Char(' ')) : QStringList();
    for (const auto &section : sections)
        for (const auto &person : section.people) {
            const QString name = messagingSearchFold(person.displayName);
            const QString schedules = messagingSearchFold(person.schedules);
            // Words may match in different places: "ann kitchen" finds an Ann whose schedule is
            // called Kitchen.
            const bool matches = std::ranges::all_of(words, [&](const QString &word) {
                const QString folded = messagingSearchFold(word);
                return !folded.isEmpty() && (name.contains(folded) || schedules.contains(folded));
            });
            if (matches)
                found.push_back(person);
        }
    const QCollator collator = staffCollator();
    std::stable_sort(found.begin(), found.end(), [&collator](const StaffPerson &a, const StaffPerson &b) {
        return collator.compare(a.displayName, b.displayName) < 0;
    });
    return found;
}

bool staffHasNumber(const std::optional<QString> &phone)
{
    return phone && !phone->isEmpty() && *phone != u"no number";
}

bool staffHasEmail(const std::optional<QString> &email)
{
    // Only the length counts, blanks included: "a@b" passes with 3, "ab" does not.
    return email && email->size() >= 3;
}

} // namespace kv
