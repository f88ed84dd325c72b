#pragma once

#include <QString>

#include <optional>

class QFont;

namespace kv {

/**
 * The typeface files of the app and their face names. The files come from the installed font package;
 * they are registered once at start and then looked up by face name ("OpenSans-SemiBold"), without
 * regard to letter case, as the older screens name them.
 */
class FontFaces {
public:
    FontFaces() = delete;

    /** Where the distribution's Open Sans package installs its files. */
    [[nodiscard]] static QString defaultDirectory();

    /**
     * Registers every face file found in the folder with the font database; safe to call more than once
     * (later calls only add what is new). Returns how many faces are usable afterwards.
     */
    static int registerFaces(const QString &directory = defaultDirectory());

    /** Registers from the default folder once per process; the theme calls it before the first lookup. */
    static void ensureRegistered();

    /** True when the named face's file was registered. */
    [[nodiscard]] static bool isAvailable(const QString &faceName);

    /**
     * The font of that face at a size in points (one point is one device-independent pixel, as on the
     * screens the design was drawn for); none when the face is unknown or its file was not registered.
     * The Medium face is served by the SemiBold file: the package ships no Medium face.
     */
    [[nodiscard]] static std::optional<QFont> font(const QString &faceName, double points);

    /** The platform's general sans font at a size in points: the "system" family and the fallback. */
    [[nodiscard]] static QFont systemFont(double points, int weight = 400, bool italic = false);
};

} // namespace kv
