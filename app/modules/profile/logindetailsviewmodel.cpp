/*
 * Runs the read-only login details screen, the editor that changes them and the editor's question
 * picker. The first two put their server work through a ScreenRequest, whose busy state drives
 * both the spinner and the page's busy flag. The editor keeps questions and answers in its own
 * vectors and rebuilds the page's list models from them after a change. On submit the form is
 * checked first, then one coroutine sends it and stores the new pair; its bool result chooses
 * between an alert and closing. The picker holds no data and hands the tapped id back to the
 * editor.
 */
#include "logindetailsviewmodel.h"

#include "editlogindetailsenvironment.h"
#include "profileforms.h"
#include "profileviewmodel.h"
#include "userprofileservice.h"

#include "settings/settingsinfomanager.h"
#include "settings/settingsstore.h"

#include "dto/account/clientsettingsdto.h"
#include "dto/account/kvperm.h"
#include "mobilecore/async/settle.h"
#include "mobilecore/cachelayers/securityquestionanswercachelayerprotocol.h"
#include "mobilecore/network/kvbasicerror.h"
#include "mobilecore/network/kverr.h"
#include "mobilecore/session/authorizationprotocol.h"
#include "mobilecore/util/productanalyticsclient.h"
#include "uicomponents/alerts/alert.h"
#include "uicomponents/alerts/alertpresenter.h"

#include <QCoro/QCoroTask>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

// The conflict status: the server already has an account of that user name.
constexpr int loginUsernameConflictStatus = 409;

} // namespace

// The initialisers read m_d, not the moved-from parameter, which works because m_d is declared
// before the members that use it. m_alerts likewise has to exist before m_load takes it.
LoginDetailsViewModel::LoginDetailsViewModel(Dependencies dependencies, QObject *parent)
    : kv::ViewController(parent)
    , m_d(std::move(dependencies))
    , m_alerts(new AlertPresenter(this))
    , m_load(this, m_alerts)
    , m_fullName(profileFullName(m_d.service->userProfile()))
    , m_userName(m_d.manager->userName())
{
    m_activity.setSpinner(m_d.spinner);
    connect(&m_load, &ScreenRequest::busyChanged, this, [this] {
        m_activity.setShown(m_load.isBusy());
        Q_EMIT busyChanged();
    });
    // The store may be null. Any action it reports makes the user name be read again, so a name
    // just saved shows without a reload; the full name waits for the next load.
    if (m_d.store)
        connect(m_d.store, &SettingsStoreProtocol::actionSent, this, [this] {
            m_userName = m_d.manager->userName();
            Q_EMIT changed();
        });
}

LoginDetailsViewModel::~LoginDetailsViewModel() = default;

bool LoginDetailsViewModel::isEditAllowed() const
{
    return m_d.manager->hasEmployeePermission(KV_PERM::editLoginDetails);
}

// Nothing remembers an earlier load, so the profile is read anew on each appearance.
void LoginDetailsViewModel::viewWillAppear()
{
    fetchData();
}

void LoginDetailsViewModel::edit()
{
    // The permission is checked again here, so a call from the page without it does nothing. An
    // empty openEditor is skipped too, since calling an empty std::function throws.
    if (isEditAllowed() && m_d.openEditor)
        m_d.openEditor(m_photo);
}

void LoginDetailsViewModel::fetchData()
{
    // The lambda is no coroutine itself: it only calls the member, whose frame keeps this and not
    // the lambda's captures.
    m_load.run([this] { return loadSteps(); });
}

QCoro::Task<void> LoginDetailsViewModel::loadSteps()
{
    auto load = m_load.attempt(m_d.service->loadUserProfile(RefreshPolicy::reload));
    const std::optional<bool> loaded = co_await std::move(load);
    // An empty optional ends the steps with the old names kept, while a load that came back false
    // is thrown as an error.
    if (!loaded)
        co_return;
    if (!*loaded)
        throw errorWith(KVErr::code0);
    m_fullName = profileFullName(m_d.service->userProfile());
    m_userName = m_d.manager->userName();
    // The names go out before the photo is asked for, so a slow image does not hold them back.
    Q_EMIT changed();
    auto photo = m_load.attempt(m_d.service->fetchProfileImage(m_d.manager->kelvaroServiceUrl()));
    const std::optional<std::optional<QImage>> image = co_await std::move(photo);
    // Both optionals must hold a value. With either one empty the photo becomes an empty URL, so a
    // picture from an earlier load does not stay.
    m_photo = image && *image ? profilePhotoSource(**image) : QUrl();
    Q_EMIT changed();
}

