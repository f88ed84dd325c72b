/*
 * Checks what the layers leave on disk, both by reading the bytes and by having a second process
 * read the same files. The loads are drained first, because a reader started before the writes are
 * finished could miss them.
 */
#include "cachelayertest.h"

#include "dto/account/zantoorganizationconfigdto.h"

#include <QProcess>

namespace kv::test {
namespace {

// A timeout or a non-zero exit code is recorded as a test failure, but the function still returns
// whatever output there is, so the caller's comparison runs as well.
QByteArray readInAnotherProcess(const QStringList &arguments)
{
    QProcess reader;
    reader.start(QString::fromUtf8(KV_STAFFLAYERS_READER), arguments);
    EXPECT_TRUE(reader.waitForFinished(60000)) << reader.errorString().toStdString();
    EXPECT_EQ(reader.exitCode(), 0);
    return reader.readAllStandardOutput();
}

using EWALayerTest = CacheLayerTest;

TEST_F(EWALayerTest, OnboardingTokenStaysInMemoryAndNeverReachesTheFile)
{
    StaffLayers layers(harness.network, harness.session);
    const auto config = await(layers.ewa.loadEwaBannerInfo(RefreshPolicy::reload));
    EXPECT_EQ(config.onboardingToken, u"onb-7f3a9c"_qs);
    EXPECT_EQ(config.uiFlow(), ZantoOrganizationConfigDTO::FlowType::linkedEwaNoZantoCard);
    layers.drain();

    const QByteArray file = fileBytes(u"EWACacheLayer-ZantoOrganizationConfig"_qs);
    ASSERT_FALSE(file.isEmpty());
    EXPECT_FALSE(file.contains("onb-7f3a9c"));
    EXPECT_FALSE(file.contains("onboardingToken"));
    // The flow type must be there, so the two checks above can't pass merely because the record
    // was left out.
    EXPECT_TRUE(file.contains("LINKED_EWA_NO_ZANTO_CARD"));

    // This layer answers the cache-allowing policy with the whole record; another process gets the file's.
    const auto cached = await(layers.ewa.loadEwaBannerInfo(RefreshPolicy::useCache));
    EXPECT_EQ(cached.onboardingToken, u"onb-7f3a9c"_qs);
    // Still one request, and the file lacks the token, so the cached answer above came from
    // memory.
    EXPECT_EQ(harness.requestsTo(u"/kv/rest/ewa/banner-info"_qs), 1);
    EXPECT_EQ(readInAnotherProcess({u"ewa"_qs}), QByteArray("LINKED_EWA_NO_ZANTO_CARD token:no"));
}

TEST_F(EWALayerTest, AnotherProcessReadsTheLayersFiles)
{
    StaffLayers layers(harness.network, harness.session);
    (void)await(layers.contacts.getContacts(RefreshPolicy::reload));
    (void)await(layers.timeOff.ptoBalance(RefreshPolicy::reload, 81));
    layers.drain();
    EXPECT_EQ(readInAnotherProcess({u"contacts"_qs}), QByteArray("2 Rita"));
    EXPECT_EQ(readInAnotherProcess({u"balances"_qs, u"81"_qs}), QByteArray("32"));
    // Only the balance for 81 was loaded, so asking for 77 must not turn up that record.
    EXPECT_EQ(readInAnotherProcess({u"balances"_qs, u"77"_qs}), QByteArray("none"));
}

} // namespace
} // namespace kv::test
