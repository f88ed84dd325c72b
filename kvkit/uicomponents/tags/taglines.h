#pragma once

#include <QFont>
#include <QList>
#include <QObject>
#include <QQmlParserStatus>
#include <QStringList>
#include <qqmlregistration.h>

namespace kv {

/** The width in points of a text drawn in a font. */
[[nodiscard]] double widthOfString(const QString &text, const QFont &font);

/**
 * The lines of the older tag flow (TagLayoutView.qml): how many of `names` go on each line, worked out
 * once, when it is made, from the texts' widths in `tagFont` (tagCountsByRow). A later change of the
 * width or the font does not move tags until it is made again.
 */
class TagLines : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)

    Q_PROPERTY(QList<QString> names MEMBER m_names)
    Q_PROPERTY(QFont tagFont MEMBER m_font)
    Q_PROPERTY(double padding MEMBER m_padding)
    Q_PROPERTY(double spacing MEMBER m_spacing)
    Q_PROPERTY(double parentWidth MEMBER m_parentWidth)
    Q_PROPERTY(QList<int> elementsCountByRow READ elementsCountByRow NOTIFY elementsCountByRowChanged)

public:
    explicit TagLines(QObject *parent = nullptr);
    ~TagLines() override;

    [[nodiscard]] QList<int> elementsCountByRow() const { return m_counts; }
    /** The index in `names` of the tag at a position of a line. */
    Q_INVOKABLE [[nodiscard]] int indexAt(int line, int position) const;

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void elementsCountByRowChanged();

private:
    QStringList m_names;
    QFont m_font;
    double m_padding = 0;
    double m_spacing = 0;
    double m_parentWidth = 0;
    QList<int> m_counts;
};

} // namespace kv
