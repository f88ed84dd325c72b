// The library's data rules: the MIME table, the grouping and sorting of the list, the search, the names of
// downloaded files and which way a file may be shown.
#include "library/libraryitems.h"
#include "library/librarypreviewcontroller.h"
#include "library/libraryservice.h"
#include "library/libraryviewmodel.h"

#include "mobilecore/cachelayers/librarycachelayerprotocol.h"
#include "mobilecore/util/notificationcenter.h"

#include <QAbstractItemModelTester>
#include <QCoro/QCoroTask>
#include <QCoro/QCoroTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

// One row: the server's string, where nullopt stands for a missing one, and what must follow from
// it. An empty extension does not mean refused; the two are separate properties, as the GIF row
// shows.
struct MimeCase {
    const char *name;
    std::optional<QString> raw;
    MimeType type;
    const char *extension;
    bool allowed;
};

class LibraryMime : public testing::TestWithParam<MimeCase> {};

// Extension and permission are asked of the type the lookup returned, not of the expected one, so
// the chain from server string to permission is tested as a whole.
TEST_P(LibraryMime, ExactStringsOnly)
{
    const MimeCase &c = GetParam();
    const MimeType type = mimeTypeFromServer(c.raw);
    EXPECT_EQ(type, c.type);
    EXPECT_EQ(mimeTypePathExtension(type), QString::fromLatin1(c.extension));
    EXPECT_EQ(mimeTypeIsAllowed(type), c.allowed);
}

// Being recognised and being allowed differ: "image/" has a type of its own yet is refused, while
// "application/x-download" is allowed but gets no extension, unlike the ordinary PDF type. A
// change of case or an added parameter is enough to make a string unknown, just as an empty or
// absent one is.
INSTANTIATE_TEST_SUITE_P(All, LibraryMime,
    testing::Values(MimeCase{"png", u"image/png"_s, MimeType::png, "png", true},
        MimeCase{"jpeg_gets_jpg", u"image/jpeg"_s, MimeType::jpeg, "jpg", true},
        MimeCase{"gif_no_extension", u"image/gif"_s, MimeType::gif, "", true},
        MimeCase{"pdf", u"application/pdf"_s, MimeType::pdf, "pdf", true},
        MimeCase{"firefox_pdf", u"application/x-download"_s, MimeType::firefoxPDF, "", true},
        MimeCase{"bare_image", u"image/"_s, MimeType::image, "", false},
        MimeCase{"older_pages_allowed", u"application/x-iwork-pages-sffpages"_s, MimeType::applePages, "", true},
        MimeCase{"newer_pages_refused", u"application/vnd.apple.pages"_s, MimeType::iWorkPages, "", false},
        MimeCase{"upper_case", u"IMAGE/PNG"_s, MimeType::unknown, "", false},
        MimeCase{"jpg_misspelt", u"image/jpg"_s, MimeType::unknown, "", false},
        MimeCase{"parameter", u"application/pdf; charset=binary"_s, MimeType::unknown, "", false},
        MimeCase{"empty", u""_s, MimeType::unknown, "", false},
        MimeCase{"absent", std::nullopt, MimeType::unknown, "", false}),
    [](const auto &i) { return std::string(i.param.name); });

// Builds a PDF entry without a date. Category id and name are passed separately so that tests can
// give several ids the same name or leave the id out.
LibraryDocumentDTO libraryDoc(std::int64_t id, const QString &name, std::optional<std::int64_t> category,
    const QString &categoryName, bool editable = true)
{
    LibraryDocumentDTO d;
    d.id = id;
    d.name = name;
    d.categoryId = category;
    d.categoryName = categoryName;
    d.fileType = u"application/pdf"_s;
    d.key = u"k"_s;
    d.dateCreated = std::nullopt;
    d.editable = editable;
    return d;
}

