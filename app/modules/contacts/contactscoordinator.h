#pragma once

#include <QObject>
#include <QPointer>
#include <qqmlregistration.h>
// moc cannot read the data types' headers; it needs none of them.
#ifndef Q_MOC_RUN
#include "dto/contacts/contactdto.h"
#endif
#include "shell/navigation/stackviewnavigator.h"

#include <functional>
#include <memory>

namespace kv {

class AuthorizationProtocol;
class BaseContactCreateEditViewModel;
class ContactActionsServiceProtocol;
class ContactDetailsViewModel;
class ContactsServiceProtocol;
class ContactsStoreProtocol;
class SpinnerPresenterProtocol;

/**
 * The contacts module's navigation: the details beside the list on a tablet (empty until a card is chosen) and
 * over it on a phone, and the form as a sheet presented over the app (so the app's activity indicator, which
 * goes on the top-most screen, covers it while a card is sent). Every card shown and every form opened gets a
 * model of its own.
 */
class ContactsCoordinator : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the contacts module makes its coordinator")
    Q_MOC_INCLUDE("contactdetailsviewmodel.h")
    Q_MOC_INCLUDE("contactcreateeditviewmodel.h")

    /** The details shown; on a phone none while the list shows. */
    Q_PROPERTY(kv::ContactDetailsViewModel *detail READ detail NOTIFY detailChanged)
    /** The open form; none when no form is open. */
    Q_PROPERTY(kv::BaseContactCreateEditViewModel *form READ form NOTIFY formChanged)
    /** The form shows in the app's sheet; without one the module's screen shows it itself. */
    Q_PROPERTY(bool presentsForm READ presentsForm CONSTANT)

public:
    struct Dependencies {
        /** The module's bus; lives for the run. */
        ContactsStoreProtocol *store = nullptr;
        /** A service for each model that writes. */
        std::function<std::shared_ptr<ContactsServiceProtocol>()> service;
        std::shared_ptr<AuthorizationProtocol> auth;
        std::shared_ptr<ContactActionsServiceProtocol> actions;
        bool isPad = false;
        /** The app's activity indicator, for the details' deletion and the form's save. */
        std::shared_ptr<SpinnerPresenterProtocol> spinner;
        /** The app window's sheet, which presents the form. */
        QPointer<StackViewNavigator> sheets;
    };

    explicit ContactsCoordinator(Dependencies deps, QObject *parent = nullptr);
    ~ContactsCoordinator() override;

    [[nodiscard]] ContactDetailsViewModel *detail() const;
    [[nodiscard]] BaseContactCreateEditViewModel *form() const;
    [[nodiscard]] bool presentsForm() const { return m_deps.sheets != nullptr; }

    void showDetail(const ContactDTO &contact);
    void showCreateContactView();
    /** Closes the open form. */
    Q_INVOKABLE void dismissModal();
    void showEditContactView(const ContactDTO &contact);
    /** After a save: the form closes and the list shows (on a phone the details close). */
    void popFromCreateEditSuccess();
    /** The list column back at its first screen: a phone's details close. */
    void popToRoot(bool animated);

Q_SIGNALS:
    void detailChanged();
    void formChanged();
    void poppedToRoot();

private:
    void setDetail(ContactDetailsViewModel *detail);
    void setForm(BaseContactCreateEditViewModel *form);

    Dependencies m_deps;
    QPointer<ContactDetailsViewModel> m_detail;
    QPointer<BaseContactCreateEditViewModel> m_form;
    /** The app's sheet shows a form of this coordinator. */
    bool m_formPresented = false;
};

} // namespace kv
