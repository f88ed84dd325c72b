#pragma once

#include <QColor>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <qqmlregistration.h>

namespace kv {

/**
 * A short message shown above everything in the app's first window for a set time, fading in and out.
 * A caller may make one presenter per toast and drop it at once: a toast on screen finishes its own
 * fade-out even after its presenter is gone.
 */
class ToastMessagePresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(double duration READ duration WRITE setDuration NOTIFY appearanceChanged)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor NOTIFY appearanceChanged)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor NOTIFY appearanceChanged)
    Q_PROPERTY(bool showing READ isShowing NOTIFY showingChanged)

public:
    /** Fade-in and fade-out each take this long. */
    static constexpr int fadeMilliseconds = 500;

    explicit ToastMessagePresenter(QObject *parent = nullptr);
    ToastMessagePresenter(double duration, QColor textColor, QColor backgroundColor, QObject *parent = nullptr);
    ~ToastMessagePresenter() override;

    /**
     * Shows the text of a localisation key, its card's bottom edge `offset` points above the bottom of
     * the window. Nothing happens when the app has no Qt Quick window. A toast already on screen fades
     * out under the new one; each toast stays for its own duration.
     */
    Q_INVOKABLE void show(const QString &text, double offset);

    /** The toast on screen, if any (the stand-in for the toast's own window). */
    [[nodiscard]] QQuickItem *toastWindow() const { return m_toast.data(); }
    [[nodiscard]] bool isShowing() const { return !m_toast.isNull(); }

    [[nodiscard]] double duration() const { return m_duration; }
    void setDuration(double seconds);
    [[nodiscard]] QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor &color);
    [[nodiscard]] QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor &color);

Q_SIGNALS:
    void appearanceChanged();
    void showingChanged();

private Q_SLOTS:
    /** The fade-out: when the duration is up, and at once on a tap. */
    void hide();

private:
    void fade(QQuickItem *toast, double to, bool removeWhenDone);

    double m_duration = 1.5;
    QColor m_textColor;
    QColor m_backgroundColor;
    QPointer<QQuickItem> m_toast;
    QElapsedTimer m_shownFor;
};

} // namespace kv
