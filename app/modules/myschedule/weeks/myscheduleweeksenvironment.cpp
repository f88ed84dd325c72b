/*
 * Gives the abstract class an out-of-line home for its virtual destructor.
 */
#include "myscheduleweeksenvironment.h"

namespace kv {

MyScheduleWeeksEnvironment::~MyScheduleWeeksEnvironment() = default;

} // namespace kv
