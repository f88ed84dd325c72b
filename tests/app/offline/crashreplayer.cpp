// Replays the offline queue of a file against a server until the queue is empty, then exits; the kill
// test kills it around the server's answers: crashreplayer <file> <server> <token>.

#include "networktestsupport.h"
#include "offline/appsynchronizer.h"
#include "offlinetestsupport.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>

#include <cstdio>
#include <exception>

namespace {

int replayQueue(char **argv)
{
    const QString server = QString::fromLocal8Bit(argv[2]);
    auto store = std::make_shared<kv::RequestQueueStore>(QString::fromLocal8Bit(argv[1]));
    auto session = std::make_shared<kv::test::RecordingSession>();
    session->headers = {{QStringLiteral("Authorization"), QString::fromLocal8Bit(argv[3])}};
    QNetworkAccessManager manager;

    kv::AppSynchronizer::Settings settings;
    settings.environment = kv::NetworkEnvironment(&manager, nullptr);
    settings.session = session;
    settings.store = store;
    settings.filter = kv::offlinetest::taskListFilter(server);
    settings.daysToKeepRequest = 0;
    // Each run's clock is an hour past the last, so a row kept after a failed send is due again at once.
    auto hours = std::make_shared<int>(0);
    settings.clock = [hours] { return QDateTime::currentDateTimeUtc().addSecs(3600LL * ++*hours); };
    const auto synchronizer = std::make_shared<kv::AppSynchronizer>(std::move(settings));

    for (int run = 0; run < 1000 && store->count(kv::offlinetest::taskListFilter(server)) > 0; ++run)
        (void)kv::test::await(kv::AppSynchronizer::run(synchronizer));
    return store->count(kv::offlinetest::taskListFilter(server)) == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 4)
        return 2;
    try {
        return replayQueue(argv);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "replay failed: %s\n", error.what());
        return 3;
    }
}
