// The library's download road against the loopback server: the document's address, the download into the
// library folder, and what is refused: a file: address, an error page, a namesake's file.
#include "library/libraryservice.h"

#include "mobilecore/network/networkenvironment.h"
#include "testserver/routes/demoroutes.h"
#include "testserver/routes/routes.h"
#include "testserver/testserver.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QNetworkAccessManager>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

class LibraryDownloads : public testing::Test {
protected:
    void SetUp() override
    {
        testserver::registerDefaultRoutes(server);
        testserver::registerDemoRoutes(server);
        ASSERT_TRUE(server.listen());
        ASSERT_TRUE(folder.isValid());
    }

    [[nodiscard]] LibraryService service()
    {
        NetworkEnvironment network(&manager, nullptr);
        return LibraryService(network, {}, QDir(folder.filePath(u"Documents/Library"_s)));
    }

    [[nodiscard]] QUrl file(const QString &id, const QString &key) const
    {
        return QUrl(server.baseUrl().toString() + u"/kv/rest/demo/library-files/"_s + id + u"?key="_s + key);
    }

    /** Whether the download failed; it may fail before it waits for anything. */
    [[nodiscard]] static bool fails(QCoro::Task<QString> task)
    {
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
        EXPECT_TRUE(QTest::qWaitFor([&] { return failed->has_value(); }, 20000));
        return failed->value_or(false);
    }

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
    const QString path = QCoro::waitFor(
        library.downloadFile(8102, u"../Food safety handbook"_s, file(u"8102"_s, u"k-8102"_s), MimeType::pdf));
    EXPECT_EQ(QFileInfo(path).dir().absolutePath(), QDir(folder.filePath(u"Documents/Library"_s)).absolutePath());
    EXPECT_EQ(QFileInfo(path).fileName(), u"_Food safety handbook.pdf"_s);
    EXPECT_TRUE(read(path).startsWith("%PDF"));

    // Another document of the same name gets a file of its own; the same document replaces its own.
    const QString other = QCoro::waitFor(
        library.downloadFile(8103, u"../Food safety handbook"_s, file(u"8103"_s, u"k-8103"_s), MimeType::pdf));
    EXPECT_NE(other, path);
    EXPECT_TRUE(read(path).startsWith("%PDF")) << "the first file is untouched";
    const QString again = QCoro::waitFor(
        library.downloadFile(8102, u"../Food safety handbook"_s, file(u"8102"_s, u"k-8102"_s), MimeType::pdf));
    EXPECT_EQ(again, path);

    library.removeTemporaryDirectory();
    EXPECT_FALSE(QFileInfo::exists(path));
    library.removeTemporaryDirectory();
}

TEST_F(LibraryDownloads, RefusesOtherSchemesAndErrorPages)
{
    LibraryService library = service();
    QTemporaryDir outside;
    QFile secret(outside.filePath(u"secret.txt"_s));
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write("secret");
    secret.close();
    EXPECT_TRUE(
        fails(library.downloadFile(1, u"Secret"_s, QUrl::fromLocalFile(secret.fileName()), MimeType::plainText)));
    EXPECT_TRUE(fails(library.downloadFile(8102, u"Handbook"_s, file(u"8102"_s, u"wrong-key"_s), MimeType::pdf)))
        << "a 404 page is no document";
    const QDir libraryFolder(folder.filePath(u"Documents/Library"_s));
    EXPECT_TRUE(libraryFolder.entryList(QDir::Files).isEmpty()) << "nothing was stored";
}

} // namespace
} // namespace kv
