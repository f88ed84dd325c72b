// Replays the offline queue of a file against a server until the queue is empty, then exits; the kill
// test kills it around the server's answers: crashreplayer <file> <server> <token>.

#include "networktestsupport.h"
#include "offline/appsynchronizer.h"
#include "offline/appsynchronizerenvironment.h"
#include "offlinetestsupport.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>

#include <cstdio>
#include <exception>

namespace {

// Each run's clock is an hour past the last, so a row kept after a failed send is due again at once.
class AdvancingReplayEnvironment final : public kv::AppSynchronizerEnvironment {
public:
    [[nodiscard]] QDateTime clock() const override
    {
        return QDateTime::currentDateTimeUtc().addSecs(3600LL * ++m_hours);
    }
    void logoutRequested() override {}

private:
    mutable int m_hours = 0;
};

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
    const auto synchronizer
        = std::make_shared<kv::AppSynchronizer>(std::move(settings), std::make_shared<AdvancingReplayEnvironment>());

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
