#pragma once

#include <QString>

#include <optional>

class QFont;

namespace kv {

/**
 * The typeface files of the app and their face names. The files come from the installed font package;
 * they are registered once, by the first lookup or by the app once its first frame is on screen, and looked
 * up by face name ("OpenSans-SemiBold"), without regard to letter case, as the older screens name them.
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

    /**
     * Registers from the default folder once per process. The first lookup (font(), isAvailable()) calls it;
     * the app calls it once its first frame is swapped, before the first text.
     */
    static void ensureRegistered();

    /** True when the named face's file was registered (from the default folder, registered first if not yet). */
    [[nodiscard]] static bool isAvailable(const QString &faceName);

    /**
     * The font of that face at a size in points (one point is one device-independent pixel, as on the
     * screens the design was drawn for); none when the face is unknown or its file was not registered. Registers
     * the default folder first (ensureRegistered()), so it starts the font database.
     * The Medium face is served by the SemiBold file: the package ships no Medium face.
     */
    [[nodiscard]] static std::optional<QFont> font(const QString &faceName, double points);

    /**
     * The font font() gives once the default folder is registered, made without registering it and without
     * starting the font database: for a face whose file lies in the default folder, the package's family
     * with the face's weight and slant; none otherwise. Registering should still come before the first text
     * drawn with it (ensureRegistered()); a text drawn sooner takes the system's copy of the same file.
     */
    [[nodiscard]] static std::optional<QFont> fontBeforeRegistration(const QString &faceName, double points);

    /** The platform's general sans font at a size in points: the "system" family and the fallback. */
    [[nodiscard]] static QFont systemFont(double points, int weight = 400, bool italic = false);
};

} // namespace kv
