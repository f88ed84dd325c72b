/*
 * Keeps the texts of a contact form, decides when they may be saved and sends them as a new or
 * changed card. Typing arrives by row key in setValue and passes to setText, which stores the
 * text, rebuilds the rows and emits changed so that canSave is read again. Saving copies the texts
 * into a body, runs the subclass's send through the screen request, then tells the store and
 * closes the form. The field table, the Field enum and m_texts share one order, so an index into
 * one is valid in the others.
 */
#include "contactcreateeditviewmodel.h"

#include "contactscoordinator.h"
#include "contactsservice.h"
#include "contactsstore.h"

#include "foundation/localized.h"
#include "shell/contacts/contactactionsservice.h"
#include "shell/contacts/phonevalidator.h"

#include "uicomponents/alerts/alertpresenter.h"

#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

// The key identifies a row towards QML, and the title is the untranslated text that rebuildRows
// passes through localized.
struct ContactFormField {
    const char *key;
    const char *title;
    int keyboard;
};

// The rows in the form's order; the numbers take a phone pad, the postcode numbers and punctuation.
constexpr std::array<ContactFormField, BaseContactCreateEditViewModel::fieldCount> contactFormFields{{
    {"company", "Company", 0},
    {"firstName", "First Name", 0},
    {"lastName", "Surname", 0},
    {"deptTitle", "Dept/Title", 0},
    {"office", "Office", 1},
    {"mobile", "Mobile", 1},
    {"fax", "Fax", 1},
    {"email", "Email", 0},
    {"address", "Address", 0},
    {"city", "City", 0},
    {"state", "State", 0},
    {"zip", "Postcode", 2},
    {"country", "Country", 0},
    {"notes", "Notes", 0},
}};

} // namespace

// The request is built with the alert presenter, so m_alerts has to stay declared before m_save in
// the class.
BaseContactCreateEditViewModel::BaseContactCreateEditViewModel(Dependencies deps, QObject *parent)
    : QObject(parent), m_deps(std::move(deps)), m_alerts(new AlertPresenter(this)), m_save(this, m_alerts)
{
    // While a card is on its way the app's indicator covers the form, its bar too: nothing is typed into a card
    // on its way, and Cancel cannot drop a card the server may be storing.
    m_activity.setSpinner(m_deps.spinner);
    connect(&m_save, &ScreenRequest::busyChanged, this, [this] {
        m_activity.setShown(m_save.isBusy());
        // canSave depends on the busy state, so it has to be read again when a request starts or
        // ends.
        Q_EMIT changed();
    });
    // The texts are still empty here, so this gives fourteen blank rows; the edit form fills them
    // and builds again.
    rebuildRows();
}

BaseContactCreateEditViewModel::~BaseContactCreateEditViewModel() = default;

QString BaseContactCreateEditViewModel::title() const
{
    return localized(isEdit() ? "Edit Contact" : "Add Contact");
}

// All rows are made anew from m_texts, so any code that writes there directly must call this
// afterwards.
void BaseContactCreateEditViewModel::rebuildRows()
{
    QList<ContactFormRow> rows;
    for (std::size_t i = 0; i < contactFormFields.size(); ++i)
        rows.append({QString::fromLatin1(contactFormFields[i].key), localized(contactFormFields[i].title), m_texts[i],
            contactFormFields[i].keyboard});
    m_rows.setItems(std::move(rows));
}

void BaseContactCreateEditViewModel::setText(Field field, const QString &value)
{
    // Typed or pasted, a row keeps its first 100 characters.
    const QString kept = value.left(maxFieldLength);
    QString &text = m_texts[std::size_t(field)];
    // Stops only if nothing changed and nothing was cut. With 100 characters stored and a 101st
    // typed, the kept text equals the stored one but not the value, so the rows are still rebuilt
    // and changed is emitted.
    if (text == kept && kept == value)
        return;
    text = kept;
    rebuildRows();
    Q_EMIT changed();
}

// A key that matches no row changes nothing; keys are distinct, so at most one field is set.
void BaseContactCreateEditViewModel::setValue(const QString &key, const QString &value)
{
    for (std::size_t i = 0; i < contactFormFields.size(); ++i)
        if (key == QLatin1StringView(contactFormFields[i].key))
            setText(Field(i), value);
}

