/*
 * Looks up the row's two texts with an English fallback for each key. The second line is stored:
 * it starts as the pull-down hint and is rebuilt by setLastUpdatedDate(), while the first is
 * looked up on each read.
 */
#include "uicore/cells/problemloadingpagecellmodel.h"

#include "foundation/kvdatetimeformatter.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

/** The string table's text, or the English one while the table holds none for the key. */
QString problemLoadingText(const char *key, const QString &english)
{
    // translate() returns the key itself when it finds no translation, so getting
    // "PullDownToRefresh" back means the English text is needed.
    const QString text = QCoreApplication::translate("Localizable", key);
    return text == QLatin1StringView(key) ? english : text;
}

QString pullDownToRefreshText()
{
    return problemLoadingText("PullDownToRefresh", u"Pull down to refresh"_s);
}

} // namespace

ProblemLoadingPageCellModel::ProblemLoadingPageCellModel(QObject *parent)
    : QObject(parent)
    , m_formatter(std::make_unique<KVDateTimeFormatter>(KVDateTimeFormatter::initMonthDayYearHourMinutePeriod3()))
    , m_line2(pullDownToRefreshText())
{
}

ProblemLoadingPageCellModel::~ProblemLoadingPageCellModel() = default;

QString ProblemLoadingPageCellModel::line1() const
{
    return problemLoadingText("Problem loading page", u"Problem loading page"_s);
}

void ProblemLoadingPageCellModel::setLastUpdatedDate(std::optional<Instant> date)
{
    if (date) {
        QString format = problemLoadingText("LastUpdatedLabelWithFormat", u"Last updated: %@"_s);
        // The date takes the place of "%@", so a translation must keep that marker to show the
        // time.
        m_line2 = format.replace(u"%@"_s, m_formatter->stringFromDate(*date));
    } else {
        m_line2 = pullDownToRefreshText();
    }
    Q_EMIT changed();
}

} // namespace kv
