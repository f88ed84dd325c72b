/*
 * Checks when the library, contacts and preferences layers may answer from their caches. The tests
 * change one thing at a time, such as the policy, the file's age, its content, a purge or the user
 * id, and then ask for the validity or count the requests that reached the server. Files are
 * drained to disk before a test relies on them.
 */
#include "cachelayertest.h"

#include "dto/contacts/contactdto.h"
#include "dto/library/librarydocumentdto.h"
#include "dto/preferences/preferencedto.h"
#include "dto/preferences/showhidepreferencesdto.h"

namespace kv::test {
namespace {

using LibraryContactsPreferencesTest = CacheLayerTest;

TEST_F(LibraryContactsPreferencesTest, LibraryCacheIsValidOnlyForAFreshListUnderTheCachePolicy)
{
    StaffLayers layers(harness.network, harness.session);
    const QString file = u"LibraryCacheLayer-documents"_qs;
    EXPECT_FALSE(layers.library.isValidLocalCache(RefreshPolicy::useCache));
    EXPECT_FALSE(layers.library.getDocumentsLastUpdatedDate().has_value());

    const auto documents = await(layers.library.getDocuments(RefreshPolicy::reload));
    ASSERT_EQ(documents.size(), 2u);
    EXPECT_EQ(documents[0].categoryName, u"Training"_qs);
    layers.drain();
    EXPECT_TRUE(layers.library.isValidLocalCache(RefreshPolicy::useCache));
    // The file is the same fresh one as in the line above; the reload policy alone makes the
    // answer false.
    EXPECT_FALSE(layers.library.isValidLocalCache(RefreshPolicy::reload));
    EXPECT_TRUE(layers.library.getDocumentsLastUpdatedDate().has_value());

    // Only the age changes here, so the list itself is still readable when the cache stops being
    // valid.
    age(file, 30);
    EXPECT_FALSE(layers.library.isValidLocalCache(RefreshPolicy::useCache));

    // A fresh file that holds something else than a list.
    QFile rewrite(filePath(file));
    // Writing the file again also renews its modification time, so age can't explain the refusal
    // below: the content is an object where a list is expected.
    ASSERT_TRUE(rewrite.open(QIODevice::WriteOnly | QIODevice::Truncate));
    rewrite.write(R"({"id": 1})");
    rewrite.close();
    EXPECT_FALSE(layers.library.isValidLocalCache(RefreshPolicy::useCache));
}

TEST_F(LibraryContactsPreferencesTest, ContactsPurgeForgetsOnlyTheContacts)
{
    StaffLayers layers(harness.network, harness.session);
    EXPECT_FALSE(layers.contacts.getContactsLastUpdatedDate().has_value());
    const auto contacts = await(layers.contacts.getContacts(RefreshPolicy::reload));
    ASSERT_EQ(contacts.size(), 2u);
    EXPECT_EQ(contacts[1].company, u"Bright Plumbing"_qs);
    (void)await(layers.library.getDocuments(RefreshPolicy::reload));
    layers.drain();
    EXPECT_TRUE(layers.contacts.getContactsLastUpdatedDate().has_value());

    layers.contacts.purgeAll();
    EXPECT_FALSE(layers.contacts.getContactsLastUpdatedDate().has_value());
    EXPECT_TRUE(layers.library.isValidLocalCache(RefreshPolicy::useCache));
    (void)await(layers.contacts.getContacts(RefreshPolicy::useCache));
    // One request for the reload and one after the purge, although the second call allowed the
    // cache. Contacts that survived in memory or on disk would leave the count at 1.
    EXPECT_EQ(harness.requestsTo(u"/kv/rest/qtl/contact"_qs), 2);
}

TEST_F(LibraryContactsPreferencesTest, PreferencesOfOneUserNeverAnswerForAnother)
{
    StaffLayers layers(harness.network, harness.session);
    const auto push = await(layers.preferences.getPushEmailPreferences(RefreshPolicy::useCache));
    ASSERT_EQ(push.size(), 3u);
    EXPECT_EQ(push[2].type(), PreferenceDTO::NotificationType::email);

    const auto own = await(layers.preferences.getShowHidePreferences(RefreshPolicy::useCache, 77));
    ASSERT_EQ(own.preferences.size(), 2u);
    layers.drain();
    (void)await(layers.preferences.getShowHidePreferences(RefreshPolicy::useCache, 81));
    (void)await(layers.preferences.getShowHidePreferences(RefreshPolicy::useCache, 77));
    // The loads ran in the order 77, 81, 77. A single slot shared by all users would either answer
    // 81 with the record of 77, giving no request for 81, or lose 77 to 81, giving two for 77.
    EXPECT_EQ(harness.requestsTo(u"/kv/rest/new/userprofile/getProfileShowHidePreferences/77"_qs), 1);
    EXPECT_EQ(harness.requestsTo(u"/kv/rest/new/userprofile/getProfileShowHidePreferences/81"_qs), 1);
}

} // namespace
} // namespace kv::test
