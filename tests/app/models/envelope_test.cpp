/*
 * Checks the envelope parser shared by the older XML answers and what it promises its subclasses.
 * A well-formed answer fills the common fields. A malformed one must leave an error, a false
 * success flag and no records, whichever parser reads it, and the parameterised suite runs that
 * rule over many broken bodies. The remaining tests cover the cost of text split into many pieces
 * and the reuse of one parser for a second answer.
 */
#include "models/envelope.h"
#include "models/messagelist.h"
#include "models/preloadparser.h"
#include "models/schedule.h"
#include "support/addresssanitizer.h"

#include <gtest/gtest.h>

#include <QXmlStreamReader>

#include <atomic>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using namespace kv::older;

namespace {

TEST(Envelope, ReadsTheEnvelopeFieldsAndTheirSections)
{
    Envelope envelope;
    envelope.parse(R"(<?xml version="1.0" encoding="UTF-8"?>
<envelope>
  <success>true</success>
  <error></error>
  <clientId>4021</clientId>
  <clientName weekStart="1">Harbour Street</clientName>
  <timeZone>America/Chicago</timeZone>
  <preloadCount count="2"/>
  <additionalClient id="4022" name="Mill Lane"/>
  <companySettingsList><setting name="show_shift_cost_info" value="true"/></companySettingsList>
  <replaceStrings><replaceString key="Shift" value="Turn"/></replaceStrings>
  <modules><module>Schedule</module><module>Tasks</module></modules>
  <nonworking><employee id="81">Omar &amp; co</employee></nonworking>
</envelope>)");
    EXPECT_TRUE(envelope.success);
    EXPECT_FALSE(envelope.readError());
    // An empty element carries no text at all.
    EXPECT_FALSE(envelope.error);
    EXPECT_EQ(envelope.clientId, u"4021"_s);
    EXPECT_EQ(envelope.clientName, u"Harbour Street"_s);
    // The week start is an attribute of the clientName element, not an element of its own.
    EXPECT_EQ(envelope.weekStart, u"1"_s);
    EXPECT_EQ(envelope.timeZone, u"America/Chicago"_s);
    EXPECT_EQ(envelope.preloadCount, 2);
    EXPECT_EQ(envelope.additionalClients.at(u"4022"_s), u"Mill Lane"_s);
    EXPECT_EQ(envelope.companySettings->value(u"show_shift_cost_info"_s), u"true"_s);
    EXPECT_EQ(envelope.replaceStrings->value(u"Shift"_s), u"Turn"_s);
    EXPECT_EQ(envelope.modules, (QStringList{u"Schedule"_s, u"Tasks"_s}));
    // The parser hands over decoded text, so the escaped ampersand arrives as a plain one.
    EXPECT_EQ(envelope.nonWorkingPreferredNamesById->at(u"81"_s), u"Omar & co"_s);
}

TEST(Envelope, ReportsTheServersErrorAndAFlagReadTheOlderWay)
{
    struct Case {
        const char *success;
        bool expected;
    };
    // The flag is not a strict true: YES and a nonzero digit after a space count as well, while 0
    // and an empty element do not. The error text is kept whichever way the flag reads.
    for (const Case &c : {Case{"true", true}, Case{"YES", true}, Case{" 7", true}, Case{"false", false},
             Case{"0", false}, Case{"", false}}) {
        Envelope envelope;
        const QByteArray body = QByteArray("<envelope><success>") + c.success
            + "</success><error>Authorization is not valid</error></envelope>";
        envelope.parse(body);
        EXPECT_EQ(envelope.success, c.expected) << c.success;
        EXPECT_EQ(envelope.error, u"Authorization is not valid"_s);
    }
}

// One broken body together with the parser that must reject it. The name doubles as the test's
// name suffix, so it may hold only letters, digits and underscores.
struct MalformedCase {
    const char *name;
    QByteArray body;
    /** The element the error must name; empty when the reader stops before any. */
    QString element;
    // A factory and not a parser, because test parameters are copied and a unique_ptr cannot be,
    // and because each test needs a fresh parser of the right subclass.
    std::function<std::unique_ptr<Envelope>()> parser;

