// The attachment rules: a downloaded attachment's file always inside its folder, only http(s) fetched,
// and picked photos named uniquely.

#include "storelogs/kvqtlmodelhelper.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

// Runs KVQTLModelHelper's naming and address functions on fixed inputs and compares the exact
// results. Each HelperNameCase goes through attachmentFileName and then destinationPath, so the
// bare name and the joined path answer to one expectation. Two plain tests cover which addresses
// count as downloadable and how photoName avoids names already taken. No file is written and
// nothing is fetched.
struct HelperNameCase {
    const char *name;
    std::optional<QString> attachmentName;
    std::optional<std::int64_t> attachmentId;
    // Empty when there is neither a usable name nor an id; destinationPath must then give nothing
    // either.
    std::optional<QString> fileName;
};

class KVQTLModelHelperNames : public testing::TestWithParam<HelperNameCase> {};

TEST_P(KVQTLModelHelperNames, StaysInsideTheFolder)
{
    older::TarnleyAttachmentDTO attachment;
    attachment.name = GetParam().attachmentName;
    attachment.attachmentId = GetParam().attachmentId;
    EXPECT_EQ(KVQTLModelHelper::attachmentFileName(attachment), GetParam().fileName);
    const auto path = KVQTLModelHelper::destinationPath(QStringLiteral("/var/cache/Tarnley"), attachment);
    if (GetParam().fileName)
        EXPECT_EQ(path, QStringLiteral("/var/cache/Tarnley/") + *GetParam().fileName);
    else
        EXPECT_FALSE(path);
}

// A name is cut to what follows its last slash or backslash and loses leading dots:
// "../../etc/passwd" gives "passwd". When nothing is left, as for "..", the id supplies
// "attachment-43".
INSTANTIATE_TEST_SUITE_P(Cases, KVQTLModelHelperNames,
    testing::Values(HelperNameCase{"plain", QStringLiteral("freezer.jpg"), 41, QStringLiteral("freezer.jpg")},
        HelperNameCase{"parentPath", QStringLiteral("../../etc/passwd"), 41, QStringLiteral("passwd")},
        HelperNameCase{"windowsPath", QStringLiteral("C:\\\\photos\\\\bag.jpg"), 42, QStringLiteral("bag.jpg")},
        HelperNameCase{"dotsOnly", QStringLiteral(".."), 43, QStringLiteral("attachment-43")},
        HelperNameCase{"hidden", QStringLiteral(".profile"), 44, QStringLiteral("profile")},
        HelperNameCase{"missing", std::nullopt, 45, QStringLiteral("attachment-45")},
        HelperNameCase{"trailingSlash", QStringLiteral("photos/"), 46, QStringLiteral("attachment-46")},
        HelperNameCase{"nothing", std::nullopt, std::nullopt, std::nullopt}),
    [](const testing::TestParamInfo<HelperNameCase> &info) { return std::string(info.param.name); });

TEST(KVQTLModelHelperRules, OnlyHttpAddressesAreFetched)
{
    EXPECT_TRUE(KVQTLModelHelper::isDownloadableUrl(QStringLiteral("https://files.example.com/a.jpg")));
    EXPECT_TRUE(KVQTLModelHelper::isDownloadableUrl(QStringLiteral("http://127.0.0.1:8080/a.jpg")));
    // The last address has an accepted scheme but no host, and is refused for that.
    for (const char *refused : {"", "not an address", "file:///etc/passwd", "ftp://files.example.com/a.jpg",
             "javascript:alert(1)", "https:///a.jpg"})
        EXPECT_FALSE(KVQTLModelHelper::isDownloadableUrl(QString::fromLatin1(refused))) << refused;
}

TEST(KVQTLModelHelperRules, PhotosOfOneSecondGetNamesOfTheirOwn)
{
    const QDateTime at(QDate(2026, 6, 1), QTime(14, 3, 9));
    QStringList taken;
    // Each result joins the list given to the next call, so the second name gets "-2" and the
    // third "-3". The IMAGE name differs from all of them and needs no number.
    taken << KVQTLModelHelper::photoName(true, at, taken);
    taken << KVQTLModelHelper::photoName(true, at, taken);
    taken << KVQTLModelHelper::photoName(true, at, taken);
    taken << KVQTLModelHelper::photoName(false, at, taken);
    EXPECT_EQ(taken,
        (QStringList{QStringLiteral("CAMERA_20260601_140309.jpg"), QStringLiteral("CAMERA_20260601_140309-2.jpg"),
            QStringLiteral("CAMERA_20260601_140309-3.jpg"), QStringLiteral("IMAGE_20260601_140309.jpg")}));
}

} // namespace
} // namespace kv
