#pragma once

#include <QAbstractItemModel>
#include <QObject>
#include <QPointer>
#include <QString>
#include <qqmlregistration.h>
// moc cannot read the data types' headers; it needs none of them.
#ifndef Q_MOC_RUN
#include "dto/contacts/contactdto.h"
#include "foundation/qmlid.h"
#endif
#include "uicomponents/scene/screenrequest.h"
#include "uicomponents/selectstore/activityindicatorhold.h"
#include "uicore/lists/gadgetlistmodel.h"

#include <memory>
#include <optional>

namespace kv {

class AlertPresenter;
class AuthorizationProtocol;
class ContactActionsServiceProtocol;
class ContactsCoordinator;
class ContactsServiceProtocol;
class ContactsStoreProtocol;
struct ContactCrudAction;

/** One line of a card's details: its label, its text shown as it is, and what its images do. */
struct ContactDetailRow {
    Q_GADGET
    QML_VALUE_TYPE(contactDetailRow)
    Q_PROPERTY(QString key MEMBER key CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString value MEMBER value CONSTANT)
    Q_PROPERTY(bool callable MEMBER callable CONSTANT)
    Q_PROPERTY(bool textable MEMBER textable CONSTANT)
    Q_PROPERTY(bool mailable MEMBER mailable CONSTANT)
public:
    QString key;
    QString title;
    QString value;
    bool callable = false;
    bool textable = false;
    bool mailable = false;

    [[nodiscard]] QString diffIdentifier() const { return key; }
    bool operator==(const ContactDetailRow &) const = default;
};

/**
 * The details of one contact card: the company, title and representative on top, then each field the card
 * holds (office, mobile, fax, e-mail, address, notes; a field present but empty still shows) with call, text
 * and e-mail beside the numbers and the address. A user with the right to edit contacts may change or delete
 * an editable card, the deletion asked first. The card follows the list's reloads and empties when it is
 * deleted; without a card only the title shows.
 */
class ContactDetailsViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the contacts coordinator makes the details")
    Q_MOC_INCLUDE("uicomponents/alerts/alertpresenter.h")

    Q_PROPERTY(bool hasContact READ hasContact NOTIFY contactChanged)
    Q_PROPERTY(QString contactId READ contactId NOTIFY contactChanged)
    Q_PROPERTY(QString company READ company NOTIFY contactChanged)
    Q_PROPERTY(bool hasCompany READ hasCompany NOTIFY contactChanged)
    Q_PROPERTY(QString deptTitle READ deptTitle NOTIFY contactChanged)
    Q_PROPERTY(bool hasDeptTitle READ hasDeptTitle NOTIFY contactChanged)
    Q_PROPERTY(QString representative READ representative NOTIFY contactChanged)
    Q_PROPERTY(bool hasRepresentative READ hasRepresentative NOTIFY contactChanged)
    Q_PROPERTY(QAbstractItemModel *rows READ rows CONSTANT)
    Q_PROPERTY(bool isEditAllowed READ isEditAllowed NOTIFY contactChanged)
    Q_PROPERTY(bool isPad READ isPad CONSTANT)
    Q_PROPERTY(kv::ScreenRequest *deleteRequest READ deleteRequest CONSTANT)
    Q_PROPERTY(kv::AlertPresenter *alerts READ alerts CONSTANT)

public:
    struct Dependencies {
        std::optional<ContactDTO> contact;
        /** The module's bus; lives for the run. */
        ContactsStoreProtocol *store = nullptr;
        std::shared_ptr<AuthorizationProtocol> auth;
        std::shared_ptr<ContactsServiceProtocol> service;
        std::shared_ptr<ContactActionsServiceProtocol> actions;
        QPointer<ContactsCoordinator> coordinator;
        bool isPad = false;
        /** The app's activity indicator over the top-most screen while the card is deleted. */
        std::shared_ptr<SpinnerPresenterProtocol> spinner;
    };

    explicit ContactDetailsViewModel(Dependencies deps, QObject *parent = nullptr);
    ~ContactDetailsViewModel() override;

    [[nodiscard]] const std::optional<ContactDTO> &contact() const { return m_contact; }
    [[nodiscard]] bool hasContact() const { return m_contact.has_value(); }
    [[nodiscard]] QString contactId() const { return m_contact ? qmlid::text(m_contact->id) : QString(); }
    [[nodiscard]] QString company() const;
    [[nodiscard]] bool hasCompany() const { return m_contact && m_contact->company; }
    [[nodiscard]] QString deptTitle() const;
    [[nodiscard]] bool hasDeptTitle() const { return m_contact && m_contact->deptTitle; }
    [[nodiscard]] QString representative() const;
    [[nodiscard]] bool hasRepresentative() const { return m_contact && m_contact->displayName(); }
    [[nodiscard]] QAbstractItemModel *rows() { return &m_rows; }
    [[nodiscard]] const GadgetListModel<ContactDetailRow> &rowModel() const { return m_rows; }
    /** An editable card and the right to edit contacts. */
    [[nodiscard]] bool isEditAllowed() const;
    [[nodiscard]] bool isPad() const { return m_deps.isPad; }
    [[nodiscard]] ScreenRequest *deleteRequest() { return &m_delete; }
    [[nodiscard]] AlertPresenter *alerts() const { return m_alerts; }

    // The texts go to the contact actions as they are: those clean and check them, and drop what cannot work.
    Q_INVOKABLE void call(const QString &phone);
    Q_INVOKABLE void sendSms(const QString &phone);
    Q_INVOKABLE void sendMail(const QString &address);
    /** "Edit": the card's form. */
    Q_INVOKABLE void edit();
    /** The trash button: asks "Delete this Contact", and deletes on "Delete". */
    Q_INVOKABLE void askDelete();
    /** Back to the list (a phone's back button). */
    Q_INVOKABLE void back();
    /** Deletes the card; once the server took it the card leaves the list and the list shows again. */
    void deleteContact();

Q_SIGNALS:
    void contactChanged();

private:
    void onAction(const ContactCrudAction &action);
    void setContact(std::optional<ContactDTO> contact);
    void rebuildRows();

    Dependencies m_deps;
    AlertPresenter *m_alerts;
    ScreenRequest m_delete;
    std::optional<ContactDTO> m_contact;
    GadgetListModel<ContactDetailRow> m_rows;
    ActivityIndicatorHold m_activity;
};

} // namespace kv
