#include "uicomponents/tags/tag.h"

#include "uicomponents/theme/color.h"

#include <QCoreApplication>

namespace kv {

namespace {

Tag readyMadeTag(const char *key, QColor foreground, double r, double g, double b)
{
    return Tag{QCoreApplication::translate("Localizable", key), std::move(foreground),
        QColor::fromRgbF(float(r), float(g), float(b))};
}

} // namespace

const Tag &Tag::notStartedTag()
{
    static const Tag tag = readyMadeTag("Not Started", Color::darkTextColor(), 0.98, 0.847, 0.647);
    return tag;
}

const Tag &Tag::inProgressTag()
{
    static const Tag tag = readyMadeTag("In Progress", Color::darkTextColor(), 0.8, 0.8, 0.8);
    return tag;
}

const Tag &Tag::completedTag()
{
    static const Tag tag = readyMadeTag("Complete", Color::darkTextColor(), 0.392, 0.729, 0.482);
    return tag;
}

const Tag &Tag::followupTag()
{
    static const Tag tag = readyMadeTag("Follow-Up", QColor(Qt::white), 0.067, 0.459, 0.569);
    return tag;
}

const Tag &Tag::attachmentsTag()
{
    static const Tag tag = readyMadeTag("Attachments", Color::darkTextColor(), 0.831, 0.953, 0.988);
    return tag;
}

const Tag &Tag::commentsTag()
{
    static const Tag tag = readyMadeTag("Comments", Color::darkTextColor(), 0.831, 0.953, 0.988);
    return tag;
}

const Tag &Tag::highTag()
{
    static const Tag tag = readyMadeTag("High", Color::darkTextColor(), 0.949, 0.561, 0.639);
    return tag;
}

Tags::Tags(QObject *parent) : QObject(parent)
{
}

Tags::~Tags() = default;

Tag Tags::tag(const QString &name, const QColor &foreground, const QColor &background)
{
    return Tag{name, foreground, background};
}

} // namespace kv
