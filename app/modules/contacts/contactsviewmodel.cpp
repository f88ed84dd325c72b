#include "contactsviewmodel.h"

#include "contactslist.h"
#include "contactsservice.h"

#include "foundation/localized.h"
#include "shell/contacts/contactactionsservice.h"

#include "mobilecore/cachelayers/contactscachelayerprotocol.h"
#include "mobilecore/session/authorizationprotocol.h"
#include "mobilecore/util/analyticslogger.h"
#include "uicomponents/alerts/alertpresenter.h"

#include "dto/account/kvperm.h"

#include <QCoro/QCoroTask>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kv {

// Outside the anonymous namespace: coroutine frames of a unity unit hold no file-local types.
namespace contactsview {

QCoro::Task<std::vector<ContactDTO>> loadTask(std::shared_ptr<ContactsCacheLayerProtocol> cache, RefreshPolicy policy)
{
    auto load = cache->getContacts(policy);
    auto cards = co_await std::move(load);
    co_return cards;
}

struct FormField {
    const char *key;
    const char *label;
    std::optional<QString> ContactDTO::*card;
};

const std::vector<FormField> &formFields()
{
    static const std::vector<FormField> fields{
        {"firstName", "First Name", &ContactDTO::firstName},
        {"lastName", "Last Name", &ContactDTO::lastName},
        {"company", "Company", &ContactDTO::company},
        {"deptTitle", "Title", &ContactDTO::deptTitle},
        {"office", "Office", &ContactDTO::office},
        {"mobile", "Mobile", &ContactDTO::mobile},
        {"fax", "Fax", &ContactDTO::fax},
        {"email", "Email", &ContactDTO::email},
        {"address", "Address", &ContactDTO::address},
        {"city", "City", &ContactDTO::city},
        {"state", "State", &ContactDTO::state},
        {"zip", "Zip", &ContactDTO::zip},
        {"country", "Country", &ContactDTO::country},
        {"notes", "Notes", &ContactDTO::notes},
    };
    return fields;
}

QString formValue(const QList<ContactFieldRow> &rows, const char *key)
{
    for (const auto &row : rows)
        if (row.key == QLatin1StringView(key))
            return row.value;
    return {};
}

std::optional<QString> nonEmpty(const std::optional<QString> &text)
{
    return text && !text->trimmed().isEmpty() ? text : std::nullopt;
}

} // namespace contactsview

ContactsViewModel::ContactsViewModel(Dependencies deps, QObject *parent)
    : KVModuleViewController(parent)
    , m_deps(std::move(deps))
    , m_alerts(new AlertPresenter(this))
    , m_load(this, m_alerts)
    , m_write(this, m_alerts)
{
    setModuleTitle(localized("Contacts"));
    connect(&m_write, &ScreenRequest::busyChanged, this, &ContactsViewModel::formChanged);
}

ContactsViewModel::~ContactsViewModel() = default;

void ContactsViewModel::viewDidLoad()
{
    KVModuleViewController::viewDidLoad();
    setModuleTitle(localized("Contacts"));
    if (m_deps.logger && !std::exchange(m_pageViewLogged, true))
        m_deps.logger->log(AnalyticsEvent::pageViewed, {{AnalyticsProperty::pageName, u"Contacts"_s}});
}

void ContactsViewModel::viewWillAppear()
{
    KVModuleViewController::viewWillAppear();
    load(1);
}

void ContactsViewModel::refreshControlAction()
{
    load(0);
}

QDateTime ContactsViewModel::lastUpdatedDate() const
{
    const auto date = m_deps.cache ? m_deps.cache->getContactsLastUpdatedDate() : std::nullopt;
    return date.value_or(QDateTime());
}

void ContactsViewModel::load(int policy)
{
    if (!m_deps.cache)
        return;
    const auto cache = m_deps.cache;
    const auto refresh = policy == 0 ? RefreshPolicy::reload : RefreshPolicy::useCache;
    const bool started = m_load.run([cache, refresh] { return contactsview::loadTask(cache, refresh); },
        [this](const std::vector<ContactDTO> &cards) {
            m_cards = cards;
            rebuildRows();
            if (m_deps.isPad && !m_selected && hasContacts()) {
                const auto shown = contactsDisplayList(*m_cards, m_search);
                if (!shown.empty())
                    select(double(shown.front().id));
            }
            rebuildDetail();
            Q_EMIT loadFinished();
            if (const int pending = std::exchange(m_pendingPolicy, -1); pending >= 0)
                load(pending);
        },
        [this](const std::exception_ptr &) {
            m_pendingPolicy = -1;
            Q_EMIT loadFinished();
        });
    if (!started)
        m_pendingPolicy = std::min(m_pendingPolicy < 0 ? policy : m_pendingPolicy, policy);
}

