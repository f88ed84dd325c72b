/*
 * Flattens the sections of an answer card into one list that QML can draw. The controller lets the
 * view controller judge the answer, then copies its headers and rows into items and hands them to
 * the model in one go. The model only maps roles to the fields of those items.
 */
#include "intentcardcontroller.h"

namespace kv {

int IntentCardItemsModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: items have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : int(m_items.size());
}

QVariant IntentCardItemsModel::data(const QModelIndex &index, int role) const
{
    // Rejects rows out of range, which makes the unchecked vector access below valid.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Item &item = m_items[std::size_t(index.row())];
    switch (role) {
    case KindRole:
        return QVariant::fromValue(item.kind);
    case ItemHeightRole:
        return item.height;
    case TitleRole:
        // Info rows carry their label in the row data; configure() sets the title for headers
        // only, so other rows give an empty one.
        return item.kind == ItemKind::Info ? item.row.infoLabel : item.title;
    case ShiftDurationRole:
        return item.row.shiftDuration;
    case JobRole:
        return item.row.job;
    case LocationRole:
        return item.row.locationLabel;
    case TimeLeftRole:
        return item.row.timeleftLabel;
    case EmployeeNameRole:
        return item.row.employeeName;
    case JobNameRole:
        return item.row.jobName;
    default:
        return {};
    }
}

QHash<int, QByteArray> IntentCardItemsModel::roleNames() const
{
    return {{KindRole, "kind"}, {ItemHeightRole, "itemHeight"}, {TitleRole, "title"},
        {ShiftDurationRole, "shiftDuration"}, {JobRole, "job"}, {LocationRole, "locationLabel"},
        {TimeLeftRole, "timeleftLabel"}, {EmployeeNameRole, "employeeName"}, {JobNameRole, "jobName"}};
}

void IntentCardItemsModel::setItems(std::vector<Item> items)
{
    // The whole list is replaced, so views are told to reset; the vector may change only between
    // these two calls.
    beginResetModel();
    m_items = std::move(items);
    endResetModel();
}

IntentCardController::IntentCardController(QObject *parent) : QObject(parent)
{
}

bool IntentCardController::configure(const IntentAnswer &answer)
{
    const auto configured = m_view.configureView(answer, maximumWidth);
    // A declined answer leaves the previous size and items untouched and emits nothing.
    if (!configured.success)
        return false;
    m_size = configured.desiredSize;
    std::vector<IntentCardItemsModel::Item> items;
    for (int section = 0; section < m_view.numberOfSections(); ++section) {
        // Each header precedes its rows: sections of one and two rows give five items, with
        // headers at 0 and 2.
        items.push_back({IntentCardItemsModel::ItemKind::Header, IntentViewController::headerHeight,
            m_view.headerTitle(section), {}});
        for (int row = 0; row < m_view.numberOfRows(section); ++row) {
            IntentCardItemsModel::Item item;
            item.row = m_view.row(section, row);
            item.height = m_view.heightForRow(section);
            // A row kind without a case here would keep the item's default kind, Empty.
            switch (item.row.kind) {
            case IntentCardRow::Kind::empty:
                item.kind = IntentCardItemsModel::ItemKind::Empty;
                break;
            case IntentCardRow::Kind::info:
                item.kind = IntentCardItemsModel::ItemKind::Info;
                break;
            case IntentCardRow::Kind::upcomingShift:
                item.kind = IntentCardItemsModel::ItemKind::UpcomingShift;
                break;
            case IntentCardRow::Kind::workingThisShift:
                item.kind = IntentCardItemsModel::ItemKind::WorkingThisShift;
                break;
            case IntentCardRow::Kind::notWorkingThisShift:
                item.kind = IntentCardItemsModel::ItemKind::NotWorkingThisShift;
                break;
            }
            items.push_back(std::move(item));
        }
    }
    m_items.setItems(std::move(items));
    // Sent after size and items are both in place; it announces the size, while the model's reset
    // announces the items.
    Q_EMIT cardChanged();
    return true;
}

} // namespace kv
