#pragma once

#include "libraryitems.h"

#include <QCoro/QCoroFwd>
#include <QDir>
#include <QString>
#include <QUrl>

#include <cstdint>
#include <memory>

namespace kv {

class AuthSession;
struct NetworkEnvironment;

/**
 * The file name a downloaded document gets inside the library folder: the document's name as one plain name
 * (no folder steps: separators and the names "." and ".." do not act), with the type's extension when the
 * name has none.
 */
[[nodiscard]] QString libraryFileName(const QString &name, MimeType type);

/** The network and file work behind opening a library document. */
class LibraryServiceProtocol {
public:
    virtual ~LibraryServiceProtocol();

    /** The document's download address; throws the request's error, or the loading error for none. */
    [[nodiscard]] virtual QCoro::Task<QString> downloadAttachmentURL(QString documentID, QString key) = 0;
    /**
     * Downloads the document into the library folder and gives the stored file's path. Only http(s)
     * addresses are fetched, and only a successful answer is stored; a namesake of another document is
     * never overwritten.
     */
    [[nodiscard]] virtual QCoro::Task<QString> downloadFile(
        std::int64_t documentID, QString name, QUrl url, MimeType type)
        = 0;
    /** Removes the library folder with everything in it; throws when it cannot. */
    virtual void removeTemporaryDirectory() = 0;
};

class LibraryService final : public LibraryServiceProtocol {
public:
    LibraryService(const NetworkEnvironment &network, std::weak_ptr<AuthSession> authCache, QDir folder);
    ~LibraryService() override;

    [[nodiscard]] QCoro::Task<QString> downloadAttachmentURL(QString documentID, QString key) override;
    [[nodiscard]] QCoro::Task<QString> downloadFile(
        std::int64_t documentID, QString name, QUrl url, MimeType type) override;
    void removeTemporaryDirectory() override;

    /** What the service's waits hold. */
    struct Private;

private:
    std::shared_ptr<Private> d;
};

} // namespace kv
