#pragma once

#include <QAbstractItemModel>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <qqmlregistration.h>
// moc cannot read the data types' headers; it needs none of them.
#ifndef Q_MOC_RUN
#include "dto/contacts/contactcreateandeditdto.h"
#include "dto/contacts/contactdto.h"
#endif
#include "mobilecore/cache/refreshpolicy.h"
#include "uicomponents/scene/screenrequest.h"
#include "uicore/lists/gadgetlistmodel.h"
#include "uicore/modules/kvmoduleviewcontroller.h"

#include <memory>
#include <optional>
#include <vector>

namespace kv {

class AlertPresenter;
class AnalyticsLoggerProtocol;
class AuthorizationProtocol;
class ContactActionsServiceProtocol;
class ContactsCacheLayerProtocol;
class ContactsServiceProtocol;

/** One card of the contact list. */
struct ContactRow {
    Q_GADGET
    QML_VALUE_TYPE(contactRow)
    Q_PROPERTY(double id READ idNumber CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)
    Q_PROPERTY(bool selected MEMBER selected CONSTANT)
public:
    qint64 id = 0;
    QString title;
    QString subtitle;
    bool selected = false;

    [[nodiscard]] double idNumber() const { return double(id); }
    [[nodiscard]] QString diffIdentifier() const { return QString::number(id); }
    bool operator==(const ContactRow &) const = default;
};

/** One line of a card's details or of its form. */
struct ContactFieldRow {
    Q_GADGET
    QML_VALUE_TYPE(contactFieldRow)
    Q_PROPERTY(QString key MEMBER key CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString value MEMBER value CONSTANT)
public:
    QString key;
    QString label;
    QString value;

    [[nodiscard]] QString diffIdentifier() const { return key; }
    bool operator==(const ContactFieldRow &) const = default;
};

/**
 * The store's contact cards: the list searched and sorted by each card's display text as
 * contactsDisplayList says, in one run without sections, a card's details with call, text and e-mail through
 * the contact actions, and the form that creates or changes a card (empty texts are not sent; Done waits
 * for some text) and the deletion of a card, asked first, after which that card alone leaves the list and
 * only the contacts' cache is forgotten. Changing or deleting a card takes a card the server marks editable
 * and the employee right to edit contacts.
 */
class ContactsViewModel : public kv::KVModuleViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the contacts module makes its screen")
    Q_MOC_INCLUDE("uicomponents/alerts/alertpresenter.h")

    Q_PROPERTY(QAbstractItemModel *rows READ rows CONSTANT)
    Q_PROPERTY(QString searchString READ searchString WRITE setSearchString NOTIFY listChanged)
    Q_PROPERTY(bool hasContacts READ hasContacts NOTIFY listChanged)
    Q_PROPERTY(QDateTime lastUpdatedDate READ lastUpdatedDate NOTIFY listChanged)
    Q_PROPERTY(kv::ScreenRequest *loadRequest READ loadRequest CONSTANT)
    Q_PROPERTY(kv::ScreenRequest *writeRequest READ writeRequest CONSTANT)
    Q_PROPERTY(kv::AlertPresenter *alerts READ alerts CONSTANT)
    Q_PROPERTY(bool isPad READ isPad CONSTANT)
    Q_PROPERTY(bool detailShown READ detailShown NOTIFY detailChanged)
    Q_PROPERTY(QString detailTitle READ detailTitle NOTIFY detailChanged)
    Q_PROPERTY(bool detailEditable READ detailEditable NOTIFY detailChanged)
    /** The user may add a card: only with the right to edit contacts, which the server asks for too. */
    Q_PROPERTY(bool canCreate READ canCreate CONSTANT)
    Q_PROPERTY(bool canCall READ canCall NOTIFY detailChanged)
    Q_PROPERTY(bool canText READ canText NOTIFY detailChanged)
    Q_PROPERTY(bool canEmail READ canEmail NOTIFY detailChanged)
    Q_PROPERTY(QAbstractItemModel *detailRows READ detailRows CONSTANT)
    Q_PROPERTY(bool formShown READ formShown NOTIFY formChanged)
    Q_PROPERTY(bool formIsEdit READ formIsEdit NOTIFY formChanged)
    Q_PROPERTY(bool canSave READ canSave NOTIFY formChanged)
    Q_PROPERTY(QAbstractItemModel *formRows READ formRows CONSTANT)

public:
    struct Dependencies {
        std::shared_ptr<ContactsCacheLayerProtocol> cache;
        std::shared_ptr<ContactsServiceProtocol> service;
        std::shared_ptr<ContactActionsServiceProtocol> actions;
        bool isPad = false;
        /** The signed-in user's rights; without it no card can be changed. */
        std::shared_ptr<AuthorizationProtocol> auth;
        std::shared_ptr<AnalyticsLoggerProtocol> logger;
    };

