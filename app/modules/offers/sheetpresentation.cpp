/*
 * Presents a page at once when no sheet shows; otherwise it waits for the navigator's sheetChanged
 * signal, pauses for the closing sheet, and calls itself again. A sheet opened during that pause
 * therefore just starts another wait.
 */
#include "sheetpresentation.h"

#include "shell/navigation/stackviewnavigator.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <memory>

namespace kv {

namespace {

/** Long enough for the closing sheet's own animation to end before the next one opens. */
constexpr int sheetCloseMilliseconds = 300;

} // namespace

void presentOnFreeSheet(StackViewNavigator &navigator, QObject *context, QUrl page, QVariantMap properties)
{
    if (!context)
        return;
    if (!navigator.sheetPresented()) {
        navigator.present(page, properties);
        return;
    }
    // Shared so that the handler can hold and cut its own connection.
    auto connection = std::make_shared<QMetaObject::Connection>();
    QPointer<StackViewNavigator> nav(&navigator);
    *connection = QObject::connect(&navigator, &StackViewNavigator::sheetChanged, context,
        [nav, context, connection, page = std::move(page), properties = std::move(properties)] {
            if (!nav || nav->sheetPresented())
                return;
            // Cut before the timer starts, so further sheet changes cannot queue the page twice.
            QObject::disconnect(*connection);
            QTimer::singleShot(sheetCloseMilliseconds, context, [nav, context, page, properties] {
                if (nav)
                    presentOnFreeSheet(*nav, context, page, properties);
            });
        });
}

} // namespace kv
