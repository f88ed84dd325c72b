#pragma once

#include <QObject>
// After the Qt headers: moc reads the standard library's comparison header wrongly on its own.
#include "kvqtlhelper.h"
#include "kvqtlmodel.h"
#include "storelogrows.h"

#include "uicore/cells/popovermenucontroller.h"
#include "uicore/lists/gadgetlistmodel.h"
#include "uicore/modules/kvmodulemasterviewcontroller.h"
#include "uicore/reveal/kvmoduleloaddataerrorview.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QString>
#include <QTemporaryDir>
#include <qqmlregistration.h>

#include <memory>
#include <optional>

namespace kv {

class AlertPresenter;
class ScreenRequest;
class StoreLogEntryViewController;
class StoreLogFormViewController;
class StoreLogSearchViewController;
class StoreLogsEnvironment;

/**
 * The store-log module's day list: the 14 business days ending on the requested day in one or two tabs
 * (as the permissions allow) with unread badges, the filter, the day picker, the compose menu, and links
 * to an entry or a reply. It makes the module's search, entry detail (beside the list on a tablet) and
 * entry form, which share its one model.
 */
class StoreLogListViewController : public kv::KVModuleMasterViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the store-log coordinator makes its screen")
    Q_MOC_INCLUDE("uicomponents/alerts/alertpresenter.h")
    Q_MOC_INCLUDE("uicomponents/scene/screenrequest.h")
    Q_MOC_INCLUDE("storelogentryviewcontroller.h")
    Q_MOC_INCLUDE("storelogformviewcontroller.h")
    Q_MOC_INCLUDE("storelogsearchviewcontroller.h")

    Q_PROPERTY(QAbstractItemModel *rows READ rows CONSTANT)
    Q_PROPERTY(kv::StoreLogSearchViewController *search READ search CONSTANT)
    Q_PROPERTY(kv::StoreLogEntryViewController *entry READ entry CONSTANT)
    Q_PROPERTY(kv::StoreLogFormViewController *form READ form CONSTANT)
    Q_PROPERTY(kv::ScreenRequest *request READ request CONSTANT)
    Q_PROPERTY(kv::AlertPresenter *alerts READ alerts CONSTANT)
    Q_PROPERTY(bool isPad READ isPad CONSTANT)
    Q_PROPERTY(bool loaded READ loaded NOTIFY listChanged)
    Q_PROPERTY(int availableTab READ availableTab NOTIFY listChanged)
    Q_PROPERTY(int selectedTab READ selectedTab NOTIFY listChanged)
    Q_PROPERTY(QString dailyLogsTitle READ dailyLogsTitle CONSTANT)
    Q_PROPERTY(QString staffJournalTitle READ staffJournalTitle CONSTANT)
    Q_PROPERTY(QString dailyLogsBadge READ dailyLogsBadge NOTIFY listChanged)
    Q_PROPERTY(QString staffJournalBadge READ staffJournalBadge NOTIFY listChanged)
    Q_PROPERTY(bool showsLoadError READ showsLoadError NOTIFY listChanged)
    /** The phone's load-data error banner (a tablet shows the front's). */
    Q_PROPERTY(kv::KVModuleLoadDataErrorView *loadDataErrorView READ loadDataErrorView CONSTANT)
    /** 0 every entry, 1 only entries with something unread. */
    Q_PROPERTY(int filterType READ filterType NOTIFY listChanged)
    Q_PROPERTY(bool filterMenuOpen READ filterMenuOpen NOTIFY listChanged)
    Q_PROPERTY(QString filterAllTitle READ filterAllTitle CONSTANT)
    Q_PROPERTY(QString filterUnreadTitle READ filterUnreadTitle CONSTANT)
    Q_PROPERTY(bool composeMenuOpen READ composeMenuOpen NOTIFY listChanged)
    /** A tablet's create menu: the journals the user may write in, in the shared popover menu. */
    Q_PROPERTY(kv::PopoverMenuController *composeMenu READ composeMenu CONSTANT)
    /** On a tablet, the key of the row whose entry the detail beside the list shows; empty otherwise. */
    Q_PROPERTY(QString selectedKey READ selectedKey NOTIFY selectionChanged)

public:
    /** What the day picker chooses. */
    enum DayPurpose { ListDay = 0, SearchStart = 1, SearchEnd = 2, EntryDay = 3 };
    Q_ENUM(DayPurpose)

    struct Dependencies {
        std::shared_ptr<KVQTLModel> model; ///< never null
        std::shared_ptr<StoreLogsEnvironment> environment; ///< never null
        bool isPad = false;
        /** The one network manager: attachment files are fetched over it without the session's headers. */
        QPointer<QNetworkAccessManager> network;
        /** Where downloaded attachments and picked photos go; empty: a folder of the screen's own. */
        QString filesFolder;
    };

    explicit StoreLogListViewController(Dependencies deps, QObject *parent = nullptr);
    ~StoreLogListViewController() override;