    // GoogleTest finds this through argument-dependent lookup and prints the name instead of the
    // raw bytes of the struct.
    friend void PrintTo(const MalformedCase &c, std::ostream *os) { *os << c.name; }
};

class MalformedXML : public testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedXML, IsAnErrorNamingTheElementAndKeepsNothingHalfRead)
{
    const MalformedCase &c = GetParam();
    std::unique_ptr<Envelope> parser = c.parser();
    parser->parse(c.body);
    ASSERT_TRUE(parser->readError());
    // The truncated case has already read a true success flag when the text breaks off, so the
    // parser has to take it back.
    EXPECT_FALSE(parser->success);
    ASSERT_TRUE(parser->error);
    EXPECT_EQ(parser->readError()->element, c.element) << qPrintable(*parser->error);
    if (!c.element.isEmpty()) {
        EXPECT_TRUE(parser->error->contains(u'"' + c.element + u'"')) << qPrintable(*parser->error);
    }
    // The cast gives null for other parser types, so each block checks only the records its own
    // subclass collects.
    if (auto *preloads = dynamic_cast<PreloadParser *>(parser.get())) {
        EXPECT_TRUE(preloads->preloadArray.empty());
    }
    if (auto *messages = dynamic_cast<MessageListParser *>(parser.get())) {
        EXPECT_TRUE(messages->inbox.empty());
    }
    if (auto *schedule = dynamic_cast<Schedule *>(parser.get())) {
        EXPECT_TRUE(schedule->allShifts.empty() && schedule->employeeShifts.empty());
    }
}

// The result is well formed at any depth, so a failure can come only from the nesting itself.
QByteArray deeplyNested(int depth)
{
    QByteArray body = "<envelope>";
    for (int i = 0; i < depth; ++i)
        body += "<a>";
    for (int i = 0; i < depth; ++i)
        body += "</a>";
    return body + "</envelope>";
}

// These small functions give the parameter table one plain callable for each parser type, all
// returning the base class.
std::unique_ptr<Envelope> plainEnvelope()
{
    return std::make_unique<Envelope>();
}
std::unique_ptr<Envelope> preloadParser()
{
    return std::make_unique<PreloadParser>();
}
std::unique_ptr<Envelope> messageParser()
{
    return std::make_unique<MessageListParser>();
}
std::unique_ptr<Envelope> scheduleParser()
{
    return std::make_unique<Schedule>();
}

// Two cases hold a complete record before the fault: the pForm with 12 and the message with id 1.
// They show that earlier good records are dropped as well. The bodies with a document type
// declaration fail before the envelope element is reached, so no element is named, whereas an
// undeclared entity inside error names error. The second of two roots also yields no name.
INSTANTIATE_TEST_SUITE_P(All, MalformedXML,
    testing::Values(MalformedCase{"empty", "", QString(), plainEnvelope},
        MalformedCase{
            "truncated", "<envelope><success>true</success><preloads><pForm>12</pF", u"pForm"_s, preloadParser},
        MalformedCase{"truncated_after_a_record", "<envelope><preloads><pForm>12</pForm></preloads><preloads>",
            u"preloads"_s, preloadParser},
        MalformedCase{"wrong_root", "<html><body>Service unavailable</body></html>", u"html"_s, preloadParser},
        MalformedCase{"two_roots", "<envelope/><envelope/>", QString(), plainEnvelope},
        MalformedCase{"message_without_id",
            "<envelope><message><messageId>1</messageId></message><message><subject>Hi</subject></message></envelope>",
            u"message"_s, messageParser},
        MalformedCase{"shift_without_id",
            "<envelope><employee-shifts><shift role=\"Front\"/></employee-shifts></envelope>", u"shift"_s,
            scheduleParser},
        MalformedCase{"entity_declaration",
            "<?xml version=\"1.0\"?><!DOCTYPE envelope [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
            "<envelope><error>&b;</error></envelope>",
            QString(), plainEnvelope},
        MalformedCase{"external_entity",
            "<?xml version=\"1.0\"?><!DOCTYPE envelope [<!ENTITY secret SYSTEM \"file:///etc/passwd\">]>"
            "<envelope><error>&secret;</error></envelope>",
            QString(), plainEnvelope},
        MalformedCase{"undeclared_entity", "<envelope><error>&secret;</error></envelope>", u"error"_s, plainEnvelope},
        MalformedCase{"nesting_10000_deep", deeplyNested(10000), u"a"_s, plainEnvelope},
        MalformedCase{"not_xml", "{\"success\": true}", QString(), plainEnvelope}),
    [](const auto &info) { return std::string(info.param.name); });

