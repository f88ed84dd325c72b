#pragma once

#include "dto/contacts/contactcreateandeditdto.h"
#include "mobilecore/network/requestdescription.h"

#include <cstdint>
#include <optional>

namespace kv {

/** The store's contacts. */
class ContactTarget {
public:
    static constexpr const char *typeName = "ContactTarget";

    enum class Case { createContact, saveContactChanges, deleteContact, contacts };

    [[nodiscard]] static ContactTarget createContact(ContactCreateAndEditDTO contact);
    /** PUT to the contact's id, or to 0 when it has none (the server decides what that means). */
    [[nodiscard]] static ContactTarget saveContactChanges(ContactCreateAndEditDTO contact);
    [[nodiscard]] static ContactTarget deleteContact(std::int64_t id);
    [[nodiscard]] static ContactTarget contacts();

    [[nodiscard]] Case kind() const { return m_case; }
    [[nodiscard]] RequestDescription request(const HttpHeaders &basicHeaders) const;

private:
    explicit ContactTarget(Case c) : m_case(c) {}

    Case m_case;
    std::optional<ContactCreateAndEditDTO> m_contact;
    std::int64_t m_id = 0;
};

} // namespace kv
