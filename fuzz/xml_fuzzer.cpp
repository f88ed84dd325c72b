// The XML envelope readers of the older road. An input is "<reader>\n<XML>"; the reader is one of the
// names below (another name picks one by its hash). Whatever the bytes, a read ends without an escaping
// exception, and a read that failed keeps nothing half-read: no success flag and no collected items.
#include "models/availableshiftsparser.h"
#include "models/contactsparser.h"
#include "models/dailylogparser.h"
#include "models/envelope.h"
#include "models/messagelist.h"
#include "models/metricsparser.h"
#include "models/preloadparser.h"
#include "models/schedule.h"
#include "models/staffentry.h"

#include <QByteArrayView>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

using namespace kv::older;

// Aborts, which the fuzzer reports as a crash with its input, when a failed read still shows
// success or collected items. A read without an error passes whatever it holds. The caller works
// out collectedNothing because each reader keeps its items in containers of its own, while the
// error and the flag come from the shared Envelope base.
void expectNothingKept(std::string_view reader, const Envelope &read, bool collectedNothing)
{
    if (!read.readError())
        return;
    if (read.success || !collectedNothing) {
        std::fprintf(stderr, "%.*s kept a half-read answer: %s\n", int(reader.size()), reader.data(),
            qUtf8Printable(read.readError()->description()));
        std::abort();
    }
}

void envelope(std::string_view name, QByteArrayView xml)
{
    Envelope read;
    read.parse(xml);
    // The envelope's own fields may hold what was read before the failure; only the flag must be down.
    expectNothingKept(name, read, true);
}

void messages(std::string_view name, QByteArrayView xml)
{
    const MessageListParser read = MessageListParser::initWithData(xml);
    expectNothingKept(name, read, read.inbox.empty());
}

void preloads(std::string_view name, QByteArrayView xml)
{
    PreloadParser read;
    read.parse(xml);
    expectNothingKept(name, read, read.preloadArray.empty());
}

// Both lists have to be empty: clearing one and leaving the other would still be a half-read
// answer.
void roles(std::string_view name, QByteArrayView xml)
{
    RolesParser read;
    read.parse(xml);
    expectNothingKept(name, read, read.allRoles.empty() && read.enabledRoles.empty());
}

void schedule(std::string_view name, QByteArrayView xml)
{
    const Schedule read = Schedule::initFromData(xml);
    expectNothingKept(name, read, read.allShifts.empty() && read.dayParts.empty() && read.weekSchedules.empty());
}

void availableShifts(std::string_view name, QByteArrayView xml)
{
    const AvailableShiftsParser read = AvailableShiftsParser::initWithData(xml);
    expectNothingKept(
        name, read, read.allShifts.empty() && read.dayParts.empty() && read.nonWorkingEmployees.isEmpty());
}

// The grouped contacts are checked beside the flat list, since either could still offer contacts
// from a failed read.
void contacts(std::string_view name, QByteArrayView xml)
{
    const ContactsParser read = ContactsParser::initWithData(xml);
    expectNothingKept(name, read, read.contacts.empty() && read.contactsGroupedBySchedule.empty());
}

void dailyLog(std::string_view name, QByteArrayView xml)
{
    const DailyLogParser read = DailyLogParser::initWithData(xml);
    expectNothingKept(name, read, read.modules.empty());
}

void laborReport(std::string_view name, QByteArrayView xml)
{
    // Reading derives the variances and the Total row too.
    const MetricsParser read = MetricsParser::initWithData(xml);
    expectNothingKept(name, read, read.laborCats.empty());
}

void staffEntry(std::string_view name, QByteArrayView xml)
{
    const StaffEntryParser read = StaffEntryParser::initWithData(xml);
    expectNothingKept(name, read, read.employees.isEmpty() && read.staffTypes.empty());
}

// Pairs the name an input gives with its check; the shared signature lets one table hold them all.
struct Reader {
    std::string_view name;
    void (*run)(std::string_view, QByteArrayView);
};

// The position matters for unknown names, which are mapped to an index: adding or moving a row
// changes the reader they reach. Inputs that give a listed name are unaffected.
const Reader readers[] = {
    {"Envelope", &envelope},
    {"MessageList", &messages},
    {"Preloads", &preloads},
    {"Roles", &roles},
    {"Schedule", &schedule},
    {"AvailableShifts", &availableShifts},
    {"Contacts", &contacts},
    {"DailyLog", &dailyLog},
    {"LaborReport", &laborReport},
    {"StaffEntry", &staffEntry},
};

// Names match exactly, including case; "roles" is not "Roles" and goes to the hash.
const Reader &readerFor(std::string_view name)
{
    for (const Reader &reader : readers)
        if (reader.name == name)
            return reader;
    // This is 32-bit FNV-1a, which gives the same choice in every run, so a saved input
    // reproduces. The name "a" hashes to 3826002220, and modulo the 10 readers that is 0,
    // Envelope. The cast to an unsigned byte keeps characters above 127 from being sign-extended
    // into the upper bits.
    std::uint32_t hash = 2166136261u;
    for (const char c : name)
        hash = (hash ^ std::uint8_t(c)) * 16777619u;
    return readers[hash % (sizeof readers / sizeof readers[0])];
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    // Only the first newline splits the input, so the body may hold more of them. Without one, the
    // whole input is the body and the name is empty, which still picks a reader by hash.
    const std::size_t newline = text.find('\n');
    const std::string_view type = newline == std::string_view::npos ? std::string_view() : text.substr(0, newline);
    const std::string_view body = newline == std::string_view::npos ? text : text.substr(newline + 1);
    const Reader &reader = readerFor(type);
    // Passes the table's name, not the input's text, so a failure message shows which reader
    // really ran.
    reader.run(reader.name, QByteArrayView(body.data(), qsizetype(body.size())));
    return 0;
}
