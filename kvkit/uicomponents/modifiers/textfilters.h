#pragma once

#include <QObject>
#include <QString>
#include <qqmlregistration.h>

namespace kv {

/**
 * The input filters of the kit's text fields. A field runs its text through them after each change and
 * writes the result back only when it differs, so a field may show the raw text for one update.
 */
class TextFilters : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit TextFilters(QObject *parent = nullptr);
    ~TextFilters() override;

    /** The text's ASCII digits "0" to "9" in their order; every other character is dropped. */
    Q_INVOKABLE [[nodiscard]] static QString digitsOnly(const QString &text);
    /**
     * The first `maxLength` user-perceived characters of the text (a flag or an accented letter made of
     * several code points counts once); empty for a limit of 0 or below.
     */
    Q_INVOKABLE [[nodiscard]] static QString limitText(const QString &text, int maxLength);
};

} // namespace kv
