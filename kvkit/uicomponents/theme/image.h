#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace kv {

/**
 * The two icon vocabularies of the newer screens. `Symbol` names the general-purpose symbols of the
 * design, `KVSymbol` the kit's own icons and illustrations; both are drawn as the kit's SVG files.
 */
class Image {
public:
    Image() = delete;

    enum class Symbol {
        checkmark,
        arrowTriangleDown,
        bellFill,
        chevronForward,
        warningFill,
        infoFill,
        circle,
        circlecheckmark,
        cameraFill,
        arrowCircle,
        chevronDown,
        chevronUp,
        squareAndPencil,
        arrowRight,
        exclamationmarkCircle,
        questionmarkCircle,
    };

    enum class KVSymbol {
        logo,
        autoTrade,
        locationOn,
        info,
        coffee,
        personOutline,
        personPinCircle,
        restaurant,
        schedule,
        stickyNote,
        expandMore,
        swapVert,
        store,
        aboutOurTeam,
        finding,
        emptyState,
        chasingMoney,
        sendingReceivingMessages,
        timeManagement,
        workLifeBalance,
        personalAssistant,
        noConnection,
        cannotFind,
        searching,
        directReleaseOnboarding,
        lines,
        notScheduled,
        maintenance,
        kvLogo,
        appleLogo,
        comingSoon,
        mockupPhone,
        editProfile,
        preferences,
        encrypted,
        help,
        description,
        logout,
    };

    [[nodiscard]] static const QList<Symbol> &allSymbols();
    [[nodiscard]] static const QList<KVSymbol> &allKVSymbols();

    /** The symbol name ("checkmark.circle.fill"). */
    [[nodiscard]] static QString rawValue(Symbol symbol);
    /** The case name itself, which is also the asset name ("noConnection"). */
    [[nodiscard]] static QString rawValue(KVSymbol symbol);
    [[nodiscard]] static std::optional<Symbol> symbolFromRaw(const QString &raw);
    [[nodiscard]] static std::optional<KVSymbol> kvSymbolFromRaw(const QString &raw);

    /** The kit's picture of a symbol. */
    [[nodiscard]] static QUrl url(Symbol symbol);
    /** The kit's own asset of that name, never an app image of the same name. */
    [[nodiscard]] static QUrl url(KVSymbol symbol);

    /**
     * An icon of the kit by name ("ios7-nav-roster-on"); a trailing ".png" of the older names is
     * dropped. Empty for an empty name.
     */
    [[nodiscard]] static QUrl named(const QString &imageName);

    /**
     * The icon with its ink colour (#191C1C, the colour every kit line icon is drawn in) replaced, as a
     * data URL; empty when the icon is not one of the kit's files.
     */
    [[nodiscard]] static QUrl tinted(const QUrl &icon, const QColor &color);

    /** The resource folder of the kit's icons. */
    [[nodiscard]] static QString iconDirectory();
};

} // namespace kv
