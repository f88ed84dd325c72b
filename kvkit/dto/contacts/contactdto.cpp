/*
 * Derives the texts that show a contact from its optional fields, and lists its JSON fields.
 * displayText() sits on top: it draws on displayName() and displayAddress() among its candidates
 * and takes the first with any text.
 */
#include "dto/contacts/contactdto.h"

namespace kv {

namespace {

bool taken(const std::optional<QString> &v)
{
    return v && !v->isEmpty();
}

} // namespace

std::optional<QString> ContactDTO::displayName() const
{
    // Tests presence, not emptiness, so the result can be a present but empty text; displayText()
    // passes over such a one.
    if (firstName) {
        if (lastName)
            return *firstName + u' ' + *lastName;
        return firstName;
    }
    return lastName;
}

// Puts the address on its own line and the rest on the next, as in "12 Elm St", then "Reno, NV
// 89501". Empty parts are treated like absent ones.
std::optional<QString> ContactDTO::displayAddress() const
{
    QString out;
    const bool hasAddress = taken(address);
    const bool hasCity = taken(city);
    const bool hasState = taken(state);
    const bool hasZip = taken(zip);
    if (hasAddress)
        out += *address;
    if (hasCity) {
        if (hasAddress)
            out += u'\n';
        out += *city;
    }
    if (hasState) {
        // The nearest earlier part decides the separator; the line break comes only when nothing
        // but the address precedes. Address and state alone are thus split by a line break, with
        // no comma.
        if (hasCity)
            out += QStringLiteral(", ");
        else if (hasAddress)
            out += u'\n';
        out += *state;
    }
    if (hasZip) {
        if (hasState || hasCity)
            out += u' ';
        else if (hasAddress)
            out += u'\n';
        out += *zip;
    }
    if (taken(country)) {
        if (hasZip || hasState || hasCity)
            out += u' ';
        else if (hasAddress)
            out += u'\n';
        out += *country;
    }
    // Tells "no address at all" apart by an absent value instead of an empty text.
    if (!hasAddress && !hasCity && !hasState && !hasZip && !taken(country))
        return std::nullopt;
    return out;
}

QString ContactDTO::displayText() const
{
    // The order is the preference, company first. The whole list is built before the loop starts,
    // so both helper methods run even when the company is taken.
    for (const auto &candidate : {company, displayName(), email, deptTitle, office, mobile, fax, displayAddress()})
        if (taken(candidate))
            return *candidate;
    return {};
}

const json::Fields<ContactDTO> &ContactDTO::jsonFields()
{
    using T = ContactDTO;
    // Only id and editable are entered as required.
    static const json::Fields<T> fields("ContactDTO",
        {
            json::required("id", &T::id),
            json::optional("firstName", &T::firstName),
            json::optional("lastName", &T::lastName),
            json::optional("company", &T::company),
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
            json::required("editable", &T::editable),
        });
    return fields;
}

} // namespace kv
