/*
 * Turns the scroll offsets of a list into a pull distance, an arrow angle and a reload signal. The
 * first layout fixes the resting offset, each scroll is measured against it, and the end of the
 * drag compares the last pull with the trigger. Until that layout, scroll positions are ignored.
 */
#include "uicore/refresh/kvrefreshcontrol.h"

#include "foundation/instant.h"
#include "foundation/kvdatetime.h"

#include <QCoreApplication>

#include <algorithm>
#include <numbers>

using namespace Qt::StringLiterals;

namespace kv {

KVRefreshControl::KVRefreshControl(std::function<QString(const QDateTime &)> formatDate, QObject *parent)
    : QObject(parent), m_formatDate(std::move(formatDate))
{
    if (!m_formatDate)
        m_formatDate = [](const QDateTime &date) {
            return KVDateTime::dateTimeStringFromDate(Instant::fromMilliseconds(double(date.toMSecsSinceEpoch())));
        };
}

double KVRefreshControl::arrowRotationFor(double pull)
{
    // Clamped at 60 points, so a longer pull never turns the arrow past a half turn. A pull of -38
    // gives (-38 + 16) / -44 = 0.5, a quarter turn.
    const double d = std::max(pull, -triggerDistance);
    if (d > -arrowStart)
        return 0;
    return (d + arrowStart) / -(triggerDistance - arrowStart) * std::numbers::pi;
}

QColor KVRefreshControl::colorWithRGBHex(quint32 hex)
{
    // 0xFF8000 gives 255, 128 and 0, so about 1.0, 0.5 and 0.
    const auto channel = [hex](int shift) { return static_cast<float>((hex >> shift) & 0xFFU) / 255.0F; };
    return QColor::fromRgbF(channel(16), channel(8), channel(0), 1.0F);
}

void KVRefreshControl::layoutInParent(double contentOffsetY)
{
    // Later layouts happen in mid-scroll and would spoil the resting offset. A first offset of -88
    // stores 88, so scrolling to -148 is a pull of -60.
    if (m_haveOffset)
        return;
    m_parentViewOffset = -contentOffsetY;
    m_haveOffset = true;
    m_controlY = 0;
    Q_EMIT pullChanged();
}

void KVRefreshControl::movedToParent()
{
    m_haveOffset = false;
    Q_EMIT pullChanged();
}

void KVRefreshControl::didScrollToPosition(double contentOffsetY)
{
    if (!m_haveOffset)
        return;
    // Stored before the early return, so didEndDrag() also sees that the content was pushed back
    // up.
    m_yPosition = contentOffsetY;
    const double pull = m_yPosition + m_parentViewOffset;
    if (pull > 0)
        return;
    m_controlY = pull;
    m_rotation = arrowRotationFor(pull);
    Q_EMIT pullChanged();
}

void KVRefreshControl::didEndDrag()
{
    if (m_yPosition + m_parentViewOffset <= -triggerDistance)
        Q_EMIT valueChanged();
}

void KVRefreshControl::setUpdatedDateValue(const QDateTime &date)
{
    if (date.isValid())
        setUpdatedDate(date);
    else
        setUpdatedDate(std::nullopt);
}

void KVRefreshControl::setUpdatedDate(std::optional<QDateTime> date)
{
    if (date && !date->isValid())
        date.reset();
    m_updatedDate = date;
    if (date) {
        QString format = QCoreApplication::translate("Localizable", "UpdatedLabelWithFormat");
        // An untranslated key comes back unchanged, so the English text stands in.
        if (format == u"UpdatedLabelWithFormat"_s)
            format = u"Updated %@"_s;
        m_updatedText = format.replace(u"%@"_s, m_formatDate(*date));
    } else {
        m_updatedText.clear();
    }
    Q_EMIT updatedChanged();
}

} // namespace kv
