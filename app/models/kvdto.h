#pragma once

#include "foundation/instant.h"
#include "models/jsonvalue.h"

#include <cstdint>
#include <optional>

namespace kv::older {

/**
 * Base of the hand-parsed older models: a model reads its dictionary in processJSONDictionary(), with
 * readers that take any value (or none) and never fail, so a missing or odd member gives an empty
 * field, never a crash.
 */
class KVDTO {
public:
    KVDTO() = default;
    virtual ~KVDTO();
    KVDTO(const KVDTO &) = default;
    KVDTO &operator=(const KVDTO &) = default;
    /** The base holds nothing: models compare by their own fields. */
    bool operator==(const KVDTO &) const = default;

    /** Fills the model from a JSON object (a value of another kind fills nothing). */
    void initWithDictionary(const JSONValue &dictionary);

    /** The value when it is a text; none for null, none or another kind. */
    [[nodiscard]] static std::optional<QString> processString(const JSONValue *value);
    /** The value when it is a number (a boolean counts as one); none otherwise. */
    [[nodiscard]] static std::optional<JSONValue> processNumber(const JSONValue *value);
    [[nodiscard]] static std::optional<JSONArray> processArray(const JSONValue *value);
    [[nodiscard]] static std::optional<JSONObject> processDictionary(const JSONValue *value);
    /** The value's flag; `def` for none or null. */
    [[nodiscard]] static bool processBool(const JSONValue *value, bool def);
    /** The value's integer (numbers, flags and numeric texts); `def` for none, null or another kind. */
    [[nodiscard]] static std::int64_t processInteger(const JSONValue *value, std::int64_t def);
    /** The value's integer when it is 0 or more; `def` for none, null, another kind or a negative value. */
    [[nodiscard]] static std::uint64_t processUnsignedInteger(const JSONValue *value, std::uint64_t def);
    /** Milliseconds since 1970 (a number or a numeric text) as a moment; none for none, null or another kind. */
    [[nodiscard]] static std::optional<Instant> processDate(const JSONValue *value);

protected:
    virtual void processJSONDictionary(const JSONObject &dictionary);
};

} // namespace kv::older
