#pragma once

#include "foundation/instant.h"
#include "models/kvdto.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace kv::older {

/** One event of the store's events calendar. */
class EventsCalendarEventDTO : public KVDTO {
public:
    /** One event per element, in order. */
    [[nodiscard]] static std::vector<EventsCalendarEventDTO> buildEventsWithArray(const JSONArray &array);

    /** Reads every field again; a missing key gives the field's default. */
    void updateWithDictionary(const JSONValue &dictionary) { initWithDictionary(dictionary); }

    /** The create and update body: "title", "description", "startTime", "endTime" when set, "allDay" always. */
    [[nodiscard]] JSONObject dictionary() const;

    std::uint64_t eventID = 0;
    std::optional<QString> eventTitle;
    std::optional<QString> eventDescription;
    std::optional<Instant> startTime;
    std::optional<Instant> endTime;
    std::optional<Instant> day;
    bool fixedTime = true;
    bool editable = true;
    bool allDay = false;

protected:
    void processJSONDictionary(const JSONObject &dictionary) override;
};

/** One category of the document library. */
class LibraryCategoryDTO : public KVDTO {
public:
    [[nodiscard]] static std::vector<LibraryCategoryDTO> buildObjectsWithArray(const JSONArray &array);
    /**
     * Sorts for the library: categories with an id before those without (id 0, kept in their order),
     * then by name ignoring case, then by id.
     */
    static void sortCategories(std::vector<LibraryCategoryDTO> &categories);

    std::uint64_t categoryID = 0;
    std::optional<QString> name;
    bool companyLevel = false;
    bool editable = false;

    /** The same name and id; a category without a name equals no other. */
    [[nodiscard]] bool isEqualToCategory(const LibraryCategoryDTO &other) const;
    bool operator==(const LibraryCategoryDTO &other) const { return isEqualToCategory(other); }

protected:
    void processJSONDictionary(const JSONObject &dictionary) override;
};

/** The name's hash: equal categories hash alike (different ids of one name too). */
[[nodiscard]] size_t qHash(const LibraryCategoryDTO &category, size_t seed = 0);

} // namespace kv::older