bool BaseContactCreateEditViewModel::canSaveChanges() const
{
    // Blanks count as text: any field alone may make a card.
    const bool anyText = std::any_of(m_texts.begin(), m_texts.end(), [](const QString &t) { return !t.isEmpty(); });
    // The busy check keeps a second Done from sending the card again while the first is under way.
    return anyText && validateFields() && !m_save.isBusy();
}

bool BaseContactCreateEditViewModel::validateFields() const
{
    const QString &mail = m_texts[email];
    if (!mail.isEmpty() && !ContactActionsService::isEmailAddress(mail))
        return false;
    const PhoneValidator phone(6, 17);
    // An empty number passes, and the first filled one that is malformed settles the answer.
    for (const Field number : {office, fax, mobile})
        if (!m_texts[number].isEmpty() && !phone.validated(m_texts[number]))
            return false;
    return true;
}

// The arguments go by position and nearly all have the same type, so the compiler would not notice
// two swapped fields. Empty texts are passed on as set optionals holding an empty string.
ContactCreateAndEditDTO BaseContactCreateEditViewModel::body() const
{
    const auto t = [this](Field field) { return std::optional<QString>(m_texts[field]); };
    return ContactCreateAndEditDTO(cardId(), t(company), t(firstName), t(lastName), t(deptTitle), t(office), t(mobile),
        t(fax), t(email), t(address), t(city), t(state), t(zip), t(country), t(notes));
}

void BaseContactCreateEditViewModel::save()
{
    if (!canSaveChanges() || !m_deps.service)
        return;
    // The texts as they are now: typing on while it is sent changes nothing sent.
    ContactCreateAndEditDTO contact = body();
    // The request works on its own copy of the card, while the second callback runs once the
    // server has taken it.
    const bool started = m_save.run([this, contact] { return send(contact); },
        [this] {
            // The store hears of the change before the form is closed.
            if (m_deps.store)
                m_deps.store->send(savedAction());
            if (m_deps.coordinator)
                m_deps.coordinator->popFromCreateEditSuccess();
        });
    // Emitted only if the request really began, as canSave is now false.
    if (started)
        Q_EMIT changed();
}

// Leaves the texts and the request untouched and only asks the coordinator to close the form.
void BaseContactCreateEditViewModel::cancel()
{
    if (m_deps.coordinator)
        m_deps.coordinator->dismissModal();
}

// ---- the two forms

ContactCreateViewModel::ContactCreateViewModel(Dependencies deps, QObject *parent)
    : BaseContactCreateEditViewModel(std::move(deps), parent)
{
}

// Hands back the service's own task; save has already checked that the service exists.
QCoro::Task<void> ContactCreateViewModel::send(ContactCreateAndEditDTO contact)
{
    return m_deps.service->create(std::move(contact));
}

ContactCrudAction ContactCreateViewModel::savedAction() const
{
    return ContactCrudAction::added();
}

ContactEditViewModel::ContactEditViewModel(const ContactDTO &contact, Dependencies deps, QObject *parent)
    : BaseContactCreateEditViewModel(std::move(deps), parent), m_id(contact.id)
{
    // The order must match the Field enum, because position decides which text a value lands in.
    // The pointers are used only within this constructor, so the contact need not outlive it.
    const std::array<const std::optional<QString> *, fieldCount> fields{&contact.company, &contact.firstName,
        &contact.lastName, &contact.deptTitle, &contact.office, &contact.mobile, &contact.fax, &contact.email,
        &contact.address, &contact.city, &contact.state, &contact.zip, &contact.country, &contact.notes};
    // A value the card lacks becomes an empty text, the same as a row left blank.
    for (std::size_t i = 0; i < fields.size(); ++i)
        m_texts[i] = fields[i]->value_or(QString());
    // The base constructor built its rows before these texts were set, so without this the form
    // would open blank.
    rebuildRows();
}

// Takes the card by value and moves it on; its id comes from cardId through body.
QCoro::Task<void> ContactEditViewModel::send(ContactCreateAndEditDTO contact)
{
    return m_deps.service->edit(std::move(contact));
}

ContactCrudAction ContactEditViewModel::savedAction() const
{
    return ContactCrudAction::edited();
}

} // namespace kv
