#pragma once

// moc cannot read the data model's headers; it needs none of their names.
#ifndef Q_MOC_RUN
#include "availabilityrules.h"
#include "vxqavailabilitymodel.h"
#endif

#include "uicore/forms/formmodel.h"
#include "uicore/lists/gadgetlistmodel.h"
#include "uicore/modules/kvmodulemasterviewcontroller.h"
#include "uicomponents/scene/screenrequest.h"

#include <QAbstractItemModel>
#include <QDate>
#include <QPointer>
#include <QString>
#include <qqmlregistration.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kv {

class AnalyticsLoggerProtocol;
class AuthorizationProtocol;
class KVDataCache;
class VXQAvailabilityEnvironment;
struct Alert;

/** A chip of the effective-date strip: an entry's month and day, or the add chip. */
struct EffectiveDateChip {
    Q_GADGET
    QML_VALUE_TYPE(effectiveDateChip)
    Q_PROPERTY(double key READ keyNumber CONSTANT)
    Q_PROPERTY(QString month MEMBER month CONSTANT)
    Q_PROPERTY(QString day MEMBER day CONSTANT)
    Q_PROPERTY(bool selected MEMBER selected CONSTANT)
    Q_PROPERTY(bool isAdd MEMBER isAdd CONSTANT)
    Q_PROPERTY(bool pending MEMBER pending CONSTANT)

public:
    std::uint64_t key = 0;
    QString month;
    QString day;
    bool selected = false;
    bool isAdd = false;
    bool pending = false;
    [[nodiscard]] double keyNumber() const { return double(key); }
    [[nodiscard]] QString diffIdentifier() const { return isAdd ? QStringLiteral("add") : QString::number(key); }
    bool operator==(const EffectiveDateChip &) const = default;
};

/** A day of the effective-date picker's month. */
struct AvailabilityChoiceRow {
    Q_GADGET
    QML_VALUE_TYPE(availabilityChoiceRow)
    Q_PROPERTY(QString tag MEMBER tag CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(bool checked MEMBER checked CONSTANT)
    Q_PROPERTY(bool enabled MEMBER enabled CONSTANT)
    Q_PROPERTY(bool muted MEMBER muted CONSTANT)

public:
    QString tag;
    QString title;
    bool checked = false;
    bool enabled = true;
    bool muted = false;
    [[nodiscard]] QString diffIdentifier() const { return tag; }
    bool operator==(const AvailabilityChoiceRow &) const = default;
};

/**
 * "My Availability" with effective dates: the strip of entries (every entry, then the add chip while
 * there are at most three), the
 * weekly form and thresholds of the selected entry, the banner of a pending entry, delete and withdraw;
 * edit mode, entered by picking a new effective date, with the day range chooser, the threshold fields
 * and the submit form (reason, approving manager, or at once approved for a user who approves their
 * own changes).
 */
class VXQAvailabilityViewController : public kv::KVModuleMasterViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the availability coordinator makes its screen")

    Q_PROPERTY(QAbstractItemModel *chips READ chips CONSTANT)
    /** The selected entry's week: a title per weekday over its state or ranges (and the row adding one). */
    Q_PROPERTY(kv::FormModel *lines READ lines CONSTANT)
    Q_PROPERTY(kv::FormModel *thresholds READ thresholds CONSTANT)
    /** The day range chooser's choices. */
    Q_PROPERTY(kv::FormModel *choices READ choices CONSTANT)
    /** The submit form's managers. */
    Q_PROPERTY(kv::FormModel *managers READ managers CONSTANT)
    Q_PROPERTY(QAbstractItemModel *pickerDays READ pickerDays CONSTANT)
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(bool editMode READ editMode NOTIFY changed)
    Q_PROPERTY(bool canSave READ canSave NOTIFY changed)
    Q_PROPERTY(bool showsDelete READ showsDelete NOTIFY changed)
    Q_PROPERTY(bool showsBanner READ showsBanner NOTIFY changed)
    Q_PROPERTY(bool showsCancelRequest READ showsCancelRequest NOTIFY changed)
    Q_PROPERTY(bool showsOverlay READ showsOverlay NOTIFY changed)
    Q_PROPERTY(bool showsThresholds READ showsThresholds NOTIFY changed)
    Q_PROPERTY(bool isPad READ isPad CONSTANT)
    Q_PROPERTY(int page READ page NOTIFY pageChanged)
    Q_PROPERTY(QString chooserTitle READ chooserTitle NOTIFY chooserChanged)
    Q_PROPERTY(bool pickersVisible READ pickersVisible NOTIFY chooserChanged)
    /** The day has ranges of its own: the chooser offers to add another. */
    Q_PROPERTY(bool hasPartialRanges READ hasPartialRanges NOTIFY chooserChanged)
    Q_PROPERTY(QString rangeStart READ rangeStart NOTIFY chooserChanged)
    Q_PROPERTY(QString rangeEnd READ rangeEnd NOTIFY chooserChanged)
    Q_PROPERTY(QString reason READ reason NOTIFY submitChanged)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY submitChanged)
    Q_PROPERTY(bool showsManagers READ showsManagers NOTIFY submitChanged)
    Q_PROPERTY(QString pickerMonthTitle READ pickerMonthTitle NOTIFY pickerChanged)
    Q_PROPERTY(bool pickerTodayEnabled READ pickerTodayEnabled NOTIFY pickerChanged)
    Q_PROPERTY(kv::ScreenRequest *loadRequest READ loadRequest CONSTANT)
    Q_PROPERTY(kv::ScreenRequest *writeRequest READ writeRequest CONSTANT)

