#pragma once

#include <QObject>
// After the Qt headers: moc reads the standard library's comparison header wrongly on its own.
#include "models/requestsets.h"
#include "uicomponents/alerts/alertpresenter.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <qqmlregistration.h>

#include <optional>
#include <vector>

class QAbstractItemModel;

namespace kv {

class CommonTextEditorViewController;
class FormModel;
class KVChooserViewController;
class KVDatePickerViewController;
class RequestsHelper;
class RequestShiftChooserController;
class RequestsModel;

/** Who saves and deletes what the request form hands over (the request list). */
class RequestsCRUDDelegate {
public:
    virtual ~RequestsCRUDDelegate();
    virtual void createRequest(older::RequestSetDTO set) = 0;
    virtual void updateRequest(older::RequestSetDTO set) = 0;
    virtual void deleteRequest(older::RequestSetDTO set) = 0;
};

/**
 * The request form: one request viewed, edited or created. Its rows (kind, reason type, all day, start,
 * end, shifts, comments, state) come from the helper's rules; every change goes to a working copy, which
 * Done checks (overlaps, comments, minimum hours, the balance) and hands to the delegate. The choosers it
 * opens are its properties while they show.
 */
class RequestsDetailViewController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the request list opens its form")
    Q_MOC_INCLUDE("uicore/forms/formmodel.h")
    Q_MOC_INCLUDE("uicore/choosers/kvchooserviewcontroller.h")
    Q_MOC_INCLUDE("uicore/choosers/kvdatepickerviewcontroller.h")
    Q_MOC_INCLUDE("requestshiftchoosercontroller.h")

    Q_PROPERTY(kv::FormModel *form READ form CONSTANT)
    // The form's own alerts: shown over the form's sheet, not under it.
    Q_PROPERTY(kv::AlertPresenter *alerts READ alerts CONSTANT)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(int mode READ modeNumber NOTIFY changed)
    Q_PROPERTY(bool doneEnabled READ doneEnabled NOTIFY changed)
    Q_PROPERTY(bool canEdit READ canEdit NOTIFY changed)
    Q_PROPERTY(bool canDelete READ canDelete NOTIFY changed)
    Q_PROPERTY(bool showsBalances READ showsBalances NOTIFY changed)
    /** The list's balance lines, shown when `showsBalances`; none for a form made without them. */
    Q_PROPERTY(QAbstractItemModel *balances READ balances CONSTANT)
    Q_PROPERTY(QString earliestText READ earliestText CONSTANT)
    Q_PROPERTY(QString cutOffText READ cutOffText CONSTANT)
    Q_PROPERTY(kv::KVChooserViewController *chooser READ chooser NOTIFY choosersChanged)
    Q_PROPERTY(kv::KVDatePickerViewController *datePicker READ datePicker NOTIFY choosersChanged)
    Q_PROPERTY(kv::CommonTextEditorViewController *textEditor READ textEditor NOTIFY choosersChanged)
    Q_PROPERTY(kv::RequestShiftChooserController *shiftChooser READ shiftChooser NOTIFY choosersChanged)
    /** Phone: the kinds the request may change to, offered in an action sheet; empty while it is closed. */
    Q_PROPERTY(QStringList kindSheetTitles READ kindSheetTitles NOTIFY choosersChanged)

public:
    enum class Mode { view = 0, edit = 1, create = 2 };

    /** The rows by key, as the form names them. */
    static constexpr const char *kindRow = "kind";
    static constexpr const char *reasonRow = "reason";
    static constexpr const char *allDayRow = "allDay";
    static constexpr const char *startRow = "start";
    static constexpr const char *endRow = "end";
    static constexpr const char *shiftsRow = "shifts";
    static constexpr const char *commentsRow = "comments";
    static constexpr const char *statusRow = "status";

    struct Dependencies {
        RequestsModel *model = nullptr; ///< outlives the form
        RequestsHelper *helper = nullptr; ///< outlives the form
        RequestsCRUDDelegate *delegate = nullptr; ///< outlives the form
        /** The day the date rules count from; the toolbox's today (noon of the device's day) when none. */
        std::optional<Instant> today;
        /**
         * A tablet edits in a sheet titled "Edit <kind>" and confirms a deletion with a "Delete?" alert; a
         * phone edits in place under the kind's title and asks with an untitled sheet.
         */
        bool isPad = false;
    };

