/*
 * Decides which details model and which form model are current, and swaps them through setDetail
 * and setForm. Both setters retire the old model with deleteLater, store the new one and then
 * signal; setForm also drives the app's sheet when there is one. The models receive this
 * coordinator as a dependency and call back into it to open the form or return to the list, so a
 * model can cause its own replacement.
 */
#include "contactscoordinator.h"

#include "contactcreateeditviewmodel.h"
#include "contactdetailsviewmodel.h"
#include "contactsservice.h"

#include "shell/navigation/stackviewnavigator.h"

#include <QUrl>
#include <QVariant>

using namespace Qt::StringLiterals;

namespace kv {

ContactsCoordinator::ContactsCoordinator(Dependencies deps, QObject *parent) : QObject(parent), m_deps(std::move(deps))
{
    // A tablet's details column starts with the title alone.
    if (m_deps.isPad) {
        // Without a contact, service or actions this model cannot edit, delete or call; showDetail
        // replaces it with a full one.
        ContactDetailsViewModel::Dependencies details;
        details.store = m_deps.store;
        details.auth = m_deps.auth;
        details.isPad = true;
        details.coordinator = this;
        setDetail(new ContactDetailsViewModel(std::move(details), this));
    }
}

ContactsCoordinator::~ContactsCoordinator()
{
    // A form left open (the module closed under it) goes with its model.
    if (m_formPresented && m_deps.sheets)
        m_deps.sheets->dismiss();
}

ContactDetailsViewModel *ContactsCoordinator::detail() const
{
    return m_detail;
}

BaseContactCreateEditViewModel *ContactsCoordinator::form() const
{
    return m_form;
}

void ContactsCoordinator::setDetail(ContactDetailsViewModel *detail)
{
    if (m_detail == detail)
        return;
    // The old screen's model may still be running its handler: it goes once that has returned.
    if (m_detail)
        m_detail->deleteLater();
    m_detail = detail;
    Q_EMIT detailChanged();
}

void ContactsCoordinator::setForm(BaseContactCreateEditViewModel *form)
{
    if (m_form == form)
        return;
    if (m_form)
        m_form->deleteLater();
    m_form = form;
    Q_EMIT formChanged();
    if (!m_deps.sheets)
        return;
    if (form) {
        m_deps.sheets->present(QUrl(u"qrc:/qt/qml/Kelvaro/Contacts/qml/ContactFormPage.qml"_s),
            {{u"viewModel"_s, QVariant::fromValue(static_cast<QObject *>(form))}});
        // Records that the sheet was presented from here, so that closing the form, or destroying
        // this coordinator, dismisses only a sheet it opened itself.
        m_formPresented = true;
    } else if (m_formPresented && m_deps.sheets) {
        m_deps.sheets->dismiss();
        m_formPresented = false;
    }
}

void ContactsCoordinator::showDetail(const ContactDTO &contact)
{
    ContactDetailsViewModel::Dependencies details;
    details.contact = contact;
    details.store = m_deps.store;
    details.auth = m_deps.auth;
    // Calling an empty std::function throws, so the factory is tested first; without it the model
    // gets a null service and its deletion does nothing.
    details.service = m_deps.service ? m_deps.service() : nullptr;
    details.actions = m_deps.actions;
    details.coordinator = this;
    details.isPad = m_deps.isPad;
    details.spinner = m_deps.spinner;
    setDetail(new ContactDetailsViewModel(std::move(details), this));
}

void ContactsCoordinator::showCreateContactView()
{
    BaseContactCreateEditViewModel::Dependencies form{
        m_deps.service ? m_deps.service() : nullptr, m_deps.store, this, m_deps.spinner};
    setForm(new ContactCreateViewModel(std::move(form), this));
}

void ContactsCoordinator::showEditContactView(const ContactDTO &contact)
{
    BaseContactCreateEditViewModel::Dependencies form{
        m_deps.service ? m_deps.service() : nullptr, m_deps.store, this, m_deps.spinner};
    setForm(new ContactEditViewModel(contact, std::move(form), this));
}

void ContactsCoordinator::dismissModal()
{
    setForm(nullptr);
}

void ContactsCoordinator::popFromCreateEditSuccess()
{
    // The form is closed first, then the details under it; on a phone both models are gone from
    // the properties by the time poppedToRoot is sent.
    dismissModal();
    popToRoot(false);
}

void ContactsCoordinator::popToRoot(bool)
{
    // A tablet's list column is its first screen already; a phone's details lie over it.
    if (!m_deps.isPad)
        setDetail(nullptr);
    // Sent on tablets too, where the details stay as they are. The animation argument is ignored,
    // so true and false act alike.
    Q_EMIT poppedToRoot();
}

} // namespace kv
