/*
 * Builds the body of a contact request so that an empty text counts as absent, and lists its JSON
 * fields. The constructor passes the texts through nonEmpty() on their way into the members. That
 * happens only there: a text assigned to a member later, or after default construction, stays as
 * assigned, even when empty.
 */
#include "dto/contacts/contactcreateandeditdto.h"

#include <utility>

namespace kv {

namespace {

// A null QString counts as empty too, while " " stays. An absent value passes through unchanged.
std::optional<QString> nonEmpty(std::optional<QString> v)
{
    if (v && v->isEmpty())
        return std::nullopt;
    return v;
}

} // namespace

// Inside the parentheses of each initialiser the name means the parameter, not the member. The
// fourteen texts share one type, so swapped arguments still compile; the order has to be kept by
// hand.
ContactCreateAndEditDTO::ContactCreateAndEditDTO(std::optional<std::int64_t> id, std::optional<QString> company,
    std::optional<QString> firstName, std::optional<QString> lastName, std::optional<QString> deptTitle,
    std::optional<QString> office, std::optional<QString> mobile, std::optional<QString> fax,
    std::optional<QString> email, std::optional<QString> address, std::optional<QString> city,
    std::optional<QString> state, std::optional<QString> zip, std::optional<QString> country,
    std::optional<QString> notes)
    : id(id)
    , company(nonEmpty(std::move(company)))
    , firstName(nonEmpty(std::move(firstName)))
    , lastName(nonEmpty(std::move(lastName)))
    , deptTitle(nonEmpty(std::move(deptTitle)))
    , office(nonEmpty(std::move(office)))
    , mobile(nonEmpty(std::move(mobile)))
    , fax(nonEmpty(std::move(fax)))
    , email(nonEmpty(std::move(email)))
    , address(nonEmpty(std::move(address)))
    , city(nonEmpty(std::move(city)))
    , state(nonEmpty(std::move(state)))
    , zip(nonEmpty(std::move(zip)))
    , country(nonEmpty(std::move(country)))
    , notes(nonEmpty(std::move(notes)))
{
}

const json::Fields<ContactCreateAndEditDTO> &ContactCreateAndEditDTO::jsonFields()
{
    using T = ContactCreateAndEditDTO;
    // This list is separate from the constructor, so a new text member needs an entry in both.
    static const json::Fields<T> fields("ContactCreateAndEditDTO",
        {
            json::optional("id", &T::id),
            json::optional("company", &T::company),
            json::optional("firstName", &T::firstName),
            json::optional("lastName", &T::lastName),
            json::optional("deptTitle", &T::deptTitle),
            json::optional("office", &T::office),
            json::optional("mobile", &T::mobile),
            json::optional("fax", &T::fax),
            json::optional("email", &T::email),
            json::optional("address", &T::address),
            json::optional("city", &T::city),
            json::optional("state", &T::state),
            json::optional("zip", &T::zip),
            json::optional("country", &T::country),
            json::optional("notes", &T::notes),
        });
    return fields;
}

} // namespace kv
