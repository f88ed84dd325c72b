#pragma once

#include "rosterlistmodel.h"

#include "roster/rostershiftviewmodel.h"

#include "foundation/instant.h"
#include "mobilecore/cache/refreshpolicy.h"
#include "uicore/modules/asyncmodulemastervc.h"

#include <QDate>
#include <QDateTime>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <qqmlregistration.h>

#include <QCoro/QCoroFwd>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kv {

class AnalyticsLoggerProtocol;
class AuthorizationProtocol;
class ContactActionsServiceProtocol;
class EmployeeChooser;
class RosterFilterController;
class RosterModel;
class RosterShiftNoteController;
class ShiftEditorViewModel;
struct Alert;
struct EmployeeDTO;

/**
 * The manager's roster of one store day: the date header, the search field, the filter, the day's
 * notes and the rows grouped by day part and schedule, the rows an expanded row opens, the note of a
 * shift and the first step of adding a shift. Loads one day at a time: an answer for a day that is no
 * longer selected is dropped, so the list always shows the day in its header.
 */
class RosterMasterListViewController : public kv::AsyncModuleMasterColectionVC {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the roster's coordinator makes its screen")

    Q_PROPERTY(kv::RosterListModel *listModel READ listModel CONSTANT)
    Q_PROPERTY(QString dateTitle READ dateTitle NOTIFY selectedDateChanged)
    Q_PROPERTY(QString searchText READ searchText NOTIFY searchTextChanged)
    Q_PROPERTY(QString searchPlaceholder READ searchPlaceholder CONSTANT)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(bool filterEnabled READ filterEnabled NOTIFY listChanged)
    Q_PROPERTY(bool filterApplied READ filterApplied NOTIFY listChanged)
    Q_PROPERTY(bool canAddShift READ canAddShift CONSTANT)
    Q_PROPERTY(bool isPad READ isPad CONSTANT)
    Q_PROPERTY(QString emptyTitle READ emptyTitle CONSTANT)
    Q_PROPERTY(QString emptyDescription READ emptyDescription CONSTANT)
    /** The note page of one shift. */
    Q_PROPERTY(kv::RosterShiftNoteController *shiftNote READ shiftNote CONSTANT)
    Q_MOC_INCLUDE("rostershiftnotecontroller.h")
    // The employee chooser of a new shift.
    Q_PROPERTY(bool chooserShown READ chooserShown NOTIFY chooserChanged)
    Q_PROPERTY(QStringList chooserNames READ chooserNames NOTIFY chooserChanged)
    /** "Select an Employee": the search, the availability groups and the refusals over the chooser. */
    Q_PROPERTY(kv::EmployeeChooser *employeeChooser READ employeeChooser NOTIFY chooserChanged)
    Q_MOC_INCLUDE("shifteditor/employeechooser.h")
    /** The filter page. */
    Q_PROPERTY(kv::RosterFilterController *filter READ filter CONSTANT)
    Q_MOC_INCLUDE("rosterfiltercontroller.h")
    // The shift form over the day, while it is open.
    Q_PROPERTY(kv::ShiftEditorViewModel *shiftEditor READ shiftEditor NOTIFY shiftEditorChanged)
    Q_MOC_INCLUDE("shifteditor/shifteditorviewmodel.h")

public:
    struct Dependencies {
        std::shared_ptr<RosterModel> model; ///< never null
        std::shared_ptr<AuthorizationProtocol> auth; ///< never null
        std::shared_ptr<ContactActionsServiceProtocol> contactActions; ///< may be null
        std::shared_ptr<AnalyticsLoggerProtocol> analytics; ///< may be null
        /** The server the session talks to: photos are only fetched from its origin. */
        QUrl serverOrigin;
        /** Shows an alert over the screen; none drops it. */
        std::function<void(Alert)> presentAlert;
        bool isPad = false;
        /** The store's minute step of shift times. */
        int minuteStep = 15;
        /**
         * How long the screen waits on a load before it stops the spinner and says the server did not
         * answer; a later answer still shows.
         */
        std::chrono::milliseconds loadPatience = std::chrono::seconds(30);
    };

    explicit RosterMasterListViewController(Dependencies deps, QObject *parent = nullptr);
    ~RosterMasterListViewController() override;

    [[nodiscard]] RosterListModel *listModel() const { return m_list; }
    [[nodiscard]] RosterModel &model() const { return *m_deps.model; }
    [[nodiscard]] Instant selectedDate() const { return m_selectedDate; }
    [[nodiscard]] QString dateTitle() const;
    [[nodiscard]] const QString &searchText() const { return m_searchText; }
    [[nodiscard]] static QString searchPlaceholder();
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool filterEnabled() const;
    [[nodiscard]] bool filterApplied() const;
    [[nodiscard]] bool canAddShift() const { return m_canAddShift; }
    [[nodiscard]] bool isPad() const { return m_deps.isPad; }
    [[nodiscard]] QString emptyTitle() const;
    [[nodiscard]] QString emptyDescription() const;
    [[nodiscard]] RosterShiftNoteController *shiftNote() const { return m_shiftNote; }
    [[nodiscard]] bool chooserShown() const { return m_employeeChooser != nullptr; }
    [[nodiscard]] QStringList chooserNames() const;
    [[nodiscard]] EmployeeChooser *employeeChooser() const { return m_employeeChooser.get(); }
    /** What the chooser refuses, drawn over the chooser itself; none while no chooser shows. */
    [[nodiscard]] AlertPresenter *chooserAlerts() const;
    [[nodiscard]] RosterFilterController *filter() const { return m_filter; }
    [[nodiscard]] ShiftEditorViewModel *shiftEditor() const { return m_shiftEditor.get(); }