EditLoginDetailsViewModel::EditLoginDetailsViewModel(
    std::shared_ptr<EditLoginDetailsEnvironment> environment, Dependencies dependencies, QObject *parent)
    : kv::ViewController(parent)
    , m_environment(std::move(environment))
    , m_d(std::move(dependencies))
    , m_alerts(new AlertPresenter(this))
    , m_request(this, m_alerts)
    , m_username(m_d.manager->userName())
{
    // The environment is required: opening the picker, going back and closing all use it without a
    // null check.
    Q_ASSERT(m_environment);
    m_activity.setSpinner(m_d.spinner);
    connect(&m_request, &ScreenRequest::busyChanged, this, [this] {
        m_activity.setShown(m_request.isBusy());
        Q_EMIT busyChanged();
    });
}

EditLoginDetailsViewModel::~EditLoginDetailsViewModel() = default;

void EditLoginDetailsViewModel::viewDidLoad()
{
    loadData();
}

void EditLoginDetailsViewModel::setUsername(const QString &value)
{
    // The clipped text is compared, not the typed one: with 100 characters held, a 101st at the
    // end gives the same kept text and no signal.
    const QString kept = value.left(100);
    if (kept != m_username) {
        m_username = kept;
        Q_EMIT fieldsChanged();
    }
}

void EditLoginDetailsViewModel::setCurrentPassword(const QString &value)
{
    if (value != m_currentPassword) {
        m_currentPassword = value.left(100);
        Q_EMIT fieldsChanged();
    }
}

void EditLoginDetailsViewModel::setNewPassword(const QString &value)
{
    if (value != m_newPassword) {
        m_newPassword = value.left(100);
        Q_EMIT fieldsChanged();
    }
}

void EditLoginDetailsViewModel::setConfirmNewPassword(const QString &value)
{
    if (value != m_confirmNewPassword) {
        m_confirmNewPassword = value.left(100);
        Q_EMIT fieldsChanged();
    }
}

void EditLoginDetailsViewModel::setShowingEnterPasswordAlert(bool value)
{
    if (value != m_prompt) {
        m_prompt = value;
        Q_EMIT promptChanged();
    }
}

// Takes a snapshot by value of the typed fields together with the pair the manager holds now, so
// validation works on one fixed state.
LoginDetailsForm EditLoginDetailsViewModel::form() const
{
    LoginDetailsForm f;
    f.username = m_username;
    f.currentPassword = m_currentPassword;
    f.newPassword = m_newPassword;
    f.confirmNewPassword = m_confirmNewPassword;
    f.answers = m_answers;
    f.questions = m_questions;
    f.savedUsername = m_d.manager->userName();
    f.savedPassword = m_d.manager->password();
    // Without auth, settings or a configured minimum the field stays empty, and the validation
    // uses its own default.
    if (const auto settings = m_d.auth ? m_d.auth->settings() : std::nullopt)
        if (const auto minimum = settings->minimumPasswordLength())
            f.minimumPasswordLength = int(minimum->intValue());
    return f;
}

/** The editor's first load: both answers, the questions sorted. */
struct LoginDetailsLoaded {
    std::vector<SecurityQuestionDTO> questions;
    std::vector<SecurityQuestionAnswerDTO> answers;
};

