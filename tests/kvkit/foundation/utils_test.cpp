/*
 * Exercises the general helpers: property list files, flags from the settings file, error texts,
 * email and phone handling, URL encoding and optional strings. The file tests share a fixture that
 * moves the caches directory into a temporary home, since the helpers take a bare name and choose
 * the directory themselves. The flag test writes the standard defaults file directly, reads it
 * back through Utils and deletes it afterwards. The email and phone rules run from tables, and the
 * email check is also compared with a reference expression over thousands of generated addresses.
 */
#include "foundation/kvstring.h"
#include "foundation/platformerror.h"
#include "foundation/standarddefaults.h"
#include "foundation/utils.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace kv;

namespace {

// ---------------------------------------------------------------- property lists

/** Points the caches directory at a fresh folder for the test. */
class PListStore : public testing::Test {
protected:
    // The order matters: HOME is saved, then replaced, and only then is the caches location asked
    // for, because that path is worked out from the environment.
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        m_oldHome = qgetenv("HOME");
        qputenv("HOME", m_home.path().toUtf8());
        m_caches = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
        // Stops the test if the caches directory does not follow HOME, for instance when
        // XDG_CACHE_HOME is set; otherwise the tests would write into the real one.
        ASSERT_TRUE(m_caches.startsWith(m_home.path()));
        QDir().mkpath(m_caches);
    }
    // HOME belongs to the whole process, so later tests would otherwise see a deleted folder.
    void TearDown() override { qputenv("HOME", m_oldHome); }

    // Gives the full path of a name, for tests that create or inspect a file behind the helpers'
    // back.
    [[nodiscard]] QString path(const QString &name) const { return QDir(m_caches).filePath(name); }

    // Removes its folder, with all files the test made, when the fixture is destroyed.
    QTemporaryDir m_home;
    QByteArray m_oldHome;
    QString m_caches;
};

