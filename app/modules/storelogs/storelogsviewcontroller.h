#pragma once

#include <QObject>
// After the Qt headers: moc reads the standard library's comparison header wrongly on its own.
#include "kvqtldailylogform.h"
#include "kvqtlhelper.h"
#include "kvqtlstaffjournalform.h"
#include "kvqtlmodel.h"
#include "storelogrows.h"

#include "uicomponents/alerts/alertpresenter.h"
#include "uicore/forms/formmodel.h"
#include "uicomponents/scene/screenrequest.h"
#include "uicore/lists/gadgetlistmodel.h"
#include "uicore/modules/kvmodulemasterviewcontroller.h"

#include <QAbstractItemModel>
#include <QString>
#include <qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace kv {

/**
 * The store-log module: the day list of the 14 business days ending on the requested day in one or two
 * tabs (as the permissions allow) with unread badges, the search over the selected journal, the entry
 * detail with its photos and replies (opening an entry reads it), and the reply editor. On a tablet the
 * detail stands beside the list. All of it works on one model.
 */
class StoreLogsViewController : public kv::KVModuleMasterViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the store-log coordinator makes its screen")

    Q_PROPERTY(QAbstractItemModel *rows READ rows CONSTANT)
    Q_PROPERTY(QAbstractItemModel *detailRows READ detailRows CONSTANT)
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
    Q_PROPERTY(bool searchMode READ searchMode NOTIFY listChanged)
    Q_PROPERTY(QString searchSummary READ searchSummary NOTIFY listChanged)
    Q_PROPERTY(bool detailOpen READ detailOpen NOTIFY detailChanged)
    Q_PROPERTY(QString detailTitle READ detailTitle NOTIFY detailChanged)
    Q_PROPERTY(bool replyEditorOpen READ replyEditorOpen NOTIFY detailChanged)
    /** The reply a link pointed at, shown first; 0 for none. */
    Q_PROPERTY(double linkedReplyId READ linkedReplyId NOTIFY detailChanged)
    Q_PROPERTY(kv::FormModel *form READ form CONSTANT)
    Q_PROPERTY(bool formOpen READ formOpen NOTIFY formChanged)
    Q_PROPERTY(QString formTitle READ formTitle NOTIFY formChanged)
    Q_PROPERTY(bool composeMenuOpen READ composeMenuOpen NOTIFY formChanged)
    Q_PROPERTY(bool canSave READ canSave NOTIFY formChanged)
    Q_PROPERTY(QString formMessage READ formMessage NOTIFY formChanged)
    Q_PROPERTY(QString chooserTitle READ chooserTitle NOTIFY formChanged)
    Q_PROPERTY(QStringList chooserOptions READ chooserOptions NOTIFY formChanged)
    Q_PROPERTY(bool commentEditorOpen READ commentEditorOpen NOTIFY formChanged)

