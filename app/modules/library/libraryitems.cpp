/*
 * Keeps what the library knows about file types in one table and turns the server's documents into
 * the grouped, sorted and searchable list. The type lookups read that table in two directions: by
 * MIME string through a linear search, and by enum value through direct indexing. A document's
 * type string passes through the first when its list item is built, and the resulting type answers
 * the later questions about extension, icon and opening. Grouping builds the list; filtering
 * copies from it and keeps its order.
 */
#include "libraryitems.h"

#include "dto/calendar/storeformatters.h"

#include <algorithm>
#include <array>
#include <map>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

// One type's fixed facts. The strings are read as Latin-1, so a new row must stay within that
// character set.
struct LibraryMimeRow {
    MimeType type;
    const char *raw;
    // Empty means that libraryFileName adds no extension to a stored file's name.
    const char *extension;
    const char *thumbnail;
    bool allowed;
};

// The rows must stand in the order of the MimeType enumerators, because libraryMimeRow uses the
// enum value as the index: MimeType::pdf is 4, so its row is the fifth. A new type needs its
// enumerator, its row at the same position and a larger array size; a missing row would be filled
// with null strings without a compile error.
constexpr std::array<LibraryMimeRow, 20> libraryMimeRows{{
    {MimeType::image, "image/", "", "ios7-icon-Photo-white", false},
    {MimeType::png, "image/png", "png", "ios7-icon-Photo-white", true},
    {MimeType::jpeg, "image/jpeg", "jpg", "ios7-icon-Photo-white", true},
    {MimeType::gif, "image/gif", "", "ios7-icon-Photo-white", true},
    {MimeType::pdf, "application/pdf", "pdf", "ios7-icon-pdf-white", true},
    {MimeType::firefoxPDF, "application/x-download", "", "ios7-icon-generic-white", true},
    {MimeType::plainText, "text/plain", "", "ios7-icon-txt-black", true},
    {MimeType::docx, "application/vnd.openxmlformats-officedocument.wordprocessingml.document", "",
        "ios7-icon-Word-white", true},
    {MimeType::pptx, "application/vnd.openxmlformats-officedocument.presentationml.presentation", "",
        "ios7-icon-PowerPoint-white", true},
    {MimeType::xlsx, "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet", "", "ios7-icon-excel-white",
        true},
    {MimeType::msword, "application/msword", "", "ios7-icon-Word-white", true},
    {MimeType::msexel, "application/vnd.ms-excel", "", "ios7-icon-excel-white", true},
    {MimeType::mspowerPoint, "application/vnd.ms-powerpoint", "", "ios7-icon-PowerPoint-white", true},
    {MimeType::applePages, "application/x-iwork-pages-sffpages", "", "ios7-icon-Paper-white", true},
    {MimeType::appleNumbers, "application/x-iwork-numbers-sffnumbers", "", "ios7-icon-Numbers-white", true},
    {MimeType::appleKeyNotes, "application/x-iwork-keynote-sffkey", "", "ios7-icon-Keynote-white", true},
    {MimeType::iWorkPages, "application/vnd.apple.pages", "", "ios7-icon-Paper-white", false},
    {MimeType::iWorkNumbers, "application/vnd.apple.numbers", "", "ios7-icon-Numbers-white", false},
    {MimeType::iWorkKeyNotes, "application/vnd.apple.keynote", "", "ios7-icon-Keynote-white", false},
    {MimeType::unknown, "unknown", "", "ios7-icon-generic-white", false},
}};

// The index is not range-checked, so the value must be a declared enumerator.
const LibraryMimeRow &libraryMimeRow(MimeType type)
{
    return libraryMimeRows[std::size_t(type)];
}

// Plain string order: UTF-16 code units, case-sensitive, no locale.
bool libraryNameLess(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseSensitive) < 0;
}

} // namespace

// The whole string must match: "image/" finds the image row, but "image/webp" finds none and is
// not taken as a kind of "image/". The string "unknown" has a row too, so it gives
// MimeType::unknown and not an empty result.
std::optional<MimeType> mimeTypeFromRawValue(const QString &rawValue)
{
    for (const LibraryMimeRow &row : libraryMimeRows)
        if (rawValue == QLatin1StringView(row.raw))
            return row.type;
    return std::nullopt;
}