#ifdef KV_TEST_ADDRESS_SANITIZER
// Bytes allocated by the thread that counts, while it counts.
std::atomic<qint64> envelopeAllocatedBytes{0};
// Being thread-local, the flag keeps allocations made by other threads out of the total.
thread_local bool envelopeCountsAllocations = false;

// This runs inside the allocator, so it must not allocate memory itself.
void envelopeMallocHook(const volatile void *, size_t size)
{
    if (envelopeCountsAllocations)
        envelopeAllocatedBytes += qint64(size);
}

// Frees are deliberately not subtracted: the total is every byte requested, not the peak in use,
// so short-lived copies count too.
void envelopeFreeHook(const volatile void *)
{
}

qint64 bytesAllocatedBy(const std::function<void()> &work)
{
    // The static makes the installation happen once, however often this function is called. The
    // installer returns 0 on failure, which is reported to the caller as -1.
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(envelopeMallocHook, envelopeFreeHook) != 0;
    if (!installed)
        return -1;
    // The counter is cleared before counting starts, so each call measures only its own work.
    envelopeAllocatedBytes = 0;
    envelopeCountsAllocations = true;
    work();
    envelopeCountsAllocations = false;
    return envelopeAllocatedBytes;
}
#endif

// Comments and CDATA sections split a text into pieces. Reading it costs in proportion to its length: adding
// each piece to a copy of all read so far would allocate the text's length times its pieces (gigabytes here).
TEST(Envelope, ATextInManyPiecesIsReadWholeAtTheCostOfItsLength)
{
    constexpr int pieces = 20000;
    QByteArray xml = "<?xml version=\"1.0\"?><envelope><success>false</success><error>";
    // Even pieces are CDATA and odd ones are text followed by an empty comment, each adding two
    // characters. The text therefore starts with cd, ends with ab because the last index is 19999,
    // and is 40000 characters long.
    for (int i = 0; i < pieces; ++i)
        xml += i % 2 ? "ab<!---->" : "<![CDATA[cd]]>";
    xml += "</error></envelope>";
    Envelope envelope;
    const auto read = [&] { envelope.parse(xml); };
#ifdef KV_TEST_ADDRESS_SANITIZER
    // Qt's reader walking the same bytes gives the baseline, so the limit follows the library's
    // own cost. The pieces take about 230000 bytes, so the extra allowance is roughly 3.7 MB.
    const qint64 readerAlone = bytesAllocatedBy([&] {
        QXmlStreamReader reader(xml);
        while (!reader.atEnd())
            reader.readNext();
    });
    const qint64 allocated = bytesAllocatedBy(read);
    // Without this check, a failed installation would give -1 and slip under the upper limit
    // below.
    ASSERT_GE(allocated, 0) << "the allocation hooks could not be installed";
    // Qt's reader's own cost, and the text itself a few times over as it grows.
    EXPECT_LT(allocated, 2 * readerAlone + 16 * qint64(xml.size()))
        << allocated << " bytes, Qt's reader alone " << readerAlone << ", the answer " << xml.size();
#else
    read();
#endif
    ASSERT_FALSE(envelope.readError());
    ASSERT_TRUE(envelope.error);
    EXPECT_EQ(envelope.error->size(), 2 * pieces);
    EXPECT_TRUE(envelope.error->startsWith(u"cdabcd"_s));
    EXPECT_TRUE(envelope.error->endsWith(u"cdab"_s));
}

// The second answer has neither a success nor an error element, so nothing in it would overwrite
// the old values. They are gone only if parse resets the fields before it reads.
TEST(Envelope, AParserUsedAgainForgetsTheLastAnswer)
{
    PreloadParser parser;
    parser.parse("<envelope><success>true</success><error>x</error></envelope>");
    ASSERT_TRUE(parser.success);
    parser.parse("<envelope><clientId>1</clientId></envelope>");
    EXPECT_FALSE(parser.success);
    EXPECT_FALSE(parser.error);
    EXPECT_EQ(parser.clientId, u"1"_s);
}

} // namespace
