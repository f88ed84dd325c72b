/*
 * Checks small value types and helpers: encoding to a dictionary, error codes and texts, the state
 * of loaded data, notification names and digit counts. Most tests build a value and compare the
 * result with literal text or numbers. The error tests are linked, since the text of a
 * CacheableError is also what ErrorModel uses as its id. That text goes through Qt's translators,
 * so one test installs its own for a moment and removes it before checking.
 */
#include "mobilecore/cache/cacheableerror.h"
#include "mobilecore/network/domainerror.h"
#include "mobilecore/util/asdictionary.h"
#include "mobilecore/util/estimatedearningsformatter.h"
#include "mobilecore/util/datastate.h"
#include "mobilecore/util/errormodel.h"
#include "mobilecore/util/integerdigits.h"
#include "mobilecore/util/notificationconstants.h"

#include <QCoreApplication>
#include <QTranslator>
#include <QVariantList>

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace kv {
using namespace Qt::Literals::StringLiterals;
namespace {

// A sample type with a number, a string, an optional, an array and a flag. Its field table gives
// the JSON key of each member and marks note as the one that may be missing.
struct Badge {
    std::int32_t id = 0;
    QString label;
    std::optional<QString> note;
    std::vector<std::int32_t> shifts;
    bool active = false;

    static const json::Fields<Badge> &jsonFields()
    {
        // A local static is built once, on the first call, and lives until the process ends, so
        // the returned reference stays valid.
        static const json::Fields<Badge> fields("Badge",
            {json::required("id", &Badge::id), json::required("label", &Badge::label),
                json::optional("note", &Badge::note), json::required("shifts", &Badge::shifts),
                json::required("active", &Badge::active)});
        return fields;
    }
};

TEST(AsDictionary, GivesTheEncodedKeysAndRefusesNonObjects)
{
    const QVariantMap map = asDictionary(Badge{4, QStringLiteral("Minor"), std::nullopt, {7, 8}, true});
    // The empty note leaves its key out altogether instead of giving a null entry. QVariantMap
    // sorts its keys, so the expected list is alphabetical and not in field order.
    EXPECT_EQ(map.keys(), (QStringList{u"active"_s, u"id"_s, u"label"_s, u"shifts"_s}));
    EXPECT_EQ(map.value(u"id"_s).toLongLong(), 4);
    EXPECT_EQ(map.value(u"label"_s).toString(), u"Minor"_s);
    EXPECT_EQ(map.value(u"shifts"_s).toList(), (QVariantList{qint64(7), qint64(8)}));
    EXPECT_TRUE(map.value(u"active"_s).toBool());

    // The error is caught by hand because its code is checked too, which EXPECT_THROW alone would
    // not allow. FAIL is reached only when nothing was thrown.
    try {
        (void)asDictionary(std::vector<std::int32_t>{1, 2});
        FAIL() << "an array is not a dictionary";
    } catch (const InvalidJsonError &e) {
        EXPECT_EQ(QString::fromUtf16(InvalidJsonError::domain), u"Invalid JSON"_s);
        EXPECT_EQ(e.code(), 0);
    }
    EXPECT_THROW((void)asDictionary(QStringLiteral("text")), InvalidJsonError);
}

TEST(CacheableErrorTexts, CodesTextsAndPlatformForm)
{
    struct Row {
        CacheableError::Case c;
        int code;
        const char *text;
    };
    // Each row is checked on the error itself and on its DomainError form, so the two cannot drift
    // apart in code or text.
    for (const Row &row : {Row{CacheableError::noNetworkConnection, 0, "Please check your network connection"},
             Row{CacheableError::manualMappingError, 1, "Internal mapping error"},
             Row{CacheableError::noContent, 2, "No Content error"}}) {
        const CacheableError error(row.c);
        EXPECT_EQ(error.code(), row.code);
        // The expected texts are the untranslated ones, so no translator for them may be installed
        // while this runs.
        EXPECT_EQ(error.localizedDescription(), QString::fromUtf8(row.text));
        const DomainError bridged = error.toDomainError();
        EXPECT_EQ(bridged.domain(), u"KVMobileCoreKit.CacheableError"_s);
        EXPECT_EQ(bridged.code(), row.code);
        EXPECT_EQ(bridged.localizedDescription(), QString::fromUtf8(row.text));
        EXPECT_FALSE(bridged.userInfo().alertTitle);
    }
}

// Stands in for a translated string table: every key of the app's table ("Localizable") comes back marked.
class MarkedStringTable final : public QTranslator {
public:
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        // A null string tells Qt that this translator has no entry, so the lookup goes on and ends
        // at the source text. A text looked up under another context would therefore come back
        // without the marks.
        if (QLatin1StringView(context) != "Localizable"_L1)
            return {};
        return u"<"_s + QString::fromUtf8(sourceText) + u">"_s;
    }
    // A QTranslator with no file loaded counts as empty, and installTranslator answers false for
    // an empty one, so the assertion in the next test would fail without this.
    bool isEmpty() const override { return false; }
};

TEST(KitTexts, AreLookedUpInTheAppsStringTable)
{
    MarkedStringTable table;
    ASSERT_TRUE(QCoreApplication::installTranslator(&table));
    // Both texts are fetched while the table is installed and compared after it is removed, so a
    // failing check cannot leave it in place for later tests.
    const QString offline = CacheableError(CacheableError::noNetworkConnection).localizedDescription();
    const QString earnings = EstimatedEarningsFormatter::format(100);
    QCoreApplication::removeTranslator(&table);
    EXPECT_EQ(offline, u"<Please check your network connection>"_s);
    EXPECT_TRUE(earnings.startsWith(u" | <Estimated Earning> "_s)) << earnings.toStdString();
}

TEST(ErrorModel, IsIdentifiedByTheWrappedErrorsText)
{
    // The first two wrap different exception types with the same text, so their ids agree. The
    // third has the same type as the first but another text, so its id differs.
    const ErrorModel a(std::make_exception_ptr(CacheableError(CacheableError::noContent)));
    const ErrorModel b(std::make_exception_ptr(std::runtime_error("No Content error")));
    const ErrorModel c(std::make_exception_ptr(CacheableError(CacheableError::noNetworkConnection)));
    EXPECT_EQ(a.id(), u"No Content error"_s);
    EXPECT_EQ(a.id(), b.id());
    EXPECT_NE(a.id(), c.id());
    EXPECT_FALSE(a.errorDescription());
    EXPECT_FALSE(a.failureReason());
    EXPECT_THROW(std::rethrow_exception(a.error()), CacheableError);
}

TEST(DataState, StartsIdleAndResetsToDefault)
{
    DataState<std::vector<int>> state;
    EXPECT_EQ(state.state, BaseState::idle);
    EXPECT_FALSE(state.data);
    // All three members get a value other than the default first, as a reset that did nothing
    // would otherwise pass.
    state = DataState<std::vector<int>>(
        {{1, 2}}, ErrorModel(std::make_exception_ptr(std::runtime_error("x"))), BaseState::loading);
    EXPECT_EQ(state.data->size(), 2u);
    state.resetToDefault();
    EXPECT_FALSE(state.data);
    EXPECT_FALSE(state.error);
    EXPECT_EQ(state.state, BaseState::idle);
}

TEST(SharedConstants, NamesValuesAndDigits)
{
    EXPECT_EQ(rawValue(NotificationConstants::revealFrontDitTapOnMenue), u"KVRevealFrontDitTapOnMenueNotification"_s);
    EXPECT_EQ(
        rawValue(NotificationConstants::revealFrontDidStoreChanged), u"KVRevealFrontDidStoreChangedNotification"_s);
    EXPECT_EQ(notificationConstantFromRaw(u"KVRevealFrontDidStoreChangedNotification"_s),
        NotificationConstants::revealFrontDidStoreChanged);
    // The reverse lookup wants the complete name: without the ending "Notification" it finds
    // nothing.
    EXPECT_FALSE(notificationConstantFromRaw(u"KVRevealFrontDidStoreChanged"_s));

    EXPECT_EQ(GlobalConstants::houseOfferedShiftId, -1);
    EXPECT_EQ(GlobalConstants::noLocationId, -1);
    EXPECT_EQ(GlobalConstants::swapTypeSource, 0);

    // The limits lie between 9 and 10 and between 99 and 100. A negative number such as -42 falls
    // on the one-digit side and is not counted as having two digits.
    EXPECT_TRUE(isOneDigit(-42));
    EXPECT_TRUE(isOneDigit(9));
    EXPECT_FALSE(isOneDigit(10));
    EXPECT_FALSE(isTwoDigits(9));
    EXPECT_TRUE(isTwoDigits(10));
    EXPECT_TRUE(isTwoDigits(99));
    EXPECT_FALSE(isTwoDigits(100));
    EXPECT_FALSE(isTwoDigits(-42));
}

} // namespace
} // namespace kv