// A missing string and an unmatched one end as the same type, so a caller who must tell them apart
// needs mimeTypeFromRawValue.
MimeType mimeTypeFromServer(const std::optional<QString> &rawValue)
{
    return rawValue ? mimeTypeFromRawValue(*rawValue).value_or(MimeType::unknown) : MimeType::unknown;
}

QString mimeTypeRawValue(MimeType type)
{
    return QString::fromLatin1(libraryMimeRow(type).raw);
}

QString mimeTypePathExtension(MimeType type)
{
    return QString::fromLatin1(libraryMimeRow(type).extension);
}

QString mimeTypeThumbnailName(MimeType type)
{
    return QString::fromLatin1(libraryMimeRow(type).thumbnail);
}

bool mimeTypeIsAllowed(MimeType type)
{
    return libraryMimeRow(type).allowed;
}

LibraryDocumentItem libraryDocumentItem(const LibraryDocumentDTO &document, const QString &timeZoneName)
{
    LibraryDocumentItem item;
    item.id = document.id;
    item.name = document.name;
    item.key = document.key;
    if (document.dateCreated)
        item.dateCreated = dateFormatter(u"M/d/yyyy h:mma"_s, timeZoneName).string(*document.dateCreated);
    item.editable = document.editable;
    item.fileType = mimeTypeFromServer(document.fileType);
    return item;
}

std::vector<LibraryCategoryItem> libraryCategories(
    const std::vector<LibraryDocumentDTO> &documents, const QString &timeZoneName)
{
    // Ordered by id, so categories of equal names keep a defined order after the stable sort.
    std::map<std::int64_t, LibraryCategoryItem> groups;
    for (const LibraryDocumentDTO &document : documents) {
        if (!document.categoryId)
            continue;
        // One lookup both finds and creates the group. The first document seen with a category id
        // names the category; a different name on a later document of that id is ignored, and a
        // missing name on the first leaves it empty.
        auto [at, added] = groups.try_emplace(*document.categoryId);
        if (added) {
            at->second.id = *document.categoryId;
            at->second.name = document.categoryName.value_or(QString());
        }
        at->second.documents.push_back(libraryDocumentItem(document, timeZoneName));
    }
    std::vector<LibraryCategoryItem> categories;
    categories.reserve(groups.size());
    for (auto &[id, category] : groups) {
        // Documents were appended in the server's order, and the stable sort keeps that order
        // between equal names.
        std::stable_sort(category.documents.begin(), category.documents.end(),
            [](const LibraryDocumentItem &a, const LibraryDocumentItem &b) { return libraryNameLess(a.name, b.name); });
        categories.push_back(std::move(category));
    }
    // Categories 7 and 3, both named "Menus", leave the map as 3, 7 and stay so here. Capitals
    // sort before small letters, so "Zones" precedes "audits".
    std::stable_sort(categories.begin(), categories.end(),
        [](const LibraryCategoryItem &a, const LibraryCategoryItem &b) { return libraryNameLess(a.name, b.name); });
    return categories;
}

std::vector<LibraryCategoryItem> libraryFiltered(
    const std::vector<LibraryCategoryItem> &categories, const QString &search)
{
    // An empty search returns the list unchanged, including a category that has no documents,
    // which the loop below would drop.
    if (search.isEmpty())
        return categories;
    std::vector<LibraryCategoryItem> out;
    // Only document names are searched: a category whose own name matches is still left out when
    // none of its documents do. The input stays untouched, so the caller can filter the full list
    // again for the next search text.
    for (const LibraryCategoryItem &category : categories) {
        LibraryCategoryItem kept{category.id, category.name, {}};
        for (const LibraryDocumentItem &document : category.documents)
            if (document.name.contains(search, Qt::CaseSensitive))
                kept.documents.push_back(document);
        if (!kept.documents.empty())
            out.push_back(std::move(kept));
    }
    return out;
}

} // namespace kv
