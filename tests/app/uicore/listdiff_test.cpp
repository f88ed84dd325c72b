// The list diff on before/after tables, and a list model that follows it with the fewest row changes.
#include "uicore/lists/diffablelistmodel.h"
#include "uicore/lists/gadgetlistmodel.h"
#include "uicore/lists/listdiff.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

/** A row: its key, and a text that may change under the same key. */
struct Row {
    QString key;
    QString text;
    [[nodiscard]] QString diffIdentifier() const { return key; }
    bool operator==(const Row &) const = default;
};

/** "a", "b=2" (key b, text 2), ...: a list written compactly. */
QList<Row> rows(const std::vector<const char *> &spec)
{
    QList<Row> list;
    for (const char *item : spec) {
        const auto parts = QString::fromLatin1(item).split(u'=');
        list.append(Row{parts.first(), parts.value(1)});
    }
    return list;
}

struct DiffCase {
    const char *name;
    std::vector<const char *> before;
    std::vector<const char *> after;
    QList<int> inserts;
    QList<int> deletions;
    QList<int> updates;
    QList<DiffMove> moves;
};

class ListDiff : public testing::TestWithParam<DiffCase> {};

TEST_P(ListDiff, FindsTheChanges)
{
    const DiffCase &c = GetParam();
    const DiffResult diff = DiffUtility::diff(rows(c.before), rows(c.after));
    EXPECT_EQ(diff.inserts, c.inserts);
    EXPECT_EQ(diff.deletions, c.deletions);
    EXPECT_EQ(diff.updates, c.updates);
    EXPECT_EQ(diff.moves, c.moves);
}

INSTANTIATE_TEST_SUITE_P(Tables, ListDiff,
    testing::Values(DiffCase{"same", {"a", "b", "c"}, {"a", "b", "c"}, {}, {}, {}, {}},
        DiffCase{"both_empty", {}, {}, {}, {}, {}, {}}, DiffCase{"from_empty", {}, {"a", "b"}, {0, 1}, {}, {}, {}},
        DiffCase{"to_empty", {"a", "b"}, {}, {}, {0, 1}, {}, {}},
        DiffCase{"changed_value_is_an_update", {"a", "b=1", "c"}, {"a", "b=2", "c"}, {}, {}, {1}, {}},
        DiffCase{"insert_and_delete", {"a", "b", "c"}, {"a", "x", "c", "y"}, {1, 3}, {1}, {}, {}},
        DiffCase{"swap_is_one_move", {"a", "b"}, {"b", "a"}, {}, {}, {}, {{1, 0}}},
        DiffCase{"last_to_front_is_one_move", {"a", "b", "c", "d"}, {"d", "a", "b", "c"}, {}, {}, {}, {{3, 0}}},
        DiffCase{"first_to_back_is_one_move", {"d", "a", "b", "c"}, {"a", "b", "c", "d"}, {}, {}, {}, {{0, 3}}},
        DiffCase{"reversed", {"a", "b", "c"}, {"c", "b", "a"}, {}, {}, {}, {{2, 0}, {1, 1}}},
        DiffCase{"moved_and_changed", {"a", "b=1", "c"}, {"b=2", "a", "c"}, {}, {}, {1}, {{1, 0}}},
        DiffCase{"shift_by_insert_is_no_move", {"a", "b"}, {"x", "a", "b"}, {0}, {}, {}, {}},
        DiffCase{"duplicates_pair_in_order", {"a", "a", "b"}, {"a", "b", "a"}, {}, {}, {}, {{2, 1}}},
        DiffCase{"duplicate_added", {"a"}, {"a", "a"}, {1}, {}, {}, {}},
        DiffCase{"duplicate_dropped", {"a", "b", "a"}, {"b", "a"}, {}, {2}, {}, {{1, 0}}},
        DiffCase{"duplicates_change_separately", {"a=1", "a=2"}, {"a=1", "a=3"}, {}, {}, {1}, {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ListDiffLookups, AnswerByKeyAndSayWhenAKeyIsMissing)
{
    const DiffResult diff = DiffUtility::diff(QList<QString>{u"a"_s, u"b"_s}, QList<QString>{u"b"_s, u"c"_s});
    EXPECT_EQ(diff.oldIndexForID(u"b"_s), 1);
    EXPECT_EQ(diff.newIndexForID(u"b"_s), 0);
    EXPECT_EQ(diff.oldIndexForID(u"c"_s), DiffResult::notFound);
    EXPECT_EQ(diff.newIndexForID(u"a"_s), DiffResult::notFound);

    // Whole numbers take their decimal text as key.
    const DiffResult numbers = DiffUtility::diff(QList<int>{42, 7}, QList<int>{7});
    EXPECT_EQ(numbers.oldIndexForID(u"42"_s), 0);
    EXPECT_EQ(numbers.deletions, QList<int>{0});
}

TEST(ListDiffBoxes, EqualOnlyToABoxOfTheSameTypeAndValue)
{
    const auto texts = diffable(QList<QString>{u"42"_s, u"42"_s});
    const auto numbers = diffable(QList<int>{42});
    ASSERT_EQ(numbers.size(), 1U);
    EXPECT_EQ(numbers.front()->diffIdentifier(), u"42"_s);
    EXPECT_TRUE(texts.at(0)->isEqualToDiffableObject(texts.at(1).get()));
    EXPECT_FALSE(texts.at(0)->isEqualToDiffableObject(numbers.front().get())) << "same key, other type";
    EXPECT_FALSE(texts.at(0)->isEqualToDiffableObject(nullptr));
}

class RowModel final : public DiffableListModel<Row> {
public:
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override
    {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid) || role != Qt::DisplayRole)
            return {};
        const Row &row = items().at(index.row());
        return QString(row.key + u"=" + row.text);
    }
};

QStringList shown(const QAbstractItemModel &model)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts.append(model.index(row, 0).data().toString());
    return texts;
}

