#pragma once

#include "services/kvwebservice.h"

#include <QCoro/QCoroFwd>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace kv {

/** The message folders. */
enum class MessageFolder : unsigned {
    inbox = 0,
    sent = 1,
    trash = 2,
};

/** Status codes the callers set on messages. */
namespace MessageStatus {
/** A message that has been opened. */
inline constexpr int opened = 3001;
/** Messages deleted together. */
inline constexpr int deleted = 3002;
} // namespace MessageStatus

/**
 * The client of the in-app messages between coworkers, "/kv/rest/message/": a folder page by page with an
 * optional search, one message, status changes, deletion and sending. Made per call; every call answers
 * the raw answer (an XML envelope or message list) and the caller judges it. Without a token nothing is
 * sent and the answer holds error 19.
 */
class KVMessagingService : public KVWebService {
public:
    explicit KVMessagingService(KVWebServiceContext context);

    /**
     * GET "getmessages/<folder>/<time stamp>/<search>/<page size>". The first page has the time stamp 0,
     * a later one the time of the last message held. Without a search term the segment is "(null)"; an
     * empty term leaves it empty; a term is always one segment, "/" included.
     */
    [[nodiscard]] QCoro::Task<RawAnswer> getMessageFolder(
        MessageFolder folder, std::int64_t lastTimeStamp, std::optional<QString> searchTerm, int maxReturns) const;
    /** GET "getsingle/<id>/": the message with its body. */
    [[nodiscard]] QCoro::Task<RawAnswer> getSingleMessage(QString messageId) const;
    /** GET "status/<id>/<status>" (no trailing slash). */
    [[nodiscard]] QCoro::Task<RawAnswer> statusMessage(QString messageId, int status) const;
    /** GET "changestatusofmessages/<ids joined with ','>/<status>/". */
    [[nodiscard]] QCoro::Task<RawAnswer> changeStatusOfMessages(QStringList messageIds, int status) const;
    /** GET "delete/<id>/". */
    [[nodiscard]] QCoro::Task<RawAnswer> deleteMessage(QString messageId) const;
    /**
     * POST the form recips, subject, body, type (the priority) and, for a reply only, replyTo to
     * "sendMessage/".
     */
    [[nodiscard]] QCoro::Task<RawAnswer> sendMessageTo(
        QStringList recipientIds, QString subject, QString body, int priority, std::optional<QString> replyTo) const;

    /** The search segment of a folder page. */
    [[nodiscard]] static QString searchSegment(const std::optional<QString> &searchTerm);

    static inline const QString basePath = QStringLiteral("/kv/rest/message/");
};

} // namespace kv