void ContactsViewModel::setSearchString(const QString &text)
{
    if (text == m_search)
        return;
    m_search = text;
    rebuildRows();
}

void ContactsViewModel::rebuildRows()
{
    QList<ContactRow> rows;
    if (m_cards) {
        for (const ContactDTO &card : contactsDisplayList(*m_cards, m_search)) {
            const QString subtitle = card.company && !card.company->isEmpty() ? card.displayName().value_or(QString())
                                                                              : card.deptTitle.value_or(QString());
            rows.append({card.id, card.displayText(), subtitle, m_selected == card.id});
        }
    }
    m_rows.setItems(std::move(rows));
    Q_EMIT listChanged();
}

// ---- the details

std::optional<ContactDTO> ContactsViewModel::selectedCard() const
{
    if (!m_cards || !m_selected)
        return std::nullopt;
    const auto found = std::find_if(
        m_cards->begin(), m_cards->end(), [this](const ContactDTO &card) { return card.id == *m_selected; });
    return found == m_cards->end() ? std::nullopt : std::optional<ContactDTO>(*found);
}

QString ContactsViewModel::detailTitle() const
{
    const auto card = selectedCard();
    return card ? card->displayText() : QString();
}

bool ContactsViewModel::canCreate() const
{
    return m_deps.auth && m_deps.auth->hasEmployeePermission(KV_PERM::editContacts);
}

bool ContactsViewModel::detailEditable() const
{
    const auto card = selectedCard();
    return card && card->editable && m_deps.auth && m_deps.auth->hasEmployeePermission(KV_PERM::editContacts);
}

bool ContactsViewModel::canCall() const
{
    const auto card = selectedCard();
    return card
        && (!ContactActionsService::cleanedNumber(card->mobile.value_or(QString())).isEmpty()
            || !ContactActionsService::cleanedNumber(card->office.value_or(QString())).isEmpty());
}

bool ContactsViewModel::canText() const
{
    const auto card = selectedCard();
    return card && !ContactActionsService::cleanedNumber(card->mobile.value_or(QString())).isEmpty();
}

bool ContactsViewModel::canEmail() const
{
    const auto card = selectedCard();
    return card && ContactActionsService::isEmailAddress(card->email.value_or(QString()));
}

void ContactsViewModel::rebuildDetail()
{
    QList<ContactFieldRow> rows;
    if (const auto card = selectedCard()) {
        for (const auto &field : contactsview::formFields()) {
            const QString key = QString::fromLatin1(field.key);
            // The address lines show together, as one address.
            if (key == u"city"_s || key == u"state"_s || key == u"zip"_s || key == u"country"_s)
                continue;
            const std::optional<QString> value
                = key == u"address"_s ? card->displayAddress() : contactsview::nonEmpty((*card).*field.card);
            if (value)
                rows.append({key, localized(field.label), *value});
        }
    }
    m_detail.setItems(std::move(rows));
    rebuildRows();
    Q_EMIT detailChanged();
}

void ContactsViewModel::select(double id)
{
    m_selected = std::int64_t(id);
    rebuildDetail();
}

void ContactsViewModel::closeDetail()
{
    if (!m_selected || m_deps.isPad)
        return;
    m_selected.reset();
    rebuildDetail();
}

void ContactsViewModel::callSelected()
{
    const auto card = selectedCard();
    if (!card || !m_deps.actions)
        return;
    const QString mobile = card->mobile.value_or(QString());
    m_deps.actions->callPhone(ContactActionsService::cleanedNumber(mobile).isEmpty() ? card->office : card->mobile);
}

void ContactsViewModel::textSelected()
{
    if (const auto card = selectedCard(); card && m_deps.actions)
        m_deps.actions->sendSms(card->mobile);
}

