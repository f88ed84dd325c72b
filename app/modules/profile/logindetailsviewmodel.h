#pragma once

// moc cannot read the data types' headers; it needs none of them.
#ifndef Q_MOC_RUN
#include "logindetailsvalidation.h"
#endif

#include "uicore/lists/gadgetlistmodel.h"

#include "foundation/qmlid.h"
#include "uicomponents/scene/screenrequest.h"
#include "uicomponents/scene/viewcontroller.h"
#include "uicomponents/selectstore/activityindicatorhold.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <qqmlregistration.h>

#include <functional>
#include <memory>
#include <vector>

class QAbstractItemModel;

namespace kv {

class AlertPresenter;
class AuthorizationProtocol;
class EditLoginDetailsEnvironment;
class ProductAnalyticsClient;
class SecurityQuestionAnswerCacheLayerProtocol;
class SettingsInfoManagerProtocol;
class SettingsStoreProtocol;
class SpinnerPresenterProtocol;
class UserProfileServiceProtocol;

/** The read-only login details: the photo and name, the user name and a masked password. */
class LoginDetailsViewModel : public kv::ViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the profile module makes the login details")
    Q_MOC_INCLUDE("uicomponents/alerts/alertpresenter.h")

    Q_PROPERTY(QUrl photo READ photo NOTIFY changed)
    Q_PROPERTY(QString fullName READ fullName NOTIFY changed)
    Q_PROPERTY(QString userName READ userName NOTIFY changed)
    Q_PROPERTY(bool isEditAllowed READ isEditAllowed CONSTANT)
    Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged)
    Q_PROPERTY(kv::AlertPresenter *alerts READ alerts CONSTANT)

public:
    struct Dependencies {
        std::shared_ptr<UserProfileServiceProtocol> service;
        std::shared_ptr<SettingsInfoManagerProtocol> manager;
        SettingsStoreProtocol *store = nullptr;
        /** Opens the editor with the photo shown here. */
        std::function<void(QUrl photo)> openEditor;
        /** The app's activity indicator, over the screen while the profile loads. */
        std::shared_ptr<SpinnerPresenterProtocol> spinner;
    };

    explicit LoginDetailsViewModel(Dependencies dependencies, QObject *parent = nullptr);
    ~LoginDetailsViewModel() override;

    [[nodiscard]] QUrl photo() const { return m_photo; }
    [[nodiscard]] QString fullName() const { return m_fullName; }
    [[nodiscard]] QString userName() const { return m_userName; }
    [[nodiscard]] bool isEditAllowed() const;
    [[nodiscard]] bool isBusy() const { return m_load.isBusy(); }
    [[nodiscard]] AlertPresenter *alerts() const { return m_alerts; }

    Q_INVOKABLE void fetchData();
    Q_INVOKABLE void edit();

Q_SIGNALS:
    void changed();
    void busyChanged();

protected:
    void viewWillAppear() override;

private:
    QCoro::Task<void> loadSteps();

    Dependencies m_d;
    ActivityIndicatorHold m_activity;
    AlertPresenter *m_alerts;
    ScreenRequest m_load;
    QUrl m_photo;
    QString m_fullName;
    QString m_userName;
};

/** One security-question row: its slot's title, the question chosen and whether it has an answer. */
struct SecurityQuestionRow {
    Q_GADGET
    QML_VALUE_TYPE(securityQuestionRow)
    Q_PROPERTY(int index MEMBER index CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString question MEMBER question CONSTANT)
    Q_PROPERTY(QString answer MEMBER answer CONSTANT)

public:
    int index = 0;
    qint64 answerId = 0;
    QString title;
    QString question;
    QString answer;

    [[nodiscard]] QString diffIdentifier() const { return QString::number(answerId); }
    bool operator==(const SecurityQuestionRow &) const = default;
};

/** One question of the picker, with its check mark. */
struct SecurityQuestionChoice {
    Q_GADGET
    QML_VALUE_TYPE(securityQuestionChoice)
    /** As text: a JavaScript number would round a large id. */
    Q_PROPERTY(QString id READ idText CONSTANT)
    Q_PROPERTY(QString question MEMBER question CONSTANT)
    Q_PROPERTY(bool checked MEMBER checked CONSTANT)

public:
    qint64 id = 0;
    QString question;
    bool checked = false;

    [[nodiscard]] QString idText() const { return qmlid::text(id); }
    [[nodiscard]] QString diffIdentifier() const { return QString::number(id); }
    bool operator==(const SecurityQuestionChoice &) const = default;
};

/**
 * The login editor: user name, the passwords and the security questions with their answers. Checks the form
 * in its rules' order, sends the whole set-up (with the current password) when the answers are complete,
 * else only the credentials, and keeps the new pair on the device only once the server took it.
 */