    /** Loads `date` with `policy`; the task ends when the list shows the day or the answer was dropped. */
    QCoro::Task<void> load(Instant date, RefreshPolicy policy);

    Q_INVOKABLE void previousDay();
    Q_INVOKABLE void nextDay();
    /** A day chosen in the date picker: its start in the store, always from the server. */
    Q_INVOKABLE void chooseDate(const QDateTime &day);
    /** The store day shown, as the date picker starts from it (its midnight on the device). */
    Q_INVOKABLE QDateTime selectedDay() const;
    Q_INVOKABLE void setSearchText(const QString &text);
    // The rows hand their ids back as the text the list shows (a JavaScript number would round a large
    // one); the text overloads read it and do nothing for text that is no id.
    Q_INVOKABLE void toggleRow(const QString &shiftId);
    void toggleRow(std::int64_t shiftId);
    Q_INVOKABLE void toggleDayNotes();
    /** The note page over a shift's note, with its employee's name; nothing for a shift without one. */
    Q_INVOKABLE void showShiftNote(const QString &shiftId);
    void showShiftNote(std::int64_t shiftId);
    Q_INVOKABLE void call(const QString &employeeId);
    void call(std::int64_t employeeId);
    Q_INVOKABLE void sendText(const QString &employeeId);
    void sendText(std::int64_t employeeId);
    Q_INVOKABLE void sendEmail(const QString &employeeId);
    void sendEmail(std::int64_t employeeId);
    Q_INVOKABLE void sendMessage(const QString &employeeId);
    void sendMessage(std::int64_t employeeId);
    /** "+": the employees a shift can be added for, or the alert that says why none can. */
    Q_INVOKABLE void addShift();
    /** The chooser's candidate at `index` of chooserNames(), as a tap on its line. */
    Q_INVOKABLE void chooseEmployee(int index);
    Q_INVOKABLE void closeChooser();
    /** The filter page on a draft of the stored filter; its Done shows the day through it. */
    Q_INVOKABLE void openFilter();
    Q_INVOKABLE void pullToRefresh() { refreshControlAction(); }
    /** The shift form on a shift of the day: only with the rights to edit, and not in a schedule with pending changes. */
    Q_INVOKABLE void editShift(const QString &shiftId);
    void editShift(std::int64_t shiftId);

Q_SIGNALS:
    void selectedDateChanged();
    void searchTextChanged();
    void loadingChanged();
    void listChanged();
    void chooserChanged();
    void shiftEditorChanged();
    /** A load ended and its day is shown (or its error is). */
    void loadFinished();
    /** A row opened or closed: the list brings it to its middle (entry key "row:<shift id>"). */
    void rowToggled(const QString &entryKey);
    /** The chooser accepted an employee; the shift form takes over from here. */
    void employeeChosenForShift(qint64 employeeId);

protected:
    void viewDidLoad() override;
    void refreshControlAction() override;

private:
    void moveDay(int days);
    void startLoad(Instant date, RefreshPolicy policy);
    void setLoading(bool loading);
    /** The load of that generation has run out of patience: the screen stops waiting on it. */
    void loadTimedOut(std::uint64_t generation);
    /** The store day of an instant, as the roster's records write it. */
    [[nodiscard]] QString storeDay(Instant at) const;
    void rebuildList();
    [[nodiscard]] std::vector<RosterListModel::Entry> buildEntries() const;
    [[nodiscard]] std::shared_ptr<const EmployeeDTO> employeeById(std::int64_t id) const;
    /** Over the chooser while it shows, over the screen otherwise. */
    void showAlert(const std::exception &error);
    /** The chooser's choice: the pending-schedule check, then the shift form. */
    void employeeChosen(const std::shared_ptr<const EmployeeDTO> &employee);
    void openShiftEditor(int mode, std::vector<RosterShiftViewModel> rows, RosterShiftViewModel selected,
        std::shared_ptr<const EmployeeDTO> employee, QString title);
    void closeShiftEditor(bool saved);
    /** The filter page's Done: the day again, through the stored filter. */
    void showFiltered();
    static QCoro::Task<void> runLoad(
        QPointer<RosterMasterListViewController> self, std::uint64_t generation, Instant date, RefreshPolicy policy);

    Dependencies m_deps;
    RosterListModel *m_list;
    Instant m_selectedDate;
    QString m_searchText;
    bool m_loading = false;
    bool m_canAddShift = false;
    std::uint64_t m_loadGeneration = 0;
    /** The store day whose rows the model holds from the last load that succeeded; empty before one. */
    QString m_shownDay;
    QSet<std::int64_t> m_expandedRows;
    QString m_openDayNotes; ///< the identity of the day notes shown open
    RosterShiftNoteController *m_shiftNote;
    RosterFilterController *m_filter;
    std::vector<std::shared_ptr<const EmployeeDTO>> m_chooser;
    /** The chooser goes once the signal that closed it has returned. */
    static void dropChooser(EmployeeChooser *chooser);
    std::unique_ptr<EmployeeChooser, void (*)(EmployeeChooser *)> m_employeeChooser{nullptr, &dropChooser};
    std::unique_ptr<ShiftEditorViewModel> m_shiftEditor;
};

} // namespace kv