void ContactsViewModel::emailSelected()
{
    if (const auto card = selectedCard(); card && m_deps.actions)
        m_deps.actions->sendEmail(card->email);
}

// ---- the form and the deletion

bool ContactsViewModel::canSave() const
{
    for (const auto &field : contactsview::formFields())
        if (!contactsview::formValue(m_form.items(), field.key).trimmed().isEmpty())
            return !m_write.isBusy();
    return false;
}

void ContactsViewModel::beginCreate()
{
    if (!canCreate())
        return;
    QList<ContactFieldRow> rows;
    for (const auto &field : contactsview::formFields())
        rows.append({QString::fromLatin1(field.key), localized(field.label), {}});
    m_form.setItems(std::move(rows));
    m_formId.reset();
    m_formShown = true;
    Q_EMIT formChanged();
}

void ContactsViewModel::beginEdit()
{
    const auto card = selectedCard();
    if (!card || !detailEditable())
        return;
    QList<ContactFieldRow> rows;
    for (const auto &field : contactsview::formFields())
        rows.append(
            {QString::fromLatin1(field.key), localized(field.label), ((*card).*field.card).value_or(QString())});
    m_form.setItems(std::move(rows));
    m_formId = card->id;
    m_formShown = true;
    Q_EMIT formChanged();
}

void ContactsViewModel::setFormValue(const QString &key, const QString &value)
{
    QList<ContactFieldRow> rows = m_form.items();
    for (auto &row : rows)
        if (row.key == key)
            row.value = value;
    m_form.setItems(std::move(rows));
    Q_EMIT formChanged();
}

void ContactsViewModel::cancelForm()
{
    if (m_write.isBusy())
        return;
    m_formShown = false;
    Q_EMIT formChanged();
}

ContactCreateAndEditDTO ContactsViewModel::formContact() const
{
    const auto &rows = m_form.items();
    const auto text = [&](const char *key) -> std::optional<QString> {
        return contactsview::nonEmpty(contactsview::formValue(rows, key));
    };
    return ContactCreateAndEditDTO(m_formId, text("company"), text("firstName"), text("lastName"), text("deptTitle"),
        text("office"), text("mobile"), text("fax"), text("email"), text("address"), text("city"), text("state"),
        text("zip"), text("country"), text("notes"));
}

void ContactsViewModel::saveForm()
{
    if (!canSave() || !m_deps.service)
        return;
    const auto service = m_deps.service;
    const ContactCreateAndEditDTO contact = formContact();
    const bool isEdit = formIsEdit();
    m_write.run([service, contact, isEdit] { return isEdit ? service->edit(contact) : service->create(contact); },
        [this] {
            m_formShown = false;
            Q_EMIT formChanged();
            load(0);
        });
    Q_EMIT formChanged();
}

void ContactsViewModel::deleteSelected()
{
    if (!detailEditable() || !m_deps.service)
        return;
    const QPointer<ContactsViewModel> self(this);
    Alert alert;
    alert.title = localized("Delete this Contact");
    alert.accessibilityIdentifier = u"contactDeleteConfirmation"_s;
    alert.buttons = {AlertButton{localized("Delete"), AlertButton::Style::destructive,
                         [self] {
                             if (self)
                                 self->removeSelected();
                         }},
        AlertButton{localized("Cancel"), AlertButton::Style::defaultStyle, {}}};
    m_alerts->present(std::move(alert));
}

void ContactsViewModel::removeSelected()
{
    const auto card = selectedCard();
    if (!card || !detailEditable() || !m_deps.service)
        return;
    const auto service = m_deps.service;
    const std::int64_t id = card->id;
    m_write.run([service, id] { return service->remove(id); },
        [this, id] {
            // That card alone leaves the list; only the contacts' cache is forgotten.
            if (m_cards)
                std::erase_if(*m_cards, [id](const ContactDTO &c) { return c.id == id; });
            if (m_deps.cache)
                m_deps.cache->purgeAll();
            m_selected.reset();
            if (m_deps.isPad && m_cards) {
                const auto shown = contactsDisplayList(*m_cards, m_search);
                if (!shown.empty())
                    m_selected = shown.front().id;
            }
            rebuildDetail();
        });
}

} // namespace kv
