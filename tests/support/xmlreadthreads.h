#pragma once

#include <QMessageLogContext>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>
#include <QtGlobal>

#include <string_view>
#include <vector>

namespace kv::test {

/**
 * The threads the older XML reader noted a large answer on while this lives: a test that an answer is read
 * off the thread that draws. One at a time; the message handler before it comes back when it ends.
 */
class XmlReadThreads {
public:
    XmlReadThreads()
    {
        {
            const QMutexLocker lock(&seen().mutex);
            seen().threads.clear();
        }
        m_previous = qInstallMessageHandler(&XmlReadThreads::note);
    }
    ~XmlReadThreads() { qInstallMessageHandler(m_previous); }
    XmlReadThreads(const XmlReadThreads &) = delete;
    XmlReadThreads &operator=(const XmlReadThreads &) = delete;

    [[nodiscard]] std::vector<QThread *> threads() const
    {
        const QMutexLocker lock(&seen().mutex);
        return seen().threads;
    }

private:
    struct Seen {
        QMutex mutex;
        std::vector<QThread *> threads;
    };

    static Seen &seen()
    {
        static Seen noted;
        return noted;
    }

    static void note(QtMsgType, const QMessageLogContext &context, const QString &)
    {
        if (!context.category || std::string_view(context.category) != "kelvaro.models.xml")
            return;
        const QMutexLocker lock(&seen().mutex);
        seen().threads.push_back(QThread::currentThread());
    }

    QtMessageHandler m_previous = nullptr;
};

} // namespace kv::test
