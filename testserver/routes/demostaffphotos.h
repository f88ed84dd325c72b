#pragma once

#include <QString>

#include <optional>

namespace kv::testserver {

class TestServer;

/**
 * The demo store's photos of its people: a few of them have one (fixtures/demo/photos/<id>.png), served
 * to requests that name a demo account's client pod, as the server knows the client for pictures.
 */
void registerDemoStaffPhotos(TestServer &server);

/** The server path of the person's photo (under "/kv"), as the contact book and messages name it; none without. */
[[nodiscard]] std::optional<QString> demoStaffPhotoPath(qint64 personId);

} // namespace kv::testserver