/** Every before/after table, applied to a model that a view would watch: the rows end right. */
class DiffableModel : public testing::TestWithParam<DiffCase> {};

TEST_P(DiffableModel, EndsWithTheNewRowsThroughTheDiffsChanges)
{
    const DiffCase &c = GetParam();
    RowModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setItems(rows(c.before));
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

    model.setItems(rows(c.after));

    QStringList expected;
    for (const Row &row : rows(c.after))
        expected.append(row.key + u'=' + row.text);
    EXPECT_EQ(shown(model), expected);
    EXPECT_EQ(reset.count(), 0);
    EXPECT_LE(moved.count(), c.moves.size()) << "no more moves than the diff lists";
    EXPECT_EQ(changed.count(), c.updates.size());
    qsizetype insertedRows = 0;
    for (const auto &args : inserted)
        insertedRows += args.at(2).toInt() - args.at(1).toInt() + 1;
    qsizetype removedRows = 0;
    for (const auto &args : removed)
        removedRows += args.at(2).toInt() - args.at(1).toInt() + 1;
    EXPECT_EQ(insertedRows, c.inserts.size());
    EXPECT_EQ(removedRows, c.deletions.size());
}

INSTANTIATE_TEST_SUITE_P(Tables, DiffableModel,
    testing::Values(DiffCase{"same", {"a", "b", "c"}, {"a", "b", "c"}, {}, {}, {}, {}},
        DiffCase{"from_empty", {}, {"a", "b"}, {0, 1}, {}, {}, {}},
        DiffCase{"to_empty", {"a", "b"}, {}, {}, {0, 1}, {}, {}},
        DiffCase{
            "mixed", {"a", "b=1", "c", "d", "e"}, {"e", "x", "b=2", "d", "a", "y"}, {1, 5}, {2}, {1}, {{4, 0}, {0, 4}}},
        DiffCase{"reversed", {"a", "b", "c", "d", "e"}, {"e", "d", "c", "b", "a"}, {}, {}, {},
            {{4, 0}, {3, 1}, {2, 2}, {1, 3}}},
        DiffCase{"rotate", {"a", "b", "c", "d"}, {"c", "d", "a", "b"}, {}, {}, {}, {{2, 0}, {3, 1}}},
        DiffCase{"duplicates", {"a", "a", "b", "a"}, {"b", "a", "c", "a"}, {2}, {3}, {}, {{2, 0}}},
        DiffCase{"interleaved", {"a", "b", "c", "d", "e", "f"}, {"f", "b", "e", "x", "a", "d"}, {3}, {2}, {},
            {{5, 0}, {1, 1}, {4, 2}}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(GadgetListModel, GivesEachRowAsItsValueUnderTheOneRole)
{
    GadgetListModel<Row> model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setItems(rows({"a=1", "b=2"}));
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.setItems(rows({"b=3", "a=1"}));

    EXPECT_EQ(model.roleNames().value(GadgetListModel<Row>::rowRole), QByteArrayLiteral("row"));
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.index(0).data(GadgetListModel<Row>::rowRole).value<Row>(), (Row{u"b"_s, u"3"_s}));
    EXPECT_EQ(model.index(1).data(GadgetListModel<Row>::rowRole).value<Row>(), (Row{u"a"_s, u"1"_s}));
    EXPECT_FALSE(model.index(0).data(Qt::DisplayRole).isValid());
    EXPECT_EQ(changed.count(), 1) << "only the changed row";
}

} // namespace
} // namespace kv
