/*
 * Maps the two icon enums to names and names to resource URLs. Two compile-time tables are the
 * single source for both directions: the templates list the cases, turn a case into its name and
 * turn a name back into a case. The url() overloads build qrc addresses from those names without
 * checking that a file exists. tinted() goes further: it turns such an address back into a
 * resource path, reads the SVG, recolours it and returns the result inside a data URL.
 */
#include "uicomponents/theme/image.h"

#include <QColor>
#include <QFile>

#include <array>
#include <utility>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

// A new enum case needs a row here and a larger size. Without the row its name is empty and it is
// absent from allSymbols(); a size larger than the row count would add an entry with a null name.
constexpr std::array<std::pair<Image::Symbol, const char16_t *>, 16> symbolNames{{
    {Image::Symbol::checkmark, u"checkmark"},
    {Image::Symbol::arrowTriangleDown, u"arrowtriangle.down"},
    {Image::Symbol::bellFill, u"bell.fill"},
    {Image::Symbol::chevronForward, u"chevron.forward"},
    {Image::Symbol::warningFill, u"exclamationmark.triangle.fill"},
    {Image::Symbol::infoFill, u"info.circle.fill"},
    {Image::Symbol::circle, u"circle"},
    {Image::Symbol::circlecheckmark, u"checkmark.circle.fill"},
    {Image::Symbol::cameraFill, u"camera.fill"},
    {Image::Symbol::arrowCircle, u"arrow.triangle.2.circlepath"},
    {Image::Symbol::chevronDown, u"chevron.down"},
    {Image::Symbol::chevronUp, u"chevron.up"},
    {Image::Symbol::squareAndPencil, u"square.and.pencil"},
    {Image::Symbol::arrowRight, u"arrow.right"},
    {Image::Symbol::exclamationmarkCircle, u"exclamationmark.circle"},
    {Image::Symbol::questionmarkCircle, u"questionmark.circle"},
}};

// The strings repeat the case names exactly, including capitals, since url() uses them unchanged
// as file names. Row order is the order of allKVSymbols().
constexpr std::array<std::pair<Image::KVSymbol, const char16_t *>, 38> kvSymbolNames{{
    {Image::KVSymbol::logo, u"logo"},
    {Image::KVSymbol::autoTrade, u"autoTrade"},
    {Image::KVSymbol::locationOn, u"locationOn"},
    {Image::KVSymbol::info, u"info"},
    {Image::KVSymbol::coffee, u"coffee"},
    {Image::KVSymbol::personOutline, u"personOutline"},
    {Image::KVSymbol::personPinCircle, u"personPinCircle"},
    {Image::KVSymbol::restaurant, u"restaurant"},
    {Image::KVSymbol::schedule, u"schedule"},
    {Image::KVSymbol::stickyNote, u"stickyNote"},
    {Image::KVSymbol::expandMore, u"expandMore"},
    {Image::KVSymbol::swapVert, u"swapVert"},
    {Image::KVSymbol::store, u"store"},
    {Image::KVSymbol::aboutOurTeam, u"aboutOurTeam"},
    {Image::KVSymbol::finding, u"finding"},
    {Image::KVSymbol::emptyState, u"emptyState"},
    {Image::KVSymbol::chasingMoney, u"chasingMoney"},
    {Image::KVSymbol::sendingReceivingMessages, u"sendingReceivingMessages"},
    {Image::KVSymbol::timeManagement, u"timeManagement"},
    {Image::KVSymbol::workLifeBalance, u"workLifeBalance"},
    {Image::KVSymbol::personalAssistant, u"personalAssistant"},
    {Image::KVSymbol::noConnection, u"noConnection"},
    {Image::KVSymbol::cannotFind, u"cannotFind"},
    {Image::KVSymbol::searching, u"searching"},
    {Image::KVSymbol::directReleaseOnboarding, u"directReleaseOnboarding"},
    {Image::KVSymbol::lines, u"lines"},
    {Image::KVSymbol::notScheduled, u"notScheduled"},
    {Image::KVSymbol::maintenance, u"maintenance"},
    {Image::KVSymbol::kvLogo, u"kvLogo"},
    {Image::KVSymbol::appleLogo, u"appleLogo"},
    {Image::KVSymbol::comingSoon, u"comingSoon"},
    {Image::KVSymbol::mockupPhone, u"mockupPhone"},
    {Image::KVSymbol::editProfile, u"editProfile"},
    {Image::KVSymbol::preferences, u"preferences"},
    {Image::KVSymbol::encrypted, u"encrypted"},
    {Image::KVSymbol::help, u"help"},
    {Image::KVSymbol::description, u"description"},
    {Image::KVSymbol::logout, u"logout"},
}};

