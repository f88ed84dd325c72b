/*
 * Maps a library document to and from JSON through one static field table. The id, the name and
 * the editable flag are declared required, the rest tolerant. The creation date passes through a
 * codec local to this code.
 */
#include "dto/library/librarydocumentdto.h"

#include "dto/account/accountcoding.h"

namespace kv {

namespace {

// Milliseconds since 1970 as a JSON number; a number sent as text is not read.
struct MillisecondsCodec {
    // The number is read as a double, whereas writing hands the value to the account code's
    // whole-number codec.
    static Instant decode(const json::Value &v, json::Decoder &d) { return Instant::fromMilliseconds(d.readDouble(v)); }
    static void encode(const Instant &v, json::Writer &w) { accountcoding::WholeNumberCodec::encode(v.toUDate(), w); }
    static void describe(const Instant &v, QString &out, bool nested)
    {
        // Just the wire form is special; the description is that of a plain Instant.
        json::Codec<Instant>::describe(v, out, nested);
    }
};

} // namespace

const json::Fields<LibraryDocumentDTO> &LibraryDocumentDTO::jsonFields()
{
    using T = LibraryDocumentDTO;
    // Naming the codec here overrides the default one for the date.
    static const json::Fields<T> fields("LibraryDocumentDTO",
        {
            json::required("id", &T::id),
            json::required("name", &T::name),
            json::tolerant("fileType", &T::fileType),
            json::tolerant("key", &T::key),
            json::tolerant("userId", &T::userId),
            json::tolerant("categoryId", &T::categoryId),
            json::tolerant("companyId", &T::companyId),
            json::tolerant("categoryName", &T::categoryName),
            json::tolerant<MillisecondsCodec>("dateCreated", &T::dateCreated),
            json::required("editable", &T::editable),
        });
    return fields;
}

} // namespace kv
