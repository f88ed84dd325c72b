#pragma once

// moc cannot read the data model's headers; it needs none of their names.
#ifndef Q_MOC_RUN
#include "foundation/qmlid.h"
#include "models/availability.h"
#endif
#include "uicore/forms/formmodel.h"
#include "uicore/lists/gadgetlistmodel.h"
#include "uicore/modules/kvmodulemasterviewcontroller.h"
#include "uicomponents/scene/screenrequest.h"
#include "uicomponents/selectstore/activityindicatorhold.h"

#include <QAbstractItemModel>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <qqmlregistration.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kv {

class AuthorizationProtocol;
class KVDataCache;
struct Alert;

/** The state of one day part on one weekday: its symbol, colour and text. */
struct WeeklyAvailabilityPart {
    Q_GADGET
    QML_VALUE_TYPE(weeklyAvailabilityPart)
    Q_PROPERTY(QString partName MEMBER partName CONSTANT)
    Q_PROPERTY(QString symbol MEMBER symbol CONSTANT)
    Q_PROPERTY(QString color MEMBER color CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(bool changed MEMBER changed CONSTANT)

public:
    QString partName;
    QString symbol;
    QString color;
    QString text;
    bool changed = false;
    bool operator==(const WeeklyAvailabilityPart &) const = default;
};

/**
 * One row of the weekly lists: a weekday with its day parts (the module screen), or in the edit list a
 * weekday's header or one day part of it.
 */
struct WeeklyAvailabilityRow {
    Q_GADGET
    QML_VALUE_TYPE(weeklyAvailabilityRow)
    Q_PROPERTY(QString rowId READ diffIdentifier CONSTANT)
    Q_PROPERTY(QString dayName MEMBER dayName CONSTANT)
    Q_PROPERTY(int dayOfWeek MEMBER dayOfWeek CONSTANT)
    Q_PROPERTY(bool isHeader MEMBER isHeader CONSTANT)
    Q_PROPERTY(QString shiftId READ shiftIdText CONSTANT)
    Q_PROPERTY(QVariantList parts READ partValues CONSTANT)
    /** The one day part of an edit-list row; empty for a header. */
    Q_PROPERTY(kv::WeeklyAvailabilityPart firstPart READ firstPart CONSTANT)
    Q_PROPERTY(bool selectable MEMBER selectable CONSTANT)

public:
    QString dayName;
    /** 1 Sunday to 7 Saturday. */
    int dayOfWeek = 0;
    bool isHeader = false;
    std::int64_t shiftId = 0;
    std::vector<WeeklyAvailabilityPart> parts;
    bool selectable = false;

    [[nodiscard]] QString shiftIdText() const { return qmlid::text(shiftId); }
    [[nodiscard]] QVariantList partValues() const;
    [[nodiscard]] WeeklyAvailabilityPart firstPart() const
    {
        return parts.empty() ? WeeklyAvailabilityPart{} : parts.front();
    }
    [[nodiscard]] QString diffIdentifier() const;
    bool operator==(const WeeklyAvailabilityRow &) const = default;
};

/**
 * "My Availability" of the weekly availability: every weekday with its day parts, the banner of a
 * change waiting for a manager, and the editing of a new change: the edit list (a copy of the
 * availability in force; closing it leaves nothing behind), the day editor of one day part, and the
 * manager chooser that submits the change. A pending change can be withdrawn from the edit list.
 */
class WeeklyAvailabilityViewController : public kv::KVModuleMasterViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the availability coordinator makes its screen")

    Q_PROPERTY(QAbstractItemModel *days READ days CONSTANT)
    Q_PROPERTY(QAbstractItemModel *editRows READ editRows CONSTANT)
    /** The manager chooser: one check row per manager, keyed by its place in the list. */
    Q_PROPERTY(kv::FormModel *managers READ managers CONSTANT)
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(bool hasPending READ hasPending NOTIFY changed)
    Q_PROPERTY(QString pendingText READ pendingText NOTIFY changed)
    Q_PROPERTY(bool canEdit READ canEdit CONSTANT)
    Q_PROPERTY(bool isPad READ isPad CONSTANT)
    Q_PROPERTY(int page READ page NOTIFY pageChanged)
    Q_PROPERTY(QString editorTitle READ editorTitle NOTIFY editorChanged)
    Q_PROPERTY(int editorChoice READ editorChoice NOTIFY editorChanged)
    Q_PROPERTY(bool editorBefore READ editorBefore NOTIFY editorChanged)
    Q_PROPERTY(QString editorTime READ editorTime NOTIFY editorChanged)
    Q_PROPERTY(QString editorLimitedText READ editorLimitedText NOTIFY editorChanged)
    /** The day editor's three choices: available, not available, before or after a time. */
    Q_PROPERTY(kv::FormModel *editorChoices READ editorChoices CONSTANT)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY changed)
    Q_PROPERTY(QString editBannerText READ editBannerText NOTIFY changed)
    Q_PROPERTY(kv::ScreenRequest *loadRequest READ loadRequest CONSTANT)
    Q_PROPERTY(kv::ScreenRequest *writeRequest READ writeRequest CONSTANT)

