/*
 * Checks that store and client items compare by value and can be kept in a QSet, which relies on
 * equality and qHash agreeing.
 */
#include "dto/util/clientitem.h"
#include "dto/util/storeitem.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace Qt::StringLiterals;

namespace {

TEST(StoreItems, EqualityCoversEveryField)
{
    const kv::StoreItem store(kv::StoreId(12), u"Main St"_s, kv::StoreItemType::storeClient);
    EXPECT_EQ(store, kv::StoreItem(kv::StoreId(12), u"Main St"_s, kv::StoreItemType::storeClient));
    // The ids and names match, so the item type alone makes these two differ.
    EXPECT_NE(store, kv::StoreItem(kv::StoreId(12), u"Main St"_s, kv::StoreItemType::storeConsole));
    EXPECT_NE(store, kv::StoreItem(kv::StoreId(13), u"Main St"_s, kv::StoreItemType::storeClient));
    // Equal items must have equal hashes, or a hash container could hold both.
    EXPECT_EQ(qHash(store), qHash(kv::StoreItem(kv::StoreId(12), u"Main St"_s, kv::StoreItemType::storeClient)));

    const kv::ClientItem client(kv::StoreId(12), u"Main St"_s);
    EXPECT_EQ(client, kv::ClientItem(kv::StoreId(12), u"Main St"_s));
    EXPECT_NE(client, kv::ClientItem(kv::StoreId(12), u"Side St"_s));
    EXPECT_EQ(client.id(), kv::StoreId(12));
    EXPECT_EQ(client.name(), u"Main St"_s);

    // Three items go in and two stay: the second repeats the first, while Side St shares id 12 but
    // has another name and so remains separate.
    const QSet<kv::ClientItem> clients
        = {client, kv::ClientItem(kv::StoreId(12), u"Main St"_s), kv::ClientItem(kv::StoreId(12), u"Side St"_s)};
    EXPECT_EQ(clients.size(), 2);
    const QSet<kv::StoreItemType> types
        = {kv::StoreItemType::storeClient, kv::StoreItemType::storeConsole, kv::StoreItemType::storeClient};
    EXPECT_EQ(types.size(), 2);
}

} // namespace
