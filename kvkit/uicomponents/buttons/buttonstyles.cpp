/*
 * Each constructor configures the base class through its protected setters, and whatever it leaves
 * alone keeps the base default, such as a transparent fill or no font of its own. Styles with a
 * changeable colour or state also route their constructor through that public setter, so the
 * stored value and the colours derived from it start out in step. Those setters store their own
 * value first, because the base setters they then call emit the styleChanged that also notifies
 * for it.
 */
#include "uicomponents/buttons/buttonstyles.h"

#include "uicomponents/theme/color.h"
#include "uicomponents/theme/uifont.h"

namespace kv {

namespace {
// The three capsule styles share all of these values; MyPayButtonStyle uses the paddings but sets
// no letter spacing.
constexpr double emphasisLetterSpacing = 0.1;
constexpr double emphasisHorizontalPadding = 24;
constexpr double emphasisVerticalPadding = 10;
} // namespace

ActionsButtonStyle::ActionsButtonStyle(QObject *parent) : ButtonStyle(parent)
{
    // A width of 0 means not fixed, so only the height is held at 32.
    setFixedSize(0, 32);
    setTextColor(Color::brandColor());
    setBorderColor(Color::brandColor());
    setOuterPadding(25, 25);
    setFillsWidth(true, true);
}

ApprovalButtonStyle::ApprovalButtonStyle(QObject *parent) : ButtonStyle(parent)
{
    setFont(UIFont::font(UIFont::Size::body2, UIFont::CustomWeight::medium));
    setFixedSize(136, 32);
    setTextColor(Color::brandColor());
    setBorderColor(Color::brandColor());
}

AuthenticationButtonStyle::AuthenticationButtonStyle(QObject *parent) : ButtonStyle(parent)
{
    setMinimumSize(0, 40);
    setFillsWidth(true);
    // No fill is set, so the background behind the button shows through.
    setTextColor(Qt::white);
    setBorderColor(Qt::white);
}

CancelEmphasisButtonStyle::CancelEmphasisButtonStyle(QObject *parent) : ButtonStyle(parent)
{
    setFont(UIFont::font(UIFont::Size::body2, UIFont::CustomWeight::medium));
    setLetterSpacing(emphasisLetterSpacing);
    setPadding(emphasisHorizontalPadding, emphasisVerticalPadding);
    setTextColor(Color::sysColorOnErrorContainer());
    setFillColor(Color::sysColorErrorContainer());
    setShape(Shape::Capsule);
}

KVCTAButtonStyle::KVCTAButtonStyle(QObject *parent) : ButtonStyle(parent)
{
    setMinimumSize(0, 32);
    setTextColor(Qt::white);
    // Uses the outline's corner radius of 6, so a frame colour set later follows the same corners
    // as the fill until the radius is changed.
    setShape(Shape::RoundedRect, outlineRadius);
    setColor(Color::brandColor());
}

void KVCTAButtonStyle::setColor(const QColor &color)
{
    // Stored before setFillColor() signals, so a listener that reads color then gets the new
    // value.
    m_color = color;
    setFillColor(color);
}

KVMainButtonStyle::KVMainButtonStyle(QObject *parent) : ButtonStyle(parent)
{
    setColor(Color::brandColor());
}

void KVMainButtonStyle::setColor(const QColor &color)
{
    // The two calls below signal separately: during the first, a listener sees the new text colour
    // with the old border.
    m_color = color;
    setTextColor(color);
    setBorderColor(color);
}

void KVMainButtonStyle::setMinHeight(double height)
{
    // Passes the current width back because setMinimumSize() replaces both: with a minimum width
    // of 120, setMinHeight(40) gives 120 by 40.
    setMinimumSize(minimumWidth(), height);
}

void KVMainButtonStyle::setMinWidth(double width)
{
    setMinimumSize(width, minimumHeight());
}

HighEmphasisButtonStyle::HighEmphasisButtonStyle(QObject *parent) : ButtonStyle(parent)
{
    setFont(UIFont::font(UIFont::Size::body2, UIFont::CustomWeight::regular));
    setLetterSpacing(emphasisLetterSpacing);
    setPadding(emphasisHorizontalPadding, emphasisVerticalPadding);
    setTextColor(Qt::white);
    setFillColor(Color::sysColorPrimary());
    setShape(Shape::Capsule);
}

MediumEmphasisButtonStyle::MediumEmphasisButtonStyle(QObject *parent) : ButtonStyle(parent)
{
    setFont(UIFont::font(UIFont::Size::body2, UIFont::CustomWeight::regular));
    setLetterSpacing(emphasisLetterSpacing);
    setPadding(emphasisHorizontalPadding, emphasisVerticalPadding);
    setTextColor(Color::sysColorOnSecondaryContainer());
    setFillColor(Color::sysColorSecondaryContainer());
    setShape(Shape::Capsule);
}

MyPayButtonStyle::MyPayButtonStyle(QObject *parent) : MyPayButtonStyle(false, parent)
{
}

MyPayButtonStyle::MyPayButtonStyle(bool isAllPosted, QObject *parent) : ButtonStyle(parent)
{
    setFont(UIFont::font(UIFont::Size::body2, UIFont::CustomWeight::semibold));
    setPadding(emphasisHorizontalPadding, emphasisVerticalPadding);
    setShape(Shape::RoundedRect, 20);
    // Sets the flag and both colours together; without this call the style would have neither fill
    // nor text colour.
    setIsAllPosted(isAllPosted);
}

void MyPayButtonStyle::setIsAllPosted(bool isAllPosted)
{
    m_isAllPosted = isAllPosted;
    // Fill and text colour change as a pair to keep the label readable, white on accent or black
    // on warning.
    setFillColor(isAllPosted ? Color::sysColorAccent() : Color::sysColorWarning());
    setTextColor(isAllPosted ? QColor(Qt::white) : QColor(Qt::black));
}

MyScheduleDetailsButtonStyle::MyScheduleDetailsButtonStyle(QObject *parent) : ButtonStyle(parent)
{
    // Only the height has a minimum; a width of 0 sets no lower limit.
    setMinimumSize(0, 32);
    setColor(Color::brandColor());
}

void MyScheduleDetailsButtonStyle::setColor(const QColor &color)
{
    m_color = color;
    setTextColor(color);
    setBorderColor(color);
}

} // namespace kv
