#pragma once

#include "shell/style/kvglobalproperties.h"

#include "uicomponents/theme/userinterfaceidiom.h"

#include <QColor>

namespace kv {

/**
 * The app-wide look of bars, buttons and controls, set once at launch from the global style: brand-blue
 * navigation bars with white titles, brand-tinted controls, and black toolbars on phones.
 */
struct GlobalAppearance {
    QColor tintColor; ///< segmented controls, alerts, switches, section indexes
    QColor navigationBarColor;
    QColor navigationBarTintColor; ///< bar buttons inside navigation bars
    KVGlobalProperties::TextAttributes navigationTitle;
    KVGlobalProperties::TextAttributes barButton;
    KVGlobalProperties::TextAttributes barButtonSelected;
    KVGlobalProperties::TextAttributes barButtonDisabled;
    QColor toolbarColor;
    bool toolbarOpaque = false;

    /** The appearance the launch sets for a device family. */
    [[nodiscard]] static GlobalAppearance make(const KVGlobalProperties &style, UserInterfaceIdiom idiom);
    /** Makes it the application's palette (highlight, buttons, links) so every control starts from it. */
    void applyToApplication() const;
};

} // namespace kv
