// The library's download road against the loopback server: the document's address asked for over the signed-in
// session (an answer without one is the loading error), the download into the library folder, and what is
// refused: a file: address, an error page, a namesake's file.
#include "library/libraryservice.h"

#include "main/appgraph.h"

#include "foundation/localized.h"
#include "mobilecore/network/kvbasicerror.h"
#include "mobilecore/network/networkenvironment.h"
#include "mobilecore/session/authcachelayer.h"
#include "testserver/routes/demoroutes.h"
#include "testserver/routes/routes.h"
#include "testserver/testserver.h"

#include "app/support/launchedgraph.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

// Each test gets its own loopback server, network manager and temporary folder, so a stored file
// or a recorded request cannot leak from one test into the next. Tests build the service with
// service(), address a document with file(), and then either wait for the path with QCoro::waitFor
// or ask fails() whether the download threw.
class LibraryDownloads : public testing::Test {
protected:
    void SetUp() override
    {
        testserver::registerDefaultRoutes(server);
        testserver::registerDemoRoutes(server);
        // A fatal failure in SetUp skips the test body, so no test builds an address from a server
        // that is not listening.
        ASSERT_TRUE(server.listen());
        ASSERT_TRUE(folder.isValid());
    }

    // The second argument stays empty because these tests call downloadFile with a ready address
    // and need no signed-in session. The folder lies two levels below the temporary directory and
    // is not created here, so a successful download has to create it.
    [[nodiscard]] LibraryService service()
    {
        NetworkEnvironment network(&manager, nullptr);
        return LibraryService(network, {}, QDir(folder.filePath(u"Documents/Library"_s)));
    }

    // The parts are joined without percent-encoding, so id and key must already be fit for a URL:
    // 8102 and k-8102 give /kv/rest/demo/library-files/8102?key=k-8102 after the base address.
    [[nodiscard]] QUrl file(const QString &id, const QString &key) const
    {
        return QUrl(server.baseUrl().toString() + u"/kv/rest/demo/library-files/"_s + id + u"?key="_s + key);
    }

    /** Whether the download failed; it may fail before it waits for anything. */
    [[nodiscard]] static bool fails(QCoro::Task<QString> task)
    {
        // Empty means still running, false means a path came back, true means an exception came
        // out. The flag is shared because the coroutine may outlive this function when the wait
        // times out. For the same reason the lambda captures nothing and takes parameters: they
        // live in the coroutine's frame, while captures would die with the temporary lambda.
        auto failed = std::make_shared<std::optional<bool>>();
        (void)[](QCoro::Task<QString> pending, std::shared_ptr<std::optional<bool>> out)->QCoro::Task<void>
        {
            try {
                (void)co_await std::move(pending);
                *out = false;
            } catch (...) {
                *out = true;
            }
        }
        (std::move(task), failed);
        // Waiting runs the event loop, which the network reply needs. After 20 seconds the
        // expectation fails and the result is false, so a hung download does not count as a
        // refused one.
        EXPECT_TRUE(QTest::qWaitFor([&] { return failed->has_value(); }, 20000));
        return failed->value_or(false);
    }

    // A file that cannot be opened reads as empty, so a content check on a missing file fails as
    // an ordinary expectation.
    [[nodiscard]] static QByteArray read(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    testserver::TestServer server;
    QNetworkAccessManager manager;
    QTemporaryDir folder;
};

TEST_F(LibraryDownloads, StoresASuccessfulAnswerInsideTheLibraryFolder)
{
    LibraryService library = service();
    // waitFor rethrows what the task threw, so a failed download ends the test here instead of
    // yielding an empty path.
    const QString path = QCoro::waitFor(
        library.downloadFile(8102, u"../Food safety handbook"_s, file(u"8102"_s, u"k-8102"_s), MimeType::pdf));
    EXPECT_EQ(QFileInfo(path).dir().absolutePath(), QDir(folder.filePath(u"Documents/Library"_s)).absolutePath());
    // The leading dots are dropped, the slash becomes an underscore and the type adds its
    // extension: "../Food safety handbook" becomes "_Food safety handbook.pdf".
    EXPECT_EQ(QFileInfo(path).fileName(), u"_Food safety handbook.pdf"_s);
    EXPECT_TRUE(read(path).startsWith("%PDF"));

    // Another document of the same name gets a file of its own; the same document replaces its own.
    const QString other = QCoro::waitFor(
        library.downloadFile(8103, u"../Food safety handbook"_s, file(u"8103"_s, u"k-8103"_s), MimeType::pdf));
    EXPECT_NE(other, path);
    EXPECT_TRUE(read(path).startsWith("%PDF")) << "the first file is untouched";
    const QString again = QCoro::waitFor(
        library.downloadFile(8102, u"../Food safety handbook"_s, file(u"8102"_s, u"k-8102"_s), MimeType::pdf));
    // By now both names are taken. A scheme that merely picks the next free name would give a
    // third path here.
    EXPECT_EQ(again, path);

    library.removeTemporaryDirectory();
    EXPECT_FALSE(QFileInfo::exists(path));
    // The second call finds the stored file already gone and must still return normally.
    library.removeTemporaryDirectory();
}

TEST_F(LibraryDownloads, RefusesOtherSchemesAndErrorPages)
{
    LibraryService library = service();
    QTemporaryDir outside;
    // The file exists and is readable, so the refusal cannot be put down to a missing file.
    QFile secret(outside.filePath(u"secret.txt"_s));
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write("secret");
    secret.close();
    EXPECT_TRUE(
        fails(library.downloadFile(1, u"Secret"_s, QUrl::fromLocalFile(secret.fileName()), MimeType::plainText)));
    // Id and route are right and just the key is wrong, so the server sends a complete answer with
    // a body. Having received bytes is therefore not enough to store them.
    EXPECT_TRUE(fails(library.downloadFile(8102, u"Handbook"_s, file(u"8102"_s, u"wrong-key"_s), MimeType::pdf)))
        << "a 404 page is no document";
    // Listing a folder that does not exist also gives an empty list, so this holds whether or not
    // the refused downloads created it.
    const QDir libraryFolder(folder.filePath(u"Documents/Library"_s));
    EXPECT_TRUE(libraryFolder.entryList(QDir::Files).isEmpty()) << "nothing was stored";
}

struct LibraryAddressCase {
    const char *name;
    QJsonObject answer;
    /** The address given; none for the loading error. */
    std::optional<QString> address;
};

class LibraryAddressAnswers : public testing::TestWithParam<LibraryAddressCase> {
protected:
    // The order matters: the server must be listening before the app is launched against it, and
    // signing in needs the launched app.
    void SetUp() override
    {
        testserver::registerDefaultRoutes(server);
        testserver::registerDemoRoutes(server);
        ASSERT_TRUE(server.listen());
        ASSERT_TRUE(app.launch(server, u"library-http"_s));
        ASSERT_TRUE(app.signIn(u"eric.employee"_s, u"Harbour-Demo-2"_s));
    }

