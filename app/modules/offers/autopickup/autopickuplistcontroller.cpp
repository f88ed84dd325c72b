#include "autopickuplistcontroller.h"

#include "autopickupformcontroller.h"
#include "autopickupreleasedata.h"
#include "autopickupviewmodel.h"

#include "foundation/localized.h"
#include "mobilecore/async/settle.h"
#include "uicomponents/alerts/alertpresenter.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <utility>

namespace kv {

// Outside the anonymous namespace: the coroutine frame must not hold file-local types.
namespace autopickuplistdeletes {

/** Waits for every deletion already sent; the ids of those the server took, in the order asked. */
QCoro::Task<std::vector<std::int64_t>> takenDeletions(std::vector<std::pair<std::int64_t, QCoro::Task<bool>>> sent)
{
    std::vector<std::int64_t> taken;
    for (auto &[id, task] : sent) {
        // A deletion that failed on the way counts as refused; the data cache has told the user.
        auto answer = settle(std::move(task), false);
        const bool deleted = co_await std::move(answer);
        if (deleted)
            taken.push_back(id);
    }
    co_return taken;
}

} // namespace autopickuplistdeletes

AutoPickupListController::AutoPickupListController(AutoPickupViewModel *module)
    : QObject(module), m_module(module), m_delete(this, module->alerts())
{
    // While deletions run a list left empty shows no empty row.
    connect(&m_delete, &ScreenRequest::busyChanged, this, &AutoPickupListController::listChanged);
}

AutoPickupListController::~AutoPickupListController() = default;

bool AutoPickupListController::showsEmptyRow() const
{
    return m_module->hasLoadedOnce() && m_rows.items().isEmpty() && !m_delete.isBusy()
        && !m_module->writeRequest()->isBusy() && !m_module->form()->saveRequest()->isBusy()
        && m_module->data().dataLoadDate().has_value();
}

void AutoPickupListController::rebuild()
{
    const AutoPickupReleaseData &data = m_module->data();
    const std::optional<std::int64_t> shown = m_module->isPad() ? m_module->detailTradeId() : std::nullopt;
    std::set<std::int64_t> kept;
    QList<AutoPickupListRow> rows;
    if (data.hasPerformedInitialDataLoad())
        for (const older::AutoTradeRule &rule : data.trades()) {
            AutoPickupListRow row;
            row.tradeId = rule.tradeId;
            row.pickup = rule.pickup;
            row.title = localized(rule.pickup ? "AutoPickup" : "AutoRelease");
            row.dateText = AutoPickupViewModel::ruleDateText(rule.date);
            row.shiftText = AutoPickupViewModel::shiftText(rule);
            row.chosen = m_chosen.contains(rule.tradeId);
            row.shown = shown == rule.tradeId;
            if (row.chosen)
                kept.insert(rule.tradeId);
            rows << row;
        }
    m_chosen = std::move(kept);
    m_rows.setItems(std::move(rows));
    if (m_editing && m_rows.items().isEmpty())
        setEditing(false);
    Q_EMIT listChanged();
}

void AutoPickupListController::setEditing(bool editing)
{
    if (editing == m_editing || (editing && !canEdit()))
        return;
    m_editing = editing;
    m_chosen.clear();
    // A tablet's details beside the list go while rows are chosen.
    if (editing && m_module->isPad())
        m_module->closeDetail();
    Q_EMIT editingChanged();
    rebuild();
}

void AutoPickupListController::tapRow(int index)
{
    if (index < 0 || index >= m_rows.items().size())
        return;
    const std::int64_t id = m_rows.items().at(index).tradeId;
    // The list's own tap (which would widen it) started with this one: the row wins.
    if (m_module->isPad())
        m_module->stopMasterViewTapTimer();
    if (!m_editing) {
        // The user's own tap brings the details back beside the list; the automatic first rule (showFirstRule)
        // opens without moving them.
        if (m_module->isPad())
            m_module->didTapMasterViewCell();
        m_module->openRule(std::int64_t(id));
        return;
    }
    if (!m_chosen.erase(id))
        m_chosen.insert(id);
    rebuild();
}

void AutoPickupListController::askDeleteRow(int index)
{
    if (index < 0 || index >= m_rows.items().size())
        return;
    const AutoPickupListRow &row = m_rows.items().at(index);
    askDelete(row.pickup ? localized("Are you sure you want to delete this Auto Pickup?")
                         : localized("Are you sure you want to delete this Auto Release?"),
        {row.tradeId});
}

void AutoPickupListController::askDeleteChosen()
{
    if (!m_editing || m_chosen.empty())
        return;
    askDelete(localized("Are you sure you want to proceed?"), {m_chosen.begin(), m_chosen.end()});
}

void AutoPickupListController::askDelete(const QString &title, std::vector<std::int64_t> tradeIds)
{
    Alert alert;
    alert.title = title;
    const QPointer<AutoPickupListController> self(this);
    alert.buttons = {{localized("Delete"), AlertButton::Style::destructive,
                         [self, tradeIds] {
                             if (self)
                                 self->deleteRules(tradeIds);
                         }},
        {localized("Cancel"), AlertButton::Style::cancel, {}}};
    alert.accessibilityIdentifier = QStringLiteral("autoPickupDeleteAlert");
    m_module->alerts()->present(std::move(alert));
}

void AutoPickupListController::deleteRules(std::vector<std::int64_t> tradeIds)
{
    const bool batch = m_editing;
    m_delete.run(
        [this, tradeIds] {
            // Every deletion leaves at once; the list waits for the last answer.
            std::vector<std::pair<std::int64_t, QCoro::Task<bool>>> sent;
            for (const std::int64_t id : tradeIds)
                sent.emplace_back(id, m_module->dataHolder().deleteTrade(id));
            return autopickuplistdeletes::takenDeletions(std::move(sent));
        },
        [this, batch](std::vector<std::int64_t> taken) {
            for (const std::int64_t id : taken) {
                m_chosen.erase(id);
                if (m_module->detailTradeId() == id)
                    m_module->closeDetail();
            }
            afterDeletions(batch);
            Q_EMIT deletionsFinished(int(taken.size()));
        },
        [this, batch](const std::exception_ptr &) {
            afterDeletions(batch);
            Q_EMIT deletionsFinished(0);
        });
}

void AutoPickupListController::afterDeletions(bool leaveEditing)
{
    if (leaveEditing && m_editing) {
        m_editing = false;
        m_chosen.clear();
        Q_EMIT editingChanged();
    }
    rebuild();
    if (m_rows.items().isEmpty())
        m_module->load(2);
}

void AutoPickupListController::deleteFromDetails(std::int64_t tradeId)
{
    m_delete.run([this, tradeId] { return m_module->dataHolder().deleteTrade(tradeId); },
        [this](bool deleted) {
            // A tablet keeps a refused rule beside the list; a phone's details go whatever the answer.
            if (!deleted && m_module->isPad()) {
                Q_EMIT deletionsFinished(0);
                return;
            }
            // The details go (a phone's sheet closes); a tablet shows the next rule beside the list.
            m_module->closeDetail();
            rebuild();
            if (m_rows.items().isEmpty()) {
                setEditing(false);
                m_module->load(2);
            } else if (deleted && m_module->isPad()) {
                showFirstRule();
            }
            Q_EMIT deletionsFinished(deleted ? 1 : 0);
        },
        [this](const std::exception_ptr &) { Q_EMIT deletionsFinished(0); });
}

void AutoPickupListController::showFirstRule()
{
    if (!m_module->isPad())
        return;
    if (m_rows.items().isEmpty()) {
        m_module->closeDetail();
        return;
    }
    m_module->openRule(std::int64_t(m_rows.items().front().tradeId));
}

QDateTime AutoPickupListController::lastLoadDate() const
{
    const std::optional<Instant> loaded = m_module->data().dataLoadDate();
    return loaded ? QDateTime::fromMSecsSinceEpoch(qint64(loaded->toUDate())) : QDateTime();
}

void AutoPickupListController::pullToRefresh()
{
    m_module->load(1, true);
}

void AutoPickupListController::refreshView()
{
    m_module->load(2, true);
}

} // namespace kv