TEST(LibraryCategories, SortInPlainStringOrderWithADefinedOrderForEqualNames)
{
    // The input is deliberately out of order: ids 9, 12 and 3 share the name Menus, and the last
    // document has a category name but no id.
    const std::vector<LibraryDocumentDTO> documents{libraryDoc(1, u"b.pdf"_s, 4, u"Safety"_s),
        libraryDoc(2, u"Doc 2"_s, 9, u"Menus"_s), libraryDoc(3, u"A.pdf"_s, 4, u"Safety"_s),
        libraryDoc(4, u"Doc 10"_s, 9, u"Menus"_s), libraryDoc(5, u"a.pdf"_s, 4, u"Safety"_s),
        libraryDoc(6, u"x"_s, 12, u"Menus"_s), libraryDoc(7, u"y"_s, 3, u"Menus"_s),
        libraryDoc(8, u"lost"_s, std::nullopt, u"Nowhere"_s)};
    // Grouping goes by id and sorting by name, then id. The expected order is Menus 3, Menus 9,
    // Menus 12, Safety 4; grouping by name would merge the first three.
    const auto categories = libraryCategories(documents, u"UTC"_s);
    ASSERT_EQ(categories.size(), 4U) << "the document without a category is left out";
    // Three categories named Menus come in their ids' order, every time.
    EXPECT_EQ(categories[0].id, 3);
    EXPECT_EQ(categories[1].id, 9);
    EXPECT_EQ(categories[2].id, 12);
    EXPECT_EQ(categories[3].name, u"Safety"_s);
    // The first difference decides: '1' sorts before '2', so "Doc 10" precedes "Doc 2".
    EXPECT_EQ(categories[1].documents[0].name, u"Doc 10"_s) << "digits compare as characters";
    EXPECT_EQ(categories[1].documents[1].name, u"Doc 2"_s);
    // Capitals come before small letters in character order, hence "A.pdf", "a.pdf", "b.pdf".
    // Ignoring case would leave the first two without a defined order.
    EXPECT_EQ(categories[3].documents[0].name, u"A.pdf"_s);
    EXPECT_EQ(categories[3].documents[1].name, u"a.pdf"_s);
    EXPECT_EQ(categories[3].documents[2].name, u"b.pdf"_s);
    // QString treats null and empty as equal, so either passes.
    EXPECT_EQ(categories[3].documents[0].dateCreated, QString()) << "no date, no text";
}

TEST(LibraryCategories, DatesReadInTheStoresZone)
{
    LibraryDocumentDTO d = libraryDoc(1, u"Menu"_s, 1, u"Menus"_s);
    // 7 March 2024 09:05 in New York.
    d.dateCreated = Instant::fromSecondsSince1970(1709820300);
    // The instant is 14:05 UTC, and New York is five hours behind on that day because summer time
    // has not begun. Month, day and hour carry no leading zero.
    EXPECT_EQ(libraryDocumentItem(d, u"America/New_York"_s).dateCreated, u"3/7/2024 9:05AM"_s);
}

TEST(LibrarySearch, KeepsCategoriesWithMatchesAndOnlyTheirMatches)
{
    const auto categories
        = libraryCategories({libraryDoc(1, u"Menu Card"_s, 1, u"Menus"_s), libraryDoc(2, u"Wine list"_s, 1, u"Menus"_s),
                                libraryDoc(3, u"Safety"_s, 2, u"Training"_s)},
            u"UTC"_s);
    EXPECT_TRUE(libraryFiltered(categories, u"menu"_s).empty()) << "case-sensitive";
    const auto found = libraryFiltered(categories, u"Menu"_s);
    // "Wine list" sits in the category Menus, whose name contains the search text, and is still
    // dropped: document names are matched, not category names. Training has no match and
    // disappears with its header.
    ASSERT_EQ(found.size(), 1U);
    ASSERT_EQ(found[0].documents.size(), 1U);
    EXPECT_EQ(found[0].documents[0].name, u"Menu Card"_s);
    // An empty search gives back the whole list unchanged.
    EXPECT_EQ(libraryFiltered(categories, QString()), categories);
}

TEST(LibraryRows, HeadersAndDocumentsPassTheModelTester)
{
    GadgetListModel<LibraryRow> model;
    // The tester checks the model's signals and indexes on each change and aborts the run on an
    // inconsistency. It watches the model by pointer, so it is declared after it and destroyed
    // first.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const auto categories
        = libraryCategories({libraryDoc(1, u"A"_s, 1, u"One"_s), libraryDoc(2, u"B"_s, 2, u"Two"_s, false)}, u"UTC"_s);
    model.setItems(libraryRows(categories));
    // Each category adds a header row before its documents: One, A, Two, B.
    ASSERT_EQ(model.rowCount(), 4);
    // Replacing the items while the tester is attached also checks the shrinking from four rows to
    // two. What remains is the header Two at row 0 and document B at row 1, which must keep its
    // editable flag of false.
    model.setItems(libraryRows(libraryFiltered(categories, u"B"_s)));
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_FALSE(model.items().at(1).editable);
}

