#pragma once

#include <QObject>
// After the Qt headers: moc reads the standard library's comparison header wrongly on its own.
#include "autopickuprows.h"

#include "uicomponents/scene/screenrequest.h"
#include "uicore/lists/gadgetlistmodel.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <qqmlregistration.h>

#include <cstdint>
#include <set>
#include <vector>

namespace kv {

class AutoPickupViewModel;

/**
 * The list page of the auto pick-up and release module: one row per rule, a tap opens its details (beside
 * the list on a tablet). In editing mode rows are chosen and deleted together after one question; a row
 * swiped aside is deleted after its own question. While deletions run the list shows no empty row.
 */
class AutoPickupListController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the auto pick-up module makes its list")

    Q_PROPERTY(QAbstractItemModel *rows READ rows CONSTANT)
    Q_PROPERTY(bool showsEmptyRow READ showsEmptyRow NOTIFY listChanged)
    /** The edit button: on exactly when there are rules. */
    Q_PROPERTY(bool canEdit READ canEdit NOTIFY listChanged)
    Q_PROPERTY(bool editing READ editing WRITE setEditing NOTIFY editingChanged)
    /** The editing mode's delete button: on exactly when a row is chosen. */
    Q_PROPERTY(bool canDeleteChosen READ canDeleteChosen NOTIFY listChanged)
    /** The deletions of the list's rows. */
    Q_PROPERTY(kv::ScreenRequest *deleteRequest READ deleteRequest CONSTANT)
    /** The refresh header's last update: the rules' last successful load; invalid before one. */
    Q_PROPERTY(QDateTime lastLoadDate READ lastLoadDate NOTIFY listChanged)

public:
    explicit AutoPickupListController(AutoPickupViewModel *module);
    ~AutoPickupListController() override;

    [[nodiscard]] QAbstractItemModel *rows() { return &m_rows; }
    [[nodiscard]] const GadgetListModel<AutoPickupListRow> &rowModel() const { return m_rows; }
    [[nodiscard]] bool showsEmptyRow() const;
    [[nodiscard]] bool canEdit() const { return !m_rows.items().isEmpty(); }
    [[nodiscard]] bool editing() const { return m_editing; }
    void setEditing(bool editing);
    [[nodiscard]] bool canDeleteChosen() const { return !m_chosen.empty(); }
    [[nodiscard]] ScreenRequest *deleteRequest() { return &m_delete; }
    [[nodiscard]] QDateTime lastLoadDate() const;

    /** Editing: chooses or unchooses the row; otherwise opens its details. */
    Q_INVOKABLE void tapRow(int index);
    /** A row swiped aside: asks, then deletes it. */
    Q_INVOKABLE void askDeleteRow(int index);
    /** The editing mode's delete button: asks, then deletes every chosen row at once. */
    Q_INVOKABLE void askDeleteChosen();
    /** The list is shown again (a tablet's segment, a store switch): loads when stale and opens the first rule. */
    Q_INVOKABLE void refreshView();
    /** Pulled down: loads now; a tablet's list then opens its first rule beside it. */
    Q_INVOKABLE void pullToRefresh();

    /** The rules as the data now holds them; the rows chosen and shown stay when their rule does. */
    void rebuild();
    /** Deletes the rule the details show, as the details of this list do. */
    void deleteFromDetails(std::int64_t tradeId);
    /** Opens the first rule beside the list (tablets), or closes the details when there is none. */
    void showFirstRule();
    /** The rows whose deletion the server took, of the ids asked for. */
    void deleteRules(std::vector<std::int64_t> tradeIds);

Q_SIGNALS:
    void listChanged();
    void editingChanged();
    /** A batch of deletions ended, with how many the server took. */
    void deletionsFinished(int taken);

private:
    void askDelete(const QString &title, std::vector<std::int64_t> tradeIds);
    /** After deletions: leaves editing mode when asked, and loads again once no rule is left. */
    void afterDeletions(bool leaveEditing);

    AutoPickupViewModel *m_module;
    GadgetListModel<AutoPickupListRow> m_rows;
    std::set<std::int64_t> m_chosen;
    bool m_editing = false;
    ScreenRequest m_delete;
};

} // namespace kv
