// Every record type of the kit, as its writer writes it: a key the reader requires is never left out,
// and what reads back is written the same again. The types are found in the headers (KV_JSON_RECORDS).
#include "dto/coding/fieldrules.h"
#include "dto/coding/json.h"

#include "jsonrecords.inc"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <functional>
#include <type_traits>
#include <string>
#include <vector>

using namespace kv;

namespace {

struct WrittenRecord {
    std::string name;
    std::function<void()> check;
};

void PrintTo(const WrittenRecord &c, std::ostream *os)
{
    *os << c.name;
}

// The keys the reader requires and the writer is meant to write (all but the read-only ones).
template <class T> QStringList writtenRequiredKeys()
{
    QStringList keys;
    for (const auto &field : T::jsonFields().fields())
        if (field->presence == json::Presence::required
            && !dynamic_cast<const json::detail::ReadOnlyField<T> *>(field.get()))
            keys.append(QString::fromUtf8(field->key.data(), qsizetype(field->key.size())));
    return keys;
}

template <class T> void checkWritten(const T &value)
{
    QByteArray written;
    try {
        written = json::encode(value);
    } catch (const json::EncodingError &) {
        return; // a default JSON cannot hold
    }
    const QJsonObject object = QJsonDocument::fromJson(written).object();
    for (const QString &key : writtenRequiredKeys<T>())
        EXPECT_TRUE(object.contains(key)) << "the writer leaves out the required \"" << key.toStdString() << "\"";
    std::optional<T> read;
    try {
        read.emplace(json::decode<T>(written));
    } catch (const json::DecodingError &e) {
        // A default that is not a valid value (a time that must read) need not read back; a key the writer
        // should have written and left out is a fault.
        const bool leftOut = e.kind() == json::ErrorKind::keyNotFound && !e.codingPath().isEmpty()
            && writtenRequiredKeys<T>().contains(e.codingPath().last().key);
        EXPECT_FALSE(leftOut) << e.what() << "\n" << written.constData();
        return;
    }
    EXPECT_EQ(json::encode(*read), written);
}

template <class T> void checkWrittenDefault()
{
    if constexpr (!std::is_default_constructible_v<T>) {
        GTEST_SKIP() << "made only by its reader";
    } else {
        checkWritten(T{});
    }
}

std::vector<WrittenRecord> writtenRecords()
{
    std::vector<WrittenRecord> out;
#define KV_RECORD_WRITER_CASE(T, name) out.push_back({name, [] { checkWrittenDefault<T>(); }});
    KV_JSON_RECORDS(KV_RECORD_WRITER_CASE)
#undef KV_RECORD_WRITER_CASE
    return out;
}

class RecordWriters : public testing::TestWithParam<WrittenRecord> {};

TEST_P(RecordWriters, WriteEveryRequiredKeyAndReadBack)
{
    GetParam().check();
}

INSTANTIATE_TEST_SUITE_P(Kit, RecordWriters, testing::ValuesIn(writtenRecords()), [](const auto &info) {
    std::string name = info.param.name;
    for (char &c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
});

} // namespace
