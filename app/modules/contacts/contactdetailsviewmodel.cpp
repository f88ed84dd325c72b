/*
 * Holds its own copy of one contact card, turns it into display rows, and guards editing and
 * deletion with the user's permission. After construction the copy changes only through
 * setContact, fed by onAction from the store's signal. Deletion goes from askDelete through the
 * alert to deleteContact, then to the service; on success the removal is sent on the store, which
 * brings it back to onAction here before the coordinator returns to the list. Each collaborator is
 * tested before use, so a model built without a card or service still works as an empty details
 * column.
 */
#include "contactdetailsviewmodel.h"

#include "contactscoordinator.h"
#include "contactsservice.h"
#include "contactsstore.h"

#include "foundation/localized.h"
#include "shell/contacts/contactactionsservice.h"

#include "dto/account/kvperm.h"
#include "mobilecore/session/authorizationprotocol.h"
#include "uicomponents/alerts/alertpresenter.h"

#include <QCoro/QCoroTask>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kv {

ContactDetailsViewModel::ContactDetailsViewModel(Dependencies deps, QObject *parent)
    : QObject(parent), m_deps(std::move(deps)), m_alerts(new AlertPresenter(this)), m_delete(this, m_alerts)
{
    // Moving out of an optional leaves it engaged with a moved-from card, so the reset makes
    // m_contact the one place that holds the card.
    m_contact = std::move(m_deps.contact);
    m_deps.contact.reset();
    rebuildRows();
    // The list sends from the main thread: its reloads and deletions reach the card at once.
    if (m_deps.store)
        connect(m_deps.store, &ContactsStoreProtocol::actionSent, this, &ContactDetailsViewModel::onAction);
    // Off before a refusal's alert shows.
    m_activity.setSpinner(m_deps.spinner);
    // The indicator follows the request's busy state alone, so no path in deleteContact has to
    // show or hide it.
    connect(&m_delete, &ScreenRequest::busyChanged, this, [this] { m_activity.setShown(m_delete.isBusy()); });
}

ContactDetailsViewModel::~ContactDetailsViewModel() = default;

QString ContactDetailsViewModel::company() const
{
    return m_contact ? m_contact->company.value_or(QString()) : QString();
}

QString ContactDetailsViewModel::deptTitle() const
{
    return m_contact ? m_contact->deptTitle.value_or(QString()) : QString();
}

QString ContactDetailsViewModel::representative() const
{
    return m_contact ? m_contact->displayName().value_or(QString()) : QString();
}

bool ContactDetailsViewModel::isEditAllowed() const
{
    // Any missing part answers false: no card, a card marked not editable, no authorization, or an
    // employee without the permission.
    return m_contact && m_contact->editable && m_deps.auth && m_deps.auth->hasEmployeePermission(KV_PERM::editContacts);
}

void ContactDetailsViewModel::onAction(const ContactCrudAction &action)
{
    // An emptied card stays empty: with no id to match, a later list cannot bring a deleted
    // contact back.
    if (!m_contact)
        return;
    const std::int64_t id = m_contact->id;
    switch (action.kind) {
    case ContactCrudAction::Kind::remove:
        if (action.id == id)
            setContact(std::nullopt);
        break;
    case ContactCrudAction::Kind::get: {
        // The fresh copy of the card; a list without it leaves the card shown as it is.
        const auto found = std::find_if(
            action.contacts.begin(), action.contacts.end(), [id](const ContactDTO &card) { return card.id == id; });
        if (found != action.contacts.end())
            setContact(*found);
        break;
    }
    // Neither action carries cards or an id (added() and edited() leave them empty), so there is
    // nothing to copy here; new values arrive with the next get.
    case ContactCrudAction::Kind::add:
    case ContactCrudAction::Kind::edit:
        break;
    }
}

void ContactDetailsViewModel::setContact(std::optional<ContactDTO> contact)
{
    m_contact = std::move(contact);
    // The rows are rebuilt before the signal, so a handler of contactChanged reads the new card
    // and its matching rows together.
    rebuildRows();
    Q_EMIT contactChanged();
}

void ContactDetailsViewModel::rebuildRows()
{
    QList<ContactDetailRow> rows;
    if (m_contact) {
        const ContactDTO &card = *m_contact;
        // Adds a row only for an optional that holds a value. A card with mobile "555", an empty
        // notes text and no other value gives two rows: "mobile", callable and textable, and
        // "notes" with a blank value. The key also serves as the row's diffIdentifier, so it must
        // stay unique within the list.
        const auto add = [&rows](const char *key, const char *title, const std::optional<QString> &value, bool callable,
                             bool textable, bool mailable) {
            if (value)
                rows.append({QString::fromLatin1(key), localized(title), *value, callable, textable, mailable});
        };
        add("office", "Office", card.office, true, false, false);
        add("mobile", "Mobile", card.mobile, true, true, false);
        add("fax", "Fax", card.fax, false, false, false);
        add("email", "Email", card.email, false, false, true);
        add("address", "Address", card.displayAddress(), false, false, false);
        add("notes", "Notes", card.notes, false, false, false);
    }
    m_rows.setItems(std::move(rows));
}

void ContactDetailsViewModel::call(const QString &phone)
{
    if (m_deps.actions)
        m_deps.actions->callPhone(phone);
}

void ContactDetailsViewModel::sendSms(const QString &phone)
{
    if (m_deps.actions)
        m_deps.actions->sendSms(phone);
}

void ContactDetailsViewModel::sendMail(const QString &address)
{
    if (m_deps.actions)
        m_deps.actions->sendEmail(address);
}

void ContactDetailsViewModel::edit()
{
    if (m_contact && isEditAllowed() && m_deps.coordinator)
        m_deps.coordinator->showEditContactView(*m_contact);
}

void ContactDetailsViewModel::back()
{
    if (m_deps.coordinator)
        m_deps.coordinator->popToRoot(true);
}

void ContactDetailsViewModel::askDelete()
{
    if (!isEditAllowed())
        return;
    // The button's callback may outlive this model, so it holds a guarded pointer and a late press
    // does nothing.
    const QPointer<ContactDetailsViewModel> self(this);
    Alert alert;
    alert.title = localized("Delete this Contact");
    alert.accessibilityIdentifier = u"contactDeleteConfirmation"_s;
    alert.buttons = {AlertButton{localized("Delete"), AlertButton::Style::destructive,
                         [self] {
                             if (self)
                                 self->deleteContact();
                         }},
        AlertButton{localized("Cancel"), AlertButton::Style::defaultStyle, {}}};
    m_alerts->present(std::move(alert));
}

void ContactDetailsViewModel::deleteContact()
{
    // A card already gone sends nothing and shows nothing.
    if (!m_contact || !m_deps.service)
        return;
    // The service and the id are copied into the request, which then keeps the service alive and
    // does not depend on m_contact, a member that onAction may replace or empty while the server
    // answers.
    const auto service = m_deps.service;
    const std::int64_t id = m_contact->id;
    m_delete.run([service, id] { return service->remove(id); },
        [this, id] {
            // The store delivers at once, so onAction has already emptied m_contact when send
            // returns; the captured id is unaffected. The coordinator comes last because on a
            // phone popToRoot schedules this model for deletion.
            if (m_deps.store)
                m_deps.store->send(ContactCrudAction::removed(id));
            if (m_deps.coordinator)
                m_deps.coordinator->popToRoot(true);
        });
}

} // namespace kv
