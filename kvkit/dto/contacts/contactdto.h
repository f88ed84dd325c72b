#pragma once

#include "dto/coding/json.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace kv {

/** One store contact, a person or a company. A new contact has every text present and empty. */
struct ContactDTO {
    std::int64_t id = 0;
    std::optional<QString> firstName = QString();
    std::optional<QString> lastName = QString();
    std::optional<QString> company = QString();
    std::optional<QString> deptTitle = QString();
    std::optional<QString> office = QString();
    std::optional<QString> mobile = QString();
    std::optional<QString> fax = QString();
    std::optional<QString> email = QString();
    std::optional<QString> address = QString();
    std::optional<QString> city = QString();
    std::optional<QString> state = QString();
    std::optional<QString> zip = QString();
    std::optional<QString> country = QString();
    std::optional<QString> notes = QString();
    bool editable = false;

    /** First and last name joined by one blank, either alone, or nothing; presence alone decides. */
    [[nodiscard]] std::optional<QString> displayName() const;
    /** The first non-empty of company, name, e-mail, title, office, mobile, fax and address; else empty. */
    [[nodiscard]] QString displayText() const;
    /** Address, city, state, zip and country, the non-empty ones, on one or two lines; nothing when none. */
    [[nodiscard]] std::optional<QString> displayAddress() const;

    static const json::Fields<ContactDTO> &jsonFields();
};

} // namespace kv