    explicit ContactsViewModel(Dependencies deps, QObject *parent = nullptr);
    ~ContactsViewModel() override;

    [[nodiscard]] QAbstractItemModel *rows() { return &m_rows; }
    [[nodiscard]] const GadgetListModel<ContactRow> &rowModel() const { return m_rows; }
    [[nodiscard]] QString searchString() const { return m_search; }
    void setSearchString(const QString &text);
    [[nodiscard]] bool hasContacts() const { return m_cards && !m_cards->empty(); }
    [[nodiscard]] QDateTime lastUpdatedDate() const;
    [[nodiscard]] ScreenRequest *loadRequest() { return &m_load; }
    [[nodiscard]] ScreenRequest *writeRequest() { return &m_write; }
    [[nodiscard]] AlertPresenter *alerts() const { return m_alerts; }
    [[nodiscard]] bool isPad() const { return m_deps.isPad; }

    /** Loads the cards: 1 from a still-valid cache file, 0 from the server. */
    Q_INVOKABLE void load(int policy);

    [[nodiscard]] bool detailShown() const { return m_selected.has_value(); }
    [[nodiscard]] std::optional<ContactDTO> selectedCard() const;
    [[nodiscard]] QString detailTitle() const;
    [[nodiscard]] bool detailEditable() const;
    [[nodiscard]] bool canCreate() const;
    [[nodiscard]] bool canCall() const;
    [[nodiscard]] bool canText() const;
    [[nodiscard]] bool canEmail() const;
    [[nodiscard]] QAbstractItemModel *detailRows() { return &m_detail; }
    Q_INVOKABLE void select(double id);
    Q_INVOKABLE void closeDetail();
    Q_INVOKABLE void callSelected();
    Q_INVOKABLE void textSelected();
    Q_INVOKABLE void emailSelected();

    [[nodiscard]] bool formShown() const { return m_formShown; }
    [[nodiscard]] bool formIsEdit() const { return m_formId.has_value(); }
    [[nodiscard]] bool canSave() const;
    [[nodiscard]] QAbstractItemModel *formRows() { return &m_form; }
    [[nodiscard]] const GadgetListModel<ContactFieldRow> &formRowModel() const { return m_form; }
    Q_INVOKABLE void beginCreate();
    Q_INVOKABLE void beginEdit();
    Q_INVOKABLE void setFormValue(const QString &key, const QString &value);
    Q_INVOKABLE void cancelForm();
    /** Done: creates or saves the card; the form closes once the server took it. */
    Q_INVOKABLE void saveForm();
    /** Asks whether to delete the card shown, and deletes it when told to. */
    Q_INVOKABLE void deleteSelected();

    /** The body of a create or save of the form's texts: empty ones absent. */
    [[nodiscard]] ContactCreateAndEditDTO formContact() const;

Q_SIGNALS:
    void listChanged();
    void detailChanged();
    void formChanged();
    void loadFinished();

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;
    void refreshControlAction() override;

private:
    void rebuildRows();
    void rebuildDetail();
    void removeSelected();

    Dependencies m_deps;
    AlertPresenter *m_alerts;
    ScreenRequest m_load;
    ScreenRequest m_write;
    std::optional<std::vector<ContactDTO>> m_cards;
    GadgetListModel<ContactRow> m_rows;
    GadgetListModel<ContactFieldRow> m_detail;
    GadgetListModel<ContactFieldRow> m_form;
    QString m_search;
    std::optional<std::int64_t> m_selected;
    bool m_formShown = false;
    std::optional<std::int64_t> m_formId;
    int m_pendingPolicy = -1;
    bool m_pageViewLogged = false;
};

} // namespace kv
