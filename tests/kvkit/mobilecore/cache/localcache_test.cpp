/*
 * Tests LocalCache without any network: how age decides validity, when a read is answered from
 * memory and when from disk, what saving and purging leave behind, and how the storage folder is
 * chosen and cleared. The fixture points the group folder at a temporary directory and gives its
 * caches a clock that returns the fixture's now. Tests write files directly through the group
 * folder to act as another writer, then set the file's time or move now to reach an age. The last
 * test reads from two threads while a second cache rewrites the file.
 */
#include "cachetestfolder.h"
#include "cachetestrecord.h"

#include "dto/schedule/shiftdto.h"
#include "mobilecore/cache/cachefileerror.h"
#include "mobilecore/cache/localcache.h"
#include "mobilecore/cache/storagetype.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QUrl>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace kv::test {
namespace {

using namespace std::chrono_literals;
using Records = std::vector<CacheTestRecord>;

// The two lists differ in length, two records against one, so the size of a result tells which of
// them was read.
const QByteArray recordsA = R"([{"id":1,"name":"Ann"},{"id":2,"name":"Ben","note":"late"}])";
const QByteArray recordsB = R"([{"id":3,"name":"Cat"}])";

std::chrono::system_clock::time_point toTimePoint(const QDateTime &t)
{
    return std::chrono::system_clock::time_point(std::chrono::milliseconds(t.toMSecsSinceEpoch()));
}

void setModified(const QString &path, const QDateTime &when)
{
    // setFileTime needs an open file. ReadWrite leaves the contents as they are, where opening for
    // writing alone would truncate them.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
}

class LocalCacheTest : public testing::Test {
protected:
    // The name is given without its extension, which path adds. The clock closure returns now as
    // it stands at each call, so a test can age a file after the cache is made.
    template <class T = Records>
    std::unique_ptr<LocalCache<T>> makeCache(
        const QString &name = QStringLiteral("Layer-records"), double lifeTime = 30)
    {
        return std::make_unique<LocalCache<T>>(StorageType::cache, name, lifeTime, [this] { return now; });
    }
    QString path(const QString &name = QStringLiteral("Layer-records")) const
    {
        return QDir(group.storagePath()).filePath(name + QStringLiteral(".json"));
    }

    ScopedGroupFolder group;
    std::chrono::system_clock::time_point now = std::chrono::system_clock::now();
};

// ---- lifetime

struct AgeCase {
    const char *name;
    // Seconds from the file's modification time to the clock; a negative number puts the file
    // ahead of the clock.
    double ageSeconds;
    bool valid;
};

class LocalCacheAge : public LocalCacheTest, public testing::WithParamInterface<AgeCase> {};

TEST_P(LocalCacheAge, ValidStrictlyWithinLifetime)
{
    const auto &c = GetParam();
    group.writeFile(QStringLiteral("Layer-records.json"), recordsA);
    // Cut to whole seconds, so that the comparison with lastRefresh below is exact even where file
    // times carry no fraction.
    const QDateTime modified
        = QDateTime::fromMSecsSinceEpoch(QDateTime::currentMSecsSinceEpoch() / 1000 * 1000, Qt::UTC);
    setModified(path(), modified);
    now = toTimePoint(modified)
        + std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(c.ageSeconds));

    // Made after the file has its bytes and its time, because construction already reads the file.
    const auto cache = makeCache();
    EXPECT_EQ(cache->isValid(), c.valid);
    EXPECT_EQ(cache->validatedStoreValue().has_value(), c.valid);
    EXPECT_TRUE(cache->storedValue().has_value()) << "age plays no part in storedValue";
    ASSERT_TRUE(cache->lastRefresh().has_value());
    EXPECT_EQ(*cache->lastRefresh(), modified);
}

