#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QtQmlIntegration>

namespace kv {

/** The older style's colours and font that the rating screens are drawn in. */
class ShiftRatingsLook : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(QColor brandColor READ brandColor CONSTANT)
    /** A chosen factor's row. */
    Q_PROPERTY(QColor chosenFactorColor READ chosenFactorColor CONSTANT)
    /** A factor's name while it is not chosen. */
    Q_PROPERTY(QColor factorTextColor READ factorTextColor CONSTANT)
    Q_PROPERTY(QColor borderColor READ borderColor CONSTANT)
    Q_PROPERTY(QColor badColor READ badColor CONSTANT)
    /** The "Thanks!" above a not-worked answer. */
    Q_PROPERTY(QFont thanksFont READ thanksFont CONSTANT)

public:
    explicit ShiftRatingsLook(QObject *parent = nullptr);

    [[nodiscard]] static QColor brandColor();
    [[nodiscard]] static QColor chosenFactorColor();
    [[nodiscard]] static QColor factorTextColor();
    [[nodiscard]] static QColor borderColor();
    [[nodiscard]] static QColor badColor();
    [[nodiscard]] static QFont thanksFont();
};

} // namespace kv
