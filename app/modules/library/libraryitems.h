#pragma once

#include "dto/library/librarydocumentdto.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace kv {

/** The file types the library knows; each fixes its MIME string, extension, row icon and whether it opens. */
enum class MimeType {
    image,
    png,
    jpeg,
    gif,
    pdf,
    firefoxPDF,
    plainText,
    docx,
    pptx,
    xlsx,
    msword,
    msexel,
    mspowerPoint,
    applePages,
    appleNumbers,
    appleKeyNotes,
    iWorkPages,
    iWorkNumbers,
    iWorkKeyNotes,
    unknown,
};

/** The exact, case-sensitive MIME string's type; anything else (or none) is unknown. */
[[nodiscard]] MimeType mimeTypeFromServer(const std::optional<QString> &rawValue);
/** The raw-value constructor: none for a string that is no type's. */
[[nodiscard]] std::optional<MimeType> mimeTypeFromRawValue(const QString &rawValue);
[[nodiscard]] QString mimeTypeRawValue(MimeType type);
/** "png", "jpg" or "pdf"; empty for every other type. */
[[nodiscard]] QString mimeTypePathExtension(MimeType type);
[[nodiscard]] QString mimeTypeThumbnailName(MimeType type);
/** The types the app offers to open. */
[[nodiscard]] bool mimeTypeIsAllowed(MimeType type);

/** One document as the list shows it. */
struct LibraryDocumentItem {
    std::int64_t id = 0;
    QString name;
    std::optional<QString> key;
    /** "M/d/yyyy h:mma" in the store's zone; empty without a date. */
    QString dateCreated;
    bool editable = false;
    MimeType fileType = MimeType::unknown;

    bool operator==(const LibraryDocumentItem &) const = default;
};

/** One category with its documents, sorted by name. */
struct LibraryCategoryItem {
    std::int64_t id = 0;
    QString name;
    std::vector<LibraryDocumentItem> documents;

    bool operator==(const LibraryCategoryItem &) const = default;
};

[[nodiscard]] LibraryDocumentItem libraryDocumentItem(const LibraryDocumentDTO &document, const QString &timeZoneName);

/**
 * The documents grouped by category (documents without one are left out), documents and categories sorted by
 * name in plain string order (case-sensitive, not locale-aware: "Doc 10" before "Doc 2"), equal names keeping
 * the server's order for documents and the category id's order for categories.
 */
[[nodiscard]] std::vector<LibraryCategoryItem> libraryCategories(
    const std::vector<LibraryDocumentDTO> &documents, const QString &timeZoneName);

/** The categories that hold a document whose name contains `search` (as typed), with only those documents. */
[[nodiscard]] std::vector<LibraryCategoryItem> libraryFiltered(
    const std::vector<LibraryCategoryItem> &categories, const QString &search);

} // namespace kv
