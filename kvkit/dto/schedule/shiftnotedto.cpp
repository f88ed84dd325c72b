/*
 * Ties a note's id, shift id and text to their JSON keys, all three listed as required.
 */
#include "dto/schedule/shiftnotedto.h"

namespace kv {

const json::Fields<ShiftNoteDTO> &ShiftNoteDTO::jsonFields()
{
    static const json::Fields<ShiftNoteDTO> fields("ShiftNoteDTO",
        {
            json::required("id", &ShiftNoteDTO::id),
            json::required("shiftId", &ShiftNoteDTO::shiftId),
            json::required("note", &ShiftNoteDTO::note),
        });
    return fields;
}

} // namespace kv
