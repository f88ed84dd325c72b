// The connection's kept statements: each use starts from no values, the same text used twice at once gives
// two statements, and a read left mid-rows does not hold its snapshot past its end.

#include "offline/sqlitedatabase.h"
#include "support/testenv.h"

#include <gtest/gtest.h>

using namespace kv;

namespace {

TEST(SqliteKeptStatements, EachUseIsIndependentOfTheLastAndOfAnOpenOne)
{
    const QString path = test::makeTempDir(QStringLiteral("SqliteKeptStatements")) + QStringLiteral("/kept.sqlite");
    SqliteDatabase db(path);
    db.exec("PRAGMA journal_mode=WAL");
    db.exec("CREATE TABLE t (id INTEGER PRIMARY KEY, value INTEGER)");
    const char *insert = "INSERT INTO t (id, value) VALUES (?, ?)";
    {
        auto first = db.prepare(insert);
        first.bind(1, std::int64_t(1));
        first.bind(2, std::int64_t(7));
        first.run();
    }
    {
        // Only the id this time: a value left from the last use would be stored again.
        auto second = db.prepare(insert);
        second.bind(1, std::int64_t(2));
        second.run();
    }
    EXPECT_EQ(db.scalarInt("SELECT count(*) FROM t WHERE value IS NULL"), 1);

    const char *ids = "SELECT id FROM t ORDER BY id";
    {
        auto outer = db.prepare(ids);
        ASSERT_TRUE(outer.step());
        auto inner = db.prepare(ids);
        ASSERT_TRUE(inner.step());
        ASSERT_TRUE(inner.step());
        EXPECT_EQ(inner.columnInt(0), 2);
        EXPECT_EQ(outer.columnInt(0), 1);
    }

    {
        // Left on its first row: its read snapshot must end with it.
        auto abandoned = db.prepare(ids);
        ASSERT_TRUE(abandoned.step());
    }
    SqliteDatabase other(path);
    other.exec("INSERT INTO t (id, value) VALUES (3, 9)");
    EXPECT_EQ(db.scalarInt("SELECT count(*) FROM t"), 3);
}

} // namespace
