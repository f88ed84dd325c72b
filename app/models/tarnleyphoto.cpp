/*
 * Reads photos from the server's attachment objects, one photo for each array element.
 */
#include "models/tarnleyphoto.h"

namespace kv::older {

std::vector<TarnleyPhotoDTO> TarnleyPhotoDTO::buildObjectsWithArray(const JSONArray &array)
{
    std::vector<TarnleyPhotoDTO> photos;
    photos.reserve(array.size());
    for (const JSONValue &element : array) {
        TarnleyPhotoDTO photo;
        photo.initWithDictionary(element);
        photos.push_back(std::move(photo));
    }
    return photos;
}

void TarnleyPhotoDTO::processJSONDictionary(const JSONObject &d)
{
    // Only the server's four fields are set here; fileURL and URL keep what they had, so a local
    // file survives a new read.
    photoId = processInteger(d.find(QStringLiteral("id")), 0);
    key = processString(d.find(QStringLiteral("attachmentKey")));
    fileType = processString(d.find(QStringLiteral("fileType")));
    timestamp = processUnsignedInteger(d.find(QStringLiteral("userTimestamp")), 0);
}

} // namespace kv::older