public:
    struct Dependencies {
        std::shared_ptr<KVQTLModel> model; ///< never null
        /** The signed-in user, for the read marks of replies. */
        std::function<KVQTLHelper::User()> user;
        bool isPad = false;
    };

    explicit StoreLogsViewController(Dependencies deps, QObject *parent = nullptr);
    ~StoreLogsViewController() override;

    [[nodiscard]] QAbstractItemModel *rows() { return &m_rows; }
    [[nodiscard]] QAbstractItemModel *detailRows() { return &m_detailRows; }
    [[nodiscard]] const GadgetListModel<StoreLogListRow> &listRows() const { return m_rows; }
    [[nodiscard]] const GadgetListModel<StoreLogDetailRow> &entryRows() const { return m_detailRows; }
    [[nodiscard]] ScreenRequest *request() { return &m_request; }
    [[nodiscard]] AlertPresenter *alerts() { return &m_alerts; }
    [[nodiscard]] bool isPad() const { return m_deps.isPad; }
    [[nodiscard]] bool loaded() const { return m_loaded; }
    [[nodiscard]] int availableTab() const { return int(m_deps.model->availableTab()); }
    [[nodiscard]] int selectedTab() const { return int(m_deps.model->selectedTab()); }
    [[nodiscard]] QString dailyLogsTitle() const { return KVQTLHelper::tabTitle(0); }
    [[nodiscard]] QString staffJournalTitle() const { return KVQTLHelper::tabTitle(1); }
    [[nodiscard]] QString dailyLogsBadge() const;
    [[nodiscard]] QString staffJournalBadge() const;
    [[nodiscard]] bool showsLoadError() const;
    [[nodiscard]] bool searchMode() const { return m_deps.model->isSearchMode(); }
    [[nodiscard]] QString searchSummary() const;
    [[nodiscard]] bool detailOpen() const { return m_detail.has_value(); }
    [[nodiscard]] QString detailTitle() const;
    [[nodiscard]] bool replyEditorOpen() const { return m_replyEditorOpen; }
    [[nodiscard]] double linkedReplyId() const { return double(m_linkedReplyId); }
    [[nodiscard]] KVQTLModel &model() const { return *m_deps.model; }
    [[nodiscard]] FormModel *form() { return &m_form; }
    [[nodiscard]] bool formOpen() const { return m_dailyLogForm.has_value() || m_staffJournalForm.has_value(); }
    [[nodiscard]] QString formTitle() const;
    [[nodiscard]] bool composeMenuOpen() const { return m_composeMenuOpen; }
    [[nodiscard]] bool canSave() const;
    [[nodiscard]] QString formMessage() const;
    [[nodiscard]] QString chooserTitle() const { return m_chooserKey; }
    [[nodiscard]] QStringList chooserOptions() const;
    [[nodiscard]] bool commentEditorOpen() const { return m_commentEditorOpen; }
    [[nodiscard]] const std::optional<StoreLogItem> &detailEntry() const { return m_detail; }

    Q_INVOKABLE void selectTab(int tab);
    Q_INVOKABLE void reload();
    /** Opens the row's entry; a row without an entry opens nothing. */
    Q_INVOKABLE void openRow(int index);
    Q_INVOKABLE void closeDetail();
    Q_INVOKABLE void markReplyRead(double replyId);
    Q_INVOKABLE void openReplyEditor();
    Q_INVOKABLE void closeReplyEditor();
    /** Sends the reply; the editor stays open with its text while the server refuses it. */
    Q_INVOKABLE bool sendReply(const QString &text);
    /** Searches the selected journal over the shown 14 days; a failed search keeps the previous results. */
    Q_INVOKABLE void search(const QString &text);
    Q_INVOKABLE void cancelSearch();
    /** The new-entry form of the only permitted journal, or the menu of both. */
    Q_INVOKABLE void compose();
    Q_INVOKABLE void closeComposeMenu();
    /** The form of a new entry of the journal (0 daily log, 1 staff journal); nothing without its setup. */
    Q_INVOKABLE void openNewEntry(int listType);
    Q_INVOKABLE void cancelForm();
    /** The option chosen in the chooser of the row last tapped. */
    Q_INVOKABLE void chooseOption(int index);
    Q_INVOKABLE void closeChooser();
    /** Whether a comment of that length fits (an edit beyond the limit is refused whole). */
    Q_INVOKABLE bool commentFits(int length) const;
    Q_INVOKABLE void setComment(const QString &text);
    Q_INVOKABLE void closeCommentEditor();
    /** Creates the entry; the form stays open with what was typed while the server refuses it. */
    Q_INVOKABLE void saveForm();

Q_SIGNALS:
    void listChanged();
    void detailChanged();
    /** A reply was stored; the editor closes. */
    void replySent();
    void formChanged();
    /** A new entry was stored. */
    void entryCreated();

protected:
    void viewDidLoad() override;
    void refreshControlAction() override;

private:
    void load(KVDataCacheRefreshPolicy policy);
    /** A pending store-log link: its entry's day is loaded and the entry opened (at the reply for a reply link). */
    bool followPendingLink();
    void watchFront();
    void frontInfoChanged();
    void finishLink(const StoreLogItem &loaded);
    void presentGone(const char *message);
    void showDetail(StoreLogItem entry);
    void rebuildRows();
    void rebuildDetailRows();
    void rebuildForm();
    void formRowTapped(const QString &key);
    [[nodiscard]] KVQTLHelper::User user() const;
    [[nodiscard]] QString timeText(const std::optional<Instant> &at) const;

    Dependencies m_deps;
    AlertPresenter m_alerts;
    ScreenRequest m_request;
    GadgetListModel<StoreLogListRow> m_rows;
    GadgetListModel<StoreLogDetailRow> m_detailRows;
    bool m_loaded = false;
    std::optional<StoreLogItem> m_detail;
    bool m_replyEditorOpen = false;
    std::optional<DeepLinkingTransitionCoordinator> m_link;
    qint64 m_linkedReplyId = 0;
    QString m_searchText;
    FormModel m_form;
    std::optional<KVQTLDailyLogForm> m_dailyLogForm;
    std::optional<KVQTLStaffJournalForm> m_staffJournalForm;
    bool m_composeMenuOpen = false;
    QString m_chooserKey;
    bool m_commentEditorOpen = false;
    bool m_saving = false;
};

} // namespace kv
