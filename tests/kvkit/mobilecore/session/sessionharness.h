#pragma once

// A signed-out session wired to the loopback server: a network environment of its own (one network
// manager, shared request data pointing at the server, a hand-driven network path), an in-memory
// keychain, a shared defaults suite in a temporary folder and a device clock that tests can move
// forward. Used by the kit's and the app's session tests.

#include "awaittask.h"
#include "kvkit/foundation/erroras.h"
#include "dto/account/authenticateddto.h"
#include "dto/account/clientinfodto.h"
#include "dto/account/idmconfigdto.h"
#include "foundation/deviceenvironment.h"
#include "mobilecore/network/kvbasicerror.h"
#include "mobilecore/session/authcachelayer.h"
#include "mobilecore/session/authcacheservice.h"
#include "mobilecore/session/customlogproxydelegate.h"
#include "mobilecore/session/inmemorykeychainbackend.h"
#include "mobilecore/session/keychaingateway.h"
#include "mobilecore/session/kvauthdelegate.h"
#include "mobilecore/session/shareddata.h"
#include "mobilecore/util/defaultsstore.h"
#include "mobilecore/util/userdefaults.h"
#include "reachability/manualpathsource.h"
#include "reachability/reachabilitybridge.h"
#include "support/testenv.h"
#include "testserver/routes/authdirectory.h"
#include "testserver/routes/routes.h"
#include "testserver/testserver.h"

#include <QDir>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

namespace kv::test {

/** Runs the event loop until `done` holds or the time is up; returns whether it holds. */
inline bool spinUntil(const std::function<bool()> &done, std::chrono::milliseconds timeout = std::chrono::seconds(15))
{
    QEventLoop loop;
    QTimer tick;
    tick.setInterval(2);
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    QTimer::singleShot(timeout, &loop, &QEventLoop::quit);
    if (done())
        return true;
    tick.start();
    loop.exec();
    return done();
}

/** Runs the event loop for a while (lets queued work and late answers through). */
inline void spinFor(std::chrono::milliseconds time)
{
    QEventLoop loop;
    QTimer::singleShot(time, &loop, &QEventLoop::quit);
    loop.exec();
}

/** The numeric code of a KVBasicError; -1 for any other error. */
inline int errorCodeOf(const std::exception_ptr &error)
{
    const auto basic = errorAs<KVBasicError>(error);
    return basic ? basic->errorCode() : -1;
}

inline std::optional<KVBasicError> basicErrorOf(const std::exception_ptr &error)
{
    return errorAs<KVBasicError>(error);
}

/** Records what the session tells its delegate and its log delegate. */
class RecordingAuthDelegate final : public KVAuthDelegate, public CustomLogProxyDelegate {
public:
    void didFailedRefreshAuthTokenWithErr(std::exception_ptr error) override { refreshFailures.push_back(error); }
    BackgroundTaskId shouldStartBackgroundTaskWithName(const QString &name, BackgroundTaskId) override
    {
        backgroundTaskNames.push_back(name);
        return ++lastTask;
    }
    BackgroundTaskId shouldFinishBackroundTaskWithBackgroundId(BackgroundTaskId id) override
    {
        finishedTasks.push_back(id);
        return invalidBackgroundTask;
    }
    void didSuccessLoginWithUsername(const QString &username, const QString &, std::optional<double> clientId) override
    {
        logins.push_back({username, clientId});
    }
    void logCustomEventWithName(const QString &, const std::optional<QMap<QString, QString>> &) override {}
    void logLoginWithMethod(
        const QString &method, bool success, const std::optional<QMap<QString, QString>> &attributes) override
    {
        loginLogs.push_back({method, success, attributes.value_or(QMap<QString, QString>())});
    }

    struct Login {
        QString username;
        std::optional<double> clientId;
    };
    struct LoginLog {
        QString method;
        bool success;
        QMap<QString, QString> attributes;
    };
    std::vector<std::exception_ptr> refreshFailures;
    std::vector<QString> backgroundTaskNames;
    std::vector<BackgroundTaskId> finishedTasks;
    std::vector<Login> logins;
    std::vector<LoginLog> loginLogs;
    BackgroundTaskId lastTask = 0;
};

struct LoginOutcome {
    bool success = false;
    std::exception_ptr error;
    std::optional<QString> token;
    std::shared_ptr<const IdmConfigDTO> idm;
};

class SessionHarness {
public:
    SessionHarness() : m_environment(clockEnvironment(m_clockOffset))
    {
        static int harnesses = 0;
        m_groupDir = makeTempDir(QStringLiteral("group-%1").arg(++harnesses));
        qputenv("KELVARO_GROUP_DIR", m_groupDir.toUtf8());
        KeychainGateway::setHostedAppBundleId(QStringLiteral("com.kelvaro.kelvaro"));
        UserDefaults::standard().clear();

        testserver::registerAuthRoutes(server);
        testserver::registerClientRoutes(server);
        testserver::registerEmployeeRoutes(server);
        if (!server.listen())
            throw std::runtime_error("the test server does not listen");
        directory = testserver::AuthDirectory::of(server);

        *serverOverride = server.baseUrl().toString();
        sharedData = std::make_shared<SharedData>(sharedDataEnvironment(serverOverride));
        network = NetworkEnvironment{&manager, sharedData, &reachability};
        reachability.startMonitoring();

        sharedDefaults = std::make_unique<DefaultsStore>(QDir(m_groupDir).filePath(QStringLiteral("shared.ini")));
        backend = std::make_shared<InMemoryKeychainBackend>();
        gateway = std::make_shared<KeychainGateway>(backend);
        gateway->setDefaults(sharedDefaults.get());
        session = makeSession();
    }

