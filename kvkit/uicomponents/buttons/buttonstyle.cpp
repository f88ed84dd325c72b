/*
 * Stores the values a button is drawn from and announces every change through the one signal
 * styleChanged. The setters don't compare old and new values, so setting the same value again
 * still signals. A setter that takes two values replaces both, so a caller changing one must pass
 * the other's current value.
 */
#include "uicomponents/buttons/buttonstyle.h"

namespace kv {

ButtonStyle::ButtonStyle(QObject *parent) : QObject(parent)
{
}

ButtonStyle::~ButtonStyle() = default;

QFont ButtonStyle::font() const
{
    QFont font = m_font;
    // Applied to a copy on each read, so font and spacing can be set in either order; a spacing of
    // 0 leaves the font's own spacing alone.
    if (m_letterSpacing != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, m_letterSpacing);
    return font;
}

void ButtonStyle::setFont(const QFont &font)
{
    // Nothing sets this back to false, so it tells a font chosen by the style from the
    // default-constructed one.
    m_setsFont = true;
    m_font = font;
    Q_EMIT styleChanged();
}

void ButtonStyle::setLetterSpacing(double spacing)
{
    m_letterSpacing = spacing;
    Q_EMIT styleChanged();
}

void ButtonStyle::setPadding(double horizontal, double vertical)
{
    m_horizontalPadding = horizontal;
    m_verticalPadding = vertical;
    Q_EMIT styleChanged();
}

void ButtonStyle::setTextColor(const QColor &color)
{
    m_textColor = color;
    Q_EMIT styleChanged();
}

void ButtonStyle::setFillColor(const QColor &color)
{
    m_fillColor = color;
    Q_EMIT styleChanged();
}

void ButtonStyle::setBorderColor(const QColor &color)
{
    m_borderColor = color;
    Q_EMIT styleChanged();
}

// Leaving out the radius resets it to 0 rather than keeping the earlier one.
void ButtonStyle::setShape(Shape shape, double cornerRadius)
{
    m_shape = shape;
    m_cornerRadius = cornerRadius;
    Q_EMIT styleChanged();
}

void ButtonStyle::setFixedSize(double width, double height)
{
    m_fixedWidth = width;
    m_fixedHeight = height;
    Q_EMIT styleChanged();
}

void ButtonStyle::setMinimumSize(double width, double height)
{
    m_minimumWidth = width;
    m_minimumHeight = height;
    Q_EMIT styleChanged();
}

// Leaving out the alignment resets it: (true, true) followed by (true) centres the label again.
void ButtonStyle::setFillsWidth(bool fills, bool trailingAligned)
{
    m_fillsWidth = fills;
    m_trailingAligned = trailingAligned;
    Q_EMIT styleChanged();
}

void ButtonStyle::setOuterPadding(double top, double trailing)
{
    m_outerTopPadding = top;
    m_outerTrailingPadding = trailing;
    Q_EMIT styleChanged();
}

} // namespace kv
