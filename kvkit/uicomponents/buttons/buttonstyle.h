#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <qqmlregistration.h>

namespace kv {

/**
 * What a button style does to the label its caller gives: font and letter spacing, inner padding, text,
 * fill and border colours, the clipping shape and the frame (fixed, minimum or full width). The kit's
 * StyledButton draws any style from these values; the named styles below only set them.
 */
class ButtonStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a button style is one of the named styles")

    Q_PROPERTY(bool setsFont READ setsFont NOTIFY styleChanged)
    Q_PROPERTY(QFont font READ font NOTIFY styleChanged)
    Q_PROPERTY(double letterSpacing READ letterSpacing NOTIFY styleChanged)
    Q_PROPERTY(double horizontalPadding READ horizontalPadding NOTIFY styleChanged)
    Q_PROPERTY(double verticalPadding READ verticalPadding NOTIFY styleChanged)
    Q_PROPERTY(QColor textColor READ textColor NOTIFY styleChanged)
    Q_PROPERTY(QColor fillColor READ fillColor NOTIFY styleChanged)
    Q_PROPERTY(QColor borderColor READ borderColor NOTIFY styleChanged)
    Q_PROPERTY(double borderWidth READ borderWidth CONSTANT)
    Q_PROPERTY(double borderRadius READ borderRadius CONSTANT)
    Q_PROPERTY(Shape shape READ shape NOTIFY styleChanged)
    Q_PROPERTY(double cornerRadius READ cornerRadius NOTIFY styleChanged)
    Q_PROPERTY(double fixedWidth READ fixedWidth NOTIFY styleChanged)
    Q_PROPERTY(double fixedHeight READ fixedHeight NOTIFY styleChanged)
    Q_PROPERTY(double minimumWidth READ minimumWidth NOTIFY styleChanged)
    Q_PROPERTY(double minimumHeight READ minimumHeight NOTIFY styleChanged)
    Q_PROPERTY(bool fillsWidth READ fillsWidth NOTIFY styleChanged)
    Q_PROPERTY(bool trailingAligned READ trailingAligned NOTIFY styleChanged)
    Q_PROPERTY(double outerTopPadding READ outerTopPadding NOTIFY styleChanged)
    Q_PROPERTY(double outerTrailingPadding READ outerTrailingPadding NOTIFY styleChanged)

public:
    /** How the fill is shaped: none, a capsule, or a rounded rectangle of `cornerRadius`. */
    enum class Shape { Plain, Capsule, RoundedRect };
    Q_ENUM(Shape)

    /** The border of the outlined styles: a 1-point line on a rectangle with 6-point corners. */
    static constexpr double outlineWidth = 1;
    static constexpr double outlineRadius = 6;

    ~ButtonStyle() override;

    [[nodiscard]] bool setsFont() const { return m_setsFont; }
    /** The style's font with its letter spacing applied. */
    [[nodiscard]] QFont font() const;
    [[nodiscard]] double letterSpacing() const { return m_letterSpacing; }
    [[nodiscard]] double horizontalPadding() const { return m_horizontalPadding; }
    [[nodiscard]] double verticalPadding() const { return m_verticalPadding; }
    [[nodiscard]] QColor textColor() const { return m_textColor; }
    /** Transparent when the style has no fill. */
    [[nodiscard]] QColor fillColor() const { return m_fillColor; }
    /** Transparent when the style has no border. */
    [[nodiscard]] QColor borderColor() const { return m_borderColor; }
    [[nodiscard]] double borderWidth() const { return outlineWidth; }
    [[nodiscard]] double borderRadius() const { return outlineRadius; }
    [[nodiscard]] Shape shape() const { return m_shape; }
    [[nodiscard]] double cornerRadius() const { return m_cornerRadius; }
    /** 0 when the style does not fix the width or height. */
    [[nodiscard]] double fixedWidth() const { return m_fixedWidth; }
    [[nodiscard]] double fixedHeight() const { return m_fixedHeight; }
    [[nodiscard]] double minimumWidth() const { return m_minimumWidth; }
    [[nodiscard]] double minimumHeight() const { return m_minimumHeight; }
    /** The button takes the whole width its container offers. */
    [[nodiscard]] bool fillsWidth() const { return m_fillsWidth; }
    /** Within that width the label sits at the trailing edge (else centred). */
    [[nodiscard]] bool trailingAligned() const { return m_trailingAligned; }
    /** Space outside the border, above it and after it. */
    [[nodiscard]] double outerTopPadding() const { return m_outerTopPadding; }
    [[nodiscard]] double outerTrailingPadding() const { return m_outerTrailingPadding; }

Q_SIGNALS:
    void styleChanged();

protected:
    explicit ButtonStyle(QObject *parent = nullptr);

    void setFont(const QFont &font);
    void setLetterSpacing(double spacing);
    void setPadding(double horizontal, double vertical);
    void setTextColor(const QColor &color);
    void setFillColor(const QColor &color);
    void setBorderColor(const QColor &color);
    void setShape(Shape shape, double cornerRadius = 0);
    void setFixedSize(double width, double height);
    void setMinimumSize(double width, double height);
    void setFillsWidth(bool fills, bool trailingAligned = false);
    void setOuterPadding(double top, double trailing);

private:
    bool m_setsFont = false;
    QFont m_font;
    double m_letterSpacing = 0;
    double m_horizontalPadding = 0;
    double m_verticalPadding = 0;
    QColor m_textColor;
    QColor m_fillColor = QColor(Qt::transparent);
    QColor m_borderColor = QColor(Qt::transparent);
    Shape m_shape = Shape::Plain;
    double m_cornerRadius = 0;
    double m_fixedWidth = 0;
    double m_fixedHeight = 0;
    double m_minimumWidth = 0;
    double m_minimumHeight = 0;
    bool m_fillsWidth = false;
    bool m_trailingAligned = false;
    double m_outerTopPadding = 0;
    double m_outerTrailingPadding = 0;
};

} // namespace kv
