#pragma once

#include "uicore/lists/listdiff.h"

#include <QAbstractListModel>
#include <QSet>

namespace kv {

/**
 * A list model over values of a Diffable type. setItems() turns the rows into the new list with the
 * fewest changes the diff finds: removals, then moves, then inserts, then dataChanged for the kept rows
 * whose value changed, so a ListView keeps its delegates, scroll position and selection. Subclasses give
 * data() and roleNames() from items().
 */
template <Diffable T> class DiffableListModel : public QAbstractListModel {
public:
    explicit DiffableListModel(QObject *parent = nullptr) : QAbstractListModel(parent) {}

    [[nodiscard]] const QList<T> &items() const { return m_items; }

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(m_items.size());
    }

    /** Applies the diff from the current rows to `items` and gives it back. */
    DiffResult setItems(QList<T> items)
    {
        const DiffResult diff = DiffUtility::diff(m_items, items);
        const QList<int> &newIndexOfOld = diff.newIndexOfOld();

        // Removals from the bottom up, a run of neighbouring rows at a time.
        QList<int> targets; // per current row, its index in the new list
        targets.reserve(m_items.size());
        for (int row = 0; row < newIndexOfOld.size(); ++row)
            targets.append(newIndexOfOld.at(row));
        for (qsizetype i = diff.deletions.size() - 1; i >= 0;) {
            const int last = diff.deletions.at(i);
            int first = last;
            while (i > 0 && diff.deletions.at(i - 1) == first - 1)
                first = diff.deletions.at(--i);
            --i;
            beginRemoveRows({}, first, last);
            m_items.remove(first, last - first + 1);
            targets.remove(first, last - first + 1);
            endRemoveRows();
        }

        // Each moving row goes right after the row that precedes it in the new list; handled in new
        // order, that row is already in place.
        for (const DiffMove &move : diff.moves) {
            const auto from = static_cast<int>(targets.indexOf(move.to));
            int predecessor = -1;
            for (int row = 0; row < targets.size(); ++row) {
                if (targets.at(row) < move.to && (predecessor < 0 || targets.at(row) > targets.at(predecessor)))
                    predecessor = row;
            }
            const int destination = predecessor + 1;
            if (from == destination)
                continue;
            beginMoveRows({}, from, from, {}, destination);
            const int to = from < destination ? destination - 1 : destination;
            m_items.move(from, to);
            targets.move(from, to);
            endMoveRows();
        }

        // Inserts from the top down, a run at a time: every row above one is in place by then.
        for (qsizetype i = 0; i < diff.inserts.size();) {
            const int first = diff.inserts.at(i);
            int last = first;
            while (i + 1 < diff.inserts.size() && diff.inserts.at(i + 1) == last + 1)
                last = diff.inserts.at(++i);
            ++i;
            beginInsertRows({}, first, last);
            for (int row = first; row <= last; ++row) {
                m_items.insert(row, items.at(row));
                targets.insert(row, row);
            }
            endInsertRows();
        }

        m_items = std::move(items);
        for (const int oldRow : diff.updates) {
            const QModelIndex changed = index(newIndexOfOld.at(oldRow));
            Q_EMIT dataChanged(changed, changed);
        }
        return diff;
    }

private:
    QList<T> m_items;
};

} // namespace kv
