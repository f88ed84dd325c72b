/*
 * Fills a comment row with the writer's name, the text and the date, or with a placeholder when
 * there is no comment. The name comes from the first usable source in a fixed order, ending in a
 * translated fallback, so a row is not left without one.
 */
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

// Nickname first, then owner name, then the contact lookup: a nickname of two blanks with the
// owner name "Ann" gives "Ann". Blanks count only for the test; the chosen name is returned
// untrimmed.
QString KVCommentCellModel::writerName(const std::optional<QString> &nickName, const std::optional<QString> &ownerName,
    std::int64_t ownerId, const std::function<QString(std::int64_t)> &contactName)
{
    // A name of blanks names nobody.
    const auto named = [](const std::optional<QString> &name) { return name && !name->trimmed().isEmpty(); };
    if (named(nickName))
        return *nickName;
    if (named(ownerName))
        return *ownerName;
    // The lookup runs only when both names fail, and an empty function is skipped because calling
    // one would throw.
    if (const std::optional<QString> contact = contactName ? std::optional(contactName(ownerId)) : std::nullopt;
        named(contact))
        return *contact;
    return QCoreApplication::translate("Localizable", "NoName");
}

QString KVCommentCellModel::ownerNameFromComment(const CellComment &comment) const
{
    return writerName(comment.nickName, comment.ownerName, comment.ownerId, m_contactName);
}

void KVCommentCellModel::configureCellWithComment(const std::optional<CellComment> &comment)
{
    if (comment) {
        m_name = ownerNameFromComment(*comment);
        // A comment without text still counts as a comment: its body is empty, but name and date
        // are shown.
        m_body = comment->text.value_or(QString());
        m_date = comment->createDate;
        m_nameColor = defaultNameColor(); // a reused empty row gets its colour back
    } else {
        m_name = QCoreApplication::translate("Localizable", "NoneListed");
        // Text and date are cleared too, or a reused row would show those of its previous comment.
        m_body.clear();
        m_date.clear();
        m_nameColor = emptyNameColor();
    }
    Q_EMIT changed();
}

} // namespace kv
