#pragma once

#include "mobilecore/session/appmodule.h"

#include <QString>
#include <QVariantMap>

namespace kv {

/** A module's id as the menu and the shell carry it. */
[[nodiscard]] constexpr int menuModuleId(AppModule module)
{
    return static_cast<int>(appModuleRawValue(module));
}

/** The id that stands for no module: none in front, none for a deep link. */
inline constexpr int noMenuModuleId = menuModuleId(AppModule::notDefined);

/** One entry of the module menu, as the app's menu definition builds it. */
struct MenuEntry {
    /** The module id; identifies the row, its icons and the open module. */
    int moduleId = 0;
    /** The row title; compared with the landing page name. */
    QString menuTitle;
    /** The storyboard whose first screen becomes the front; "self" performs `segueId` on the menu. */
    QString storyboardName;
    QString segueId;
    /** Merged into the module info the front receives. */
    QVariantMap moduleInfo;
    /** Header rows are 65 points high and the row above shows no separator. */
    bool isHeader = false;
    /** Key prefix of the animated title texts. */
    QString prefixKey;
    /** Overrides the module's menu icon when set ("-on" is appended for the selected look). */
    QString iconName;
    bool landingPage = false;
    bool isOstrelHeader = false;

    /** The storyboard name that performs a segue instead of opening a screen. */
    static QString selfStoryboard() { return QStringLiteral("self"); }
};

} // namespace kv
