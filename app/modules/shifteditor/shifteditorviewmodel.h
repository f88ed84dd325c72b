#pragma once

// Qt before the project's headers: moc parses those only once Qt has set up its own definitions.
#include <QObject>

#include "employeechooser.h"
#include "notetext.h"
#include "savewarnings.h"
#include "shiftformrules.h"
#include "shiftsection.h"
#include "warningswizard.h"

#include "dto/schedule/shifteditreasondto.h"
#include "roster/rostershiftviewmodel.h"
#include "uicomponents/alerts/alertpresenter.h"
#include "uicomponents/scene/screenrequest.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <qqmlregistration.h>

#include <QCoro/QCoroFwd>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kv {

class AuthorizationProtocol;
class RosterModel;
class ShiftEditorEnvironment;
struct Alert;

/**
 * The manager's form of one employee's shifts of the roster's day: the shifts as sections, "Add another
 * shift", deletion, and the save with its checks: the day's overlaps, the minor rules, the employee's
 * shifts around the day, costs and premiums, the warnings wizard, the good-faith-estimate and consent
 * pages, then exactly one kind of write through the roster model and its reload.
 *
 * Saving is a state machine: idle, checking (busy), a page over the form (warnings, violations, estimate,
 * consent), writing (busy), closed. Every failure shows one alert and returns to idle with the edits kept;
 * once a write has gone through, the form never writes it again: it closes, and says so if the roster
 * could not be reloaded.
 */
class ShiftEditorViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the roster opens the shift form")

    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QVariantList sections READ sectionObjects NOTIFY sectionsChanged)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY sectionsChanged)
    Q_PROPERTY(QString emptyTitle READ emptyTitle CONSTANT)
    Q_PROPERTY(QString emptyDescription READ emptyDescription CONSTANT)
    Q_PROPERTY(bool addAnotherVisible READ addAnotherVisible NOTIFY addAnotherVisibleChanged)
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY stateChanged)
    Q_PROPERTY(bool saveEnabled READ saveEnabled NOTIFY stateChanged)
    Q_PROPERTY(kv::WarningsWizard *wizard READ wizard NOTIFY stateChanged)
    Q_PROPERTY(QStringList violationMessages READ violationMessages NOTIFY stateChanged)
    Q_PROPERTY(QString violationText READ violationText NOTIFY stateChanged)
    Q_PROPERTY(QString consentText READ consentText NOTIFY stateChanged)
    Q_PROPERTY(QStringList consentEmphasis READ consentEmphasis NOTIFY stateChanged)
    Q_PROPERTY(kv::ShiftNoteEditor *noteEditor READ noteEditor NOTIFY noteEditorChanged)
    Q_PROPERTY(kv::EmployeeChooser *chooser READ chooser NOTIFY chooserChanged)
    // The form's own alerts: shown over the form's sheet, not under it.
    Q_PROPERTY(kv::AlertPresenter *alerts READ alerts CONSTANT)

public:
    enum class State { Idle, Checking, Warnings, Violations, GoodFaithEstimate, Consent, Writing, Closed };
    Q_ENUM(State)

    struct Dependencies {
        std::shared_ptr<RosterModel> model; ///< never null; shared with the roster
        std::shared_ptr<AuthorizationProtocol> auth; ///< never null
        /** None: the form's own presenter (alerts) shows the alerts over the form, the system clock is now. */
        std::shared_ptr<ShiftEditorEnvironment> environment;
        int minuteStep = 15;
    };

    /**
     * `rows` the shifts to show (the row opened, or the new shift's template), `selected` the row the form
     * was opened on, `employee` whose day it is.
     */
    ShiftEditorViewModel(Dependencies deps, FormDataMode mode, std::vector<RosterShiftViewModel> rows,
        RosterShiftViewModel selected, EmployeeDTOPtr employee, QString title, QObject *parent = nullptr);
    ~ShiftEditorViewModel() override;

    [[nodiscard]] const QString &title() const { return m_title; }
    [[nodiscard]] QList<ShiftSection *> sections() const { return m_sections; }
    [[nodiscard]] QVariantList sectionObjects() const;
    [[nodiscard]] bool isEmpty() const { return m_sections.isEmpty(); }
    [[nodiscard]] static QString emptyTitle();
    [[nodiscard]] static QString emptyDescription();
    [[nodiscard]] bool addAnotherVisible() const { return m_addAnotherVisible; }
    [[nodiscard]] State state() const { return m_state; }
    /**
     * The spinner: while a shift is added or removed (until the list has followed), while checking and writing,
     * and under the good-faith-estimate page, which goes on with the save.
     */
    [[nodiscard]] bool busy() const
    {
        return m_updatingList || m_state == State::Checking || m_state == State::Writing
            || m_state == State::GoodFaithEstimate;
    }
    [[nodiscard]] bool saveEnabled() const { return m_state == State::Idle && !m_updatingList; }
    [[nodiscard]] WarningsWizard *wizard() const { return m_wizard.get(); }
    [[nodiscard]] const QStringList &violationMessages() const { return m_violations; }
    /** The violations page's text: its heading and one bulleted line per message. */
    [[nodiscard]] QString violationText() const;
    [[nodiscard]] QString consentText() const;
    [[nodiscard]] QStringList consentEmphasis() const;
    [[nodiscard]] ShiftNoteEditor *noteEditor() const { return m_noteEditor.get(); }
    [[nodiscard]] EmployeeChooser *chooser() const { return m_chooser.get(); }
    [[nodiscard]] AlertPresenter *alerts() { return &m_alerts; }

    [[nodiscard]] FormDataMode mode() const { return m_mode; }
    [[nodiscard]] const std::vector<RosterShiftViewModel> &originalState() const { return m_originalState; }
    [[nodiscard]] const std::vector<RosterShiftViewModel> &deletedItems() const { return m_deletedItems; }
    [[nodiscard]] const RosterShiftViewModel &selectedShiftVM() const { return m_selected; }
    /** Each section's value, in order; incomplete sections give none. */
    [[nodiscard]] std::vector<RosterShiftViewModel> values() const;
    /** False when two non-house shifts of the day overlap. */
    [[nodiscard]] bool isFormValid() const;

    Q_INVOKABLE void save();
    /** Cancel: closes without writing; the roster is not told. */
    Q_INVOKABLE void cancel();
    Q_INVOKABLE void addAnother();
    /** A section's Delete: the app's alert asks first, and its Delete removes the section. */
    Q_INVOKABLE void askDeleteShift(int number);
    /** The confirmed Delete of a section. */
    Q_INVOKABLE void deleteShift(int number);
    Q_INVOKABLE void openEmployeeChooser(int number);
    Q_INVOKABLE void closeEmployeeChooser();
    Q_INVOKABLE void openNote(int number);
    Q_INVOKABLE void closeNote();
    // The answers of the pages over the form.
    Q_INVOKABLE void dismissViolations();
    Q_INVOKABLE void proceedWithScheduling();
    Q_INVOKABLE void dismissGoodFaithEstimate();
    Q_INVOKABLE void requestConsent();
    Q_INVOKABLE void dismissConsent();

