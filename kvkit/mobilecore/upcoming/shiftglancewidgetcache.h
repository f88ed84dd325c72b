#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace kv {

class DefaultsStore;
struct ScheduleConfigDTO;
struct ShiftDTO;

/**
 * What the app hands to the widget: the schedule configuration, the shifts and a flag that they are
 * fresh, kept in the defaults suite shared with the extensions, plus the user's chosen shift-row layout.
 */
class ShiftGlanceWidgetCache {
public:
    static constexpr auto useCacheKey = u"widgetUseCache";
    static constexpr auto scheduleConfigKey = u"widgetScheduleConfig";
    static constexpr auto shiftsKey = u"widgetShifts";
    static constexpr auto selectedShiftViewKey = u"selectedShiftView";

    /** On the shared app-group suite; the standard defaults when the suite cannot be had. */
    ShiftGlanceWidgetCache();
    /** On the given store (which outlives this object). */
    explicit ShiftGlanceWidgetCache(DefaultsStore &store);

    /** The app has handed over data the widget has not used yet. */
    [[nodiscard]] bool shouldUseCache() const;
    void setShouldUseCache(bool value);

    /** The stored configuration; none when absent or undecodable (the decoding error is logged). */
    [[nodiscard]] std::shared_ptr<const ScheduleConfigDTO> getConfig() const;
    /** The stored shifts; none when absent or undecodable (the decoding error is logged). */
    [[nodiscard]] std::optional<std::vector<std::shared_ptr<ShiftDTO>>> getShifts() const;
    /** Stores the JSON encoding; on an encoding failure nothing is stored and the error is logged. */
    void saveConfig(const ScheduleConfigDTO &config);
    void saveShifts(const std::vector<std::shared_ptr<ShiftDTO>> &shifts);

    /** The row layout stored for the user name; empty when none is stored. */
    [[nodiscard]] QString getSelectedShiftView(const QString &username) const;

    /** Removes the configuration, the shifts and the flag. */
    void clearCache();

private:
    DefaultsStore *m_store;
};

} // namespace kv
