#include "uicomponents/theme/fontfaces.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>

#include <mutex>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

struct FaceFile {
    QString fileName;
    int weight;
    bool italic;
};

// The family every one of the package's six files registers under (the Light and Semibold files name a
// family of their own too, but second), so a font can be made before the files are registered.
constexpr auto packageFamily = u"Open Sans";

// Keyed by the lower-cased face name. The package has no Medium face; the older screens already
// draw their "medium" texts in SemiBold, so the theme does the same.
const QHash<QString, FaceFile> &faceTable()
{
    static const QHash<QString, FaceFile> table{
        {u"opensans-regular"_s, {u"OpenSans-Regular.ttf"_s, QFont::Normal, false}},
        {u"opensans-bold"_s, {u"OpenSans-Bold.ttf"_s, QFont::Bold, false}},
        {u"opensans-italic"_s, {u"OpenSans-Italic.ttf"_s, QFont::Normal, true}},
        {u"opensans-bolditalic"_s, {u"OpenSans-BoldItalic.ttf"_s, QFont::Bold, true}},
        {u"opensans-light"_s, {u"OpenSans-Light.ttf"_s, QFont::Light, false}},
        {u"opensans-semibold"_s, {u"OpenSans-Semibold.ttf"_s, QFont::DemiBold, false}},
        {u"opensans-medium"_s, {u"OpenSans-Semibold.ttf"_s, QFont::DemiBold, false}},
    };
    return table;
}

struct Registry {
    QMutex mutex;
    QHash<QString, QString> familyByFile; // file name -> registered family
};

Registry &registry()
{
    static Registry r;
    return r;
}

QFont faceFont(const QString &family, int weight, bool italic, double points)
{
    QFont font(family);
    font.setPixelSize(qRound(points));
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setItalic(italic);
    return font;
}

} // namespace

QString FontFaces::defaultDirectory()
{
    return u"/usr/share/fonts/truetype/open-sans"_s;
}

int FontFaces::registerFaces(const QString &directory)
{
    Registry &r = registry();
    QMutexLocker lock(&r.mutex);
    const QDir dir(directory);
    for (const FaceFile &face : faceTable()) {
        if (r.familyByFile.contains(face.fileName))
            continue;
        const QString path = dir.filePath(face.fileName);
        if (!QFile::exists(path))
            continue;
        const int id = QFontDatabase::addApplicationFont(path);
        const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList{};
        if (!families.isEmpty())
            r.familyByFile.insert(face.fileName, families.first());
    }
    int usable = 0;
    for (const FaceFile &face : faceTable())
        usable += r.familyByFile.contains(face.fileName) ? 1 : 0;
    return usable;
}

void FontFaces::ensureRegistered()
{
    static std::once_flag once;
    std::call_once(once, [] { registerFaces(); });
}

bool FontFaces::isAvailable(const QString &faceName)
{
    const auto it = faceTable().constFind(faceName.toLower());
    if (it == faceTable().constEnd())
        return false;
    ensureRegistered();
    Registry &r = registry();
    QMutexLocker lock(&r.mutex);
    return r.familyByFile.contains(it->fileName);
}

std::optional<QFont> FontFaces::font(const QString &faceName, double points)
{
    const auto it = faceTable().constFind(faceName.toLower());
    if (it == faceTable().constEnd())
        return std::nullopt;
    // The first lookup registers, so a text laid out in the face draws the registered file wherever the
    // screen was made, with or without the app's graph.
    ensureRegistered();
    QString family;
    {
        Registry &r = registry();
        QMutexLocker lock(&r.mutex);
        family = r.familyByFile.value(it->fileName);
    }
    if (family.isEmpty())
        return std::nullopt;
    return faceFont(family, it->weight, it->italic, points);
}

std::optional<QFont> FontFaces::fontBeforeRegistration(const QString &faceName, double points)
{
    const auto it = faceTable().constFind(faceName.toLower());
    if (it == faceTable().constEnd())
        return std::nullopt;
    // A file check only: the font database, and fontconfig with it, starts with the first text laid out.
    if (!QFile::exists(QDir(defaultDirectory()).filePath(it->fileName)))
        return std::nullopt;
    return faceFont(QString::fromUtf16(packageFamily), it->weight, it->italic, points);
}

QFont FontFaces::systemFont(double points, int weight, bool italic)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(qRound(points));
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setItalic(italic);
    return font;
}

} // namespace kv
