#include "uicore/lists/listdiff.h"

#include <algorithm>
#include <deque>

namespace kv {

DiffableObject::~DiffableObject() = default;

namespace {

/** Positions, within `values`, of one longest strictly increasing run (not necessarily contiguous). */
QList<int> listDiffLongestIncreasing(const QList<int> &values)
{
    QList<int> tailIndex; // per run length, the index of its smallest last value
    QList<int> previous(values.size(), -1); // per position, the position before it in its run
    for (int i = 0; i < values.size(); ++i) {
        const auto it = std::lower_bound(tailIndex.begin(), tailIndex.end(), values.at(i),
            [&](int index, int value) { return values.at(index) < value; });
        const auto length = static_cast<int>(it - tailIndex.begin());
        if (length > 0)
            previous[i] = tailIndex.at(length - 1);
        if (it == tailIndex.end())
            tailIndex.append(i);
        else
            *it = i;
    }
    QList<int> run;
    for (int i = tailIndex.isEmpty() ? -1 : tailIndex.last(); i >= 0; i = previous.at(i))
        run.prepend(i);
    return run;
}

} // namespace

DiffResult DiffResult::fromKeys(
    const QStringList &oldKeys, const QStringList &newKeys, const std::function<bool(int, int)> &changed)
{
    DiffResult result;
    QHash<QString, std::deque<int>> waiting; // per key, its old occurrences not yet paired
    for (int i = 0; i < oldKeys.size(); ++i) {
        result.m_oldIndex.insert(oldKeys.at(i), std::min(result.m_oldIndex.value(oldKeys.at(i), i), i));
        waiting[oldKeys.at(i)].push_back(i);
    }
    result.m_newIndexOfOld.fill(notFound, oldKeys.size());
    QList<int> oldIndexOfNew(newKeys.size(), notFound);
    for (int i = 0; i < newKeys.size(); ++i) {
        const QString &key = newKeys.at(i);
        if (!result.m_newIndex.contains(key))
            result.m_newIndex.insert(key, i);
        auto found = waiting.find(key);
        if (found == waiting.end() || found->empty()) {
            result.inserts.append(i);
            continue;
        }
        const int oldIndex = found->front();
        found->pop_front();
        oldIndexOfNew[i] = oldIndex;
        result.m_newIndexOfOld[oldIndex] = i;
    }
    for (int i = 0; i < oldKeys.size(); ++i) {
        const int newIndex = result.m_newIndexOfOld.at(i);
        if (newIndex == notFound)
            result.deletions.append(i);
        else if (changed(i, newIndex))
            result.updates.append(i);
    }

    // The kept items in new order, by their old index: those on one longest increasing run stay put.
    QList<int> keptNew;
    QList<int> keptOld;
    for (int i = 0; i < newKeys.size(); ++i) {
        if (oldIndexOfNew.at(i) != notFound) {
            keptNew.append(i);
            keptOld.append(oldIndexOfNew.at(i));
        }
    }
    const QList<int> staying = listDiffLongestIncreasing(keptOld);
    qsizetype next = 0;
    for (int k = 0; k < keptNew.size(); ++k) {
        if (next < staying.size() && staying.at(next) == k) {
            ++next;
            continue;
        }
        result.moves.append(DiffMove{keptOld.at(k), keptNew.at(k)});
    }
    return result;
}

} // namespace kv