public:
    enum Page { Main = 0, Chooser = 1, Submit = 2, Picker = 3 };
    Q_ENUM(Page)

    struct Dependencies {
        QPointer<KVDataCache> cache;
        std::shared_ptr<AuthorizationProtocol> auth; ///< never null
        std::shared_ptr<VXQAvailabilityEnvironment> environment; ///< never null
        /** Where the screen's page view goes; none records nothing. */
        std::shared_ptr<AnalyticsLoggerProtocol> analytics;
        bool isPad = false;
        /** When the user's profile was made, the date shown while the server holds no entry. */
        VXQAvailabilityModel::ProfileCreated profileCreated;
    };

    explicit VXQAvailabilityViewController(Dependencies deps, QObject *parent = nullptr);
    ~VXQAvailabilityViewController() override;

    [[nodiscard]] QAbstractItemModel *chips() { return &m_chips; }
    [[nodiscard]] FormModel *lines() { return &m_lines; }
    [[nodiscard]] FormModel *thresholds() { return &m_thresholds; }
    [[nodiscard]] FormModel *choices() { return &m_choices; }
    [[nodiscard]] FormModel *managers() { return &m_managers; }
    [[nodiscard]] QAbstractItemModel *pickerDays() { return &m_pickerDays; }
    [[nodiscard]] const GadgetListModel<EffectiveDateChip> &chipRows() const { return m_chips; }
    [[nodiscard]] const QList<FormRow> &lineRows() const { return m_lines.rows(); }
    [[nodiscard]] const QList<FormRow> &thresholdRows() const { return m_thresholds.rows(); }
    [[nodiscard]] const QList<FormRow> &choiceRows() const { return m_choices.rows(); }
    [[nodiscard]] const QList<FormRow> &managerRows() const { return m_managers.rows(); }
    [[nodiscard]] const GadgetListModel<AvailabilityChoiceRow> &pickerDayRows() const { return m_pickerDays; }
    [[nodiscard]] VXQAvailabilityModel &model() const { return *m_model; }

    [[nodiscard]] bool loaded() const { return m_loaded; }
    [[nodiscard]] bool editMode() const { return m_model->isEditMode(); }
    [[nodiscard]] bool canSave() const { return m_model->isEditMode() && m_model->shouldAllowSave(); }
    [[nodiscard]] bool showsDelete() const;
    [[nodiscard]] bool showsBanner() const;
    [[nodiscard]] bool showsCancelRequest() const;
    [[nodiscard]] bool showsOverlay() const;
    [[nodiscard]] bool showsThresholds() const;
    [[nodiscard]] bool isPad() const { return m_deps.isPad; }
    [[nodiscard]] int page() const { return m_page; }
    [[nodiscard]] QString chooserTitle() const;
    [[nodiscard]] bool pickersVisible() const { return m_editedRange.has_value(); }
    [[nodiscard]] bool hasPartialRanges() const { return !m_partial.empty(); }
    [[nodiscard]] QString rangeStart() const { return m_editedRange ? m_partial[*m_editedRange].startTime : QString(); }
    [[nodiscard]] QString rangeEnd() const { return m_editedRange ? m_partial[*m_editedRange].endTime : QString(); }
    [[nodiscard]] QString reason() const { return m_reason; }
    [[nodiscard]] bool canSubmit() const;
    [[nodiscard]] bool showsManagers() const;
    [[nodiscard]] QString pickerMonthTitle() const;
    [[nodiscard]] bool pickerTodayEnabled() const;
    [[nodiscard]] ScreenRequest *loadRequest() { return &m_load; }
    [[nodiscard]] ScreenRequest *writeRequest() { return &m_write; }
    [[nodiscard]] const AvailabilityEntry *selectedEntry() const;
    /** The entries the submit form sends: those added while editing, by effective date. */
    [[nodiscard]] std::vector<AvailabilityEntry> editList() const;
    /** Entries made by an auto-approved submit whose approval is still owed. */
    [[nodiscard]] std::vector<QString> unapprovedIds() const;
    [[nodiscard]] static bool hasAutoApprovePermission(AuthorizationProtocol &auth);

    Q_INVOKABLE void reload();
    /** The form pulled down: a reload, except in edit mode. */
    Q_INVOKABLE void pullToRefresh();
    Q_INVOKABLE void selectEntry(double key);
    /** The add chip: opens the effective-date picker. */
    Q_INVOKABLE void addEffectiveDate();
    Q_INVOKABLE void cancelEditMode();
    /** Checks the thresholds, then opens the submit form. */
    Q_INVOKABLE void saveEditMode();
    /** Asks, then deletes the selected entry (only from the working list in edit mode). */
    Q_INVOKABLE void deleteEffectiveDate();
    /** Asks, then withdraws the selected pending entry. */
    Q_INVOKABLE void cancelPendingEffectiveDate();

    // The effective-date picker.
    Q_INVOKABLE void pickerShowMonth(int delta);
    Q_INVOKABLE void pickerSelectDay(const QString &isoDay);
    Q_INVOKABLE void pickerToday();
    /** Refused with an alert (the picker stays open), or the day added as a new entry. */
    Q_INVOKABLE void pickerDone();
    Q_INVOKABLE void pickerCancel();
    /** The picked day as the picker would hand it back. */
    [[nodiscard]] std::optional<QDate> pickedDay() const { return m_picked; }

    // The day range chooser of one weekday of the selected new entry.
    /** From a weekday's row: its state row, its range `rangeIndex` (in start order) or its add row. */
    Q_INVOKABLE void openChooser(int weekDay, bool fromAddRow, int rangeIndex = -1);
    /** "AvailableAllDayTag", "UnavailableTag", "PartiallyUnavailableTag" or "partialRangeIndex<n>". */
    Q_INVOKABLE void chooserSelect(const QString &tag);
    Q_INVOKABLE void chooserAddRange();
    Q_INVOKABLE void setRangeStart(const QString &time);
    Q_INVOKABLE void setRangeEnd(const QString &time);
    /** Refused with "Time range error" while ranges overlap; otherwise the day goes into the entry. */
    Q_INVOKABLE void chooserDone();
    /** Closes the chooser; the entry keeps every range it had. */
    Q_INVOKABLE void chooserCancel();

    // Threshold fields (the threshold form's rows, keyed "threshold<kind>").
    /** Whether the field takes the text it would hold after a keystroke. */
    Q_INVOKABLE bool thresholdAccepts(int kind, const QString &text) const;
    /** A field's text changed: the number goes into the selected entry's thresholds. */
    Q_INVOKABLE void setThresholdText(int kind, bool isMax, const QString &text);
    /** Editing ended: the text the field shows from now on. */
    Q_INVOKABLE QString finishThresholdText(int kind, bool isMax, const QString &text);

    // The submit form.
    Q_INVOKABLE void setReason(const QString &text);
    /** "AnyManagerRowTag" or a manager's id. */
    Q_INVOKABLE void selectManager(const QString &tag);
    Q_INVOKABLE void submit();
    Q_INVOKABLE void cancelSubmit();

