/*
 * Checks that security answers are kept in memory and out of the cache folder, yet follow the
 * usual load rules for reuse, reload, expiry and errors. Since such a value leaves no file to look
 * at, the tests count requests: an unchanged count means that memory answered. Purge and logout
 * must both forget the answers, and the questions must keep the server's order.
 */
#include "cachelayertest.h"

#include "dto/security/securityquestionanswerdto.h"
#include "dto/security/securityquestiondto.h"

#include <QDirIterator>

namespace kv::test {
namespace {

using SecurityLayerTest = CacheLayerTest;

/** Whether any file of the shared cache folder holds the text. */
bool anyFileHolds(const QByteArray &text)
{
    QDirIterator it(storage::folder(StorageType::cache), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(text))
            return true;
    }
    return false;
}

TEST_F(SecurityLayerTest, AnswersAreKeptInMemoryOnlyForTheLifetime)
{
    StaffLayers layers(harness.network, harness.session);
    const auto answers = await(layers.security.getAnswers(RefreshPolicy::useCache));
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].securityQuestionAnswer, u"Biscuit"_qs);
    (void)await(layers.security.getQuestions(RefreshPolicy::reload));
    // The questions loaded just before may still be waiting to be written. Draining first makes
    // the search below see the finished files.
    layers.drain();
    EXPECT_FALSE(anyFileHolds("Biscuit"));
    EXPECT_FALSE(QFileInfo::exists(filePath(u"SecurityQuestionAnswerCacheLayer-answer"_qs)));

    const QString path = u"/kv/rest/new/userprofile/securityQuestionsAndAnswers"_qs;
    (void)await(layers.security.getAnswers(RefreshPolicy::useCache));
    // Still the one request from the start of the test, so memory answered this load.
    EXPECT_EQ(harness.requestsTo(path), 1);
    (void)await(layers.security.getAnswers(RefreshPolicy::reload));
    EXPECT_EQ(harness.requestsTo(path), 2);

    // Moves the harness clock instead of sleeping. 31 seconds are past the lifetime, so useCache
    // has to ask again.
    harness.advanceClock(std::chrono::seconds(31));
    (void)await(layers.security.getAnswers(RefreshPolicy::useCache));
    EXPECT_EQ(harness.requestsTo(path), 3);

    // No time has passed since the last load, so only the purge can explain a fourth request.
    layers.security.purgeAll();
    (void)await(layers.security.getAnswers(RefreshPolicy::useCache));
    EXPECT_EQ(harness.requestsTo(path), 4);
}

TEST_F(SecurityLayerTest, AnswersFollowTheLoadRulesOfEveryOtherLoad)
{
    StaffLayers layers(harness.network, harness.session);
    harness.server.addRoute(
        testserver::Method::Get, u"/kv/rest/new/userprofile/securityQuestionsAndAnswers"_qs,
        [](const testserver::Request &) { return testserver::Response::empty(); },
        testserver::TestServer::Access::Protected);
    // This layer has loaded no answers yet, so useCache goes to the server. The failures here and
    // below must store nothing, or the next load would be answered from memory instead of
    // reporting its own error.
    EXPECT_EQ(
        cacheableErrorOf(errorOf(layers.security.getAnswers(RefreshPolicy::useCache))), CacheableError::noContent);
    harness.server.addRoute(
        testserver::Method::Get, u"/kv/rest/new/userprofile/securityQuestionsAndAnswers"_qs,
        [](const testserver::Request &) {
            return testserver::Response::error(500, u"SERVER_ERROR"_qs, u"Try later"_qs);
        },
        testserver::TestServer::Access::Protected);
    EXPECT_TRUE(basicErrorOf(errorOf(layers.security.getAnswers(RefreshPolicy::useCache))).has_value());
    harness.setOnline(false);
    EXPECT_EQ(cacheableErrorOf(errorOf(layers.security.getAnswers(RefreshPolicy::useCache))),
        CacheableError::noNetworkConnection);
}

TEST_F(SecurityLayerTest, LogoutForgetsTheAnswersOfARegisteredLayer)
{
    auto layer = std::make_shared<SecurityQuestionAnswerCacheLayer>(harness.network, harness.session);
    // Registering is what ties the layer to the session: the purge below is asked of the session,
    // not of the layer.
    harness.session->addPurgeable(layer);
    (void)await(layer->getAnswers(RefreshPolicy::useCache));
    await(harness.session->purgeAll());
    // Signs in as the same user, so the second request shows that the layer dropped the answers
    // and not merely that the user changed.
    ASSERT_TRUE(harness.login(u"ann.ng"_qs, u"Harbour-42"_qs).success);
    (void)await(layer->getAnswers(RefreshPolicy::useCache));
    EXPECT_EQ(harness.requestsTo(u"/kv/rest/new/userprofile/securityQuestionsAndAnswers"_qs), 2);
}

TEST_F(SecurityLayerTest, QuestionsComeInServerOrder)
{
    StaffLayers layers(harness.network, harness.session);
    const auto questions = await(layers.security.getQuestions(RefreshPolicy::useCache));
    // Fatal, because the lines below index into the list.
    ASSERT_EQ(questions.size(), 3u);
    EXPECT_EQ(questions[0].id, 1);
    EXPECT_EQ(questions[2].question, u"What is your favourite dish?"_qs);
}

} // namespace
} // namespace kv::test