// The age must be below the lifetime: 29.9 is valid, 30 is not. A file two minutes ahead of the
// clock has an age of -120 and so counts as valid.
INSTANTIATE_TEST_SUITE_P(Lifetime30, LocalCacheAge,
    testing::Values(AgeCase{"just_written", 0, true}, AgeCase{"just_inside", 29.9, true},
        AgeCase{"exactly_lifetime", 30, false}, AgeCase{"expired", 3600, false},
        AgeCase{"modified_in_future", -120, true}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- reading

TEST_F(LocalCacheTest, MissingFileGivesNothingAndPurgesQuietly)
{
    const auto cache = makeCache();
    EXPECT_FALSE(cache->storedValue());
    EXPECT_FALSE(cache->validatedStoreValue());
    EXPECT_FALSE(cache->isValid());
    EXPECT_FALSE(cache->lastRefresh());
    EXPECT_NO_THROW(cache->purgeCachedValue());
    // The address compares equal to the plain path, without the "file:" scheme that the console
    // line of a save carries.
    EXPECT_EQ(cache->fileURL(), path());
}

TEST_F(LocalCacheTest, ConstructionKeepsTheFileInMemoryUntilBytesAreSaved)
{
    group.writeFile(QStringLiteral("Layer-records.json"), recordsA);
    const auto cache = makeCache();
    group.writeFile(QStringLiteral("Layer-records.json"), recordsB); // another process rewrites it

    const auto fromMemory = cache->storedValue();
    ASSERT_TRUE(fromMemory);
    // Two records and a note belong to the first version of the file; the rewritten one holds a
    // single record.
    ASSERT_EQ(fromMemory->size(), 2u);
    EXPECT_EQ((*fromMemory)[1].note, QStringLiteral("late"));

    const QByteArray body = R"([{"id":9,"name":"Dee"}])";
    // Saving bytes gives the cache no decoded value to keep, so the next read has to decode the
    // new file instead of returning the old list from memory.
    cache->save(body);
    EXPECT_EQ(group.readFile(QStringLiteral("Layer-records.json")), body) << "the body is stored as it came";
    const auto fromFile = cache->storedValue();
    ASSERT_TRUE(fromFile);
    EXPECT_EQ(*fromFile, (Records{{9, QStringLiteral("Dee"), std::nullopt}}));
}

// A load holds the server's answer until its queued file write lands: a reader in between (a day step right
// after the load, on a busy disk) is answered from memory within the lifetime, not sent to the server again.
TEST_F(LocalCacheTest, AnAnswerHeldBeforeItsFileIsWrittenIsValidForTheLifetime)
{
    const auto cache = makeCache();
    const QDateTime answered = QDateTime::fromMSecsSinceEpoch(1'773'050'400'000, Qt::UTC);
    // The two calls belong together: noteAnswered supplies the time from which the age counts, and
    // hold supplies the value.
    cache->noteAnswered(answered);
    cache->hold(std::make_shared<const Records>(Records{{4, QStringLiteral("Eve"), std::nullopt}}));
    ASSERT_FALSE(QFile::exists(path()));

    // With no file on disk, the age counts from the noted answer and has the same exclusive bound
    // as a file's: 29 s is valid, 30 s is not.
    for (const auto &[age, valid] : {std::pair{0s, true}, std::pair{29s, true}, std::pair{30s, false}}) {
        now = toTimePoint(answered) + age;
        EXPECT_EQ(cache->isValid(), valid) << age.count() << " s after the answer";
        EXPECT_EQ(cache->validatedStoreValue().has_value(), valid) << age.count() << " s after the answer";
    }

    // Once the file is written, as the body or as the value kept in memory, the file's own time counts.
    now = toTimePoint(answered);
    cache->save(recordsB);
    // The clock stands at the moment of the answer, so the note alone would give an age of 0. The
    // file is 40 s old, past the lifetime of 30, and its time wins.
    setModified(path(), answered.addSecs(-40));
    EXPECT_FALSE(cache->isValid()) << "an old file is not made fresh by the note of an answer it replaced";
    // No second noteAnswered is needed: the newly held value is valid although the file is still
    // 40 s old, so the earlier note still counts for it.
    cache->hold(std::make_shared<const Records>());
    EXPECT_TRUE(cache->isValid());
    cache->save(Records{{5, QStringLiteral("Fay"), std::nullopt}});
    setModified(path(), answered.addSecs(-40));
    EXPECT_FALSE(cache->isValid()) << "the value kept in memory after its write is as old as its file";
    // Purging forgets the noted answer along with the value and the file, so the value held next
    // has no time to be judged by.
    cache->purgeCachedValue();
    cache->hold(std::make_shared<const Records>());
    EXPECT_FALSE(cache->isValid()) << "a value held without a noted answer proves nothing";
}

struct BadFileCase {
    const char *name;
    QByteArray bytes;
};

class LocalCacheBadFile : public LocalCacheTest, public testing::WithParamInterface<BadFileCase> {};

TEST_P(LocalCacheBadFile, CountsAsNoValueWhileStillValid)
{
    // No time is set here: now was taken shortly before this write, so the file's age is about
    // zero or slightly negative, and isValid looks at the age alone.
    group.writeFile(QStringLiteral("One-record.json"), GetParam().bytes);
    const auto cache = makeCache<CacheTestRecord>(QStringLiteral("One-record"));
    EXPECT_TRUE(cache->isValid());
    EXPECT_FALSE(cache->storedValue());
    EXPECT_FALSE(cache->validatedStoreValue());
}

// The wrong kind is a string where the id must be a number, and the missing field is the name. A
// missing note would not make a file bad, as that field is optional.
INSTANTIATE_TEST_SUITE_P(Files, LocalCacheBadFile,
    testing::Values(BadFileCase{"empty_array_for_object", "[]"}, BadFileCase{"empty_file", ""},
        BadFileCase{"truncated", R"({"id":1,"na)"}, BadFileCase{"wrong_kind", R"({"id":"1","name":"x"})"},
        BadFileCase{"missing_required", R"({"id":1})"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(LocalCacheTest, RewrittenFileIsDecodedAgainEvenWithSameSizeAndTime)
{
    const auto cache = makeCache<CacheTestRecord>(QStringLiteral("One-record"));
    const QString file = path(QStringLiteral("One-record"));
    group.writeFile(QStringLiteral("One-record.json"), R"({"id":1,"name":"aa"})");
    const QDateTime modified = QFileInfo(file).lastModified();
    ASSERT_EQ(cache->storedValue()->name, QStringLiteral("aa"));
    // The repeated read gives the cache the chance to answer from its earlier decode, which the
    // rewrite below must then make stale.
    ASSERT_EQ(cache->storedValue()->name, QStringLiteral("aa"));

    // Same size, rewritten in place, modification time put back: still a different file version.
    group.writeFile(QStringLiteral("One-record.json"), R"({"id":2,"name":"bb"})");
    setModified(file, modified);
    const auto value = cache->storedValue();
    ASSERT_TRUE(value);
    EXPECT_EQ(*value, (CacheTestRecord{2, QStringLiteral("bb"), std::nullopt}));

    // An earlier decode does not outlive its file: once the file is gone, the read gives nothing.
    QFile::remove(file);
    EXPECT_FALSE(cache->storedValue());
}

TEST_F(LocalCacheTest, EachReadOfTheFileGetsShiftsOfItsOwn)
{
    const auto cache
        = makeCache<std::vector<ShiftDTOPtr>>(QStringLiteral("Shifts")); // no file yet: reads go to the file
    auto shift = std::make_shared<ShiftDTO>();
    shift->shiftID = 5;
    shift->startDate = QStringLiteral("2024-06-01");
    shift->startTime = QStringLiteral("09:00");
    group.writeFile(QStringLiteral("Shifts.json"), json::encode(std::vector<ShiftDTOPtr>{shift}));

    const auto first = cache->storedValue();
    ASSERT_TRUE(first && first->size() == 1);
    // The list holds shared pointers, so a copy of the vector would still point at the same shifts
    // and the second read would show this change. The read has to build new objects instead.
    first->front()->startTime = QStringLiteral("23:00"); // a screen changing what it was given
    const auto second = cache->storedValue();
    ASSERT_TRUE(second && second->size() == 1);
    EXPECT_EQ(second->front()->startTime, QStringLiteral("09:00"));
    EXPECT_NE(second->front().get(), first->front().get());
}

TEST_F(LocalCacheTest, SharedReadsHandOutOneValueUntilTheFileChanges)
{
    const auto cache = makeCache<std::vector<ShiftDTOPtr>>(QStringLiteral("Shifts"));
    auto shift = std::make_shared<ShiftDTO>();
    shift->shiftID = 5;
    shift->startTime = QStringLiteral("09:00");
    group.writeFile(QStringLiteral("Shifts.json"), json::encode(std::vector<ShiftDTOPtr>{shift}));

    const auto shared = cache->validatedSharedValue();
    ASSERT_TRUE(shared && shared->size() == 1);
    EXPECT_EQ(cache->sharedValue().get(), shared.get()); // no copy, no second decode
    // The copying read stays apart from the shared value.
    const auto own = cache->storedValue();
    ASSERT_TRUE(own && own->size() == 1);
    EXPECT_NE(own->front().get(), shared->front().get());
    own->front()->startTime = QStringLiteral("23:00");
    EXPECT_EQ(shared->front()->startTime, QStringLiteral("09:00"));

    // A new file is decoded anew; a reader still holding the old value keeps it as it was.
    shift->shiftID = 6;
    // The same shift twice makes the new list differ in length as well as in id.
    group.writeFile(QStringLiteral("Shifts.json"), json::encode(std::vector<ShiftDTOPtr>{shift, shift}));
    const auto rewritten = cache->sharedValue();
    ASSERT_TRUE(rewritten && rewritten->size() == 2);
    EXPECT_EQ(rewritten->front()->shiftID, 6);
    EXPECT_EQ(shared->front()->shiftID, 5);

    // Past its lifetime only the validated read gives nothing; a saved value is shared from memory.
    now += 31s;
    EXPECT_FALSE(cache->validatedSharedValue());
    EXPECT_TRUE(cache->sharedValue());
    // An empty list is a value like any other: the shared read returns a pointer to an empty
    // vector, not null.
    cache->save(std::vector<ShiftDTOPtr>{});
    const auto saved = cache->sharedValue();
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->empty());
    EXPECT_EQ(cache->sharedValue().get(), saved.get());
}

// ---- saving

TEST_F(LocalCacheTest, SavedValueIsKeptAndWrittenOwnerOnly)
{
    const auto cache = makeCache();
    const Records value{{7, QStringLiteral("Eve"), std::nullopt}};
    cache->save(value);

    EXPECT_EQ(cache->storedValue(), value);
    // A note without a value is left out of the JSON, not written as null.
    EXPECT_EQ(group.readFile(QStringLiteral("Layer-records.json")), QByteArray(R"([{"id":7,"name":"Eve"}])"));
    // The owner's bits are left out of the mask, so the checks demand that neither the file nor
    // its folder grants anything to the group or to others.
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther
        | QFileDevice::WriteOther | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    EXPECT_EQ(QFileInfo(path()).permissions() & others, QFileDevice::Permissions{});
    EXPECT_EQ(QFileInfo(group.storagePath()).permissions() & others, QFileDevice::Permissions{});

    // A second cache over the same file (another layer or process) reads what was written.
    EXPECT_EQ(makeCache()->storedValue(), value);
}

// The console lines of the cache's logging category, while one of these lives.
class CacheLines {
public:
    // A Qt message handler is a plain function that carries no object, so the lines and the
    // previous handler are static. Two of these must therefore not live at the same time.
    CacheLines() { s_previous = qInstallMessageHandler(&CacheLines::handler); }
    ~CacheLines()
    {
        // Logging is given back first, and then the lines are cleared so that the next instance
        // starts empty.
        qInstallMessageHandler(s_previous);
        s_lines.clear();
    }
    [[nodiscard]] static const QStringList &lines() { return s_lines; }

private:
    static void handler(QtMsgType, const QMessageLogContext &context, const QString &message)
    {
        // Messages of other categories are dropped while this handler is installed; they are not
        // passed on to the previous one.
        if (context.category && QByteArray(context.category) == "kv.mobilecore.cache")
            s_lines.append(message);
    }
    static inline QtMessageHandler s_previous = nullptr;
    static inline QStringList s_lines;
};

TEST_F(LocalCacheTest, AValueSaveNamesTheFilesAddressOnTheConsole)
{
    const auto cache = makeCache();
    const CacheLines console;
    cache->save(Records{{7, QStringLiteral("Eve"), std::nullopt}});
    // Comparing the joined lines also proves that the save logged exactly one line, since a second
    // would add a line break.
    EXPECT_EQ(console.lines().join(u'\n').toStdString(),
        QString(QStringLiteral("saving cache file to: ") + QUrl::fromLocalFile(path()).toString()).toStdString());
    // A local file URL has an empty host before its absolute path, hence the three slashes.
    EXPECT_TRUE(console.lines().value(0).startsWith(QStringLiteral("saving cache file to: file:///")));
}

TEST_F(LocalCacheTest, ValueSaveRecreatesAFolderRemovedMeanwhile)
{
    const auto cache = makeCache();
    // The folder goes after the cache is made, so the save has to create it again and cannot rely
    // on what construction found.
    ASSERT_TRUE(QDir(group.storagePath()).removeRecursively());
    cache->save(Records{{1, QStringLiteral("Fay"), std::nullopt}});
    EXPECT_EQ(group.readFile(QStringLiteral("Layer-records.json")), QByteArray(R"([{"id":1,"name":"Fay"}])"));
}

TEST_F(LocalCacheTest, PlainFileInTheFolderPlaceIsReplacedByTheFolder)
{
    const auto cache = makeCache();
    ASSERT_TRUE(QDir(group.storagePath()).removeRecursively());
    {
        // Opening creates an empty plain file at the folder's path, and the block closes it before
        // the save has to replace it.
        QFile blocker(group.storagePath());
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    cache->save(recordsB);
    EXPECT_TRUE(QFileInfo(group.storagePath()).isDir());
    EXPECT_EQ(group.readFile(QStringLiteral("Layer-records.json")), recordsB);
}

TEST_F(LocalCacheTest, PurgeDropsMemoryAndFile)
{
    const auto cache = makeCache();
    cache->save(Records{{1, QStringLiteral("Gus"), std::nullopt}});
    cache->purgeCachedValue();
    // Both are checked because either one left behind could bring the value back: memory for this
    // cache, the file for the next.
    EXPECT_FALSE(cache->storedValue());
    EXPECT_FALSE(QFile::exists(path()));
}

// ---- folder

TEST_F(LocalCacheTest, BothStorageKindsShareTheGroupFolder)
{
    EXPECT_EQ(storage::folder(StorageType::cache), group.storagePath());
    EXPECT_EQ(storage::folder(StorageType::permanent), group.storagePath());
}

TEST_F(LocalCacheTest, WithoutAGroupFolderTheKindsFallBackToTheirOwnFolders)
{
    // The fixture's group still restores the environment variable at the end, although this test
    // overwrites it directly.
    group.writeFile(QStringLiteral("blocker"), "x");
    // A group folder below a plain file cannot be made.
    qputenv(
        "KELVARO_GROUP_DIR", QFile::encodeName(QDir(group.storagePath()).filePath(QStringLiteral("blocker/group"))));
    const QString cacheFolder = storage::folder(StorageType::cache);
    const QString permanentFolder = storage::folder(StorageType::permanent);
    // In the group folder both kinds share one place; without it they must not, so each gets a
    // folder of its own.
    EXPECT_NE(cacheFolder, permanentFolder);
    EXPECT_TRUE(cacheFolder.startsWith(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)));
    EXPECT_TRUE(permanentFolder.endsWith(QStringLiteral("com.kelvaro.kelvaro.json_storage")));
}

TEST_F(LocalCacheTest, OneClearDeletesEveryLayersFilesAndAMissingFolderIsReported)
{
    const auto a = makeCache(QStringLiteral("A-list"));
    const auto b = makeCache(QStringLiteral("B-list"));
    a->save(recordsA);
    b->save(recordsB);

    // The files were saved under the cache kind, yet clearing the permanent kind deletes them,
    // because both kinds resolve to the same group folder.
    storage::clearStorage(StorageType::permanent);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("A-list"))));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("B-list"))));
    // The clearing above removed the folder itself, so a purge now finds nothing to work on and
    // throws.
    EXPECT_THROW(storage::purgeCache(), CacheFileError);

    b->save(recordsB); // the next save makes the folder again
    EXPECT_EQ(group.readFile(QStringLiteral("B-list.json")), recordsB);
}

