#include "kvqtlmodelhelper.h"

#include "kvqtlmodel.h"

#include "mobilecore/async/cancellationerror.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFileInfo>

#include <exception>
#include <vector>

namespace kv {

std::optional<QString> KVQTLModelHelper::attachmentFileName(const older::TarnleyAttachmentDTO &attachment)
{
    QString base = attachment.name.value_or(QString());
    // Only the last part of a path: a name never reaches another folder.
    base = base.section(QLatin1Char('/'), -1).section(QLatin1Char('\\'), -1);
    QString cleaned;
    for (const QChar c : base)
        if (c.isPrint() && c != u':' && c != u'*' && c != u'?' && c != u'"' && c != u'<' && c != u'>' && c != u'|')
            cleaned += c;
    cleaned = cleaned.trimmed();
    while (cleaned.startsWith(QLatin1Char('.')))
        cleaned.remove(0, 1);
    if (!cleaned.isEmpty())
        return cleaned;
    if (attachment.attachmentId)
        return QStringLiteral("attachment-%1").arg(*attachment.attachmentId);
    return std::nullopt;
}

std::optional<QString> KVQTLModelHelper::destinationPath(
    const QString &folder, const older::TarnleyAttachmentDTO &attachment)
{
    const auto name = attachmentFileName(attachment);
    if (!name || folder.isEmpty())
        return std::nullopt;
    const QString root = QDir::cleanPath(QDir(folder).absolutePath());
    const QString path = QDir::cleanPath(root + QLatin1Char('/') + *name);
    if (QFileInfo(path).absolutePath() != root)
        return std::nullopt;
    return path;
}

bool KVQTLModelHelper::isDownloadableUrl(const QString &url)
{
    const QUrl address(url, QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    return address.isValid() && (scheme == u"http" || scheme == u"https") && !address.host().isEmpty();
}

bool KVQTLModelHelper::sendsSessionHeaders(const QUrl &url, const QUrl &serverOrigin)
{
    return url.scheme().compare(serverOrigin.scheme(), Qt::CaseInsensitive) == 0
        && url.host().compare(serverOrigin.host(), Qt::CaseInsensitive) == 0
        && url.port(url.scheme() == u"https" ? 443 : 80)
        == serverOrigin.port(serverOrigin.scheme() == u"https" ? 443 : 80);
}

QString KVQTLModelHelper::photoName(bool camera, const QDateTime &captured, const QStringList &taken)
{
    // The capture time in a form a file name can hold everywhere.
    const QString stamp = captured.toString(QStringLiteral("yyyyMMdd_HHmmss"));
    const QString prefix = camera ? QStringLiteral("CAMERA_") : QStringLiteral("IMAGE_");
    QString name = prefix + stamp + QStringLiteral(".jpg");
    for (int n = 2; taken.contains(name); ++n)
        name = prefix + stamp + QStringLiteral("-%1.jpg").arg(n);
    return name;
}

QCoro::Task<void> KVQTLModelHelper::batchAttachmentsDeletion(
    std::shared_ptr<KVQTLModel> model, StoreLogItem entry, older::ReplyEntryDTO reply)
{
    if (reply.attachments.empty())
        co_return;
    std::vector<QCoro::Task<void>> deletions;
    deletions.reserve(reply.attachments.size());
    for (const auto &attachment : reply.attachments)
        deletions.push_back(model->deleteAttachment(attachment, entry));
    std::exception_ptr first;
    for (auto &deletion : deletions) {
        try {
            auto pending = std::move(deletion);
            co_await std::move(pending);
        } catch (const CancellationError &) {
            throw;
        } catch (...) {
            if (!first)
                first = std::current_exception();
        }
    }
    if (first)
        std::rethrow_exception(first);
}

QCoro::Task<void> KVQTLModelHelper::deleteReplyWithAttachments(
    std::shared_ptr<KVQTLModel> model, StoreLogItem entry, older::ReplyEntryDTO reply)
{
    auto attachments = batchAttachmentsDeletion(model, entry, reply);
    co_await std::move(attachments);
    auto deletion = model->deleteReply(std::move(entry), std::move(reply));
    co_await std::move(deletion);
}

} // namespace kv
