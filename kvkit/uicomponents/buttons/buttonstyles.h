#pragma once

#include "uicomponents/buttons/buttonstyle.h"

namespace kv {

/** Outlined, 32 high, at the trailing edge of a full-width row, 25 points in from the top and trailing edges. */
class ActionsButtonStyle : public kv::ButtonStyle {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit ActionsButtonStyle(QObject *parent = nullptr);
};

/** The approve and deny buttons: 136 by 32 whatever the title, outlined in the brand colour. */
class ApprovalButtonStyle : public kv::ButtonStyle {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit ApprovalButtonStyle(QObject *parent = nullptr);
};

/** White outline and text on a coloured background, full width, at least 40 high. */
class AuthenticationButtonStyle : public kv::ButtonStyle {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit AuthenticationButtonStyle(QObject *parent = nullptr);
};

/** The cancel actions: error-container capsule. */
class CancelEmphasisButtonStyle : public kv::ButtonStyle {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit CancelEmphasisButtonStyle(QObject *parent = nullptr);
};

/** Call-to-action: white text on a rounded fill of `color`, at least 32 high. */
class KVCTAButtonStyle : public kv::ButtonStyle {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY styleChanged)
    /** The fill spans the button's whole width, not only its label's. */
    Q_PROPERTY(bool fullWidth READ fillsWidth WRITE setFullWidth NOTIFY styleChanged)
    /** A 1-point frame around the fill; transparent (the default) draws none. */
    Q_PROPERTY(QColor frameColor READ borderColor WRITE setFrameColor NOTIFY styleChanged)
    /** The fill's corner radius; 6 unless set. */
    Q_PROPERTY(double radius READ cornerRadius WRITE setRadius NOTIFY styleChanged)
public:
    explicit KVCTAButtonStyle(QObject *parent = nullptr);
    [[nodiscard]] QColor color() const { return m_color; }
    void setColor(const QColor &color);
    void setFullWidth(bool full) { setFillsWidth(full); }
    void setFrameColor(const QColor &color) { setBorderColor(color); }
    void setRadius(double radius) { setShape(Shape::RoundedRect, radius); }

private:
    QColor m_color;
};

/** Outlined in `color` with minimum sizes; the style of KVMainButton. */
class KVMainButtonStyle : public kv::ButtonStyle {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY styleChanged)
    Q_PROPERTY(double minHeight READ minHeight WRITE setMinHeight NOTIFY styleChanged)
    Q_PROPERTY(double minWidth READ minWidth WRITE setMinWidth NOTIFY styleChanged)
    /** The frame spans the button's whole width, not only its label's. */
    Q_PROPERTY(bool fullWidth READ fillsWidth WRITE setFullWidth NOTIFY styleChanged)
public:
    explicit KVMainButtonStyle(QObject *parent = nullptr);
    void setFullWidth(bool full) { setFillsWidth(full); }
    [[nodiscard]] QColor color() const { return m_color; }
    void setColor(const QColor &color);
    [[nodiscard]] double minHeight() const { return minimumHeight(); }
    void setMinHeight(double height);
    [[nodiscard]] double minWidth() const { return minimumWidth(); }
    void setMinWidth(double width);

private:
    QColor m_color;
};

/** The primary action: white text on a primary capsule. */
class HighEmphasisButtonStyle : public kv::ButtonStyle {
    Q_OBJECT
    QML_ELEMENT
    /** The capsule spans the button's whole width, its label centred in it. */
    Q_PROPERTY(bool fullWidth READ fillsWidth WRITE setFullWidth NOTIFY styleChanged)
public:
    explicit HighEmphasisButtonStyle(QObject *parent = nullptr);
    void setFullWidth(bool full) { setFillsWidth(full); }
};

/** The secondary action: secondary-container capsule. */
class MediumEmphasisButtonStyle : public kv::ButtonStyle {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit MediumEmphasisButtonStyle(QObject *parent = nullptr);
};

/** Filled, 20-point corners; white on accent when every pay period is posted, else black on warning. */
class MyPayButtonStyle : public kv::ButtonStyle {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isAllPosted READ isAllPosted WRITE setIsAllPosted NOTIFY styleChanged)
    Q_PROPERTY(QColor backgroundColor READ fillColor NOTIFY styleChanged)
    Q_PROPERTY(QColor foregraundColor READ textColor NOTIFY styleChanged)
public:
    explicit MyPayButtonStyle(QObject *parent = nullptr);
    explicit MyPayButtonStyle(bool isAllPosted, QObject *parent = nullptr);
    [[nodiscard]] bool isAllPosted() const { return m_isAllPosted; }
    void setIsAllPosted(bool isAllPosted);

private:
    bool m_isAllPosted = false;
};

/** Outlined in `color`, at least 32 high. */
class MyScheduleDetailsButtonStyle : public kv::ButtonStyle {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY styleChanged)
public:
    explicit MyScheduleDetailsButtonStyle(QObject *parent = nullptr);
    [[nodiscard]] QColor color() const { return m_color; }
    void setColor(const QColor &color);

private:
    QColor m_color;
};

} // namespace kv