// The cache is taken by value so that the coroutine's frame keeps it alive while the loads are
// awaited.
QCoro::Task<LoginDetailsLoaded> loginDetailsLoad(std::shared_ptr<SecurityQuestionAnswerCacheLayerProtocol> cache)
{
    // Both loads end before a failure of either counts.
    auto questionsLoad = settled(cache->getQuestions(RefreshPolicy::useCache));
    // Asked for before the questions are awaited, so the two loads need not run one after the
    // other.
    auto answersLoad = settled(cache->getAnswers(RefreshPolicy::reload));
    auto questionsDone = co_await std::move(questionsLoad);
    auto answersDone = co_await std::move(answersLoad);
    LoginDetailsLoaded loaded{questionsDone.take(), answersDone.take()};
    // Questions that share a position stay in the order they came.
    std::stable_sort(loaded.questions.begin(), loaded.questions.end(),
        [](const SecurityQuestionDTO &a, const SecurityQuestionDTO &b) { return a.position < b.position; });
    // With no saved answers the user still gets three blank rows. Their ids 0, 1 and 2 differ
    // because a row's diffIdentifier is its answer id.
    if (loaded.answers.empty())
        for (std::int64_t id = 0; id < 3; ++id)
            loaded.answers.emplace_back(id);
    co_return loaded;
}

void EditLoginDetailsViewModel::loadData()
{
    // The flag is set when a load ends, not when it starts. Once set, a later call leaves the
    // typed answers alone instead of replacing them.
    if (m_isDataLoaded)
        return;
    m_request.run([this] { return loginDetailsLoad(m_d.cache); },
        [this](LoginDetailsLoaded loaded) {
            m_isDataLoaded = true;
            m_questions = std::move(loaded.questions);
            m_answers = std::move(loaded.answers);
            publishRows();
        },
        [this](const std::exception_ptr &) { m_isDataLoaded = true; });
}

void EditLoginDetailsViewModel::publishRows()
{
    QList<SecurityQuestionRow> rows;
    for (int i = 0; i < int(m_answers.size()); ++i) {
        const SecurityQuestionAnswerDTO &answer = m_answers[std::size_t(i)];
        // A row whose question is not found still gets its place, with an empty question text, so
        // row index and answer index stay equal.
        const auto question = loginQuestionOf(answer, m_questions);
        rows.append({i, answer.securityAnswerId, loginQuestionTitle(i), question ? question->question : QString(),
            answer.securityQuestionAnswer});
    }
    m_rows.setItems(std::move(rows));
}

void EditLoginDetailsViewModel::publishChoices()
{
    QList<SecurityQuestionChoice> choices;
    // Before a row has been tapped m_pickingRow is -1, and the list is published empty.
    if (m_pickingRow >= 0 && m_pickingRow < int(m_answers.size())) {
        const SecurityQuestionAnswerDTO &row = m_answers[std::size_t(m_pickingRow)];
        for (const SecurityQuestionDTO &question : loginAvailableQuestions(row, m_answers, m_questions))
            choices.append({question.id, question.question, row.securityQuestionId == question.id});
    }
    m_choices.setItems(std::move(choices));
}

void EditLoginDetailsViewModel::setAnswer(int row, const QString &text)
{
    // The range is tested before the element is read. Unchanged text stops here, so the rows are
    // not rebuilt for nothing.
    if (row < 0 || row >= int(m_answers.size()) || m_answers[std::size_t(row)].securityQuestionAnswer == text)
        return;
    m_answers[std::size_t(row)].securityQuestionAnswer = text;
    publishRows();
}

void EditLoginDetailsViewModel::chooseQuestion(int row)
{
    if (row < 0 || row >= int(m_answers.size()))
        return;
    // The row is noted first because publishChoices and the later pickQuestion both work from it;
    // the choices are then ready when the picker opens.
    m_pickingRow = row;
    publishChoices();
    m_environment->openPicker(this);
}

void EditLoginDetailsViewModel::pickQuestion(qint64 questionId)
{
    if (m_pickingRow < 0 || m_pickingRow >= int(m_answers.size()))
        return;
    m_answers[std::size_t(m_pickingRow)].securityQuestionId = questionId;
    // Both lists depend on the pick: the row shows the new question and the check mark moves to
    // it.
    publishRows();
    publishChoices();
    m_environment->back();
}

bool EditLoginDetailsViewModel::checkPasswordMatch(const QString &enteredPassword)
{
    const QString saved = m_d.manager->password();
    // Without a password kept on the device the server judges the one typed.
    if (enteredPassword.isEmpty() || (!saved.isEmpty() && enteredPassword != saved)) {
        showValidation({LoginDetailsValidationError::Case::incorrectPassword});
        return false;
    }
    // The accepted password goes into the form, so the next submit finds it filled in. Nothing is
    // sent from here.
    setCurrentPassword(enteredPassword);
    return true;
}