    /** `status` is the state of a time-off request; none for the other kinds. */
    RequestsDetailViewController(
        Dependencies deps, older::UserRequestSet request, std::optional<QString> status, Mode mode, QObject *parent);
    ~RequestsDetailViewController() override;

    [[nodiscard]] FormModel *form() const { return m_form; }
    [[nodiscard]] AlertPresenter *alerts() { return &m_alerts; }
    [[nodiscard]] QString title() const;
    [[nodiscard]] Mode mode() const { return m_mode; }
    [[nodiscard]] int modeNumber() const { return int(m_mode); }
    [[nodiscard]] bool doneEnabled() const;
    [[nodiscard]] bool canEdit() const;
    [[nodiscard]] bool canDelete() const;
    [[nodiscard]] bool showsBalances() const;
    /** The balance lines a time-off request shows, as the list holds them; they outlive the form. */
    void setBalances(QAbstractItemModel *balances) { m_balances = balances; }
    [[nodiscard]] QAbstractItemModel *balances() const { return m_balances; }
    [[nodiscard]] QString earliestText() const;
    [[nodiscard]] QString cutOffText() const;
    [[nodiscard]] KVChooserViewController *chooser() const;
    [[nodiscard]] KVDatePickerViewController *datePicker() const;
    [[nodiscard]] CommonTextEditorViewController *textEditor() const;
    [[nodiscard]] RequestShiftChooserController *shiftChooser() const;
    [[nodiscard]] QStringList kindSheetTitles() const;
    [[nodiscard]] const older::UserRequestSet &workingCopy() const { return m_working; }

    /** The first and last day the start and end choosers offer. */
    [[nodiscard]] std::optional<Instant> earliestStart() const;
    [[nodiscard]] std::optional<Instant> latestDay() const;

    // What the choosers answer, also for tests.
    void chooseKind(older::RequestKind kind);
    void chooseReasonType(const older::KVRequestTypeInfoDTO &type);
    void chooseStart(Instant date);
    void chooseEnd(Instant date);
    void chooseShifts(std::vector<std::int64_t> shiftIds);
    void setAllDay(bool on);
    void setReason(const QString &reason);

    /** View mode to edit mode, in place. */
    Q_INVOKABLE void edit();
    /** Checks the working copy and hands it to the delegate (create or update); an alert says why not. */
    Q_INVOKABLE void done();
    Q_INVOKABLE void cancel();
    /** Asks to confirm the deletion. */
    Q_INVOKABLE void trash();
    Q_INVOKABLE void closeChooser();
    /** Phone: the kind sheet's entry at `index` is chosen. */
    Q_INVOKABLE void chooseKindFromSheet(int index);

Q_SIGNALS:
    void changed();
    void choosersChanged();
    /** The form is done with: saved, deleted or cancelled. */
    void closeRequested();

private:
    void rowTapped(const QString &key);
    void rebuild();
    void openKindChooser();
    void openReasonChooser();
    void openDateChooser(bool start);
    void openShiftChooser();
    void openCommentsEditor();
    void refreshReasonChoices();
    void applyReasonTypeDates();
    void applyInitialRangeTimes();
    [[nodiscard]] bool allDayShown() const;
    /** The last day of a set that is all day by its dates (not changed here) and carries times; else its end. */
    [[nodiscard]] std::optional<Instant> adjustedAllDayEnd(const older::UserRequestSet &set) const;
    [[nodiscard]] bool validate();
    [[nodiscard]] const older::KVRequestTypeInfoDTO *typeOfWorkingCopy() const;
    void present(Alert alert);
    [[nodiscard]] Instant today() const;

    Dependencies m_deps;
    QAbstractItemModel *m_balances = nullptr;
    AlertPresenter m_alerts;
    older::UserRequestSet m_request;
    older::UserRequestSet m_working;
    std::optional<QString> m_status;
    Mode m_mode;
    bool m_wasTriggeredAllDay = false;
    std::vector<older::KVRequestTypeInfoDTO> m_reasonChoices;
    FormModel *m_form = nullptr;
    QPointer<KVChooserViewController> m_chooser;
    QPointer<KVDatePickerViewController> m_datePicker;
    QPointer<CommonTextEditorViewController> m_textEditor;
    QPointer<RequestShiftChooserController> m_shiftChooser;
    /** Phone: the kinds of the open kind sheet. */
    std::vector<older::RequestKind> m_kindSheet;
};

} // namespace kv
