/*
 * Exercises the token registry through its public calls for issuing, checking, expiring, revoking
 * and clearing. Each test builds its own registry, so no token carries over to another test. The
 * cases pin down how two endings differ: an expired token is still recognised and keeps its user,
 * while a revoked one becomes Unknown.
 */
#include "testserver/tokenregistry.h"
#include "testserver/serverclock.h"

#include <gtest/gtest.h>

#include <QSet>

using kv::testserver::TokenRegistry;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

TEST(TokenRegistry, IssuesDistinctOpaqueTokensBoundToTheirUser)
{
    TokenRegistry registry;
    QSet<QString> seen;
    for (int i = 0; i < 50; ++i) {
        const QString token = registry.issueToken(u"ann"_s, 1h);
        EXPECT_GE(token.size(), 40);
        seen.insert(token);
    }
    // A repeated token would collapse in the set, so 50 entries mean 50 different texts for the
    // same user and lifetime.
    EXPECT_EQ(seen.size(), 50);

    const QString bob = registry.issueToken(u"bob"_s, 1h);
    const TokenRegistry::Check check = registry.check(bob);
    EXPECT_EQ(check.status, TokenRegistry::Status::Valid);
    EXPECT_EQ(check.user, u"bob"_s);
    const auto expiresAt = registry.expiresAt(bob);
    ASSERT_TRUE(expiresAt.has_value());
    // One hour is 3600 seconds; asking for 3500 leaves 100 seconds for a slow run.
    EXPECT_GT(*expiresAt, kv::testserver::serverNow().addSecs(3500));
}

TEST(TokenRegistry, ComparesTheWholeTextExactly)
{
    TokenRegistry registry;
    const QString token = registry.issueToken(u"ann"_s, 1h);
    // Near misses: a scheme prefix, a trailing blank, other letter case, a missing last character
    // and a null string.
    const QStringList others{u"Bearer "_s + token, token + u" "_s, token.toUpper(), token.chopped(1), QString()};
    for (const QString &other : others)
        EXPECT_EQ(registry.check(other).status, TokenRegistry::Status::Unknown) << qPrintable(other);
}

TEST(TokenRegistry, ExpiryAndRevocation)
{
    TokenRegistry registry;
    // A zero lifetime gives an expired token without any waiting.
    const QString bornExpired = registry.issueToken(u"ann"_s, 0ms);
    EXPECT_EQ(registry.check(bornExpired).status, TokenRegistry::Status::Expired);
    EXPECT_EQ(registry.check(bornExpired).user, u"ann"_s);

    const QString expiredLater = registry.issueToken(u"ann"_s, 1h);
    EXPECT_TRUE(registry.expireToken(expiredLater));
    EXPECT_FALSE(registry.isValid(expiredLater));
    EXPECT_EQ(registry.check(expiredLater).status, TokenRegistry::Status::Expired);

    const QString revoked = registry.issueToken(u"ann"_s, 1h);
    const QString kept = registry.issueToken(u"ann"_s, 1h);
    EXPECT_TRUE(registry.revokeToken(revoked));
    // The second call returns false because the first one already removed the token.
    EXPECT_FALSE(registry.revokeToken(revoked));
    EXPECT_EQ(registry.check(revoked).status, TokenRegistry::Status::Unknown);
    EXPECT_FALSE(registry.expiresAt(revoked).has_value());
    EXPECT_TRUE(registry.isValid(kept));

    EXPECT_FALSE(registry.expireToken(u"never-issued"_s));
    registry.clear();
    EXPECT_FALSE(registry.isValid(kept));
}

} // namespace