    ~SessionHarness()
    {
        setOnline(true);
        // Requests still under way (a push-locale update after a login) end before their manager goes.
        spinUntil([this] { return manager.findChildren<QNetworkReply *>().isEmpty(); }, std::chrono::seconds(5));
    }

    /** A new session over the same keychain, as a restart or an extension would make it. */
    std::shared_ptr<AuthCacheLayer> makeSession()
    {
        auto made = std::make_shared<AuthCacheLayer>(
            std::make_shared<AuthCacheService>(network), gateway, network, sharedData);
        made->setDelegate(delegate);
        made->setLogDelegate(delegate);
        return made;
    }

    void setOnline(bool online)
    {
        path->setPath({online ? NetworkPath::Status::satisfied : NetworkPath::Status::unsatisfied, false, false});
    }

    /** Moves the device clock; the server's clock stays. */
    void advanceClock(std::chrono::seconds by) { m_clockOffset->fetch_add(double(by.count())); }

    LoginOutcome login(const QString &username, const QString &password, std::optional<double> clientId = std::nullopt)
    {
        return awaitLogin([&](AuthCacheLayer::LoginCompletion done) {
            session->authorize(username, password, clientId, std::move(done));
        });
    }

    LoginOutcome awaitLogin(const std::function<void(AuthCacheLayer::LoginCompletion)> &start)
    {
        auto outcome = std::make_shared<std::optional<LoginOutcome>>();
        start([outcome](bool success, std::exception_ptr error, std::optional<QString> token,
                  std::shared_ptr<const IdmConfigDTO> idm) {
            *outcome = LoginOutcome{success, error, token, idm};
        });
        if (!spinUntil([outcome] { return outcome->has_value(); }))
            throw std::runtime_error("the login did not complete");
        return **outcome;
    }

    HttpHeaders headers() { return await(session->apiHeaders()); }

    qsizetype requestsTo(const QString &path) const
    {
        qsizetype n = 0;
        for (const auto &request : server.requests())
            if (request.path == path)
                ++n;
        return n;
    }

    testserver::TestServer server;
    testserver::AuthDirectory *directory = nullptr;
    /** The standard defaults' server override as the shared request data reads it; the loopback server's address. */
    std::shared_ptr<QString> serverOverride = std::make_shared<QString>();
    std::shared_ptr<SharedData> sharedData;
    ManualPathSource *path = new ManualPathSource; // owned by the bridge
    ReachabilityBridge reachability{std::unique_ptr<NetworkPathSource>(path)};
    QNetworkAccessManager manager;
    NetworkEnvironment network;
    std::unique_ptr<DefaultsStore> sharedDefaults;
    std::shared_ptr<InMemoryKeychainBackend> backend;
    std::shared_ptr<KeychainGateway> gateway;
    std::shared_ptr<RecordingAuthDelegate> delegate = std::make_shared<RecordingAuthDelegate>();
    std::shared_ptr<AuthCacheLayer> session;

    /** The shared request data of an edition build talking to `address`. */
    static SharedData::Environment sharedDataEnvironment(QString address)
    {
        return sharedDataEnvironment(std::make_shared<QString>(std::move(address)));
    }

    /** The same, following `address` as a test changes it. */
    static SharedData::Environment sharedDataEnvironment(std::shared_ptr<QString> address)
    {
        MainBundleInfo bundle{QStringLiteral("com.kelvaro.kelvaro"), QStringLiteral("7.4.1"), false, std::nullopt};
        SharedData::Environment env{std::move(bundle), [address] { return *address; },
            [] { return std::optional<QString>(); }, QStringLiteral("x86_64"), QStringLiteral("12"), std::nullopt, {}};
        return env;
    }

private:
    static DeviceEnvironment clockEnvironment(const std::shared_ptr<std::atomic<double>> &offset)
    {
        DeviceEnvironment env = DeviceEnvironment::system();
        // Moved on from the clock in force, so that a moment a test pins for the device and the server together
        // holds here too.
        env.clock
            = [offset, inForce = DeviceEnvironment::current()] { return inForce->now().addingSeconds(offset->load()); };
        return env;
    }

    std::shared_ptr<std::atomic<double>> m_clockOffset = std::make_shared<std::atomic<double>>(0);
    ScopedDeviceEnvironment m_environment;
    QString m_groupDir;
};

} // namespace kv::test