    // Runs even when SetUp failed part way, and before the members are destroyed, so the app shuts
    // down while the server still exists.
    void TearDown() override { app.shutDown(); }

    testserver::TestServer server;
    test::LaunchedGraph app;
    QTemporaryDir folder;
};

TEST_P(LibraryAddressAnswers, GiveTheAddressAsSentOrTheLoadingError)
{
    const LibraryAddressCase &c = GetParam();
    // The answer is copied into the handler, which stays with the server. Any other id or key gets
    // a 404, so swapped or altered arguments cannot produce the expected address.
    server.addRoute(
        testserver::Method::Get, u"/kv/rest/qtl/library/{id}/view"_s,
        [answer = c.answer](const testserver::Request &request) {
            if (request.param(u"id"_s) != u"8102"_s || request.queryValue(u"key") != u"k-8102"_s)
                return testserver::Response::error(404, u"NOT_FOUND"_s, u"No such document"_s);
            return testserver::Response::json(answer);
        },
        testserver::TestServer::Access::Protected);
    LibraryService library(app.graph->network(), app.graph->session(), QDir(folder.filePath(u"Documents/Library"_s)));

    // What the lookup ended with: the address, or the error it threw.
    struct Outcome {
        // Kept apart from the two results so that an exception of another type also ends the wait,
        // leaving both of them empty.
        bool ended = false;
        std::optional<QString> given;
        std::optional<KVBasicError> failure;
    };
    auto outcome = std::make_shared<Outcome>();
    (void)[](QCoro::Task<QString> lookup, std::shared_ptr<Outcome> out)->QCoro::Task<void>
    {
        try {
            out->given = co_await std::move(lookup);
        } catch (const KVBasicError &error) {
            out->failure = error;
        } catch (...) {
        }
        // Set last, so whoever sees it true finds the result already in place.
        out->ended = true;
    }
    (library.downloadAttachmentURL(u"8102"_s, u"k-8102"_s), outcome);
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcome->ended; }, 20000));
    const std::optional<QString> &given = outcome->given;
    const std::optional<KVBasicError> &failure = outcome->failure;
    // An optional holding an empty string differs from an empty optional, so the "empty" case
    // passes just when the lookup throws and not when it returns "".
    EXPECT_EQ(given, c.address);
    if (!c.address) {
        ASSERT_TRUE(failure) << "a KVBasicError, not another kind";
        EXPECT_EQ(failure->msg(), localized("ErrorMsgTimeoutTitle"));
        EXPECT_EQ(failure->title(), localized("Error"));
        EXPECT_FALSE(failure->statusCode()) << "the answer itself was a success";
    }
    // The server's record also holds the sign-in traffic, so the whole list is searched for one
    // fitting request. The header has to be present; its value is not compared.
    bool asked = false;
    for (const auto &request : server.requests())
        asked = asked
            || (request.path == u"/kv/rest/qtl/library/8102/view"_s && !request.header("Authorization").isEmpty());
    EXPECT_TRUE(asked) << "the address is asked for with the session";
}

INSTANTIATE_TEST_SUITE_P(Answers, LibraryAddressAnswers,
    testing::Values(LibraryAddressCase{"empty", QJsonObject{{u"value"_s, u""_s}}, std::nullopt},
        LibraryAddressCase{"absent", QJsonObject{}, std::nullopt},
        LibraryAddressCase{"null", QJsonObject{{u"value"_s, QJsonValue::Null}}, std::nullopt},
        LibraryAddressCase{
            "address", QJsonObject{{u"value"_s, u"https://files.example/d/8102"_s}}, u"https://files.example/d/8102"_s},
        // Given as sent: the caller makes the address of it.
        LibraryAddressCase{"untrimmed", QJsonObject{{u"value"_s, u" files "_s}}, u" files "_s}),
    [](const testing::TestParamInfo<LibraryAddressCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace kv