public:
    /** What shows: the week, the edit list, the day editor, the manager chooser. */
    enum Page { Week = 0, EditList = 1, DayEditor = 2, ManagerChooser = 3 };
    Q_ENUM(Page)

    struct Dependencies {
        QPointer<KVDataCache> cache;
        std::shared_ptr<AuthorizationProtocol> auth; ///< never null
        /** Shows an alert over the screen; none drops it. */
        std::function<void(Alert)> presentAlert;
        bool isPad = false;
        /** The app's activity indicator, over the screen while a change is sent. */
        std::shared_ptr<SpinnerPresenterProtocol> spinner;
    };

    explicit WeeklyAvailabilityViewController(Dependencies deps, QObject *parent = nullptr);
    ~WeeklyAvailabilityViewController() override;

    [[nodiscard]] QAbstractItemModel *days() { return &m_days; }
    [[nodiscard]] QAbstractItemModel *editRows() { return &m_editRows; }
    [[nodiscard]] FormModel *managers() { return &m_managers; }
    [[nodiscard]] FormModel *editorChoices() { return &m_editorChoices; }
    [[nodiscard]] const GadgetListModel<WeeklyAvailabilityRow> &dayRows() const { return m_days; }
    [[nodiscard]] const GadgetListModel<WeeklyAvailabilityRow> &editListRows() const { return m_editRows; }
    [[nodiscard]] const QList<FormRow> &managerRows() const { return m_managers.rows(); }
    [[nodiscard]] bool loaded() const { return m_loaded; }
    [[nodiscard]] bool hasPending() const;
    [[nodiscard]] QString pendingText() const;
    [[nodiscard]] bool canEdit() const;
    [[nodiscard]] bool isPad() const { return m_deps.isPad; }
    [[nodiscard]] int page() const { return m_page; }
    [[nodiscard]] QString editorTitle() const { return m_editorTitle; }
    [[nodiscard]] int editorChoice() const { return m_choice; }
    [[nodiscard]] bool editorBefore() const { return m_before; }
    [[nodiscard]] QString editorTime() const { return m_time; }
    [[nodiscard]] QString editorLimitedText() const;
    [[nodiscard]] bool canSubmit() const { return !m_availabilityManagers.empty(); }
    /** Over the edit list: the pending change, or why a change cannot be sent; empty for neither. */
    [[nodiscard]] QString editBannerText() const;
    [[nodiscard]] ScreenRequest *loadRequest() { return &m_load; }
    [[nodiscard]] ScreenRequest *writeRequest() { return &m_write; }
    /** The change as it would be sent now. */
    [[nodiscard]] const std::optional<older::AvailabilityDTO> &working() const { return m_working; }

    Q_INVOKABLE void reload();
    /** Opens the edit list: a copy of the week in force, or the pending change read-only. */
    Q_INVOKABLE void edit();
    /** Closes the edit screens; an unsent change is dropped. */
    Q_INVOKABLE void closeEdit();
    /** Opens the day editor of one day part of the edit list; nothing while a change is pending. */
    Q_INVOKABLE void openDayPart(int dayOfWeek, const QString &shiftId);
    void openDayPart(int dayOfWeek, std::int64_t shiftId);
    /** 0 available, 1 not available, 2 before or after a time. */
    Q_INVOKABLE void setEditorChoice(int choice);
    Q_INVOKABLE void setEditorBefore(bool before);
    /** "HH:mm". */
    Q_INVOKABLE void setEditorTime(const QString &time);
    /** Puts the day editor's choice into the change and goes back to the edit list. */
    Q_INVOKABLE void doneDayEditor();
    /** Back to the edit list without a change. */
    Q_INVOKABLE void backToEditList();
    Q_INVOKABLE void openManagerChooser();
    Q_INVOKABLE void selectManager(int index);
    /** Sends the change with the chosen manager and the reason (blanks only: none). */
    Q_INVOKABLE void submit(const QString &reason);
    /** Withdraws the pending change. */
    Q_INVOKABLE void cancelPending();

Q_SIGNALS:
    void changed();
    void pageChanged();
    void editorChanged();
    void loadFinished();
    void submitted();

protected:
    void viewDidLoad() override;
    void refreshControlAction() override;

private:
    struct DayPart {
        std::int64_t shiftId = 0;
        QString name;
    };

    void rebuild();
    void rebuildEditRows();
    void rebuildManagers();
    void rebuildEditorChoices();
    void setPage(Page page);
    void showFailure(const std::exception_ptr &error) const;
    [[nodiscard]] WeeklyAvailabilityPart partFor(
        const std::vector<older::AvailabilityEntryDTO> &entries, int dayOfWeek, const DayPart &part) const;

    Dependencies m_deps;
    GadgetListModel<WeeklyAvailabilityRow> m_days;
    GadgetListModel<WeeklyAvailabilityRow> m_editRows;
    FormModel m_managers;
    FormModel m_editorChoices;
    ScreenRequest m_load;
    ScreenRequest m_write;
    ActivityIndicatorHold m_activity;
    std::optional<older::AvailabilityDTO> m_availability;
    std::optional<older::AvailabilityDTO> m_working;
    std::vector<older::AvailabilityApprovalManagerDTO> m_availabilityManagers;
    std::vector<DayPart> m_dayParts;
    bool m_loaded = false;
    Page m_page = Week;
    int m_editDay = 0;
    std::int64_t m_editShift = 0;
    QString m_editorTitle;
    int m_choice = 1;
    bool m_before = false;
    QString m_time = QStringLiteral("00:00");
    int m_selectedManager = 0;
};

} // namespace kv