Q_SIGNALS:
    void changed();
    void pageChanged();
    void chooserChanged();
    void submitChanged();
    void pickerChanged();
    /** The chooser appended a range: its row goes into view. */
    void rangeAdded();
    void loadFinished();
    void submitted();
    /** The reason field must show this text again (a change was refused). */
    void reasonRefused(const QString &text);

protected:
    void viewDidLoad() override;
    void refreshControlAction() override;

private:
    void showEffectiveDate(int index);
    void refreshView();
    void rebuildChips();
    void rebuildChoices();
    void rebuildManagers();
    void rebuildPicker();
    void setPage(Page page);
    void updateTitle();
    void present(Alert alert) const;
    void showFailure(const std::exception_ptr &error) const;
    void afterWrite();
    [[nodiscard]] AvailabilityEntry *editableSelected();
    [[nodiscard]] availability::CalendarRules calendarRules() const;
    [[nodiscard]] QDate today() const;
    [[nodiscard]] std::optional<QDateTime> pickerEarliest() const;

    Dependencies m_deps;
    std::shared_ptr<VXQAvailabilityModel> m_model;
    GadgetListModel<EffectiveDateChip> m_chips;
    FormModel m_lines;
    FormModel m_thresholds;
    FormModel m_choices;
    FormModel m_managers;
    GadgetListModel<AvailabilityChoiceRow> m_pickerDays;
    ScreenRequest m_load;
    ScreenRequest m_write;
    /** The write running is the submit form's (the front's busy indicator runs for it). */
    bool m_writeSubmits = false;
    bool m_loaded = false;
    Page m_page = Main;
    std::optional<std::uint64_t> m_selectedKey;

    // The chooser works on copies: Cancel leaves the entry as it was.
    int m_chooserDay = 1;
    int m_chooserState = 1;
    std::vector<AvailabilityRangeEntryDTO> m_partial;
    std::optional<std::size_t> m_editedRange;
    /** The range the day's record stands for (the tapped range row's, or the last one added). */
    std::optional<std::size_t> m_recordRange;
    QString m_chooserTag;

    QString m_reason;
    QString m_managerTag;
    std::shared_ptr<std::vector<older::VXQAvailabilityEntryDTO>> m_owed;

    QDate m_pickerMonth;
    std::optional<QDate> m_picked;
    QDate m_pickerEarliestDay;
};

} // namespace kv
