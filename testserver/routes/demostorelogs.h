#pragma once

#include "testserver/request.h"
#include "testserver/response.h"

#include <QString>

#include <optional>

namespace kv::testserver {

class AuthDirectory;
class TestServer;

/** The store-log calls the demo store answers from its kept journals. */
enum class StoreLogDemoCall {
    range,
    entry,
    create,
    update,
    remove,
    search,
    reply,
    markAsRead,
    updateReply,
    removeReply,
    upload,
    deleteAttachment,
    /** An attachment's file, by the key its address carries (no session: the address is the right). */
    attachmentFile,
};

/**
 * The demo store's daily log and staff journal: entries of the last days with replies, a photo and read
 * marks of the demo users, kept in the server's DemoState so writes show after a reload. Each user gets
 * the read state of the entries as he has read them. Part of registerDemoRoutes.
 */
void registerDemoStoreLogs(TestServer &server);

/**
 * The demo store's answer to a store-log call of `journal` ("dailylog" or "staffjournal"); none when the
 * server keeps no demo journals (the fixture answers then). Only an entry's author changes or deletes it.
 */
[[nodiscard]] std::optional<Response> demoStoreLogAnswer(TestServer &server, const AuthDirectory &directory,
    const QString &journal, StoreLogDemoCall call, const Request &request);

} // namespace kv::testserver
