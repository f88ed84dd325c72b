/*
 * Turns a load failure into two values that the view binds to, a height and a line of text; both
 * open and close write them and emit the one signal they share, which moves and relabels the
 * banner together.
 */
#include "uicore/reveal/kvmoduleloaddataerrorview.h"

#include "foundation/instant.h"

#include "foundation/kvdatetimeformatter.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace kv {

KVModuleLoadDataErrorView::KVModuleLoadDataErrorView(QObject *parent) : QObject(parent)
{
}

KVModuleLoadDataErrorView::~KVModuleLoadDataErrorView() = default;

void KVModuleLoadDataErrorView::openModuleLoadDataErrorBannerWithUpdatedDate(std::optional<Instant> date)
{
    if (date) {
        const QString formatted = KVDateTimeFormatter::initMonthDayYearHourMinutePeriod3().stringFromDate(*date);
        m_description = u"%1 %2"_s.arg(QCoreApplication::translate("Localizable", "Last Updated"), formatted);
    } else {
        m_description = QCoreApplication::translate("Localizable", "Pull Down to Refresh");
    }
    m_height = openHeight;
    Q_EMIT changed();
}

void KVModuleLoadDataErrorView::closeModuleLoadDataErrorBanner()
{
    // The text stays as it was; opening writes it anew each time.
    m_height = 0;
    Q_EMIT changed();
}

} // namespace kv
