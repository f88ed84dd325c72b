#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QUrl>
#include <qqmlregistration.h>

#include <optional>

namespace kv {

/**
 * The icon-and-text rows in their three sizes: an icon on a round background, up to three lines in one
 * label (a title and two details) and an optional indicator at the trailing edge. Missing lines leave no
 * empty line behind.
 */
class IconTextCellModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("lists fill their rows in C++")

    Q_PROPERTY(kv::IconTextCellModel::Style style READ style CONSTANT)
    Q_PROPERTY(QString styledText READ styledText NOTIFY changed)
    Q_PROPERTY(QUrl icon READ icon NOTIFY changed)
    /** The icon as drawn: inked white on the regular row's round background, else as given. */
    Q_PROPERTY(QUrl displayIcon READ displayIcon NOTIFY changed)
    Q_PROPERTY(QUrl indicator READ indicator NOTIFY changed)
    /** The regular row draws its icon white on the round background. */
    Q_PROPERTY(bool tintsIconWhite READ tintsIconWhite CONSTANT)
    /** The background of a selected row; transparent when the row keeps the list's own. */
    Q_PROPERTY(QColor selectionColor READ selectionColor CONSTANT)

public:
    /** Which of the three rows: 65, 65 and 108 points high. */
    enum class Style { Regular, Small, LargeDetail };
    Q_ENUM(Style)

    explicit IconTextCellModel(Style style, QObject *parent = nullptr);
    ~IconTextCellModel() override;

    void configureCell(QUrl image, std::optional<QString> line1, std::optional<QString> line2,
        std::optional<QString> line3, QUrl indicatorImage = {});

    /** The three lines in the row's text styles, as one label's rich text. */
    [[nodiscard]] static QString attributedText(
        Style style, std::optional<QString> line1, std::optional<QString> line2, std::optional<QString> line3);

    [[nodiscard]] Style style() const { return m_style; }
    [[nodiscard]] QString styledText() const { return m_styledText; }
    [[nodiscard]] QUrl icon() const { return m_icon; }
    [[nodiscard]] QUrl indicator() const { return m_indicator; }
    [[nodiscard]] QUrl displayIcon() const { return m_displayIcon; }
    [[nodiscard]] bool tintsIconWhite() const { return m_style == Style::Regular; }
    [[nodiscard]] QColor selectionColor() const;

Q_SIGNALS:
    void changed();

private:
    Style m_style;
    QString m_styledText;
    QUrl m_icon;
    QUrl m_displayIcon;
    QUrl m_indicator;
};

} // namespace kv
