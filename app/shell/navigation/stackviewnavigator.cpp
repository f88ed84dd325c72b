/*
 * Turns navigation calls into signals. State is updated before anything is emitted, so a slot that
 * reads `depth` or `sheetPresented` sees the new value.
 */
#include "shell/navigation/stackviewnavigator.h"

namespace kv {

Navigator::~Navigator() = default;

StackViewNavigator::StackViewNavigator(QObject *parent) : QObject(parent)
{
}

StackViewNavigator::~StackViewNavigator() = default;

void StackViewNavigator::push(const QUrl &page, const QVariantMap &properties)
{
    ++m_depth;
    Q_EMIT pushRequested(page, properties);
    Q_EMIT depthChanged();
}

void StackViewNavigator::present(const QUrl &page, const QVariantMap &properties)
{
    m_sheetPresented = true;
    Q_EMIT presentRequested(page, properties);
    Q_EMIT sheetChanged();
}

void StackViewNavigator::dismiss()
{
    // Without a sheet nothing is emitted, so repeated calls are harmless.
    if (!m_sheetPresented)
        return;
    m_sheetPresented = false;
    Q_EMIT dismissRequested();
    Q_EMIT sheetChanged();
}

void StackViewNavigator::popToRoot()
{
    // The sheet closes first, even at the root, where the check below ends the call.
    dismiss();
    if (m_depth == 0)
        return;
    m_depth = 0;
    Q_EMIT popToRootRequested();
    Q_EMIT depthChanged();
}

} // namespace kv
