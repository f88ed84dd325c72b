// A whole list's comments: what Done hands on (the comments added in this visit, in the order written,
// after the list's own), what a blank entry and Cancel leave; and the temporary folder the module cleans
// when it closes, keeping the photos that queued uploads were made from.

#include "faketasklistsenvironment.h"
#include "modules/tasklists/tasklistcommentscontroller.h"
#include "modules/tasklists/tasklisttemporaryfiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

namespace {

using kv::TaskListCommentsController;
using namespace Qt::StringLiterals;

// Each test process keeps the task lists' temporary folder to itself: the module empties it whenever its
// screen goes, which the screen tests of another process must not see.
class TaskListTemporaryFolderPerProcess : public testing::Environment {
public:
    void SetUp() override
    {
        m_previous = qgetenv("TMPDIR");
        m_folder = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(m_folder->isValid());
        qputenv("TMPDIR", QFile::encodeName(m_folder->path()));
    }
    void TearDown() override
    {
        if (m_previous.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", m_previous);
        m_folder.reset();
    }

private:
    QByteArray m_previous;
    std::unique_ptr<QTemporaryDir> m_folder;
};

[[maybe_unused]] testing::Environment *const listCommentsTemporaryFolder
    = testing::AddGlobalTestEnvironment(new TaskListTemporaryFolderPerProcess);

std::unique_ptr<TaskListCommentsController> listCommentsController()
{
    auto environment = std::make_shared<kv::test::FakeTaskListsEnvironment>();
    environment->fullName = u"Eric Employee"_s;
    TaskListCommentsController::Dependencies deps;
    deps.environment = environment;
    return std::make_unique<TaskListCommentsController>(std::move(deps));
}

QStringList listCommentTexts(const QVariantList &comments)
{
    QStringList texts;
    for (const QVariant &comment : comments)
        texts << comment.toMap().value(u"text"_s).toString();
    return texts;
}

TEST(TaskListComments, DoneHandsOnTheAddedCommentsInOrderAfterTheListsOwn)
{
    auto comments = listCommentsController();
    QSignalSpy done(comments.get(), &TaskListCommentsController::listCommented);
    comments->openList(
        601, u"Opening checks"_s, {{u"Maria Alvarez"_s, QDateTime::currentDateTimeUtc(), u"Door sticks"_s}});
    EXPECT_TRUE(comments->isOpen());
    EXPECT_FALSE(comments->doneEnabled());
    EXPECT_TRUE(comments->title().contains(u"Opening checks"_s)) << comments->title().toStdString();

    // Blanks and line breaks add nothing; the composer closes either way.
    comments->openComposer();
    ASSERT_TRUE(comments->composerOpen());
    comments->compose(u"  \n\t "_s);
    EXPECT_FALSE(comments->composerOpen());
    EXPECT_FALSE(comments->doneEnabled());
    comments->done();
    EXPECT_EQ(done.count(), 0) << "nothing to hand on";

    comments->openComposer();
    comments->compose(u"\n Fixed the door \n"_s);
    comments->openComposer();
    comments->compose(u"Told the manager"_s);
    EXPECT_TRUE(comments->doneEnabled());
    EXPECT_EQ(listCommentTexts(comments->comments()),
        (QStringList{u"Door sticks"_s, u"Fixed the door"_s, u"Told the manager"_s}));
    EXPECT_EQ(comments->comments().constLast().toMap().value(u"owner"_s).toString(), u"Eric Employee"_s);

    comments->done();
    EXPECT_FALSE(comments->isOpen());
    ASSERT_EQ(done.count(), 1);
    EXPECT_EQ(done.at(0).at(0).value<std::uint64_t>(), 601u);
    const auto all = done.at(0).at(1).value<std::vector<TaskListCommentsController::Comment>>();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1].text, u"Fixed the door"_s);
    EXPECT_EQ(all[2].text, u"Told the manager"_s);
}

TEST(TaskListComments, CancelDropsWhatWasAddedAndAListWithoutCommentsOpensTheComposer)
{
    auto comments = listCommentsController();
    QSignalSpy done(comments.get(), &TaskListCommentsController::listCommented);
    comments->openList(602, u"Cooler temperatures"_s, {});
    EXPECT_TRUE(comments->comments().isEmpty());
    comments->openComposer();
    EXPECT_TRUE(comments->composerOpen());
    comments->compose(u"Cooler 2 iced up"_s);
    comments->cancel();
    EXPECT_FALSE(comments->isOpen());
    EXPECT_EQ(done.count(), 0);
    // Opened again with what the list holds: the dropped comment is gone.
    comments->openList(602, u"Cooler temperatures"_s, {});
    EXPECT_TRUE(comments->comments().isEmpty());
    EXPECT_FALSE(comments->doneEnabled());
}

TEST(TaskListTemporaryFiles, CleaningKeepsOnlyTheQueuedFiles)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString folder = root.filePath(u"TaskList"_s);
    ASSERT_TRUE(QDir().mkpath(folder + u"/nested"_s));
    const auto write = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write("x") == 1;
    };
    ASSERT_TRUE(write(folder + u"/queued.jpg"_s));
    ASSERT_TRUE(write(folder + u"/sent.jpg"_s));
    ASSERT_TRUE(write(folder + u"/chart.png"_s));
    ASSERT_TRUE(write(folder + u"/nested/inner.jpg"_s));
    // A link named like a queued photo goes, and what it points at outside the folder stays.
    ASSERT_TRUE(write(root.filePath(u"outside.jpg"_s)));
    ASSERT_TRUE(QFile::link(root.filePath(u"outside.jpg"_s), folder + u"/linked.jpg"_s));

    kv::TaskListTemporaryFiles::clean(folder, {u"queued.jpg"_s, u"linked.jpg"_s, u"gone.jpg"_s});
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
        QStringList{u"queued.jpg"_s});
    EXPECT_TRUE(QFile::exists(root.filePath(u"outside.jpg"_s)));

    // With nothing queued the folder itself goes.
    kv::TaskListTemporaryFiles::clean(folder, {});
    EXPECT_FALSE(QFileInfo::exists(folder));
    kv::TaskListTemporaryFiles::clean(folder, {});
}

} // namespace
