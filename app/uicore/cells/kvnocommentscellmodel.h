#pragma once

#include <QObject>
#include <QString>
#include <qqmlregistration.h>

namespace kv {

/**
 * The row of a comment list with no comments: one hint. Showing, hiding and setting the hint wait for
 * the next turn of the main thread, so a list may change them while it lays out its rows.
 */
class KVNoCommentsCellModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("comment lists fill their rows in C++")

    Q_PROPERTY(QString hint READ hint NOTIFY changed)
    Q_PROPERTY(bool hintHidden READ hintHidden NOTIFY changed)

public:
    explicit KVNoCommentsCellModel(QObject *parent = nullptr);
    ~KVNoCommentsCellModel() override;

    void shouldHideHint(bool hide);
    void configureHint(QString hint);

    [[nodiscard]] QString hint() const { return m_hint; }
    [[nodiscard]] bool hintHidden() const { return m_hintHidden; }

Q_SIGNALS:
    void changed();

private:
    QString m_hint;
    bool m_hintHidden = false;
};

} // namespace kv
