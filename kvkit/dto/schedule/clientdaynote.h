#pragma once

#include "dto/coding/json.h"
#include "foundation/instant.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace kv {

class DateFormatter;

/**
 * One note the store keeps for a day, as the day-notes request answers it. Shared and fixed once
 * decoded (ClientDayNotePtr). The two instants are read from their texts while decoding; a
 * creation time that does not read fails the note, and with it the whole answer.
 */
struct ClientDayNote {
    std::uint64_t dayNoteId{}; ///< JSON key "id"
    std::uint64_t clientId{};
    std::uint64_t employeeId{}; ///< the author
    QString createDateTime{}; ///< as sent, "2017-09-13T14:42:10.332-05:00"
    Instant createDateTimeDate{}; ///< local: createDateTime read
    std::optional<QString> editDateTime{}; ///< the key must be present; null when never edited
    std::optional<Instant> editDateTimeDate{}; ///< local: editDateTime read, none when it does not read
    QString noteDate{}; ///< the day, "yyyy-MM-dd", never parsed
    std::optional<QString> employeeFirstName{}; ///< the key must be present; may be null
    std::optional<QString> employeeLastName{}; ///< the key must be present; may be null
    QString message{};

    /** Same note, author, store, text, day and edit time; the creation time and the names do not count. */
    [[nodiscard]] bool isEqual(const ClientDayNote &other) const;
    bool operator==(const ClientDayNote &other) const { return isEqual(other); }
    /** The list order: the note created later comes first. */
    [[nodiscard]] bool precedes(const ClientDayNote &other) const
    {
        return createDateTimeDate > other.createDateTimeDate;
    }
    /**
     * The author: "First Last" when both names came (one alone is not used), else the first and last name that
     * `contactNames` finds for the employee id, else "No Name".
     */
    [[nodiscard]] QString creatorFullName(
        const std::function<std::optional<QString>(std::uint64_t)> &contactNames = {}) const;
    /** "Created : <date> at <time>": the creation instant by the caller's date and time formatters. */
    [[nodiscard]] QString formattedCreatedDate(const DateFormatter &date, const DateFormatter &time) const;
    /** The identity of the note in a diffing list: ids, day, message length and edit time, one per line. */
    [[nodiscard]] QString diffIdentifier() const;

    static const json::Fields<ClientDayNote> &jsonFields();
};

using ClientDayNotePtr = std::shared_ptr<const ClientDayNote>;

} // namespace kv
