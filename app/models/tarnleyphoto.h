#pragma once

#include "models/kvdto.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace kv::older {

/** A photo of a to-do, a task list or a follow-up: on the server, or taken on the device and not sent yet. */
class TarnleyPhotoDTO : public KVDTO {
public:
    /** One photo per attachment object of the list, in order. */
    [[nodiscard]] static std::vector<TarnleyPhotoDTO> buildObjectsWithArray(const JSONArray &array);

    /** The server's id; 0 while the photo is only on the device. */
    std::int64_t photoId = 0;
    /** The attachment key the download address is asked for. */
    std::optional<QString> key;
    std::optional<QString> fileType;
    /** Milliseconds since 1970 ("userTimestamp"). */
    std::uint64_t timestamp = 0;
    /** The local file of a photo taken on the device. */
    std::optional<QString> fileURL;
    /** The download address. */
    std::optional<QString> URL;

    bool operator==(const TarnleyPhotoDTO &) const = default;

protected:
    /** Reads one attachment object: "id", "attachmentKey", "fileType" and "userTimestamp". */
    void processJSONDictionary(const JSONObject &dictionary) override;
};

} // namespace kv::older