struct FileNameCase {
    const char *name;
    const char *document;
    MimeType type;
    const char *file;
};

class LibraryFileName : public testing::TestWithParam<FileNameCase> {};

TEST_P(LibraryFileName, StaysOnePlainNameWithTheTypesExtension)
{
    EXPECT_EQ(
        libraryFileName(QString::fromUtf8(GetParam().document), GetParam().type), QString::fromUtf8(GetParam().file));
}

// Separators of both kinds become underscores and leading dots go, so "../../etc/passwd" ends as
// "_.._etc_passwd" and ".profile" as "profile.pdf". A name with nothing left, such as "..",
// becomes "_" so that it is never empty. An extension already there stays even when it does not
// fit the type: "Menu.txt" as a JPEG keeps ".txt".
INSTANTIATE_TEST_SUITE_P(All, LibraryFileName,
    testing::Values(FileNameCase{"pdf", "Menu", MimeType::pdf, "Menu.pdf"},
        FileNameCase{"pdf_kept", "Menu.pdf", MimeType::pdf, "Menu.pdf"},
        FileNameCase{"docx_none", "Menu", MimeType::docx, "Menu"},
        FileNameCase{"other_extension_kept", "Menu.txt", MimeType::jpeg, "Menu.txt"},
        FileNameCase{"gif_none", "Photo", MimeType::gif, "Photo"},
        FileNameCase{"separators", "../../etc/passwd", MimeType::plainText, "_.._etc_passwd"},
        FileNameCase{"backslash", "..\\secret", MimeType::pdf, "_secret.pdf"},
        FileNameCase{"hidden", ".profile", MimeType::pdf, "profile.pdf"},
        FileNameCase{"parent", "..", MimeType::unknown, "_"}, FileNameCase{"current", ".", MimeType::unknown, "_"}),
    [](const auto &i) { return std::string(i.param.name); });

TEST(LibraryPreview, OnlyADesktopDocumentGoesToTheDesktopAndOnlyATextKeepsItsText)
{
    struct Case {
        LibraryPreviewKind kind;
        const char *kindName;
        bool toDesktop;
        bool keepsText;
    };
    const Case cases[] = {
        {LibraryPreviewKind::image, "image", false, false},
        {LibraryPreviewKind::text, "text", false, true},
        {LibraryPreviewKind::desktop, "desktop", true, false},
    };
    for (const Case &c : cases) {
        // Declared before the controller, whose callback writes to it by reference.
        QList<QUrl> opened;
        LibraryPreviewController preview([&](const QUrl &file) {
            opened.append(file);
            return true;
        });
        const QUrl file = QUrl::fromLocalFile(u"/library/Handbook"_s);
        // The same text is passed for each kind, so an empty previewText() for image and desktop
        // shows that the controller dropped it.
        preview.show(c.kind, u"Handbook"_s, file, u"Opening checklist"_s);
        EXPECT_TRUE(preview.previewShown()) << c.kindName;
        EXPECT_EQ(preview.previewKindName(), QString::fromLatin1(c.kindName));
        EXPECT_EQ(preview.previewText().isEmpty(), !c.keepsText) << c.kindName;
        // Called for each kind on purpose: for image and text the request must stop inside the
        // controller and not reach the callback.
        preview.openWithDesktop();
        EXPECT_EQ(opened, c.toDesktop ? QList<QUrl>{file} : QList<QUrl>{}) << c.kindName;
        preview.closePreview();
        EXPECT_FALSE(preview.previewShown()) << c.kindName;
        EXPECT_TRUE(preview.previewText().isEmpty()) << c.kindName;
        // Closing must forget the file as well as hide the preview. The desktop case stays at the
        // one opening from before; the others stay at none.
        preview.openWithDesktop();
        EXPECT_EQ(opened.size(), c.toDesktop ? 1 : 0) << "a closed preview opens nothing";
    }
}

