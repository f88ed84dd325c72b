/*
 * Fetches a document's address from the server, downloads the file behind it and stores it in the
 * library folder under a cleaned, unique name. The two steps are separate calls: the address from
 * the first is meant for the second. Both run as coroutines that share the service's state, and
 * they report failure by throwing, which reaches the caller where the task is awaited. Clearing
 * the folder also forgets which document owns which file.
 */
#include "libraryservice.h"

#include "dto/library/attachmenturldto.h"
#include "foundation/localized.h"
#include "mobilecore/network/guardedtransfer.h"
#include "mobilecore/network/httpstatus.h"
#include "mobilecore/network/kvbasicerror.h"
#include "mobilecore/network/networkenvironment.h"
#include "mobilecore/network/networkservice.h"
#include "mobilecore/network/targets/librarytarget.h"

#include <QCoro/QCoroTask>
#include <QFileInfo>
#include <QHash>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace kv {

LibraryServiceProtocol::~LibraryServiceProtocol() = default;

// "../../a.pdf" becomes ".._.._a.pdf" and then "_.._a.pdf"; "..." becomes "_". The type's
// extension is added only when the name has no suffix: a PDF named "Report" is stored as
// "Report.pdf", while "Q1.final" stays as it is.
QString libraryFileName(const QString &name, MimeType type)
{
    QString plain = name;
    // One plain name: nothing in it may lead out of the folder or into one below it.
    plain.replace(u'/', u'_').replace(u'\\', u'_').replace(QChar(0), u'_');
    // Nor may it be hidden, or be the folder itself or its parent.
    while (plain.startsWith(u'.'))
        plain.remove(0, 1);
    if (plain.isEmpty())
        plain = u"_"_s;
    const QString extension = mimeTypePathExtension(type);
    if (QFileInfo(plain).suffix().isEmpty() && !extension.isEmpty())
        plain += u'.' + extension;
    return plain;
}

struct LibraryService::Private {
    Private(const NetworkEnvironment &env, std::weak_ptr<AuthSession> session, const QDir &dir)
        : network(env, std::move(session)), manager(env.manager), folder(dir)
    {
    }

    NetworkService<LibraryTarget> network;
    QPointer<QNetworkAccessManager> manager;
    QDir folder;
    /** Which document each stored file belongs to: a namesake of another document gets a name of its own. */
    QHash<QString, std::int64_t> owners;

    // Tries "Menu.pdf", then "Menu (2).pdf", "Menu (3).pdf" and so on. A path is taken if this
    // document already owns it, so a repeated download replaces its own file, or if it has no
    // owner and does not exist. A file on disk without a recorded owner counts as occupied,
    // because its document is unknown.
    [[nodiscard]] QString destination(std::int64_t documentID, const QString &fileName)
    {
        const QFileInfo info(fileName);
        const QString base = info.completeBaseName();
        const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
        QString candidate = fileName;
        for (int n = 2;; ++n) {
            const QString path = folder.filePath(candidate);
            const auto owner = owners.constFind(path);
            if ((owner == owners.constEnd() && !QFileInfo::exists(path))
                || (owner != owners.constEnd() && *owner == documentID))
                return path;
            candidate = base + u" ("_s + QString::number(n) + u')' + suffix;
        }
    }
};

namespace {

[[noreturn]] void libraryFail(const char *messageKey, std::optional<int> status = std::nullopt)
{
    throw KVBasicError::genericError(localized(messageKey), localized("Error"), status);
}

// The shared state and the strings are taken by value so that they live in the coroutine's frame:
// the request can finish even if the service is destroyed meanwhile.
QCoro::Task<QString> libraryAddress(std::shared_ptr<LibraryService::Private> d, QString documentID, QString key)
{
    auto request = d->network.provider().asyncRequest<AttachmentURLDTO>(
        LibraryTarget::attachmentURL(std::move(documentID), std::move(key)));
    const AttachmentURLDTO answer = co_await std::move(request);
    if (!answer.value || answer.value->isEmpty())
        libraryFail("ErrorMsgTimeoutTitle");
    co_return *answer.value;
}

QCoro::Task<QString> libraryDownload(
    std::shared_ptr<LibraryService::Private> d, std::int64_t documentID, QString name, QUrl url, MimeType type)
{
    // Only the web's own schemes: a file: or other address is never read.
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != u"https"_s && scheme != u"http"_s) || url.host().isEmpty())
        libraryFail("FileCouldNotBeFound");
    // Done for each download, since removeTemporaryDirectory may have deleted the folder.
    if (!d->folder.mkpath(u"."_s))
        libraryFail("FileCouldNotBeFound");
    // A plain request: the session's headers never go to the document's address.
    auto transfer = guardedTransfer(d->manager, QNetworkRequest(url), "GET", {}, RedirectRule::sameOrigin);
    const TransferResult result = co_await std::move(transfer);
    if (!result.response) {
        if (result.error)
            throw *result.error;
        libraryFail("FileCouldNotBeFound");
    }
    // An error page is never kept as the document.
    if (!http::isSuccess(result.response->statusCode))
        libraryFail("FileCouldNotBeFound", result.response->statusCode);
    // The path is chosen after the transfer, and nothing suspends between here and the owner's
    // entry. Two downloads of namesakes on one thread therefore cannot pick the same path.
    const QString path = d->destination(documentID, libraryFileName(name, type));
    // QSaveFile replaces the target only on commit, so a failed or short write leaves an earlier
    // copy intact.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(result.response->data) != result.response->data.size()
        || !file.commit())
        libraryFail("FileCouldNotBeFound");
    // Recorded only after the commit, so a failed write claims no name.
    d->owners.insert(path, documentID);
    co_return path;
}

} // namespace

LibraryService::LibraryService(const NetworkEnvironment &network, std::weak_ptr<AuthSession> authCache, QDir folder)
    : d(std::make_shared<Private>(network, std::move(authCache), folder))
{
}

LibraryService::~LibraryService() = default;

QCoro::Task<QString> LibraryService::downloadAttachmentURL(QString documentID, QString key)
{
    return libraryAddress(d, std::move(documentID), std::move(key));
}

QCoro::Task<QString> LibraryService::downloadFile(std::int64_t documentID, QString name, QUrl url, MimeType type)
{
    return libraryDownload(d, documentID, std::move(name), std::move(url), type);
}

void LibraryService::removeTemporaryDirectory()
{
    // Owners go first: if the removal then fails, the files left behind count as occupied and
    // later downloads choose other names. A folder that does not exist is no error.
    d->owners.clear();
    if (d->folder.exists() && !QDir(d->folder).removeRecursively())
        throw KVBasicError::genericError(localized("FileCouldNotBeFound"), localized("Error"), std::nullopt);
}

} // namespace kv