Q_SIGNALS:
    void sectionsChanged();
    void addAnotherVisibleChanged();
    void stateChanged();
    void noteEditorChanged();
    void chooserChanged();
    /** The form is gone: `saved` after a write (the roster shows its reloaded day), false after Cancel. */
    void closed(bool saved);

private:
    /** The list has a shift more or less: it follows under the spinner. */
    void updateList();
    /** What the checks gathered, carried through the pages to the write. */
    struct Pending {
        std::vector<RosterShiftViewModel> newState;
        std::vector<RosterShiftViewModel> deleted;
        std::vector<RosterShiftViewModel> serverState;
        EmployeeDTOPtr employee;
        Instant date;
        bool gfeViolation = false;
        std::optional<ShiftEditReasonDTO> reason;
    };

    void setState(State state);
    void showError(const std::exception_ptr &error);
    void showAlert(const QString &title, const QString &message);
    ShiftSection *addSection(const RosterShiftViewModel &row);
    [[nodiscard]] ShiftSection *section(int number) const;
    void onWizardCompleted(std::optional<ShiftEditReasonDTO> reason);
    void runStep(std::function<QCoro::Task<void>()> step);

    /** The shifts of one employee held to a minor rule, and the rule. */
    struct MinorRuleCheck {
        std::int64_t ownerId = 0;
        MinorRuleConfigDTO rule;
        std::vector<RosterShiftViewModel> rows;
    };
    [[nodiscard]] std::vector<MinorRuleCheck> minorRuleChecks(
        const std::vector<RosterShiftViewModel> &state, Instant date) const;
    QCoro::Task<void> checkAndSave(std::vector<RosterShiftViewModel> state, std::vector<MinorRuleCheck> minorChecks,
        EmployeeDTOPtr employee, Instant date);
    QCoro::Task<void> plainSave(std::vector<RosterShiftViewModel> state, EmployeeDTOPtr employee, Instant date);
    QCoro::Task<void> reassign(std::vector<RosterShiftViewModel> state, std::vector<RosterShiftViewModel> reassigned,
        EmployeeDTOPtr employee, Instant date);
    /** Shows the wizard when a page applies, else goes on at once. */
    QCoro::Task<void> warnOrProcess(Pending pending, SaveWarningInput input);
    QCoro::Task<void> process(Pending pending);
    QCoro::Task<void> houseRoad(Pending pending);
    QCoro::Task<void> deleteSeries(Pending pending);
    QCoro::Task<void> consentCheck(Pending pending);
    QCoro::Task<void> batch(Pending pending);
    QCoro::Task<void> closeAfterWrite();

    Dependencies m_deps;
    FormDataMode m_mode;
    QString m_title;
    EmployeeDTOPtr m_employee;
    RosterShiftViewModel m_selected;
    std::vector<RosterShiftViewModel> m_originalState;
    std::vector<RosterShiftViewModel> m_deletedItems;
    QList<ShiftSection *> m_sections;
    int m_nextSection = 0;
    bool m_addAnotherVisible = true;
    bool m_employeesLocked = false;
    /** A shift was added or removed: the spinner stays until the list has followed. */
    bool m_updatingList = false;
    State m_state = State::Idle;
    std::unique_ptr<WarningsWizard> m_wizard;
    QStringList m_violations;
    std::optional<ShiftConsentType> m_consent;
    int m_consentCount = 0;
    std::optional<Pending> m_pending;
    std::unique_ptr<ShiftNoteEditor> m_noteEditor;
    std::unique_ptr<EmployeeChooser> m_chooser;
    AlertPresenter m_alerts;
    ScreenRequest m_request;
};

} // namespace kv
