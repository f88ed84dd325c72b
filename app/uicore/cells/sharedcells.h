#pragma once

#include "uicomponents/theme/userinterfaceidiom.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>
#include <QUrl>
#include <qqmlregistration.h>

#include <optional>
#include <vector>

namespace kv {

/**
 * The shared rows and headers of the older lists: each component's name, the identifier a list picks its
 * delegate by and its fixed height, plus the hairline width and the styled text the rows show. A list
 * asks here rather than spelling a height of its own, so every screen's rows line up.
 */
class SharedCells : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    /** One per component (a class with several layouts has one entry per layout). */
    enum class Nib {
        BlackWhiteIconTextCell,
        BlackWhiteSmallIconTextCell,
        BlackWhiteLargeDetailIconTextCell,
        LabelTextDetailCell,
        LabelTextMailDetailCell,
        LabelTextMobileDetailCell,
        LabelTextPhoneDetailCell,
        NoDataCell,
        NoDataBlueIconCell,
        ProblemLoadingPageCell,
        ProblemLoadingPageCollectionReusableView,
        KVNoCommentsTableViewCell,
        KVCreateCommentTableViewCell,
        KVCommentsSectionHeaderView,
        DateSectionHeaderView,
        TextSectionHeader2View,
    };
    Q_ENUM(Nib)

    enum class Kind { TableCell, CollectionHeader, View };
    Q_ENUM(Kind)

    /** One styled line of a multi-line label; an absent text adds nothing. */
    struct Line {
        std::optional<QString> text;
        QFont font;
        QColor color;
    };

    explicit SharedCells(QObject *parent = nullptr);
    ~SharedCells() override;

    [[nodiscard]] static QString nibName(Nib nib);
    [[nodiscard]] static Kind kind(Nib nib);
    /** None for the plain header views, which lists never reuse. */
    [[nodiscard]] static std::optional<QString> reuseIdentifier(Nib nib);
    /** In points. The text section header is 34 on phones, 45 on tablets and 0 on any other family. */
    [[nodiscard]] static double height(Nib nib, UserInterfaceIdiom idiom);
    /** A hairline: half a point on screens with more than one pixel a point, else one point. */
    [[nodiscard]] static double separatorSizeForDisplay(double screenScale);

    /** The text with its font and colour, escaped, as rich text for a Text item. */
    [[nodiscard]] static QString styledRun(const QString &text, const QFont &font, const QColor &color);
    /** The present lines, each styled, one line break between two present lines and none before the first. */
    [[nodiscard]] static QString styledLines(const std::vector<Line> &lines);

    /** A one-colour vector icon of the app's resources with every ink white; other pictures unchanged. */
    [[nodiscard]] static QUrl whiteIcon(const QUrl &icon);

    /** The identifier a list's delegate chooser names the component by; empty for the plain headers. */
    Q_INVOKABLE QString identifier(kv::SharedCells::Nib nib) const;
    Q_INVOKABLE double rowHeight(kv::SharedCells::Nib nib, bool isPad) const;
    Q_INVOKABLE double separatorSize(double screenScale) const;
    /** styledRun() for QML: a header's title from a server text, escaped. */
    Q_INVOKABLE QUrl whiteIconOf(const QUrl &icon) const;
    Q_INVOKABLE QString styled(const QString &text, const QFont &font, const QColor &color) const;
};

} // namespace kv