// ---- threads

TEST_F(LocalCacheTest, ReadersNeverSeeAHalfWrittenFile)
{
    const auto writer = makeCache();
    const auto reader = makeCache(); // no file yet: every read goes to disk
    // With 4000 records against two, the write takes longer, and the length tells which list a
    // reader got.
    QByteArray big = "[";
    for (int i = 0; i < 4000; ++i)
        big += QByteArray(i ? "," : "") + R"({"id":)" + QByteArray::number(i) + R"(,"name":"employee name )"
            + QByteArray::number(i) + R"("})";
    big += "]";
    // Saved after the reader is made, so that construction finds no file to keep in memory, and
    // before the threads start, so that a read without a value is always a real miss.
    writer->save(recordsA);

    std::atomic_bool done = false;
    std::atomic_int misses = 0;
    std::atomic_int reads = 0;
    std::vector<std::thread> readers;
    for (int r = 0; r < 2; ++r)
        readers.emplace_back([&] {
            while (!done) {
                const auto v = reader->storedValue();
                ++reads;
                // A read counts as whole when it has the length of one of the two lists; anything
                // else, or no value at all, is a miss.
                if (!v || (v->size() != 2 && v->size() != 4000))
                    ++misses;
            }
        });
    // Even rounds write the large list and odd rounds the small one, so each save changes the
    // file's length.
    for (int i = 0; i < 60; ++i)
        writer->save(i % 2 ? recordsA : big);
    done = true;
    for (auto &t : readers)
        t.join();
    // Without at least one read, zero misses would prove nothing.
    EXPECT_GT(reads.load(), 0);
    EXPECT_EQ(misses.load(), 0);
}

} // namespace
} // namespace kv::test