class EditLoginDetailsViewModel : public kv::ViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the profile module makes the login editor")
    Q_MOC_INCLUDE("uicomponents/alerts/alertpresenter.h")

    Q_PROPERTY(QUrl photo READ photo CONSTANT)
    Q_PROPERTY(QString fullName READ fullName CONSTANT)
    Q_PROPERTY(QString username READ username WRITE setUsername NOTIFY fieldsChanged)
    Q_PROPERTY(QString currentPassword READ currentPassword WRITE setCurrentPassword NOTIFY fieldsChanged)
    Q_PROPERTY(QString newPassword READ newPassword WRITE setNewPassword NOTIFY fieldsChanged)
    Q_PROPERTY(QString confirmNewPassword READ confirmNewPassword WRITE setConfirmNewPassword NOTIFY fieldsChanged)
    Q_PROPERTY(bool showingEnterPasswordAlert READ showingEnterPasswordAlert WRITE setShowingEnterPasswordAlert NOTIFY
            promptChanged)
    Q_PROPERTY(QAbstractItemModel *rows READ rows CONSTANT)
    Q_PROPERTY(QAbstractItemModel *choices READ choices CONSTANT)
    Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged)
    Q_PROPERTY(kv::AlertPresenter *alerts READ alerts CONSTANT)

public:
    struct Dependencies {
        std::shared_ptr<UserProfileServiceProtocol> service;
        std::shared_ptr<SettingsInfoManagerProtocol> manager;
        std::shared_ptr<AuthorizationProtocol> auth;
        std::shared_ptr<SecurityQuestionAnswerCacheLayerProtocol> cache;
        SettingsStoreProtocol *store = nullptr;
        QUrl photo;
        QString fullName;
        /** The app's activity indicator, over the editor while it loads or sends. */
        std::shared_ptr<SpinnerPresenterProtocol> spinner;
        /** Records each validation alert the user closes. */
        std::shared_ptr<ProductAnalyticsClient> analytics;
    };

    EditLoginDetailsViewModel(
        std::shared_ptr<EditLoginDetailsEnvironment> environment, Dependencies dependencies, QObject *parent = nullptr);
    ~EditLoginDetailsViewModel() override;

    [[nodiscard]] QUrl photo() const { return m_d.photo; }
    [[nodiscard]] QString fullName() const { return m_d.fullName; }
    [[nodiscard]] QString username() const { return m_username; }
    void setUsername(const QString &value);
    [[nodiscard]] QString currentPassword() const { return m_currentPassword; }
    void setCurrentPassword(const QString &value);
    [[nodiscard]] QString newPassword() const { return m_newPassword; }
    void setNewPassword(const QString &value);
    [[nodiscard]] QString confirmNewPassword() const { return m_confirmNewPassword; }
    void setConfirmNewPassword(const QString &value);
    [[nodiscard]] bool showingEnterPasswordAlert() const { return m_prompt; }
    void setShowingEnterPasswordAlert(bool value);
    [[nodiscard]] QAbstractItemModel *rows() { return &m_rows; }
    [[nodiscard]] QAbstractItemModel *choices() { return &m_choices; }
    [[nodiscard]] bool isBusy() const { return m_request.isBusy(); }
    [[nodiscard]] AlertPresenter *alerts() const { return m_alerts; }

    [[nodiscard]] const std::vector<SecurityQuestionAnswerDTO> &answers() const { return m_answers; }
    [[nodiscard]] const std::vector<SecurityQuestionDTO> &questions() const { return m_questions; }
    [[nodiscard]] LoginDetailsForm form() const;

    /** The questions and saved answers, the first time only. */
    Q_INVOKABLE void loadData();
    Q_INVOKABLE void setAnswer(int row, const QString &text);
    /** A tap on a row: the picker offers the questions that row may take. */
    Q_INVOKABLE void chooseQuestion(int row);
    /** A tap in the picker (which reads the id the page hands back): the row takes that question and the
     * picker closes. */
    void pickQuestion(qint64 questionId);
    /** The prompt's "OK": the typed password must be the current one; then the form goes again. */
    Q_INVOKABLE bool checkPasswordMatch(const QString &enteredPassword);
    /** "Done". */
    Q_INVOKABLE void submit();
    Q_INVOKABLE void cancel();

Q_SIGNALS:
    void fieldsChanged();
    void promptChanged();
    void busyChanged();
    void submitted();

protected:
    void viewDidLoad() override;

private:
    void publishRows();
    void publishChoices();
    void showValidation(const LoginDetailsValidationError &error);

    std::shared_ptr<EditLoginDetailsEnvironment> m_environment;
    Dependencies m_d;
    ActivityIndicatorHold m_activity;
    AlertPresenter *m_alerts;
    ScreenRequest m_request;
    GadgetListModel<SecurityQuestionRow> m_rows;
    GadgetListModel<SecurityQuestionChoice> m_choices;
    QString m_username;
    QString m_currentPassword;
    QString m_newPassword;
    QString m_confirmNewPassword;
    bool m_prompt = false;
    bool m_isDataLoaded = false;
    std::vector<SecurityQuestionDTO> m_questions;
    std::vector<SecurityQuestionAnswerDTO> m_answers;
    int m_pickingRow = -1;
};

/** The question picker over the login editor: the editor's choices for the row being chosen. */
class SecurityQuestionPickerViewModel : public kv::ViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the login editor opens the question picker")

    Q_PROPERTY(QAbstractItemModel *choices READ choices CONSTANT)

public:
    explicit SecurityQuestionPickerViewModel(EditLoginDetailsViewModel *editor, QObject *parent = nullptr);
    ~SecurityQuestionPickerViewModel() override;

    [[nodiscard]] QAbstractItemModel *choices() const;
    Q_INVOKABLE void pick(const QString &questionId);

private:
    QPointer<EditLoginDetailsViewModel> m_editor;
};

} // namespace kv