TEST(LibraryPreview, TheFilesContentMustBeOfAnAllowedType)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Returns the full path. The local QFile closes as the lambda returns, so the bytes are on
    // disk before anyone examines them.
    const auto write = [&](const QString &name, const QByteArray &bytes) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    const QString text = write(u"notes"_s, "Opening checklist\n1. Unlock.\n");
    const QString pdf = write(u"handbook"_s, "%PDF-1.4\n1 0 obj\n<<>>\nendobj\n%%EOF\n");
    // The name ends in .pdf and the content is a shell script, so judging by the extension would
    // give the wrong answer.
    const QString script = write(u"fake.pdf"_s, "#!/bin/sh\necho hi\n");
    EXPECT_EQ(libraryPreviewKind(MimeType::plainText, text), LibraryPreviewKind::text);
    EXPECT_EQ(libraryPreviewKind(MimeType::pdf, pdf), LibraryPreviewKind::desktop);
    EXPECT_EQ(libraryPreviewKind(MimeType::pdf, script), LibraryPreviewKind::none) << "a script is not a PDF";
    // Declared type and content must both fit. Here the content is acceptable as text but is
    // declared a PNG; in the next line the content is a real PDF but the declared type is not an
    // allowed one.
    EXPECT_EQ(libraryPreviewKind(MimeType::png, text), LibraryPreviewKind::none);
    EXPECT_EQ(libraryPreviewKind(MimeType::iWorkPages, pdf), LibraryPreviewKind::none);
}

// ---------------------------------------------------------------- store switch

// The documents of whichever store is signed in when a load is asked, answered once `held` is released.
class HeldLibraryCache final : public LibraryCacheLayerProtocol {
public:
    QString store = u"North"_s;
    bool held = true;
    // Counts requests when they start, not when they are answered, so a held load is already
    // included.
    int loads = 0;

    [[nodiscard]] bool isValidLocalCache(RefreshPolicy) const override { return false; }
    QCoro::Task<std::vector<LibraryDocumentDTO>> getDocuments(RefreshPolicy) override
    {
        ++loads;
        // Taken before the first suspension. A load begun for North therefore still answers with
        // North after the store has changed, which is the late answer the test needs. Reading the
        // store after the wait would hide the problem being tested for.
        const QString asked = store;
        // Each sleep returns control to the event loop, so the test can switch the store while the
        // load is pending.
        while (held)
            co_await QCoro::sleepFor(std::chrono::milliseconds(5));
        LibraryDocumentDTO document;
        document.id = asked == u"North"_s ? 1 : 2;
        document.name = asked + u" rota.pdf"_s;
        document.fileType = u"application/pdf"_s;
        // Both stores use the same category id, so the category's name is what tells the two lists
        // apart.
        document.categoryId = 7;
        document.categoryName = asked;
        co_return std::vector<LibraryDocumentDTO>{document};
    }
    [[nodiscard]] std::optional<QDateTime> getDocumentsLastUpdatedDate() const override { return std::nullopt; }
    void purgeAll() override {}
};

// Fills the service the view model is given; its downloads finish at once with an empty string,
// and the test below asks for none.
class NoLibraryDownloads final : public LibraryServiceProtocol {
public:
    QCoro::Task<QString> downloadAttachmentURL(QString, QString) override { co_return QString(); }
    QCoro::Task<QString> downloadFile(std::int64_t, QString, QUrl, MimeType) override { co_return QString(); }
    void removeTemporaryDirectory() override {}
};

TEST(LibraryStoreSwitch, ASwitchWhileTheOldStoresListLoadsShowsTheNewStoresList)
{
    // The model is handed a plain pointer to the center, so the center is declared first and
    // outlives it.
    NotificationCenter center;
    const auto cache = std::make_shared<HeldLibraryCache>();
    LibraryViewModel::Dependencies deps;
    deps.cache = cache;
    deps.service = std::make_shared<NoLibraryDownloads>();
    deps.center = &center;
    LibraryViewModel model(std::move(deps));
    model.loadDocuments(RefreshPolicy::reload);
    // Confirms that the first load is under way; otherwise the switch would not interrupt
    // anything.
    ASSERT_TRUE(model.isBusy());

    // The store changes before the notification, so a load started by the notification already
    // sees South. The hold is released after it, so the North load is still pending at the moment
    // of the switch.
    cache->store = u"South"_s;
    center.post(u"KVRevealFrontDidStoreChangedNotification"_s);
    cache->held = false;

    ASSERT_TRUE(QTest::qWaitFor([&] { return !model.isBusy() && model.data().has_value(); }, 5000));
    // The first wait can already be met by the old store's list, so this one also requires the
    // second request: one load for North, one for South.
    ASSERT_TRUE(QTest::qWaitFor([&] { return cache->loads == 2 && !model.isBusy(); }, 5000))
        << "the new store's list is asked for";
    // Stops the test before front() is called on an empty list.
    ASSERT_EQ(model.data()->size(), 1U);
    EXPECT_EQ(model.data()->front().name, u"South"_s) << "the old store's list stayed";
}

} // namespace
} // namespace kv
