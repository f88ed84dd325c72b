#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <concepts>
#include <functional>
#include <memory>
#include <ranges>
#include <vector>

namespace kv {

// Identity keys of the plain types that lists carry as they are.
[[nodiscard]] inline QString diffIdentifier(const QString &value)
{
    return value;
}
[[nodiscard]] inline QString diffIdentifier(int value)
{
    return QString::number(value);
}
/** A value type names its own key with a `diffIdentifier()` member. */
template <typename T>
    requires requires(const T &value) {
        {
            value.diffIdentifier()
        } -> std::convertible_to<QString>;
    }
[[nodiscard]] QString diffIdentifier(const T &value)
{
    return value.diffIdentifier();
}

/**
 * A list item with an identity key and an equality: two values with the same key are the same row, and
 * equality decides whether that row changed.
 */
template <typename T>
concept Diffable = std::equality_comparable<T> && requires(const T &value) {
    {
        diffIdentifier(value)
    } -> std::convertible_to<QString>;
};

/** An item of a list diff as an object: its key, and whether it equals another such object. */
class DiffableObject {
public:
    DiffableObject() = default;
    DiffableObject(const DiffableObject &) = delete;
    DiffableObject &operator=(const DiffableObject &) = delete;
    virtual ~DiffableObject();
    [[nodiscard]] virtual QString diffIdentifier() const = 0;
    /** False for none and for an object of another kind. */
    [[nodiscard]] virtual bool isEqualToDiffableObject(const DiffableObject *other) const = 0;
};

/** One value of a Diffable type as a DiffableObject. */
template <Diffable T> class DiffableBox final : public DiffableObject {
public:
    DiffableBox(T value, QString identifier, std::function<bool(const T &, const T &)> equal)
        : m_value(std::move(value)), m_identifier(std::move(identifier)), m_equal(std::move(equal))
    {
    }

    [[nodiscard]] const T &value() const { return m_value; }
    [[nodiscard]] QString diffIdentifier() const override { return m_identifier; }
    [[nodiscard]] bool isEqualToDiffableObject(const DiffableObject *other) const override
    {
        const auto *box = dynamic_cast<const DiffableBox<T> *>(other);
        return box != nullptr && m_equal(m_value, box->m_value);
    }

private:
    T m_value;
    QString m_identifier;
    std::function<bool(const T &, const T &)> m_equal;
};

/** Each element boxed with its key and its type's equality, in order. */
template <std::ranges::input_range R>
    requires Diffable<std::ranges::range_value_t<R>>
[[nodiscard]] std::vector<std::unique_ptr<DiffableObject>> diffable(const R &values)
{
    using T = std::ranges::range_value_t<R>;
    std::vector<std::unique_ptr<DiffableObject>> boxes;
    for (const T &value : values)
        boxes.push_back(std::make_unique<DiffableBox<T>>(
            value, diffIdentifier(value), [](const T &a, const T &b) { return a == b; }));
    return boxes;
}

struct DiffMove {
    int from = 0; ///< index in the old list
    int to = 0; ///< index in the new list
    friend bool operator==(const DiffMove &, const DiffMove &) = default;
};

/**
 * What turns one list into another. A key that occurs several times pairs its n-th occurrence in the old
 * list with its n-th occurrence in the new one; occurrences left over are deletions or inserts. The moves
 * are the fewest that put the kept items in their new order (everything outside one longest run that
 * already keeps its order), listed by new index.
 */
class DiffResult {
public:
    static constexpr int notFound = -1;

    QList<int> inserts; ///< new indexes, ascending
    QList<int> deletions; ///< old indexes, ascending
    QList<int> updates; ///< old indexes of kept items whose value changed, ascending
    QList<DiffMove> moves;

    /** The first old index of the key, or notFound. */
    [[nodiscard]] int oldIndexForID(const QString &key) const { return m_oldIndex.value(key, notFound); }
    /** The first new index of the key, or notFound. */
    [[nodiscard]] int newIndexForID(const QString &key) const { return m_newIndex.value(key, notFound); }
    /** Where each old item went in the new list, notFound for a deleted one. */
    [[nodiscard]] const QList<int> &newIndexOfOld() const { return m_newIndexOfOld; }
    [[nodiscard]] bool isEmpty() const
    {
        return inserts.isEmpty() && deletions.isEmpty() && updates.isEmpty() && moves.isEmpty();
    }

    /** The diff of two key lists; `changed(old, new)` tells whether a kept pair's value differs. */
    [[nodiscard]] static DiffResult fromKeys(
        const QStringList &oldKeys, const QStringList &newKeys, const std::function<bool(int, int)> &changed);

private:
    QHash<QString, int> m_oldIndex;
    QHash<QString, int> m_newIndex;
    QList<int> m_newIndexOfOld;
};

/** Runs the list diff on two lists of one Diffable type. */
struct DiffUtility {
    template <Diffable T> [[nodiscard]] static DiffResult diff(const QList<T> &originalItems, const QList<T> &newItems)
    {
        QStringList oldKeys;
        QStringList newKeys;
        oldKeys.reserve(originalItems.size());
        newKeys.reserve(newItems.size());
        for (const T &item : originalItems)
            oldKeys.append(diffIdentifier(item));
        for (const T &item : newItems)
            newKeys.append(diffIdentifier(item));
        return DiffResult::fromKeys(oldKeys, newKeys,
            [&](int oldIndex, int newIndex) { return !(originalItems.at(oldIndex) == newItems.at(newIndex)); });
    }
};

} // namespace kv
