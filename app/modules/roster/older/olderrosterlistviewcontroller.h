#pragma once

#include <QAbstractItemModel>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariantList>
#include <qqmlregistration.h>
// After the Qt headers: moc reads the standard library's comparison header wrongly on its own.
#include "olderrostercontacts.h"
#include "olderrosterrows.h"
#include "rostertimeline.h"

#include "models/shift.h"
#include "uicore/lists/gadgetlistmodel.h"
#include "uicore/modules/kvmodulemasterviewcontroller.h"
#include "uicomponents/images/imagecache.h"
#include "uicomponents/scene/screenrequest.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace kv {

class AuthorizationProtocol;
class ContactActionsServiceProtocol;
class PhotoCache;
class KVDataCache;
class OlderRosterDetailController;
class OlderRosterEnvironment;
class OlderRosterFilterController;
class OlderRosterNotesController;
class RosterDataManager;
struct ClientDayNote;
struct Alert;

/**
 * The older roster on phones: one store day as its day parts, within each its schedules, within each one
 * row per shift; an employee's row opens into the employee's shifts of the day and a contact row. The
 * day's notes come first, under a header that opens and closes them. The user steps between days, picks a
 * date and filters day parts and schedules; nothing is edited. The filter is kept per store and user.
 */
class OlderRosterListViewController : public kv::KVModuleMasterViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the older roster's coordinator makes its screen")

    Q_PROPERTY(QAbstractItemModel *rows READ rows CONSTANT)
    Q_PROPERTY(QString dateTitle READ dateTitle NOTIFY dayChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY dayChanged)
    Q_PROPERTY(bool showsLoadError READ showsLoadError NOTIFY dayChanged)
    Q_PROPERTY(QString loadErrorText READ loadErrorText NOTIFY dayChanged)
    /** When the store's roster last came from the server, for the pull-to-refresh header; invalid before. */
    Q_PROPERTY(QDateTime lastUpdated READ lastUpdated NOTIFY dayChanged)
    Q_PROPERTY(kv::ScreenRequest *loadRequest READ loadRequest CONSTANT)
    /** The filter page. */
    Q_PROPERTY(kv::OlderRosterFilterController *filter READ filter CONSTANT)
    Q_MOC_INCLUDE("olderrosterfiltercontroller.h")
    Q_PROPERTY(bool isPad READ isPad CONSTANT)
    Q_PROPERTY(QAbstractItemModel *chartRows READ chartRows CONSTANT)
    Q_PROPERTY(int axisHours READ axisHours NOTIFY dayChanged)
    Q_PROPERTY(QStringList hourLabels READ hourLabels NOTIFY dayChanged)
    Q_PROPERTY(bool hasNotes READ hasNotes NOTIFY dayChanged)
    Q_PROPERTY(bool hasShifts READ hasShifts NOTIFY dayChanged)
    /** What an empty day says: no shifts, none through the filter, or that its load failed. */
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY dayChanged)
    Q_PROPERTY(QString chartTitle READ chartTitle NOTIFY dayChanged)
    Q_PROPERTY(int nowMinutes READ nowMinutes NOTIFY nowChanged)
    Q_PROPERTY(QString nowText READ nowText NOTIFY nowChanged)
    /** The employee detail of a chart row's shift. */
    Q_PROPERTY(kv::OlderRosterDetailController *detail READ detail CONSTANT)
    Q_MOC_INCLUDE("olderrosterdetailcontroller.h")
    /** The tablet's pop-over of the day's notes. */
    Q_PROPERTY(kv::OlderRosterNotesController *notes READ notes CONSTANT)
    Q_MOC_INCLUDE("olderrosternotescontroller.h")
    /** The app's picture cache, through which the employees' photos load; none: placeholders only. */
    Q_PROPERTY(kv::ImageCache *photos READ photos CONSTANT)

