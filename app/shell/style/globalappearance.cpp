/*
 * Derives one set of bar and control colours from the global style for a device family, then
 * writes the tint into the application palette; the bar values stay in the struct for callers to
 * read.
 */
#include "shell/style/globalappearance.h"

#include <QGuiApplication>
#include <QPalette>

namespace kv {

GlobalAppearance GlobalAppearance::make(const KVGlobalProperties &style, UserInterfaceIdiom idiom)
{
    const QColor brand = style.blueBrandColor();
    GlobalAppearance a;
    a.tintColor = brand;
    a.navigationBarColor = brand;
    a.navigationBarTintColor = Qt::white;
    a.navigationTitle = style.navigationTitleTextAttributes();
    a.barButton = style.barButtonItemTextAttributes();
    a.barButtonSelected = style.barButtonItemTextAttributesSelected();
    a.barButtonDisabled = style.barButtonItemTextAttributesDisabled();
    // Phones get opaque black toolbars; elsewhere toolbars take the brand colour.
    a.toolbarOpaque = idiom == UserInterfaceIdiom::phone;
    a.toolbarColor = idiom == UserInterfaceIdiom::phone ? QColor(Qt::black) : brand;
    return a;
}

void GlobalAppearance::applyToApplication() const
{
    // Without an application object, or with one that has no GUI, the cast gives null and nothing
    // is changed.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    // Starting from the current palette keeps the roles that are not set below.
    QPalette palette = QGuiApplication::palette();
    palette.setColor(QPalette::Highlight, tintColor);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, tintColor);
    QGuiApplication::setPalette(palette);
}

} // namespace kv
