#pragma once

#include <QAbstractItemModel>
#include <QObject>
#include <QPointer>
#include <QString>
#include <qqmlregistration.h>
// moc cannot read the data types' headers; it needs none of them.
#ifndef Q_MOC_RUN
#include "dto/contacts/contactcreateandeditdto.h"
#include "dto/contacts/contactdto.h"
#endif
#include "uicomponents/scene/screenrequest.h"
#include "uicomponents/selectstore/activityindicatorhold.h"
#include "uicore/lists/gadgetlistmodel.h"

#include <QCoro/QCoroFwd>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

namespace kv {

class AlertPresenter;
class ContactsCoordinator;
class ContactsServiceProtocol;
class ContactsStoreProtocol;
class SpinnerPresenterProtocol;
struct ContactCrudAction;

/** One text row of the contact form. */
struct ContactFormRow {
    Q_GADGET
    QML_VALUE_TYPE(contactFormRow)
    Q_PROPERTY(QString key MEMBER key CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString value MEMBER value CONSTANT)
    /** 0 the usual keyboard, 1 a phone pad, 2 numbers and punctuation. */
    Q_PROPERTY(int keyboard MEMBER keyboard CONSTANT)
public:
    QString key;
    QString title;
    QString value;
    int keyboard = 0;

    [[nodiscard]] QString diffIdentifier() const { return key; }
    bool operator==(const ContactFormRow &) const = default;
};

/**
 * The form that creates or changes a contact card: its fourteen texts (each cut to 100 characters), Done
 * once one of them holds text and the e-mail and the three numbers, where given, are well formed, Cancel
 * without a question. Done sends the card as typed (empty texts are left out) and closes the form once the
 * server took it; a refusal keeps the form as it was and says why.
 */
class BaseContactCreateEditViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the contacts coordinator makes the form")
    Q_MOC_INCLUDE("uicomponents/alerts/alertpresenter.h")

    Q_PROPERTY(QAbstractItemModel *rows READ rows CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(bool isEdit READ isEdit CONSTANT)
    Q_PROPERTY(bool canSave READ canSaveChanges NOTIFY changed)
    Q_PROPERTY(kv::ScreenRequest *saveRequest READ saveRequest CONSTANT)
    Q_PROPERTY(kv::AlertPresenter *alerts READ alerts CONSTANT)

public:
    /** The fields in the order the form and the body list them. */
    enum Field {
        company,
        firstName,
        lastName,
        deptTitle,
        office,
        mobile,
        fax,
        email,
        address,
        city,
        state,
        zip,
        country,
        notes,
        fieldCount
    };
    /** The most a row takes. */
    static constexpr int maxFieldLength = 100;

    struct Dependencies {
        std::shared_ptr<ContactsServiceProtocol> service;
        /** The module's bus; lives for the run. */
        ContactsStoreProtocol *store = nullptr;
        QPointer<ContactsCoordinator> coordinator;
        /** The app's activity indicator, over the form while a card is sent. */
        std::shared_ptr<SpinnerPresenterProtocol> spinner;
    };

    ~BaseContactCreateEditViewModel() override;

    [[nodiscard]] QAbstractItemModel *rows() { return &m_rows; }
    [[nodiscard]] const GadgetListModel<ContactFormRow> &rowModel() const { return m_rows; }
    [[nodiscard]] QString title() const;
    [[nodiscard]] virtual bool isEdit() const = 0;
    [[nodiscard]] ScreenRequest *saveRequest() { return &m_save; }
    [[nodiscard]] AlertPresenter *alerts() const { return m_alerts; }

    [[nodiscard]] QString text(Field field) const { return m_texts[std::size_t(field)]; }
    void setText(Field field, const QString &value);
    /** A row's text as the user typed or pasted it, by the row's key. */
    Q_INVOKABLE void setValue(const QString &key, const QString &value);
    /** Some text in any field (blanks count), and the e-mail and numbers well formed where given. */
    [[nodiscard]] bool canSaveChanges() const;
    /** The body of the save: the texts as typed, the empty ones left out. */
    [[nodiscard]] ContactCreateAndEditDTO body() const;

    /** Done. */
    Q_INVOKABLE void save();
    /** Cancel: the form closes and what was typed is dropped. */
    Q_INVOKABLE void cancel();

Q_SIGNALS:
    void changed();

protected:
    BaseContactCreateEditViewModel(Dependencies deps, QObject *parent);
    /** The request of a save. */
    [[nodiscard]] virtual QCoro::Task<void> send(ContactCreateAndEditDTO contact) = 0;
    /** What the bus hears once the server took the card. */
    [[nodiscard]] virtual ContactCrudAction savedAction() const = 0;
    /** The id the body carries: none for a new card. */
    [[nodiscard]] virtual std::optional<std::int64_t> cardId() const = 0;
    void rebuildRows();

    Dependencies m_deps;
    std::array<QString, fieldCount> m_texts;

private:
    [[nodiscard]] bool validateFields() const;

    AlertPresenter *m_alerts;
    ScreenRequest m_save;
    ActivityIndicatorHold m_activity;
    GadgetListModel<ContactFormRow> m_rows;
};

/** The form of a new card: every row empty; the card goes out without an id and the bus hears "add". */
class ContactCreateViewModel final : public BaseContactCreateEditViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the contacts coordinator makes the form")

public:
    explicit ContactCreateViewModel(Dependencies deps, QObject *parent = nullptr);
    [[nodiscard]] bool isEdit() const override { return false; }

protected:
    [[nodiscard]] QCoro::Task<void> send(ContactCreateAndEditDTO contact) override;
    [[nodiscard]] ContactCrudAction savedAction() const override;
    [[nodiscard]] std::optional<std::int64_t> cardId() const override { return std::nullopt; }
};

/** The form of an existing card: its texts to start with; the card goes out under its id and the bus hears "edit". */
class ContactEditViewModel final : public BaseContactCreateEditViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the contacts coordinator makes the form")

public:
    ContactEditViewModel(const ContactDTO &contact, Dependencies deps, QObject *parent = nullptr);
    [[nodiscard]] bool isEdit() const override { return true; }
    [[nodiscard]] std::int64_t id() const { return m_id; }

protected:
    [[nodiscard]] QCoro::Task<void> send(ContactCreateAndEditDTO contact) override;
    [[nodiscard]] ContactCrudAction savedAction() const override;
    [[nodiscard]] std::optional<std::int64_t> cardId() const override { return m_id; }

private:
    std::int64_t m_id;
};

} // namespace kv