void EditLoginDetailsViewModel::showValidation(const LoginDetailsValidationError &error)
{
    Alert alert;
    alert.title = error.title();
    alert.message = error.message();
    // The button's callback holds copies of the texts and a share of the analytics client, so it
    // does not need this view model to be alive when it runs.
    alert.accessibilityIdentifier = u"loginDetailsValidationAlert"_s;
    // Recorded as the user closes it, as the settings screens record their alerts.
    alert.buttons = {AlertButton::ok([analytics = m_d.analytics, title = alert.title, message = alert.message] {
        if (analytics)
            analytics->track(u"Alert"_s,
                {{u"item_category"_s, u"Alert"_s}, {u"select_content"_s, title}, {u"item_name"_s, message}});
    })};
    m_alerts->present(std::move(alert));
}

/** False when the server refused the user name as taken; any other refusal is thrown as it came. */
QCoro::Task<bool> loginDetailsSend(std::shared_ptr<UserProfileServiceProtocol> service,
    std::shared_ptr<SettingsInfoManagerProtocol> manager, std::optional<NewLoginSetupDTO> setup, QString username,
    QString password)
{
    // Only the set-up is moved. The user name and password are still needed below, when they are
    // saved on the device.
    QCoro::Task<void> send
        = setup ? service->updateLogin(std::move(*setup)) : service->updateCredentials(username, password);
    // A failure inside the awaited task comes out at co_await, so that is the step the try has to
    // cover.
    try {
        co_await std::move(send);
    } catch (const KVBasicError &error) {
        // Only a conflict is the taken user name; any other refusal says what the server said.
        if (error.errorCode() != loginUsernameConflictStatus)
            throw;
        co_return false;
    }
    // The device keeps the new pair (the password only in the keychain) once the server took it.
    manager->saveLocaly(username, password);
    co_return true;
}

void EditLoginDetailsViewModel::cancel()
{
    m_environment->close();
}

void EditLoginDetailsViewModel::submit()
{
    if (const auto failed = validateLoginDetails(form())) {
        if (failed->kind == LoginDetailsValidationError::Case::currentPasswordNotFiled)
            setShowingEnterPasswordAlert(true);
        else
            showValidation(*failed);
        return;
    }
    // With no new password the current one is sent as the password: new "" and current "abcd" send
    // "abcd", so a change of user name alone keeps it.
    const QString password = m_newPassword.isEmpty() ? m_currentPassword : m_newPassword;
    m_request.run(
        [this, password] {
            // Complete answers choose the full set-up; otherwise nullopt makes loginDetailsSend
            // update the credentials only.
            return loginDetailsSend(m_d.service, m_d.manager,
                loginSecurityAnswersValid(form()) ? std::optional<NewLoginSetupDTO>(
                    NewLoginSetupDTO(m_username, password, m_currentPassword, m_answers))
                                                  : std::nullopt,
                m_username, password);
        },
        [this](bool sent) {
            if (!sent) {
                showValidation({LoginDetailsValidationError::Case::userNameIsNotUnique});
                return;
            }
            // The manager saved the new pair before this runs, so listeners that read the user
            // name on this action get the new one.
            if (m_d.store)
                m_d.store->send(SettingsAction::reloadData);
            Q_EMIT submitted();
            m_environment->close();
        });
}

SecurityQuestionPickerViewModel::SecurityQuestionPickerViewModel(EditLoginDetailsViewModel *editor, QObject *parent)
    : kv::ViewController(parent), m_editor(editor)
{
}

SecurityQuestionPickerViewModel::~SecurityQuestionPickerViewModel() = default;

QAbstractItemModel *SecurityQuestionPickerViewModel::choices() const
{
    // This is the editor's own model, so a pick updates it in place. The QPointer turns null once
    // the editor is destroyed.
    return m_editor ? m_editor->choices() : nullptr;
}

void SecurityQuestionPickerViewModel::pick(const QString &questionId)
{
    // The id arrives as text; one that does not parse is ignored and the picker stays open.
    const auto id = qmlid::parse(questionId);
    if (m_editor && id)
        m_editor->pickQuestion(qint64(*id));
}

} // namespace kv
