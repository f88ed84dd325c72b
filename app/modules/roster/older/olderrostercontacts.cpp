/*
 * Looks up an employee's contact entry in the roster manager on each call and hands its phone,
 * e-mail or photo to the caller or to the contact actions service. It keeps no entry of its own,
 * so an answer follows what the manager holds at that moment. The action methods do nothing when
 * no service was given.
 */
#include "olderrostercontacts.h"

#include "rosterdatamanager.h"

#include "shell/contacts/contactactionsservice.h"
#include "uicore/photos/photocache.h"

#include "dto/account/kvperm.h"
#include "mobilecore/session/authorizationprotocol.h"

namespace kv {

OlderRosterContacts::OlderRosterContacts(Dependencies deps) : m_deps(std::move(deps))
{
    Q_ASSERT(m_deps.manager && m_deps.auth);
}

std::optional<QString> OlderRosterContacts::phone(const QString &employeeId) const
{
    // An unknown employee and an entry without a number both come out as nullopt, so callers can't
    // tell the two apart.
    const older::ContactPtr contact = m_deps.manager->rosterContactForID(employeeId);
    return contact ? contact->phone : std::nullopt;
}

std::optional<QString> OlderRosterContacts::email(const QString &employeeId) const
{
    const older::ContactPtr contact = m_deps.manager->rosterContactForID(employeeId);
    return contact ? contact->email : std::nullopt;
}

QUrl OlderRosterContacts::photo(const QString &employeeId) const
{
    const older::ContactPtr contact = m_deps.manager->rosterContactForID(employeeId);
    // Both pointers are tested before imageUrl is read.
    return contact && m_deps.photos ? m_deps.photos->photoUrl(contact->imageUrl) : QUrl();
}

ImageCache *OlderRosterContacts::photoCache() const
{
    return m_deps.photos.get();
}

bool OlderRosterContacts::canMessage() const
{
    return m_deps.auth->hasEmployeePermission(KV_PERM::messageCoworkers);
}

void OlderRosterContacts::call(const QString &employeeId) const
{
    // A missing number isn't caught here: the service receives the nullopt.
    if (m_deps.contactActions)
        m_deps.contactActions->callPhone(phone(employeeId));
}

void OlderRosterContacts::text(const QString &employeeId) const
{
    if (m_deps.contactActions)
        m_deps.contactActions->sendSms(phone(employeeId));
}

void OlderRosterContacts::sendEmail(const QString &employeeId) const
{
    if (m_deps.contactActions)
        m_deps.contactActions->sendEmail(email(employeeId));
}

void OlderRosterContacts::sendMessage(const QString &employeeId) const
{
    // The permission is asked again at each send, so the rule holds even if a screen still offers
    // the button.
    if (m_deps.contactActions && !employeeId.isEmpty() && canMessage())
        m_deps.contactActions->sendMessage(employeeId);
}

} // namespace kv
