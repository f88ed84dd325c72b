#pragma once

#include "models/contactsparser.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace kv {

/** One coworker of the older staff list, read from the store's contact book. */
struct StaffPerson {
    QString contactId;
    QString displayName;
    /** The names of the person's schedules, joined by ", ". */
    QString schedules;
    /** The name that decides the person's section. */
    QString indexName;
    std::optional<QString> imageURL;
    std::optional<QString> phone;
    std::optional<QString> email;
};

/** The people of one index letter, sorted by their index name. */
struct StaffSection {
    QString key;
    std::vector<StaffPerson> people;
};

/** First and last name with one space between; the nick name only when the person has neither. */
[[nodiscard]] QString staffDisplayName(const older::Contact &contact);

/**
 * The staff list's sections: everybody but those the store keeps out ("false" shared role), under the
 * upper-cased first letter of the first name (else the last name, else the nick name; "#" without any),
 * sections and people in a case-insensitive order. `schedulesOf` gives a person's schedule names.
 */
[[nodiscard]] std::vector<StaffSection> staffSections(const std::vector<older::ContactPtr> &contacts,
    const std::function<QStringList(const older::Contact &)> &schedulesOf);

/**
 * The people whose name or schedules hold every word of `search` (trimmed, cut at single spaces; case
 * and accents ignored), sorted by name. An empty word (an empty text, two spaces in a row) matches nobody;
 * no text at all gives everybody.
 */
[[nodiscard]] std::vector<StaffPerson> staffSearch(
    const std::vector<StaffSection> &sections, const std::optional<QString> &search);

/** The person has a number to call or text ("no number" is none). */
[[nodiscard]] bool staffHasNumber(const std::optional<QString> &phone);
/** An address long enough to be one (3 characters or more). */
[[nodiscard]] bool staffHasEmail(const std::optional<QString> &email);

} // namespace kv
