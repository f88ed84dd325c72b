/*
 * Derives the chart's share and the one-line counts from a summary's two numbers; 3 completed and
 * 1 not completed give 0.75.
 */
#include "tasklistsummary.h"

#include "foundation/localized.h"

#include <QStringList>

namespace kv {

double TaskListSummary::progress() const
{
    const int counted = notCompleted + completed;
    return counted > 0 ? double(completed) / double(counted) : 0;
}

QString TaskListSummary::countsText() const
{
    QStringList counts;
    if (notCompleted > 0)
        counts << QStringLiteral("%1 %2").arg(notCompleted).arg(localized("Not Completed"));
    if (completed > 0)
        counts << QStringLiteral("%1 %2").arg(completed).arg(completedText);
    // Tests the counts alone, so an unloaded summary gets this text too.
    return counts.isEmpty() ? localized("No Required Tasks") : counts.join(u"  ");
}

} // namespace kv
