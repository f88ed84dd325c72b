#pragma once

#include "uicomponents/scene/viewcontroller.h"

#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>
#include <qqmlregistration.h>

#include <functional>

namespace kv {

/** One picture full screen under a title; Done answers the opener, or closes the viewer when none listens. */
class CommonImageViewController : public kv::ViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("configured by the screen that opens it")

    Q_PROPERTY(QString imageTitle READ imageTitle NOTIFY viewerChanged)
    Q_PROPERTY(bool hasImage READ hasImage NOTIFY viewerChanged)

public:
    explicit CommonImageViewController(QObject *parent = nullptr);
    ~CommonImageViewController() override;

    void configure(const QString &title, const QImage &image, std::function<void()> completion);

    [[nodiscard]] QString imageTitle() const { return m_title; }
    [[nodiscard]] const QImage &image() const { return m_image; }
    [[nodiscard]] bool hasImage() const { return !m_image.isNull(); }

    Q_INVOKABLE void doneButtonAction();

Q_SIGNALS:
    void viewerChanged();
    /** Done without a completion: the viewer closes itself. */
    void dismissRequested();

private:
    QString m_title;
    QImage m_image;
    std::function<void()> m_completion;
};

/** Draws the viewer's picture fitted into the item. */
class CommonImageCanvas : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(kv::CommonImageViewController *controller READ controller WRITE setController NOTIFY controllerChanged)

public:
    explicit CommonImageCanvas(QQuickItem *parent = nullptr);
    ~CommonImageCanvas() override;

    [[nodiscard]] CommonImageViewController *controller() const { return m_controller.data(); }
    void setController(CommonImageViewController *controller);
    void paint(QPainter *painter) override;

Q_SIGNALS:
    void controllerChanged();

private:
    QPointer<CommonImageViewController> m_controller;
};

} // namespace kv
