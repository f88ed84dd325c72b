/*
 * Ties a skill's name and rank to their JSON keys, both listed as required.
 */
#include "dto/schedule/skilldto.h"

namespace kv {

const json::Fields<SkillDTO> &SkillDTO::jsonFields()
{
    static const json::Fields<SkillDTO> fields("SkillDTO",
        {
            json::required("name", &SkillDTO::name),
            json::required("rank", &SkillDTO::rank),
        });
    return fields;
}

} // namespace kv