    [[nodiscard]] QAbstractItemModel *rows() { return &m_rows; }
    [[nodiscard]] const GadgetListModel<StoreLogListRow> &listRows() const { return m_rows; }
    [[nodiscard]] StoreLogSearchViewController *search() const { return m_search; }
    [[nodiscard]] StoreLogEntryViewController *entry() const { return m_entry; }
    [[nodiscard]] StoreLogFormViewController *form() const { return m_form; }
    [[nodiscard]] ScreenRequest *request() const { return m_request.get(); }
    [[nodiscard]] AlertPresenter *alerts() const { return m_alerts; }
    [[nodiscard]] bool isPad() const { return m_deps.isPad; }
    [[nodiscard]] bool loaded() const { return m_loaded; }
    [[nodiscard]] int availableTab() const { return int(m_deps.model->availableTab()); }
    [[nodiscard]] int selectedTab() const { return int(m_deps.model->selectedTab()); }
    [[nodiscard]] QString dailyLogsTitle() const { return KVQTLHelper::tabTitle(0); }
    [[nodiscard]] QString staffJournalTitle() const { return KVQTLHelper::tabTitle(1); }
    [[nodiscard]] QString dailyLogsBadge() const;
    [[nodiscard]] QString staffJournalBadge() const;
    [[nodiscard]] bool showsLoadError() const;
    [[nodiscard]] KVModuleLoadDataErrorView *loadDataErrorView() { return &m_loadDataErrorView; }
    [[nodiscard]] int filterType() const { return int(m_deps.model->filterType()); }
    [[nodiscard]] bool filterMenuOpen() const { return m_filterMenuOpen; }
    [[nodiscard]] static QString filterAllTitle();
    [[nodiscard]] static QString filterUnreadTitle();
    [[nodiscard]] bool composeMenuOpen() const { return m_composeMenuOpen; }
    [[nodiscard]] PopoverMenuController *composeMenu() { return &m_composeMenu; }
    [[nodiscard]] KVQTLModel &model() const { return *m_deps.model; }
    [[nodiscard]] QString selectedKey() const;

    Q_INVOKABLE void selectTab(int tab);
    Q_INVOKABLE void reload();
    /** Opens the row's entry; a row without an entry opens nothing (on a tablet it empties the detail). */
    Q_INVOKABLE void openRow(int index);
    Q_INVOKABLE void openFilterMenu();
    Q_INVOKABLE void closeFilterMenu();
    /** Shows every entry (0) or only those with something unread (1); the shown days stay. */
    Q_INVOKABLE void chooseFilter(int type);
    /** The menu of the journals the user may write in. */
    Q_INVOKABLE void compose();
    Q_INVOKABLE void closeComposeMenu();
    /** The compose menu's choice: the form of a new entry of that journal (0 daily log, 1 staff journal). */
    Q_INVOKABLE void openNewEntry(int listType);
    /** The day the picker starts with, for what it chooses. */
    Q_INVOKABLE QDateTime pickerDate(int purpose) const;
    /**
     * Where the day picker's Today goes: business today of the list (its days start at the journal's
     * business hour), of the journal chosen for the search, or of the new entry's journal.
     */
    Q_INVOKABLE QDateTime pickerToday(int purpose) const;
    /** The day picker's answer, to what it chooses. */
    Q_INVOKABLE void pickDay(int purpose, const QDateTime &picked);
    /** Loads the 14 days ending on the picked store day; from then on the list follows the picked day. */
    void chooseDay(const QDateTime &picked);

Q_SIGNALS:
    void listChanged();
    void selectionChanged();

protected:
    void viewDidLoad() override;
    void refreshControlAction() override;
    /** The lists belong to the store left: the new store's days are asked for. */
    void didStoreChangedNotification(const Notification &notification) override;

private:
    void load(KVDataCacheRefreshPolicy policy);
    /** The 14 days ending on `day`. */
    void loadDay(KVDataCacheRefreshPolicy policy, Instant day);
    /** A pending store-log link: its entry's day is loaded and the entry opened (at the reply for a reply link). */
    bool followPendingLink();
    void watchFront();
    void frontInfoChanged();
    void rebuildRows();
    /** After a load: the refresh date, and the load-data error banner opened or closed as the model's data says. */
    void showLoadState();
    [[nodiscard]] QString filesFolder();

    Dependencies m_deps;
    GadgetListModel<StoreLogListRow> m_rows;
    KVModuleLoadDataErrorView m_loadDataErrorView;
    AlertPresenter *m_alerts;
    std::unique_ptr<ScreenRequest> m_request;
    std::unique_ptr<QTemporaryDir> m_ownFolder;
    StoreLogSearchViewController *m_search;
    StoreLogEntryViewController *m_entry;
    StoreLogFormViewController *m_form;
    bool m_loaded = false;
    bool m_filterMenuOpen = false;
    bool m_composeMenuOpen = false;
    PopoverMenuController m_composeMenu;
};

} // namespace kv
