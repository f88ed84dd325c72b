/*
 * Fills calendar events and library categories from loosely typed JSON, and writes events back as
 * a dictionary. The static builders make a default object per array element and call
 * initWithDictionary(), which reaches the overrides here only when the element is a JSON object.
 * Each override assigns all the fields of its class, so no earlier value survives a second read.
 * Categories also get a sort order, an equality and a matching hash.
 */
#include "models/eventscalendarevent.h"

#include "foundation/kvdatetime.h"

#include <QHash>

#include <algorithm>

namespace kv::older {

// ---------------------------------------------------------------- events

std::vector<EventsCalendarEventDTO> EventsCalendarEventDTO::buildEventsWithArray(const JSONArray &array)
{
    // An element that is not an object still adds an event, with default fields, so the result has
    // as many entries as the array.
    std::vector<EventsCalendarEventDTO> events;
    events.reserve(array.size());
    for (const JSONValue &element : array) {
        EventsCalendarEventDTO event;
        event.initWithDictionary(element);
        events.push_back(std::move(event));
    }
    return events;
}

void EventsCalendarEventDTO::processJSONDictionary(const JSONObject &d)
{
    eventID = processUnsignedInteger(d.find(QStringLiteral("id")), 0);
    eventTitle = processString(d.find(QStringLiteral("title")));
    eventDescription = processString(d.find(QStringLiteral("description")));
    startTime = processDate(d.find(QStringLiteral("startTime")));
    endTime = processDate(d.find(QStringLiteral("endTime")));
    day = processDate(d.find(QStringLiteral("day")));
    fixedTime = processBool(d.find(QStringLiteral("fixedTime")), true);
    editable = processBool(d.find(QStringLiteral("editable")), true);
    allDay = processBool(d.find(QStringLiteral("allDay")), false);
}

// The id, day, fixedTime and editable are not written, so reading this dictionary back gives their
// defaults.
JSONObject EventsCalendarEventDTO::dictionary() const
{
    JSONObject d;
    if (eventTitle)
        d.insert(QStringLiteral("title"), *eventTitle);
    if (eventDescription)
        d.insert(QStringLiteral("description"), *eventDescription);
    if (startTime)
        d.insert(QStringLiteral("startTime"), std::int64_t(kvMilliseconds(*startTime)));
    if (endTime)
        d.insert(QStringLiteral("endTime"), std::int64_t(kvMilliseconds(*endTime)));
    d.insert(QStringLiteral("allDay"), allDay);
    return d;
}

// ---------------------------------------------------------------- library categories

std::vector<LibraryCategoryDTO> LibraryCategoryDTO::buildObjectsWithArray(const JSONArray &array)
{
    std::vector<LibraryCategoryDTO> categories;
    categories.reserve(array.size());
    for (const JSONValue &element : array) {
        LibraryCategoryDTO category;
        category.initWithDictionary(element);
        categories.push_back(std::move(category));
    }
    return categories;
}

void LibraryCategoryDTO::processJSONDictionary(const JSONObject &d)
{
    categoryID = processUnsignedInteger(d.find(QStringLiteral("id")), 0);
    name = processString(d.find(QStringLiteral("name")));
    companyLevel = processBool(d.find(QStringLiteral("companyLevel")), false);
    editable = processBool(d.find(QStringLiteral("editable")), false);
}

void LibraryCategoryDTO::sortCategories(std::vector<LibraryCategoryDTO> &categories)
{
    // Stable, so categories without an id keep the order they came in.
    std::stable_sort(categories.begin(), categories.end(), [](const auto &a, const auto &b) {
        // When just one of the two lacks an id, the other goes first. For example (0, "B"), (7,
        // "beta"), (3, "Beta"), (0, "A") becomes (3, "Beta"), (7, "beta"), (0, "B"), (0, "A").
        if ((a.categoryID == 0) != (b.categoryID == 0))
            return b.categoryID == 0;
        if (a.categoryID == 0)
            return false;
        // A missing name compares as empty text and so comes before the names that have
        // characters.
        const int byName = a.name.value_or(QString()).compare(b.name.value_or(QString()), Qt::CaseInsensitive);
        if (byName != 0)
            return byName < 0;
        return a.categoryID < b.categoryID;
    });
}

bool LibraryCategoryDTO::isEqualToCategory(const LibraryCategoryDTO &other) const
{
    // Without this test a category that has no name would not even equal itself, as the line below
    // needs both names. A copy of it still compares unequal.
    if (this == &other)
        return true;
    return name && other.name && *name == *other.name && categoryID == other.categoryID;
}

size_t qHash(const LibraryCategoryDTO &category, size_t seed)
{
    // The name is hashed with its case because equality respects case, unlike the sort.
    return qHash(category.name.value_or(QString()), seed);
}

} // namespace kv::older
