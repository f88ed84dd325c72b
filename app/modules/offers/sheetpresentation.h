#pragma once

#include <QUrl>
#include <QVariantMap>

class QObject;

namespace kv {

class StackViewNavigator;

/**
 * Presents a screen as the window's sheet once no other sheet shows: the offers and the shift rating are
 * checked together after start-up and must not replace each other. Nothing is presented once `context`
 * is gone.
 */
void presentOnFreeSheet(StackViewNavigator &navigator, QObject *context, QUrl page, QVariantMap properties);

} // namespace kv