public:
    enum RowKind {
        DayNotesHeader = OlderRosterRowKind::DayNotesHeader,
        DayNote = OlderRosterRowKind::DayNote,
        DayPart = OlderRosterRowKind::DayPart,
        Schedule = OlderRosterRowKind::Schedule,
        Employee = OlderRosterRowKind::Employee,
        ExpandedShift = OlderRosterRowKind::ExpandedShift,
        Contact = OlderRosterRowKind::Contact,
        NoShifts = OlderRosterRowKind::NoShifts,
    };
    Q_ENUM(RowKind)

    struct Dependencies {
        std::shared_ptr<RosterDataManager> manager; ///< never null
        std::shared_ptr<AuthorizationProtocol> auth; ///< never null
        QPointer<KVDataCache> dataCache;
        std::shared_ptr<ContactActionsServiceProtocol> contactActions;
        std::shared_ptr<OlderRosterEnvironment> environment; ///< never null
        std::shared_ptr<PhotoCache> photos;
        /** The device's zone, in which the older road's times are read; the system's when not given. */
        QTimeZone zone = QTimeZone::systemTimeZone();
        /** The store's zone, in which notes show their creation. */
        QTimeZone storeZone = QTimeZone::systemTimeZone();
        bool isPad = false;
    };

    explicit OlderRosterListViewController(Dependencies deps, QObject *parent = nullptr);
    ~OlderRosterListViewController() override;

    [[nodiscard]] QAbstractItemModel *rows() { return &m_rows; }
    [[nodiscard]] const GadgetListModel<OlderRosterRow> &rowModel() const { return m_rows; }
    [[nodiscard]] QString dateTitle() const;
    [[nodiscard]] QDate rosterDate() const { return m_date; }
    /** The day shown, for the date chooser. */
    Q_INVOKABLE QDate shownDay() const { return m_date; }
    [[nodiscard]] bool loaded() const { return m_loaded; }
    [[nodiscard]] bool showsLoadError() const;
    [[nodiscard]] QString loadErrorText() const;
    [[nodiscard]] QDateTime lastUpdated() const;
    [[nodiscard]] ScreenRequest *loadRequest() { return &m_load; }
    [[nodiscard]] RosterDataManager &manager() const { return *m_deps.manager; }
    [[nodiscard]] ImageCache *photos() const;

    /** Loads the shown day (1 forced, 2 cache first). */
    Q_INVOKABLE void load(int refresh);
    /** A pull to refresh: the day from the server, after the user's schedule when its day parts are missing. */
    Q_INVOKABLE void pullToRefresh();
    /** The date chooser came up (the phone's is recorded as a screen of its own). */
    Q_INVOKABLE void datePickerShown();
    /** The day before or after, from the server. */
    Q_INVOKABLE void previousDay();
    Q_INVOKABLE void nextDay();
    /** The date chooser's Done: shows that day, from the cache while it is fresh. */
    Q_INVOKABLE void chooseDate(QDate date);
    /** Today, as the date chooser's Today button selects it. */
    Q_INVOKABLE QDate today() const;
    Q_INVOKABLE void toggleDayNotes();
    /** Opens an employee's row, or closes it when it is the open one; an open shift does not open. */
    Q_INVOKABLE void toggleRow(const QString &key);
    Q_INVOKABLE void callEmployee(const QString &employeeId);
    Q_INVOKABLE void textEmployee(const QString &employeeId);
    Q_INVOKABLE void emailEmployee(const QString &employeeId);
    Q_INVOKABLE void messageEmployee(const QString &employeeId);

    // ---- the filter: one day part (0 = all) and at least one schedule

    [[nodiscard]] OlderRosterFilterController *filter() const { return m_filter; }
    /** Opens the filter on the stored choice; its Done stores the choice and shows the day with it. */
    Q_INVOKABLE void beginFilter();

    // ---- the tablet chart

    [[nodiscard]] bool isPad() const { return m_deps.isPad; }
    [[nodiscard]] QAbstractItemModel *chartRows() { return &m_chartRows; }
    [[nodiscard]] const GadgetListModel<OlderRosterChartRow> &chartRowModel() const { return m_chartRows; }
    [[nodiscard]] const rostertimeline::Axis &axis() const { return m_axis; }
    [[nodiscard]] int axisHours() const { return m_axis.hours; }
    [[nodiscard]] bool hasNotes() const;
    [[nodiscard]] bool hasShifts() const { return m_hasShifts; }
    [[nodiscard]] QString emptyText() const;
    /** The day, " - " and the day parts shown. */
    [[nodiscard]] QString chartTitle() const;
    /** Minutes from the axis' origin to now while the day's shifts run; -1 otherwise. */
    [[nodiscard]] int nowMinutes() const { return m_nowMinutes; }
    [[nodiscard]] QString nowText() const { return m_nowText; }
    /** The x of minutes past the axis' origin on a view of that width. */
    Q_INVOKABLE double chartX(double width, int minutes) const;
    Q_INVOKABLE double barWidth(double width, int startMinutes, int endMinutes) const;
    /** The hour labels' texts, one more than hours; their centres by chartX(width, 60 × index). */
    [[nodiscard]] QStringList hourLabels() const;
    /** The day parts' bands of the day on a chart of that width (olderRosterBand values). */
    Q_INVOKABLE QVariantList bands(double width) const;
    [[nodiscard]] OlderRosterNotesController *notes() const { return m_notes; }
    /** Moves the current-time line to now, and takes it away once the day's last shift has ended. */
    Q_INVOKABLE void timeLineTick();

    // ---- the employee detail

    [[nodiscard]] OlderRosterDetailController *detail() const { return m_detail; }
    /** Opens the detail of a chart row's shift (its row turns active); nothing for another row. */
    Q_INVOKABLE void openDetail(const QString &key);
    Q_INVOKABLE void closeDetail();

