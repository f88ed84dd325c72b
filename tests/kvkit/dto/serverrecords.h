#pragma once

// The loopback server's stored answers are what the app meets: each test of them decodes one stored file with
// the client's strict record types and names the file and the key that failed.

#include "dto/coding/json.h"
#include "support/testenv.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include <functional>

namespace kv::test {

struct ServerRecordCase {
    const char *name;
    const char *fixture; ///< under testserver/fixtures
    std::function<void(const QByteArray &)> decode;
};

template <class T> std::function<void(const QByteArray &)> decodes()
{
    return [](const QByteArray &bytes) { (void)json::decode<T>(bytes); };
}

inline void expectStoredAnswerDecodes(const ServerRecordCase &c)
{
    const QByteArray bytes = readSourceFile(QStringLiteral("testserver/fixtures/") + QLatin1String(c.fixture));
    ASSERT_FALSE(bytes.isEmpty()) << c.fixture;
    try {
        c.decode(bytes);
    } catch (const json::DecodingError &e) {
        ADD_FAILURE() << c.fixture << ": " << e.what();
    }
}

inline std::string serverRecordName(const testing::TestParamInfo<ServerRecordCase> &info)
{
    return info.param.name;
}

// The one check of a table of stored answers, under the name each folder's suite reports.
// NOLINTBEGIN(bugprone-macro-parentheses): the suite's name is a class name, which cannot stand in parentheses
#define KV_STORED_ANSWER_TESTS(Suite)                                                                                  \
    class Suite : public testing::TestWithParam<kv::test::ServerRecordCase> {};                                        \
    TEST_P(Suite, DecodeWithTheClientTypes)                                                                            \
    {                                                                                                                  \
        kv::test::expectStoredAnswerDecodes(GetParam());                                                               \
    }
// NOLINTEND(bugprone-macro-parentheses)

} // namespace kv::test
