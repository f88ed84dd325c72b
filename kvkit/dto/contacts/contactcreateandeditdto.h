#pragma once

#include "dto/coding/json.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace kv {

/** The body of the contact create and save requests: only the fields that hold text are sent. */
struct ContactCreateAndEditDTO {
    std::optional<std::int64_t> id; ///< absent when creating
    std::optional<QString> company;
    std::optional<QString> firstName;
    std::optional<QString> lastName;
    std::optional<QString> deptTitle;
    std::optional<QString> office;
    std::optional<QString> mobile;
    std::optional<QString> fax;
    std::optional<QString> email;
    std::optional<QString> address;
    std::optional<QString> city;
    std::optional<QString> state;
    std::optional<QString> zip;
    std::optional<QString> country;
    std::optional<QString> notes;

    ContactCreateAndEditDTO() = default;
    /** Every empty text becomes absent (blanks are kept); `id` is kept as given. */
    ContactCreateAndEditDTO(std::optional<std::int64_t> id, std::optional<QString> company,
        std::optional<QString> firstName, std::optional<QString> lastName, std::optional<QString> deptTitle,
        std::optional<QString> office, std::optional<QString> mobile, std::optional<QString> fax,
        std::optional<QString> email, std::optional<QString> address, std::optional<QString> city,
        std::optional<QString> state, std::optional<QString> zip, std::optional<QString> country,
        std::optional<QString> notes);

    static const json::Fields<ContactCreateAndEditDTO> &jsonFields();
};

} // namespace kv
