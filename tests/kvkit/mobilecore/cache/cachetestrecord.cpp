/*
 * Maps the record to its JSON keys, with note as the one that may be absent; the table is built on
 * the first call and shared afterwards.
 */
#include "cachetestrecord.h"

namespace kv::test {

const json::Fields<CacheTestRecord> &CacheTestRecord::jsonFields()
{
    static const json::Fields<CacheTestRecord> fields("CacheTestRecord",
        {
            json::required("id", &CacheTestRecord::id),
            json::required("name", &CacheTestRecord::name),
            json::optional("note", &CacheTestRecord::note),
        });
    return fields;
}

} // namespace kv::test
