#pragma once

#include <QString>
#include <QStringList>

namespace kv {

/**
 * The folders the app keeps its state in (settings, data and the offline queue, caches, the folder it shares
 * with its extensions) and their modes: every folder in them is the user's alone (0700), every file too
 * (0600). The app makes what it writes that way; what an older version made with looser modes is tightened
 * at start.
 */
class StateFolders {
public:
    /** The app's own folders that exist, as this run names them. */
    [[nodiscard]] static QStringList appFolders();

    /**
     * Takes group and other access from `root` and from everything under it that the user owns. Links are
     * neither followed nor changed: what they point to is not the app's. Returns how many entries it changed;
     * one it cannot change is logged and left.
     */
    static int tighten(const QString &root);
};

} // namespace kv
