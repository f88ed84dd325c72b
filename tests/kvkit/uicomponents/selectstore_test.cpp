// The "Select Store" sheet over a recording model: the checkmark by full equality, taps that only move
// the selection, "Cancel", "Done" with the spinner and one switch at a time, a failure as an alert whose
// "OK" clears it, and the console address opened once per new value.
#include "kittestmodels.h"

#include "uicomponents/selectstore/selectstoresheetcontroller.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

class StoreSheet : public testing::Test {
protected:
    StoreSheet()
    {
        model.stores = {StoreItem(kv::StoreId(1), u"Main Street"_s, StoreItemType::storeClient),
            StoreItem(kv::StoreId(2), u"Dock Road"_s, StoreItemType::storeClient),
            StoreItem(kv::StoreId(3), u"Harbour"_s, StoreItemType::storeClient)};
        model.selected = model.stores.first();
        sheet.setUrlOpener([this](const QUrl &url) { opened << url; });
        sheet.setSpinnerPresenter(&spinner);
        sheet.setViewModel(&model);
        log.clear();
    }

    QList<bool> marks()
    {
        QList<bool> marked;
        for (int row = 0; row < sheet.stores()->rowCount(); ++row)
            marked << sheet.stores()->data(sheet.stores()->index(row), StoreListModel::IsSelectedRole).toBool();
        return marked;
    }

    QStringList log;
    test::RecordingStoreModel model{log};
    test::RecordingSpinner spinner{log};
    SelectStoreSheetController sheet;
    QList<QUrl> opened;
};

TEST_F(StoreSheet, MarksTheEqualStoreAndATapOnlyMovesTheSelection)
{
    QAbstractItemModelTester tester(sheet.stores(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(marks(), (QList<bool>{true, false, false}));
    EXPECT_EQ(sheet.listShown(), 0);

    sheet.select(2);
    EXPECT_EQ(marks(), (QList<bool>{false, false, true}));
    EXPECT_EQ(model.current.name(), u"Main Street"_s) << "nothing switches before Done";

    // The same id under another name is another store: no mark, but the list still scrolls to it.
    model.setSelectedStore(StoreItem(kv::StoreId(2), u"Dock Rd"_s, StoreItemType::storeClient));
    EXPECT_EQ(marks(), (QList<bool>{false, false, false}));
    EXPECT_EQ(sheet.listShown(), 1);

    // The sheet never filters: the rows are what the model shows for the search.
    model.setSearchString(u"Ha"_s);
    EXPECT_EQ(sheet.stores()->rowCount(), 1);

    sheet.cancel();
    EXPECT_EQ(log.mid(log.indexOf(u"cancel tapped"_s)), (QStringList{u"cancel tapped"_s, u"clear"_s}));
    EXPECT_EQ(marks(), (QList<bool>{true, false, false})) << "clear() put the selection back";
    EXPECT_EQ(log.count(u"viewed"_s), 2);
}

TEST_F(StoreSheet, DoneSwitchesOnceWithTheSpinnerUp)
{
    sheet.select(1);
    log.clear();
    sheet.done();
    EXPECT_TRUE(sheet.isSwitching());
    sheet.done();
    sheet.done();
    EXPECT_EQ(model.runningSwitches, 1) << "a second Done during a switch starts nothing";

    model.finishSwitch();
    QCoreApplication::processEvents();
    EXPECT_FALSE(sheet.isSwitching());
    EXPECT_EQ(
        log, (QStringList{u"done tapped"_s, u"spinner on"_s, u"manage Dock Road"_s, u"spinner off"_s, u"clear"_s}));
    EXPECT_EQ(model.current.name(), u"Dock Road"_s);

    // Nothing selected: the model still hears of it, with no store.
    model.selected.reset();
    log.clear();
    sheet.done();
    model.finishSwitch();
    QCoreApplication::processEvents();
    EXPECT_TRUE(log.contains(u"manage none"_s));
}

TEST_F(StoreSheet, AFailedSwitchShowsItsErrorOverTheSheetUntilOK)
{
    model.setShowingSelectStorePicker(true);
    sheet.select(2);
    sheet.done();
    model.finishSwitch(u"Harbour cannot be reached right now."_s);
    QCoreApplication::processEvents();

    AlertPresenter *alerts = sheet.alerts();
    ASSERT_TRUE(alerts->isVisible());
    EXPECT_EQ(alerts->title(), u"Error"_s);
    EXPECT_EQ(alerts->message(), u"Harbour cannot be reached right now."_s);
    EXPECT_EQ(alerts->buttonTitles(), QStringList{u"OK"_s});
    EXPECT_TRUE(model.showingSelectStorePicker()) << "the model keeps the sheet open while an error is pending";
    EXPECT_FALSE(sheet.isSwitching()) << "the user can try again";

    alerts->trigger(0);
    EXPECT_FALSE(model.error());
    EXPECT_FALSE(alerts->isVisible());
    EXPECT_EQ(log.count(u"error cleared"_s), 1);
}

TEST_F(StoreSheet, OpensTheConsoleAddressOncePerNewValue)
{
    const QUrl console(u"https://kelvaro.example/console?t=1"_s);
    model.setAboveStoreURL(console);
    Q_EMIT model.changed();
    model.setAboveStoreURL(std::nullopt);
    model.setAboveStoreURL(console);
    EXPECT_EQ(opened, (QList<QUrl>{console, console}));
}

} // namespace
} // namespace kv
