// A second process for the cache tests: writes or reads a cache file in the shared group folder.
//   write-value <file> <name>   saves one record through the cache
//   read <file>                 prints the first record's name, or "none"
//   churn <file> <times>        rewrites the file with a small and a large list in turn
#include "cachetestrecord.h"

#include "mobilecore/cache/localcache.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <vector>

using kv::test::CacheTestRecord;
using Records = std::vector<CacheTestRecord>;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    const QString &mode = args[1];
    kv::LocalCache<Records> cache(kv::StorageType::cache, args[2], 300);

    if (mode == QStringLiteral("write-value") && args.size() == 4) {
        cache.save(Records{{99, args[3], std::nullopt}});
        return 0;
    }
    if (mode == QStringLiteral("read")) {
        const auto value = cache.storedValue();
        const QByteArray out = value && !value->empty() ? value->front().name.toUtf8() : QByteArray("none");
        std::fwrite(out.constData(), 1, std::size_t(out.size()), stdout);
        return 0;
    }
    if (mode == QStringLiteral("churn") && args.size() == 4) {
        Records large;
        for (int i = 0; i < 3000; ++i)
            large.push_back(
                {i, QStringLiteral("employee %1").arg(i), QStringLiteral("a note long enough to take time")});
        const QByteArray largeBody = kv::json::encode(large);
        const QByteArray smallBody = kv::json::encode(Records{{1, QStringLiteral("small"), std::nullopt}});
        const int times = args[3].toInt();
        for (int i = 0; i < times; ++i)
            cache.save(i % 2 ? smallBody : largeBody);
        return 0;
    }
    return 2;
}
