#pragma once

#include <QObject>
#include <qqmlregistration.h>

#include <functional>

namespace kv {

/** What a page presented over the login screen without a controller of its own calls to go away. */
class LoginSheetController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the login flows make the sheet controller")

public:
    explicit LoginSheetController(std::function<void()> dismiss, QObject *parent = nullptr)
        : QObject(parent), m_dismiss(std::move(dismiss))
    {
    }

    Q_INVOKABLE void dismiss()
    {
        if (m_dismiss)
            m_dismiss();
    }

private:
    std::function<void()> m_dismiss;
};

} // namespace kv