TEST_F(PListStore, BinaryRoundTripOfTheCalendarSyncMap)
{
    // One value of each kind a property list can hold, so that a type lost on the way shows up by
    // its key.
    QVariantMap events;
    events.insert(QStringLiteral("1001"), QStringLiteral("event-α"));
    events.insert(QStringLiteral("count"), 42);
    events.insert(QStringLiteral("negative"), -7);
    events.insert(QStringLiteral("enabled"), true);
    events.insert(QStringLiteral("ratio"), 0.25);
    // The length is given because the data starts with a zero byte, where a plain C string would
    // end.
    events.insert(QStringLiteral("blob"), QByteArray("\x00\x01\xff", 3));
    // The time carries 250 milliseconds, so a date cut to whole seconds fails the comparison
    // below.
    events.insert(QStringLiteral("when"), QDateTime::fromMSecsSinceEpoch(1709845500250, Qt::UTC));
    events.insert(QStringLiteral("list"), QVariantList{QStringLiteral("a"), 1, QVariantMap{}});

    ASSERT_TRUE(Utils::writePListToFile(events, QStringLiteral("events12345")));
    QFile file(path(QStringLiteral("events12345")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A binary property list starts with these eight bytes; this proves the format on disk, which
    // a round trip alone would not.
    EXPECT_TRUE(file.read(8).startsWith("bplist00"));

    const auto back = Utils::readPListFromFile(QStringLiteral("events12345"));
    ASSERT_TRUE(back.has_value());
    const QVariantMap map = back->toMap();
    EXPECT_EQ(map.value(QStringLiteral("1001")).toString(), QStringLiteral("event-α"));
    // Integers are compared as 64-bit values, so the test does not depend on the integer type the
    // reader picks.
    EXPECT_EQ(map.value(QStringLiteral("count")).toLongLong(), 42);
    EXPECT_EQ(map.value(QStringLiteral("negative")).toLongLong(), -7);
    EXPECT_EQ(map.value(QStringLiteral("enabled")).toBool(), true);
    EXPECT_DOUBLE_EQ(map.value(QStringLiteral("ratio")).toDouble(), 0.25);
    EXPECT_EQ(map.value(QStringLiteral("blob")).toByteArray(), QByteArray("\x00\x01\xff", 3));
    EXPECT_EQ(map.value(QStringLiteral("when")).toDateTime().toMSecsSinceEpoch(), 1709845500250);
    // The list mixes a text, a number and an empty map; the count shows that the empty map was not
    // dropped.
    EXPECT_EQ(map.value(QStringLiteral("list")).toList().size(), 3);
}

// The reader is not told the format: the same call that reads binary files must accept XML.
TEST_F(PListStore, ReadsXmlPropertyLists)
{
    QFile file(path(QStringLiteral("xml")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict><key>7</key><string>abc</string><key>n</key><integer>-3</integer></dict></plist>)");
    // Closing flushes the buffered text, without which the reader could find an empty file.
    file.close();
    const auto back = Utils::readPListFromFile(QStringLiteral("xml"));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->toMap().value(QStringLiteral("7")).toString(), QStringLiteral("abc"));
    EXPECT_EQ(back->toMap().value(QStringLiteral("n")).toLongLong(), -3);
}

TEST_F(PListStore, MissingDamagedOrForeignFilesReadAsAbsent)
{
    EXPECT_FALSE(Utils::readPListFromFile(QStringLiteral("missing")).has_value());
    QFile damaged(path(QStringLiteral("damaged")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // The signature is right but the rest is not, so a reader that checks just the first bytes
    // would go wrong here.
    damaged.write("bplist00\xff\xff garbage");
    damaged.close();
    EXPECT_FALSE(Utils::readPListFromFile(QStringLiteral("damaged")).has_value());
    QFile empty(path(QStringLiteral("empty")));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    // A file of zero length is absent data, not an empty map.
    EXPECT_FALSE(Utils::readPListFromFile(QStringLiteral("empty")).has_value());
}

TEST_F(PListStore, FailedWritesReportFailureAndKeepTheOldFile)
{
    // Puts a good file in place first, so that the failing write has something it could destroy.
    ASSERT_TRUE(Utils::writePListToFile(QVariantMap{{QStringLiteral("k"), 1}}, QStringLiteral("kept")));
    // A value no property list holds: nothing is written.
    EXPECT_FALSE(Utils::writePListToFile(QVariant::fromValue(QRegularExpression()), QStringLiteral("kept")));
    // The value is still 1: a failed conversion must not truncate or remove the earlier file.
    EXPECT_EQ(Utils::readPListFromFile(QStringLiteral("kept"))->toMap().value(QStringLiteral("k")).toInt(), 1);
    // The target cannot be replaced (a folder is in the way): the write fails and says so.
    QDir().mkpath(path(QStringLiteral("blocked")));
    // The name is valid and the value can be stored, so this failure can come only from the file
    // system.
    EXPECT_FALSE(Utils::writePListToFile(QVariantMap{{QStringLiteral("k"), 2}}, QStringLiteral("blocked")));
}

TEST_F(PListStore, NamesMustStayInTheCachesDirectory)
{
    // Covers climbing out, a subfolder, the two directory names and no name. Reading is held to
    // the same rule as writing.
    for (const char *name : {"../escape", "a/b", "..", ".", ""}) {
        EXPECT_FALSE(Utils::writePListToFile(QVariantMap{{QStringLiteral("k"), 1}}, QString::fromLatin1(name))) << name;
        EXPECT_FALSE(Utils::readPListFromFile(QString::fromLatin1(name)).has_value()) << name;
    }
    // A false result alone would not show that nothing was written, so the place outside is looked
    // at too.
    EXPECT_FALSE(QFile::exists(QDir(m_caches).filePath(QStringLiteral("../escape"))));
}

// ---------------------------------------------------------------- defaults and errors

TEST(Utils, ReadDefaultReadsFlags)
{
    {
        // The app's standard defaults file, as its accessors write it (the test process has its own folders).
        QSettings settings(standardDefaultsFile(), QSettings::IniFormat);
        // The QSettings object ends with this block, which writes its values to the file before
        // readDefault() looks for them.
        settings.setValue(QStringLiteral("on"), true);
        settings.setValue(QStringLiteral("yes"), QStringLiteral("YES"));
        settings.setValue(QStringLiteral("one"), 1);
        settings.setValue(QStringLiteral("off"), false);
        settings.setValue(QStringLiteral("zero"), QStringLiteral("0"));
        settings.setValue(QStringLiteral("123|calSyncEnabled"), true);
    }
    // Where a key is stored, the fallback is the opposite of the expected answer, so a value that
    // is not found or not understood fails the test.
    EXPECT_TRUE(Utils::readDefault(QStringLiteral("on"), false));
    EXPECT_TRUE(Utils::readDefault(QStringLiteral("yes"), false));
    EXPECT_TRUE(Utils::readDefault(QStringLiteral("one"), false));
    EXPECT_FALSE(Utils::readDefault(QStringLiteral("off"), true));
    EXPECT_FALSE(Utils::readDefault(QStringLiteral("zero"), true));
    // A missing key is asked for with both fallbacks, since one alone would also pass for a
    // constant answer.
    EXPECT_TRUE(Utils::readDefault(QStringLiteral("missing"), true));
    EXPECT_FALSE(Utils::readDefault(QStringLiteral("missing"), false));
    // The preference name puts the id before a bar, here 123|calSyncEnabled, and must match the
    // key stored above.
    EXPECT_TRUE(Utils::readDefault(Utils::calSyncPreferenceName(QStringLiteral("123")), false));
    // The file is shared by the test process, so it is removed to keep these flags from reaching
    // other tests.
    QFile::remove(standardDefaultsFile());
}

TEST(Utils, ErrorTextsLookOnlyAtTheCode)
{
    // The domain is made up and the error has texts of its own, yet the timeout code alone selects
    // the translated ones.
    const PlatformError timeout{QStringLiteral("AnyDomain"), requestTimedOutCode,
        QStringLiteral("The request timed out."), QStringLiteral("Slow network")};
    // No translation is installed: the string table gives the key.
    EXPECT_EQ(Utils::localizedMessageForError(timeout).toStdString(), "ErrorMsgTimeout");
    EXPECT_EQ(Utils::localizedTitleForError(timeout).toStdString(), "ErrorMsgTimeoutTitle");
    // With any other code the error's own description is the message and its fourth field is the
    // title.
    const PlatformError other{
        QStringLiteral("NSURLErrorDomain"), -1009, QStringLiteral("Offline."), QStringLiteral("No network")};
    EXPECT_EQ(Utils::localizedMessageForError(other).toStdString(), "Offline.");
    EXPECT_EQ(Utils::localizedTitleForError(other).toStdString(), "No network");
    // Without that fourth field the title falls back to a general one.
    const PlatformError plain{QStringLiteral("X"), 5, QStringLiteral("Broken."), std::nullopt};
    EXPECT_EQ(Utils::localizedTitleForError(plain).toStdString(), "Error");
}

// ---------------------------------------------------------------- texts

struct EmailCase {
    const char *text;
    bool valid;
};

// Runs each address through the check as a test of its own, so one wrong answer does not hide the
// others.
class UtilsEmail : public testing::TestWithParam<EmailCase> {};

TEST_P(UtilsEmail, WholeTextMatches)
{
    EXPECT_EQ(Utils::isValidEmail(QString::fromUtf8(GetParam().text)), GetParam().valid) << GetParam().text;
}

// The rule is narrower than the mail standards in places and wider in others. The last label has
// two to four letters, so museum fails, and a plus sign is refused. A dot must be followed by a
// letter, digit or underscore, which refuses jane.@ but allows .jane@. The part before the @ may
// even be empty.
INSTANTIATE_TEST_SUITE_P(All, UtilsEmail,
    testing::Values(EmailCase{"jane.doe@example.com", true}, EmailCase{"jane_doe-1@mail.example.org", true},
        EmailCase{"jane@example.museum", false}, EmailCase{"jane+tag@example.com", false},
        EmailCase{"jane@examplecom", false}, EmailCase{"jane.@example.com", false},
        EmailCase{"jane..doe@example.com", false}, EmailCase{".jane@example.com", true},
        EmailCase{"@example.com", true}, EmailCase{"jane@example.com ", false}, EmailCase{"jäne@example.com", false},
        EmailCase{"", false}));

TEST(Utils, EmailCheckAcceptsExactlyTheDocumentedPattern)
{
    // Every local part of up to five characters over a small alphabet, against the documented
    // expression (harmless at this length).
    const QRegularExpression documented(
        QStringLiteral(R"(^[A-Za-z0-9]*([_.-]?[A-Za-z0-9_]+)*@[A-Za-z0-9_.-]+\.[A-Za-z]{2,4}$)"));
    const QString alphabet = QStringLiteral("a_.-+");
    // Starts with the empty text, so the empty local part is tested as well.
    QStringList locals{QString()};
    for (int length = 1; length <= 5; ++length) {
        // New texts are collected apart, because appending to the list while looping over it would
        // invalidate the loop.
        QStringList next;
        // The list holds all shorter texts too; extending just those of the previous length avoids
        // duplicates. The total is 1 + 5 + 25 + 125 + 625 + 3125 = 3906.
        for (const QString &prefix : std::as_const(locals))
            if (prefix.size() == length - 1)
                for (const QChar c : alphabet)
                    next.append(prefix + c);
        locals += next;
    }
    // Mismatches are counted, so a wrong rule gives one failure and not thousands.
    int mismatches = 0;
    for (const QString &local : std::as_const(locals)) {
        // Two domains the expression accepts and two it refuses, for a digit in the last label and
        // for five letters in it.
        for (const char *domain : {"@ex.com", "@e-x.co.uk", "@x.c0m", "@x.abcde"}) {
            const QString address = local + QLatin1String(domain);
            if (Utils::isValidEmail(address) != documented.match(address).hasMatch())
                ++mismatches;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(Utils, EmailCheckFinishesOnHostileInput)
{
    // Nested repetition in the documented form backtracks exponentially on this.
    const QString hostile
        = QString(5000, QLatin1Char('a')) + QStringLiteral("_a_a_a_a_a_a_a_a_a_a_a_a_a_a_a_a_a_a_a_a!");
    // The exclamation mark at the end makes the whole text invalid, so a backtracking matcher
    // would try every way of splitting the part before it.
    EXPECT_FALSE(Utils::isValidEmail(hostile));
    // Length is no reason to refuse: a valid address of this size must still be accepted.
    EXPECT_TRUE(Utils::isValidEmail(QString(100000, QLatin1Char('a')) + QStringLiteral("@example.com")));
}

// Input as typed and the text shown for it; the formatter strips the input to its digits before
// grouping them.
struct PhoneCase {
    const char *input;
    const char *formatted;
};

class UtilsPhone : public testing::TestWithParam<PhoneCase> {};

TEST_P(UtilsPhone, DisplayForm)
{
    EXPECT_EQ(Utils::formatPhoneNumber(QString::fromUtf8(GetParam().input)).toStdString(), GetParam().formatted);
}

// The grouping depends on the number of digits. Up to three stay as they are, four to seven split
// after the third, and eight to ten get an area code, so 55512345 becomes (555) 123-45. Eleven
// digits are shown without punctuation. Arabic-Indic digits are dropped, which leaves 1234 and
// gives 123-4.
INSTANTIATE_TEST_SUITE_P(All, UtilsPhone,
    testing::Values(PhoneCase{"5551234567", "(555) 123-4567"}, PhoneCase{"(555) 123-4567", "(555) 123-4567"},
        PhoneCase{"+1 555 123 4567", "15551234567"}, PhoneCase{"555-1234", "555-1234"}, PhoneCase{"55512", "555-12"},
        PhoneCase{"5551", "555-1"}, PhoneCase{"555", "555"}, PhoneCase{"55512345", "(555) 123-45"}, PhoneCase{"", ""},
        PhoneCase{"٥٥٥1234", "123-4"}));

TEST(Utils, NormalizedPhoneKeepsAsciiDigits)
{
    // The digit after the x is kept as well, so an extension runs into the number. The two
    // expected literals join into 155512349.
    EXPECT_EQ(Utils::normalizedPhoneNumber(QStringLiteral("+1 (555) ٥-12.34 x9")).toStdString(),
        "15551234"
        "9");
}

TEST(Utils, FormBodiesAndPercentEncoding)
{
    // Form bodies write a space as a plus sign, unlike URLEncode() below, which writes %20.
    EXPECT_EQ(
        Utils::buildBodyString({{QStringLiteral("value"), QStringLiteral("a b&c")}}).toStdString(), "value=a+b%26c");
    EXPECT_EQ(Utils::buildBodyString({}).toStdString(), "");
    // The pairs are given as b, a but come out sorted by name, so the body does not depend on the
    // order of the caller.
    EXPECT_EQ(
        Utils::buildBodyString({{QStringLiteral("b"), QStringLiteral("2")}, {QStringLiteral("a"), QStringLiteral("1")}})
            .toStdString(),
        "a=1&b=2");
    // This form leaves star, hyphen, dot and underscore alone but escapes the tilde. The ü becomes
    // its two UTF-8 bytes, C3 and BC.
    EXPECT_EQ(Utils::percentEncodedStringFromString(QStringLiteral("*-._~ü+=")).toStdString(), "*-._%7E%C3%BC%2B%3D");
    // Meant for a whole address: the slash, question mark and equals sign keep their role, while
    // the hash sign and square brackets are escaped.
    EXPECT_EQ(Utils::URLEncode(QStringLiteral("a b/c?d=é#x[1]")).toStdString(), "a%20b/c?d=%C3%A9%23x%5B1%5D");
    EXPECT_EQ(Utils::URLEncode(QStringLiteral("!$&'()*+,-./:;=?@_~")).toStdString(), "!$&'()*+,-./:;=?@_~");
    EXPECT_EQ(Utils::concatStrings(QStringLiteral("a"), QStringLiteral("b")).toStdString(), "a b");
    EXPECT_EQ(Utils::concatStringsNoSpace(QStringLiteral("a"), QStringLiteral("b")).toStdString(), "ab");
}

TEST(KVString, AbsentAndEmptyTexts)
{
    EXPECT_TRUE(KVString::isEmpty(std::nullopt));
    EXPECT_TRUE(KVString::isEmpty(QString()));
    // A single space counts as content; nothing is trimmed.
    EXPECT_FALSE(KVString::isEmpty(QStringLiteral(" ")));
    EXPECT_EQ(KVString::nonNilString(std::nullopt), QString());
    // The reverse of nonNilString(): an empty text becomes an absent one, and other text passes
    // through.
    EXPECT_FALSE(KVString::nilString(QStringLiteral("")).has_value());
    EXPECT_EQ(KVString::nilString(QStringLiteral("x")), QStringLiteral("x"));
}

TEST(KVString, UrlEscaping)
{
    const URLSafeCharacters safe = KVString::URLSafeCharacterSet();
    int excluded = 0;
    // Counts the ASCII characters the set leaves out, control characters aside from none, so a
    // change to the set shows up as a different number.
    for (char32_t c = 0; c < 128; ++c)
        excluded += safe.contains(c) ? 0 : 1;
    EXPECT_EQ(excluded, 21);
    // The set contains é, yet the escaped text below still has it as the bytes C3 and A9, so being
    // in the set does not keep a non-ASCII character unescaped.
    EXPECT_TRUE(safe.contains(U'é'));
    EXPECT_EQ(
        URLEscapeEncodedString(QStringLiteral("a b&c/é~-'\"[]")).toStdString(), "a%20b%26c%2F%C3%A9~-%27%22%5B%5D");
}

} // namespace
