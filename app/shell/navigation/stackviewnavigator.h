#pragma once

#include "shell/navigation/navigator.h"

#include <QObject>
#include <qqmlregistration.h>

namespace kv {

/** The Navigator of the root window: each call becomes a signal that the window's StackView carries out. */
class StackViewNavigator : public QObject, public Navigator {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the app makes the navigator")

    Q_PROPERTY(int depth READ depth NOTIFY depthChanged)
    Q_PROPERTY(bool sheetPresented READ sheetPresented NOTIFY sheetChanged)

public:
    explicit StackViewNavigator(QObject *parent = nullptr);
    ~StackViewNavigator() override;

    void push(const QUrl &page, const QVariantMap &properties = {}) override;
    void present(const QUrl &page, const QVariantMap &properties = {}) override;
    void dismiss() override;
    void popToRoot() override;

    /** Screens above the root, as the navigator asked for them. */
    [[nodiscard]] int depth() const { return m_depth; }
    [[nodiscard]] bool sheetPresented() const { return m_sheetPresented; }

Q_SIGNALS:
    void pushRequested(const QUrl &page, const QVariantMap &properties);
    void presentRequested(const QUrl &page, const QVariantMap &properties);
    void dismissRequested();
    void popToRootRequested();
    void depthChanged();
    void sheetChanged();

private:
    int m_depth = 0;
    bool m_sheetPresented = false;
};

} // namespace kv
