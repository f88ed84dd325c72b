#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTimeZone>
#include <qqmlregistration.h>
// After the Qt headers: moc reads the standard library's comparison header wrongly on its own.
#include "olderrostercontacts.h"

#include "datacache/kvdatacachetypes.h"
#include "models/shift.h"
#include "uicore/modules/kvmodulemasterviewcontroller.h"
#include "uicomponents/images/imagecache.h"
#include "uicomponents/scene/screenrequest.h"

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

/**
 * The store day the older roster shows, as the phone's list and the tablet's chart both hold it: the day's
 * data manager and its load chain, the day shown and its date choosers, the filter kept per store and user,
 * the day's notes, the employee detail, the stale banner and the store switch. Each screen draws the day its
 * own way once a load has ended.
 */
class OlderRosterDay : public kv::KVModuleMasterViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the older roster's coordinator makes its screen")

    Q_PROPERTY(QString dateTitle READ dateTitle NOTIFY dayChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY dayChanged)
    Q_PROPERTY(bool showsLoadError READ showsLoadError NOTIFY dayChanged)
    Q_PROPERTY(QString loadErrorText READ loadErrorText NOTIFY dayChanged)
    Q_PROPERTY(kv::ScreenRequest *loadRequest READ loadRequest CONSTANT)
    /** When the store's roster last came from the server, for the pull-to-refresh; invalid: never. */
    Q_PROPERTY(QDateTime lastRefresh READ lastRefresh NOTIFY dayChanged)
    /** The filter page. */
    Q_PROPERTY(kv::OlderRosterFilterController *filter READ filter CONSTANT)
    Q_MOC_INCLUDE("olderrosterfiltercontroller.h")
    Q_PROPERTY(bool isPad READ isPad CONSTANT)
    Q_PROPERTY(bool hasNotes READ hasNotes NOTIFY dayChanged)
    Q_PROPERTY(bool hasShifts READ hasShifts NOTIFY dayChanged)
    /** What an empty day says: no shifts, none through the filter, or that its load failed. */
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY dayChanged)
    /** The employee detail of a chart row's shift. */
    Q_PROPERTY(kv::OlderRosterDetailController *detail READ detail CONSTANT)
    Q_MOC_INCLUDE("olderrosterdetailcontroller.h")
    /** The tablet's pop-over of the day's notes. */
    Q_PROPERTY(kv::OlderRosterNotesController *notes READ notes CONSTANT)
    Q_MOC_INCLUDE("olderrosternotescontroller.h")
    /** The app's picture cache, through which the employees' photos load; none: placeholders only. */
    Q_PROPERTY(kv::ImageCache *photos READ photos CONSTANT)

public:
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

    ~OlderRosterDay() override;

    [[nodiscard]] QString dateTitle() const;
    [[nodiscard]] QDate rosterDate() const { return m_date; }
    /** The day shown, for the date chooser. */
    Q_INVOKABLE QDate shownDay() const { return m_date; }
    [[nodiscard]] bool loaded() const { return m_loaded; }
    [[nodiscard]] bool showsLoadError() const;
    [[nodiscard]] QString loadErrorText() const;
    [[nodiscard]] ScreenRequest *loadRequest() { return &m_load; }
    [[nodiscard]] QDateTime lastRefresh() const;
    [[nodiscard]] RosterDataManager &manager() const { return *m_deps.manager; }
    [[nodiscard]] ImageCache *photos() const;
    [[nodiscard]] bool isPad() const { return m_deps.isPad; }
    [[nodiscard]] bool hasNotes() const;
    [[nodiscard]] bool hasShifts() const { return m_hasShifts; }
    [[nodiscard]] QString emptyText() const;

    /** Loads the shown day (1 forced, 2 cache first). */
    Q_INVOKABLE void load(int refresh);
    /** A pull to refresh: the day from the server, after the user's schedule when its day parts are missing. */
    Q_INVOKABLE void pullToRefresh();
    /** The date chooser came up (the phone's is recorded as a screen of its own). */
    Q_INVOKABLE void datePickerShown();
    /** The day before or after, from the server. */
    Q_INVOKABLE void previousDay();
    Q_INVOKABLE void nextDay();
    /** The date chooser's Done: shows that day, on a phone from the cache while it is fresh. */
    Q_INVOKABLE void chooseDate(QDate date);
    /** Today, as the date chooser's Today button selects it. */
    Q_INVOKABLE QDate today() const;
    Q_INVOKABLE void callEmployee(const QString &employeeId);
    Q_INVOKABLE void textEmployee(const QString &employeeId);
    Q_INVOKABLE void emailEmployee(const QString &employeeId);
    Q_INVOKABLE void messageEmployee(const QString &employeeId);

    // ---- the filter: one day part (0 = all) and at least one schedule

    [[nodiscard]] OlderRosterFilterController *filter() const { return m_filter; }
    /** Opens the filter on the stored choice; its Done stores the choice and shows the day with it. */
    Q_INVOKABLE void beginFilter();

    // ---- the employee detail

    [[nodiscard]] OlderRosterDetailController *detail() const { return m_detail; }
    [[nodiscard]] OlderRosterNotesController *notes() const { return m_notes; }
    Q_INVOKABLE void closeDetail();

Q_SIGNALS:
    void dayChanged();
    /** A load ended and the screen shows it. */
    void loadFinished();

protected:
    explicit OlderRosterDay(Dependencies deps, QObject *parent = nullptr);

    void viewDidLoad() override;
    void refreshControlAction() override;
    void didStoreChangedNotification(const Notification &notification) override;

    /** A load has ended: the screen draws the day anew from the manager. */
    virtual void drawDay() = 0;
    /** The detail is going: the screen drops the row it marked for it, and says whether it had one. */
    virtual bool detailClosing() { return false; }

    [[nodiscard]] const Dependencies &deps() const { return m_deps; }
    [[nodiscard]] const OlderRosterContacts &contacts() const { return m_contacts; }
    [[nodiscard]] QDate date() const { return m_date; }
    /** Whether the last load of the day shown failed. */
    [[nodiscard]] bool dayFailed() const { return m_failedDate.isValid() && m_failedDate == m_date; }
    [[nodiscard]] std::vector<older::ClientShift> storeDayParts() const;
    [[nodiscard]] std::optional<std::vector<older::ClientShift>> selectedDayParts() const;

private:
    [[nodiscard]] std::vector<QString> enabledRoleNames() const;
    void completeRosterLoad();
    void loadDay(int refresh, bool scheduleFirst);
    /** A load of `date` ended, with its roster or without. */
    /** The day with the user's schedule asked by `schedule` first (the screen's first load, a store switch). */
    void loadWithSchedule(unsigned refresh, KVDataCacheRefreshPolicy schedule);
    void noteDayLoad(QDate date, bool loaded);
    /** The filter page's Done: the choice is kept and the day shown with it. */
    void storeFilter(const QStringList &dayPartIds, const QStringList &roleNames);

    Dependencies m_deps;
    OlderRosterContacts m_contacts;
    OlderRosterDetailController *m_detail;
    OlderRosterFilterController *m_filter;
    OlderRosterNotesController *m_notes;
    ScreenRequest m_load;
    QDate m_date;
    bool m_loaded = false;
    bool m_hasShifts = false;
    /** The day whose last load failed; none when the day shown loaded. */
    QDate m_failedDate;
    /** The refresh of a load asked for while another ran (0: none); it runs when that one ends. */
    int m_pendingRefresh = 0;
};

} // namespace kv
