/*
 * Answers what a list needs to know of a shared row from switches over `Nib`, and builds the rich
 * text and white icons that rows show. A component's name is its enumerator's own spelling and
 * most identifiers are built from that name, so renaming an enumerator changes them too.
 * styledLines() joins runs made by styledRun(), and the non-static methods pass QML's calls on to
 * the static ones. The object keeps no state.
 */
#include "uicore/cells/sharedcells.h"

#include <QFile>
#include <QMetaEnum>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace kv {

SharedCells::SharedCells(QObject *parent) : QObject(parent)
{
}

SharedCells::~SharedCells() = default;

QString SharedCells::nibName(Nib nib)
{
    return QString::fromLatin1(QMetaEnum::fromType<Nib>().valueToKey(static_cast<int>(nib)));
}

SharedCells::Kind SharedCells::kind(Nib nib)
{
    switch (nib) {
    case Nib::ProblemLoadingPageCollectionReusableView:
        return Kind::CollectionHeader;
    case Nib::KVCommentsSectionHeaderView:
    case Nib::DateSectionHeaderView:
    case Nib::TextSectionHeader2View:
        return Kind::View;
    // An enumerator added without a case here counts as a table cell and so gets a reuse
    // identifier.
    default:
        return Kind::TableCell;
    }
}

std::optional<QString> SharedCells::reuseIdentifier(Nib nib)
{
    switch (kind(nib)) {
    case Kind::View:
        return std::nullopt;
    case Kind::CollectionHeader:
    case Kind::TableCell:
        break;
    }
    // The small icon cell's identifier has always been spelled with a capital M; lists dequeue by it.
    if (nib == Nib::BlackWhiteSmallIconTextCell)
        return u"BlackWhiteSMallIconTextCellID"_s;
    // For example, NoDataCell gives "NoDataCellID".
    return nibName(nib) + u"ID"_s;
}

double SharedCells::height(Nib nib, UserInterfaceIdiom idiom)
{
    switch (nib) {
    case Nib::BlackWhiteIconTextCell:
    case Nib::BlackWhiteSmallIconTextCell:
        return 65;
    case Nib::BlackWhiteLargeDetailIconTextCell:
        return 108;
    case Nib::LabelTextDetailCell:
    case Nib::LabelTextMailDetailCell:
    case Nib::LabelTextMobileDetailCell:
    case Nib::LabelTextPhoneDetailCell:
        return 52;
    case Nib::NoDataCell:
    case Nib::NoDataBlueIconCell:
    case Nib::ProblemLoadingPageCell:
    case Nib::ProblemLoadingPageCollectionReusableView:
        return 56;
    case Nib::KVNoCommentsTableViewCell:
        return 44;
    case Nib::KVCreateCommentTableViewCell:
        return 100;
    case Nib::KVCommentsSectionHeaderView:
        return 24;
    case Nib::DateSectionHeaderView:
        return 53;
    case Nib::TextSectionHeader2View:
        switch (idiom) {
        case UserInterfaceIdiom::phone:
            return 34;
        case UserInterfaceIdiom::pad:
            return 45;
        }
        return 0; // a device family the header was never laid out for
    }
    // An enumerator without a case above ends here with height 0.
    return 0;
}

double SharedCells::separatorSizeForDisplay(double screenScale)
{
    return screenScale > 1 ? 0.5 : 1;
}

QString SharedCells::styledRun(const QString &text, const QFont &font, const QColor &color)
{
    // A font sized in points reports a pixel size of -1; its point number is then written as
    // pixels.
    const double pixels = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF();
    QString style = u"font-family:'%1'; font-size:%2px; font-weight:%3;"_s.arg(font.family())
                        .arg(pixels)
                        .arg(static_cast<int>(font.weight()));
    if (font.italic())
        style += u" font-style:italic;"_s;
    style += u" color:%1;"_s.arg(color.name(QColor::HexRgb));
    // Names, titles and comments come from the server: never markup of their own.
    QString escaped = text.toHtmlEscaped();
    // This must follow the escaping, which would otherwise turn the break tags into visible text.
    escaped.replace(u'\n', u"<br/>"_s);
    // Both values go into one arg() call, which fills the places in a single pass, so a "%2"
    // inside the style or the text is left as it is.
    return u"<span style=\"%1\">%2</span>"_s.arg(style, escaped);
}

QString SharedCells::styledLines(const std::vector<Line> &lines)
{
    QString result;
    bool any = false;
    for (const Line &line : lines) {
        // An absent line leaves `any` alone: "A", absent, "B" gives A, one break, B. A present but
        // empty text still makes a span and takes its break.
        if (!line.text)
            continue;
        if (any)
            result += u"<br/>"_s;
        result += styledRun(*line.text, line.font, line.color);
        any = true;
    }
    return result;
}

QUrl SharedCells::whiteIcon(const QUrl &icon)
{
    if (icon.scheme() != u"qrc"_s || !icon.path().endsWith(u".svg"_s))
        return icon;
    // Resource files open by a colon path: "qrc:/icons/a.svg" has the path "/icons/a.svg" and is
    // read as ":/icons/a.svg".
    QFile file(u':' + icon.path());
    if (!file.open(QIODevice::ReadOnly))
        return icon;
    QString svg = QString::fromUtf8(file.readAll());
    // Matches only hex colours written as attributes, so fill="#333" turns white while fill="none"
    // stays and keeps open shapes open.
    static const QRegularExpression ink(uR"re(\b(stroke|fill)="#[0-9A-Fa-f]{3,8}")re"_s);
    svg.replace(ink, uR"(\1="#FFFFFF")"_s);
    // The recoloured picture exists only in memory, so the URL itself carries it as base64 data.
    return QUrl(u"data:image/svg+xml;base64,"_s + QString::fromLatin1(svg.toUtf8().toBase64()));
}

QString SharedCells::identifier(Nib nib) const
{
    // QML gets an empty string where the static method returns no identifier.
    return reuseIdentifier(nib).value_or(QString());
}

double SharedCells::rowHeight(Nib nib, bool isPad) const
{
    // QML can ask only for a tablet or a phone, so the header's 0 for other families does not
    // arise here.
    return height(nib, isPad ? UserInterfaceIdiom::pad : UserInterfaceIdiom::phone);
}

double SharedCells::separatorSize(double screenScale) const
{
    return separatorSizeForDisplay(screenScale);
}

QUrl SharedCells::whiteIconOf(const QUrl &icon) const
{
    return whiteIcon(icon);
}

QString SharedCells::styled(const QString &text, const QFont &font, const QColor &color) const
{
    return styledRun(text, font, color);
}

} // namespace kv
