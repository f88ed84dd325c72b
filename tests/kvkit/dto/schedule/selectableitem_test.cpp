#include "dto/rules/mbpcount.h"
#include "dto/schedule/employeedto.h"
#include "dto/schedule/jobdto.h"
#include "dto/schedule/joblocationdto.h"
#include "dto/schedule/scheduledto.h"
#include "dto/schedule/selectableitem.h"
#include "dto/schedule/shiftnotedto.h"
#include "dto/schedule/skilldto.h"

// The picker records keep their picker contract; a record without a display text does not pass.
static_assert(kv::SelectableItem<kv::ScheduleDTO>);
static_assert(kv::SelectableItem<kv::JobDTO>);
static_assert(kv::SelectableItem<kv::JobLocationDTO>);
static_assert(kv::SelectableItem<kv::EmployeeDTO>);
static_assert(kv::SelectableItem<kv::ShiftNoteDTO>);
static_assert(kv::SelectableItem<kv::MBPCount>);
static_assert(!kv::SelectableItem<kv::SkillDTO>);
