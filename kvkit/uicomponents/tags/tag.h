#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <qqmlregistration.h>

namespace kv {

/** A short coloured capsule label of a row or card. Its identity is its text. */
struct Tag {
    Q_GADGET
    QML_VALUE_TYPE(tag)

    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QColor foregroundColor MEMBER foregroundColor)
    Q_PROPERTY(QColor backgroundColor MEMBER backgroundColor)

public:
    QString name;
    QColor foregroundColor;
    QColor backgroundColor;

    [[nodiscard]] QString id() const { return name; }
    bool operator==(const Tag &) const = default;

    // The ready-made tags: made once, on first use, with the text of their key in the language then in force.
    [[nodiscard]] static const Tag &notStartedTag();
    [[nodiscard]] static const Tag &inProgressTag();
    [[nodiscard]] static const Tag &completedTag();
    [[nodiscard]] static const Tag &followupTag();
    [[nodiscard]] static const Tag &attachmentsTag();
    [[nodiscard]] static const Tag &commentsTag();
    [[nodiscard]] static const Tag &highTag();
};

/** The ready-made tags for QML, and tags of a screen's own. */
class Tags : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(kv::Tag notStartedTag READ notStartedTag CONSTANT)
    Q_PROPERTY(kv::Tag inProgressTag READ inProgressTag CONSTANT)
    Q_PROPERTY(kv::Tag completedTag READ completedTag CONSTANT)
    Q_PROPERTY(kv::Tag followupTag READ followupTag CONSTANT)
    Q_PROPERTY(kv::Tag attachmentsTag READ attachmentsTag CONSTANT)
    Q_PROPERTY(kv::Tag commentsTag READ commentsTag CONSTANT)
    Q_PROPERTY(kv::Tag highTag READ highTag CONSTANT)

public:
    explicit Tags(QObject *parent = nullptr);
    ~Tags() override;

    [[nodiscard]] static Tag notStartedTag() { return Tag::notStartedTag(); }
    [[nodiscard]] static Tag inProgressTag() { return Tag::inProgressTag(); }
    [[nodiscard]] static Tag completedTag() { return Tag::completedTag(); }
    [[nodiscard]] static Tag followupTag() { return Tag::followupTag(); }
    [[nodiscard]] static Tag attachmentsTag() { return Tag::attachmentsTag(); }
    [[nodiscard]] static Tag commentsTag() { return Tag::commentsTag(); }
    [[nodiscard]] static Tag highTag() { return Tag::highTag(); }

    /** A tag of the screen's own; the text is shown as it is. */
    Q_INVOKABLE [[nodiscard]] static kv::Tag tag(
        const QString &name, const QColor &foreground, const QColor &background);
};

} // namespace kv
