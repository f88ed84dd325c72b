#pragma once

// The warnings Qt prints while a recorder lives (from any thread), or every message of one logging category,
// each passed on as well. One recorder at a time: it takes the message handler over and gives it back.
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <QtGlobal>

#include <utility>

namespace kv::test {

class WarningRecorder {
public:
    /** Records the warnings; given a category, every message of that category instead, whatever its level. */
    explicit WarningRecorder(const char *category = nullptr)
    {
        clear();
        recordedCategory() = category;
        previous() = qInstallMessageHandler(&WarningRecorder::handler);
    }
    ~WarningRecorder() { qInstallMessageHandler(previous()); }
    WarningRecorder(const WarningRecorder &) = delete;
    WarningRecorder &operator=(const WarningRecorder &) = delete;

    [[nodiscard]] static QString text()
    {
        const QMutexLocker lock(&mutex());
        return lines().join(u'\n');
    }

    /** What was recorded so far, one message each. */
    [[nodiscard]] static QStringList messages()
    {
        const QMutexLocker lock(&mutex());
        return lines();
    }

    /** Forgets what was recorded so far. */
    static void clear()
    {
        const QMutexLocker lock(&mutex());
        lines().clear();
    }

    /** What the QML engine printed: each line that names a QML file or the engine. */
    [[nodiscard]] static QString qmlWarnings()
    {
        return linesWhere([](const QString &line) { return line.contains(u"qrc:") || line.contains(u"QML"); });
    }

    /** The faults the QML engine only prints: binding loops, script errors, bindings on missing properties. */
    [[nodiscard]] static QString qmlFaults()
    {
        return linesWhere([](const QString &line) {
            return line.contains(u"Binding loop detected") || line.contains(u"TypeError:")
                || line.contains(u"ReferenceError:") || line.contains(u"does not exist on");
        });
    }

private:
    template <typename Predicate> static QString linesWhere(Predicate wanted)
    {
        const QMutexLocker lock(&mutex());
        QStringList found;
        for (const QString &line : std::as_const(lines()))
            if (wanted(line))
                found << line;
        return found.join(u'\n');
    }
    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        const char *category = recordedCategory();
        if (category ? context.category && qstrcmp(context.category, category) == 0 : type == QtWarningMsg) {
            const QMutexLocker lock(&mutex());
            lines() << message;
        }
        if (previous())
            previous()(type, context, message);
    }
    static QStringList &lines()
    {
        static QStringList recorded;
        return recorded;
    }
    static QMutex &mutex()
    {
        static QMutex guard;
        return guard;
    }
    static QtMessageHandler &previous()
    {
        static QtMessageHandler handler = nullptr;
        return handler;
    }
    static const char *&recordedCategory()
    {
        static const char *category = nullptr;
        return category;
    }
};

} // namespace kv::test
