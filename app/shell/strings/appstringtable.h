#pragma once

#include <QTranslator>

namespace kv {

/**
 * The app's English string table: most keys of the "Localizable" context are their own English text;
 * the few that are not (the menu's "MySchedule", "TaskLists", ...) read as words here. Installed once
 * at start; a key it does not hold is shown as is.
 */
class AppStringTable final : public QTranslator {
public:
    explicit AppStringTable(QObject *parent = nullptr);
    ~AppStringTable() override;

    [[nodiscard]] QString translate(
        const char *context, const char *sourceText, const char *disambiguation = nullptr, int n = -1) const override;
    [[nodiscard]] bool isEmpty() const override { return false; }
};

} // namespace kv