Q_SIGNALS:
    void dayChanged();
    /** A load ended and the list shows it. */
    void loadFinished();
    void nowChanged();
    /** A row opened; `lastRow` is the index of its last row (the contact row), to be brought into view. */
    void rowOpened(int lastRow);

protected:
    void viewDidLoad() override;
    void refreshControlAction() override;
    void didStoreChangedNotification(const Notification &notification) override;

private:
    [[nodiscard]] std::vector<older::ClientShift> storeDayParts() const;
    [[nodiscard]] std::vector<QString> enabledRoleNames() const;
    [[nodiscard]] std::optional<std::vector<older::ClientShift>> selectedDayParts() const;
    void completeRosterLoad();
    void loadDay(int refresh, bool scheduleFirst);
    /** A load of `date` ended, with its roster or without. */
    void noteDayLoad(QDate date, bool loaded);
    void rebuildRows();
    [[nodiscard]] OlderRosterRow employeeRow(const older::Shift &shift, const QString &key) const;
    /** The filter page's Done: the choice is kept and the day shown with it. */
    void storeFilter(const QStringList &dayPartIds, const QStringList &roleNames);

    struct ScheduleSection {
        QString name;
        std::vector<older::ShiftPtr> shifts;
    };
    struct DayPartSection {
        older::ClientShift part;
        std::vector<ScheduleSection> schedules;
    };

    void rebuildChart();
    [[nodiscard]] Instant now() const;

    Dependencies m_deps;
    OlderRosterContacts m_contacts;
    OlderRosterDetailController *m_detail;
    OlderRosterFilterController *m_filter;
    OlderRosterNotesController *m_notes;
    GadgetListModel<OlderRosterRow> m_rows;
    GadgetListModel<OlderRosterChartRow> m_chartRows;
    rostertimeline::Axis m_axis;
    std::optional<Instant> m_earliest;
    std::optional<Instant> m_latest;
    int m_nowMinutes = -1;
    QString m_nowText;
    QTimer m_timeLineTimer;
    QString m_detailKey;
    std::map<QString, older::ShiftPtr> m_chartShifts;
    ScreenRequest m_load;
    QDate m_date;
    bool m_loaded = false;
    bool m_hasShifts = false;
    /** The day whose last load failed; none when the day shown loaded. */
    QDate m_failedDate;
    bool m_notesOpen = false;
    QString m_openRow;
    std::vector<DayPartSection> m_sections;
    std::map<QString, std::vector<older::ShiftPtr>> m_shiftsByEmployee;
    /** The refresh of a load asked for while another ran (0: none); it runs when that one ends. */
    int m_pendingRefresh = 0;
};

} // namespace kv