// The enum type and row count are both deduced from the table, so one template serves both
// vocabularies.
template <typename E, std::size_t N> QList<E> casesOf(const std::array<std::pair<E, const char16_t *>, N> &table)
{
    QList<E> cases;
    cases.reserve(static_cast<qsizetype>(N));
    for (const auto &entry : table)
        cases.append(entry.first);
    return cases;
}

// Gives an empty string for a value without a row, and url() would then build an address ending in
// "/.svg".
template <typename E, std::size_t N> QString nameOf(const std::array<std::pair<E, const char16_t *>, N> &table, E value)
{
    for (const auto &entry : table) {
        if (entry.first == value)
            return QString::fromUtf16(entry.second);
    }
    return {};
}

// The reverse of nameOf(), with an exact, case-sensitive match: "bell.fill" gives bellFill, while
// "Bell.fill" gives nullopt.
template <typename E, std::size_t N>
std::optional<E> caseOf(const std::array<std::pair<E, const char16_t *>, N> &table, const QString &raw)
{
    for (const auto &entry : table) {
        if (raw == QStringView(entry.second))
            return entry.first;
    }
    return std::nullopt;
}

} // namespace

const QList<Image::Symbol> &Image::allSymbols()
{
    // Built on the first call and then shared, so the returned reference stays valid while the
    // program runs.
    static const QList<Symbol> cases = casesOf(symbolNames);
    return cases;
}

const QList<Image::KVSymbol> &Image::allKVSymbols()
{
    static const QList<KVSymbol> cases = casesOf(kvSymbolNames);
    return cases;
}

QString Image::rawValue(Symbol symbol)
{
    return nameOf(symbolNames, symbol);
}

QString Image::rawValue(KVSymbol symbol)
{
    return nameOf(kvSymbolNames, symbol);
}

std::optional<Image::Symbol> Image::symbolFromRaw(const QString &raw)
{
    return caseOf(symbolNames, raw);
}

std::optional<Image::KVSymbol> Image::kvSymbolFromRaw(const QString &raw)
{
    return caseOf(kvSymbolNames, raw);
}

QString Image::iconDirectory()
{
    // The leading colon is the form QFile expects; putting "qrc" in front of it gives the URL
    // form. Both url() and tinted() rely on this.
    return u":/qt/qml/Kelvaro/UIComponents/icons"_s;
}

// For example, arrowCircle has the raw name "arrow.triangle.2.circlepath" and so points to
// symbols/arrow-triangle-2-circlepath.svg.
QUrl Image::url(Symbol symbol)
{
    // Symbol names hold dots; the files use dashes ("checkmark-circle-fill.svg").
    return QUrl(u"qrc"_s + iconDirectory() + u"/symbols/"_s + rawValue(symbol).replace(u'.', u'-') + u".svg"_s);
}

QUrl Image::url(KVSymbol symbol)
{
    return QUrl(u"qrc"_s + iconDirectory() + u"/kvsymbols/"_s + rawValue(symbol) + u".svg"_s);
}

QUrl Image::named(const QString &imageName)
{
    QString name = imageName.trimmed();
    if (name.endsWith(u".png"_s, Qt::CaseInsensitive))
        name.chop(4);
    // Tested after the suffix is cut, so ".png" alone also counts as empty. A slash is refused, so
    // "symbols/circle" does not reach a subfolder through this method.
    if (name.isEmpty() || name.contains(u'/'))
        return {};
    return QUrl(u"qrc"_s + iconDirectory() + u'/' + name + u".svg"_s);
}

} // namespace kv

namespace kv {

QUrl Image::tinted(const QUrl &icon, const QColor &color)
{
    if (icon.scheme() != u"qrc"_s || !color.isValid())
        return {};
    // Converts back from URL to file form: the path "/qt/..." becomes ":/qt/...", comparable with
    // iconDirectory().
    const QString path = u':' + icon.path();
    if (!path.startsWith(iconDirectory()))
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray svg = file.readAll();
    // A case-sensitive byte match, so the ink must be written in capitals in the SVG. HexRgb
    // leaves alpha out, which is why transparency is handled separately below.
    svg.replace("#191C1C", color.name(QColor::HexRgb).toUpper().toLatin1());
    if (color.alpha() < 255) {
        // Ink with transparency: the opacity goes on the whole picture.
        const QByteArray opened
            = QByteArray("<svg opacity=\"") + QByteArray::number(color.alphaF(), 'g', 3) + QByteArray("\" ");
        // An alpha of 20 gives opacity="0.0784". The match includes the space after the tag name,
        // and the replacement ends with one, so the existing attributes follow on correctly.
        svg.replace("<svg ", opened);
    }
    // Base64 keeps the "#" of the SVG's colours out of the URL, where it would start a fragment
    // and cut the picture short.
    return QUrl(u"data:image/svg+xml;base64,"_s + QString::fromLatin1(svg.toBase64()));
}

} // namespace kv
