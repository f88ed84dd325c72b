#pragma once

#include "uicore/reveal/menuentry.h"
#include "uicore/reveal/shellcontext.h"

#include <QColor>
#include <QString>

#include <optional>

namespace kv {

class RevealContainer;

/**
 * How each module's menu row looks (icons, badge, title colour and animation) and which entries are
 * handled without opening a module: the web clock (22), the intra-day dashboard (23) and the partner
 * account link (38).
 */
class KVMenuProperties {
public:
    static constexpr int webClockModuleId = menuModuleId(AppModule::webClockSSO);
    static constexpr int intraDayToolsModuleId = menuModuleId(AppModule::intraDayTools);
    static constexpr int ostrelModuleId = menuModuleId(AppModule::ostrel);

    explicit KVMenuProperties(ShellContext context);

    void reset();
    [[nodiscard]] bool hasAnimatedHirevexEmpMenu() const { return m_hasAnimatedHirevexEmpMenu; }

    [[nodiscard]] bool shouldAnimateMenuItem(int moduleId) const;
    [[nodiscard]] std::optional<QColor> textColorForMenuItem(int moduleId) const;
    [[nodiscard]] int badgeValueForMenuItem(int moduleId) const;
    void didAnimateMenuItem(int moduleId);

    /** The icon name of the selected row; empty for a module without icon. */
    [[nodiscard]] static QString onIconForMenuItem(int moduleId);
    /** The icon name of the unselected row; empty for a module without icon. */
    [[nodiscard]] static QString offIconForMenuItem(int moduleId);

    /**
     * Handles the special entries: records their analytics, shows the spinner over the container and
     * starts their action, which removes the spinner when done. True when the choice was handled here.
     */
    bool didSelectMenuItem(int moduleId, RevealContainer *container);

    /** Records "view_item" with "select_content" = action and "item_name" = label. */
    void logNavigationEventAction(const QString &action, const QString &label);

private:
    ShellContext m_context;
    bool m_hasAnimatedHirevexEmpMenu = false;
};

} // namespace kv
