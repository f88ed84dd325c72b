#include "uicore/cells/kvcommentcellmodel.h"

#include "uicomponents/theme/color.h"

#include <QCoreApplication>

namespace kv {

KVCommentCellModel::KVCommentCellModel(std::function<QString(std::int64_t)> contactName, QObject *parent)
    : QObject(parent), m_contactName(std::move(contactName))
{
}

KVCommentCellModel::~KVCommentCellModel() = default;

QColor KVCommentCellModel::defaultNameColor()
{
    return Color::darkTextColor();
}

QColor KVCommentCellModel::emptyNameColor()
{
    return Color::veryLightTextColor();
}

QString KVCommentCellModel::ownerNameFromComment(const CellComment &comment) const
{
    if (comment.nickName && !comment.nickName->isEmpty())
        return *comment.nickName;
    if (comment.ownerName && !comment.ownerName->isEmpty())
        return *comment.ownerName;
    if (m_contactName)
        return m_contactName(comment.ownerId);
    return QCoreApplication::translate("Localizable", "NoName");
}

void KVCommentCellModel::configureCellWithComment(const std::optional<CellComment> &comment)
{
    if (comment) {
        m_name = ownerNameFromComment(*comment);
        m_body = comment->text.value_or(QString());
        m_date = comment->createDate;
        m_nameColor = defaultNameColor(); // a reused empty row gets its colour back
    } else {
        m_name = QCoreApplication::translate("Localizable", "NoneListed");
        m_body.clear();
        m_date.clear();
        m_nameColor = emptyNameColor();
    }
    Q_EMIT changed();
}

} // namespace kv
